// expr/report.cpp: the one reporter of failures. The quiet switch lives here,
// so no detector tests it.
#include "expr/report.h"

#include "display/display.h"
#include "expr/limits.h"
#include "expr/number_format.h"
#include "expr/workspace.h"

namespace {

void print_unless_quiet(Message message, const char* text) {
    if (printed_while_tracing(message) || !workspace.quiet) out_text(text);
    workspace.error = true;
}

}  // namespace

void report_error(Message message) { print_unless_quiet(message, message_text(message)); }

void report_error(Message message, const char* argument) {
    char text[line_buffer_size + 96];  // a file name as long as a line, and the words
    format_text(text, sizeof text, message_text(message), argument);
    print_unless_quiet(message, text);
}

void report_error(const char* text) {
    out_text(text);
    workspace.error = true;
}

void report_expression_too_long(int limit) {
    char message[80];
    format_text(message, sizeof message, "The expression is too long: at most %d characters.\n",
                limit);
    report_error(message);
}
