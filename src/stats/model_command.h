// stats/model_command.h: `fit FILE model EXPR`: the model compiled, its
// parameters found and started, the fit run and printed.
#pragma once

#include <string>

#include "stats/data_table.h"
#include "stats/fit_drawing.h"

// Fits `model` (folded text) to `table`, from the starting values of `start`
// ("a=V,b=V", may be empty; the rest start at 1) and prints the result to
// `*out`; a fit that converged is drawn as `view` asks, as the polynomial
// fit is. Reports and sets the error flag where the model cannot be fitted.
// True when a fit was printed.
bool fit_model_command(const DataTable& table, const char* model, const char* start, FitView view,
                       std::string* out);
