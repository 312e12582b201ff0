// stats/degree_choice.cpp: the choice of degree. Each candidate degree d is
// tested against the highest candidate H with the F-test of the terms H adds,
//   F = ((RSS_d - RSS_H) / (p_H - p_d)) / (RSS_H / (n - p_H)),
// p the coefficients and n the points; the choice is the lowest d at which
// they add nothing significant at 5 %. Testing against H rather than term by
// term keeps data whose odd (or even) terms vanish, as symmetric data do,
// from stopping at a degree too low. Residual sums below a floor set by the
// size of the data count as that floor: beyond it they differ by rounding
// alone, and a ratio of rounding noises would look significant.
#include "stats/degree_choice.h"

#include <algorithm>
#include <cmath>

#include "stats/distributions.h"

namespace {

// A residual sum below this share of the weighted sum of squares of y is an exact fit.
constexpr double exact_share = 1e-20;

}  // namespace

int highest_candidate(long points, int distinct_x, bool origin) {
    int lowest = origin ? 1 : 0;
    // p = degree + 1 - lowest coefficients, n - p >= 2
    long by_points = points - 3 + lowest;
    long by_values = distinct_x - 1 + lowest;  // a polynomial through m values: degree m - 1
    long highest = std::min<long>({max_chosen_degree, by_points, by_values});
    return static_cast<int>(std::max<long>(highest, lowest));
}

void choose_degree(const DesignFactor& factor, DegreeCandidates* candidates) {
    int lowest = factor.lowest_power;
    int highest = factor.highest_degree;
    candidates->lowest = lowest;
    candidates->highest = highest;
    long n = static_cast<long>(factor.points);
    // The tests compare sums of the divided weights (within range); the table
    // shows the sums of the weights as given.
    double floor = exact_share * static_cast<double>(factor.rss_with_columns[0]);
    double rss[max_fit_power + 1] = {};
    for (int degree = lowest; degree <= highest; ++degree) {
        Wide sum = factor.rss_with_columns[degree - lowest + 1];
        rss[degree] = static_cast<double>(sum);
        candidates->weighted_rss[degree] =
            static_cast<double>(sum * static_cast<Wide>(factor.weight_scale));
    }
    long highest_freedom = n - (highest - lowest + 1);
    double error = std::max(rss[highest], floor) / highest_freedom;
    candidates->chosen = highest;
    for (int degree = highest; degree >= lowest; --degree) {
        double added = std::max(rss[degree], floor) - std::max(rss[highest], floor);
        long terms = highest - degree;
        double f = terms > 0 && added > 0 ? added / terms / error : 0;
        candidates->f_value[degree] = terms > 0 ? f : NAN;
        candidates->p_value[degree] =
            terms > 0 ? f_upper_probability(f, terms, highest_freedom) : NAN;
    }
    for (int degree = lowest; degree < highest; ++degree) {
        if (candidates->p_value[degree] >= test_level) {
            candidates->chosen = degree;
            break;
        }
    }
}
