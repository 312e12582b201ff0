// expr/enclosure_rules.cpp: the enclosures of the operations on reals. A
// library function's value at a double is widened by library_ulps doubles
// each way (the library documents at most two units of error for each of
// them); a monotonic function takes its ends, a periodic one its extrema
// wherever one may lie inside (the test errs toward finding one). Exact
// results stay exact where the function's value is known exactly (sin 0,
// exp 0, ln 1), so that a root on a double can be proven to lie on it.
#include "expr/enclosure_rules.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "expr/math_errors.h"

namespace {

constexpr int library_ulps = 4;
constexpr double pi = 3.141592653589793;
constexpr Interval ln_ten = {2.3025850929940455, 2.3025850929940459};
constexpr Interval one = {1, 1};

// A library function's result at one double, widened by its error.
Interval library_value(double v) {
    if (std::isnan(v)) return whole_line;
    Interval r = {v, v};
    for (int i = 0; i < library_ulps; ++i) {
        r.lo = down(r.lo);
        r.hi = up(r.hi);
    }
    return r;
}

// An increasing function over x from its values at the ends.
Interval increasing(double (*f)(double), Interval x) {
    return {library_value(f(x.lo)).lo, library_value(f(x.hi)).hi};
}

// An odd function increasing through 0 keeps the sign of its argument, and
// is 0 exactly at 0.
Interval with_sign_of(Interval r, Interval x) {
    if (x.lo >= 0) r.lo = std::fmax(r.lo, 0.0);
    if (x.hi <= 0) r.hi = std::fmin(r.hi, 0.0);
    return r;
}

Interval root_of(Interval x) {
    auto root = [](double v, bool lower) {
        if (v <= 0) return 0.0;
        if (std::isinf(v)) return v;
        double r = rounded_to_double(std::sqrt(v));
        double e = std::fma(r, r, -v);  // r^2 - v, exact
        if (e == 0) return r;
        return lower ? (e > 0 ? down(r) : r) : (e < 0 ? up(r) : r);
    };
    return {root(x.lo, true), root(x.hi, false)};
}

// Whether offset + k * period may lie in x for some whole k: the quotients
// carry the rounding of pi and of their own arithmetic, which the slack
// more than covers below the partial loss limit.
bool periodic_point_inside(Interval x, double offset, double period) {
    if (!(x.hi - x.lo < period)) return true;
    double t_lo = (x.lo - offset) / period;
    double t_hi = (x.hi - offset) / period;
    double slack = (std::fabs(t_lo) + std::fabs(t_hi) + 1) * 1e-14;
    return std::ceil(t_lo - slack) <= std::floor(t_hi + slack);
}

FunctionBounds bounds(Interval value, Interval first, Interval second) {
    return {value, first, second, false, false};
}

FunctionBounds failed_bounds() { return {whole_line, whole_line, whole_line, true, true}; }

// The part of x in the domain [lo, hi], and whether x leaves it.
bool clip_to_domain(Interval* x, double lo, double hi, bool* fails) {
    *fails = x->hi < lo || x->lo > hi;
    bool leaves = x->lo < lo || x->hi > hi;
    x->lo = std::fmax(x->lo, lo);
    x->hi = std::fmin(x->hi, hi);
    return leaves;
}

// sin or cos: `f` with its maxima at max_offset + 2 k pi and minima half a
// period further.
Interval periodic_value(double (*f)(double), Interval x, double max_offset) {
    if (x.lo == x.hi && x.lo == 0) {
        double v = f(0);
        return {v, v};  // sin 0 = 0 and cos 0 = 1, exactly
    }
    Interval a = library_value(f(x.lo)), b = library_value(f(x.hi));
    Interval r = hull(a, b);
    if (periodic_point_inside(x, max_offset, 2 * pi)) r.hi = 1;
    if (periodic_point_inside(x, max_offset + pi, 2 * pi)) r.lo = -1;
    r.lo = std::fmax(r.lo, -1.0);
    r.hi = std::fmin(r.hi, 1.0);
    return r;
}

// The sine, cosine and tangent fail where digits of their argument are lost.
bool past_partial_loss(Interval x, bool* fails) {
    double nearest = x.lo > 0 ? x.lo : (x.hi < 0 ? -x.hi : 0);
    *fails = nearest >= partial_loss_limit;
    return std::fmax(std::fabs(x.lo), std::fabs(x.hi)) >= partial_loss_limit;
}

Interval sin_value(Interval x) {
    Interval r = periodic_value([](double v) { return std::sin(v); }, x, pi / 2);
    if (x.lo >= -1 && x.hi <= 1) r = with_sign_of(r, x);
    return r;
}

Interval cos_value(Interval x) {
    return periodic_value([](double v) { return std::cos(v); }, x, 0);
}

// Where a result passes the largest double, the evaluator fails.
void check_overflow(FunctionBounds* f) {
    if (f->value.lo >= DBL_MAX || f->value.hi <= -DBL_MAX) f->fails = true;
    if (!(f->value.hi <= DBL_MAX && f->value.lo >= -DBL_MAX)) f->may_fail = true;
}

}  // namespace

FunctionBounds ln_bounds(Interval x) {
    bool fails;
    bool leaves = clip_to_domain(&x, DBL_TRUE_MIN, INFINITY, &fails);
    if (fails || x.hi <= 0) return failed_bounds();
    Interval value = increasing([](double v) { return std::log(v); }, x);
    if (x.lo == 1) value.lo = 0;
    if (x.hi == 1) value.hi = 0;
    if (leaves) value.lo = -INFINITY;
    Interval first = one / x;
    FunctionBounds f = bounds(value, first, -square_of(first));
    f.may_fail = leaves;
    return f;
}

FunctionBounds log10_bounds(Interval x) {
    bool fails;
    bool leaves = clip_to_domain(&x, DBL_TRUE_MIN, INFINITY, &fails);
    if (fails || x.hi <= 0) return failed_bounds();
    Interval value = increasing([](double v) { return std::log10(v); }, x);
    if (x.lo == 1) value.lo = 0;
    if (x.hi == 1) value.hi = 0;
    if (leaves) value.lo = -INFINITY;
    Interval first = one / (x * ln_ten);
    FunctionBounds f = bounds(value, first, -(first / x));
    f.may_fail = leaves;
    return f;
}

FunctionBounds sinh_bounds(Interval x) {
    Interval value = with_sign_of(increasing([](double v) { return std::sinh(v); }, x), x);
    Interval cosh_x = cosh_bounds(x).value;
    FunctionBounds f = bounds(value, cosh_x, value);
    check_overflow(&f);
    return f;
}

FunctionBounds cosh_bounds(Interval x) {
    auto cosh = [](double v) { return std::cosh(v); };
    Interval value;
    if (x.lo >= 0) {
        value = increasing(cosh, x);
    } else if (x.hi <= 0) {
        value = increasing(cosh, -x);
    } else {
        value = {1, std::fmax(library_value(cosh(x.lo)).hi, library_value(cosh(x.hi)).hi)};
    }
    value.lo = std::fmax(value.lo, 1.0);
    Interval sinh_x = with_sign_of(increasing([](double v) { return std::sinh(v); }, x), x);
    FunctionBounds f = bounds(value, sinh_x, value);
    check_overflow(&f);
    return f;
}

FunctionBounds tanh_bounds(Interval x) {
    Interval value = with_sign_of(increasing([](double v) { return std::tanh(v); }, x), x);
    value = intersection(value, {-1, 1});
    // sech^2 x, which stays exact in its tail where 1 - tanh^2 x rounds to 0
    Interval cosh_x = cosh_bounds(x).value;
    Interval sech_squared = intersection(one / square_of(cosh_x), {0, 1});
    if (std::isinf(cosh_x.hi)) sech_squared.lo = 0;
    return bounds(value, sech_squared, scaled(value * sech_squared, -2));
}

FunctionBounds sin_bounds(Interval x) {
    bool fails;
    bool may_fail = past_partial_loss(x, &fails);
    if (fails) return failed_bounds();
    Interval value = sin_value(x);
    FunctionBounds f = bounds(value, cos_value(x), -value);
    f.may_fail = may_fail;
    return f;
}

FunctionBounds cos_bounds(Interval x) {
    bool fails;
    bool may_fail = past_partial_loss(x, &fails);
    if (fails) return failed_bounds();
    Interval value = cos_value(x);
    FunctionBounds f = bounds(value, -sin_value(x), -value);
    f.may_fail = may_fail;
    return f;
}

FunctionBounds tan_bounds(Interval x) {
    bool fails;
    bool may_fail = past_partial_loss(x, &fails);
    if (fails) return failed_bounds();
    if (periodic_point_inside(x, pi / 2, pi)) {  // a pole may lie inside
        FunctionBounds f = failed_bounds();
        f.fails = false;
        return f;
    }
    Interval value = increasing([](double v) { return std::tan(v); }, x);
    if (x.lo >= -1 && x.hi <= 1) value = with_sign_of(value, x);
    Interval first = one + square_of(value);
    FunctionBounds f = bounds(value, first, scaled(value * first, 2));
    f.may_fail = may_fail;
    return f;
}

FunctionBounds exp_bounds(Interval x) {
    Interval value = increasing([](double v) { return std::exp(v); }, x);
    value.lo = std::fmax(value.lo, 0.0);
    if (x.lo == 0) value.lo = std::fmax(value.lo, 1.0);
    if (x.hi == 0) value.hi = std::fmin(value.hi, 1.0);
    FunctionBounds f = bounds(value, value, value);
    check_overflow(&f);
    return f;
}

FunctionBounds asin_bounds(Interval x) {
    bool fails;
    bool leaves = clip_to_domain(&x, -1, 1, &fails);
    if (fails) return failed_bounds();
    Interval value = with_sign_of(increasing([](double v) { return std::asin(v); }, x), x);
    Interval rest = intersection(one - square_of(x), {0, 1});  // 1 - x^2
    Interval first = one / root_of(rest);
    FunctionBounds f = bounds(value, first, x * first / rest);
    f.may_fail = leaves;
    return f;
}

FunctionBounds acos_bounds(Interval x) {
    bool fails;
    bool leaves = clip_to_domain(&x, -1, 1, &fails);
    if (fails) return failed_bounds();
    Interval value = -increasing([](double v) { return -std::acos(v); }, x);
    if (x.hi == 1) value.lo = 0;
    Interval rest = intersection(one - square_of(x), {0, 1});
    Interval first = -(one / root_of(rest));
    FunctionBounds f = bounds(value, first, x * first / rest);
    f.may_fail = leaves;
    return f;
}

FunctionBounds atan_bounds(Interval x) {
    Interval value = with_sign_of(increasing([](double v) { return std::atan(v); }, x), x);
    Interval first = one / (one + square_of(x));
    return bounds(value, first, scaled(x * square_of(first), -2));
}

FunctionBounds sqrt_bounds(Interval x) {
    bool fails;
    bool leaves = clip_to_domain(&x, 0, INFINITY, &fails);
    if (fails) return failed_bounds();
    Interval value = root_of(x);
    Interval first = scaled(one / value, 0.5);
    FunctionBounds f = bounds(value, first, -(scaled(first, 0.5) / x));
    f.may_fail = leaves;
    return f;
}

namespace {

Enclosure operand_flags(const Enclosure& A, const Enclosure& B) {
    Enclosure r;
    r.first_known = A.first_known && B.first_known;
    r.second_known = A.second_known && B.second_known;
    r.may_fail = A.may_fail || B.may_fail;
    r.fails = A.fails || B.fails;
    r.may_jump = A.may_jump || B.may_jump;
    r.corner = A.corner || B.corner;
    return r;
}

bool is_constant(const Enclosure& x) {
    return x.first_known && x.second_known && is_zero(x.first) && is_zero(x.second);
}

// Values past the largest double fail; a jump or a failure inside leaves
// no derivative that holds across the interval.
Enclosure finished(Enclosure r) {
    if (r.value.lo >= DBL_MAX || r.value.hi <= -DBL_MAX)
        r.fails = true;  // past it, or on it at the most
    if (!(r.value.hi <= DBL_MAX && r.value.lo >= -DBL_MAX)) r.may_fail = true;
    if (r.fails) return failed_enclosure();
    if (r.may_jump || r.may_fail) r.first_known = r.second_known = false;
    if (!r.first_known) r.first = whole_line;
    if (!r.second_known) r.second = whole_line;
    return r;
}

// Whether an end of v is a whole number, where the steps of div, mod and !
// are.
bool touches_whole_number(Interval v) {
    return v.lo == std::floor(v.lo) || v.hi == std::floor(v.hi);
}

// A step function's result: constant where it cannot jump. `at_step`: the
// step's argument reaches a place where it may step, at an end of the
// interval, so that the derivative there may not exist.
Enclosure step_result(const Enclosure& A, const Enclosure& B, Interval value, bool at_step) {
    Enclosure r = operand_flags(A, B);
    r.value = value;
    r.first = r.second = {0, 0};
    r.first_known = r.second_known = true;
    if (!is_point(value)) r.may_jump = true;
    if (at_step && !(is_constant(A) && is_constant(B))) r.corner = true;
    return finished(r);
}

// x^n at one double, n >= 1, as an interval.
Interval power_at(double x, int n) {
    if (n == 1) return {x, x};
    if (n == 2) return product_of(x, x);
    if (n == 3) return product_of(x, x) * point_interval(x);
    if (x == 0 || x == 1) return {x, x};
    return library_value(std::pow(x, n));
}

// x^n over an interval for whole n (the whole line where a negative power
// meets 0).
Interval integer_power(Interval x, int n) {
    if (n == 0) return one;
    if (n < 0) return contains(x, 0) ? whole_line : one / integer_power(x, -n);
    if (n % 2 == 1) return {power_at(x.lo, n).lo, power_at(x.hi, n).hi};
    Interval r;
    if (x.lo >= 0) {
        r = {power_at(x.lo, n).lo, power_at(x.hi, n).hi};
    } else if (x.hi <= 0) {
        r = {power_at(x.hi, n).lo, power_at(x.lo, n).hi};
    } else {
        r = {0, std::fmax(power_at(x.lo, n).hi, power_at(x.hi, n).hi)};
    }
    r.lo = std::fmax(r.lo, 0.0);
    return r;
}

// x^e over x >= 0 for a constant e that is not whole: monotonic.
Interval real_power(Interval x, double e) {
    if (e == 0) return one;
    auto at = [e](double v) {
        if (v == 0) return e > 0 ? Interval{0, 0} : Interval{INFINITY, INFINITY};
        if (v == 1) return one;
        Interval r = library_value(std::pow(v, e));
        r.lo = std::fmax(r.lo, 0.0);
        return r;
    };
    return e > 0 ? Interval{at(x.lo).lo, at(x.hi).hi} : Interval{at(x.hi).lo, at(x.lo).hi};
}

}  // namespace

Enclosure enclosed_chain(const Enclosure& B, BoundsRule f) {
    if (B.fails) return failed_enclosure();
    FunctionBounds bounds = f(B.value);
    Enclosure r = B;
    r.value = bounds.value;
    r.may_fail = B.may_fail || bounds.may_fail;
    r.fails = bounds.fails;
    if (is_constant(B)) {
        r.first = r.second = {0, 0};
    } else {
        r.first = bounds.first * B.first;
        r.second = bounds.first * B.second + bounds.second * square_of(B.first);
    }
    return finished(r);
}

Enclosure enclosed_sum(const Enclosure& A, const Enclosure& B) {
    Enclosure r = operand_flags(A, B);
    r.value = A.value + B.value;
    r.first = A.first + B.first;
    r.second = A.second + B.second;
    return finished(r);
}

Enclosure enclosed_negation(const Enclosure& B) {
    Enclosure r = B;
    r.value = -B.value;
    r.first = -B.first;
    r.second = -B.second;
    return r;
}

Enclosure enclosed_product(const Enclosure& A, const Enclosure& B) {
    Enclosure r = operand_flags(A, B);
    r.value = A.value * B.value;
    if (is_constant(A) || is_constant(B)) {  // a constant factor: the other's derivatives scaled
        const Enclosure& c = is_constant(A) ? A : B;
        const Enclosure& v = is_constant(A) ? B : A;
        r.first = c.value * v.first;
        r.second = c.value * v.second;
        return finished(r);
    }
    r.first = A.first * B.value + A.value * B.first;
    r.second = A.second * B.value + scaled(A.first * B.first, 2) + A.value * B.second;
    return finished(r);
}

Enclosure enclosed_quotient(const Enclosure& A, const Enclosure& B) {
    Enclosure r = operand_flags(A, B);
    if (is_zero(B.value)) return failed_enclosure();
    r.value = A.value / B.value;
    if (contains(B.value, 0)) {
        r.may_fail = true;  // a division by zero inside
        r.first = r.second = whole_line;
        return finished(r);
    }
    if (is_constant(B)) {
        r.first = A.first / B.value;
        r.second = A.second / B.value;
        return finished(r);
    }
    r.first = (A.first - r.value * B.first) / B.value;
    r.second = (A.second - scaled(r.first * B.first, 2) - r.value * B.second) / B.value;
    return finished(r);
}

Enclosure enclosed_floor_quotient(const Enclosure& A, const Enclosure& B) {
    if (is_zero(B.value)) return failed_enclosure();
    Interval q = A.value / B.value;
    Enclosure r = step_result(A, B, {std::floor(q.lo), std::floor(q.hi)}, touches_whole_number(q));
    if (contains(B.value, 0)) r.may_fail = true;
    return finished(r);
}

Enclosure enclosed_remainder(const Enclosure& A, const Enclosure& B) {
    constexpr double lowest = -2147483648.0, highest = 2147483647.0;
    Interval ta = {std::trunc(A.value.lo), std::trunc(A.value.hi)};
    Interval tb = {std::trunc(B.value.lo), std::trunc(B.value.hi)};
    bool fails_a = false, fails_b = false;
    bool leaves = clip_to_domain(&ta, lowest, highest, &fails_a);
    leaves = clip_to_domain(&tb, lowest, highest, &fails_b) || leaves;
    if (fails_a || fails_b || is_zero(tb)) return failed_enclosure();
    Interval value;
    if (is_point(ta) && is_point(tb)) {
        double r = std::fmod(ta.lo, tb.lo);
        value = {r, r};
    } else {  // smaller than the divisor and the dividend, with the dividend's sign
        double most = std::fmin(std::fmax(-tb.lo, tb.hi) - 1, std::fmax(-ta.lo, ta.hi));
        value = {ta.lo < 0 ? -most : 0, ta.hi > 0 ? most : 0};
    }
    Enclosure r = step_result(A, B, value,
                              (!is_constant(A) && touches_whole_number(A.value)) ||
                                  (!is_constant(B) && touches_whole_number(B.value)));
    if (leaves || contains(tb, 0)) r.may_fail = true;
    return finished(r);
}

Enclosure enclosed_factorial(const Enclosure& B) {
    Interval n = {std::trunc(B.value.lo), std::trunc(B.value.hi)};
    bool fails;
    bool leaves = clip_to_domain(&n, 0, 170, &fails);
    if (B.value.lo < 0) leaves = true;
    if (fails || B.value.hi < 0) return failed_enclosure();
    auto factorial = [](double k) {
        Interval product = one;
        for (double i = 2; i <= k; ++i) product = product * point_interval(i);
        return product;
    };
    Enclosure r =
        step_result(B, B, {factorial(n.lo).lo, factorial(n.hi).hi}, touches_whole_number(B.value));
    if (leaves) r.may_fail = true;
    return finished(r);
}

Enclosure enclosed_integer_power(const Enclosure& B, int n) {
    Enclosure r = B;
    Interval x = B.value;
    r.value = integer_power(x, n);
    if (n <= 0 && contains(x, 0)) {  // 0^0 and 0 to a negative power fail
        if (is_zero(x)) return failed_enclosure();
        r.may_fail = true;
    }
    if (is_constant(B)) {
        r.first = r.second = {0, 0};
    } else {
        Interval f1 = scaled(integer_power(x, n - 1), n);
        Interval f2 = n == 1 ? Interval{0, 0} : scaled(integer_power(x, n - 2), n * (n - 1.0));
        r.first = f1 * B.first;
        r.second = f1 * B.second + f2 * square_of(B.first);
    }
    return finished(r);
}

Enclosure enclosed_power(const Enclosure& A, const Enclosure& B) {
    if (is_constant(B) && is_point(B.value)) {
        double e = B.value.lo;
        if (e == std::trunc(e) && std::fabs(e) <= 64) {
            Enclosure r = enclosed_integer_power(A, static_cast<int>(e));
            r.may_fail = r.may_fail || B.may_fail;
            return finished(r);
        }
        if (std::isnan(e)) return failed_enclosure();
        // a constant exponent that is not whole: the base must not be negative,
        // nor 0 under an exponent that is not positive
        Interval x = A.value;
        bool fails;
        bool leaves = clip_to_domain(&x, e > 0 ? 0 : DBL_TRUE_MIN, INFINITY, &fails);
        if (fails || A.fails) return failed_enclosure();
        Enclosure r = A;
        r.value = real_power(x, e);
        if (is_constant(A)) {
            r.first = r.second = {0, 0};
        } else {
            Interval f1 = scaled(real_power(x, e - 1), e);
            Interval f2 = scaled(real_power(x, e - 2), e * (e - 1));
            r.first = f1 * A.first;
            r.second = f1 * A.second + f2 * square_of(A.first);
        }
        r.may_fail = r.may_fail || leaves || B.may_fail;
        return finished(r);
    }
    // a varying exponent: exp(b ln a), over a positive base only
    if (!(A.value.lo > 0)) {
        Enclosure r = operand_flags(A, B);
        r.value = r.first = r.second = whole_line;
        r.may_fail = true;
        return finished(r);
    }
    return enclosed_chain(enclosed_product(B, enclosed_chain(A, ln_bounds)), exp_bounds);
}

Enclosure enclosed_absolute(const Enclosure& B) {
    Enclosure r = B;
    if (B.value.hi <= 0 && B.value.lo < 0) {
        r = enclosed_negation(B);
    } else if (B.value.lo < 0) {  // a kink at 0: the slopes of both sides, no second derivative
        r.value = {0, std::fmax(-B.value.lo, B.value.hi)};
        if (!is_constant(B)) {
            r.first = Interval{-1, 1} * B.first;
            r.second = whole_line;
            r.second_known = false;
        }
        r = finished(r);
    }
    // where the operand may pass 0 on a slope the kink is a corner
    if (contains(B.value, 0) && !(B.first_known && is_zero(B.first))) r.corner = true;
    return r;
}
