// graph/file_writer.cpp: text written to a capture's file, failures remembered.
#include "graph/file_writer.h"

#include "expr/number_format.h"

void write_text(FileWriter* writer, const char* text) {
    if (std::fputs(text, writer->file) == EOF) writer->written = false;
}

void write_number(FileWriter* writer, const char* format, double value) {
    char text[64];
    format_text(text, sizeof text, format, value);
    write_text(writer, text);
}
