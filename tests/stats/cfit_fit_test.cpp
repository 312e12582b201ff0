// tests/stats/cfit_fit_test.cpp: fit_polynomial, the orthogonal-polynomial fit,
// its continuation to higher degrees and its residual variance.
#include "stats/cfit_fit.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

struct Point {
    double x, y, weight;
};

void load_points(std::initializer_list<Point> list) {
    int i = 0;
    for (const Point& p : list) {
        ++i;
        points.x[i] = p.x;
        points.y[i] = p.y;
        points.weight[i] = p.weight;
    }
    points.point_count = static_cast<std::int16_t>(i);
}

void run_fresh_fit(int degree) {
    fit.may_extend = false;
    fit.fit_degree = static_cast<std::int16_t>(degree);
    fit_polynomial(points.point_count);
}

std::vector<double> coefficients() {
    return std::vector<double>(fit.fit_coefficients, fit.fit_coefficients + fit.fit_degree + 1);
}

// A cubic with a wobble no polynomial of degree 3 follows, on 20 points of
// differing weight, so every degree has work to do.
void load_wobbly_cubic() {
    int n = 20;
    for (int i = 1; i <= n; ++i) {
        double x = -2 + 0.25 * i;
        points.x[i] = x;
        points.y[i] = 1 - x + 0.5 * x * x * x + 0.3 * std::sin(7 * x);
        points.weight[i] = 1 + (i % 3);
    }
    points.point_count = static_cast<std::int16_t>(n);
}

class FitTest : public ProgramTest {};

// The three-point line: recurrence values, power coefficients, result.
TEST_F(FitTest, ThreeCollinearPoints) {
    load_points({{0, 1, 1}, {1, 3, 1}, {2, 5, 1}});
    run_fresh_fit(1);
    EXPECT_DOUBLE_EQ(fit.alpha[0], 1);
    EXPECT_DOUBLE_EQ(fit.beta[1], 2.0 / 3.0);
    EXPECT_DOUBLE_EQ(fit.power[0], 1);
    EXPECT_DOUBLE_EQ(fit.power[1], 2);
    EXPECT_DOUBLE_EQ(fit.fit_coefficients[0], 2);
    EXPECT_DOUBLE_EQ(fit.fit_coefficients[1], 1);
    EXPECT_EQ(fit.residual_variance, 0);
    EXPECT_TRUE(fit.may_extend);
    EXPECT_EQ(fit.last_degree, 1);
}

// Exact polynomials come back, highest power first, at every degree that can
// hold them; the powers above the data's degree come out as zero.
TEST_F(FitTest, RecoversExactPolynomials) {
    const struct {
        const char* name;
        std::vector<double> coefficients;  // highest power first
    } cases[] = {
        {"0.5x^2 - 2x + 3", {0.5, -2, 3}},
        {"x^5 - 3x^4 + 0.25x^2 + 7", {1, -3, 0, 0.25, 0, 7}},
        {"2x^9 - x^7 + x^3 - 1", {2, 0, -1, 0, 0, 0, 1, 0, 0, -1}},
    };
    for (const auto& c : cases) {
        int data_degree = static_cast<int>(c.coefficients.size()) - 1;
        for (int i = 1; i <= 17; ++i) {
            double x = -2 + 0.25 * (i - 1), y = 0;
            for (double coefficient : c.coefficients) y = y * x + coefficient;
            points.x[i] = x;
            points.y[i] = y;
            points.weight[i] = 1;
        }
        points.point_count = 17;
        for (int degree = data_degree; degree <= max_fit_degree; ++degree) {
            SCOPED_TRACE(std::string(c.name) + ", degree " + std::to_string(degree));
            run_fresh_fit(degree);
            int extra = degree - data_degree;
            for (int j = 0; j <= degree; ++j) {
                double expected = j < extra ? 0 : c.coefficients[j - extra];
                EXPECT_NEAR(fit.fit_coefficients[j], expected, 1e-9) << j;
            }
            EXPECT_NEAR(fit.residual_variance, 0, 1e-18);
        }
    }
}

// Least squares proper: the degree-1 fit of a parabola is the line the
// normal equations give, and its residual variance is R / (n - 2).
TEST_F(FitTest, LineThroughParabola) {
    load_points({{-1, 1, 1}, {0, 0, 1}, {1, 1, 1}, {2, 4, 1}});
    run_fresh_fit(1);
    // Normal equations: slope Sxy / Sxx = 5 / 5 about the means 0.5 and 1.5.
    EXPECT_NEAR(fit.fit_coefficients[0], 1, 1e-15);
    EXPECT_NEAR(fit.fit_coefficients[1], 1, 1e-15);
    // Residuals -1, 1, 1, -1 over 4 - 2 points.
    EXPECT_NEAR(fit.residual_variance, 2, 1e-15);
}

// Weight 2 counts as the point listed twice for the coefficients; the
// variance divides by the number of points, not by the sum of weights.
TEST_F(FitTest, WeightTwoAgainstDoubledPoint) {
    load_points({{0, 1, 1}, {1, 2.5, 2}, {2, 4, 1}, {3, 8, 1}, {4, 15, 1}});
    run_fresh_fit(2);
    std::vector<double> weighted = coefficients();
    double weighted_variance = fit.residual_variance;

    load_points({{0, 1, 1}, {1, 2.5, 1}, {1, 2.5, 1}, {2, 4, 1}, {3, 8, 1}, {4, 15, 1}});
    run_fresh_fit(2);
    for (int j = 0; j <= 2; ++j) EXPECT_NEAR(fit.fit_coefficients[j], weighted[j], 1e-12) << j;
    EXPECT_GT(weighted_variance, 0);
    // The same weighted residual sum over 5 - 3 and 6 - 3 points.
    EXPECT_NEAR(weighted_variance * 2, fit.residual_variance * 3, 1e-12);
}

// A point of weight 0 moves no coefficient but counts in n.
TEST_F(FitTest, WeightZeroCountsOnlyInTheDivisor) {
    load_points({{0, 1, 1}, {1, 2, 1}, {2, 5, 1}, {3, 9, 1}});
    run_fresh_fit(1);
    std::vector<double> without = coefficients();
    double variance_without = fit.residual_variance;

    load_points({{0, 1, 1}, {1, 2, 1}, {1.5, 100, 0}, {2, 5, 1}, {3, 9, 1}});
    run_fresh_fit(1);
    for (int j = 0; j <= 1; ++j) EXPECT_NEAR(fit.fit_coefficients[j], without[j], 1e-12) << j;
    EXPECT_NEAR(variance_without * 2, fit.residual_variance * 3, 1e-12);
}

// n <= D + 1: the variance is 0 even where the polynomial misses points
// (two points on one x), and the step with nothing to fit divides nothing.
TEST_F(FitTest, TooFewPointsGiveZeroVariance) {
    load_points({{1, 1, 1}, {1, 3, 1}});
    run_fresh_fit(1);
    EXPECT_EQ(fit.residual_variance, 0);
    EXPECT_EQ(fit.fit_coefficients[0], 0);
    EXPECT_DOUBLE_EQ(fit.fit_coefficients[1], 2);

    load_points({{0, 0, 1}, {1, 1, 1}, {2, 8, 1}});
    run_fresh_fit(2);
    EXPECT_EQ(fit.residual_variance, 0);
}

// No points, or no weight anywhere: zero coefficients, never NaN.
TEST_F(FitTest, NothingToFitGivesZeros) {
    const struct {
        const char* name;
        int count;
        double weight;
    } cases[] = {{"no points", 0, 1}, {"all weights 0", 3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 1; i <= 3; ++i) {
            points.x[i] = i;
            points.y[i] = i * i;
            points.weight[i] = c.weight;
        }
        points.point_count = static_cast<std::int16_t>(c.count);
        for (int degree = 1; degree <= max_fit_degree; ++degree) {
            fit.fit_degree = static_cast<std::int16_t>(degree);
            fit_polynomial(points.point_count);
            for (int j = 0; j <= degree; ++j) EXPECT_EQ(fit.fit_coefficients[j], 0);
            EXPECT_TRUE(std::isfinite(fit.residual_variance));
        }
    }
}

// Continuing from degree 2 to 3 gives what a fresh fit of degree 3 gives.
TEST_F(FitTest, ContinuationEqualsFreshFit) {
    load_wobbly_cubic();
    for (int degree = 1; degree <= max_fit_degree; ++degree) {
        fit.fit_degree = static_cast<std::int16_t>(degree);
        fit_polynomial(points.point_count);  // continues from the degree before
        std::vector<double> continued = coefficients();
        double continued_variance = fit.residual_variance;

        run_fresh_fit(degree);
        SCOPED_TRACE(degree);
        for (int j = 0; j <= degree; ++j) EXPECT_DOUBLE_EQ(continued[j], fit.fit_coefficients[j]);
        EXPECT_DOUBLE_EQ(continued_variance, fit.residual_variance);
    }
}

// Continuation reads the kept state: after the data change, a degree above the
// last continues the old fit while may_extend is set; a cleared flag, or a
// degree not above the last, starts afresh on the new data.
TEST_F(FitTest, WhenAFitStartsAfresh) {
    const struct {
        const char* name;
        int first_degree;
        int second_degree;
        bool may_extend;
        bool continues;
    } cases[] = {
        {"degree 2 then 3, may_extend set", 2, 3, true, true},
        {"degree 2 then 3, may_extend cleared", 2, 3, false, false},
        {"degree 3 then 3", 3, 3, true, false},
        {"degree 4 then 3", 4, 3, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        load_wobbly_cubic();
        run_fresh_fit(c.first_degree);
        for (int i = 1; i <= points.point_count; ++i) points.y[i] += points.x[i] * points.x[i];

        fit.may_extend = c.may_extend;
        fit.fit_degree = static_cast<std::int16_t>(c.second_degree);
        fit_polynomial(points.point_count);
        std::vector<double> second = coefficients();
        EXPECT_EQ(fit.last_degree, c.second_degree);

        run_fresh_fit(c.second_degree);
        bool same = true;
        for (int j = 0; j <= c.second_degree; ++j) {
            same = same && std::fabs(second[j] - fit.fit_coefficients[j]) < 1e-9;
        }
        EXPECT_EQ(same, !c.continues);
    }
}

// The degree is held to the arrays' 1 to 9, and the count to the table.
TEST_F(FitTest, DegreeAndCountStayInsideTheTables) {
    load_wobbly_cubic();
    fit.fit_degree = 12;
    fit_polynomial(points.point_count);
    EXPECT_EQ(fit.fit_degree, max_fit_degree);
    EXPECT_EQ(fit.last_degree, max_fit_degree);
    std::vector<double> clamped = coefficients();
    run_fresh_fit(max_fit_degree);
    EXPECT_EQ(clamped, coefficients());

    fit.fit_degree = 0;
    fit_polynomial(points.point_count);
    EXPECT_EQ(fit.fit_degree, 1);

    fit.may_extend = false;
    fit.fit_degree = 1;
    fit_polynomial(5000);  // read no further than point 999
    EXPECT_TRUE(std::isfinite(fit.fit_coefficients[0]));
}

}  // namespace
