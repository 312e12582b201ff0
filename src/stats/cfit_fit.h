// stats/cfit_fit.h: the point table and the weighted least-squares polynomial fit
// by orthogonal polynomials, with the state kept from one fit to the next.
#pragma once

#include <cstdint>

constexpr int point_table_size = 1000;  // entry 0 unused: points 1..999
constexpr int max_fit_degree = 9;

struct PointTable {
    double x[point_table_size];
    double y[point_table_size];
    double weight[point_table_size];
    std::int16_t point_count;
};

struct FitState {
    std::int16_t fit_degree;                      // 1-9, set by the caller before each fit
    double fit_coefficients[max_fit_degree + 1];  // highest power first
    double residual_variance;
    bool may_extend;           // set by every fit; cleared to force a fresh start
    std::int16_t last_degree;  // the degree the last fit reached
    double alpha[max_fit_degree + 1];
    double beta[max_fit_degree + 1];
    double power[max_fit_degree + 1];      // the fit so far, power[t] of x^t
    double poly_cur[max_fit_degree + 1];   // newest orthogonal polynomial below its leading 1
    double poly_prev[max_fit_degree + 1];  // the one before it
};

extern PointTable points;
extern FitState fit;

void reset_fit_state();  // point table and fit state as at program start
void fit_polynomial(int point_count);
