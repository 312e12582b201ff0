// expr/enclosure.cpp: the walk of a program over enclosures, plain or
// Taylor. Each step takes its row's enclosure rule (expr/operations.h), on
// whichever kind of enclosure the walk carries; numbers, variables,
// constants, sums, products and stored functions are taken here, as
// expr/derivative.cpp takes them for the derivatives.
#include "expr/enclosure.h"

#include <cmath>
#include <cstring>

#include "display/interrupt.h"
#include "expr/compile.h"
#include "expr/evaluate.h"
#include "expr/sequence.h"
#include "expr/sequence_token.h"
#include "expr/stored_programs.h"
#include "expr/workspace.h"

namespace {

// Stored functions referring to stored functions: deeper than this is a loop.
constexpr int most_nested = 10;
// As many terms as a sum or product may run (expr/sequence.cpp).
constexpr double most_terms = 1000000000;

struct Walk {
    int variable;  // the variable that ranges over x, or -1
    Interval x;
    std::uint64_t* steps;
    std::uint64_t step_limit;  // the walk gives up past it
};

// The walk's leaves for each kind of enclosure.
template <class Value>
struct Leaves;

template <>
struct Leaves<Enclosure> {
    static Enclosure constant(Interval v) { return constant_enclosure(v); }
    static Enclosure variable(Interval x) { return variable_enclosure(x); }
    static Enclosure failed() { return failed_enclosure(); }
    static bool is_point_value(const Enclosure& e) { return is_point(e.value); }
    static double low_value(const Enclosure& e) { return e.value.lo; }
};

template <>
struct Leaves<TaylorEnclosure> {
    static TaylorEnclosure constant(Interval v) { return constant_taylor(v); }
    static TaylorEnclosure variable(Interval x) { return variable_taylor(x); }
    static TaylorEnclosure failed() { return failed_taylor(); }
    static bool is_point_value(const TaylorEnclosure& e) { return is_point_constant(e); }
    static double low_value(const TaylorEnclosure& e) { return e.c[0].lo; }
};

template <class Value>
Value operation_rule(Operation operation, const Value& A, const Value& B) {
    [[maybe_unused]] const Value leaf = Leaves<Value>::failed();  // the walk takes these
    switch (operation) {
#define TARVEX_ENCLOSURE_CASE(name, code, keyword, precedence, taken, left, direct, apply, lanes, \
                              value, fails, derivative, enclosure)                                \
    case Operation::name:                                                                         \
        return enclosure;
        TARVEX_OPERATIONS(TARVEX_ENCLOSURE_CASE)
#undef TARVEX_ENCLOSURE_CASE
    }
    return Leaves<Value>::failed();
}

template <class Value>
bool enclose_in(const Program& program, const Walk& walk, int nesting, Value* result);

template <class Value>
Value variable_value(int index, const Walk& walk) {
    if (index == walk.variable) return Leaves<Value>::variable(walk.x);
    return Leaves<Value>::constant(point_interval(workspace.variable[index]));
}

// Whether a part of a sequence may vary with the variable: it names it, or
// holds a step whose value the part's walk does not see (a stored function,
// a sum).
bool may_vary(const Program& program, int variable) {
    for (const Step* step = program.step; step->operation != Operation::end; ++step) {
        switch (row_of(step->operation).lanes) {
            case Lanes::push_variable:
            case Lanes::binary_variable:
            case Lanes::unary_variable:
                if (step->index == variable) return true;
                break;
            case Lanes::push_number:
            case Lanes::binary:
            case Lanes::binary_number:
            case Lanes::unary:
            case Lanes::unary_call:
                break;
            case Lanes::none:
                if (step->operation != Operation::constant) return true;
                break;
        }
    }
    return false;
}

// A bound or the step of a sequence: a constant, or the variable's single value.
bool sequence_part(const SequenceToken& split, int k, const Walk& walk, double* value) {
    char code[compiled_code_size];
    Program part;
    if (!compile_part(split, k, code, &part)) return false;
    if (walk.variable >= 0 && may_vary(part, walk.variable) && !is_point(walk.x)) return false;
    return part_value(split, k, value);
}

// A sum or product over enclosures, its terms run as the evaluator runs them.
template <class Value>
bool enclose_sequence(const char* token, bool product, const Walk& walk, int nesting,
                      Value* result) {
    SequenceToken split;
    if (!split_token(token, &split)) return false;
    double& index = workspace.variable[split.index];
    double lower, upper, step = 1;
    if (!sequence_part(split, 0, walk, &lower)) return false;
    index = lower;
    if (!sequence_part(split, 1, walk, &upper)) return false;
    if (split.length[2] > 0 && !sequence_part(split, 2, walk, &step)) return false;
    char code[compiled_code_size];
    Program body;
    if (!compile_part(split, 3, code, &body)) return false;
    // the index is no variable of the body when it is the variable itself
    Walk inner = walk;
    if (split.index == walk.variable) inner.variable = -1;
    Value total = Leaves<Value>::constant(point_interval(product ? 1 : 0));
    double terms = 0;
    while (index <= upper) {
        if (++terms > most_terms || interrupt_requested()) return false;
        Value term;
        if (!enclose_in(body, inner, nesting, &term)) return false;
        total = product ? enclosed_product(total, term) : enclosed_sum(total, term);
        double next = index + step;
        if (!(next > index)) return false;  // a step lost to rounding: the evaluator refuses it
        index = next;
    }
    *result = total;
    return true;
}

template <class Value>
bool enclose_reference(Value* top, const Walk& walk, int nesting) {
    if (nesting == most_nested || !Leaves<Value>::is_point_value(*top)) return false;
    double n = std::trunc(Leaves<Value>::low_value(*top));
    if (!(n >= 0 && n <= 9) || workspace.expression[static_cast<int>(n)][0] == '\0') {
        *top = Leaves<Value>::failed();
        return true;
    }
    return enclose_in(stored_program(static_cast<int>(n)), walk, nesting + 1, top);
}

template <class Value>
bool enclose_in(const Program& program, const Walk& walk, int nesting, Value* result) {
    Value stack[evaluation_stack_size];
    int top = 0;  // values on the stack
    for (const Step* step = program.step; step->operation != Operation::end; ++step) {
        if (++*walk.steps > walk.step_limit) return false;
        Operation operation = step->operation;
        if (top == evaluation_stack_size) return false;
        if (operation == Operation::number) {
            stack[top++] = Leaves<Value>::constant(point_interval(step->number));
            continue;
        }
        if (operation == Operation::variable) {
            stack[top++] = variable_value<Value>(step->index, walk);
            continue;
        }
        if (operation == Operation::constant) {
            if (top < 1) return false;
            stack[top - 1] =
                Leaves<Value>::constant(point_interval(workspace.constant[step->index]));
            continue;
        }
        if (operation == Operation::sum || operation == Operation::product) {
            if (!enclose_sequence(program.code + step->index, operation == Operation::product, walk,
                                  nesting, &stack[top])) {
                return false;
            }
            ++top;
            continue;
        }
        if (operation == Operation::reference) {
            if (top < 1 || !enclose_reference(&stack[top - 1], walk, nesting)) return false;
            continue;
        }
        if (operation == Operation::number_too_large || operation == Operation::unknown) {
            return false;
        }
        const OperationRow& row = row_of(operation);
        Value A = Leaves<Value>::constant({0, 0});
        Value B;
        if (row.lanes == Lanes::binary_number) {
            if (top < 1) return false;
            A = stack[--top];
            B = Leaves<Value>::constant(point_interval(step->number));
        } else if (row.lanes == Lanes::binary_variable) {
            if (top < 1) return false;
            A = stack[--top];
            B = variable_value<Value>(step->index, walk);
        } else if (row.lanes == Lanes::unary_variable) {
            B = variable_value<Value>(step->index, walk);
        } else {
            if (top < row.taken) return false;
            B = stack[--top];
            if (row.taken == 2) A = stack[--top];
        }
        stack[top++] = operation_rule(operation, A, B);
    }
    if (top < 1) return false;
    *result = stack[top - 1];
    return true;
}

}  // namespace

Enclosure enclose_operation(Operation operation, const Enclosure& A, const Enclosure& B) {
    return operation_rule(operation, A, B);
}

bool enclose_program(const Program& program, int variable, Interval x, Enclosure* result,
                     std::uint64_t* steps, std::uint64_t step_limit) {
    return enclose_in(program, {variable, x, steps, step_limit}, 0, result);
}

bool enclose_program(const Program& program, int variable, Interval x, TaylorEnclosure* result,
                     std::uint64_t* steps, std::uint64_t step_limit) {
    return enclose_in(program, {variable, x, steps, step_limit}, 0, result);
}
