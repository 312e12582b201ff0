// stats/data_file.cpp: the data file of cfit. A record is x and y, anywhere
// across white space, and an optional weight that must start with a digit on
// the line of y; a record without weight ends with its line end.
#include "stats/data_file.h"

#include <fcntl.h>

#include <cmath>

#include "stats/fit.h"
#include "system/file_open.h"

namespace {

constexpr int max_points = point_table_size - 1;  // entry 0 unused

// The blanks that may follow y on its line: every white space but the line end.
bool is_blank_on_line(int c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
}

// What follows y: a line end (weight 1), or a weight that starts with a digit.
// Anything else, the end of the file included, breaks the format.
bool read_weight(std::FILE* file, double* weight) {
    int c;
    do c = std::getc(file);
    while (is_blank_on_line(c));
    if (c == '\n') {
        *weight = 1.0;
        return true;
    }
    if (c < '0' || c > '9') return false;
    std::ungetc(c, file);
    // The next record follows directly after the weight, on the same line or not.
    return std::fscanf(file, "%lg", weight) == 1 && std::isfinite(*weight);
}

}  // namespace

DataFileResult read_data_file(std::FILE* file) {
    int count = 0;
    DataFileResult result = DataFileResult::complete;
    for (;;) {
        double x, y, weight;
        int converted = std::fscanf(file, " %lg %lg", &x, &y);
        if (converted == EOF) {  // the end before a record began, or a failing stream
            if (std::ferror(file)) result = DataFileResult::read_error;
            break;
        }
        // A record cut short (no y, or text that is no number) breaks the format;
        // so does a number beyond the range of a double ("1e999", "inf", "nan").
        if (converted != 2 || !std::isfinite(x) || !std::isfinite(y) ||
            !read_weight(file, &weight)) {
            result = DataFileResult::format_error;
            break;
        }
        if (count == max_points) {  // no room for this record
            result = DataFileResult::too_many_points;
            break;
        }
        ++count;
        points.x[count] = x;
        points.y[count] = y;
        points.weight[count] = weight;
    }
    points.point_count = static_cast<std::int16_t>(count);
    return result;
}

std::FILE* open_data_file(const char* name) {
    return open_without_waiting(name, O_RDONLY, 0, "r", FileKinds::regular);
}
