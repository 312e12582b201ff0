// expr/report.cpp: the one reporter of failures. The quiet switch lives here,
// so no detector tests it.
#include "expr/report.h"

#include <cstdio>

#include "display/display.h"
#include "expr/limits.h"
#include "expr/number_format.h"
#include "expr/workspace.h"

namespace {

// A message with a file name as long as a line in it.
using FilledText = char[line_buffer_size + 96];

FilledText last_failure;  // set by every report; emptied before each command

void keep_failure(const char* text) {
    std::snprintf(last_failure, sizeof last_failure, "%s", text);
}

void print_unless_quiet(Message message, const char* text) {
    keep_failure(text);
    if (printed_while_tracing(message) || !workspace.quiet) out_text(text);
    workspace.error = true;
}

}  // namespace

void report_error(Message message) { print_unless_quiet(message, message_text(message)); }

void report_error(Message message, const char* argument) {
    FilledText text;
    format_text(text, sizeof text, message_text(message), argument);
    print_unless_quiet(message, text);
}

void report_error(PlainMessage message) { report_error(message_text(message)); }

void report_error(PlainMessage message, const char* argument) {
    FilledText text;
    format_text(text, sizeof text, message_text(message), argument);
    report_error(text);
}

void report_error(const char* text) {
    keep_failure(text);
    out_text(text);
    workspace.error = true;
}

const char* last_reported_failure() { return last_failure; }

void forget_reported_failure() { last_failure[0] = '\0'; }

void report_expression_too_long(int limit) {
    char message[80];
    format_text(message, sizeof message, "The expression is too long: at most %d characters.\n",
                limit);
    report_error(message);
}
