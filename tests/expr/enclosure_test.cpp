// tests/expr/enclosure_test.cpp: every row's enclosure rule against long
// double values on edge and random arguments: the values anywhere in the
// interval lie in the value's enclosure; the mean slope across the interval
// lies in the first derivative's, and the second divided difference (half
// the second derivative somewhere inside) in the second's; a failure
// anywhere inside is flagged. A row of the table without a long-double form
// here fails. Then whole programs: a 1000-term sum stays tight, and jumps
// and failures are flagged.
#include "expr/enclosure.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "expr/compile.h"
#include "expr/limits.h"
#include "expr/math_errors.h"
#include "expr/program.h"
#include "expr/workspace.h"
#include "support/test_support.h"

namespace {

using LongForm = std::function<long double(long double a, long double b)>;
// NaN marks a point where the evaluator would fail. Every comparison with NaN is false, so the
// checks test for it with isnan rather than by comparison.
constexpr long double undefined = NAN;

// The argument is truncated toward zero, so 3.7 gives 3!, which is 6. Negatives, and anything
// whose truncation exceeds 170, count as failures.
long double factorial_of(long double b) {
    if (b < 0 || truncl(b) > 170) return undefined;
    long double p = 1;
    for (int k = static_cast<int>(truncl(b)); k >= 1; --k) p *= k;
    return p;
}

long double power_of(long double a, long double b) {
    // A zero base is defined only for a positive exponent, and a negative base only for an integer
    // exponent. So (-2)^3 gives -8 and (-8)^0.5 is a failure.
    if (a == 0) return b > 0 ? 0 : undefined;
    if (a < 0 && b != truncl(b)) return undefined;
    return powl(a, b);
}

long double trigonometric(long double (*f)(long double), long double b) {
    // An argument whose magnitude reaches partial_loss_limit is treated as a failure for sin, cos
    // and tan.
    return fabsl(b) >= partial_loss_limit ? undefined : f(b);
}

// The rows' arithmetic on reals; NaN where the evaluator fails.
const std::map<std::string, LongForm>& long_forms() {
    // The keys must match the operation names that the row table turns into text. Binary forms use
    // both a and b; unary forms read only b, except squaring, which reads a.
    static const std::map<std::string, LongForm> forms = {
        {"add", [](long double a, long double b) { return a + b; }},
        {"add_number", [](long double a, long double b) { return a + b; }},
        {"add_variable", [](long double a, long double b) { return a + b; }},
        {"subtract", [](long double a, long double b) { return a - b; }},
        {"multiply", [](long double a, long double b) { return a * b; }},
        {"multiply_number", [](long double a, long double b) { return a * b; }},
        {"multiply_variable", [](long double a, long double b) { return a * b; }},
        {"divide", [](long double a, long double b) { return b == 0 ? undefined : a / b; }},
        {"divide_number", [](long double a, long double b) { return b == 0 ? undefined : a / b; }},
        {"divide_variable",
         [](long double a, long double b) { return b == 0 ? undefined : a / b; }},
        {"floor_divide",
         [](long double a, long double b) { return b == 0 ? undefined : floorl(a / b); }},
        {"remainder",
         [](long double a, long double b) {
             // Both operands are truncated to integers first. Either one past the 32-bit int
             // range, or a zero divisor, is a failure.
             long double ta = truncl(a), tb = truncl(b);
             if (fabsl(ta) > 2147483647.0L || fabsl(tb) > 2147483647.0L || tb == 0) {
                 return undefined;
             }
             // fmodl keeps the dividend's sign: -7 and 2 give -1, while 7 and -2 give 1.
             return fmodl(ta, tb);
         }},
        {"power", power_of},
        {"squaring", [](long double a, long double) { return a * a; }},
        {"square", [](long double, long double b) { return b * b; }},
        {"square_variable", [](long double, long double b) { return b * b; }},
        {"cube", [](long double, long double b) { return b * b * b; }},
        {"cube_variable", [](long double, long double b) { return b * b * b; }},
        {"negate", [](long double, long double b) { return -b; }},
        {"factorial", [](long double, long double b) { return factorial_of(b); }},
        {"absolute", [](long double, long double b) { return fabsl(b); }},
        {"ln", [](long double, long double b) { return b > 0 ? logl(b) : undefined; }},
        {"log10", [](long double, long double b) { return b > 0 ? log10l(b) : undefined; }},
        {"sinh", [](long double, long double b) { return sinhl(b); }},
        {"cosh", [](long double, long double b) { return coshl(b); }},
        {"tanh", [](long double, long double b) { return tanhl(b); }},
        {"sin", [](long double, long double b) { return trigonometric(sinl, b); }},
        {"cos", [](long double, long double b) { return trigonometric(cosl, b); }},
        {"tan", [](long double, long double b) { return trigonometric(tanl, b); }},
        {"exp", [](long double, long double b) { return expl(b); }},
        {"asin", [](long double, long double b) { return fabsl(b) <= 1 ? asinl(b) : undefined; }},
        {"acos", [](long double, long double b) { return fabsl(b) <= 1 ? acosl(b) : undefined; }},
        {"atan", [](long double, long double b) { return atanl(b); }},
        {"sqrt", [](long double, long double b) { return b >= 0 ? sqrtl(b) : undefined; }},
    };
    return forms;
}

// The field taken holds the row's operand count, and only rows with 2 also get the check with a
// varying. The field leaf is true when the row's enclosure column is the token leaf.
struct Row {
    Operation operation;
    const char* name;
    int taken;
    bool leaf;
};

const std::vector<Row>& rows() {
    // The operations macro expands the row macro once per operation with thirteen columns. Only
    // the name, the taken count and the enclosure column are kept.
    static const std::vector<Row> all = {
#define TARVEX_TEST_ROW(name, code, keyword, precedence, taken, left, direct, apply, lanes, value, \
                        fails, derivative, enclosure)                                              \
    {Operation::name, #name, taken, std::string(#enclosure) == "leaf"},
        TARVEX_OPERATIONS(TARVEX_TEST_ROW)
#undef TARVEX_TEST_ROW
    };
    return all;
}

// A real value as the evaluator would give it: NaN past the largest double.
long double defined_value(const LongForm& f, long double a, long double b) {
    long double v = f(a, b);
    // A result past DBL_MAX counts as a failure, as it would in double. For example, exp(710) is
    // about 2.2e308, which exceeds DBL_MAX.
    return fabsl(v) <= DBL_MAX ? v : undefined;
}

// The allowance is eight long-double epsilons relative to the value, plus a tiny absolute term so
// that a zero value still gets a margin above nothing.
long double slack(long double v) { return 8 * LDBL_EPSILON * fabsl(v) + 1e-4950L; }

// Checks the rule of one row with one operand ranging over x and the other
// fixed at `other` (the variable is b when `in_b`).
void check_rule(const Row& row, const LongForm& f, Interval x, double other, bool in_b,
                std::mt19937_64* random) {
    Enclosure var = variable_enclosure(x);
    Enclosure fixed = constant_enclosure(point_interval(other));
    // The varying operand enters as a variable enclosure over x, and the other as a constant
    // point. in_b decides which side each one takes.
    Enclosure r = in_b ? enclose_operation(row.operation, fixed, var)
                       : enclose_operation(row.operation, var, fixed);
    auto at = [&](long double t) {
        return in_b ? defined_value(f, other, t) : defined_value(f, t, other);
    };
    std::string what = std::string(row.name) + " over [" + std::to_string(x.lo) + ", " +
                       std::to_string(x.hi) + "] (" + (in_b ? "b" : "a") + " varies, the other " +
                       std::to_string(other) + ")";
    std::uniform_real_distribution<double> unit(0, 1);
    // There are nine samples in all: both ends, the midpoint and six uniform random points inside.
    std::vector<long double> samples = {x.lo, x.hi,
                                        x.lo + (static_cast<long double>(x.hi) - x.lo) / 2};
    for (int i = 0; i < 6; ++i) {
        samples.push_back(x.lo + (static_cast<long double>(x.hi) - x.lo) * unit(*random));
    }
    bool all_defined = true;
    for (long double t : samples) {
        long double v = at(t);
        if (std::isnan(v)) {
            all_defined = false;
            // An undefined sample is acceptable only if the enclosure admits failure, either
            // possibly (may_fail) or certainly (fails).
            EXPECT_TRUE(r.may_fail || r.fails)
                << what << ": undefined at " << static_cast<double>(t);
            continue;
        }
        // Any defined sample rules out certain failure, and this ASSERT then ends this rule check.
        ASSERT_FALSE(r.fails) << what << ": defined at " << static_cast<double>(t);
        EXPECT_TRUE(v >= r.value.lo - slack(v) && v <= r.value.hi + slack(v))
            << what << ": " << static_cast<double>(v) << " at " << static_cast<double>(t)
            << " outside [" << r.value.lo << ", " << r.value.hi << "]";
    }
    // The derivative checks need every sample defined, a positive width and a known first
    // derivative. Otherwise the differences below would be meaningless.
    if (!all_defined || x.lo == x.hi || !r.first_known) return;
    // the mean value theorem: the slope between the ends is the derivative somewhere inside
    long double w = static_cast<long double>(x.hi) - x.lo;
    long double f0 = at(x.lo), f1 = at(x.hi), fm = at(x.lo + w / 2);
    long double slope = (f1 - f0) / w;
    // Each end value may be off by its slack, so the slope may be off by their sum divided by the
    // width.
    long double tolerance = (slack(f0) + slack(f1)) / w;
    EXPECT_TRUE(slope >= r.first.lo - tolerance && slope <= r.first.hi + tolerance)
        << what << ": mean slope " << static_cast<double>(slope) << " outside [" << r.first.lo
        << ", " << r.first.hi << "]";
    if (!r.second_known) return;
    // For f = t² over [0, 2], this gives 4·(4-2·1+0)/4 = 2, which is f'' exactly.
    long double second = 4 * (f1 - 2 * fm + f0) / (w * w);  // 2 f[x0, xm, x1]
    // The weights 1, -2 and 1 times 4/w² bound the rounding by 4(s0+2sm+s1)/w². The factor 8
    // doubles that bound.
    long double tolerance2 = 8 * (slack(f0) + 2 * slack(fm) + slack(f1)) / (w * w);
    EXPECT_TRUE(second >= r.second.lo - tolerance2 && second <= r.second.hi + tolerance2)
        << what << ": second difference " << static_cast<double>(second) << " outside ["
        << r.second.lo << ", " << r.second.hi << "]";
}

TEST(EnclosureRuleTest, EveryRowHoldsItsValuesAndDerivativesInLongDouble) {
    // A fixed seed makes the random points repeat from run to run.
    std::mt19937_64 random(38);
    std::uniform_real_distribution<double> unit(0, 1);
    // Besides 0 and tiny values, the centres sit at domain edges: π/2 and π for the trigonometric
    // rows, 170 for the factorial, and 709.7 and 710.5, which straddle exp's overflow near 709.78.
    std::vector<double> centres = {0,     1e-300,
                                   1e-8,  0.5,
                                   1,     1.5707963267948966,
                                   2,     3.141592653589793,
                                   10,    100,
                                   170,   700,
                                   709.7, 710.5,
                                   1e8,   2e8,
                                   2.2e8, 1e300};
    // Twenty more centres are added, log-uniform between 1e-6 and 1e3. The index i is never read.
    for (std::size_t i = centres.size(), n = 0; n < 20; ++n) {
        (void)i;
        centres.push_back(std::pow(10.0, -6 + 9 * unit(random)));
    }
    const std::vector<double> others = {-3, -2, -1, -0.5, 0, 0.1, 0.5, 1, 2, 2.5, 3, 10};
    int checked_rows = 0;
    for (const Row& row : rows()) {
        // Leaf rows take no operands and are skipped.
        if (row.leaf) continue;
        auto form = long_forms().find(row.name);
        // A non-leaf row without a form here is a failure rather than a silent gap.
        if (form == long_forms().end()) {
            ADD_FAILURE() << "no long-double form for the row " << row.name;
            continue;
        }
        ++checked_rows;
        for (double centre : centres) {
            for (double sign : {1.0, -1.0}) {
                double c = sign * centre;
                double scale = std::fmax(1.0, std::fabs(c));
                // Widths are 0 (a point), 1e-9 and 1e-3 of the magnitude (taken as at least 1),
                // and a fixed 0.7. For c = -700 this gives widths of 0, 7e-7, 0.7 and 0.7.
                for (double w : {0.0, 1e-9 * scale, 1e-3 * scale, 0.7}) {
                    Interval x = {c, c + w};
                    for (double other : others) {
                        check_rule(row, form->second, x, other, true, &random);
                        // b varies for every row; a varies only for rows with two operands, with b
                        // then held fixed.
                        if (row.taken == 2) check_rule(row, form->second, x, other, false, &random);
                    }
                }
            }
        }
    }
    // Equality means every form here was matched by some row, so a form without a row also fails.
    EXPECT_EQ(checked_rows, static_cast<int>(long_forms().size()));
}

class EnclosureTest : public ProgramTest {
protected:
    // The step counter starts at zero and is not inspected afterwards. A failed enclosure is
    // recorded, and the default Enclosure is returned.
    Enclosure enclose(const char* text, Interval x) {
        EXPECT_EQ(compile_expression(text, code, sizeof code), 1) << text;
        translate_program(code, &program);
        Enclosure r;
        std::uint64_t steps = 0;
        EXPECT_TRUE(enclose_program(program, 'x' - 'a', x, &r, &steps)) << text;
        return r;
    }
    char code[compiled_code_size];
    Program program;
};

TEST_F(EnclosureTest, AThousandTermSumIsEnclosedTightlyAtAPointAndHoldsItsValue) {
    // sum sin(k x)/k at x = 1, in long double
    long double truth = 0;
    for (int k = 1; k <= 1000; ++k) truth += sinl(k * 1.0L) / k;
    // A point interval at 1 must hold the long-double sum. Its width must also stay below 1e-12
    // despite the rounding of a thousand terms.
    Enclosure r = enclose("[k=1,1000,,sin(k*x)/k]", {1, 1});
    EXPECT_LE(r.value.lo, truth);
    EXPECT_GE(r.value.hi, truth);
    EXPECT_LT(width(r.value), 1e-12);
    // At this point every term is defined and continuous, so neither flag may be raised.
    EXPECT_FALSE(r.may_fail || r.may_jump);
}

TEST_F(EnclosureTest, JumpsAndFailuresInsideAreFlagged) {
    // [0.9, 1.1] contains the step of x div 1 at 1, while [0.1, 0.9] does not.
    EXPECT_TRUE(enclose("x div 1", {0.9, 1.1}).may_jump);
    EXPECT_FALSE(enclose("x div 1", {0.1, 0.9}).may_jump);
    EXPECT_TRUE(enclose("x mod 2", {1.5, 2.5}).may_jump);
    EXPECT_TRUE(enclose("1/x", {-1, 1}).may_fail);
    EXPECT_TRUE(enclose("ln(x)", {-1, -0.5}).fails);
    EXPECT_TRUE(enclose("sqrt(x)", {-1, 1}).may_fail);
    // [1.5, 1.6] contains π/2 (about 1.5708), where tan has no value. [1.5, 1.57] stops short of
    // it.
    EXPECT_TRUE(enclose("tan(x)", {1.5, 1.6}).may_fail);
    EXPECT_FALSE(enclose("tan(x)", {1.5, 1.57}).may_fail);
    // the same value on both sides makes an exact 0 where the forms allow it
    Enclosure zero = enclose("x-abs(x)", {0.25, 0.25});
    EXPECT_EQ(zero.value.lo, 0);
    EXPECT_EQ(zero.value.hi, 0);
    Enclosure exact = enclose("sin(x)", {0, 0});
    EXPECT_EQ(exact.value.lo, 0);
    EXPECT_EQ(exact.value.hi, 0);
}

// Where the derivative may not exist at a point (abs's corner, a step's
// edge) the enclosure says so, even at a single point; beside it, or where
// the corner is flat, it does not.
TEST_F(EnclosureTest, CornersAndStepEdgesAreFlagged) {
    struct Case {
        const char* text;
        Interval x;
        bool corner;
    };
    // abs(x²) is flat at its minimum, so it has no corner. abs(2) div 1 does not depend on x, so
    // its constant step is no edge.
    const Case cases[] = {
        {"abs(x)", {0, 0}, true},
        {"abs(x)", {-1, 1}, true},
        {"abs(x)", {0.5, 0.5}, false},
        {"abs(x^2)", {0, 0}, false},
        {"2*abs(x-1)", {1, 1}, true},
        {"x div 1", {2, 2}, true},
        {"x div 1", {2, 2.5}, true},
        {"x div 1", {2.5, 2.5}, false},
        {"x mod 3", {3, 3}, true},
        {"x mod 3", {2.5, 2.5}, false},
        {"x!", {2, 2}, true},
        {"x!", {2.5, 2.5}, false},
        {"sin(x)+abs(x)", {0, 0}, true},
        {"abs(2) div 1", {0, 0}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(enclose(c.text, c.x).corner, c.corner)
            << c.text << " on " << c.x.lo << "," << c.x.hi;
    }
}

// x and y over a square: the values hold at every sampled point of it (in
// long double); the derivatives are unknown where y enters, the flags hold.
TEST_F(EnclosureTest, ASecondVariableRangesOverItsIntervalToo) {
    struct Case {
        const char* text;
        Interval x, y;
        std::function<long double(long double, long double)> f;
    };
    const Case cases[] = {
        {"x^2+y^2-1", {0.5, 0.6}, {-0.8, 0.7}, [](auto x, auto y) { return x * x + y * y - 1; }},
        {"x^3+y^3-3*x*y",
         {-0.1, 0.2},
         {1, 1.5},
         [](auto x, auto y) { return x * x * x + y * y * y - 3 * x * y; }},
        {"sin(x*y)+x/y", {1, 1.1}, {2, 2.5}, [](auto x, auto y) { return sinl(x * y) + x / y; }},
        {"abs(x)+abs(y)-5",
         {-0.1, 0.1},
         {4.9, 5.1},
         [](auto x, auto y) { return fabsl(x) + fabsl(y) - 5; }},
        {"y-sin(1/x)", {0.01, 0.02}, {-0.3, 0.3}, [](auto x, auto y) { return y - sinl(1 / x); }},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(compile_expression(c.text, code, sizeof code), 1) << c.text;
        translate_program(code, &program);
        Enclosure r;
        std::uint64_t steps = 0;
        // This overload takes a second variable index and interval, so y ranges over its whole
        // interval as x does.
        ASSERT_TRUE(enclose_program(program, 'x' - 'a', c.x, 'y' - 'a', c.y, &r, &steps)) << c.text;
        // Once y varies, the derivatives in x are no longer known, which is why both flags must be
        // false.
        EXPECT_FALSE(r.first_known || r.second_known) << c.text;
        // This is a 17 by 17 grid that includes the corners. Containment is tested with no slack.
        for (int i = 0; i <= 16; ++i) {
            for (int j = 0; j <= 16; ++j) {
                long double x = c.x.lo + (c.x.hi - c.x.lo) * i / 16.0L;
                long double y = c.y.lo + (c.y.hi - c.y.lo) * j / 16.0L;
                long double v = c.f(x, y);
                EXPECT_TRUE(r.value.lo <= v && v <= r.value.hi)
                    << c.text << " at " << static_cast<double>(x) << ", " << static_cast<double>(y);
            }
        }
    }

    auto over = [&](const char* text, Interval x, Interval y, Enclosure* r) {
        EXPECT_EQ(compile_expression(text, code, sizeof code), 1) << text;
        translate_program(code, &program);
        std::uint64_t steps = 0;
        return enclose_program(program, 'x' - 'a', x, 'y' - 'a', y, r, &steps);
    };
    Enclosure r;
    // Each product by zero gives an exact zero even over the wide square, with no failure flag.
    ASSERT_TRUE(over("0*(2*x+y)-3*0", {-5, 5}, {-5, 5}, &r));
    EXPECT_EQ(r.value.lo, 0);
    EXPECT_EQ(r.value.hi, 0);
    EXPECT_FALSE(r.may_fail);
    // x·y spans 0 when y ranges over [-1, 1], so the division may fail.
    ASSERT_TRUE(over("1/(x*y)", {1, 2}, {-1, 1}, &r));
    EXPECT_TRUE(r.may_fail);
    ASSERT_TRUE(over("x+(y div 1)", {0, 1}, {0.9, 1.1}, &r));
    EXPECT_TRUE(r.may_jump);
    // All of y lies below zero, so sqrt fails certainly, not just possibly.
    ASSERT_TRUE(over("sqrt(y)", {0, 1}, {-2, -1}, &r));
    EXPECT_TRUE(r.fails);
    // a sum's count of terms set by y: one count at a point of y (read from
    // the workspace, as the one-variable walk reads x), none over an interval
    workspace.variable['y' - 'a'] = 3;
    // With y = 3, three terms of x over [1, 2] must cover 3 and 6. Over [3, 4] the count is not
    // fixed, so the call returns false.
    EXPECT_TRUE(over("[k=1,y,,x]", {1, 2}, {3, 3}, &r));
    EXPECT_TRUE(contains(r.value, 3) && contains(r.value, 6));
    EXPECT_FALSE(over("[k=1,y,,x]", {1, 2}, {3, 4}, &r));
    // y as a sum's index is the index inside it, not the square's
    ASSERT_TRUE(over("[y=1,3,,y]+y", {0, 1}, {10, 20}, &r));
    EXPECT_TRUE(contains(r.value, 16) && contains(r.value, 26));
    EXPECT_FALSE(contains(r.value, 15.5));
    // x alone keeps its derivatives, as the one-variable walk gives them
    ASSERT_TRUE(over("x^2", {1, 2}, {0, 1}, &r));
    EXPECT_TRUE(r.first_known);
    // The derivative of x² is 2x, which over [1, 2] spans [2, 4].
    EXPECT_TRUE(contains(r.first, 2) && contains(r.first, 4));
}

}  // namespace
