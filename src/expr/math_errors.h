// expr/math_errors.h: the numeric error handler and the checked mathematical
// functions that report through it.
#pragma once

#include <cfloat>
#include <cmath>

enum MathErrorKind {
    math_domain = 1,
    math_sing,
    math_overflow,
    math_underflow,
    math_tloss,
    math_ploss
};

struct MathError {
    int kind;          // MathErrorKind
    const char* name;  // the library's name: "log" for ln, "log10" for log, "pow" for ^
    double argument1, argument2;
    double proposed_result;
};

// Formats the kind's message, sets the error flag, prints unless quiet; returns 1.
int report_math_error(const MathError& error);

// The library functions the program uses, each checking its argument and
// result and reporting a failure through report_math_error.
double checked_pow(double base, double exponent);
// The range check of pow for a square beyond the normal doubles.
double check_square_range(double base, double square);
// Whether pow's range check lets the square of `base` through: a normal
// double, or the zero of a zero base.
inline bool square_in_range(double base, double square) {
    return (square >= DBL_MIN && square <= DBL_MAX) || base == 0;
}
// checked_pow(base, 2) computed as base * base, the correctly rounded square,
// with pow's checks, messages and name.
inline double checked_square(double base) {
    double square = base * base;
    if (square_in_range(base, square)) return square;
    return check_square_range(base, square);
}
// checked_pow(base, 3): the same double, message and flag, most often
// computed without the library's pow (see math_errors.cpp).
double checked_cube(double base);

// The values the checked power and cube give where they do not fail, without
// their checks, for a run that checks a whole block of values at once; the
// in_range tests say true where the checked function does not fail.
inline double unchecked_pow(double base, double exponent) {
    return base == 0 ? 0 : std::pow(base, exponent);  // 0, not -0, for a base of -0
}
inline bool power_in_range(double base, double exponent, double value) {
    if (base == 0) return exponent > 0;
    if (base < 0 && exponent != std::trunc(exponent)) return false;
    return std::fabs(value) >= DBL_MIN && std::fabs(value) <= DBL_MAX;
}
double unchecked_cube(double base);
inline bool cube_in_range(double base, double cube) { return power_in_range(base, 3, cube); }
double checked_log(double x);
double checked_log10(double x);
double checked_sinh(double x);
double checked_cosh(double x);
double checked_tanh(double x);
// Beyond pi * 2^26 neighbouring doubles lie more than 2^-26 * pi apart and
// about half the digits of a sine, cosine or tangent are lost; below it they
// cannot fail, and are computed without a call to the checking layer.
constexpr double partial_loss_limit = 210828714.13315654;
// The sine, cosine or tangent `function`, named `name`, of any argument.
double check_trigonometric(const char* name, double x, double (*function)(double));
inline double checked_sin(double x) {
    if (std::fabs(x) < partial_loss_limit) return std::sin(x);
    return check_trigonometric("sin", x, [](double v) { return std::sin(v); });
}
inline double checked_cos(double x) {
    if (std::fabs(x) < partial_loss_limit) return std::cos(x);
    return check_trigonometric("cos", x, [](double v) { return std::cos(v); });
}
inline double checked_tan(double x) {
    if (std::fabs(x) < partial_loss_limit) return std::tan(x);
    return check_trigonometric("tan", x, [](double v) { return std::tan(v); });
}
double checked_exp(double x);
double checked_asin(double x);
double checked_acos(double x);
double checked_atan(double x);
double checked_sqrt(double x);
