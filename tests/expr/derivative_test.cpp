// tests/expr/derivative_test.cpp: exact derivatives against central
// differences computed in long double, for every function of the table and
// for the operators, sums, products and stored functions; exact for
// polynomials; and marked as missing where none exists.
#include "expr/derivative.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <string>

#include "expr/compile.h"
#include "expr/keyword_table.h"
#include "expr/limits.h"
#include "expr/program.h"
#include "expr/workspace.h"
#include "support/test_support.h"

namespace {

using LongFunction = std::function<long double(long double)>;

// Each test compiles its text into the fixture's one `code` buffer and differentiates it in x, so
// every call overwrites the code and the workspace x that the previous call left.
class DerivativeTest : public ProgramTest {
protected:
    // The jet of `text` in x at `at`.
    bool jet_of(const char* text, double at, Jet* jet) {
        // A result other than 1 is recorded as a failure, but the method still translates and
        // differentiates whatever the buffer then holds.
        EXPECT_EQ(compile_expression(text, code, sizeof code), 1) << text;
        Program program;
        translate_program(code, &program);
        // The point is handed over only through the workspace variable; differentiate_program
        // receives just the index 23 of x.
        workspace.variable['x' - 'a'] = at;
        // The returned flag is false where the expression has no value at all (see the last test);
        // a true result can still carry a jet without derivatives.
        return differentiate_program(program, 'x' - 'a', jet);
    }
    char code[compiled_code_size];
};

// The first and second derivatives of f at x by central differences in long
// double, against the jet, to 1e-7 relative.
void expect_differences(const Jet& jet, const LongFunction& f, double x, const std::string& what) {
    // The second difference divides by h squared, so it gets a wider step: 1e-4 gives a divisor of
    // 1e-8 rather than 1e-12, which keeps the rounding of f from swamping the result.
    const long double h1 = 1e-6L, h2 = 1e-4L;
    long double first = (f(x + h1) - f(x - h1)) / (2 * h1);
    long double second = (f(x + h2) - 2 * f(x) + f(x - h2)) / (h2 * h2);
    // An ASSERT inside a void helper returns from the helper only; the calling loop goes on to its
    // next point.
    ASSERT_TRUE(jet.first_exists && jet.second_exists) << what << " at " << x;
    // The absolute term lets a derivative near zero pass without exact agreement. For example, a
    // slope of 5 is allowed 5e-7 plus 1e-12.
    EXPECT_NEAR(jet.first, static_cast<double>(first), 1e-7 * std::fabs(first) + 1e-12)
        << what << " at " << x;
    // The second derivative is held more loosely, 1e-6 relative and 1e-6 absolute, because the
    // wider step leaves more truncation error in the difference.
    EXPECT_NEAR(jet.second, static_cast<double>(second), 1e-6 * std::fabs(second) + 1e-6)
        << what << " at " << x;
}

TEST_F(DerivativeTest, EveryFunctionOfTheTableMatchesItsCentralDifference) {
    // The keys must spell the names exactly as the function table gives them; a table name without
    // a key here stops the test.
    const std::map<std::string, LongFunction> in_long_double = {
        {"ln", [](long double x) { return logl(x); }},
        {"log", [](long double x) { return log10l(x); }},
        {"sinh", [](long double x) { return sinhl(x); }},
        {"cosh", [](long double x) { return coshl(x); }},
        {"tanh", [](long double x) { return tanhl(x); }},
        {"sin", [](long double x) { return sinl(x); }},
        {"cos", [](long double x) { return cosl(x); }},
        {"tan", [](long double x) { return tanl(x); }},
        {"exp", [](long double x) { return expl(x); }},
        {"asin", [](long double x) { return asinl(x); }},
        {"acos", [](long double x) { return acosl(x); }},
        {"atan", [](long double x) { return atanl(x); }},
        {"abs", [](long double x) { return fabsl(x); }},
        {"sqrt", [](long double x) { return sqrtl(x); }},
    };
    // The points avoid 0 and include negatives, values inside (-1, 1) and values beyond 1, so each
    // function meets its domain edges from several sides.
    const double points[] = {-0.85, -0.3, 0.45, 0.7, 1.3, 2.9};
    int tested = 0;
    const char* table = function_names();
    // Each entry starts with a digit giving the count of characters that follow it. The walk skips
    // that digit plus the count, and stops at the table's terminating zero byte.
    for (const char* entry = table; *entry != '\0'; entry += 1 + (*entry - '0')) {
        // The count covers the name, one character after it and the code character. A four-letter
        // name such as sinh therefore carries the digit 6, which gives a size of 4.
        int size = *entry - '0' - 2;
        char code_character = entry[1 + size + 1];
        // Only entries whose code character is an uppercase letter are treated as functions here.
        if (!(code_character >= 'A' && code_character <= 'Z')) continue;  // mod, div
        std::string name(entry + 1, size);
        auto found = in_long_double.find(name);
        ASSERT_NE(found, in_long_double.end()) << name << " has no case here";
        for (double x : points) {
            long double value = found->second(x);
            // The long-double value is narrowed to double, so a value that overflows double is
            // skipped like a NaN.
            if (!std::isfinite(static_cast<double>(value)) || std::isnan(value)) continue;
            // asin and acos have no real value outside [-1, 1], and ln, log and sqrt have none at
            // or below zero, so those points are left out.
            if (std::fabs(x) > 1 && (name == "asin" || name == "acos")) continue;
            if (x <= 0 && (name == "ln" || name == "log" || name == "sqrt")) continue;
            std::string text = name + "(x)";
            Jet jet;
            ASSERT_TRUE(jet_of(text.c_str(), x, &jet)) << text;
            expect_differences(jet, found->second, x, text);
            ++tested;
        }
    }
    // If the table holds all fourteen names, there are 84 pairs less 10 skipped, giving 74 checks.
    // The bound fails if the walk reaches few entries, since an empty walk would pass every loop
    // above.
    EXPECT_GT(tested, 60);
}

TEST_F(DerivativeTest, OperatorsSumsProductsAndStoredFunctions) {
    // Slot 1 gets both its source text and its compiled code, so that "#1" in the cases below
    // stands for x³.
    std::strcpy(workspace.expression[1], "x^3");
    ASSERT_EQ(compile_expression("x^3", workspace.compiled[1], compiled_code_size), 1);
    struct Case {
        const char* text;
        LongFunction f;
    };
    // "3 div 2*x" is expected to be (3 div 2)·x, which is 1·x, so div is applied before the
    // multiplication.
    const Case cases[] = {
        {"x*sin(x)", [](long double x) { return x * sinl(x); }},
        {"sin(x)/x", [](long double x) { return sinl(x) / x; }},
        {"x^x", [](long double x) { return powl(x, x); }},
        {"x^2.5", [](long double x) { return powl(x, 2.5L); }},
        {"2^x", [](long double x) { return powl(2, x); }},
        {"-x^2+3*x-1/x", [](long double x) { return -x * x + 3 * x - 1 / x; }},
        {"exp(-x^2)*cos(3*x)", [](long double x) { return expl(-x * x) * cosl(3 * x); }},
        {"[k=1,5,,x^k/k]",
         [](long double x) {
             long double s = 0;
             for (int k = 1; k <= 5; ++k) s += powl(x, k) / k;
             return s;
         }},
        {"{k=1,3,,x+k}", [](long double x) { return (x + 1) * (x + 2) * (x + 3); }},
        {"#1+sin(#1)", [](long double x) { return x * x * x + sinl(x * x * x); }},
        {"abs(x-0.1)", [](long double x) { return fabsl(x - 0.1L); }},
        {"sqrt(x*x+1)", [](long double x) { return sqrtl(x * x + 1); }},
        {"3 div 2*x", [](long double x) { return 1 * x; }},
    };
    for (const Case& c : cases) {
        // All three points are positive, which keeps x^x and x^2.5 defined and sin(x)/x and 1/x
        // away from 0. They are also clear of 0.1, where abs(x-0.1) has its corner.
        for (double x : {0.35, 0.8, 1.7}) {
            Jet jet;
            ASSERT_TRUE(jet_of(c.text, x, &jet)) << c.text;
            expect_differences(jet, c.f, x, c.text);
        }
    }
}

TEST_F(DerivativeTest, PolynomialsAreExact) {
    struct Case {
        const char* text;
        double x, first, second;
    };
    const Case cases[] = {
        {"x^3-3*x", 2, 9, 12}, {"x^3-3*x", -1, 0, -6}, {"5*x^2+3*x-7", 1.5, 18, 10},
        {"(x-1)^2", 1, 0, 2},  {"x^4", 3, 108, 108},
    };
    for (const Case& c : cases) {
        Jet jet;
        ASSERT_TRUE(jet_of(c.text, c.x, &jet)) << c.text;
        // The comparison is ==, so any rounding in the jet of these integer results fails the
        // test.
        EXPECT_EQ(jet.first, c.first) << c.text << " at " << c.x;
        EXPECT_EQ(jet.second, c.second) << c.text << " at " << c.x;
    }
}

TEST_F(DerivativeTest, SaysWhereNoDerivativeExists) {
    struct Case {
        const char* text;
        double x;
    };
    const Case cases[] = {
        {"abs(x)", 0},    {"sqrt(x)", 0}, {"x div 2", 1.5},
        {"x mod 3", 1.5}, {"x!", 2.5},    {"asin(x)", 1},
    };
    for (const Case& c : cases) {
        Jet jet;
        // At a corner, a step edge, a non-integer factorial or asin's endpoint, the value exists,
        // so the call still succeeds; only the derivative is marked missing.
        ASSERT_TRUE(jet_of(c.text, c.x, &jet)) << c.text;
        EXPECT_FALSE(jet.first_exists) << c.text << " at " << c.x;
    }
    Jet jet;
    // Where the value itself fails, as with ln(-1) or 1/0, no jet is returned at all.
    EXPECT_FALSE(jet_of("ln(x)", -1, &jet));  // no value: no jet
    EXPECT_FALSE(jet_of("1/x", 0, &jet));
}

}  // namespace
