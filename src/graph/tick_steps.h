// graph/tick_steps.h: the ticks of an axis as people choose them: every
// multiple of a step of 1, 2 or 5 times a power of ten that lies in the
// range, the step the smallest that gives no more ticks than asked, each
// labelled with the digits the step has ("0.0 0.2 ... 1.0", never
// "0.30000000000000004"; "-1e-06" where the numbers are that small). A label
// is written from the tick's whole multiple of the step, so it is exact
// even where the ticks lie a few doubles apart.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int tick_label_size = 32;

struct TickSteps {
    double step;  // 0 where the range is no range (empty, infinite, not a number)
    long first;   // the first tick is first * step, the last last * step
    long last;
    int decimals;   // the digits after the point the step has (0 for a whole step)
    bool exponent;  // the labels written as d.dde±NN (values past 1e6 or steps below 1e-4)
    int mantissa;   // the step is mantissa (1, 2 or 5) times 10^power
    int power;
};

// The ticks of [lo, hi] (lo < hi), at most `most` of them (at least 2).
TickSteps tick_steps(double lo, double hi, int most);

// How many digits a label's exponent has at least: two, as figures write
// them ("1e+06"), or three, as the screen writes every number ("1e+006").
enum class ExponentDigits : std::uint8_t { two, three };

// The value of tick `k` (first <= k <= last) and its label.
double tick_value(const TickSteps& ticks, long k);
void tick_label(const TickSteps& ticks, long k, char* text, std::size_t size,
                ExponentDigits digits = ExponentDigits::two);
