// stats/distributions.cpp: the F and t distributions through the regularised
// incomplete beta function, evaluated by its continued fraction (modified
// Lentz). The t quantile inverts the distribution by bisection: slow next to
// a rational approximation, but exact to double rounding and needed once a band.
#include "stats/distributions.h"

#include <cmath>

namespace {

// The continued fraction of I_x(a, b), good for x < (a + 1) / (a + b + 2).
double beta_fraction(double a, double b, double x) {
    constexpr double tiny = 1e-300;
    double c = 1, d = 1 - (a + b) * x / (a + 1);
    if (std::fabs(d) < tiny) d = tiny;
    d = 1 / d;
    double result = d;
    for (int m = 1; m <= 300; ++m) {
        double m2 = 2.0 * m;
        double step = m * (b - m) * x / ((a + m2 - 1) * (a + m2));
        d = 1 + step * d;
        c = 1 + step / c;
        if (std::fabs(d) < tiny) d = tiny;
        if (std::fabs(c) < tiny) c = tiny;
        d = 1 / d;
        result *= d * c;
        step = -(a + m) * (a + b + m) * x / ((a + m2) * (a + m2 + 1));
        d = 1 + step * d;
        c = 1 + step / c;
        if (std::fabs(d) < tiny) d = tiny;
        if (std::fabs(c) < tiny) c = tiny;
        d = 1 / d;
        double delta = d * c;
        result *= delta;
        if (std::fabs(delta - 1) < 1e-16) break;
    }
    return result;
}

// The regularised incomplete beta function I_x(a, b).
double incomplete_beta(double a, double b, double x) {
    if (x <= 0) return 0;
    if (x >= 1) return 1;
    double front = std::exp(std::lgamma(a + b) - std::lgamma(a) - std::lgamma(b) + a * std::log(x) +
                            b * std::log1p(-x));
    if (x < (a + 1) / (a + b + 2)) return front * beta_fraction(a, b, x) / a;
    return 1 - front * beta_fraction(b, a, 1 - x) / b;
}

// P(T <= t) for t >= 0.
double student_t_distribution(double t, double freedom) {
    double x = freedom / (freedom + t * t);
    return 1 - 0.5 * incomplete_beta(freedom / 2, 0.5, x);
}

}  // namespace

double student_t_quantile(double probability, long freedom) {
    if (freedom < 1) return NAN;
    double low = 0, high = 1;
    while (high < 1e300 &&
           student_t_distribution(high, static_cast<double>(freedom)) < probability) {
        high *= 2;
    }
    for (int step = 0; step < 200 && high - low > 1e-15 * high; ++step) {
        double middle = (low + high) / 2;
        if (student_t_distribution(middle, static_cast<double>(freedom)) < probability) {
            low = middle;
        } else {
            high = middle;
        }
    }
    return (low + high) / 2;
}

double f_upper_probability(double value, long numerator, long denominator) {
    if (!(value > 0)) return 1;
    if (std::isinf(value)) return 0;
    double d1 = static_cast<double>(numerator), d2 = static_cast<double>(denominator);
    return incomplete_beta(d2 / 2, d1 / 2, d2 / (d2 + d1 * value));
}
