// expr/evaluate.cpp: the evaluator: runs programs (expr/program.h) on the
// shared evaluation stack. A self-contained program, run with a clear error
// flag and room on the stack for all it pushes, cannot find the stack empty
// or full, so its steps work on the stack directly and only the steps that
// can fail test for failure. Any other run takes every step as the stack
// and the flag allow, one value at a time, and gives the same messages in
// the same order. Stored functions keep their programs, each translated again
// only when its slot's code has changed.
#include "expr/evaluate.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <iterator>
#include <type_traits>

#include "expr/double_rounding.h"
#include "expr/math_errors.h"
#include "expr/program.h"
#include "expr/report.h"
#include "expr/sequence.h"
#include "expr/stored_programs.h"
#include "expr/workspace.h"

namespace {

// The evaluator's record: what is running now.
struct Evaluator {
    int depth;                      // sequences and stored functions running now
    unsigned long long outer_runs;  // evaluations begun at depth 0
    bool slot_running[slot_count];  // a reference to one of these would never end
};
Evaluator evaluator;

// Slots change only between evaluations, so a stored function's code is
// compared with its slot once in each outermost evaluation that meets a
// reference to it.
const Program& program_of_slot(int slot) { return stored_program(slot, evaluator.outer_runs); }

// ---- operations, shared by both ways of running --------------------------------
// Each computes one result; false after its failure has been reported.

// Error 02: a result beyond the double range. It is silent while tracing,
// like every numeric error.
bool report_too_large(const char* name, double a, double b) {
    report_math_error({math_overflow, name, a, b, HUGE_VAL});
    return false;
}

// Compared with the largest double rather than tested for infinity, so that a
// sum held with excess precision (the x87 programs) is judged as it will be stored.
inline bool finite(const char* name, double a, double b, double value, double* result) {
    if (!(std::fabs(value) <= DBL_MAX)) return report_too_large(name, a, b);
    *result = value;
    return true;
}

inline bool checked(double value, double* result) {
    *result = value;
    return !workspace.error;
}

inline bool add(double a, double b, double* result) { return finite("+", a, b, a + b, result); }

inline bool multiply(double a, double b, double* result) {
    return finite("*", a, b, a * b, result);
}

inline bool divide(double a, double b, double* result) {
    if (b == 0) {
        report_error(Message::division_by_zero);
        return false;
    }
    return finite("/", a, b, a / b, result);
}

bool floor_divide(double a, double b, double* result) {
    if (b == 0) {
        report_error(Message::integer_division_by_zero);
        return false;
    }
    // floor takes the quotient as the double a call passes: the x87 programs
    // would otherwise floor the wider quotient (1 div 0.1 would give 9).
    return finite("div", a, b, std::floor(rounded_to_double(a / b)), result);
}

// mod: both operands truncated to 32-bit integers, the remainder with the
// sign of a.
bool remainder(double a, double b, double* result) {
    double ta = std::trunc(a);
    double tb = std::trunc(b);
    if (ta < -2147483648.0 || ta > 2147483647.0 || tb < -2147483648.0 || tb > 2147483647.0) {
        return report_too_large("mod", a, b);
    }
    if (tb == 0) {  // as div: printed while tracing too
        report_error(Message::integer_division_by_zero);
        return false;
    }
    long long dividend = static_cast<long long>(ta);
    long long divisor = static_cast<long long>(tb);
    *result = static_cast<double>(dividend % divisor);
    return true;
}

bool factorial(double b, double* result) {
    if (b < 0) {
        report_error(Message::factorial_out_of_domain);
        return false;
    }
    double n = std::trunc(b);
    if (n > 170) return report_too_large("!", b, 0);  // 171! is beyond the double range
    // The x87 programs have always held the running product in an extended
    // register, rounding it to double once at the end.
    using Product = std::conditional_t<FLT_EVAL_METHOD == 2, long double, double>;
    Product product = 1.0;
    for (int k = static_cast<int>(n); k >= 1; --k) product *= k;
    *result = static_cast<double>(product);
    return true;
}

double run_program_in(const Program& program);

bool reference(double b, double* result) {
    double n = std::trunc(b);
    if (n < 0 || n > 9) {
        report_error(Message::undefined_expression);
        return false;
    }
    int slot = static_cast<int>(n);
    // a reference back to an expression under evaluation would never end
    if (workspace.expression[slot][0] == '\0' || evaluator.slot_running[slot]) {
        report_error(Message::undefined_expression);
        return false;
    }
    evaluator.slot_running[slot] = true;
    ++evaluator.depth;
    *result = run_program_in(program_of_slot(slot));
    --evaluator.depth;
    evaluator.slot_running[slot] = false;
    return !workspace.error;
}

// The arithmetic of each operation (expr/operations.h): the operand of one
// that takes one value is b. The steps that are not arithmetic never come here.
bool apply(Operation operation, [[maybe_unused]] double a, [[maybe_unused]] double b,
           [[maybe_unused]] double* result) {
    switch (operation) {
#define TARVEX_APPLY_CASE(name, code, keyword, precedence, taken, left, direct, arithmetic, ...) \
    case Operation::name:                                                                        \
        return arithmetic;
        TARVEX_OPERATIONS(TARVEX_APPLY_CASE)
#undef TARVEX_APPLY_CASE
    }
    return false;
}

void run_sequence_step(const Step& step, const char* code) {
    ++evaluator.depth;
    if (step.operation == Operation::sum) {
        sum_sequence(code + step.index);
    } else {
        product_sequence(code + step.index);
    }
    --evaluator.depth;
}

// ---- the direct run ----------------------------------------------------------------

// The top value is held in `t` and the ones below it in the stack; the stack
// is brought up to date before a nested evaluation and after a failure, which
// leaves the failed step's operands taken.
//
// Each step's code ends by jumping straight to the code of the next step,
// through `code`, the label of each operation in the order of Operation: one
// indirect jump a step where a loop around a switch takes three branches
// (a sixth of the time of a ten-step program). The labels' addresses keep
// this function from being inlined.
#define GO_TO_NEXT_STEP goto* code[static_cast<int>((++step)->operation)]

double run_directly(const Program& program) {
    static void* const code[] = {
#define TARVEX_DIRECT_LABEL(name, code, keyword, precedence, taken, left, direct, ...) \
    &&run_##direct,
        TARVEX_OPERATIONS(TARVEX_DIRECT_LABEL)
#undef TARVEX_DIRECT_LABEL
    };
    static_assert(std::size(code) == operation_count);
    double* const stack = evaluation_stack.value;
    const int base = evaluation_stack.top;   // the values of enclosing evaluations
    double* const first = stack + base + 1;  // the place of the program's first value
    double* above = first;                   // just above the top value's place
    double t = 0;                            // the top value, once above > first
    auto push = [&](double value) {
        if (above > first) above[-1] = t;
        t = value;
        ++above;
    };
    auto store_top = [&] {
        if (above > first) above[-1] = t;
    };
    // the stack top once the last `taken` values are taken
    auto top_after = [&](int taken) { return static_cast<int>(above - stack) - 1 - taken; };
    auto fail = [&](int taken) {
        evaluation_stack.top = top_after(taken);
        return 0.0;
    };
    const Step* step = program.step;
    goto* code[static_cast<int>(step->operation)];

run_number:
    push(step->number);
    GO_TO_NEXT_STEP;
run_variable:
    push(workspace.variable[step->index]);
    GO_TO_NEXT_STEP;
run_constant:
    t = workspace.constant[step->index];
    GO_TO_NEXT_STEP;
run_add:
    if (!add(above[-2], t, &t)) return fail(2);
    --above;
    GO_TO_NEXT_STEP;
run_add_number:
    if (!add(t, step->number, &t)) return fail(1);
    GO_TO_NEXT_STEP;
run_add_variable:
    if (!add(t, workspace.variable[step->index], &t)) return fail(1);
    GO_TO_NEXT_STEP;
run_subtract:
    if (!add(above[-2], -t, &t)) return fail(2);
    --above;
    GO_TO_NEXT_STEP;
run_multiply:
    if (!multiply(above[-2], t, &t)) return fail(2);
    --above;
    GO_TO_NEXT_STEP;
run_multiply_number:
    if (!multiply(t, step->number, &t)) return fail(1);
    GO_TO_NEXT_STEP;
run_multiply_variable:
    if (!multiply(t, workspace.variable[step->index], &t)) return fail(1);
    GO_TO_NEXT_STEP;
run_divide:
    if (!divide(above[-2], t, &t)) return fail(2);
    --above;
    GO_TO_NEXT_STEP;
run_divide_number:
    if (!divide(t, step->number, &t)) return fail(1);
    GO_TO_NEXT_STEP;
run_divide_variable:
    if (!divide(t, workspace.variable[step->index], &t)) return fail(1);
    GO_TO_NEXT_STEP;
run_binary : {     // div, mod, a power, a squaring
    double value;  // not t: its address would keep it out of a register
    if (!apply(step->operation, above[-2], t, &value)) return fail(2);
    t = value;
    --above;
    GO_TO_NEXT_STEP;
}
run_square : {
    double square = t * t;
    if (!square_in_range(t, square) && !checked(check_square_range(t, square), &square)) {
        return fail(1);
    }
    t = square;
    GO_TO_NEXT_STEP;
}
run_square_variable : {
    double base = workspace.variable[step->index];
    double square = base * base;
    if (!square_in_range(base, square) && !checked(check_square_range(base, square), &square)) {
        store_top();
        return fail(0);
    }
    push(square);
    GO_TO_NEXT_STEP;
}
run_cube:
    if (!checked(checked_cube(t), &t)) return fail(1);
    GO_TO_NEXT_STEP;
run_cube_variable : {
    double cube = checked_cube(workspace.variable[step->index]);
    if (workspace.error) {
        store_top();
        return fail(0);
    }
    push(cube);
    GO_TO_NEXT_STEP;
}
run_negate:
    t = -t;
    GO_TO_NEXT_STEP;
run_sin:
    if (std::fabs(t) < partial_loss_limit) {  // cannot fail
        t = std::sin(t);
    } else if (!checked(checked_sin(t), &t)) {
        return fail(1);
    }
    GO_TO_NEXT_STEP;
run_cos:
    if (std::fabs(t) < partial_loss_limit) {
        t = std::cos(t);
    } else if (!checked(checked_cos(t), &t)) {
        return fail(1);
    }
    GO_TO_NEXT_STEP;
run_unary : {  // the other functions
    double value;
    if (!apply(step->operation, 0, t, &value)) return fail(1);
    t = value;
    GO_TO_NEXT_STEP;
}
run_sequence:
    store_top();
    evaluation_stack.top = top_after(0);
    run_sequence_step(*step, program.code);
    if (workspace.error) return 0;
    above = stack + evaluation_stack.top + 1;  // with its value pushed
    t = above[-1];
    GO_TO_NEXT_STEP;
run_reference : {
    double b = t;
    evaluation_stack.top = top_after(1);  // the values below are in the stack
    double value;
    // a failure inside leaves the stack as the nested evaluation left it
    if (!reference(b, &value)) return 0;
    t = value;
    GO_TO_NEXT_STEP;
}
run_number_too_large:
    store_top();
    report_too_large("number", step->number, 0);
    return fail(0);
run_unknown:
    store_top();
    report_error(Message::unknown_code);
    return fail(0);
run_end:
    evaluation_stack.top = base;  // values a malformed code left are dropped
    return t;
}

#undef GO_TO_NEXT_STEP

// ---- the step-by-step run ------------------------------------------------------------

void run_operation(Operation operation) {
    double b = pop_value();
    if (workspace.error) return;
    double a = 0;
    if (stack_effect(operation).taken == 2) {
        a = pop_value();
        if (workspace.error) return;
    }
    double result;
    if (apply(operation, a, b, &result)) push_value(result);
}

// One step through the stack. The translation for this run joins no steps,
// so the joined operations never come here; every other arithmetic
// operation is run_operation's.
template <Operation operation>
void take_stack_step(const Step& step, const char* code) {
    if constexpr (operation == Operation::number) {
        push_value(step.number);
    } else if constexpr (operation == Operation::number_too_large) {
        report_too_large("number", step.number, 0);
    } else if constexpr (operation == Operation::variable) {
        push_value(workspace.variable[step.index]);
    } else if constexpr (operation == Operation::constant) {
        pop_value();
        push_value(workspace.constant[step.index]);
    } else if constexpr (operation == Operation::sum || operation == Operation::product) {
        run_sequence_step(step, code);
    } else if constexpr (operation == Operation::unknown) {
        report_error(Message::unknown_code);
    } else if constexpr (operation != Operation::end) {
        run_operation(operation);
    }
}

void run_step(const Step& step, const char* code) {
    switch (step.operation) {
#define TARVEX_STEP_CASE(name, ...)                   \
    case Operation::name:                             \
        take_stack_step<Operation::name>(step, code); \
        break;
        TARVEX_OPERATIONS(TARVEX_STEP_CASE)
#undef TARVEX_STEP_CASE
    }
}

double run_step_by_step(const Program& program) {
    int base = evaluation_stack.top;  // the values of enclosing evaluations
    for (int i = 0; i < program.count; ++i) {
        run_step(program.step[i], program.code);
        if (workspace.error) return 0;
    }
    double value = pop_value();
    if (workspace.error) return 0;
    // A malformed code ('2e-x') can leave values behind; dropping them keeps a
    // trace that runs it again and again from filling the stack.
    if (evaluation_stack.top > base) evaluation_stack.top = base;
    return value;
}

double run_program_in(const Program& program) {
    if (runs_directly(program)) return run_directly(program);
    if (program.fused) {
        // step by step, every value goes through the stack: the exponent 2
        // and the operands the fused steps take
        Program plain;
        translate_program(program.code, &plain, false);
        return run_step_by_step(plain);
    }
    return run_step_by_step(program);
}

}  // namespace

EvaluationPaths evaluation_paths = {true, true};

bool runs_directly(const Program& program) {
    return values_in_registers && evaluation_paths.direct && program.self_contained &&
           !workspace.error &&
           evaluation_stack.top + 1 + program.most_pending <= evaluation_stack_size;
}

double run_program(const Program& program) {
    if (evaluator.depth == 0) ++evaluator.outer_runs;
    return run_program_in(program);
}

double evaluate_code(const char* code) {
    Program program;
    translate_program(code, &program);
    return run_program(program);
}

void reset_evaluator() {
    evaluator = {};
    forget_stored_programs();  // each is translated again at its first use
}
