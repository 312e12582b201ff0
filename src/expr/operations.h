// expr/operations.h: the one list of the evaluator's operations. Each row
// gives everything the program knows of one operation; the enum, the
// compiler's function and precedence tables, the translation of code
// characters, the stack effects, the direct run's labels, the step-by-step
// arithmetic and the blocked kernels are all made from it. Adding a function
// is one row here (and its test): a code character no other row has, its
// name, precedence 5, one operand, its arithmetic written three ways, its
// derivative and its enclosure.
#pragma once

#include <cstdint>

// OPERATION(name, code, keyword, precedence, taken, left, direct, apply, lanes, value, fails,
//           derivative, enclosure)
//   name        the enum's name
//   code        its character in postfix code, 0 for the steps the
//               translation makes (numbers, names, sequences, joined steps)
//   keyword     the name typed for it ("" when it has none)
//   precedence  in the infix conversion; 0 when the conversion has no entry
//               (the code is not typed as an operator, or "!", which it
//               handles itself)
//   taken, left the values the step takes from the stack and leaves there
//   direct      the label of its code in the direct run (evaluate.cpp)
//   apply       its arithmetic with its checks and messages, in a (the left
//               operand), b (the right or only one) and result: true when
//               it succeeded, false after reporting its failure
//   lanes       how the blocked run takes it (Lanes below)
//   value       its arithmetic without checks, in a and b as for apply
//   fails       in a, b and v (the value): true where apply would fail. It may
//               say true where apply does not fail (the block is then run
//               again value by value), never false where apply fails.
//   derivative  its rule of differentiation (expr/derivative.cpp): the value
//               and first and second derivatives of its result, from those of
//               its operands A and B (Jets, whose values are a and b) and
//               its value v. `chain(B, v, f1, f2)` is a function of B whose
//               first and second derivatives at b are f1 and f2; `leaf` marks
//               the steps the differentiation takes itself (numbers,
//               variables, constants, sums, products, references).
//   enclosure   its rule on enclosures (expr/enclosure_rules.h): every value,
//               first and second derivative its result takes on the reals
//               while its operands range over their enclosures A and B, and
//               where it may fail or jump; `leaf` for the steps the
//               enclosure's walk takes itself (expr/enclosure.cpp).
//
// The rows of function names come in the order the name lookup needs: a name
// before the names that begin it ("sinh" before "sin").
// clang-format off
#define TARVEX_OPERATIONS(OPERATION)                                                                \
    OPERATION(number, 0, "", 0, 0, 1, number, false, push_number, 0, false, leaf, leaf)                   \
    OPERATION(number_too_large, 0, "", 0, 0, 1, number_too_large, false, none, 0, true, leaf, leaf)       \
    OPERATION(variable, 0, "", 0, 0, 1, variable, false, push_variable, 0, false, leaf, leaf)             \
    OPERATION(constant, 0, "", 0, 1, 1, constant, false, none, 0, true, leaf, leaf) /* ":": the name before it names it */ \
    OPERATION(sum, 0, "", 0, 0, 1, sequence, false, none, 0, true, leaf, leaf)     /* "[...]" */          \
    OPERATION(product, 0, "", 0, 0, 1, sequence, false, none, 0, true, leaf, leaf) /* "{...}" */          \
    OPERATION(add, '+', "", 3, 2, 1, add, add(a, b, result), binary,                                \
              a + b, !(std::fabs(v) <= DBL_MAX), sum_rule(A, B, v), enclosed_sum(A, B))                                 \
    OPERATION(add_number, 0, "", 0, 1, 1, add_number, add(a, b, result), binary_number,             \
              a + b, !(std::fabs(v) <= DBL_MAX), sum_rule(A, B, v), enclosed_sum(A, B))                                 \
    OPERATION(add_variable, 0, "", 0, 1, 1, add_variable, add(a, b, result), binary_variable,       \
              a + b, !(std::fabs(v) <= DBL_MAX), sum_rule(A, B, v), enclosed_sum(A, B))                                 \
    OPERATION(subtract, 0, "", 0, 2, 1, subtract, add(a, -b, result), binary,                       \
              a + -b, !(std::fabs(v) <= DBL_MAX), sum_rule(A, negated(B), v), enclosed_sum(A, enclosed_negation(B))) /* a negation and an addition */ \
    OPERATION(multiply, '*', "", 4, 2, 1, multiply, multiply(a, b, result), binary,                 \
              a * b, !(std::fabs(v) <= DBL_MAX), product_rule(A, B, v), enclosed_product(A, B))                             \
    OPERATION(multiply_number, 0, "", 0, 1, 1, multiply_number, multiply(a, b, result), binary_number, \
              a * b, !(std::fabs(v) <= DBL_MAX), product_rule(A, B, v), enclosed_product(A, B))                             \
    OPERATION(multiply_variable, 0, "", 0, 1, 1, multiply_variable, multiply(a, b, result),         \
              binary_variable, a * b, !(std::fabs(v) <= DBL_MAX), product_rule(A, B, v), enclosed_product(A, B))            \
    OPERATION(divide, '/', "", 4, 2, 1, divide, divide(a, b, result), binary,                       \
              a / b, b == 0 || !(std::fabs(v) <= DBL_MAX), quotient_rule(A, B, v), enclosed_quotient(A, B))                  \
    OPERATION(divide_number, 0, "", 0, 1, 1, divide_number, divide(a, b, result), binary_number,    \
              a / b, b == 0 || !(std::fabs(v) <= DBL_MAX), quotient_rule(A, B, v), enclosed_quotient(A, B))                  \
    OPERATION(divide_variable, 0, "", 0, 1, 1, divide_variable, divide(a, b, result), binary_variable, \
              a / b, b == 0 || !(std::fabs(v) <= DBL_MAX), quotient_rule(A, B, v), enclosed_quotient(A, B))                  \
    OPERATION(floor_divide, '\\', "div", 4, 2, 1, binary, floor_divide(a, b, result), binary,       \
              std::floor(a / b), b == 0 || !(std::fabs(v) <= DBL_MAX), step_rule(A, B, v), enclosed_floor_quotient(A, B))          \
    OPERATION(remainder, '%', "mod", 4, 2, 1, binary, remainder(a, b, result), none, 0, true, step_rule(A, B, v), enclosed_remainder(A, B)) \
    OPERATION(power, '^', "", 7, 2, 1, binary, checked(checked_pow(a, b), result), binary,          \
              unchecked_pow(a, b), !power_in_range(a, b, v), power_rule(A, B, v), enclosed_power(A, B))                   \
    OPERATION(squaring, 0, "", 0, 2, 1, binary, checked(checked_square(a), result), binary,         \
              a * a, !square_in_range(a, v), chain(A, v, 2 * a, 2), enclosed_integer_power(A, 2)) /* a power of the number 2 typed: a * a */ \
    OPERATION(square, 0, "", 0, 1, 1, square, checked(checked_square(b), result), unary,            \
              b * b, !square_in_range(b, v), chain(B, v, 2 * b, 2), enclosed_integer_power(B, 2)) /* the number 2 and its squaring joined */ \
    OPERATION(square_variable, 0, "", 0, 0, 1, square_variable, checked(checked_square(b), result), \
              unary_variable, b * b, !square_in_range(b, v), chain(B, v, 2 * b, 2), enclosed_integer_power(B, 2))                 \
    OPERATION(cube, 0, "", 0, 1, 1, cube, checked(checked_cube(b), result), unary,                  \
              unchecked_cube(b), !cube_in_range(b, v), chain(B, v, 3 * b * b, 6 * b), enclosed_integer_power(B, 3)) /* the number 3 and its power joined */ \
    OPERATION(cube_variable, 0, "", 0, 0, 1, cube_variable, checked(checked_cube(b), result),       \
              unary_variable, unchecked_cube(b), !cube_in_range(b, v), chain(B, v, 3 * b * b, 6 * b), enclosed_integer_power(B, 3)) \
    OPERATION(negate, '-', "", 5, 1, 1, negate, (*result = -b, true), unary, -b, false, chain(B, v, -1, 0), enclosed_negation(B)) \
    OPERATION(factorial, '!', "", 0, 1, 1, unary, factorial(b, result), none, 0, true, step_rule(B, B, v), enclosed_factorial(B)) \
    OPERATION(reference, '#', "", 9, 1, 1, reference, reference(b, result), none, 0, true, leaf, leaf)    \
    OPERATION(absolute, 'A', "abs", 5, 1, 1, unary, (*result = std::fabs(b), true), unary,          \
              std::fabs(b), false, kink_rule(B, v), enclosed_absolute(B))                                                 \
    OPERATION(ln, 'N', "ln", 5, 1, 1, unary, checked(checked_log(b), result), unary_call,           \
              std::log(b), !(b > 0), chain(B, v, 1 / b, -1 / (b * b)), enclosed_chain(B, ln_bounds))                              \
    OPERATION(log10, 'L', "log", 5, 1, 1, unary, checked(checked_log10(b), result), unary_call,     \
              std::log10(b), !(b > 0), chain(B, v, 1 / (b * ln_ten), -1 / (b * b * ln_ten)), enclosed_chain(B, log10_bounds))        \
    OPERATION(sinh, 'H', "sinh", 5, 1, 1, unary, checked(checked_sinh(b), result), unary_call,      \
              std::sinh(b), !(std::fabs(v) <= DBL_MAX), chain(B, v, std::cosh(b), v), enclosed_chain(B, sinh_bounds))               \
    OPERATION(cosh, 'I', "cosh", 5, 1, 1, unary, checked(checked_cosh(b), result), unary_call,      \
              std::cosh(b), !(std::fabs(v) <= DBL_MAX), chain(B, v, std::sinh(b), v), enclosed_chain(B, cosh_bounds))               \
    OPERATION(tanh, 'J', "tanh", 5, 1, 1, unary, (*result = checked_tanh(b), true), unary_call,     \
              std::tanh(b), false, chain(B, v, 1 - v * v, -2 * v * (1 - v * v)), enclosed_chain(B, tanh_bounds))                    \
    OPERATION(sin, 'S', "sin", 5, 1, 1, sin, checked(checked_sin(b), result), unary_call,           \
              std::sin(b), !(std::fabs(b) < partial_loss_limit), chain(B, v, std::cos(b), -v), enclosed_chain(B, sin_bounds))      \
    OPERATION(cos, 'C', "cos", 5, 1, 1, cos, checked(checked_cos(b), result), unary_call,           \
              std::cos(b), !(std::fabs(b) < partial_loss_limit), chain(B, v, -std::sin(b), -v), enclosed_chain(B, cos_bounds))     \
    OPERATION(tan, 'T', "tan", 5, 1, 1, unary, checked(checked_tan(b), result), unary_call,         \
              std::tan(b), !(std::fabs(b) < partial_loss_limit),                                    \
              chain(B, v, 1 + v * v, 2 * v * (1 + v * v)), enclosed_chain(B, tan_bounds))                                          \
    OPERATION(exp, 'E', "exp", 5, 1, 1, unary, checked(checked_exp(b), result), unary_call,         \
              std::exp(b), !(v >= DBL_MIN && v <= DBL_MAX), chain(B, v, v, v), enclosed_chain(B, exp_bounds))                      \
    OPERATION(asin, 'U', "asin", 5, 1, 1, unary, checked(checked_asin(b), result), unary_call,      \
              std::asin(b), !(std::fabs(b) <= 1),                                                   \
              chain(B, v, 1 / std::sqrt(1 - b * b), b / ((1 - b * b) * std::sqrt(1 - b * b))), enclosed_chain(B, asin_bounds))      \
    OPERATION(acos, 'V', "acos", 5, 1, 1, unary, checked(checked_acos(b), result), unary_call,      \
              std::acos(b), !(std::fabs(b) <= 1),                                                   \
              chain(B, v, -1 / std::sqrt(1 - b * b), -b / ((1 - b * b) * std::sqrt(1 - b * b))), enclosed_chain(B, acos_bounds))    \
    OPERATION(atan, 'W', "atan", 5, 1, 1, unary, (*result = checked_atan(b), true), unary_call,     \
              std::atan(b), false, chain(B, v, 1 / (1 + b * b), -2 * b / ((1 + b * b) * (1 + b * b))), enclosed_chain(B, atan_bounds)) \
    OPERATION(sqrt, 'Q', "sqrt", 5, 1, 1, unary, checked(checked_sqrt(b), result), unary,           \
              std::sqrt(b), !(b >= 0), chain(B, v, 0.5 / v, -0.25 / (v * v * v)), enclosed_chain(B, sqrt_bounds))                   \
    OPERATION(unknown, 0, "", 0, 0, 0, unknown, false, none, 0, true, leaf, leaf) /* a character no row has: Error 93 */ \
    OPERATION(end, 0, "", 0, 0, 0, end, false, none, 0, true, leaf, leaf) /* after the last step: a run needs no count */
// clang-format on

enum class Operation : std::uint8_t {
#define TARVEX_OPERATION_NAME(name, ...) name,
    TARVEX_OPERATIONS(TARVEX_OPERATION_NAME)
#undef TARVEX_OPERATION_NAME
};

constexpr int operation_count = static_cast<int>(Operation::end) + 1;

// How a blocked run takes a step (expr/block.cpp): it pushes a number or a
// variable on every lane; takes one or two lanes (binary, unary); takes one
// lane with the number or variable joined to the step as its right operand;
// pushes a function of the joined variable; calls a library function for
// each lane (unary_call), taking along the step after when that is binary;
// or it does not take the step, and a program that has one runs value by
// value.
enum class Lanes : std::uint8_t {
    push_number,
    push_variable,
    binary,
    binary_number,
    binary_variable,
    unary,
    unary_call,
    unary_variable,
    none,
};

struct OperationRow {
    char code;
    const char* keyword;
    int precedence;
    int taken;
    int left;
    Lanes lanes;
};

constexpr OperationRow operation_rows[] = {
#define TARVEX_OPERATION_ROW(name, code, keyword, precedence, taken, left, direct, apply, lanes, \
                             ...)                                                                \
    {code, keyword, precedence, taken, left, Lanes::lanes},
    TARVEX_OPERATIONS(TARVEX_OPERATION_ROW)
#undef TARVEX_OPERATION_ROW
};

constexpr const OperationRow& row_of(Operation operation) {
    return operation_rows[static_cast<int>(operation)];
}

// A function typed by its name with its one argument in brackets ("sin"; not
// "mod", which stands between two operands).
constexpr bool is_named_function(const OperationRow& row) {
    return row.keyword[0] != '\0' && row.taken == 1;
}
