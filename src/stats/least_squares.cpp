// stats/least_squares.cpp: the weighted least-squares polynomial by
// Householder QR of the design in a scaled variable, and its statistics.
// The factorisation runs in the wider type when it costs little (the
// reference data sets, any small file) and in double for large files, whose
// scaled design at the usual degrees is well conditioned; every step after it
// (back substitution, the change to powers of x, the standard errors) is wide.
#include "stats/least_squares.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// The factorisation runs wide while points x columns^2 stays below this:
// about 30 ms of software arithmetic.
constexpr double wide_work_limit = 1 << 20;
// Corrections after a factorisation in double: each gains the digits that
// double loses to the conditioning, up to the residuals' long double. Each
// shrinks the error by about the same factor, so a correction below this
// share of the largest coefficient (of powers of t, all of one scale) leaves
// the next below its square: nothing.
constexpr int refinement_steps = 2;
constexpr double settled_share = 0x1p-40;

Wide magnitude(Wide value) { return value < 0 ? -value : value; }

Wide real_sqrt(Wide value) { return wide_sqrt(value); }
double real_sqrt(double value) { return std::sqrt(value); }

// Householder QR of the weighted design sqrt(w) t^j (columns j = lowest..highest)
// and of sqrt(w) y, in `Real`; fills r, z and rss_with_columns of `factor`.
// False when a column is dependent on those before it.
template <typename Real>
bool factor_in(const WeightedPoints& data, DesignFactor* factor) {
    int columns = factor->highest_degree - factor->lowest_power + 1;
    std::vector<Real> design;
    std::vector<Real> rhs;
    design.reserve(factor->points * columns);
    rhs.reserve(factor->points);
    // Rows of non-zero weight, column by column: design[j * rows + i].
    std::vector<Real> t_values, root_weights;
    t_values.reserve(factor->points);
    root_weights.reserve(factor->points);
    if constexpr (std::is_same_v<Real, double>) factor->y.reserve(factor->points);
    for (std::size_t i = 0; i < data.count; ++i) {
        double w = data.weight != nullptr ? data.weight[i] / factor->weight_scale : 1.0;
        if (w == 0) continue;
        // x - shift of two doubles is exact in the wide type; the scale is a power of two.
        Real t = (static_cast<Real>(data.x[i]) - static_cast<Real>(factor->shift)) /
                 static_cast<Real>(factor->scale);
        Real root = w == 1.0 ? Real(1) : real_sqrt(static_cast<Real>(w));
        if constexpr (std::is_same_v<Real, double>)
            factor->y.push_back(data.y[i]);  // for the refinement
        t_values.push_back(t);
        root_weights.push_back(root);
        rhs.push_back(root * static_cast<Real>(data.y[i]));
    }
    std::size_t rows = rhs.size();
    design.resize(rows * columns);
    for (std::size_t i = 0; i < rows; ++i) {
        Real power = root_weights[i];
        for (int p = 0; p < factor->lowest_power; ++p) power *= t_values[i];
        for (int j = 0; j < columns; ++j) {
            design[j * rows + i] = power;
            power *= t_values[i];
        }
    }

    Real total = 0;
    for (std::size_t i = 0; i < rows; ++i) total += rhs[i] * rhs[i];
    for (int k = 0; k < columns; ++k) {
        Real* column = &design[k * rows];
        Real norm_squared = 0;
        for (std::size_t i = k; i < rows; ++i) norm_squared += column[i] * column[i];
        Real norm = real_sqrt(norm_squared);
        if (!(norm > 0)) return false;
        Real alpha = column[k] > 0 ? -norm : norm;
        Real head = column[k] - alpha;  // v = (head, column[k+1..])
        Real v_squared = -2 * alpha * head;
        column[k] = head;
        for (int j = k + 1; j <= columns; ++j) {
            Real* other = j < columns ? &design[j * rows] : rhs.data();
            Real dot = 0;
            for (std::size_t i = k; i < rows; ++i) dot += column[i] * other[i];
            Real factor_j = 2 * dot / v_squared;
            for (std::size_t i = k; i < rows; ++i) other[i] -= factor_j * column[i];
        }
        factor->r[k][k] = static_cast<Wide>(alpha);
        for (int j = k + 1; j < columns; ++j) {
            factor->r[k][j] = static_cast<Wide>(design[j * rows + k]);
        }
        factor->z[k] = static_cast<Wide>(rhs[k]);
    }
    if constexpr (std::is_same_v<Real, double>) {  // what the refinement needs
        factor->t = std::move(t_values);
        factor->reflectors = std::move(design);
        factor->root_weight = std::move(root_weights);
    }
    Real tail = 0;
    for (std::size_t i = columns; i < rows; ++i) tail += rhs[i] * rhs[i];
    Wide rss = static_cast<Wide>(tail);
    factor->rss_with_columns[columns] = rss;
    for (int q = columns - 1; q >= 0; --q) {
        rss += factor->z[q] * factor->z[q];
        factor->rss_with_columns[q] = rss;
    }
    // The sum of w y^2 straight from the data: the sum of the rotated squares
    // equals it only up to the rounding of the factorisation.
    factor->rss_with_columns[0] = static_cast<Wide>(total);
    return true;
}

// C(j, k) (-shift)^(j-k) / scale^j: the coefficient of x^k in t^j.
void power_change(const DesignFactor& factor, int degree, Wide change[][max_fit_power + 1]) {
    Wide shift = -static_cast<Wide>(factor.shift);
    Wide inverse_scale = Wide(1) / static_cast<Wide>(factor.scale);  // a power of two: exact
    Wide row[max_fit_power + 1];  // C(j, k) shift^(j-k), built row by row (Pascal)
    Wide scale_power = 1;
    for (int j = 0; j <= degree; ++j) {
        row[j] = 1;
        for (int k = j - 1; k >= 1; --k) row[k] = row[k - 1] + shift * row[k];
        if (j > 0) row[0] = shift * row[0];
        for (int k = 0; k <= degree; ++k) change[k][j] = k <= j ? row[k] * scale_power : 0;
        scale_power *= inverse_scale;
    }
}

// Solves R c = rhs on the leading `columns` block of R.
void solve_upper(const DesignFactor& factor, int columns, const Wide* rhs, Wide* c) {
    for (int i = columns - 1; i >= 0; --i) {
        Wide sum = rhs[i];
        for (int j = i + 1; j < columns; ++j) sum -= factor.r[i][j] * c[j];
        c[i] = sum / factor.r[i][i];
    }
}

// The coefficients of x^0..x^degree from those of the columns (t^lowest..).
void to_powers(const Wide change[][max_fit_power + 1], int lowest, int columns, const Wide* c,
               Wide* a) {
    for (int k = 0; k < lowest + columns; ++k) {
        a[k] = 0;
        for (int j = 0; j < columns; ++j) a[k] += change[k][lowest + j] * c[j];
    }
}

// sqrt(w) (y - p(t)) at every row of a factorisation in double, p of the
// coefficients `c` of the columns (t^lowest..), computed in long double (only
// rounded to double when stored); returns their sum of squares. In t the
// terms are of the size of y, so nothing cancels beyond what the data do.
Wide weighted_residuals(const DesignFactor& factor, const Wide* c, int columns,
                        std::vector<double>* residual) {
    long double coefficient[max_fit_power + 1];
    for (int j = 0; j < columns; ++j) coefficient[j] = static_cast<long double>(c[j]);
    std::size_t rows = factor.t.size();
    residual->resize(rows);
    long double sum = 0;
    for (std::size_t i = 0; i < rows; ++i) {
        long double t = factor.t[i], value = coefficient[columns - 1];
        for (int j = columns - 2; j >= 0; --j) value = value * t + coefficient[j];
        if (factor.lowest_power == 1) value *= t;
        long double r = (factor.y[i] - value) * factor.root_weight[i];
        (*residual)[i] = static_cast<double>(r);
        sum += r * r;
    }
    return static_cast<Wide>(sum);
}

// Q' r for the first `columns` reflectors of a factorisation in double.
void apply_reflectors(const DesignFactor& factor, int columns, std::vector<double>* residual) {
    std::size_t rows = residual->size();
    double* r = residual->data();
    for (int k = 0; k < columns; ++k) {
        const double* v = &factor.reflectors[k * rows];
        double v_squared = -2 * static_cast<double>(factor.r[k][k]) * v[k];
        double dot = 0;
        for (std::size_t i = k; i < rows; ++i) dot += v[i] * r[i];
        double scale = 2 * dot / v_squared;
        for (std::size_t i = k; i < rows; ++i) r[i] -= scale * v[i];
    }
}

double not_estimable() { return std::numeric_limits<double>::quiet_NaN(); }

}  // namespace

int count_distinct_x(const WeightedPoints& data, bool origin, int limit) {
    double seen[max_fit_power + 2];
    int count = 0;
    for (std::size_t i = 0; i < data.count && count < limit; ++i) {
        if (data.weight != nullptr && data.weight[i] == 0) continue;
        if (origin && data.x[i] == 0) continue;  // every column is 0 there
        bool known = false;
        for (int j = 0; j < count && !known; ++j) known = seen[j] == data.x[i];
        if (!known) seen[count++] = data.x[i];
    }
    return count;
}

bool factor_design(const WeightedPoints& data, bool origin, int highest_degree,
                   DesignFactor* factor) {
    factor->lowest_power = origin ? 1 : 0;
    factor->highest_degree = highest_degree;
    int columns = highest_degree - factor->lowest_power + 1;
    if (columns < 1 || count_distinct_x(data, origin, columns) < columns) return false;
    factor->points = 0;
    factor->weight_scale = 1;
    double largest_weight = 0;
    for (std::size_t i = 0; i < data.count && data.weight != nullptr; ++i) {
        largest_weight = std::fmax(largest_weight, data.weight[i]);
    }
    if (largest_weight > 0) factor->weight_scale = largest_weight;
    double low = 0, high = 0;
    bool first = true;
    for (std::size_t i = 0; i < data.count; ++i) {
        if (data.weight != nullptr && data.weight[i] == 0) continue;
        ++factor->points;
        if (first || data.x[i] < low) low = data.x[i];
        if (first || data.x[i] > high) high = data.x[i];
        first = false;
    }
    // Through the origin the variable is only scaled, so t = 0 stays x = 0.
    factor->shift = origin ? 0 : low / 2 + high / 2;
    double reach = origin ? std::fmax(std::fabs(low), std::fabs(high))
                          : std::fmax(high - factor->shift, factor->shift - low);
    int exponent = 0;
    std::frexp(reach, &exponent);  // reach < 2^exponent
    factor->scale = reach > 0 ? std::ldexp(1.0, exponent) : 1.0;
    factor->wide = static_cast<double>(factor->points) * columns * columns <= wide_work_limit;
    factor->t.clear();
    factor->y.clear();
    factor->root_weight.clear();
    factor->reflectors.clear();
    return factor->wide ? factor_in<Wide>(data, factor) : factor_in<double>(data, factor);
}

void solve_degree(const DesignFactor& factor, int degree, PolynomialFit* fit) {
    int lowest = factor.lowest_power;
    int columns = degree - lowest + 1;
    fit->degree = degree;
    fit->origin = lowest == 1;
    fit->points = factor.points;

    Wide c[max_fit_power + 1];
    solve_upper(factor, columns, factor.z, c);
    Wide change[max_fit_power + 1][max_fit_power + 1];
    power_change(factor, degree, change);
    Wide a[max_fit_power + 1];
    to_powers(change, lowest, columns, c, a);
    Wide rss = factor.rss_with_columns[columns];
    if (!factor.wide) {
        std::vector<double> residual;
        bool settled = false;
        for (int step = 0; step < refinement_steps && !settled; ++step) {
            Wide sum = weighted_residuals(factor, c, columns, &residual);
            apply_reflectors(factor, columns, &residual);
            Wide head[max_fit_power + 1], correction[max_fit_power + 1];
            for (int j = 0; j < columns; ++j) head[j] = residual[j];
            solve_upper(factor, columns, head, correction);
            // The corrected fit leaves the part of the residual that no
            // column reaches: its sum of squares without the head's.
            rss = sum;
            Wide largest = 0, largest_correction = 0;
            for (int j = 0; j < columns; ++j) {
                c[j] += correction[j];
                rss -= head[j] * head[j];
                largest = std::max(largest, magnitude(c[j]));
                largest_correction = std::max(largest_correction, magnitude(correction[j]));
            }
            settled = largest_correction <= settled_share * largest;
        }
        to_powers(change, lowest, columns, c, a);
    }

    // R^-1, for the standard errors, on the leading block; then change * R^-1.
    Wide inverse[max_fit_power + 1][max_fit_power + 1] = {};
    for (int i = columns - 1; i >= 0; --i) {
        inverse[i][i] = Wide(1) / factor.r[i][i];
        for (int j = i + 1; j < columns; ++j) {
            Wide s = 0;
            for (int k = i + 1; k <= j; ++k) s += factor.r[i][k] * inverse[k][j];
            inverse[i][j] = -s / factor.r[i][i];
        }
    }
    Wide m[max_fit_power + 1][max_fit_power + 1];
    for (int k = 0; k <= degree; ++k) {
        for (int j = 0; j < columns; ++j) {
            Wide s = 0;
            for (int q = 0; q <= j; ++q) s += change[k][lowest + q] * inverse[q][j];
            m[k][j] = s;
        }
    }

    long n = static_cast<long>(factor.points);
    fit->degrees_of_freedom = n - columns;
    Wide weight_scale = static_cast<Wide>(factor.weight_scale);
    fit->weighted_rss = static_cast<double>(rss * weight_scale);
    Wide total = factor.rss_with_columns[fit->origin ? 0 : 1];
    Wide r_squared = total > 0 ? 1 - rss / total : Wide(1);
    fit->r_squared = static_cast<double>(r_squared);
    bool estimable = fit->degrees_of_freedom > 0;
    Wide variance = estimable ? rss / fit->degrees_of_freedom : Wide(0);
    fit->residual_sd =
        estimable ? static_cast<double>(wide_sqrt(variance * weight_scale)) : not_estimable();
    long total_freedom = fit->origin ? n : n - 1;
    fit->adjusted_r_squared =
        estimable
            ? static_cast<double>(1 - (1 - r_squared) * total_freedom / fit->degrees_of_freedom)
            : not_estimable();

    Wide s = wide_sqrt(variance);
    fit->shift = factor.shift;
    fit->scale = factor.scale;
    for (int k = 0; k <= max_fit_power; ++k) {
        fit->coefficient[k] = k <= degree ? static_cast<double>(a[k]) : 0;
        fit->standard_error[k] = not_estimable();
        for (int j = 0; j <= max_fit_power; ++j) {
            bool inside = k < columns && j < columns;
            fit->error_factor[k][j] = inside ? static_cast<double>(s * inverse[k][j]) : 0;
        }
    }
    for (int k = lowest; k <= degree && estimable; ++k) {
        Wide sum = 0;
        for (int q = 0; q < columns; ++q) sum += m[k][q] * m[k][q];
        fit->standard_error[k] = static_cast<double>(wide_sqrt(variance * sum));
    }
}

double fitted_standard_error(const PolynomialFit& fit, double x) {
    int columns = fit.degree - (fit.origin ? 1 : 0) + 1;
    double t = (x - fit.shift) / fit.scale;
    double powers[max_fit_power + 1];
    powers[0] = fit.origin ? t : 1;
    for (int i = 1; i < columns; ++i) powers[i] = powers[i - 1] * t;
    double sum = 0;
    for (int j = 0; j < columns; ++j) {
        double part = 0;
        for (int i = 0; i <= j; ++i)
            part += powers[i] * fit.error_factor[i][j];  // E upper triangular
        sum += part * part;
    }
    return std::sqrt(sum);
}

double evaluate_fit(const PolynomialFit& fit, double x) {
    double value = 0;
    for (int k = fit.degree; k >= 0; --k) value = value * x + fit.coefficient[k];
    return value;
}
