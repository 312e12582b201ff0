// tests/expr/large_angles_test.cpp: sin, cos and tan of large arguments by
// the exact reduction against the C library's (whose reduction is exact for
// every argument): within one unit in the last place (two for tan), over the
// whole range and at arguments that come close to a multiple of pi/2.
#include "expr/large_angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

// One unit in the last place of `value`.
double ulp(double value) { return std::nextafter(std::fabs(value), INFINITY) - std::fabs(value); }

// How many units in the last place `got` lies from `want`.
double ulps_apart(double got, double want) { return std::fabs(got - want) / ulp(want); }

std::vector<double> large_arguments() {
    std::vector<double> found = {large_angle_start, 1e8, 123456789.0, 99999999.0,
                                 std::nextafter(large_angle_end, 0.0)};
    std::mt19937_64 random(3);
    std::uniform_real_distribution<double> exponent(std::log(large_angle_start),
                                                    std::log(large_angle_end));
    for (int i = 0; i < 20000; ++i) found.push_back(std::exp(exponent(random)));
    for (int k = 1500000; k < 1500000 + 2000; ++k) found.push_back(k);  // a sum's indices
    // the doubles nearest the multiples of pi/2 that best approach a double
    for (double multiple : {1029249.0 * 2, 6381956.0, 66317.0 * 1024, 411557987.0}) {
        double near = multiple * (M_PI / 2);
        for (int step = -2; step <= 2; ++step) found.push_back(near + step * ulp(near));
    }
    for (std::size_t i = 0, n = found.size(); i < n; ++i) found.push_back(-found[i]);
    return found;
}

TEST(LargeAngles, WithinOneUnitOfTheLibrary) {
    double worst_sin = 0, worst_cos = 0, worst_tan = 0;
    for (double x : large_arguments()) {
        ASSERT_TRUE(is_large_angle(x)) << x;
        worst_sin = std::max(worst_sin, ulps_apart(large_angle_sin(x), std::sin(x)));
        worst_cos = std::max(worst_cos, ulps_apart(large_angle_cos(x), std::cos(x)));
        worst_tan = std::max(worst_tan, ulps_apart(large_angle_tan(x), std::tan(x)));
    }
    EXPECT_LE(worst_sin, 1.0);
    EXPECT_LE(worst_cos, 1.0);
    // the odd quadrants' tangent is a quotient, which rounds once more
    EXPECT_LE(worst_tan, 2.0);
}

TEST(LargeAngles, ReducesToAQuarterTurnAtMost) {
    for (double x : large_arguments()) {
        ReducedAngle angle = reduce_large_angle(x);
        ASSERT_LE(std::fabs(angle.head), M_PI / 4 * 1.0000001) << x;
        ASSERT_LE(std::fabs(angle.tail), ulp(angle.head)) << x;
        ASSERT_GE(angle.quadrant, 0);
        ASSERT_LE(angle.quadrant, 3);
    }
}

TEST(LargeAngles, OnlyTheRangeIsTaken) {
    const double outside[] = {0.0, 1.0, -3.0, 1e6, 1.49e6, 1.1e9, -2e9, 1e300, HUGE_VAL, NAN};
    for (double x : outside) EXPECT_FALSE(is_large_angle(x)) << x;
    EXPECT_TRUE(is_large_angle(-1.5e6));
}

}  // namespace
