// stats/fit_drawing.h: the graph of `fit`: the data marked and the fitted
// polynomial traced on axes that hold every point, the residuals against x
// with a zero line, or the curve with its 95 % confidence band.
#pragma once

#include <functional>

#include "stats/data_table.h"
#include "stats/least_squares.h"

enum class FitView { curve, residuals, band };

// Starts a new graph of `fit` on `data` (axes that hold the data; the marks,
// the band and the traced polynomial as entries of the graph model) and
// draws it. Reports, and sets the error flag, when the data cannot be
// drawn. Needs two different x values.
void draw_fit(const DataTable& data, const PolynomialFit& fit, FitView view);

// A fitted function as the graph of a fit draws it.
struct FittedCurve {
    std::function<double(double)> value;           // the fitted value at x, exact
    std::function<double(double)> standard_error;  // of the fitted value at x
    long degrees_of_freedom;
    // The curve's text, or nullptr when none holds it: the curve is then
    // drawn from `value`, as a line the graph model computes.
    const char* text;
};

// The graph of any fit as draw_fit draws a polynomial's: the frame, the
// marks, the band (95 %, from the t quantile of the degrees of freedom)
// and the curve, or the residuals about a zero line. False after a report.
bool draw_fitted_curve(const DataTable& data, const FittedCurve& curve, FitView view);
