// stats/fit_record.h: the last fit of `fit`, kept whole: the polynomial with
// its full-precision coefficients and standard errors, so that the curve can be
// evaluated exactly (the graph's text holds its coefficients rounded).
#pragma once

#include "stats/least_squares.h"

struct FitRecord {
    bool present;       // set by a successful `fit`; cleared at program start
    PolynomialFit fit;  // the polynomial drawn
};

extern FitRecord fit_record;

void reset_fit_record();
