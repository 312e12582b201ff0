// analysis/proven_integral.cpp: the pieces of an integral and their bounds.
// On a piece [a, b] with middle m the curve is f(m + t) = sum of c_k t^k
// (k <= 15, the series about m) + r(t) t^16, with r(t) inside the 16th
// coefficient over the whole piece; t^16 is never negative, so the
// remainder's integral lies in that coefficient times the integral of t^16.
#include "analysis/proven_integral.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "expr/enclosure.h"

namespace {

// The bound sought, relative to the integral (or absolute below 1): near
// the doubles' own precision.
constexpr double sought_bound = 0x1p-50;
// A piece of more than this many is the budget's to stop.
constexpr std::size_t most_pieces = 1000000;

struct Integrand {
    int curve, other;            // other >= 0: |curve - other|
    const PlanePrograms* polar;  // set: R^2 of this polar curve instead
};

struct Piece {
    double a, b;
    Interval integral;
    bool at_rounding;  // its series' remainder no longer counts beside their rounding
    bool at_floor;     // and that rounding is the middle value's own: cutting gains nothing
};

bool wider(const Piece& p, const Piece& q) { return width(p.integral) < width(q.integral); }

// Whether an integral's bound is no wider than the rounding of its value.
bool within_rounding(Interval integral) {
    return width(integral) <= 0x1p-49 * std::fmax(std::fabs(integral.lo), std::fabs(integral.hi));
}

// The integrand over x, as a Taylor series (TaylorEnclosure) or a plain
// enclosure (Enclosure); false where a curve's walk cannot take it.
template <class Value>
bool enclose_integrand(const Integrand& f, Interval x, QuestionBudget* budget, Value* result) {
    if (f.polar != nullptr) {
        Value r;
        if (!enclose_plane_coordinate(*f.polar, PlaneCoordinate::radius, x, budget, &r)) {
            return false;
        }
        *result = enclosed_integer_power(r, 2);
        return true;
    }
    if (!enclose_curve(f.curve, x, budget, result)) return false;
    if (f.other < 0) return true;
    Value g;
    if (!enclose_curve(f.other, x, budget, &g)) return false;
    *result = enclosed_absolute(enclosed_sum(*result, enclosed_negation(g)));
    return true;
}

// The integral of t^k from tl to tr, for each k up to taylor_terms - 1.
void power_integrals(Interval tl, Interval tr, Interval* integrals) {
    Interval pl = tl, pr = tr;
    for (int k = 0; k < taylor_terms; ++k) {
        integrals[k] = (pr - pl) / point_interval(k + 1);
        pl = pl * tl;
        pr = pr * tr;
    }
}

// The piece's integral from the series; false where they cannot be made.
bool series_integral(const Integrand& f, double a, double b, QuestionBudget* budget, Piece* piece) {
    TaylorEnclosure over, about;
    if (!enclose_integrand(f, {a, b}, budget, &over) || !over.known) return false;
    double m = rounded_to_double(a + (b - a) / 2);
    if (!enclose_integrand(f, point_interval(m), budget, &about) || !about.known) return false;
    Interval integrals[taylor_terms];
    power_integrals(point_interval(a) - point_interval(m), point_interval(b) - point_interval(m),
                    integrals);
    Interval sum = {0, 0};
    for (int k = 0; k + 1 < taylor_terms; ++k) sum = sum + about.c[k] * integrals[k];
    Interval remainder = over.c[taylor_terms - 1] * integrals[taylor_terms - 1];
    Interval plain = over.c[0] * (point_interval(b) - point_interval(a));
    piece->integral = intersection(sum + remainder, plain);
    // The middle's value, known only to its rounding, times the piece's width
    // is a bound that no cutting narrows: where the rest is small beside it,
    // the piece is done.
    double floor = width(about.c[0] * (point_interval(b) - point_interval(a)));
    piece->at_rounding = width(remainder) <= width(sum) / 4 || within_rounding(piece->integral);
    piece->at_floor =
        (piece->at_rounding && width(sum) <= 2 * floor) || within_rounding(piece->integral);
    return true;
}

// One piece's bound; false where the curve may be undefined in it (or the
// budget is spent).
bool measure(const Integrand& f, double a, double b, QuestionBudget* budget, Piece* piece) {
    *piece = {a, b, whole_line, false, false};
    if (series_integral(f, a, b, budget, piece)) return true;
    Enclosure e;
    if (budget->spent() || !enclose_integrand(f, {a, b}, budget, &e) || e.may_fail || e.fails) {
        return false;
    }
    piece->integral = e.value * (point_interval(b) - point_interval(a));
    piece->at_rounding = piece->at_floor = within_rounding(piece->integral);
    return true;
}

// Every piece's bound added up, rounded outward.
Interval total_of(const std::vector<Piece>& pieces) {
    Interval total = {0, 0};
    for (const Piece& p : pieces) total = total + p.integral;
    return total;
}

}  // namespace

namespace {

ProvenIntegral integrate(const Integrand& f, double x1, double x2, QuestionBudget* budget) {
    std::vector<Piece> open;  // a heap, the widest bound on top
    std::vector<Piece> done;
    ProvenIntegral result = {IntegralOutcome::stopped, whole_line, 0};
    // The open pieces' bounds added up and the integral's rough middle, in
    // doubles: they only choose when to stop.
    double open_width = 0, estimate = 0;
    auto middle_of = [](const Piece& p) {
        return std::isfinite(width(p.integral)) ? p.integral.lo / 2 + p.integral.hi / 2 : 0.0;
    };
    auto add = [&](const Piece& p) {
        open.push_back(p);
        std::push_heap(open.begin(), open.end(), wider);
        open_width += width(p.integral);
        estimate += middle_of(p);
    };
    auto keep = [&](const Piece& p) {
        done.push_back(p);
        estimate += middle_of(p);
    };
    auto measured = [&](double a, double b) {
        Piece p;
        if (!measure(f, a, b, budget, &p)) p.integral = whole_line;  // cut until it is found
        return p;
    };
    add(measured(x1, x2));
    bool reached = false;
    while (!budget->spent() && open.size() + done.size() < most_pieces) {
        if (open.empty() || open_width <= sought_bound * std::max(1.0, std::fabs(estimate))) {
            reached = true;
            break;
        }
        std::pop_heap(open.begin(), open.end(), wider);
        Piece p = open.back();
        open.pop_back();
        open_width -= width(p.integral);
        estimate -= middle_of(p);
        // the middle as a double, as the halves keep it (not a wider register's)
        double m = rounded_to_double(p.a + (p.b - p.a) / 2);
        if (p.at_floor) {
            keep(p);
            continue;
        }
        if (m <= p.a || m >= p.b) {  // cut as far as the doubles go
            if (!std::isfinite(width(p.integral))) {
                result.outcome = IntegralOutcome::undefined;
                result.undefined_at = m;
                return result;
            }
            keep(p);
            continue;
        }
        Piece left = measured(p.a, m), right = measured(m, p.b);
        if (budget->spent()) {  // the halves may be unfinished: the whole piece stays
            keep(p);
            break;
        }
        // Where the series' remainders no longer count, cutting only adds
        // the halves' rounding: the piece is as narrow as it gets.
        if (left.at_rounding && right.at_rounding &&
            width(left.integral) + width(right.integral) >= 0.75 * width(p.integral)) {
            keep(p);
            continue;
        }
        add(left);
        add(right);
        // the sum of doubles drifts: made again now and then
        if ((open.size() & 1023) == 0) {
            open_width = 0;
            for (const Piece& q : open) open_width += width(q.integral);
        }
    }
    result.value = total_of(done) + total_of(open);
    if (!std::isfinite(width(result.value))) return result;  // stopped before it was found
    result.outcome = reached ? IntegralOutcome::proven : IntegralOutcome::stopped;
    return result;
}

}  // namespace

ProvenIntegral integrate_curve(int k, int other, double x1, double x2, QuestionBudget* budget) {
    return integrate({k, other, nullptr}, x1, x2, budget);
}

ProvenIntegral integrate_polar_area(const PlanePrograms& programs, double t1, double t2,
                                    QuestionBudget* budget) {
    ProvenIntegral area = integrate({-1, -1, &programs}, t1, t2, budget);
    area.value = scaled(area.value, 0.5);  // exact: a power of two
    return area;
}
