// stats/data_file.cpp: the data file of cfit. A record is x and y, anywhere
// across white space, and an optional weight that must start with a digit on
// the line of y; a record without weight ends with its line end.
#include "stats/data_file.h"

#include <fcntl.h>

#include <cmath>

#include "display/interrupt.h"
#include "stats/cfit_fit.h"
#include "system/file_open.h"

namespace {

constexpr int max_points = point_table_size - 1;  // entry 0 unused

// The blanks that may follow y on its line: every white space but the line end.
bool is_blank_on_line(int c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
}

bool is_white_space(int c) { return c == '\n' || is_blank_on_line(c); }

// Skips white space of any kind, line ends included, as the conversion " "
// would; the next character is left unread. False when a request to stop
// came first (a file may hold gigabytes of blanks).
bool skip_white_space(std::FILE* file) {
    int c;
    do {
        if (interrupt_requested()) return false;
        c = std::getc(file);
    } while (is_white_space(c));
    if (c != EOF) std::ungetc(c, file);
    return true;
}

enum class NumberRead { converted, failed, too_long };

// One number by the conversion "%lg", from the next character on: at most
// data_number_limit characters are taken, so that a longer one is refused
// without being read whole.
NumberRead read_number(std::FILE* file, double* value) {
    static_assert(data_number_limit == 4096, "the width in the format below");
    int start = -1, end = -1;
    if (std::fscanf(file, "%n%4097lg%n", &start, value, &end) != 1) return NumberRead::failed;
    if (end - start > data_number_limit) return NumberRead::too_long;
    return NumberRead::converted;
}

// What follows y: a line end (weight 1), or a weight that starts with a digit.
// Anything else, the end of the file included, breaks the format.
NumberRead read_weight(std::FILE* file, double* weight) {
    int c;
    do c = std::getc(file);
    while (is_blank_on_line(c));
    if (c == '\n') {
        *weight = 1.0;
        return NumberRead::converted;
    }
    if (c < '0' || c > '9') return NumberRead::failed;
    std::ungetc(c, file);
    // The next record follows directly after the weight, on the same line or not.
    NumberRead read = read_number(file, weight);
    return read == NumberRead::converted && !std::isfinite(*weight) ? NumberRead::failed : read;
}

// x and y of a record and its weight: each number read in turn, so that the
// first that fails decides (as one conversion " %lg %lg" followed by the weight would).
DataFileResult read_record(std::FILE* file, double* x, double* y, double* weight) {
    NumberRead read = read_number(file, x);
    if (read == NumberRead::converted) {
        if (!skip_white_space(file)) return DataFileResult::interrupted;
        read = read_number(file, y);
    }
    // A number beyond the range of a double ("1e999", "inf", "nan") breaks the format.
    if (read == NumberRead::converted && (!std::isfinite(*x) || !std::isfinite(*y))) {
        read = NumberRead::failed;
    }
    if (read == NumberRead::converted) read = read_weight(file, weight);
    if (read == NumberRead::too_long) return DataFileResult::number_too_long;
    return read == NumberRead::converted ? DataFileResult::complete : DataFileResult::format_error;
}

}  // namespace

DataFileResult read_data_file(std::FILE* file) {
    int count = 0;
    DataFileResult result = DataFileResult::complete;
    for (;;) {
        if (!skip_white_space(file)) {
            result = DataFileResult::interrupted;
            break;
        }
        int next = std::getc(file);
        if (next == EOF) {  // the end before a record began, or a failing stream
            if (std::ferror(file)) result = DataFileResult::read_error;
            break;
        }
        std::ungetc(next, file);
        double x, y, weight;
        result = read_record(file, &x, &y, &weight);
        if (result != DataFileResult::complete) break;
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
