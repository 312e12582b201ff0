// expr/math_errors.h: the numeric error handler and the checked mathematical
// functions that report through it.
#pragma once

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
// checked_pow(base, 2) computed as base * base, the correctly rounded square,
// with pow's checks, messages and name.
double checked_square(double base);
double checked_log(double x);
double checked_log10(double x);
double checked_sinh(double x);
double checked_cosh(double x);
double checked_tanh(double x);
double checked_sin(double x);
double checked_cos(double x);
double checked_tan(double x);
double checked_exp(double x);
double checked_asin(double x);
double checked_acos(double x);
double checked_atan(double x);
double checked_sqrt(double x);
