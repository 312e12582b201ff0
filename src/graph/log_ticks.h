// graph/log_ticks.h: the ticks of a logarithmic axis as people label one:
// every power of ten in the range ("0.01 0.1 1 10 100"; "1e-3", "1e5" where
// the numbers are smaller or larger), only every second, third, fifth,
// tenth ... of them where there are more than asked. A range that holds
// fewer than three powers of ten takes the numbers 1, 2 and 5 times a power
// of ten in it ("2 5 10 20 50") when there are two of them or more and no
// more than asked; failing that, the powers of ten if there are two; failing that,
// the ticks of a linear axis (tick_steps.h).
#pragma once

#include <vector>

#include "graph/tick_steps.h"

struct LogTick {
    double value;
    char label[tick_label_size];
};

// The ticks of [lo, hi] (0 < lo < hi), at most `most` of them (at least 2),
// in increasing order; none where the range is no range.
std::vector<LogTick> log_ticks(double lo, double hi, int most);
