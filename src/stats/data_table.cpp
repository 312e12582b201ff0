// stats/data_table.cpp: reading the data file of `fit`. Every data line must
// have as many columns as the first; a line that breaks the format stops the
// reading with its line and column named, and nothing is kept. The file's
// first line with fields decides its separator: a semicolon there makes the
// semicolon the separator and the comma a decimal mark, as spreadsheets in
// much of the world write them.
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

constexpr char byte_order_mark[] = "\xEF\xBB\xBF";

struct Field {
    const char* start;  // nullptr for a value missing between separators
    std::size_t length;
};

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

// Whether a semicolon stands outside quotes in `line`.
bool has_semicolon(const char* line) {
    bool quoted = false;
    for (const char* p = line; *p != '\0'; ++p) {
        if (*p == '"') quoted = !quoted;
        if (*p == ';' && !quoted) return true;
    }
    return false;
}

// The field at `p`, which is no blank or separator: up to the next blank or
// separator, or, when it opens with a double quote, what stands inside the
// quotes (a blank or separator included) when the closing quote ends it.
// Sets `*end` after it.
Field next_field(const char* p, char separator, const char** end) {
    if (*p == '"') {
        const char* closing = std::strchr(p + 1, '"');
        if (closing != nullptr &&
            (closing[1] == '\0' || closing[1] == separator || is_blank(closing[1]))) {
            *end = closing + 1;
            std::size_t length = static_cast<std::size_t>(closing - p - 1);
            return Field{length == 0 ? nullptr : p + 1, length};
        }
    }
    const char* q = p;
    while (*q != '\0' && *q != separator && !is_blank(*q)) ++q;
    *end = q;
    return Field{p, static_cast<std::size_t>(q - p)};
}

// Splits `line` at blanks, tabs and the separator; two separators with
// nothing between them (or one at the start) enclose a missing value, and one
// at the end of the line (a trailing empty column) adds none. The count of
// fields, or data_column_limit + 1 when there are more.
std::size_t split_fields(const char* line, char separator, Field* fields) {
    std::size_t count = 0;
    bool after_separator = false;  // a separator was seen since the last field
    const char* p = line;
    for (;;) {
        while (is_blank(*p)) ++p;
        if (*p == '\0') break;
        if (count == data_column_limit) return data_column_limit + 1;
        if (*p == separator) {
            if (after_separator || count == 0) fields[count++] = Field{nullptr, 0};
            after_separator = true;
            ++p;
            continue;
        }
        fields[count++] = next_field(p, separator, &p);
        after_separator = false;
    }
    return count;
}

// Whether `text` of `length` characters is a decimal number: a sign, digits
// with one decimal point among or after them, an exponent. Hexadecimal
// numbers, inf and nan, which strtod would also take, are none.
bool is_decimal_number(const char* text, std::size_t length) {
    std::size_t i = 0, digits = 0;
    if (i < length && (text[i] == '+' || text[i] == '-')) ++i;
    for (; i < length && text[i] >= '0' && text[i] <= '9'; ++i) ++digits;
    if (i < length && text[i] == '.') ++i;
    for (; i < length && text[i] >= '0' && text[i] <= '9'; ++i) ++digits;
    if (digits == 0) return false;
    if (i < length && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < length && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t exponent_digits = 0;
        for (; i < length && text[i] >= '0' && text[i] <= '9'; ++i) ++exponent_digits;
        if (exponent_digits == 0) return false;
    }
    return i == length;
}

// The field as a finite decimal number (a comma read as the decimal point
// when `decimal_comma`); false for anything else: text, a number followed by
// text, hexadecimal, inf, nan, a number beyond the range of double.
bool read_number(const Field& field, bool decimal_comma, double* value) {
    if (field.start == nullptr) return false;
    char text[data_line_limit + 1];
    std::memcpy(text, field.start, field.length);
    text[field.length] = '\0';
    if (decimal_comma) std::replace(text, text + field.length, ',', '.');
    if (!is_decimal_number(text, field.length)) return false;
    *value = std::strtod(text, nullptr);
    return std::isfinite(*value);
}

bool equals_folded(const Field& field, const char* word) {
    std::size_t length = std::strlen(word);
    if (field.length != length) return false;
    for (std::size_t i = 0; i < length; ++i) {
        char c = field.start[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != word[i]) return false;
    }
    return true;
}

// An empty cell, NA or nan: what `skip missing` leaves out.
bool is_missing(const Field& field) {
    return field.start == nullptr || equals_folded(field, "na") || equals_folded(field, "nan");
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
    char separator = 0;  // ',' or ';', set by the first line with fields
    std::size_t weight_column = 0;
};

// One line without its line end and comment. False with `problem` set.
bool read_line(char* line, const DataColumns& columns, Reading* reading, DataTable* table,
               char* problem, std::size_t size) {
    if (reading->separator == 0) {
        const char* p = line;
        while (is_blank(*p)) ++p;
        if (*p == '\0') return true;  // blank or comment only
        reading->separator = has_semicolon(line) ? ';' : ',';
    }
    bool decimal_comma = reading->separator == ';';
    Field fields[data_column_limit];
    std::size_t count = split_fields(line, reading->separator, fields);
    if (count == 0) return true;  // blank or comment only
    if (count > data_column_limit) {
        format_text(problem, size, "line %zu has more than %zu columns.\n", reading->line_number,
                    data_column_limit);
        return false;
    }
    bool header = reading->header_possible;
    for (std::size_t i = 0; i < count && header; ++i) {
        double value;
        header = fields[i].start != nullptr && !read_number(fields[i], decimal_comma, &value);
    }
    reading->header_possible = false;
    if (header) return true;  // the names of the columns

    if (reading->columns_expected == 0) {
        reading->columns_expected = count;
        reading->weight_column = columns.given ? columns.weight : (count >= 3 ? 3 : 0);
        std::size_t needed = std::max({columns.x, columns.y, reading->weight_column});
        if (count < needed && columns.given) {
            format_text(problem, size, "line %zu has %zu columns: there is no column %zu.\n",
                        reading->line_number, count, needed);
            return false;
        }
        if (count < needed) {
            format_text(problem, size, "line %zu, column %zu: the value is missing.\n",
                        reading->line_number, count + 1);
            return false;
        }
    } else if (count < reading->columns_expected && columns.skip_missing) {
        while (count < reading->columns_expected) fields[count++] = Field{nullptr, 0};
    } else if (count < reading->columns_expected) {
        format_text(problem, size, "line %zu, column %zu: the value is missing.\n",
                    reading->line_number, count + 1);
        return false;
    } else if (count > reading->columns_expected) {
        format_text(problem, size, "line %zu has %zu columns; the first data line has %zu.\n",
                    reading->line_number, count, reading->columns_expected);
        return false;
    }
    double value[3] = {0, 0, 0};  // x, y, weight
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t column = i + 1;
        int k = column == columns.x                ? 0
                : column == columns.y              ? 1
                : column == reading->weight_column ? 2
                                                   : -1;
        if (k < 0 || read_number(fields[i], decimal_comma, &value[k])) continue;
        if (columns.skip_missing && is_missing(fields[i])) {
            ++table->rows_left_out;
            return true;
        }
        describe_field(fields[i], reading->line_number, column, problem, size);
        return false;
    }
    if (table->x.size() == data_table_limit) {
        format_text(problem, size, "The file holds more than %zu points.\n", data_table_limit);
        return false;
    }
    if (reading->weight_column != 0) {
        if (value[2] < 0) {
            format_text(problem, size, "line %zu, column %zu: the weight %g is negative.\n",
                        reading->line_number, reading->weight_column, value[2]);
            return false;
        }
        table->weight.push_back(value[2]);
    }
    table->x.push_back(value[0]);
    table->y.push_back(value[1]);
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
        // A line ends with LF, CRLF or CR alone, or at its limit: a longer
        // one is refused without reading on.
        for (; c != EOF && c != '\n' && c != '\r' && length <= data_line_limit;
             c = std::getc(file)) {
            nul = nul || c == '\0';
            if (length < data_line_limit) line[length] = static_cast<char>(c);
            ++length;
        }
        if (c == '\r') {
            int next = std::getc(file);
            if (next != '\n' && next != EOF) std::ungetc(next, file);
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
            char* text = line;
            std::size_t mark = sizeof byte_order_mark - 1;
            if (reading.line_number == 1 && std::strncmp(text, byte_order_mark, mark) == 0) {
                text += mark;
            }
            char* comment = std::strchr(text, '#');
            if (comment != nullptr) *comment = '\0';
            fine = read_line(text, columns, &reading, table, problem, problem_size);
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
