// stats/model_fit.cpp: Levenberg-Marquardt on the exact Jacobian. Each
// accepted point factorises the Jacobian once (Householder QR in long
// double); the trial steps for each damping solve only the small system
// [R; sqrt(lambda) D] delta = [-Q'r; 0], D the largest column norms seen so
// far, which makes the steps blind to the parameters' scale. The damping
// follows the ratio of the actual to the predicted reduction (Nielsen's
// rule). After convergence, undamped Gauss-Newton steps are taken while they
// lower the sum: they reach the minimum to the rounding of the residuals.
#include "stats/model_fit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "display/interrupt.h"
#include "expr/derivative.h"
#include "expr/workspace.h"

namespace {

using Real = long double;

constexpr int variable_x = 'x' - 'a';
constexpr Real converged_share = 1e-15L;  // of the sum, or of the scaled parameters
// Below this share of the sum no step can lower it beyond the rounding of
// long double's sums (an ill-conditioned minimum still moves the parameters
// within a wider share).
constexpr Real unreachable_share = 1e-19L;
constexpr Real largest_damping = 1e300L;
constexpr int polish_steps = 8;
constexpr Real minimum_cosine = 1e-6L;
constexpr Real exact_share = 1e-10L;     // of the weighted data's norm
constexpr Real rounding_share = 1e-12L;  // a rise of the sum this small is rounding

// The rows of non-zero weight.
struct Rows {
    std::vector<double> x, y, root_weight;
};

// Residuals sqrt(w) (y - f) at one parameter point and, when asked, the
// Jacobian of the residuals by columns (jacobian[j * rows + i] = -sqrt(w) df/dp_j).
struct Point {
    std::vector<double> parameter;
    std::vector<double> residual, jacobian;
    Real sum;  // of the squared residuals
};

enum class Evaluated { fine, failed, interrupted };

Evaluated evaluate(const ModelProblem& problem, const Rows& rows, bool with_jacobian,
                   Point* point) {
    std::size_t n = rows.x.size();
    int count = problem.parameter_count;
    for (int j = 0; j < count; ++j) workspace.variable[problem.parameter[j]] = point->parameter[j];
    point->residual.resize(n);
    if (with_jacobian) point->jacobian.resize(n * count);
    Real sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (interrupt_requested()) return Evaluated::interrupted;
        workspace.variable[variable_x] = rows.x[i];
        Jet jet;
        int passes = with_jacobian ? count : 1;
        for (int j = 0; j < passes; ++j) {
            if (!differentiate_program(*problem.model, problem.parameter[j], &jet) ||
                (with_jacobian && !(jet.first_exists && std::isfinite(jet.first)))) {
                return Evaluated::failed;
            }
            if (with_jacobian) point->jacobian[j * n + i] = -rows.root_weight[i] * jet.first;
        }
        double r = rows.root_weight[i] * (rows.y[i] - jet.value);
        if (!std::isfinite(r)) return Evaluated::failed;
        point->residual[i] = r;
        sum += static_cast<Real>(r) * r;
    }
    point->sum = sum;
    return std::isfinite(static_cast<double>(sum)) ? Evaluated::fine : Evaluated::failed;
}

// The QR factorisation of the Jacobian: R (count x count, by rows) and the
// first `count` rows of Q' r.
struct Factor {
    int count;
    std::vector<Real> r;    // r[i * count + j], upper triangular
    std::vector<Real> qtr;  // Q' r, its head
    std::vector<Real> column_norm;
};

void factorise(const Point& point, int count, Factor* factor) {
    std::size_t n = point.residual.size();
    std::vector<Real> a(point.jacobian.begin(), point.jacobian.end());
    std::vector<Real> b(point.residual.begin(), point.residual.end());
    factor->count = count;
    factor->r.assign(static_cast<std::size_t>(count) * count, 0);
    factor->qtr.assign(count, 0);
    factor->column_norm.assign(count, 0);
    for (int j = 0; j < count; ++j) {
        Real s = 0;
        for (std::size_t i = 0; i < n; ++i) s += a[j * n + i] * a[j * n + i];
        factor->column_norm[j] = std::sqrt(s);
    }
    for (int k = 0; k < count && static_cast<std::size_t>(k) < n; ++k) {
        Real* column = &a[k * n];
        Real norm_squared = 0;
        for (std::size_t i = k; i < n; ++i) norm_squared += column[i] * column[i];
        Real norm = std::sqrt(norm_squared);
        if (norm > 0) {
            Real alpha = column[k] > 0 ? -norm : norm;
            Real head = column[k] - alpha;
            Real v_squared = -2 * alpha * head;
            column[k] = head;
            for (int j = k + 1; j <= count; ++j) {
                Real* other = j < count ? &a[j * n] : b.data();
                Real dot = 0;
                for (std::size_t i = k; i < n; ++i) dot += column[i] * other[i];
                Real scale = 2 * dot / v_squared;
                for (std::size_t i = k; i < n; ++i) other[i] -= scale * column[i];
            }
            column[k] = alpha;
        }
        for (int j = k; j < count; ++j) factor->r[k * count + j] = a[j * n + k];
        factor->qtr[k] = b[k];
    }
}

// The step delta that minimises |J delta + r|^2 + lambda |D delta|^2, from
// the factorisation: a QR of [R; sqrt(lambda) D] by Givens rotations, then
// back substitution. Its predicted reduction of the sum in `predicted`.
// False when the system is singular.
bool damped_step(const Factor& factor, const std::vector<Real>& scale, Real lambda,
                 std::vector<Real>* delta, Real* predicted) {
    int count = factor.count;
    std::vector<Real> r = factor.r;
    std::vector<Real> rhs(factor.qtr);
    for (Real& value : rhs) value = -value;
    Real root = std::sqrt(lambda);
    for (int d = 0; d < count && lambda > 0; ++d) {
        // The row sqrt(lambda) D_d e_d, rotated into R from column d on.
        std::vector<Real> row(count, 0);
        row[d] = root * scale[d];
        Real row_rhs = 0;
        for (int k = d; k < count; ++k) {
            if (row[k] == 0) continue;
            Real& diagonal = r[k * count + k];
            Real h = std::hypot(diagonal, row[k]);
            Real c = diagonal / h, s = row[k] / h;
            for (int j = k; j < count; ++j) {
                Real upper = r[k * count + j], lower = row[j];
                r[k * count + j] = c * upper + s * lower;
                row[j] = -s * upper + c * lower;
            }
            Real upper = rhs[k];
            rhs[k] = c * upper + s * row_rhs;
            row_rhs = -s * upper + c * row_rhs;
        }
    }
    delta->assign(count, 0);
    for (int i = count - 1; i >= 0; --i) {
        Real sum = rhs[i];
        for (int j = i + 1; j < count; ++j) sum -= r[i * count + j] * (*delta)[j];
        if (!(std::fabs(r[i * count + i]) > 0)) return false;
        (*delta)[i] = sum / r[i * count + i];
    }
    // |r|^2 - |r + J delta|^2 = |Q'r|^2 - |Q'r + R delta|^2 over the head
    Real reduction = 0;
    for (int i = 0; i < count; ++i) {
        Real fitted = factor.qtr[i];
        for (int j = i; j < count; ++j) fitted += factor.r[i * count + j] * (*delta)[j];
        reduction += factor.qtr[i] * factor.qtr[i] - fitted * fitted;
    }
    *predicted = reduction;
    return std::isfinite(static_cast<double>(reduction));
}

Real scaled_norm(const std::vector<Real>& scale, const std::vector<Real>& v) {
    Real sum = 0;
    for (std::size_t j = 0; j < v.size(); ++j) sum += (scale[j] * v[j]) * (scale[j] * v[j]);
    return std::sqrt(sum);
}

Real scaled_norm(const std::vector<Real>& scale, const std::vector<double>& v) {
    std::vector<Real> wide(v.begin(), v.end());
    return scaled_norm(scale, wide);
}

// The trial point p + delta.
void step_to(const Point& from, const std::vector<Real>& delta, Point* to) {
    to->parameter.resize(from.parameter.size());
    for (std::size_t j = 0; j < delta.size(); ++j) {
        to->parameter[j] = static_cast<double>(from.parameter[j] + delta[j]);
    }
}

void take_statistics(const ModelProblem& problem, const Rows& rows, const Point& point,
                     ModelFit* fit) {
    int count = problem.parameter_count;
    std::size_t n = rows.x.size();
    fit->points = n;
    fit->degrees_of_freedom = static_cast<long>(n) - count;
    fit->rss = static_cast<double>(point.sum);
    bool estimable = fit->degrees_of_freedom > 0;
    Real variance = estimable ? point.sum / fit->degrees_of_freedom : 0;
    fit->residual_sd = estimable ? static_cast<double>(std::sqrt(variance))
                                 : std::numeric_limits<double>::quiet_NaN();
    Real weights = 0, mean = 0;
    for (std::size_t i = 0; i < n; ++i) {
        Real w = static_cast<Real>(rows.root_weight[i]) * rows.root_weight[i];
        weights += w;
        mean += w * rows.y[i];
    }
    mean /= weights;
    Real total = 0;
    for (std::size_t i = 0; i < n; ++i) {
        Real w = static_cast<Real>(rows.root_weight[i]) * rows.root_weight[i];
        total += w * (rows.y[i] - mean) * (rows.y[i] - mean);
    }
    fit->r_squared = total > 0 ? static_cast<double>(1 - point.sum / total) : 1.0;

    Factor factor;
    factorise(point, count, &factor);
    // R^-1 by columns; the standard error of p_j is s |row j of R^-1|.
    std::vector<Real> inverse(static_cast<std::size_t>(count) * count, 0);
    bool singular = false;
    for (int i = count - 1; i >= 0 && !singular; --i) {
        Real diagonal = factor.r[i * count + i];
        if (!(std::fabs(diagonal) > 0)) {
            singular = true;
            break;
        }
        inverse[i * count + i] = 1 / diagonal;
        for (int j = i + 1; j < count; ++j) {
            Real s = 0;
            for (int k = i + 1; k <= j; ++k) s += factor.r[i * count + k] * inverse[k * count + j];
            inverse[i * count + j] = -s / diagonal;
        }
    }
    for (int j = 0; j < count; ++j) {
        Real sum = 0;
        for (int k = j; k < count; ++k) sum += inverse[j * count + k] * inverse[j * count + k];
        fit->standard_error[j] = estimable && !singular
                                     ? static_cast<double>(std::sqrt(variance * sum))
                                     : std::numeric_limits<double>::quiet_NaN();
    }
    // the covariance s^2 R^-1 R^-T, for the fitted values' errors
    for (int j = 0; j < count; ++j) {
        for (int k = 0; k < count; ++k) {
            Real sum = 0;
            for (int m = std::max(j, k); m < count; ++m) {
                sum += inverse[j * count + m] * inverse[k * count + m];
            }
            fit->covariance[j * count + k] = estimable && !singular
                                                 ? static_cast<double>(variance * sum)
                                                 : std::numeric_limits<double>::quiet_NaN();
        }
    }
}

ModelStop interrupted_or_failed(Evaluated evaluated) {
    return evaluated == Evaluated::interrupted ? ModelStop::interrupted : ModelStop::not_evaluable;
}

// Levenberg-Marquardt from `best`, which holds the start evaluated with its
// Jacobian; leaves the best point reached there.
ModelStop minimise(const ModelProblem& problem, const Rows& rows, Point* best, int* iterations) {
    int count = problem.parameter_count;
    std::vector<Real> scale(count, 0);
    Real lambda = 1e-3L, growth = 2;
    Factor factor;
    std::vector<Real> delta;
    Point trial;
    for (*iterations = 0; *iterations < model_iteration_limit;) {
        factorise(*best, count, &factor);
        for (int j = 0; j < count; ++j) {
            scale[j] = std::max(scale[j], factor.column_norm[j]);
            if (scale[j] == 0) scale[j] = 1;
        }
        // |Q'r|^2 is the most any step can lower the sum by the linear model:
        // when that is nothing worth a step, the damping need not be raised
        // trial by trial to learn it
        Real reachable = 0;
        for (Real value : factor.qtr) reachable += value * value;
        if (reachable <= unreachable_share * best->sum) return ModelStop::converged;
        for (;;) {  // damped trials until one lowers the sum
            ++*iterations;
            Real predicted = 0;
            bool solved = damped_step(factor, scale, lambda, &delta, &predicted);
            Evaluated evaluated = Evaluated::failed;
            if (solved) {
                step_to(*best, delta, &trial);
                evaluated = evaluate(problem, rows, false, &trial);
                if (evaluated == Evaluated::interrupted) return ModelStop::interrupted;
            }
            Real actual = evaluated == Evaluated::fine ? best->sum - trial.sum : -1;
            Real ratio = predicted > 0 ? actual / predicted : -1;
            if (evaluated == Evaluated::fine && ratio > 1e-4L) {
                evaluated = evaluate(problem, rows, true, &trial);
                if (evaluated == Evaluated::interrupted) return ModelStop::interrupted;
                if (evaluated == Evaluated::fine) {
                    bool settled = (actual <= converged_share * best->sum &&
                                    predicted <= converged_share * best->sum) ||
                                   scaled_norm(scale, delta) <=
                                       converged_share * scaled_norm(scale, best->parameter);
                    std::swap(*best, trial);
                    Real shrink = 1 - (2 * ratio - 1) * (2 * ratio - 1) * (2 * ratio - 1);
                    lambda *= std::max(Real(1) / 3, shrink);
                    growth = 2;
                    if (settled || best->sum == 0) return ModelStop::converged;
                    break;
                }
            }
            lambda *= growth;
            growth *= 2;
            if (lambda > largest_damping) return ModelStop::no_progress;
            if (*iterations >= model_iteration_limit) return ModelStop::iteration_limit;
        }
    }
    return ModelStop::iteration_limit;
}

// Undamped Gauss-Newton steps while they shrink. Near the minimum the sum
// changes by the square of a parameter's error, below the rounding of the
// residuals, so the sum cannot tell the better point: the contracting steps
// can. A step that raises the sum beyond rounding ends the polish.
ModelStop polish(const ModelProblem& problem, const Rows& rows, Point* best) {
    int count = problem.parameter_count;
    std::vector<Real> unit(count, 1), delta;
    Factor factor;
    Point trial;
    Real previous = std::numeric_limits<Real>::infinity();
    for (int k = 0; k < polish_steps; ++k) {
        factorise(*best, count, &factor);
        Real predicted;
        if (!damped_step(factor, unit, 0, &delta, &predicted)) break;
        Real size = 0;  // the largest change relative to its parameter
        for (int j = 0; j < count; ++j) {
            Real reach = std::max<Real>(std::fabs(best->parameter[j]), 1e-300L);
            size = std::max(size, std::fabs(delta[j]) / reach);
        }
        if (!(size < previous) || size == 0) break;
        previous = size;
        step_to(*best, delta, &trial);
        Evaluated evaluated = evaluate(problem, rows, true, &trial);
        if (evaluated == Evaluated::interrupted) return ModelStop::interrupted;
        if (evaluated != Evaluated::fine || trial.sum > best->sum * (1 + rounding_share)) break;
        std::swap(*best, trial);
    }
    return ModelStop::converged;
}

// Whether `point` is a minimum to the rounding of its sum: every column of
// the Jacobian nearly orthogonal to the residuals (the cosine of their angle
// below the bar), or residuals at the data's rounding. A run that stalled on
// a ridge far from a minimum fails this.
bool at_minimum(const Point& point, int count, const Rows& rows) {
    std::size_t n = point.residual.size();
    Real residual_norm = std::sqrt(point.sum), data_norm = 0;
    for (std::size_t i = 0; i < n; ++i) {
        Real weighted = static_cast<Real>(rows.root_weight[i]) * rows.y[i];
        data_norm += weighted * weighted;
    }
    // residuals at the rounding of the data: an exact fit, whose gradient is noise
    if (residual_norm <= exact_share * std::sqrt(data_norm)) return true;
    for (int j = 0; j < count; ++j) {
        Real dot = 0, norm = 0;
        for (std::size_t i = 0; i < n; ++i) {
            dot += static_cast<Real>(point.jacobian[j * n + i]) * point.residual[i];
            norm += static_cast<Real>(point.jacobian[j * n + i]) * point.jacobian[j * n + i];
        }
        if (norm > 0 && std::fabs(dot) > minimum_cosine * std::sqrt(norm) * residual_norm) {
            return false;
        }
    }
    return true;
}

// The next stored function call ("#N") or variable letter of `p` on (not x,
// not a constant's name before ':', not a letter of a longer name), or the
// text's end; numbers with their exponents are passed over.
const char* next_name(const char* p) {
    while (*p != '\0') {
        if (*p >= '0' && *p <= '9') {  // a number, with its exponent
            while ((*p >= '0' && *p <= '9') || *p == '.') ++p;
            if (*p == 'e' || *p == 'E') {
                ++p;
                if (*p == '+' || *p == '-') ++p;
            }
            continue;
        }
        if (*p == '#' && p[1] >= '1' && p[1] <= '9') return p;
        char c = static_cast<char>(*p | 0x20);
        if (c < 'a' || c > 'z') {
            ++p;
            continue;
        }
        const char* start = p;
        while (((*p | 0x20) >= 'a' && (*p | 0x20) <= 'z')) ++p;
        bool constant = *p == ':';  // a letter before ':' names a constant
        if (p - start == 1 && c != 'x' && !constant) return start;
    }
    return p;
}

void scan_text(const char* text, bool* used, bool* visited) {
    for (const char* p = next_name(text); *p != '\0'; p = next_name(p)) {
        if (*p == '#') {
            int slot = p[1] - '0';
            if (!visited[slot]) {
                visited[slot] = true;
                scan_text(workspace.expression[slot], used, visited);
            }
            p += 2;
            continue;
        }
        used[(*p | 0x20) - 'a'] = true;
        ++p;
    }
}

}  // namespace

int model_parameters(const char* text, int* parameter) {
    bool used[variable_count] = {};
    bool visited[slot_count] = {};
    scan_text(text, used, visited);
    int count = 0;
    for (int v = 0; v < variable_count; ++v) {
        if (used[v]) parameter[count++] = v;
    }
    return count;
}

void fit_model(const ModelProblem& problem, ModelFit* fit) {
    double saved[variable_count];
    std::memcpy(saved, workspace.variable, sizeof saved);
    Rows rows;
    for (std::size_t i = 0; i < problem.count; ++i) {
        double w = problem.weight != nullptr ? problem.weight[i] : 1.0;
        if (w == 0) continue;
        rows.x.push_back(problem.x[i]);
        rows.y.push_back(problem.y[i]);
        rows.root_weight.push_back(std::sqrt(w));
    }
    Point best;
    best.parameter.assign(problem.start, problem.start + problem.parameter_count);
    fit->iterations = 0;
    Evaluated start = evaluate(problem, rows, true, &best);
    if (start != Evaluated::fine) {
        fit->stop = interrupted_or_failed(start);
    } else {
        fit->stop = minimise(problem, rows, &best, &fit->iterations);
        if (fit->stop == ModelStop::converged || fit->stop == ModelStop::no_progress) {
            ModelStop polished = polish(problem, rows, &best);
            if (polished == ModelStop::interrupted) fit->stop = polished;
        }
        bool usable = fit->stop == ModelStop::converged || fit->stop == ModelStop::no_progress;
        if (usable && !at_minimum(best, problem.parameter_count, rows))
            fit->stop = ModelStop::stalled;
    }
    for (int j = 0; j < problem.parameter_count; ++j) fit->parameter[j] = best.parameter[j];
    if (fit->stop != ModelStop::not_evaluable && fit->stop != ModelStop::interrupted) {
        take_statistics(problem, rows, best, fit);
    }
    std::memcpy(workspace.variable, saved, sizeof saved);
}

bool substitute_parameters(const char* text, const int* parameter, const double* value, int count,
                           char* out, std::size_t size) {
    std::string result;
    const char* copied = text;
    for (const char* p = next_name(text); *p != '\0'; p = next_name(p)) {
        if (*p == '#') return false;
        int variable = (*p | 0x20) - 'a';
        int j = 0;
        while (j < count && parameter[j] != variable) ++j;
        if (j == count || !std::isfinite(value[j])) return false;
        char number[40];
        std::snprintf(number, sizeof number, "(%.17g)", value[j]);
        result.append(copied, static_cast<std::size_t>(p - copied));
        result += number;
        copied = ++p;
    }
    result += copied;
    if (result.size() >= size) return false;
    std::memcpy(out, result.c_str(), result.size() + 1);
    return true;
}
