// expr/sequence.cpp: sums "[i=a,b,step,body]" and products "{i=a,b,step,body}".
// The bounds and the step are compiled and evaluated once, the body compiled
// and translated once and its program run for each value of the index. Each
// running sequence has its own part buffer and program, so a sequence reached
// through a reference inside another one leaves the outer one alone. The
// loop is bounded: a step that cannot carry the index past the upper bound
// within max_terms terms is refused before the body runs. Where the body can
// run in blocks (expr/block.h), the terms are run a block at a time; any
// block in which a term fails is run again term by term.
#include "expr/sequence.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "display/progress.h"
#include "expr/block.h"
#include "expr/compile.h"
#include "expr/evaluate.h"
#include "expr/interruption.h"
#include "expr/math_errors.h"
#include "expr/number_format.h"
#include "expr/postfix_code.h"
#include "expr/program.h"
#include "expr/report.h"
#include "expr/workspace.h"

namespace {

// More terms than this would keep the program busy for minutes; Ctrl-C
// stops a long one.
constexpr double max_terms = 1000000000;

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

// Parts compiled and translated lately, by their text. A sequence inside a
// traced curve or inside another sequence is run again and again, and a
// text compiles and translates the same every time (the constants a
// translation reads never change); a part that fails to compile is never
// kept, so its message comes every time too.
struct CompiledPart {
    char text[sequence_part_size];
    char code[compiled_code_size];
    Program program;
};
constexpr int compiled_parts_kept = 8;  // the four parts of two sequences
struct CompiledParts {
    CompiledPart part[compiled_parts_kept];
    int next;  // the one to replace next
};
CompiledParts compiled_parts;

// Compiles one part into `code` (compiled_code_size characters) and
// translates it into `program`; a part longer than an expression slot holds
// is refused with that limit.
bool compile_part(const Part& part, char* code, Program* program) {
    char text[sequence_part_size];
    if (part.length >= sequence_part_size) {
        report_expression_too_long(sequence_part_size - 1);
        return false;
    }
    std::memcpy(text, part.text, part.length);
    text[part.length] = '\0';
    for (const CompiledPart& kept : compiled_parts.part) {
        if (std::strcmp(kept.text, text) == 0 && kept.code[0] != '\0') {
            std::strcpy(code, kept.code);
            copy_program(kept.program, code, program);
            return true;
        }
    }
    if (compile_expression(text, code, compiled_code_size) != 1) return false;
    translate_program(code, program);
    CompiledPart& kept = compiled_parts.part[compiled_parts.next];
    compiled_parts.next = (compiled_parts.next + 1) % compiled_parts_kept;
    std::strcpy(kept.text, text);
    std::strcpy(kept.code, code);
    copy_program(*program, kept.code, &kept.program);
    return true;
}

// The number of terms from `first` to `last` by `step`, or 0 when the index
// would never pass `last`: a step of zero or less, or a step lost to rounding
// at either end (the index's largest magnitude is at one of them).
double count_terms(double first, double last, double step) {
    // stored, so that the x87 programs round the sums to double as the index does
    volatile double after_first = first + step;
    volatile double after_last = last + step;
    if (!(after_first > first) || !(after_last > last)) return 0;
    return std::floor((last - first) / step) + 1;
}

void report_too_many_terms(double terms, bool product) {
    char message[160];
    format_text(message, sizeof message,
                "The %s has %.15g terms: at most 1,000,000,000 can be run.\n",
                product ? "product" : "sum", std::fmin(terms, DBL_MAX));
    report_error(message);
}

// Where a sequence stands between two of its terms.
struct Terms {
    double index;  // the index's value for the next term
    double term;   // that term's number, from 1
    double running;
};

// The limits of a running sequence.
struct TermBounds {
    double upper, step, term_limit;
    bool product;
};

// Whether every index from `first` by `step` over a block is an integer that
// doubles hold exactly: then the index's running sum is first + i * step,
// rounded nowhere, and the block's indices are computed side by side.
bool indices_exact(double first, double step) {
    constexpr double exact_limit = 9007199254740992.0;  // 2^53
    return first == std::trunc(first) && step == std::trunc(step) &&
           std::fabs(first) + block_size * std::fabs(step) <= exact_limit;
}

// The indices of the next terms, into x: those up to the upper bound and the
// term limit, short of an index whose next value would be beyond the double
// range (that term reports it itself). Returns how many.
int next_indices(const TermBounds& bounds, const Terms& terms, double* x) {
    int most = static_cast<int>(std::fmin(block_size, bounds.term_limit - terms.term + 1));
    if (indices_exact(terms.index, bounds.step)) {
        for (int i = 0; i < most; ++i) x[i] = terms.index + i * bounds.step;
        if (most > 0 && x[most - 1] <= bounds.upper) return most;
        int count = 0;  // the indices rise: those in bounds come first
        while (count < most && x[count] <= bounds.upper) ++count;
        return count;
    }
    int count = 0;
    for (double at = terms.index;
         count < most && at <= bounds.upper && std::fabs(at + bounds.step) <= DBL_MAX;
         at += bounds.step) {
        x[count++] = at;
    }
    return count;
}

// Takes a block's values into the running value, given where it ends after
// all of them: all when that end is finite, else those before the one that
// would have made it infinite or NaN (a running value that is not finite
// stays so whatever is added or multiplied to it, so a finite end shows that
// every value between was finite). Returns how many it took.
int take_values(const double* value, int count, double end, bool product, double* running) {
    if (std::fabs(end) <= DBL_MAX) {
        *running = end;
        return count;
    }
    int taken = 0;
    for (; taken < count; ++taken) {
        double next = product ? *running * value[taken] : *running + value[taken];
        if (!(std::fabs(next) <= DBL_MAX)) break;
        *running = next;
    }
    return taken;
}

// Runs the next terms as one block, when the body runs in blocks. Takes them
// only when none fails and the running value stays finite, up to the term
// before one that would not; true when it took any.
bool run_terms_in_block(const Program& body, int variable, const TermBounds& bounds, Terms* terms) {
    double x[block_size];
    int count = next_indices(bounds, *terms, x);
    double value[block_size];
    Running running = {terms->running, bounds.product};
    if (count == 0 || !run_block(body, variable, x, count, value, &running)) return false;
    int taken = take_values(value, count, running.value, bounds.product, &terms->running);
    if (taken == 0) return false;
    terms->index = x[taken - 1] + bounds.step;
    terms->term += taken;
    return true;
}

// The progress line of a sum or product, taken away on every way out.
class ProgressLine {
public:
    ProgressLine(const char* what, const double* done, double total) {
        begin_progress(what, done, total);
    }
    ~ProgressLine() { end_progress(); }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;
};

void run_sequence(const char* token, bool product) {
    SequenceParts parts;
    if (!split_sequence(token, &parts)) {
        report_error(Message::sequence_syntax);
        return;
    }
    double* index = &workspace.variable[parts.index];
    char code[compiled_code_size];
    Program part;  // each part in turn, the body last
    if (!compile_part(parts.lower, code, &part)) return;
    *index = run_program(part);  // at once: a failing bound leaves 0 here
    if (workspace.error) return;
    if (!compile_part(parts.upper, code, &part)) return;
    double upper = run_program(part);
    if (workspace.error) return;
    double step = 1;
    if (parts.step.length > 0) {
        if (!compile_part(parts.step, code, &part)) return;
        step = run_program(part);
        if (workspace.error) return;
    }
    if (!compile_part(parts.body, code, &part)) return;
    const Program& body = part;

    double running = product ? 1 : 0;
    double term_limit = 0;
    if (*index <= upper) {
        double terms = count_terms(*index, upper, step);
        if (terms == 0) {
            report_error(Message::sequence_syntax);
            return;
        }
        if (!(terms <= max_terms)) {
            report_too_many_terms(terms, product);
            return;
        }
        // Rounding shortens a step by half at most, unless it swallows it; a
        // loop that runs twice as long has stalled so, or has a body whose own
        // sequence moves this index back.
        term_limit = 2 * terms + 2;
    }
    bool blocked = evaluation_paths.blocked && runs_in_blocks(body);
    int single_left = 0;  // terms to run one by one after a block in which one failed
    double term = 1;
    ProgressLine shown(product ? "Multiplying" : "Summing", &term, term_limit / 2 - 1);
    for (; *index <= upper; ++term) {
        if (term > term_limit) {
            report_error(Message::sequence_syntax);
            return;
        }
        if (work_interrupted()) return;
        if (blocked && single_left == 0) {
            Terms terms = {*index, term, running};
            if (run_terms_in_block(body, parts.index, {upper, step, term_limit, product}, &terms)) {
                *index = terms.index;
                running = terms.running;
                term = terms.term - 1;  // and the loop's count
                continue;
            }
            single_left = block_size;
        }
        if (single_left > 0) --single_left;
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

bool check_sequence_syntax(const char* token) {
    SequenceParts parts;
    return split_sequence(token, &parts);
}

void sum_sequence(const char* token) { run_sequence(token, false); }

void product_sequence(const char* token) { run_sequence(token, true); }

void reset_sequence_parts() { compiled_parts = {}; }
