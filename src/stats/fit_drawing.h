// stats/fit_drawing.h: the graph of `fit`: the data marked and the fitted
// polynomial traced on axes that hold every point, the residuals against x
// with a zero line, or the curve with its 95 % confidence band.
#pragma once

#include "stats/data_table.h"
#include "stats/least_squares.h"

enum class FitView { curve, residuals, band };

// Starts a new graph of `fit` on `data` (axes that hold the data; the marks,
// the band and the traced polynomial as entries of the graph model) and
// draws it. Reports, and sets the error flag, when the data cannot be
// drawn. Needs two different x values.
void draw_fit(const DataTable& data, const PolynomialFit& fit, FitView view);
