// graph/tick_steps.cpp: the step of 1, 2 or 5 times a power of ten, and the
// labels of its multiples.
#include "graph/tick_steps.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "expr/double_rounding.h"

namespace {

constexpr double largest_plain = 1e6;   // beyond it, labels take an exponent
constexpr double smallest_step = 1e-4;  // and below this step
constexpr double mantissas[] = {1, 2, 5};
constexpr int largest_decimals = 308;  // 10^d is finite up to here
// Ticks are counted as k * step: within this many steps from zero the
// doubles near a tick lie less than a twentieth of a step apart, so that a
// tick stands where its label says and the ends settle to the right ticks (a
// range narrower than about 1e-13 of its values gets one tick or none).
constexpr double most_steps_from_zero = 1e14;

// The multiples of the step in [lo, hi]: counted from the quotients, whose
// rounding can miss a tick on an end, then settled on the ticks' own values;
// a tick beyond an end by a rounding (a billionth of a step, or two of the
// doubles there) is taken as on it.
void settle_ends(TickSteps* ticks, double lo, double hi) {
    double largest = std::fmax(std::fabs(lo), std::fabs(hi));
    double slack = ticks->step * 1e-9 + largest * 4.5e-16;
    ticks->first = static_cast<long>(std::ceil(lo / ticks->step));
    ticks->last = static_cast<long>(std::floor(hi / ticks->step));
    for (int i = 0; i < 2 && tick_value(*ticks, ticks->first - 1) >= lo - slack; ++i)
        --ticks->first;
    for (int i = 0; i < 2 && tick_value(*ticks, ticks->first) < lo - slack; ++i) ++ticks->first;
    for (int i = 0; i < 2 && tick_value(*ticks, ticks->last + 1) <= hi + slack; ++i) ++ticks->last;
    for (int i = 0; i < 2 && tick_value(*ticks, ticks->last) > hi + slack; ++i) --ticks->last;
}

}  // namespace

TickSteps tick_steps(double lo, double hi, int most) {
    TickSteps ticks = {0, 0, -1, 0, false, 1, 0};
    if (most < 2) return ticks;
    double span = hi - lo;
    // A span of a few of the smallest doubles has no share per tick at all;
    // the share is the double every program computes, held no wider.
    double share = rounded_to_double(span / most);
    if (!(share > 0) || !std::isfinite(span)) return ticks;
    double largest = std::fmax(std::fabs(lo), std::fabs(hi));
    // The smallest step of the three forms that leaves at most `most` ticks:
    // from the power of ten just below span / most upward.
    int power = static_cast<int>(std::floor(std::log10(share))) - 1;
    for (int tries = 0; tries < 8; ++tries, ++power) {
        for (double mantissa : mantissas) {
            TickSteps candidate = ticks;
            candidate.step = rounded_to_double(mantissa * std::pow(10.0, power));
            if (!(candidate.step > 0) || largest / candidate.step > most_steps_from_zero) continue;
            candidate.decimals = power < 0 ? -power : 0;
            candidate.mantissa = static_cast<int>(mantissa);
            candidate.power = power;
            settle_ends(&candidate, lo, hi);
            if (!(candidate.last - candidate.first + 1 <= most)) continue;
            candidate.exponent = largest >= largest_plain || candidate.step < smallest_step;
            return candidate;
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
