// expr/math_errors.cpp: the numeric error handler and the thin checking layer
// around the mathematical library. The platform's library has no hook of its
// own, so each checked function tests its argument and result, classifies a
// failure as one of the six kinds and calls report_math_error with the
// library's name of the function.
#include "expr/math_errors.h"

#include <cfloat>
#include <cmath>

#include "expr/report.h"

namespace {

// indexed by MathErrorKind
const Message message_of_kind[] = {
    Message::number_out_of_range,     // no kind 0; an unknown kind is reported as an overflow
    Message::argument_out_of_domain,  // math_domain
    Message::approaching_infinity,    // math_sing
    Message::number_out_of_range,     // math_overflow
    Message::number_out_of_range,     // math_underflow
    Message::argument_too_large,      // math_tloss
    Message::argument_too_large,      // math_ploss
};

// Beyond pi * 2^52 neighbouring doubles lie pi apart, so the sine says nothing.
constexpr double total_loss_limit = 1.414847550405688e16;

double fail(int kind, const char* name, double argument1, double argument2,
            double proposed_result) {
    report_math_error({kind, name, argument1, argument2, proposed_result});
    return proposed_result;
}

// A result too large, or too small to be held as a normal double.
double check_range(const char* name, double argument1, double argument2, double result) {
    if (std::isinf(result)) return fail(math_overflow, name, argument1, argument2, result);
    if (std::fabs(result) < DBL_MIN) return fail(math_underflow, name, argument1, argument2, 0);
    return result;
}

double check_logarithm(const char* name, double x, double (*function)(double)) {
    if (x < 0) return fail(math_domain, name, x, 0, -HUGE_VAL);
    if (x == 0) return fail(math_sing, name, x, 0, -HUGE_VAL);
    return function(x);
}

}  // namespace

int report_math_error(const MathError& error) {
    bool known = error.kind >= math_domain && error.kind <= math_ploss;
    report_error(message_of_kind[known ? error.kind : math_overflow], error.name);
    return 1;
}

double checked_pow(double base, double exponent) {
    if (base == 0 && exponent < 0) return fail(math_sing, "pow", base, exponent, HUGE_VAL);
    if (base == 0 && exponent == 0) return fail(math_domain, "pow", base, exponent, 0);
    if (base == 0) return 0;
    if (base < 0 && exponent != std::trunc(exponent)) {
        return fail(math_domain, "pow", base, exponent, 0);
    }
    return check_range("pow", base, exponent, std::pow(base, exponent));
}

double check_square_range(double base, double square) {
    return check_range("pow", base, 2, square);
}

double checked_log(double x) {
    return check_logarithm("log", x, [](double v) { return std::log(v); });
}

double checked_log10(double x) {
    return check_logarithm("log10", x, [](double v) { return std::log10(v); });
}

double checked_sinh(double x) {
    double result = std::sinh(x);
    if (std::isinf(result)) return fail(math_overflow, "sinh", x, 0, result);
    return result;
}

double checked_cosh(double x) {
    double result = std::cosh(x);
    if (std::isinf(result)) return fail(math_overflow, "cosh", x, 0, result);
    return result;
}

double checked_tanh(double x) { return std::tanh(x); }

double check_trigonometric(const char* name, double x, double (*function)(double)) {
    if (std::fabs(x) >= total_loss_limit) return fail(math_tloss, name, x, 0, 0);
    if (std::fabs(x) >= partial_loss_limit) return fail(math_ploss, name, x, 0, function(x));
    return function(x);
}
double checked_exp(double x) { return check_range("exp", x, 0, std::exp(x)); }

double checked_asin(double x) {
    if (std::fabs(x) > 1) return fail(math_domain, "asin", x, 0, 0);
    return std::asin(x);
}

double checked_acos(double x) {
    if (std::fabs(x) > 1) return fail(math_domain, "acos", x, 0, 0);
    return std::acos(x);
}

double checked_atan(double x) { return std::atan(x); }

double checked_sqrt(double x) {
    if (x < 0) return fail(math_domain, "sqrt", x, 0, 0);
    return std::sqrt(x);
}
