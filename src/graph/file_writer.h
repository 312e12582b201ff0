// graph/file_writer.h: text written to a capture's file with every failed
// write remembered, so that a text format reports a full disk at its end.
#pragma once

#include <cstdio>

struct FileWriter {
    std::FILE* file;
    bool written;  // no write has failed
};

void write_text(FileWriter* writer, const char* text);
// One number in a printf conversion of the program's number format.
void write_number(FileWriter* writer, const char* format, double value);
