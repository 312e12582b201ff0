// stats/degree_choice.h: choosing the degree of `fit` when none is asked
// for, by F-tests at 5 %: the lowest degree that the highest candidate
// degree does not improve on significantly.
#pragma once

#include "stats/least_squares.h"

constexpr int max_chosen_degree = 10;  // the highest degree compared
constexpr double test_level = 0.05;

struct DegreeCandidates {
    int lowest, highest;  // the degrees compared; equal when there was nothing to compare
    double weighted_rss[max_fit_power + 1];
    double f_value[max_fit_power + 1];  // of the highest degree against this one
    double p_value[max_fit_power + 1];
    int chosen;
};

// The highest candidate degree for `points` points of which `distinct_x`
// are different (as the caller counted them, up to max_chosen_degree + 1):
// the highest the data determine that leaves two degrees of freedom.
int highest_candidate(long points, int distinct_x, bool origin);

// Fills the table of candidates from `factor` (factorised up to the highest
// candidate) and chooses.
void choose_degree(const DesignFactor& factor, DegreeCandidates* candidates);
