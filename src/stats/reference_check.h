// stats/reference_check.h: the certified values of a reference data set and
// how a fit is scored against them (the log relative error, LRE).
#pragma once

#include "stats/least_squares.h"

// The certified values of a set, from its "# " header lines.
struct CertifiedValues {
    char name[32];                          // "# name = ..."
    int degree;                             // "# degree = ..."
    bool intercept;                         // "# intercept = yes"
    double coefficient[max_fit_power + 1];  // "# certified Bk = ... sd = ..."
    double standard_deviation[max_fit_power + 1];
    double residual_sd, r_squared;
};

// Reads the header of a set's text; false when a value is missing.
bool read_certified_values(const char* text, CertifiedValues* values);

// The significant digits that agree: -log10(|computed - c| / |c|), or
// -log10(|computed|) for c = 0; 15 when equal, held to 0..15.
double log_relative_error(double computed, double certified);

// The lowest LRE over every certified value of `values` for `fit`.
double lowest_log_relative_error(const CertifiedValues& values, const PolynomialFit& fit);
