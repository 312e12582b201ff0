// graph/tick_steps.cpp: the step of 1, 2 or 5 times a power of ten, and the
// labels of its multiples.
#include "graph/tick_steps.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "expr/number_format.h"

namespace {

constexpr double largest_plain = 1e6;   // beyond it, labels take an exponent
constexpr double smallest_step = 1e-4;  // and below this step
constexpr double mantissas[] = {1, 2, 5};
constexpr int largest_decimals = 308;  // 10^d is finite up to here

}  // namespace

TickSteps tick_steps(double lo, double hi, int most) {
    TickSteps ticks = {0, 0, -1, 0, false};
    double span = hi - lo;
    if (!(span > 0) || !std::isfinite(span) || most < 2) return ticks;
    // The smallest step of the three forms that leaves at most `most` ticks:
    // from the power of ten just below span / most upward.
    int power = static_cast<int>(std::floor(std::log10(span / most))) - 1;
    for (int tries = 0; tries < 8; ++tries, ++power) {
        for (double mantissa : mantissas) {
            double step = mantissa * std::pow(10.0, power);
            // a tick on an end of the range counts, its quotient's rounding aside
            double first = std::ceil(lo / step - 1e-9), last = std::floor(hi / step + 1e-9);
            if (!(last - first + 1 <= most) || !(step > 0)) continue;
            ticks.step = step;
            ticks.first = static_cast<long>(first);
            ticks.last = static_cast<long>(last);
            ticks.decimals = power < 0 ? -power : 0;
            double largest = std::fmax(std::fabs(lo), std::fabs(hi));
            ticks.exponent = largest >= largest_plain || step < smallest_step;
            return ticks;
        }
    }
    return ticks;
}

double tick_value(const TickSteps& ticks, long k) {
    // k / 10^d rather than k * 0.1^d: 3 * 0.1 is 0.30000000000000004; where
    // 10^d overflows (steps below 1e-308) the product is all there is
    if (ticks.decimals > 0 && ticks.decimals <= largest_decimals) {
        return static_cast<double>(k) * (ticks.step * std::pow(10.0, ticks.decimals)) /
               std::pow(10.0, ticks.decimals);
    }
    return static_cast<double>(k) * ticks.step;
}

void tick_label(const TickSteps& ticks, long k, char* text, std::size_t size,
                ExponentDigits exponent_digits) {
    double value = tick_value(ticks, k) + 0.0;  // never "-0"
    if (!ticks.exponent) {
        std::snprintf(text, size, "%.*f", ticks.decimals, value);  // every label the step's digits
        return;
    }
    if (value == 0) {
        std::snprintf(text, size, "0");
        return;
    }
    // as many digits as the step has at the value's exponent, trailing zeros dropped
    int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    int step_exponent = static_cast<int>(std::floor(std::log10(ticks.step)));
    int digits = exponent - step_exponent;
    char mantissa[tick_label_size];
    if (exponent_digits == ExponentDigits::three) {
        format_text(mantissa, sizeof mantissa, "%.*e", digits < 0 ? 0 : digits, value);
    } else {
        std::snprintf(mantissa, sizeof mantissa, "%.*e", digits < 0 ? 0 : digits, value);
    }
    char* e = std::strchr(mantissa, 'e');
    char* end = e;
    while (end > mantissa && end[-1] == '0') --end;
    if (end > mantissa && end[-1] == '.') --end;
    std::snprintf(text, size, "%.*s%s", static_cast<int>(end - mantissa), mantissa, e);
}
