// stats/data_file.h: reading a cfit data file into the point table.
#pragma once

#include <cstdio>

enum class DataFileResult {
    complete,         // the file ended properly
    format_error,     // a record broke the format (or held a number out of range)
    too_many_points,  // a record beyond the table's 999 points
    read_error,       // the stream failed (a folder in place of a file)
    number_too_long,  // a number of more than data_number_limit characters
    interrupted,      // the person asked the reading to stop
};

constexpr int data_number_limit = 4096;  // characters a number may hold

// Opens the data file `name` for reading: a regular file only, and without
// waiting (a FIFO would wait for a writer); nullptr for anything else.
std::FILE* open_data_file(const char* name);

// Reads the records of `file` in order into points 1, 2, ... of the point
// table; points.point_count is the number stored, also when reading stops
// early. Reports nothing: the caller chooses the message.
DataFileResult read_data_file(std::FILE* file);
