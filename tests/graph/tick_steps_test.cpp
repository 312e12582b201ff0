// tests/graph/tick_steps_test.cpp: the ticks chosen for ranges of every
// kind: the labels people write (every label with the step's digits, no
// rounding noise, no "-0"), as many as fit, never more, the ends included.
#include "graph/tick_steps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> labels(double lo, double hi, int most) {
    TickSteps ticks = tick_steps(lo, hi, most);
    std::vector<std::string> all;
    for (long k = ticks.first; k <= ticks.last; ++k) {
        char text[tick_label_size];
        tick_label(ticks, k, text, sizeof text);
        all.push_back(text);
    }
    return all;
}

struct Case {
    double lo, hi;
    int most;
    std::vector<std::string> labels;
};

TEST(TickSteps, OneTwoOrFiveTimesAPowerOfTenWithTheStepsDigits) {
    const Case cases[] = {
        {-10, 10, 11, {"-10", "-8", "-6", "-4", "-2", "0", "2", "4", "6", "8", "10"}},
        {0, 1, 6, {"0.0", "0.2", "0.4", "0.6", "0.8", "1.0"}},
        {-1, 1, 9, {"-1.0", "-0.5", "0.0", "0.5", "1.0"}},
        {0.1, 0.3, 5, {"0.10", "0.15", "0.20", "0.25", "0.30"}},
        {-4.35, 4.35, 10, {"-4", "-3", "-2", "-1", "0", "1", "2", "3", "4"}},
        {0.29, 0.61, 4, {"0.3", "0.4", "0.5", "0.6"}},
        {-0.05, 0.05, 3, {"-0.05", "0.00", "0.05"}},
        {1e6, 5e6, 5, {"1e+06", "2e+06", "3e+06", "4e+06", "5e+06"}},
        {0, 1e-5, 3, {"0", "5e-06", "1e-05"}},
        {1e300, 3e300, 3, {"1e+300", "2e+300", "3e+300"}},
        {-3.7e-7, 1.2e-7, 6, {"-3e-07", "-2e-07", "-1e-07", "0", "1e-07"}},
        // ticks a few hundred doubles apart: each label the exact multiple
        {1,
         1.0000000000002,
         5,
         {"1e+00", "1.00000000000005e+00", "1.0000000000001e+00", "1.00000000000015e+00",
          "1.0000000000002e+00"}},
        // a range a few doubles wide: the step is wide enough for the doubles
        // to count in, and no tick lies past an end
        {1e17, 1e17 + 16, 11, {"1e+17"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lo) + " to " + std::to_string(c.hi));
        EXPECT_EQ(labels(c.lo, c.hi, c.most), c.labels);
    }
}

TEST(TickSteps, NoRangeGivesNoTicks) {
    for (auto [lo, hi] : {std::pair{1.0, 1.0}, std::pair{2.0, 1.0}, std::pair{-1e308, 1e308},
                          std::pair{0.0, 1.0 / 0.0}, std::pair{0.0, 5e-324}}) {
        EXPECT_TRUE(labels(lo, hi, 10).empty()) << lo << " " << hi;
    }
}

}  // namespace
