// tests/graph/log_ticks_test.cpp: the ticks of a logarithmic axis: powers of
// ten, thinned where there are more than asked; 1, 2 and 5 times them on a
// short range; the linear rule where even those are fewer than two; none on
// a range that is no positive range.
#include "graph/log_ticks.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string labels_of(double lo, double hi, int most) {
    std::string labels;
    for (const LogTick& tick : log_ticks(lo, hi, most)) {
        if (!labels.empty()) labels += ' ';
        labels += tick.label;
    }
    return labels;
}

struct TickCase {
    double lo, hi;
    int most;
    const char* labels;
};

TEST(LogTicks, PowersOfTenOrOneTwoFive) {
    const TickCase cases[] = {
        {1, 1000, 11, "1 10 100 1000"},
        {1e-3, 1, 11, "1e-3 0.01 0.1 1"},
        {0.1, 10, 9, "0.1 1 10"},
        {1e5, 1e7, 9, "1e5 1e6 1e7"},
        // more powers than asked: every second, every hundredth
        {1, 1e9, 9, "1 100 10000 1e6 1e8"},
        {1e-300, 1e300, 9, "1e-300 1e-200 1e-100 1 1e100 1e200 1e300"},
        // an end that is a power of ten but for its rounding still counts
        {0.1000000000000001, 9.999999999999998, 9, "0.1 1 10"},
        // fewer than three powers of ten: 1, 2 and 5 times them
        {1, 10, 11, "1 2 5 10"},
        {5.62, 177.8, 11, "10 20 50 100"},
        {0.003, 0.06, 9, "5e-3 0.01 0.02 0.05"},
        // more of those than asked: the two powers of ten
        {1, 10, 3, "1 10"},
        // fewer than two: the linear rule
        {2, 4, 9, "2.0 2.5 3.0 3.5 4.0"},
    };
    for (const TickCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.lo) + " to " + std::to_string(c.hi));
        EXPECT_EQ(labels_of(c.lo, c.hi, c.most), c.labels);
    }
}

TEST(LogTicks, NoPositiveRangeGivesNoTicks) {
    for (auto [lo, hi] :
         {std::pair{0.0, 10.0}, {-1.0, 10.0}, {10.0, 1.0}, {5.0, 5.0}, {1.0, 1.0 / 0.0}}) {
        EXPECT_TRUE(log_ticks(lo, hi, 9).empty()) << lo << " " << hi;
    }
}

}  // namespace
