// tests/stats/degree_choice_test.cpp: the degree chosen by the F-tests on
// exact and symmetric data, the candidates' bounds, and the distributions.
#include "stats/degree_choice.h"

#include <cmath>
#include <vector>

#include "stats/distributions.h"
#include "support/test_support.h"

namespace {

struct ChoiceCase {
    const char* name;
    std::vector<double> coefficients;  // of x^0 first
    double noise;                      // amplitude of a fixed wobble added to y
    int chosen;
};

// 40 points from -2 to 2; the wobble is deterministic and small.
int choose_for(const ChoiceCase& c) {
    std::vector<double> x, y;
    for (int i = 0; i < 40; ++i) {
        double xi = -2 + 4.0 * i / 39;
        double yi = 0;
        for (int k = static_cast<int>(c.coefficients.size()) - 1; k >= 0; --k)
            yi = yi * xi + c.coefficients[k];
        x.push_back(xi);
        y.push_back(yi + c.noise * std::sin(12.9898 * i * i));
    }
    static DesignFactor factor;
    WeightedPoints data{x.data(), y.data(), nullptr, x.size()};
    if (!factor_design(data, false, highest_candidate(40, 11, false), &factor)) return -1;
    DegreeCandidates candidates;
    choose_degree(factor, &candidates);
    return candidates.chosen;
}

TEST(DegreeChoice, ChoosesTheDegreeOfTheData) {
    const ChoiceCase cases[] = {
        {"exact cubic", {-1, 3, -2, 0.5}, 0, 3},
        {"exact quartic", {1, 0, 0, 0, 2}, 0, 4},
        {"constant", {5}, 0, 0},
        {"symmetric quartic: odd terms vanish", {0, 0, -1, 0, 1}, 0.01, 4},
        {"noisy line", {2, 1}, 0.05, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(choose_for(c), c.chosen);
    }
}

TEST(DegreeChoice, HighestCandidate) {
    EXPECT_EQ(highest_candidate(1000, 11, false), 10);  // the cap
    EXPECT_EQ(highest_candidate(6, 6, false), 3);       // two degrees of freedom left
    EXPECT_EQ(highest_candidate(1000, 4, false), 3);    // four x values determine a cubic
    EXPECT_EQ(highest_candidate(3, 3, true), 1);        // through the origin
    EXPECT_EQ(highest_candidate(2, 2, false), 0);       // nothing to compare
}

TEST(Distributions, KnownValues) {
    EXPECT_NEAR(student_t_quantile(0.975, 10), 2.228138851986, 1e-9);
    EXPECT_NEAR(student_t_quantile(0.975, 1), 12.70620473617, 1e-8);
    EXPECT_NEAR(student_t_quantile(0.975, 100000), 1.959981, 1e-5);
    EXPECT_TRUE(std::isnan(student_t_quantile(0.975, 0)));
    EXPECT_NEAR(f_upper_probability(4.0566, 1, 45), 0.05, 1e-4);
    EXPECT_NEAR(f_upper_probability(2.0, 3, 30), 0.1352, 1e-4);  // by numerical integration
    EXPECT_EQ(f_upper_probability(0, 3, 30), 1);
}

}  // namespace
