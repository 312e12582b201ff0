// stats/cfit_fit.cpp: fit_polynomial, the weighted least-squares polynomial built
// from monic polynomials orthogonal over the points (three-term recurrence).
// Each step adds one orthogonal polynomial, so a fit of higher degree can go
// on from the last one; the power coefficients are updated as the steps run.
// Computes only: prints nothing, reports nothing, draws nothing.
#include "stats/cfit_fit.h"

namespace {

// A sum over the points is 0 when no point with non-zero weight is left to
// determine the step (no points, all weights 0, too few distinct x values);
// the step then adds nothing instead of dividing by zero.
double divide_sums(double numerator, double denominator) {
    if (denominator == 0) return 0;
    return numerator / denominator;
}

// Step 0 of a fresh start: the weighted mean of y is the fit of degree 0.
void start_fit(int point_count) {
    double weight_sum = 0, x_sum = 0, y_sum = 0;
    for (int i = 1; i <= point_count; ++i) {
        weight_sum += points.weight[i];
        x_sum += points.weight[i] * points.x[i];
        y_sum += points.weight[i] * points.y[i];
    }
    fit.alpha[0] = divide_sums(x_sum, weight_sum);
    fit.beta[0] = 0;
    fit.power[0] = divide_sums(y_sum, weight_sum);
    fit.poly_cur[0] = 1;   // p_0
    fit.poly_prev[0] = 0;  // p_(-1)
}

// Step k: adds the orthogonal polynomial p_k. Its values at the points are
// computed afresh by the recurrence, so nothing is kept per point.
void add_orthogonal_polynomial(int k, int point_count) {
    double s = 0, x_sum = 0, b_sum = 0, y_sum = 0;
    for (int i = 1; i <= point_count; ++i) {
        double x = points.x[i];
        double q_prev = 0, q = 1;
        for (int j = 1; j <= k; ++j) {
            double q_new = (x - fit.alpha[j - 1]) * q - fit.beta[j - 1] * q_prev;
            q_prev = q;
            q = q_new;
        }
        double weighted_square = points.weight[i] * q * q;
        s += weighted_square;
        x_sum += x * weighted_square;
        b_sum += points.weight[i] * q_prev * q_prev;
        y_sum += points.y[i] * points.weight[i] * q;
    }
    fit.alpha[k] = divide_sums(x_sum, s);
    fit.beta[k] = divide_sums(s, b_sum);
    double b_k = divide_sums(y_sum, s);
    fit.power[k] = b_k;  // p_k is monic

    // p_k = x * p_(k-1) - a * p_(k-1) - b * p_(k-2) on the coefficients below
    // the leading 1; the leading 1s of p_(k-1) and p_(k-2) enter by index.
    double a = fit.alpha[k - 1], b = fit.beta[k - 1];
    double next[max_fit_degree + 1];
    next[0] = -a * fit.poly_cur[0] - b * fit.poly_prev[0];
    for (int t = 1; t <= k - 3; ++t) {
        next[t] = fit.poly_cur[t - 1] - a * fit.poly_cur[t] - b * fit.poly_prev[t];
    }
    if (k >= 3) next[k - 2] = fit.poly_cur[k - 3] - a * fit.poly_cur[k - 2] - b;
    if (k >= 2) next[k - 1] = fit.poly_cur[k - 2] - a;

    for (int t = 0; t <= k - 1; ++t) {
        fit.poly_prev[t] = fit.poly_cur[t];
        fit.poly_cur[t] = next[t];
        fit.power[t] += b_k * next[t];
    }
}

// Sum of the weighted squared residuals over the points, divided by the
// number of points beyond the degree plus one (a count, not a weight sum).
double compute_residual_variance(int degree, int point_count) {
    if (point_count <= degree + 1) return 0;
    double residual_sum = 0;
    for (int i = 1; i <= point_count; ++i) {
        double h = fit.fit_coefficients[0];
        for (int j = 1; j <= degree; ++j) h = points.x[i] * h + fit.fit_coefficients[j];
        residual_sum += points.weight[i] * (h - points.y[i]) * (h - points.y[i]);
    }
    return residual_sum / (point_count - degree - 1);
}

}  // namespace

void fit_polynomial(int point_count) {
    // The arrays hold degrees 1 to 9 and points 1 to 999.
    if (fit.fit_degree < 1) fit.fit_degree = 1;
    if (fit.fit_degree > max_fit_degree) fit.fit_degree = max_fit_degree;
    if (point_count < 0) point_count = 0;
    if (point_count > point_table_size - 1) point_count = point_table_size - 1;
    int degree = fit.fit_degree;

    int first_step = 1;
    if (fit.may_extend && degree > fit.last_degree) {  // continue the last fit?
        first_step = fit.last_degree + 1;
    } else {
        start_fit(point_count);
    }
    fit.last_degree = static_cast<std::int16_t>(degree);

    for (int k = first_step; k <= degree; ++k) add_orthogonal_polynomial(k, point_count);

    for (int j = 0; j <= degree; ++j) fit.fit_coefficients[j] = fit.power[degree - j];
    fit.residual_variance = compute_residual_variance(degree, point_count);
    fit.may_extend = true;
}
