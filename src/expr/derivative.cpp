// expr/derivative.cpp: forward differentiation of programs. Each step pushes
// a Jet: its value by the row's unchecked arithmetic, its derivatives by the
// row's rule (expr/operations.h). The steps the rules do not cover (numbers,
// variables, constants, sums, products, references) are taken here. A sum's
// or product's terms are differentiated a block at a time, each step a loop
// over the block's terms, so that walking the body is paid once a block
// rather than once a term.
#include "expr/derivative.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#include "expr/block.h"
#include "expr/compile.h"
#include "expr/evaluate.h"
#include "expr/math_errors.h"
#include "expr/postfix_code.h"
#include "expr/sequence.h"
#include "expr/sequence_token.h"
#include "expr/stored_programs.h"
#include "expr/workspace.h"

namespace {

constexpr double ln_ten = 2.302585092994045684;
// Stored functions referring to stored functions: deeper than this is a loop.
constexpr int most_nested = 10;
// As many terms as a sum or product may run (expr/sequence.cpp).
constexpr double most_terms = 1000000000;

// The rules are inlined into the loops over a block's terms: a Jet returned
// through memory, its flags written byte by byte, stalls the next step that
// reads it whole.
#define TARVEX_RULE [[gnu::always_inline]] inline

TARVEX_RULE Jet constant_jet(double value) { return {value, 0, 0, true, true}; }

TARVEX_RULE bool is_constant(const Jet& x) {
    return x.first_exists && x.second_exists && x.first == 0 && x.second == 0;
}

// A result whose derivatives came out infinite or NaN has none there.
TARVEX_RULE Jet checked_jet(Jet x) {
    x.first_exists = x.first_exists && std::isfinite(x.first);
    x.second_exists = x.first_exists && x.second_exists && std::isfinite(x.second);
    return x;
}

TARVEX_RULE Jet negated(Jet x) {
    x.value = -x.value;
    x.first = -x.first;
    x.second = -x.second;
    return x;
}

// f(B), where f' = f1 and f'' = f2 at B's value. A constant operand makes a
// constant, whatever f1 and f2 are.
TARVEX_RULE Jet chain(const Jet& B, double v, double f1, double f2) {
    if (is_constant(B)) return constant_jet(v);
    Jet r = {v, f1 * B.first, f2 * B.first * B.first + f1 * B.second, B.first_exists,
             B.second_exists && std::isfinite(f2)};
    r.first_exists = r.first_exists && std::isfinite(f1);
    return checked_jet(r);
}

TARVEX_RULE Jet sum_rule(const Jet& A, const Jet& B, double v) {
    return checked_jet({v, A.first + B.first, A.second + B.second, A.first_exists && B.first_exists,
                        A.second_exists && B.second_exists});
}

TARVEX_RULE Jet product_rule(const Jet& A, const Jet& B, double v) {
    double a = A.value;
    double b = B.value;
    return checked_jet({v, A.first * b + a * B.first,
                        A.second * b + 2 * A.first * B.first + a * B.second,
                        A.first_exists && B.first_exists, A.second_exists && B.second_exists});
}

TARVEX_RULE Jet quotient_rule(const Jet& A, const Jet& B, double v) {
    double b = B.value;
    double first = (A.first - v * B.first) / b;
    return checked_jet({v, first, (A.second - 2 * first * B.first - v * B.second) / b,
                        A.first_exists && B.first_exists, A.second_exists && B.second_exists});
}

// div, mod and !: steps, flat between their jumps, and no derivative at all
// once an operand varies.
TARVEX_RULE Jet step_rule(const Jet& A, const Jet& B, double v) {
    if (is_constant(A) && is_constant(B)) return constant_jet(v);
    return {v, 0, 0, false, false};
}

// abs: a kink at 0.
TARVEX_RULE Jet kink_rule(const Jet& B, double v) {
    double b = B.value;
    if (b == 0 && !is_constant(B)) return {v, 0, 0, false, false};
    return chain(B, v, b < 0 ? -1 : 1, 0);
}

// a^b: with a constant exponent, b a^(b-1); otherwise through exp(b ln a).
Jet power_rule(const Jet& A, const Jet& B, double v) {
    double a = A.value;
    double b = B.value;
    if (is_constant(B)) {
        if (b == 0) return constant_jet(v);
        double f1 = b * std::pow(a, b - 1);
        double f2 = b == 1 ? 0 : b * (b - 1) * std::pow(a, b - 2);
        return chain(A, v, f1, f2);
    }
    if (!(a > 0)) return {v, 0, 0, false, false};
    double ln_a = std::log(a);
    double g1 = B.first * ln_a + b * A.first / a;
    double g2 = B.second * ln_a + 2 * B.first * A.first / a +
                b * (A.second / a - A.first * A.first / (a * a));
    return checked_jet({v, v * g1, v * (g2 + g1 * g1), A.first_exists && B.first_exists,
                        A.second_exists && B.second_exists});
}

// The value of a step with two operands a and b (b alone for one); false
// where the evaluator would fail.
bool step_value(Operation operation, double a, double b, double* value) {
    if (operation == Operation::remainder) {  // as the evaluator's, on 32-bit integers
        double ta = std::trunc(a);
        double tb = std::trunc(b);
        if (!(std::fabs(ta) <= 2147483647.0 && std::fabs(tb) <= 2147483647.0) || tb == 0) {
            return false;
        }
        *value = std::fmod(ta, tb);
        return true;
    }
    if (operation == Operation::factorial) {
        if (!(b >= 0) || b >= 171) return false;
        double product = 1;
        for (int k = static_cast<int>(b); k >= 1; --k) product *= k;
        *value = product;
        return true;
    }
    switch (operation) {
#define TARVEX_VALUE_CASE(name, code, keyword, precedence, taken, left, direct, apply, lanes, \
                          arithmetic, fails, ...)                                             \
    case Operation::name: {                                                                   \
        [[maybe_unused]] double v = arithmetic;                                               \
        *value = v;                                                                           \
        return !(fails);                                                                      \
    }
        TARVEX_OPERATIONS(TARVEX_VALUE_CASE)
#undef TARVEX_VALUE_CASE
    }
    return false;
}

// The derivative rule of a step's row.
Jet apply_rule(Operation operation, const Jet& A, const Jet& B, double v) {
    const Jet leaf = {v, 0, 0, false, false};  // never reached: the walk takes these
    [[maybe_unused]] double a = A.value;
    [[maybe_unused]] double b = B.value;
    switch (operation) {
#define TARVEX_RULE_CASE(name, code, keyword, precedence, taken, left, direct, apply, lanes, \
                         value, fails, derivative, ...)                                      \
    case Operation::name:                                                                    \
        return derivative;
        TARVEX_OPERATIONS(TARVEX_RULE_CASE)
#undef TARVEX_RULE_CASE
    }
    return leaf;
}

bool differentiate_in(const Program& program, int variable, int nesting, Jet* jet);

// The terms of a block, each step a loop over them: a step's value and rule
// are its row's, as apply_rule and step_value give them, so every term's jet
// is the one the walk below gives it. The body may take numbers, variables,
// constants and the steps of rows with a blocked kernel; no sums, products
// or references (the walk takes those).
class TermBlock {
public:
    // Whether `body` has only steps a block takes, within the evaluation
    // stack's depth; then its blocks can be run.
    bool takes(const Program& body) {
        int top = 0, deepest = 0;
        for (const Step* step = body.step; step->operation != Operation::end; ++step) {
            const OperationRow& row = row_of(step->operation);
            if (row.lanes == Lanes::none && step->operation != Operation::constant) return false;
            if (top < row.taken) return false;
            top += row.left - row.taken;
            deepest = std::max(deepest, top);
            if (top > evaluation_stack_size) return false;
        }
        if (top < 1) return false;
        stack_.resize(static_cast<std::size_t>(deepest) * block_size);
        return true;
    }

    // The body's jets for the index (variable `index_variable`) taking each
    // of index[0], ..., index[count - 1], with respect to variable
    // `variable` (-1: none); false where any term's would fail. After takes().
    bool run(const Program& body, int index_variable, const double* index, int count, int variable,
             Jet* terms) {
        count_ = count;
        int top = 0;
        for (const Step* step = body.step; step->operation != Operation::end; ++step) {
            const Operation operation = step->operation;
            const OperationRow& row = row_of(operation);
            if (operation == Operation::number) {
                fill(slot(top++), constant_jet(step->number));
                continue;
            }
            if (operation == Operation::variable) {
                push_variable(slot(top++), step->index, index_variable, index, variable);
                continue;
            }
            if (operation == Operation::constant) {
                fill(slot(top - 1), constant_jet(workspace.constant[step->index]));
                continue;
            }
            Operand left = {&zero_, 0};
            Operand right = {&zero_, 0};
            Jet* out;
            if (row.lanes == Lanes::binary_number) {
                out = slot(top - 1);
                left = {out, 1};
                operand_ = constant_jet(step->number);
                right = {&operand_, 0};
            } else if (row.lanes == Lanes::binary_variable || row.lanes == Lanes::unary_variable) {
                bool binary = row.lanes == Lanes::binary_variable;
                out = binary ? slot(top - 1) : slot(top++);
                if (binary) left = {out, 1};
                right = variable_operand(step->index, index_variable, index, variable);
            } else {
                out = slot(top - row.taken);
                right = {slot(top - 1), 1};
                if (row.taken == 2) left = {out, 1};
                top -= row.taken - 1;
            }
            if (!apply(operation, left, right, out)) return false;
        }
        std::memcpy(terms, slot(top - 1), sizeof(Jet) * count);
        return true;
    }

private:
    // An operand's jets: one per term, or one for all (stride 0).
    struct Operand {
        const Jet* jet;
        int stride;
    };

    Jet* slot(int depth) { return stack_.data() + static_cast<std::ptrdiff_t>(depth) * block_size; }

    void fill(Jet* out, const Jet& jet) {
        for (int l = 0; l < count_; ++l) out[l] = jet;
    }

    Operand variable_operand(int which, int index_variable, const double* index, int variable) {
        if (which != index_variable) {
            operand_ = constant_jet(workspace.variable[which]);
            if (which == variable) operand_.first = 1;
            return {&operand_, 0};
        }
        push_variable(index_jets_, which, index_variable, index, variable);
        return {index_jets_, 1};
    }

    void push_variable(Jet* out, int which, int index_variable, const double* index, int variable) {
        for (int l = 0; l < count_; ++l) {
            out[l] = constant_jet(which == index_variable ? index[l] : workspace.variable[which]);
            if (which == variable) out[l].first = 1;
        }
    }

    // One step over the block, its row's value and rule in each term.
    bool apply(Operation operation, Operand left, Operand right, Jet* out) {
        switch (operation) {
#define TARVEX_TERM_CASE(name, code, keyword, precedence, taken, left_taken, direct, checked, \
                         lanes, arithmetic, fails, derivative, ...)                           \
    case Operation::name:                                                                     \
        for (int l = 0; l < count_; ++l) {                                                    \
            const Jet& A = left.jet[l * left.stride];                                         \
            const Jet& B = right.jet[l * right.stride];                                       \
            [[maybe_unused]] double a = A.value;                                              \
            [[maybe_unused]] double b = B.value;                                              \
            [[maybe_unused]] double v = arithmetic;                                           \
            if (fails) return false;                                                          \
            [[maybe_unused]] const Jet leaf = {v, 0, 0, false, false};                        \
            out[l] = derivative;                                                              \
        }                                                                                     \
        return true;
            TARVEX_OPERATIONS(TARVEX_TERM_CASE)
#undef TARVEX_TERM_CASE
        }
        return false;
    }

    int count_ = 0;
    std::vector<Jet> stack_;
    Jet index_jets_[block_size];
    Jet operand_ = constant_jet(0);
    const Jet zero_ = constant_jet(0);
};

// A sum or product of jets, run as the evaluator runs it.
bool differentiate_sequence(const char* token, bool product, int variable, int nesting, Jet* jet) {
    SequenceToken split;
    if (!split_token(token, &split)) return false;
    double& index = workspace.variable[split.index];
    double lower, upper, step = 1;
    if (!part_value(split, 0, &lower)) return false;
    index = lower;
    if (!part_value(split, 1, &upper)) return false;
    if (split.length[2] > 0 && !part_value(split, 2, &step)) return false;
    char code[compiled_code_size];
    Program body;
    if (!compile_part(split, 3, code, &body)) return false;
    // the index is no variable of the body's derivative when it is the variable itself
    int inner = split.index == variable ? -1 : variable;
    Jet total = constant_jet(product ? 1 : 0);
    auto take = [&](const Jet& term) {
        double v = product ? total.value * term.value : total.value + term.value;
        total = product ? product_rule(total, term, v) : sum_rule(total, term, v);
    };
    double terms = 0;
    TermBlock block;
    if (block.takes(body)) {
        double indexes[block_size];
        Jet term[block_size];
        while (index <= upper) {
            int count = 0;
            for (; count < block_size && index <= upper; ++count) {
                if (++terms > most_terms) return false;
                indexes[count] = index;
                double next = index + step;
                if (!(next > index)) return false;  // as below
                index = next;
            }
            if (!block.run(body, split.index, indexes, count, inner, term)) return false;
            for (int l = 0; l < count; ++l) take(term[l]);
        }
    }
    while (index <= upper) {
        if (++terms > most_terms) return false;
        Jet term;
        if (!differentiate_in(body, inner, nesting, &term)) return false;
        take(term);
        double next = index + step;
        if (!(next > index)) return false;  // a step lost to rounding: the evaluator refuses it
        index = next;
    }
    if (!std::isfinite(total.value)) return false;
    *jet = total;
    return true;
}

bool differentiate_in(const Program& program, int variable, int nesting, Jet* jet) {
    Jet stack[evaluation_stack_size];
    int top = 0;  // values on the stack
    auto variable_jet = [&](int index) {
        Jet x = constant_jet(workspace.variable[index]);
        if (index == variable) x.first = 1;
        return x;
    };
    for (const Step* step = program.step; step->operation != Operation::end; ++step) {
        Operation operation = step->operation;
        if (top == evaluation_stack_size) return false;
        if (operation == Operation::number) {
            stack[top++] = constant_jet(step->number);
            continue;
        }
        if (operation == Operation::variable) {
            stack[top++] = variable_jet(step->index);
            continue;
        }
        if (operation == Operation::constant) {
            if (top < 1) return false;
            stack[top - 1] = constant_jet(workspace.constant[step->index]);
            continue;
        }
        if (operation == Operation::sum || operation == Operation::product) {
            if (!differentiate_sequence(program.code + step->index, operation == Operation::product,
                                        variable, nesting, &stack[top])) {
                return false;
            }
            ++top;
            continue;
        }
        if (operation == Operation::reference) {
            if (top < 1 || nesting == most_nested) return false;
            double n = std::trunc(stack[top - 1].value);
            if (!(n >= 0 && n <= 9) || workspace.expression[static_cast<int>(n)][0] == '\0') {
                return false;
            }
            const Program& stored = stored_program(static_cast<int>(n));
            if (!differentiate_in(stored, variable, nesting + 1, &stack[top - 1])) return false;
            continue;
        }
        if (operation == Operation::number_too_large || operation == Operation::unknown) {
            return false;
        }
        const OperationRow& row = row_of(operation);
        Jet A = constant_jet(0);
        Jet B;
        if (row.lanes == Lanes::binary_number) {
            if (top < 1) return false;
            A = stack[--top];
            B = constant_jet(step->number);
        } else if (row.lanes == Lanes::binary_variable) {
            if (top < 1) return false;
            A = stack[--top];
            B = variable_jet(step->index);
        } else if (row.lanes == Lanes::unary_variable) {
            B = variable_jet(step->index);
        } else {
            if (top < row.taken) return false;
            B = stack[--top];
            if (row.taken == 2) A = stack[--top];
        }
        double v;
        if (!step_value(operation, A.value, B.value, &v)) return false;
        stack[top++] = apply_rule(operation, A, B, v);
    }
    if (top < 1) return false;
    *jet = stack[top - 1];
    return true;
}

}  // namespace

bool differentiate_program(const Program& program, int variable, Jet* jet) {
    return differentiate_in(program, variable, 0, jet);
}
