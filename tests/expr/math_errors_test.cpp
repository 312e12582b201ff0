// Tests the numeric error handler and the checked mathematical functions:
// kinds, the library's names in the messages, and the quiet flag.
#include "expr/math_errors.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "expr/workspace.h"
#include "support/test_support.h"

namespace {

class MathErrorsTest : public ProgramTest {};

struct KindCase {
    int kind;
    const char* message;
};

const KindCase kind_cases[] = {
    {math_domain, "Error 03: The argument of fn is out of its domain.\n"},
    {math_sing, "Error 05: A number approaching +/-infinity was encountered.\n"},
    {math_overflow, "Error 02: Number too large or small to process.\n"},
    {math_underflow, "Error 02: Number too large or small to process.\n"},
    {math_tloss, "Error 04: The argument to fn is too large.\n"},
    {math_ploss, "Error 04: The argument to fn is too large.\n"},
};

// Each kind has its message; the handler sets the flag, prints only while not
// tracing, and tells the library the failure is dealt with.
TEST_F(MathErrorsTest, Kinds) {
    for (bool quiet : {false, true}) {
        for (const auto& c : kind_cases) {
            SCOPED_TRACE(std::to_string(c.kind) + (quiet ? " (quiet)" : ""));
            reset_program();
            workspace.quiet = quiet;
            EXPECT_EQ(report_math_error({c.kind, "fn", 1, 2, 3}), 1);
            EXPECT_TRUE(workspace.error);
            EXPECT_EQ(take_dialogue_output(), quiet ? "" : c.message);
        }
    }
}

struct CheckCase {
    const char* call;
    double (*function)(double);
    double argument;
    const char* message;  // "" when the call succeeds
};

double pow_of_minus_8(double exponent) { return checked_pow(-8, exponent); }
double pow_of_0(double exponent) { return checked_pow(0, exponent); }
double pow_of_10(double exponent) { return checked_pow(10, exponent); }

const char too_large[] = "Error 02: Number too large or small to process.\n";
const char infinity[] = "Error 05: A number approaching +/-infinity was encountered.\n";

const CheckCase check_cases[] = {
    {"sqrt(-4)", checked_sqrt, -4, "Error 03: The argument of sqrt is out of its domain.\n"},
    {"sqrt(0)", checked_sqrt, 0, ""},
    {"log(-1)", checked_log, -1, "Error 03: The argument of log is out of its domain.\n"},
    {"log(0)", checked_log, 0, infinity},
    {"log10(-1)", checked_log10, -1, "Error 03: The argument of log10 is out of its domain.\n"},
    {"log10(0)", checked_log10, 0, infinity},
    {"asin(2)", checked_asin, 2, "Error 03: The argument of asin is out of its domain.\n"},
    {"asin(-1)", checked_asin, -1, ""},
    {"acos(-1.5)", checked_acos, -1.5, "Error 03: The argument of acos is out of its domain.\n"},
    {"pow(-8, 1/3)", pow_of_minus_8, 1.0 / 3,
     "Error 03: The argument of pow is out of its domain.\n"},
    {"pow(-8, 3)", pow_of_minus_8, 3, ""},
    {"pow(0, -1)", pow_of_0, -1, infinity},
    {"pow(0, 0)", pow_of_0, 0, "Error 03: The argument of pow is out of its domain.\n"},
    {"pow(0, 2)", pow_of_0, 2, ""},
    {"pow(10, 400)", pow_of_10, 400, too_large},
    {"pow(10, -400)", pow_of_10, -400, too_large},
    {"exp(1000)", checked_exp, 1000, too_large},
    {"exp(-1000)", checked_exp, -1000, too_large},
    {"exp(700)", checked_exp, 700, ""},
    {"sinh(1000)", checked_sinh, 1000, too_large},
    {"sinh(-1000)", checked_sinh, -1000, too_large},
    {"cosh(1000)", checked_cosh, 1000, too_large},
    {"tanh(1000)", checked_tanh, 1000, ""},
    {"atan(1e308)", checked_atan, 1e308, ""},
    {"sin(1e17)", checked_sin, 1e17, "Error 04: The argument to sin is too large.\n"},
    {"cos(1e9)", checked_cos, 1e9, "Error 04: The argument to cos is too large.\n"},
    {"tan(-1e9)", checked_tan, -1e9, "Error 04: The argument to tan is too large.\n"},
    {"sin(1e8)", checked_sin, 1e8, ""},
};

// The checking layer finds each failure, names the function as the library
// does, and lets every valid argument through with the library's result.
TEST_F(MathErrorsTest, CheckedFunctions) {
    for (const auto& c : check_cases) {
        SCOPED_TRACE(c.call);
        reset_program();
        double result = c.function(c.argument);
        EXPECT_EQ(workspace.error, c.message[0] != '\0');
        EXPECT_EQ(take_dialogue_output(), c.message);
        if (!workspace.error) {
            EXPECT_TRUE(std::isfinite(result));
        }
    }
    EXPECT_EQ(checked_pow(2, 0.5), std::pow(2, 0.5));
    EXPECT_EQ(checked_sin(1), std::sin(1));
    EXPECT_FALSE(workspace.error);
}

// What a checked call gives: the value's bit pattern, the flag and the message.
struct CallOutcome {
    std::uint64_t bits;
    bool error;
    std::string message;
};

CallOutcome outcome_of(double (*function)(double), double argument) {
    workspace.error = false;
    double value = function(argument);
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return {bits, workspace.error, take_dialogue_output()};
}

double pow_3(double base) { return checked_pow(base, 3); }

// splitmix64: the same doubles on every run.
std::uint64_t next_random(std::uint64_t* state) {
    std::uint64_t z = (*state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// The cube is pow's cube: the same double, message and flag, for bases of
// both signs and every size, including cubes beyond the normal doubles and
// cubes that lie exactly halfway between two doubles, where pow may round
// either way.
TEST_F(MathErrorsTest, CubeIsPowsCube) {
    const double infinity = std::numeric_limits<double>::infinity();
    std::vector<double> bases = {
        0, -0.0, 1, -1, 2, -0.5, 3, 1e-5, 1e5,
        // the ends of the ranges the cube treats alike
        0x1p-300, 0x1.0000000000001p-300, 0x1.fffffffffffffp299, 0x1p300, -0x1p-16,
        0x1.fffffffffffffp15, 0x1p16, 0x1.0000000000001p16,
        // cubes just below and beyond the largest double, just above and below
        // the smallest normal one, a subnormal cube, a cube below every double
        5.6e102, -5.7e102, 2.9e-103, -2.8e-103, 1e-105, 1e-110, DBL_MAX, DBL_MIN, DBL_TRUE_MIN,
        infinity, -infinity, NAN};
    // Odd n from 208065 to 262143: n^3 is odd and between 2^53 and 2^54,
    // where the doubles are the even integers.
    for (int n = 208065; n < 262144; n += 2) {
        for (double scale : {1.0, -0x1p-10, 0x1p-20, 0x1p-200, -0x1p150}) {
            bases.push_back(n * scale);
        }
    }
    std::uint64_t state = 3;
    for (int i = 0; i < 200000; ++i) {
        std::uint64_t random = next_random(&state);
        double fraction = 1 + static_cast<double>(random >> 12) * 0x1p-52;
        int spread = i % 2 == 0 ? 20 : 380;  // half of them near 1, half past 2^-300 and 2^300 too
        int exponent = static_cast<int>(random % (2 * spread)) - spread;
        bases.push_back((random & 0x800) != 0 ? -std::ldexp(fraction, exponent)
                                              : std::ldexp(fraction, exponent));
    }
    for (double base : bases) {
        CallOutcome cube = outcome_of(checked_cube, base);
        CallOutcome pow = outcome_of(pow_3, base);
        ASSERT_EQ(cube.bits, pow.bits) << std::hexfloat << base;
        ASSERT_EQ(cube.error, pow.error) << std::hexfloat << base;
        ASSERT_EQ(cube.message, pow.message) << std::hexfloat << base;
    }
}

}  // namespace
