// stats/least_squares.h: the weighted least-squares polynomial of `fit` and
// its statistics. The design is factorised once (Householder QR) for the
// highest degree asked, in a scaled variable t = (x - shift) / scale, which
// keeps the problem well conditioned; the fits of every lower degree and
// their residual sums are read from that one factorisation. The change from
// powers of t to powers of x and everything after the factorisation is done
// in the wider type, and so is the factorisation itself when the data are
// few enough for it to be quick. A factorisation in double is followed by
// iterative refinement with residuals computed in long double.
#pragma once

#include <cstddef>
#include <vector>

#include "stats/wide_real.h"

constexpr int max_fit_power = 20;  // the highest degree `fit` accepts

struct WeightedPoints {
    const double* x;
    const double* y;
    const double* weight;  // nullptr: every weight is 1
    std::size_t count;
};

// The factorisation of the design for the powers lowest_power..highest_degree.
struct DesignFactor {
    int lowest_power;     // 0, or 1 through the origin
    int highest_degree;   // the highest power factorised
    std::size_t points;   // points of non-zero weight: the count the statistics use
    double shift, scale;  // t = (x - shift) / scale; scale a power of two
    // The largest weight (1 without weights): the rows are weighted by
    // w / weight_scale, so that no weighted sum passes the range of double
    // and equal weights of any size fit exactly as weights of 1. The sums
    // below are of the divided weights.
    double weight_scale;
    bool wide;  // whether the factorisation itself ran in the wider type
    Wide r[max_fit_power + 1][max_fit_power + 1];  // R, upper triangular, by columns of t powers
    Wide z[max_fit_power + 1];                     // Q' sqrt(W) y, its first rows
    // Weighted residual sum of squares of the fit with the first q columns,
    // at index q (q = 0: sum of w y^2; without the origin q = 1 is the
    // weighted mean's, the centred total).
    Wide rss_with_columns[max_fit_power + 2];
    // The factorisation in double keeps what its refinement needs: the rows
    // of non-zero weight (t, y, sqrt(w)) and the Householder vectors, column
    // by column (reflectors[k * rows + i], rows k..), empty after a wide one.
    std::vector<double> t, y, root_weight, reflectors;
};

// The coefficients and statistics of one degree, all computed in the wider
// type and rounded to double once.
struct PolynomialFit {
    int degree;
    bool origin;
    std::size_t points;
    double coefficient[max_fit_power + 1];     // of x^k; 0 for x^0 through the origin
    double standard_error[max_fit_power + 1];  // NaN where it cannot be estimated
    long degrees_of_freedom;                   // points - coefficients
    double weighted_rss;                       // chi^2 with weights (inf beyond double)
    double r_squared;                          // centred; uncentred through the origin
    double adjusted_r_squared;                 // NaN with no degree of freedom
    double residual_sd;                        // NaN with no degree of freedom
    // The standard error of the fitted value, in the scaled variable where
    // nothing cancels: |E' p(t)|, p(t) the powers t^lowest.. of
    // t = (x - shift) / scale, E = s R^-1 (0 with no degree of freedom).
    double shift, scale;
    double error_factor[max_fit_power + 1][max_fit_power + 1];
};

// The different x values among the points of non-zero weight (x = 0 does
// not count through the origin), counted up to `limit` (max_fit_power + 2 at most).
int count_distinct_x(const WeightedPoints& data, bool origin, int limit);

// Factorises the design of `data` for the powers up to `highest_degree`
// (from x^1 when `origin`). False when the points with non-zero weight hold
// fewer different x values than the columns need.
bool factor_design(const WeightedPoints& data, bool origin, int highest_degree,
                   DesignFactor* factor);

// The fit of `degree` (lowest_power..highest_degree) from `factor`.
void solve_degree(const DesignFactor& factor, int degree, PolynomialFit* fit);

// The polynomial at x, by Horner's rule in double.
double evaluate_fit(const PolynomialFit& fit, double x);

// The standard error of the fitted value at x (for the confidence band).
double fitted_standard_error(const PolynomialFit& fit, double x);
