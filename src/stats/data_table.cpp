// stats/data_table.cpp: reading the data file of `fit`. Every data line must
// have as many columns as the first; a line that breaks the format stops the
// reading with its line and column named, and nothing is kept.
#include "stats/data_table.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "display/progress.h"
#include "expr/interruption.h"
#include "expr/number_format.h"

namespace {

struct Field {
    const char* start;  // nullptr for a value missing between commas
    std::size_t length;
};

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Splits `line` at blanks, tabs and commas; two commas with nothing between
// them (or a comma at either end) enclose a missing value. The count of
// fields, or data_column_limit + 1 when there are more.
std::size_t split_fields(const char* line, Field* fields) {
    std::size_t count = 0;
    bool after_comma = false;  // a comma was seen since the last field
    const char* p = line;
    for (;;) {
        while (is_blank(*p)) ++p;
        bool at_end = *p == '\0';
        if (at_end && !after_comma) break;
        if (count == data_column_limit) return data_column_limit + 1;
        if (at_end || *p == ',') {
            bool missing = at_end || after_comma || count == 0;
            if (missing) fields[count++] = Field{nullptr, 0};
            if (at_end) break;
            after_comma = true;
            ++p;
            continue;
        }
        const char* start = p;
        while (*p != '\0' && *p != ',' && !is_blank(*p)) ++p;
        fields[count++] = Field{start, static_cast<std::size_t>(p - start)};
        after_comma = false;
    }
    return count;
}

// The field as a finite number; false for anything else (text, a number
// followed by text, inf, nan, a number beyond the range of double).
bool read_number(const Field& field, double* value) {
    if (field.start == nullptr) return false;
    char text[data_line_limit + 1];
    std::memcpy(text, field.start, field.length);
    text[field.length] = '\0';
    char* end = nullptr;
    *value = std::strtod(text, &end);
    return end == text + field.length && std::isfinite(*value);
}

void describe_field(const Field& field, std::size_t line_number, std::size_t column, char* problem,
                    std::size_t size) {
    if (field.start == nullptr) {
        format_text(problem, size, "line %zu, column %zu: the value is missing.\n", line_number,
                    column);
    } else {
        format_text(problem, size, "line %zu, column %zu: \"%.*s\" is not a number.\n", line_number,
                    column, static_cast<int>(std::min<std::size_t>(field.length, 40)), field.start);
    }
}

struct Reading {
    std::size_t line_number = 0;
    std::size_t columns_expected = 0;  // of the first data line; 0 before it
    bool header_possible = true;
    std::size_t weight_column = 0;
};

// One line without its line end and comment. False with `problem` set.
bool read_line(char* line, const DataColumns& columns, Reading* reading, DataTable* table,
               char* problem, std::size_t size) {
    Field fields[data_column_limit];
    std::size_t count = split_fields(line, fields);
    if (count == 0) return true;  // blank or comment only
    if (count > data_column_limit) {
        format_text(problem, size, "line %zu has more than %zu columns.\n", reading->line_number,
                    data_column_limit);
        return false;
    }
    bool header = reading->header_possible;
    for (std::size_t i = 0; i < count && header; ++i) {
        double value;
        header = fields[i].start != nullptr && !read_number(fields[i], &value);
    }
    reading->header_possible = false;
    if (header) return true;  // the names of the columns

    if (reading->columns_expected == 0) {
        reading->columns_expected = count;
        reading->weight_column = columns.given ? columns.weight : (count >= 3 ? 3 : 0);
        std::size_t needed = std::max({columns.x, columns.y, reading->weight_column});
        if (count < needed) {
            format_text(problem, size, "line %zu, column %zu: the value is missing.\n",
                        reading->line_number, count + 1);
            return false;
        }
    } else if (count < reading->columns_expected) {
        format_text(problem, size, "line %zu, column %zu: the value is missing.\n",
                    reading->line_number, count + 1);
        return false;
    } else if (count > reading->columns_expected) {
        format_text(problem, size, "line %zu has %zu columns; the first data line has %zu.\n",
                    reading->line_number, count, reading->columns_expected);
        return false;
    }
    if (table->x.size() == data_table_limit) {
        format_text(problem, size, "The file holds more than %zu points.\n", data_table_limit);
        return false;
    }
    double value[data_column_limit];
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t column = i + 1;
        bool used = column == columns.x || column == columns.y || column == reading->weight_column;
        if (used && !read_number(fields[i], &value[i])) {
            describe_field(fields[i], reading->line_number, column, problem, size);
            return false;
        }
    }
    if (reading->weight_column != 0) {
        double weight = value[reading->weight_column - 1];
        if (weight < 0) {
            format_text(problem, size, "line %zu, column %zu: the weight %g is negative.\n",
                        reading->line_number, reading->weight_column, weight);
            return false;
        }
        table->weight.push_back(weight);
    }
    table->x.push_back(value[columns.x - 1]);
    table->y.push_back(value[columns.y - 1]);
    return true;
}

}  // namespace

bool read_data_table(std::FILE* file, const DataColumns& columns, DataTable* table, char* problem,
                     std::size_t problem_size) {
    *table = DataTable{};
    problem[0] = '\0';
    Reading reading;
    char line[data_line_limit + 1];
    bool fine = true;
    double done = 0;  // characters read, for the progress line
    struct stat status;
    bool sized = fstat(fileno(file), &status) == 0 && S_ISREG(status.st_mode);
    begin_progress("Reading", &done, sized ? static_cast<double>(status.st_size) : 0);
    for (int c = std::getc(file); fine && c != EOF; c = std::getc(file)) {
        if (work_interrupted()) {  // reported: no problem of the file's
            fine = false;
            break;
        }
        ++reading.line_number;
        std::size_t length = 0;
        bool nul = false;
        // The line ends at its limit: a longer one is refused without reading on.
        for (; c != EOF && c != '\n' && length <= data_line_limit; c = std::getc(file)) {
            nul = nul || c == '\0';
            if (length < data_line_limit) line[length] = static_cast<char>(c);
            ++length;
        }
        done += static_cast<double>(length + 1);
        if (length > data_line_limit) {
            format_text(problem, problem_size, "line %zu is longer than %zu characters.\n",
                        reading.line_number, data_line_limit);
            fine = false;
        } else if (nul) {
            format_text(problem, problem_size, "line %zu holds a NUL character.\n",
                        reading.line_number);
            fine = false;
        } else {
            line[length] = '\0';
            char* comment = std::strchr(line, '#');
            if (comment != nullptr) *comment = '\0';
            fine = read_line(line, columns, &reading, table, problem, problem_size);
        }
        if (c == EOF) break;
    }
    end_progress();
    if (fine && std::ferror(file)) {
        format_text(problem, problem_size, "The file could not be read.\n");
        fine = false;
    }
    if (fine && table->x.empty()) {
        format_text(problem, problem_size, "The file holds no data points.\n");
        fine = false;
    }
    if (!fine) *table = DataTable{};
    return fine;
}
