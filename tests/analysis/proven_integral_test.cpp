// tests/analysis/proven_integral_test.cpp: integrals checked against their
// exact values (closed forms, or references computed to 40 digits by mpmath's
// quadrature): the true value must lie inside the interval given, and
// the interval must be narrow; a curve undefined inside the range gives no
// number; a sum too long for the budget stops with an interval that still
// holds the integral.
#include "analysis/proven_integral.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "expr/workspace.h"
#include "graph/graph_model.h"
#include "support/test_support.h"

namespace {

class ProvenIntegralTest : public CommandLineTest {
protected:
    ProvenIntegral integral_of(const std::string& plot, double x1, double x2, int other = -1) {
        run(plot);
        EXPECT_FALSE(workspace.error) << plot;
        QuestionBudget budget{0, question_step_limit, false};
        return integrate_curve(0, other, x1, x2, &budget);
    }
};

struct Case {
    const char* plot;
    double x1, x2;
    long double truth;
    long double truth_radius;  // of the reference enclosure
    double widest;             // the widest interval allowed, 0: 2e-13 max(1, |truth|)
};

// The value 1/3 as the program reads it.
const long double third = static_cast<long double>(1.0 / 3);

TEST_F(ProvenIntegralTest, TheIntervalHoldsTheExactIntegralAndIsNarrow) {
    const Case cases[] = {
        {"plot x;x^3-2*x+1;-2,3", -2, 3, 16.25L, 0, 0},
        {"plot x;exp(-x^2);-5,5", -1000, 1000, 1.7724538509055160272981674833411L, 0, 0},
        {"plot x;sin(x+exp(x));0,8", 0, 8, 0.34740017265724780788L, 1e-16L, 1e-11},
        {"plot x;abs(x-1/3);0,1", 0, 1, third * third / 2 + (1 - third) * (1 - third) / 2, 0, 0},
        {"plot x;x div 1;0,3.5", 0, 3.5, 4.5L, 0, 0},
        {"plot x;x mod 3;0,7.5", 0, 7.5, 6.5L, 0, 0},
        {"plot x;tan(x);0,1.5", 0, 1.5, -std::log(std::cos(1.5L)), 1e-18L, 0},
        {"plot x;sqrt(x);0,2", 0, 2, 2 * std::sqrt(8.0L) / 3, 1e-18L, 0},
        {"plot x;1/(1+x^2);-1,3,0,1", -1, 3, std::atan(3.0L) + std::atan(1.0L), 1e-18L, 0},
        {"plot x;ln(x)*asin(x/4);0.5,3", 0.5, 3, 0.76706037800898768041L, 1e-18L, 0},
        {"plot x;atan(x)+acos(x/2)+log(x)+sinh(x)+tanh(x)+cosh(x)+2^x+x^x;0.5,1.5", 0.5, 1.5,
         8.4798790997747672480L, 1e-18L, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plot);
        ProvenIntegral r = integral_of(c.plot, c.x1, c.x2);
        EXPECT_EQ(r.outcome, IntegralOutcome::proven);
        EXPECT_LE(r.value.lo, c.truth + c.truth_radius);
        EXPECT_GE(r.value.hi, c.truth - c.truth_radius);
        double widest = c.widest > 0 ? c.widest : 2e-13 * std::fmax(1, std::fabs(double(c.truth)));
        EXPECT_LE(width(r.value), widest);
    }
}

TEST_F(ProvenIntegralTest, TheAreaBetweenTwoCurvesCountsBothSidesOfTheirCrossings) {
    run("plot x;x^2;-1,2");
    script_input({"y"});
    run("over x;x");
    QuestionBudget budget{0, question_step_limit, false};
    // |x^2 - x| from -1 to 2: 5/6 + 1/6 + 5/6
    ProvenIntegral r = integrate_curve(0, 1, -1, 2, &budget);
    EXPECT_EQ(r.outcome, IntegralOutcome::proven);
    EXPECT_LE(r.value.lo, 11.0L / 6);
    EXPECT_GE(r.value.hi, 11.0L / 6);
    EXPECT_LE(width(r.value), 2e-13 * 11 / 6);
}

TEST_F(ProvenIntegralTest, APoleInsideGivesNoNumber) {
    ProvenIntegral r = integral_of("plot x;1/x;-1,1", -1, 1);
    EXPECT_EQ(r.outcome, IntegralOutcome::undefined);
    EXPECT_LT(std::fabs(r.undefined_at), 1e-300);
}

// Each term of sin(kx)/k^2 up to k = 1000 makes the series' remainder grow
// as k^14: the budget runs out first, and what it reached still holds the
// integral, the sum of (1 - cos 3k)/k^3.
TEST_F(ProvenIntegralTest, ASumTooLongForTheBudgetStopsWithAnIntervalThatHolds) {
    long double truth = 0;
    for (int k = 1; k <= 1000; ++k) truth += (1 - std::cos(3.0L * k)) / (1.0L * k * k * k);
    ProvenIntegral r = integral_of("plot x;[k=1,1000,,sin(k*x)/k^2];0,3", 0, 3);
    EXPECT_EQ(r.outcome, IntegralOutcome::stopped);
    EXPECT_LE(r.value.lo, truth);
    EXPECT_GE(r.value.hi, truth);
}

}  // namespace
