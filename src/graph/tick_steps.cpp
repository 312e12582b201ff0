// graph/tick_steps.cpp: the step of 1, 2 or 5 times a power of ten, and the
// labels of its multiples.
#include "graph/tick_steps.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr double largest_plain = 1e6;   // beyond it, labels take an exponent
constexpr double smallest_step = 1e-4;  // and below this step
constexpr double mantissas[] = {1, 2, 5};
constexpr int largest_decimals = 308;  // 10^d is finite up to here
// Ticks are counted as k * step with k a double: beyond this many steps from
// zero a quotient's rounding could count a tick past the range's end, or put
// it a sizeable part of a step from where its label says.
constexpr double most_steps_from_zero = 4e15;

}  // namespace

TickSteps tick_steps(double lo, double hi, int most) {
    TickSteps ticks = {0, 0, -1, 0, false, 1, 0};
    double span = hi - lo;
    // (a span of a few of the smallest doubles has no share per tick at all)
    if (most < 2 || !(span / most > 0) || !std::isfinite(span)) return ticks;
    double largest = std::fmax(std::fabs(lo), std::fabs(hi));
    // The smallest step of the three forms that leaves at most `most` ticks:
    // from the power of ten just below span / most upward.
    int power = static_cast<int>(std::floor(std::log10(span / most))) - 1;
    for (int tries = 0; tries < 8; ++tries, ++power) {
        for (double mantissa : mantissas) {
            double step = mantissa * std::pow(10.0, power);
            // a tick on an end of the range counts, its quotient's rounding aside
            double first = std::ceil(lo / step - 1e-9), last = std::floor(hi / step + 1e-9);
            if (!(last - first + 1 <= most) || !(step > 0)) continue;
            if (largest / step > most_steps_from_zero) continue;
            ticks.step = step;
            ticks.first = static_cast<long>(first);
            ticks.last = static_cast<long>(last);
            ticks.decimals = power < 0 ? -power : 0;
            ticks.mantissa = static_cast<int>(mantissa);
            ticks.power = power;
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
    // The tick is n * 10^power: its digits are those of n, exactly.
    long long n = static_cast<long long>(k) * ticks.mantissa;
    std::string digits = std::to_string(n < 0 ? -n : n);
    std::string label = n < 0 ? "-" : "";
    if (!ticks.exponent) {
        if (ticks.power >= 0) {
            label +=
                n == 0 ? "0" : digits + std::string(static_cast<std::size_t>(ticks.power), '0');
        } else {
            std::size_t decimals = static_cast<std::size_t>(-ticks.power);
            if (digits.size() <= decimals) digits.insert(0, decimals + 1 - digits.size(), '0');
            label += digits.substr(0, digits.size() - decimals) + "." +
                     digits.substr(digits.size() - decimals);
        }
    } else if (n == 0) {
        label = "0";
    } else {
        // d.ddd with the trailing zeros dropped, and the exponent of the first digit
        int exponent = static_cast<int>(digits.size()) - 1 + ticks.power;
        std::size_t last = digits.find_last_not_of('0');
        label += digits.substr(0, 1);
        if (last > 0) label += "." + digits.substr(1, last);
        int least = exponent_digits == ExponentDigits::three ? 3 : 2;
        char power[16];
        std::snprintf(power, sizeof power, "e%c%0*d", exponent < 0 ? '-' : '+', least,
                      exponent < 0 ? -exponent : exponent);
        label += power;
    }
    std::snprintf(text, size, "%s", label.c_str());
}
