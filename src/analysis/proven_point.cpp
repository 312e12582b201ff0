// analysis/proven_point.cpp: printing a point with a bound it is proven to
// meet. The bound is worked out in long double, whose wider significand holds
// the distance between two nearby doubles exactly, and rounded up, never
// down, to 2 significant digits; the decimal x differs from the double read
// back by at most half a unit in its last place, which the bound takes in.
#include "analysis/proven_point.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "expr/number_format.h"

namespace {

// Whether the decimal printed for `x` is exactly the double read back: x
// times 10^k is an integer of at most 15 digits for some k <= 22 (x 5^k
// exact, which the fused multiply-add shows, and then scaled by 2^k).
bool printed_exactly(double x) {
    double five = 1;
    for (int k = 0; k <= 22; ++k, five *= 5) {
        double p = x * five;
        if (std::fma(x, five, -p) != 0) continue;
        double scaled = std::ldexp(p, k);
        if (scaled == std::nearbyint(scaled) && std::fabs(scaled) < 1e15) return true;
    }
    return false;
}

// `need` (>= 0) rounded up to 2 significant digits, as text.
void format_bound(char* out, long double need) {
    if (need == 0) {
        std::snprintf(out, number_text_size, "0");
        return;
    }
    int exponent = static_cast<int>(std::floor(std::log10(need)));
    long double unit = std::pow(10.0L, exponent - 1);  // of the second digit
    // a little over the quotient, so that its rounding never lowers the bound
    long double digits = std::ceil(need / unit * (1 + 1e-15L));
    if (digits >= 100) {
        digits = 10;
        ++exponent;
    }
    int mantissa = static_cast<int>(digits);
    if (exponent >= -4 && exponent < 2) {
        format_text(out, number_text_size, "%.2g",
                    static_cast<double>(mantissa) * std::pow(10.0, exponent - 1));
    } else {  // the program's form of exponents: sign and three digits
        std::snprintf(out, number_text_size, "%d.%de%c%03d", mantissa / 10, mantissa % 10,
                      exponent < 0 ? '-' : '+', std::abs(exponent));
    }
}

}  // namespace

void format_value(char* out, double value) { format_text(out, number_text_size, "%.15g", value); }

ProvenPoint prove_point(double lo, double hi) {
    ProvenPoint point;
    // 0 where the bound holds it: a tiny middle such as 4.9e-324 says nothing more
    double middle = lo <= 0 && hi >= 0 ? 0 : lo + (hi - lo) / 2;
    format_value(point.x_text, middle);
    point.x = std::strtod(point.x_text, nullptr);
    long double x = point.x;
    long double need =
        std::fmax(x - static_cast<long double>(lo), static_cast<long double>(hi) - x);
    if (!printed_exactly(point.x)) {
        need += std::nextafter(std::fabs(point.x), INFINITY) - std::fabs(point.x);
    }
    format_bound(point.bound_text, need);
    return point;
}
