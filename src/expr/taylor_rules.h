// expr/taylor_rules.h: Taylor enclosures, the rules of the operation table's
// `enclosure` column taken on Taylor series. A TaylorEnclosure holds the
// first coefficients f^(k)(xi) / k! of a step's Taylor series about every
// point xi of an interval of the variable: about one point they give the
// series there, over a whole interval the last one bounds the remainder.
// The series are those of the reals, their first coefficients the library's
// functions widened as the plain enclosures take them. A step whose series
// cannot be enclosed (a function outside its domain, a division by what may
// be 0, a step function that may jump, abs at what may be 0) makes the
// whole series unknown; the plain enclosure then answers there.
#pragma once

#include "expr/enclosure_rules.h"

// The coefficients kept: the series to degree 15 about a point, and the
// 16th, over an interval, for its remainder.
constexpr int taylor_terms = 17;

struct TaylorEnclosure {
    Interval c[taylor_terms];
    bool known;
};

TaylorEnclosure constant_taylor(Interval value);
// The variable itself about every point of x.
TaylorEnclosure variable_taylor(Interval x);
TaylorEnclosure failed_taylor();
// Whether the series is a constant, known to one double.
bool is_point_constant(const TaylorEnclosure& x);

// The rules of the rows, as for enclosures (expr/enclosure_rules.h).
TaylorEnclosure enclosed_chain(const TaylorEnclosure& B, BoundsRule f);
TaylorEnclosure enclosed_sum(const TaylorEnclosure& A, const TaylorEnclosure& B);
TaylorEnclosure enclosed_negation(const TaylorEnclosure& B);
TaylorEnclosure enclosed_product(const TaylorEnclosure& A, const TaylorEnclosure& B);
TaylorEnclosure enclosed_quotient(const TaylorEnclosure& A, const TaylorEnclosure& B);
TaylorEnclosure enclosed_floor_quotient(const TaylorEnclosure& A, const TaylorEnclosure& B);
TaylorEnclosure enclosed_remainder(const TaylorEnclosure& A, const TaylorEnclosure& B);
TaylorEnclosure enclosed_factorial(const TaylorEnclosure& B);
TaylorEnclosure enclosed_power(const TaylorEnclosure& A, const TaylorEnclosure& B);
TaylorEnclosure enclosed_integer_power(const TaylorEnclosure& B, int n);
TaylorEnclosure enclosed_absolute(const TaylorEnclosure& B);
