// expr/interval.h: closed intervals of real numbers with outward rounding:
// every operation gives an interval of doubles that holds every exact result
// of the operation on reals taken from its operands. A result is kept exact
// where the arithmetic proves it exact (an error-free transformation shows no
// rounding), otherwise its ends move one double outward; the x87 programs,
// whose wider registers round twice, take the exact result only where it
// cannot have rounded (their sums by their own wider arithmetic). An infinite end stands for an
// unbounded side.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "expr/double_rounding.h"

struct Interval {
    double lo, hi;
};

constexpr Interval point_interval(double x) { return {x, x}; }
constexpr Interval whole_line = {-INFINITY, INFINITY};

// The next double up (x itself at infinity or NaN) and down, by their bits:
// the library's nextafter costs a call at every step of a long sum.
inline double up(double x) {
    if (!(x < INFINITY)) return x;
    if (x == 0) return DBL_TRUE_MIN;
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    bits = x > 0 ? bits + 1 : bits - 1;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}
inline double down(double x) { return -up(-x); }

inline bool contains(Interval x, double v) { return x.lo <= v && v <= x.hi; }
inline bool is_point(Interval x) { return x.lo == x.hi; }
inline bool is_zero(Interval x) { return x.lo == 0 && x.hi == 0; }
inline double width(Interval x) { return x.hi - x.lo; }
inline Interval hull(Interval x, Interval y) {
    return {std::fmin(x.lo, y.lo), std::fmax(x.hi, y.hi)};
}
// NaN ends (an infinity times 0, say) make the whole line: nothing is known.
inline Interval checked_interval(Interval x) {
    if (std::isnan(x.lo) || std::isnan(x.hi)) return whole_line;
    return x;
}
// The part of x in y; where they do not meet (which the rules never make of
// two enclosures of one value), x.
inline Interval intersection(Interval x, Interval y) {
    Interval r = {std::fmax(x.lo, y.lo), std::fmin(x.hi, y.hi)};
    return r.lo <= r.hi ? r : x;
}

// The exact sum a + b lies in the result (one double, or two neighbours).
inline Interval sum_of(double a, double b) {
    double s = rounded_to_double(a + b);
    if (!std::isfinite(s)) return std::isnan(s) ? whole_line : Interval{down(s), up(s)};
#if FLT_EVAL_METHOD == 2
    // the sum in the x87 unit's 64-bit significand is exact where the
    // operands' exponents differ by at most 10, and tells s's error there
    int ea = 0, eb = 0;
    std::frexp(a, &ea);
    std::frexp(b, &eb);
    if (a == 0 || b == 0 || (ea - eb <= 10 && eb - ea <= 10)) {
        volatile long double exact = static_cast<long double>(a) + static_cast<long double>(b);
        long double e = exact - static_cast<long double>(s);
        if (e == 0) return {s, s};
        return e > 0 ? Interval{s, up(s)} : Interval{down(s), s};
    }
#else
    double bb = s - a;  // the error-free sum: a + b = s + e exactly
    double e = (a - (s - bb)) + (b - bb);
    if (e == 0) return {s, s};
    if (e > 0) return {s, up(s)};
    return {down(s), s};
#endif
    return {down(s), up(s)};
}

// A product or quotient of nonzero numbers that rounded below the normal
// doubles, where the error of the fused multiply-add is no longer exact: the
// neighbours of the result, on the side of its sign.
inline Interval beside_underflow(double r, bool positive) {
    return positive ? Interval{std::fmax(down(r), 0.0), up(r)}
                    : Interval{down(r), std::fmin(up(r), 0.0)};
}

// The exact product a * b: the fused multiply-add gives its error exactly.
inline Interval product_of(double a, double b) {
    double p = rounded_to_double(a * b);
    if (!std::isfinite(p)) {
        if (std::isnan(p)) return (a == 0 || b == 0) ? Interval{0, 0} : whole_line;
        return {down(p), up(p)};
    }
    if (std::fabs(p) < DBL_MIN && a != 0 && b != 0) return beside_underflow(p, (a > 0) == (b > 0));
    double e = std::fma(a, b, -p);
    if (e == 0) return {p, p};
    if (e > 0) return {p, up(p)};
    return {down(p), p};
}

// The exact quotient a / b (b != 0): the remainder a - q b is exact.
inline Interval quotient_of(double a, double b) {
    double q = rounded_to_double(a / b);
    if (!std::isfinite(q)) return std::isnan(q) ? whole_line : Interval{down(q), up(q)};
    if (std::fabs(q) < DBL_MIN && a != 0) return beside_underflow(q, (a > 0) == (b > 0));
    double r = std::fma(-q, b, a);  // a - q b
    if (r == 0) return {q, q};
    return (r > 0) == (b > 0) ? Interval{q, up(q)} : Interval{down(q), q};
}

inline Interval operator-(Interval x) { return {-x.hi, -x.lo}; }

inline Interval operator+(Interval x, Interval y) {
    return checked_interval({sum_of(x.lo, y.lo).lo, sum_of(x.hi, y.hi).hi});
}

inline Interval operator-(Interval x, Interval y) { return x + -y; }

inline Interval operator*(Interval x, Interval y) {
    if (is_zero(x) || is_zero(y)) return {0, 0};
    if (is_point(x) && is_point(y)) return checked_interval(product_of(x.lo, y.lo));
    if (x.lo >= 0 && y.lo >= 0 && std::isfinite(x.hi) && std::isfinite(y.hi)) {
        return {product_of(x.lo, y.lo).lo, product_of(x.hi, y.hi).hi};
    }
    Interval p[4] = {product_of(x.lo, y.lo), product_of(x.lo, y.hi), product_of(x.hi, y.lo),
                     product_of(x.hi, y.hi)};
    Interval r = p[0];
    for (const Interval& q : p) r = hull(r, q);
    // 0 times an infinite end: the 0 stands for values near 0 too
    for (double a : {x.lo, x.hi}) {
        for (double b : {y.lo, y.hi}) {
            if ((a == 0 && std::isinf(b)) || (b == 0 && std::isinf(a))) return whole_line;
        }
    }
    return checked_interval(r);
}

// x / y, where y does not hold 0; the whole line where it does.
inline Interval operator/(Interval x, Interval y) {
    if (is_zero(x) && !contains(y, 0)) return {0, 0};
    if (contains(y, 0)) return whole_line;
    if (is_point(x) && is_point(y)) return checked_interval(quotient_of(x.lo, y.lo));
    if (is_point(y) && std::isfinite(y.lo)) {
        Interval a = quotient_of(x.lo, y.lo), b = quotient_of(x.hi, y.lo);
        return checked_interval(y.lo > 0 ? Interval{a.lo, b.hi} : Interval{b.lo, a.hi});
    }
    Interval p[4] = {quotient_of(x.lo, y.lo), quotient_of(x.lo, y.hi), quotient_of(x.hi, y.lo),
                     quotient_of(x.hi, y.hi)};
    Interval r = p[0];
    for (const Interval& q : p) r = hull(r, q);
    return checked_interval(r);
}

// x * x, which is never negative.
inline Interval square_of(Interval x) {
    if (x.lo >= 0) return x * x;
    if (x.hi <= 0) return (-x) * (-x);
    double m = std::fmax(-x.lo, x.hi);
    return {0, product_of(m, m).hi};
}

// The interval scaled by a double.
inline Interval scaled(Interval x, double c) { return x * point_interval(c); }
