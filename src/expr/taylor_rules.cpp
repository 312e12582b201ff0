// expr/taylor_rules.cpp: the rules on Taylor series. Each function's series
// comes from the differential equation it satisfies (exp' = exp u', ln' =
// u'/u, and so on), coefficient by coefficient, in outward-rounded interval
// arithmetic; its first coefficient is the plain enclosure's value.
#include "expr/taylor_rules.h"

#include <cmath>

namespace {

constexpr int n = taylor_terms;
constexpr Interval zero = {0, 0};
constexpr Interval one = {1, 1};

using Series = Interval[taylor_terms];

// The coefficients' products and sums, which the series take by the dozen:
// each end rounded to nearest and then moved one double outward, which
// holds the exact result without testing whether it rounded (and in the x87
// programs, whose products round twice, within the same double).
Interval loose_product(Interval x, Interval y) {
    if (is_zero(x) || is_zero(y)) return zero;
    if (is_point(x) && is_point(y)) return x * y;  // kept exact where it is (a polynomial's)
    double p[4] = {rounded_to_double(x.lo * y.lo), rounded_to_double(x.lo * y.hi),
                   rounded_to_double(x.hi * y.lo), rounded_to_double(x.hi * y.hi)};
    double lo = p[0], hi = p[0];
    for (double q : p) {
        if (std::isnan(q)) return whole_line;  // 0 times an infinite end
        lo = q < lo ? q : lo;
        hi = q > hi ? q : hi;
    }
    return {down(lo), up(hi)};
}

Interval loose_sum(Interval x, Interval y) {
    if (is_zero(x)) return y;  // a coefficient known to be 0 stays so
    if (is_zero(y)) return x;
    if (is_point(x) && is_point(y)) return x + y;
    Interval r = {down(rounded_to_double(x.lo + y.lo)), up(rounded_to_double(x.hi + y.hi))};
    return checked_interval(r);
}

// s + a b, loosely.
void add_product(Interval* s, Interval a, Interval b) {
    if (!is_zero(a) && !is_zero(b)) *s = loose_sum(*s, loose_product(a, b));
}

Interval over(Interval x, int k) { return x / point_interval(k); }

bool is_constant_series(const TaylorEnclosure& x) {
    for (int k = 1; k < n; ++k) {
        if (!is_zero(x.c[k])) return false;
    }
    return true;
}

// w = a b, coefficient by coefficient.
void multiply(const Series& a, const Series& b, Series& w) {
    for (int k = 0; k < n; ++k) {
        Interval s = zero;
        for (int i = 0; i <= k; ++i) {
            add_product(&s, a[i], b[k - i]);
        }
        w[k] = s;
    }
}

// w = a / b, where b[0] holds no 0.
void divide(const Series& a, const Series& b, Series& w) {
    for (int k = 0; k < n; ++k) {
        Interval s = a[k];
        for (int j = 1; j <= k; ++j) {
            add_product(&s, -b[j], w[k - j]);
        }
        w[k] = s / b[0];
    }
}

// j u[j] for each j: the factors of the steps below.
struct Slopes {
    Series factor;
    explicit Slopes(const Series& u) {
        for (int j = 0; j < taylor_terms; ++j) factor[j] = loose_product(u[j], point_interval(j));
    }
};

// w' = u' v, with w[0] given and v's coefficients up to k - 1 known when
// w[k] is made: w[k] = (1/k) sum_j j u[j] v[k - j].
Interval integrated_step(const Slopes& u, const Series& v, int k) {
    Interval s = zero;
    for (int j = 1; j <= k; ++j) add_product(&s, u.factor[j], v[k - j]);
    return over(s, k);
}

// The series of w = integral of q, given w's first coefficient.
void integrate_series(Interval w0, const Series& q, Series& w) {
    w[0] = w0;
    for (int k = 1; k < n; ++k) w[k] = over(q[k - 1], k);
}

// u' as a series (its last coefficient unknown: it is never used).
void derivative_series(const Series& u, Series& d) {
    for (int k = 0; k + 1 < n; ++k) d[k] = scaled(u[k + 1], k + 1);
    d[n - 1] = whole_line;
}

// The first coefficient of f(u): false where f may fail there.
bool first_value(const TaylorEnclosure& u, BoundsRule f, Interval* value) {
    FunctionBounds b = f(u.c[0]);
    if (!u.known || b.may_fail || b.fails) return false;
    *value = b.value;
    return true;
}

// A series whose first coefficient is f(u), the others to be made.
bool begin_series(const TaylorEnclosure& u, BoundsRule f, TaylorEnclosure* w) {
    w->known = first_value(u, f, &w->c[0]);
    return w->known;
}

TaylorEnclosure exp_series(const TaylorEnclosure& u) {
    TaylorEnclosure w;
    if (!begin_series(u, exp_bounds, &w)) return failed_taylor();
    const Slopes du(u.c);
    for (int k = 1; k < n; ++k) w.c[k] = integrated_step(du, w.c, k);
    return w;
}

TaylorEnclosure ln_series(const TaylorEnclosure& u, BoundsRule f, Interval divisor) {
    TaylorEnclosure w;
    if (!begin_series(u, f, &w) || !(u.c[0].lo > 0)) return failed_taylor();
    Series l;  // the series of ln u beyond its first coefficient
    for (int k = 1; k < n; ++k) {
        Interval s = zero;
        for (int j = 1; j < k; ++j) {
            if (!is_zero(u.c[k - j]))
                add_product(&s, loose_product(l[j], point_interval(j)), u.c[k - j]);
        }
        l[k] = (u.c[k] - over(s, k)) / u.c[0];
        w.c[k] = l[k] / divisor;
    }
    return w;
}

// sin and cos (sign -1) or sinh and cosh (sign +1) together; `second`
// chooses which of the pair is returned.
TaylorEnclosure pair_series(const TaylorEnclosure& u, BoundsRule first_f, BoundsRule second_f,
                            int sign, bool second) {
    TaylorEnclosure s, c;
    if (!begin_series(u, first_f, &s) || !begin_series(u, second_f, &c)) return failed_taylor();
    const Slopes du(u.c);
    for (int k = 1; k < n; ++k) {
        s.c[k] = integrated_step(du, c.c, k);
        Interval d = integrated_step(du, s.c, k);
        c.c[k] = sign < 0 ? -d : d;
    }
    return second ? c : s;
}

// tan (sign +1: w' = (1 + w^2) u') or tanh (sign -1: w' = (1 - w^2) u').
TaylorEnclosure tan_series(const TaylorEnclosure& u, BoundsRule f, int sign) {
    TaylorEnclosure w;
    if (!begin_series(u, f, &w)) return failed_taylor();
    const Slopes du(u.c);
    Series v;
    for (int k = 1; k < n; ++k) {
        int m = k - 1;  // v[m] is the last one the step needs
        Interval s = zero;
        for (int i = 0; i <= m; ++i) add_product(&s, w.c[i], w.c[m - i]);
        v[m] = (m == 0 ? one : zero) + (sign > 0 ? s : -s);
        w.c[k] = integrated_step(du, v, k);
    }
    return w;
}

// The square root of u's series, where u[0] > 0.
bool root_series(const Series& u, Series& w) {
    if (!(u[0].lo > 0)) return false;
    w[0] = sqrt_bounds(u[0]).value;
    for (int k = 1; k < n; ++k) {
        Interval s = zero;
        for (int j = 1; j < k; ++j) add_product(&s, w[j], w[k - j]);
        w[k] = (u[k] - s) / scaled(w[0], 2);
    }
    return true;
}

TaylorEnclosure sqrt_series(const TaylorEnclosure& u) {
    TaylorEnclosure w;
    if (!begin_series(u, sqrt_bounds, &w) || !root_series(u.c, w.c)) return failed_taylor();
    return w;
}

// atan (w' = u' / (1 + u^2)), asin (w' = u' / sqrt(1 - u^2)) and acos (its
// negation).
TaylorEnclosure inverse_series(const TaylorEnclosure& u, BoundsRule f) {
    Interval w0;
    if (!first_value(u, f, &w0)) return failed_taylor();
    Series square, d, du, q;
    multiply(u.c, u.c, square);
    bool tangent = f == atan_bounds;
    for (int k = 0; k < n; ++k) d[k] = tangent ? square[k] : -square[k];
    d[0] = one + d[0];
    if (!tangent) {
        Series root;
        if (!root_series(d, root)) return failed_taylor();
        for (int k = 0; k < n; ++k) d[k] = root[k];
    }
    if (contains(d[0], 0)) return failed_taylor();
    derivative_series(u.c, du);
    divide(du, d, q);
    if (f == acos_bounds) {
        for (Interval& x : q) x = -x;
    }
    TaylorEnclosure w;
    w.known = true;
    integrate_series(w0, q, w.c);
    return w;
}

// Step functions: constant where they do not jump.
Enclosure plain(const TaylorEnclosure& x) {
    return {x.c[0], whole_line, whole_line, false, false, false, false, false, false};
}

TaylorEnclosure step_series(const TaylorEnclosure& A, const TaylorEnclosure& B,
                            const Enclosure& e) {
    if (!A.known || !B.known || e.fails || e.may_fail || e.may_jump) return failed_taylor();
    return constant_taylor(e.value);
}

}  // namespace

TaylorEnclosure constant_taylor(Interval value) {
    TaylorEnclosure r;
    r.known = true;
    r.c[0] = value;
    for (int k = 1; k < n; ++k) r.c[k] = zero;
    return r;
}

TaylorEnclosure variable_taylor(Interval x) {
    TaylorEnclosure r = constant_taylor(x);
    r.c[1] = one;
    return r;
}

TaylorEnclosure failed_taylor() {
    TaylorEnclosure r = constant_taylor(whole_line);
    r.known = false;
    return r;
}

bool is_point_constant(const TaylorEnclosure& x) {
    return x.known && is_point(x.c[0]) && is_constant_series(x);
}

TaylorEnclosure enclosed_chain(const TaylorEnclosure& B, BoundsRule f) {
    if (!B.known) return failed_taylor();
    if (f == exp_bounds) return exp_series(B);
    if (f == ln_bounds) return ln_series(B, f, one);
    if (f == log10_bounds) return ln_series(B, f, ln_bounds(point_interval(10)).value);
    if (f == sin_bounds || f == cos_bounds) {
        return pair_series(B, sin_bounds, cos_bounds, -1, f == cos_bounds);
    }
    if (f == sinh_bounds || f == cosh_bounds) {
        return pair_series(B, sinh_bounds, cosh_bounds, 1, f == cosh_bounds);
    }
    if (f == tan_bounds) return tan_series(B, f, 1);
    if (f == tanh_bounds) return tan_series(B, f, -1);
    if (f == sqrt_bounds) return sqrt_series(B);
    if (f == atan_bounds || f == asin_bounds || f == acos_bounds) return inverse_series(B, f);
    return failed_taylor();
}

TaylorEnclosure enclosed_sum(const TaylorEnclosure& A, const TaylorEnclosure& B) {
    if (!A.known || !B.known) return failed_taylor();
    TaylorEnclosure r;
    r.known = true;
    r.c[0] = A.c[0] + B.c[0];  // exact where it can be: a constant stays one double
    for (int k = 1; k < n; ++k) r.c[k] = loose_sum(A.c[k], B.c[k]);
    return r;
}

TaylorEnclosure enclosed_negation(const TaylorEnclosure& B) {
    TaylorEnclosure r = B;
    for (Interval& x : r.c) x = -x;
    return r;
}

TaylorEnclosure enclosed_product(const TaylorEnclosure& A, const TaylorEnclosure& B) {
    if (!A.known || !B.known) return failed_taylor();
    TaylorEnclosure r;
    r.known = true;
    if (is_constant_series(A) || is_constant_series(B)) {  // a constant factor scales the other
        const TaylorEnclosure& c = is_constant_series(A) ? A : B;
        const TaylorEnclosure& v = is_constant_series(A) ? B : A;
        r.c[0] = c.c[0] * v.c[0];
        for (int k = 1; k < n; ++k) r.c[k] = loose_product(c.c[0], v.c[k]);
        return r;
    }
    multiply(A.c, B.c, r.c);
    return r;
}

TaylorEnclosure enclosed_quotient(const TaylorEnclosure& A, const TaylorEnclosure& B) {
    if (!A.known || !B.known || contains(B.c[0], 0)) return failed_taylor();
    TaylorEnclosure r;
    r.known = true;
    divide(A.c, B.c, r.c);
    return r;
}

TaylorEnclosure enclosed_floor_quotient(const TaylorEnclosure& A, const TaylorEnclosure& B) {
    return step_series(A, B, enclosed_floor_quotient(plain(A), plain(B)));
}

TaylorEnclosure enclosed_remainder(const TaylorEnclosure& A, const TaylorEnclosure& B) {
    return step_series(A, B, enclosed_remainder(plain(A), plain(B)));
}

TaylorEnclosure enclosed_factorial(const TaylorEnclosure& B) {
    return step_series(B, B, enclosed_factorial(plain(B)));
}

TaylorEnclosure enclosed_integer_power(const TaylorEnclosure& B, int power) {
    if (!B.known) return failed_taylor();
    if (power <= 0 && contains(B.c[0], 0)) return failed_taylor();  // 0^0, 1/0
    int count = power < 0 ? -power : power;
    TaylorEnclosure r = constant_taylor(one), base = B;
    for (; count > 0; count >>= 1) {
        if (count & 1) r = enclosed_product(r, base);
        if (count > 1) base = enclosed_product(base, base);
    }
    return power < 0 ? enclosed_quotient(constant_taylor(one), r) : r;
}

TaylorEnclosure enclosed_power(const TaylorEnclosure& A, const TaylorEnclosure& B) {
    if (!A.known || !B.known) return failed_taylor();
    if (is_point_constant(B)) {
        double e = B.c[0].lo;
        if (e == std::trunc(e) && std::fabs(e) <= 64) {
            return enclosed_integer_power(A, static_cast<int>(e));
        }
    }
    // exp(b ln a), over a positive base only
    if (!(A.c[0].lo > 0)) return failed_taylor();
    return enclosed_chain(enclosed_product(B, enclosed_chain(A, ln_bounds)), exp_bounds);
}

TaylorEnclosure enclosed_absolute(const TaylorEnclosure& B) {
    if (!B.known) return B;
    if (B.c[0].lo > 0) return B;
    if (B.c[0].hi < 0) return enclosed_negation(B);
    return failed_taylor();
}
