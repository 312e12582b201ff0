// tests/stats/least_squares_test.cpp: the least-squares polynomial and its
// statistics against the certified values of the NIST reference sets (every
// value to 12 digits or more), against numpy on a noisy weighted cubic, on
// the double factorisation of large data, and the weights' meaning.
#include "stats/least_squares.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "stats/data_table.h"
#include "stats/degree_choice.h"
#include "stats/reference_check.h"
#include "stats/reference_sets.h"
#include "support/test_support.h"

namespace {

const char* const reference_names[] = {"norris", "pontius",  "noint1",   "noint2",
                                       "filip",  "wampler1", "wampler2", "wampler3"};

std::string reference_path(const std::string& name) {
    return std::string(TARVEX_TEST_DATA_DIR) + "/nist/" + name + ".dat";
}

std::string read_whole_file(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

DataTable read_table(const std::string& path, const DataColumns& columns = DataColumns{}) {
    DataTable table;
    std::FILE* file = std::fopen(path.c_str(), "r");
    char problem[200] = "";
    EXPECT_NE(file, nullptr) << path;
    if (file == nullptr) return table;
    EXPECT_TRUE(read_data_table(file, columns, &table, problem, sizeof problem)) << problem;
    std::fclose(file);
    return table;
}

WeightedPoints points_of(const DataTable& table) {
    return WeightedPoints{table.x.data(), table.y.data(),
                          table.weight.empty() ? nullptr : table.weight.data(), table.x.size()};
}

PolynomialFit fit_table(const DataTable& table, int degree, bool origin) {
    static DesignFactor factor;
    PolynomialFit fit{};
    EXPECT_TRUE(factor_design(points_of(table), origin, degree, &factor));
    solve_degree(factor, degree, &fit);
    return fit;
}

// Every certified coefficient, standard deviation, the residual SD and R^2
// of every set, each to an LRE of 12 or more; and the error of the fitted
// value, which the band draws, where it is a coefficient's.
TEST(LeastSquares, ReferenceSetsToTwelveDigits) {
    for (const char* name : reference_names) {
        SCOPED_TRACE(name);
        std::string text = read_whole_file(reference_path(name));
        CertifiedValues values;
        ASSERT_TRUE(read_certified_values(text.c_str(), &values));
        DataTable table = read_table(reference_path(name));
        PolynomialFit fit = fit_table(table, values.degree, !values.intercept);
        for (int k = values.intercept ? 0 : 1; k <= values.degree; ++k) {
            EXPECT_GE(log_relative_error(fit.coefficient[k], values.coefficient[k]), 12)
                << "B" << k << " = " << fit.coefficient[k];
            EXPECT_GE(log_relative_error(fit.standard_error[k], values.standard_deviation[k]), 12)
                << "sd of B" << k << " = " << fit.standard_error[k];
        }
        EXPECT_GE(log_relative_error(fit.residual_sd, values.residual_sd), 12) << fit.residual_sd;
        EXPECT_GE(log_relative_error(fit.r_squared, values.r_squared), 12) << fit.r_squared;
        EXPECT_GE(lowest_log_relative_error(values, fit), 12);
        // The fitted value's error at x = 0 is the constant's, at x = 1
        // through the origin the slope's (of the NoInt sets, degree 1).
        double at = values.intercept ? 0 : 1;
        double expected = fit.standard_error[values.intercept ? 0 : 1];
        EXPECT_NEAR(fitted_standard_error(fit, at), expected, 1e-10 * expected);
    }
}

// The program's own copies of the sets are the files, byte for byte.
TEST(LeastSquares, CarriedSetsAreTheFiles) {
    ASSERT_EQ(reference_text_count, 8);
    for (int i = 0; i < reference_text_count; ++i) {
        SCOPED_TRACE(reference_texts[i].name);
        EXPECT_EQ(reference_texts[i].text,
                  read_whole_file(reference_path(reference_texts[i].name)));
    }
}

// The scoring of a value, as the reference sets' README defines it.
TEST(LeastSquares, LogRelativeError) {
    EXPECT_EQ(log_relative_error(1.5, 1.5), 15);
    EXPECT_NEAR(log_relative_error(1.000001, 1), 6, 1e-6);
    EXPECT_NEAR(log_relative_error(1e-13, 0), 13, 1e-9);
    EXPECT_EQ(log_relative_error(5, 1), 0);
    EXPECT_EQ(log_relative_error(NAN, 1), 0);
}

std::string find_python_with_numpy() {
    if (std::system("/usr/bin/python3 -c 'import numpy' 2>/dev/null") == 0)
        return "/usr/bin/python3";
    return "";
}

// 50 noisy weighted points of a cubic: the degree chosen is 3, and the
// coefficients and standard errors are numpy's to 1e-9.
TEST(LeastSquares, NoisyWeightedCubicAgreesWithNumpy) {
    std::string python = find_python_with_numpy();
    if (python.empty()) {
        if (std::getenv("TARVEX_REQUIRE_ALL_TESTS") != nullptr)
            FAIL() << "python3-numpy is missing";
        GTEST_SKIP() << "python3 with numpy is not installed";
    }
    std::string tests = TARVEX_TEST_DATA_DIR;
    std::string script = tests.substr(0, tests.find_last_of('/')) + "/stats/fit_reference.py";
    std::string data = testing::TempDir() + "fit_cubic_" + std::to_string(getpid()) + ".csv";
    std::FILE* pipe = popen((python + " " + script + " " + data).c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::vector<double> expected_value, expected_error;
    double value, error;
    while (std::fscanf(pipe, "%lf %lf", &value, &error) == 2) {
        expected_value.push_back(value);
        expected_error.push_back(error);
    }
    ASSERT_EQ(pclose(pipe), 0);
    ASSERT_EQ(expected_value.size(), 4u);

    DataTable table = read_table(data);
    std::remove(data.c_str());
    ASSERT_EQ(table.x.size(), 50u);
    ASSERT_EQ(table.weight.size(), 50u);
    static DesignFactor factor;
    ASSERT_TRUE(factor_design(points_of(table), false, highest_candidate(50, 11, false), &factor));
    DegreeCandidates candidates;
    choose_degree(factor, &candidates);
    EXPECT_EQ(candidates.chosen, 3);
    PolynomialFit fit{};
    solve_degree(factor, 3, &fit);
    for (int k = 0; k <= 3; ++k) {
        EXPECT_NEAR(fit.coefficient[k], expected_value[k], 1e-9 * std::fabs(expected_value[k]))
            << k;
        EXPECT_NEAR(fit.standard_error[k], expected_error[k], 1e-9 * expected_error[k]) << k;
    }
    EXPECT_EQ(fit.degrees_of_freedom, 46);
}

// Data too many for the wide factorisation are factorised in double: an
// exact cubic on 300,000 points comes back to 12 digits, with no residual.
TEST(LeastSquares, LargeDataInDouble) {
    DataTable table;
    for (int i = 0; i < 300000; ++i) {
        double x = 100 + i / 1024.0;  // exact, far from 0
        table.x.push_back(x);
        table.y.push_back(((0.25 * x - 3) * x + 0.5) * x + 7);
    }
    static DesignFactor factor;
    ASSERT_TRUE(factor_design(points_of(table), false, 3, &factor));
    EXPECT_FALSE(factor.wide);
    PolynomialFit fit{};
    solve_degree(factor, 3, &fit);
    const double expected[] = {7, 0.5, -3, 0.25};
    for (int k = 0; k <= 3; ++k)
        EXPECT_GE(log_relative_error(fit.coefficient[k], expected[k]), 12) << k;
    EXPECT_NEAR(fit.r_squared, 1, 1e-12);
}

// A weight multiplies the squared residual: weight 2 fits as the point
// twice; weight 0 leaves the point out of the fit and of the counts.
TEST(LeastSquares, WeightsAreRepeats) {
    DataTable weighted{{0, 1, 2, 3}, {1, 3.5, 4, 8}, {1, 2, 1, 0}};
    DataTable repeated{{0, 1, 1, 2}, {1, 3.5, 3.5, 4}, {}};
    PolynomialFit a = fit_table(weighted, 1, false), b = fit_table(repeated, 1, false);
    EXPECT_DOUBLE_EQ(a.coefficient[0], b.coefficient[0]);
    EXPECT_DOUBLE_EQ(a.coefficient[1], b.coefficient[1]);
    EXPECT_DOUBLE_EQ(a.weighted_rss, b.weighted_rss);
    EXPECT_EQ(a.points, 3u);
    EXPECT_EQ(a.degrees_of_freedom, 1);
    EXPECT_EQ(b.degrees_of_freedom, 2);
}

// Data near the ends of the range of double: sums of squares beyond it are
// held wide, and the statistics come back within it.
TEST(LeastSquares, ExtremeScales) {
    for (double scale : {1e200, 1e-200}) {
        SCOPED_TRACE(scale);
        DataTable table{{1 * scale, 2 * scale, 3 * scale, 4 * scale},
                        {1 * scale, 3 * scale, 2 * scale, 5 * scale},
                        {}};
        PolynomialFit fit = fit_table(table, 1, false);
        EXPECT_NEAR(fit.coefficient[1], 1.1, 1e-14);
        EXPECT_NEAR(fit.residual_sd / scale, 1.1618950038622251, 1e-12);
        EXPECT_NEAR(fit.standard_error[1], 0.51961524227066313, 1e-12);
        EXPECT_NEAR(fit.r_squared, 0.69142857142857139, 1e-12);
    }
}

// As many coefficients as points: an exact fit whose errors cannot be estimated.
TEST(LeastSquares, NoDegreeOfFreedom) {
    DataTable table{{1, 2, 4}, {1, 0, 5}, {}};
    PolynomialFit fit = fit_table(table, 2, false);
    EXPECT_EQ(fit.degrees_of_freedom, 0);
    EXPECT_TRUE(std::isnan(fit.standard_error[0]));
    EXPECT_TRUE(std::isnan(fit.residual_sd));
    EXPECT_TRUE(std::isnan(fit.adjusted_r_squared));
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(evaluate_fit(fit, table.x[i]), table.y[i], 1e-13);
    static DesignFactor factor;
    EXPECT_FALSE(
        factor_design(points_of(table), false, 3, &factor));  // three x values, four columns
}

}  // namespace
