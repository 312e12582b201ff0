// expr/sequence.cpp: sums "[i=a,b,step,body]" and products "{i=a,b,step,body}".
// The bounds and the step are compiled and evaluated once, the body compiled
// and translated once and its program run for each value of the index. Each
// running sequence has its own part buffer and program, so a sequence reached
// through a reference inside another one leaves the outer one alone. The
// loop is bounded: a step that cannot carry the index past the upper bound
// within max_terms terms is refused before the body runs.
#include "expr/sequence.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "expr/compile.h"
#include "expr/evaluate.h"
#include "expr/interruption.h"
#include "expr/math_errors.h"
#include "expr/postfix_code.h"
#include "expr/program.h"
#include "expr/report.h"
#include "expr/workspace.h"

namespace {

// More terms than this would keep the program busy for minutes.
constexpr double max_terms = 10000000;

struct Part {
    const char* text;  // inside the token, not terminated
    int length;
};

struct SequenceParts {
    int index;  // variable 0-25
    Part lower, upper, step, body;
};

// sequence := bracket letter blanks "=" lower "," upper "," step "," body closing
bool split_sequence(const char* token, SequenceParts* parts) {
    const char* p = token + 1;
    if (*p < 'a' || *p > 'z') return false;
    parts->index = *p++ - 'a';
    while (*p == ' ') ++p;
    if (*p++ != '=') return false;
    Part* comma_ended[] = {&parts->lower, &parts->upper, &parts->step};
    for (Part* part : comma_ended) {
        const char* start = p;
        while (*p != ',' && *p != '\0' && !is_sequence_closing(*p)) ++p;
        if (*p != ',') return false;  // fewer than three commas before the bracket
        *part = {start, static_cast<int>(p - start)};
        ++p;
    }
    const char* start = p;
    while (*p != '\0' && !is_sequence_closing(*p)) ++p;
    if (*p == '\0') return false;
    parts->body = {start, static_cast<int>(p - start)};
    return parts->lower.length > 0 && parts->upper.length > 0;
}

// Compiles one part into `code`; a part text that does not fit the buffer is
// refused like one whose code does not fit.
bool compile_part(const Part& part, char* code) {
    char text[sequence_part_size];
    if (part.length >= sequence_part_size) {
        report_error(Message::expression_syntax);
        return false;
    }
    std::memcpy(text, part.text, part.length);
    text[part.length] = '\0';
    return compile_expression(text, code, sequence_part_size) == 1;
}

// The number of terms from `first` to `last` by `step`, or 0 when the loop
// would not end within max_terms: a step of zero or less, a step lost to
// rounding, or too many terms.
double count_terms(double first, double last, double step) {
    if (!(first + step > first)) return 0;
    double terms = std::floor((last - first) / step) + 1;
    return terms <= max_terms ? terms : 0;
}

void run_sequence(const char* token, bool product) {
    SequenceParts parts;
    if (!split_sequence(token, &parts)) {
        report_error(Message::sequence_syntax);
        return;
    }
    double* index = &workspace.variable[parts.index];
    char code[sequence_part_size];
    if (!compile_part(parts.lower, code)) return;
    *index = evaluate_code(code);  // at once: a failing bound leaves 0 here
    if (workspace.error) return;
    if (!compile_part(parts.upper, code)) return;
    double upper = evaluate_code(code);
    if (workspace.error) return;
    double step = 1;
    if (parts.step.length > 0) {
        if (!compile_part(parts.step, code)) return;
        step = evaluate_code(code);
        if (workspace.error) return;
    }
    if (!compile_part(parts.body, code)) return;
    Program body;
    translate_program(code, &body);

    double running = product ? 1 : 0;
    double term_limit = 0;
    if (*index <= upper) {
        double terms = count_terms(*index, upper, step);
        if (terms == 0) {
            report_error(Message::sequence_syntax);
            return;
        }
        // Rounding shortens a step by half at most, unless it swallows it; a
        // loop that runs twice as long has stalled so, or has a body whose own
        // sequence moves this index back.
        term_limit = 2 * terms + 2;
    }
    for (double term = 1; *index <= upper; ++term) {
        if (term > term_limit) {
            report_error(Message::sequence_syntax);
            return;
        }
        if (work_interrupted()) return;
        double value = run_program(body);
        running = product ? running * value : running + value;
        if (workspace.error) return;
        // against the largest double, not infinity: see finite() in evaluate.cpp
        if (!(std::fabs(running) <= DBL_MAX) || !(std::fabs(*index + step) <= DBL_MAX)) {
            report_math_error({math_overflow, product ? "{" : "[", running, value, running});
            return;
        }
        *index += step;
    }
    push_value(running);
}

}  // namespace

int check_sequence_syntax(const char* token) {
    SequenceParts parts;
    return split_sequence(token, &parts) ? 1 : 0;
}

void sum_sequence(const char* token) { run_sequence(token, false); }

void product_sequence(const char* token) { run_sequence(token, true); }
