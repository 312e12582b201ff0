// expr/enclosure_rules.h: the enclosure rules of the operation table's rows
// (the `enclosure` column of expr/operations.h). An Enclosure holds, for the
// variable anywhere in an interval, every value a step takes on the reals and
// its first and second derivatives, with what may go wrong there: a failure
// of the evaluator (a domain error, a division by zero, an overflow), a jump
// of a step function (div, mod, !). The library's functions are taken as
// their results widened by four units in the last place each way, twice the
// error the library documents; their monotonic pieces and extrema are taken
// whole.
#pragma once

#include "expr/interval.h"

struct Enclosure {
    Interval value;          // every value where the step is defined
    Interval first, second;  // the derivatives there, when known
    bool first_known;        // `first` holds the slopes (and the mean-value form holds)
    bool second_known;       // `second` holds the second derivatives
    bool may_fail;           // the evaluator may fail somewhere in the interval
    bool fails;              // it fails everywhere: `value` means nothing
    bool may_jump;           // a step function may jump inside
    // The derivative may not exist at a point of the interval (a corner of
    // abs, the edge of a step), though `first` still bounds the slopes of
    // every chord.
    bool corner;
};

// A value that does not vary: a number, a constant, another variable.
inline Enclosure constant_enclosure(Interval value) {
    return {value, {0, 0}, {0, 0}, true, true, false, false, false, false};
}
// The variable itself over x.
inline Enclosure variable_enclosure(Interval x) {
    return {x, {1, 1}, {0, 0}, true, true, false, false, false, false};
}
inline Enclosure failed_enclosure() {
    return {whole_line, whole_line, whole_line, false, false, true, true, false, false};
}

// A function's enclosure over an interval: its values and first and second
// derivatives there, and whether it may fail (or always fails) there.
struct FunctionBounds {
    Interval value, first, second;
    bool may_fail, fails;
};
using BoundsRule = FunctionBounds (*)(Interval x);

FunctionBounds ln_bounds(Interval x);
FunctionBounds log10_bounds(Interval x);
FunctionBounds sinh_bounds(Interval x);
FunctionBounds cosh_bounds(Interval x);
FunctionBounds tanh_bounds(Interval x);
FunctionBounds sin_bounds(Interval x);
FunctionBounds cos_bounds(Interval x);
FunctionBounds tan_bounds(Interval x);
FunctionBounds exp_bounds(Interval x);
FunctionBounds asin_bounds(Interval x);
FunctionBounds acos_bounds(Interval x);
FunctionBounds atan_bounds(Interval x);
FunctionBounds sqrt_bounds(Interval x);

// The rules of the rows.
Enclosure enclosed_chain(const Enclosure& B, BoundsRule f);
Enclosure enclosed_sum(const Enclosure& A, const Enclosure& B);
Enclosure enclosed_negation(const Enclosure& B);
Enclosure enclosed_product(const Enclosure& A, const Enclosure& B);
Enclosure enclosed_quotient(const Enclosure& A, const Enclosure& B);
Enclosure enclosed_floor_quotient(const Enclosure& A, const Enclosure& B);
Enclosure enclosed_remainder(const Enclosure& A, const Enclosure& B);
Enclosure enclosed_factorial(const Enclosure& B);
Enclosure enclosed_power(const Enclosure& A, const Enclosure& B);
Enclosure enclosed_integer_power(const Enclosure& B, int n);
Enclosure enclosed_absolute(const Enclosure& B);
