// tests/analysis/proven_point_test.cpp: a point as printed, with a bound that
// holds the interval it came from for the decimal numbers printed, rounded
// up to 2 digits, in the program's form of exponents.
#include "analysis/proven_point.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

TEST(ProvenPoint, BoundsHoldTheIntervalAsPrinted) {
    struct Case {
        double lo, hi;
        const char* x;
        const char* bound;
    };
    const Case cases[] = {
        {0, 0, "0", "0"},
        {2, 2, "2", "0"},  // exact: nothing to add
        // the smallest double each side of 0: 4.94e-324 rounded up
        {-4.9406564584124654e-324, 4.9406564584124654e-324, "0", "5.0e-324"},
        {1, std::nextafter(1.0, 2.0), "1", "2.3e-016"},  // 2.2e-16 rounded up
        {0.1, 0.1, "0.1", "1.4e-017"},                   // the decimal 0.1 is no double
        {3.1415926535897931, 3.1415926535897936, "3.14159265358979", "4.0e-015"},
        {1e-3, 1.5e-3, "0.00125", "0.00026"},  // a margin for the decimal x: up
    };
    for (const Case& c : cases) {
        ProvenPoint point = prove_point(c.lo, c.hi);
        EXPECT_STREQ(point.x_text, c.x) << c.lo << " " << c.hi;
        EXPECT_STREQ(point.bound_text, c.bound) << c.lo << " " << c.hi;
        long double x = std::strtold(point.x_text, nullptr);
        long double bound = std::strtold(point.bound_text, nullptr);
        EXPECT_LE(x - bound, static_cast<long double>(c.lo));
        EXPECT_GE(x + bound, static_cast<long double>(c.hi));
    }
}

}  // namespace
