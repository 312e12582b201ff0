// Tests the numeric error handler and the checked mathematical functions:
// kinds, the library's names in the messages, and the quiet flag.
#include "expr/math_errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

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

}  // namespace
