// stats/model_fit.h: the least-squares fit of any formula in x and its
// parameters to weighted data: Levenberg-Marquardt on the exact Jacobian
// (forward differentiation, one pass per parameter), each step solved by a
// QR factorisation of the Jacobian with the parameters scaled by its column
// norms, and Gauss-Newton steps at the end that polish the minimum.
#pragma once

#include <cstddef>

#include "expr/limits.h"
#include "expr/program.h"

constexpr int max_model_parameters = variable_count - 1;  // every letter but x

struct ModelProblem {
    const Program* model;  // in x and the parameters
    int parameter_count;
    int parameter[max_model_parameters];  // their variables (0-25)
    double start[max_model_parameters];
    const double* x;
    const double* y;
    const double* weight;  // nullptr: every weight is 1
    std::size_t count;
};

enum class ModelStop {
    converged,        // the step and the change of the sum became negligible
    no_progress,      // no step lowers the sum any more, the minimum's rounding reached
    iteration_limit,  // not converged
    stalled,          // stopped where the gradient is not nearly zero: no minimum
    not_evaluable,    // the model fails at the start
    interrupted,      // the person asked it to stop
};

struct ModelFit {
    ModelStop stop;
    int iterations;
    double parameter[max_model_parameters];
    double standard_error[max_model_parameters];  // NaN where none can be estimated
    std::size_t points;                           // of non-zero weight
    long degrees_of_freedom;
    double rss;          // the weighted residual sum of squares
    double residual_sd;  // sqrt(rss / degrees of freedom); NaN with none
    double r_squared;    // 1 - rss / the weighted sum of squares about the weighted mean
    // The parameters' covariance, the reduced chi^2 times (J'J)^-1, by rows of
    // parameter_count; NaN where none can be estimated.
    double covariance[max_model_parameters * max_model_parameters];
};

constexpr int model_iteration_limit = 1000;

// Fits `problem`; the workspace's variables are left as they were. The
// fit is usable (the parameters final) only when it stopped converged or
// with no progress.
void fit_model(const ModelProblem& problem, ModelFit* fit);

// The letters other than x that `text` uses as variables, with those of the
// stored functions it calls (#1-#9), in alphabetical order; their count.
int model_parameters(const char* text, int* parameter);

// `text` with each of its `count` parameters (their variables in
// `parameter`) replaced by its value in `value`, in parentheses with 17
// significant digits, into `out` of `size` characters. False when the text
// calls a stored function (whose parameters cannot be replaced), a value is
// not finite, or the result does not fit.
bool substitute_parameters(const char* text, const int* parameter, const double* value, int count,
                           char* out, std::size_t size);
