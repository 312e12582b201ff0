// commands/assign.cpp: evaluate and assign, the command line that is no
// command word: a letter, "=" and an expression. The value is printed and
// stored, the text becomes the current expression (slot 0), and the variable
// box of `show` is brought up to date when it is on the screen.
#include "commands/assign.h"

#include <cstring>

#include "commands/show.h"
#include "display/display.h"
#include "expr/compile.h"
#include "expr/evaluate.h"
#include "expr/number_format.h"
#include "expr/report.h"
#include "expr/workspace.h"
#include "layout/screen_state.h"

namespace {

constexpr int not_an_assignment = 255;

void skip_blanks(const char** p) {
    while (**p == ' ') ++*p;
}

}  // namespace

// assignment := letter blanks "=" blanks expression
int parse_assignment(char* line) {
    const char* p = line;
    if (*p < 'a' || *p > 'z') return not_an_assignment;
    int index = *p++ - 'a';
    skip_blanks(&p);
    if (*p++ != '=') return not_an_assignment;
    skip_blanks(&p);
    if (*p == '\0') return not_an_assignment;
    std::memmove(line, p, std::strlen(p) + 1);
    return index;
}

void evaluate_and_assign(char* line) {
    int index = parse_assignment(line);
    if (index == not_an_assignment) {
        report_error(Message::unrecognized_command);
        return;
    }
    if (std::strlen(line) >= expression_text_size) {  // expression slot 0 could not hold it
        report_expression_too_long(expression_text_size - 1);
        return;
    }
    if (!compile_expression(line, workspace.compiled[0], compiled_code_size)) return;
    double value = evaluate_code(workspace.compiled[0]);
    if (workspace.error) return;
    std::strcpy(workspace.expression[0], line);
    char text[40];
    format_text(text, sizeof text, "  = %-16.9g\n", value);
    out_text(text);
    workspace.variable[index] = value;
    update_variable_box(index);
    if (fit_layout()) end_fit_layout(4);
}
