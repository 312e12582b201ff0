// expr/math_errors.cpp: the numeric error handler and the thin checking layer
// around the mathematical library. The platform's library has no hook of its
// own, so each checked function tests its argument and result, classifies a
// failure as one of the six kinds and calls report_math_error with the
// library's name of the function.
#include "expr/math_errors.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include "expr/report.h"

// The cube without pow, where the library's pow has a known bound (below):
// glibc's pow from 2.28 on, on x86-64, whose processors may have the fused
// multiply-add the exact products need.
#if defined(__x86_64__) && FLT_EVAL_METHOD == 0 && defined(__GLIBC__) && \
    !defined(__FAST_MATH__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 28))
#define TARVEX_CUBE_WITHOUT_POW 1
#else
#define TARVEX_CUBE_WITHOUT_POW 0
#endif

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

#if TARVEX_CUBE_WITHOUT_POW
namespace {

// The library's pow documents its worst-case error when rounding to nearest,
// the mode this program never leaves, as 0.509 ulp from its exponential plus
// 1.3 * 2^-15 ulp for each unit of |y log x| from its logarithm: below 0.534
// ulp for a cube between 2^-900 and 2^900, and below 0.511 ulp for a base
// between 2^-16 and 2^16. So when the exact cube lies within 0.45 ulp (0.475
// ulp for those bases) of a double c whose neighbours are both one ulp away
// (the fraction bits of c are neither all 0s nor all 1s), no other double
// is within the bound of it, and pow(base, 3) is c. The cube is
// computed exactly as an unevaluated sum of doubles with fused multiply-adds;
// where it lies closer to a midpoint between doubles (one cube in ten, one in
// twenty for bases near 1), or near the ends of the double range, pow
// decides, with its messages.
static_assert(std::numeric_limits<double>::round_style == std::round_to_nearest);

// The cube, or 0 where pow must decide.
[[gnu::target("fma")]] double cube_with_fused_products(double base) {
    double magnitude = std::fabs(base);
    if (magnitude >= 0x1p-300 && magnitude <= 0x1p300) {  // no step near overflow or underflow
        double square = base * base;
        double square_rest = std::fma(base, base, -square);  // base^2 = square + square_rest
        double product = square * base;
        double product_rest = std::fma(square, base, -product);  // square*base = product + rest
        // base^3 = product + product_rest + square_rest*base; rounding the
        // last two once errs by under 2^-104 of the cube
        double rest = std::fma(square_rest, base, product_rest);
        double cube = product + rest;
        double tail = (product - cube) + rest;  // exact, as |product| > |rest|
        std::uint64_t bits = std::bit_cast<std::uint64_t>(cube);
        std::uint64_t fraction = bits & 0x000fffffffffffffu;
        double ulp = std::bit_cast<double>(bits & 0x7ff0000000000000u) * 0x1p-52;
        bool inside_binade = fraction - 1 < 0x000ffffffffffffeu;  // fraction not all 0s or 1s
        double within = magnitude >= 0x1p-16 && magnitude <= 0x1p16 ? 0.475 : 0.45;
        if (inside_binade && std::fabs(tail) < within * ulp) return cube;
    }
    return 0;
}

}  // namespace
#endif

double unchecked_cube(double base) {
#if TARVEX_CUBE_WITHOUT_POW
    if (__builtin_cpu_supports("fma")) {
        double cube = cube_with_fused_products(base);
        if (cube != 0) return cube;
    }
#endif
    return unchecked_pow(base, 3);
}

double checked_cube(double base) {
    double cube = unchecked_cube(base);
    return cube_in_range(base, cube) ? cube : checked_pow(base, 3);  // pow reports the failure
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
