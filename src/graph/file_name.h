// graph/file_name.h: the name of a file as a command that writes or reads one
// (capture, cfit) is given it. The command line reaches these commands with
// its case as typed; an unquoted name is folded to lower case, as every other
// word of a line, so that scripts written for folded names keep working. A
// name in double quotes keeps its case and may hold blanks. A name starting
// with "~/" is in the home folder.
#pragma once

#include <cstddef>

#include "expr/limits.h"

constexpr int file_name_size = line_buffer_size + 4096;  // a line, and a home folder before it

struct FileName {
    char name[file_name_size];   // the name to use: folded unless quoted, "~/" expanded
    char typed[file_name_size];  // the same with the case as typed (equal to `name` when quoted)
    bool quoted;                 // the name stood in double quotes
};

// Folds the letters A to Z to lower case and changes nothing else: what the
// command loop does to every line, and to an unquoted file name here.
void fold_to_lower_case(char* text);

// Copies `length` characters of `text` into `out`, a leading "~/" replaced by
// the home folder ($HOME) where one is set.
void expand_home_folder(const char* text, std::size_t length, char out[file_name_size]);

// Reads the file name that is the whole of `argument` (as typed, leading blanks
// gone). False, with the reason reported, for a quote left open or text after
// the closing quote.
bool parse_file_name(const char* argument, FileName* file);

// The name to open for reading: `name`, unless it is an unquoted name that
// names no file while its typed form does (`cfit Data.dat` with only
// "Data.dat" in the folder).
const char* existing_file_name(const FileName& file);
