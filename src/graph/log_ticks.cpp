// graph/log_ticks.cpp: the powers of ten of a logarithmic axis, their
// multiples by 2 and 5 on a short range, and their labels.
#include "graph/log_ticks.h"

#include <cmath>
#include <cstdio>

namespace {

// Powers of ten written out plainly: from 0.01 to 10000.
constexpr int lowest_plain = -2;
constexpr int highest_plain = 4;
// A tick on an end of the range counts, its rounding aside.
constexpr double end_slack = 1e-9;
constexpr int mantissas[] = {1, 2, 5};

LogTick tick_of(int mantissa, int exponent) {
    LogTick tick;
    tick.value = mantissa * std::pow(10.0, exponent);
    if (exponent < lowest_plain || exponent > highest_plain) {
        std::snprintf(tick.label, sizeof tick.label, "%de%d", mantissa, exponent);
    } else if (exponent < 0) {
        std::snprintf(tick.label, sizeof tick.label, "%.*f", -exponent, tick.value);
    } else {
        std::snprintf(tick.label, sizeof tick.label, "%.0f", tick.value);
    }
    return tick;
}

bool inside(double value, double lo, double hi) {
    double position = std::log10(value);
    return position >= std::log10(lo) - end_slack && position <= std::log10(hi) + end_slack;
}

// The next stride after `stride` among 1, 2, 3, 5, 10, 20, 30, 50, 100 ...
int next_stride(int stride) {
    int power = 1;
    while (stride >= 10 * power) power *= 10;
    int mantissa = stride / power;
    return (mantissa == 1 ? 2 : mantissa == 2 ? 3 : mantissa == 3 ? 5 : 10) * power;
}

// The powers of ten in the range; where there would be more than `most`,
// those whose exponent a stride of 2, 3, 5, 10, 20 ... divides.
std::vector<LogTick> decades(double lo, double hi, int most) {
    std::vector<LogTick> ticks;
    double first = std::ceil(std::log10(lo) - end_slack);
    double last = std::floor(std::log10(hi) + end_slack);
    if (!(first <= last)) return ticks;
    for (int stride = 1; ticks.empty() || static_cast<int>(ticks.size()) > most;
         stride = next_stride(stride)) {
        ticks.clear();
        for (int exponent = static_cast<int>(first); exponent <= static_cast<int>(last);
             ++exponent) {
            if (exponent % stride == 0) ticks.push_back(tick_of(1, exponent));
        }
        if (ticks.empty()) break;  // no exponent the stride divides
    }
    return ticks;
}

// The numbers 1, 2 and 5 times a power of ten in the range.
std::vector<LogTick> one_two_five(double lo, double hi) {
    std::vector<LogTick> ticks;
    int first = static_cast<int>(std::floor(std::log10(lo))) - 1;
    int last = static_cast<int>(std::floor(std::log10(hi))) + 1;
    for (int exponent = first; exponent <= last; ++exponent) {
        for (int mantissa : mantissas) {
            LogTick tick = tick_of(mantissa, exponent);
            if (inside(tick.value, lo, hi)) ticks.push_back(tick);
        }
    }
    return ticks;
}

}  // namespace

std::vector<LogTick> log_ticks(double lo, double hi, int most) {
    if (!(lo > 0 && lo < hi) || !std::isfinite(hi) || most < 2) return {};
    std::vector<LogTick> powers = decades(lo, hi, most);
    if (powers.size() >= 3) return powers;
    std::vector<LogTick> short_range = one_two_five(lo, hi);
    int count = static_cast<int>(short_range.size());
    if (count >= 2 && count <= most) return short_range;
    if (powers.size() == 2) return powers;
    std::vector<LogTick> ticks;
    TickSteps steps = tick_steps(lo, hi, most);
    for (long k = steps.first; k <= steps.last; ++k) {
        LogTick tick;
        tick.value = tick_value(steps, k);
        tick_label(steps, k, tick.label, sizeof tick.label);
        ticks.push_back(tick);
    }
    return ticks;
}
