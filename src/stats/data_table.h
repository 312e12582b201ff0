// stats/data_table.h: the data file of `fit`, as people and spreadsheets
// keep their data: numbers separated by blanks, tabs or commas (or by
// semicolons, with decimal commas), fields in double quotes, "#" comments,
// blank lines, one header line of names, a byte-order mark, LF, CRLF or CR
// line ends, a trailing empty column. The columns of x, y and an optional
// weight are chosen by number.
#pragma once

#include <cstddef>
#include <cstdio>
#include <vector>

constexpr std::size_t data_table_limit = 1000000;  // points a file may hold
constexpr std::size_t data_line_limit = 4096;      // characters a line may hold
constexpr std::size_t data_column_limit = 64;      // columns a line may hold

// Without `columns` (given false) the weight is column 3 when the first data
// line has one.
struct DataColumns {
    std::size_t x = 1, y = 2;   // 1-based
    std::size_t weight = 0;     // 0: none
    bool given = false;         // set by the option `columns`
    bool skip_missing = false;  // rows with an empty, NA or nan cell left out, not refused
};

struct DataTable {
    std::vector<double> x, y, weight;  // weight empty when the file has none
    std::size_t rows_left_out = 0;     // by skip_missing
};

// Reads every data line of `file` into `table`. False with the reason in
// `problem` (a sentence ending in ".\n", naming the line and column where
// one is at fault), or an empty `problem` when the person stopped the
// reading (reported as such); then the table holds nothing.
bool read_data_table(std::FILE* file, const DataColumns& columns, DataTable* table, char* problem,
                     std::size_t problem_size);
