// analysis/self_crossings.cpp: the self-crossings of a plane curve. The
// traced line's steps are put in the cells of a grid over the curve's
// extent and each two steps sharing a cell are met (steps that follow each
// other share a sample and are left alone). Where two meet, Newton's method
// on F(t1, t2) = P(t1) - P(t2) narrows the place, and the Krawczyk operator
//   K(T) = m - C F(m) + (I - C F'(T)) (T - m),
// with m inside the box T = T1 x T2 and C the inverse of F' at m, proves it:
// K(T) inside T holds exactly one zero of F in T, and every zero in T lies
// in K(T), which is taken again to narrow the bounds. Boxes from a quarter
// of the steps' own length down to a few doubles are tried in turn. The
// places examined are counted, and every enclosure against the question's
// budget, so the work is bounded and a request to stop ends it.
#include "analysis/self_crossings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_set>

#include "expr/double_rounding.h"
#include "expr/enclosure.h"
#include "graph/graph_model.h"
#include "graph/plane_trace.h"

namespace {

constexpr int grid_cells = 128;     // across and up
constexpr int examined_most = 400;  // places proven or given up, at most
constexpr int newton_steps = 16;
constexpr int box_tries = 12;  // each a quarter of the one before
constexpr int narrowing_steps = 40;
// Pairs of steps met in one cell, and cells filled, at most: a line traced
// over itself many times meets itself everywhere.
constexpr long long pairs_most = 20000000;

struct LineStep {
    int from;               // its first sample
    double x0, y0, x1, y1;  // in units of the grid's cells
};

// Where the steps a and b meet: the share u along a and v along b. Steps
// along one line that overlap meet in the middle of their overlap.
bool steps_meet(const LineStep& a, const LineStep& b, double* u, double* v) {
    double rx = a.x1 - a.x0, ry = a.y1 - a.y0, sx = b.x1 - b.x0, sy = b.y1 - b.y0;
    double qx = b.x0 - a.x0, qy = b.y0 - a.y0;
    double denominator = rx * sy - ry * sx;
    double scale = std::hypot(rx, ry) * std::hypot(sx, sy);
    if (std::fabs(denominator) > 1e-12 * scale) {
        *u = (qx * sy - qy * sx) / denominator;
        *v = (qx * ry - qy * rx) / denominator;
        return *u >= 0 && *u <= 1 && *v >= 0 && *v <= 1;
    }
    double length = rx * rx + ry * ry;
    if (!(length > 0) || std::fabs(qx * ry - qy * rx) > 1e-12 * scale + 1e-300) return false;
    double w0 = (qx * rx + qy * ry) / length, w1 = ((qx + sx) * rx + (qy + sy) * ry) / length;
    double lo = std::fmax(std::fmin(w0, w1), 0.0), hi = std::fmin(std::fmax(w0, w1), 1.0);
    if (lo > hi) return false;
    *u = (lo + hi) / 2;
    *v = w1 == w0 ? 0.5 : (*u - w0) / (w1 - w0);
    return true;
}

double middle(Interval x) { return x.lo + (x.hi - x.lo) / 2; }

// P and its derivative by t over an interval of t.
struct PointJet {
    Enclosure x, y;
};

class CrossingProver {
public:
    CrossingProver(const PlanePrograms& programs, QuestionBudget* budget)
        : programs_(programs), budget_(budget) {}

    bool jet(Interval t, PointJet* p) {
        return enclose_plane_coordinate(programs_, PlaneCoordinate::x, t, budget_, &p->x) &&
               enclose_plane_coordinate(programs_, PlaneCoordinate::y, t, budget_, &p->y) &&
               usable(p->x) && usable(p->y);
    }

    // Newton's method in doubles from (t1, t2); false where it fails.
    bool newton(double* t1, double* t2) {
        for (int step = 0; step < newton_steps; ++step) {
            PointJet a, b;
            if (!jet(point_interval(*t1), &a) || !jet(point_interval(*t2), &b)) return false;
            double f1 = middle(a.x.value) - middle(b.x.value);
            double f2 = middle(a.y.value) - middle(b.y.value);
            double j11 = middle(a.x.first), j12 = -middle(b.x.first);
            double j21 = middle(a.y.first), j22 = -middle(b.y.first);
            double determinant = j11 * j22 - j12 * j21;
            if (!(determinant != 0) || !std::isfinite(determinant)) return false;
            double d1 = (j22 * f1 - j12 * f2) / determinant;
            double d2 = (j11 * f2 - j21 * f1) / determinant;
            if (!std::isfinite(d1) || !std::isfinite(d2)) return false;
            *t1 = rounded_to_double(*t1 - d1);
            *t2 = rounded_to_double(*t2 - d2);
            if (d1 == 0 && d2 == 0) break;
        }
        return true;
    }

    // One Krawczyk step on the box (t[0], t[1]); false where it cannot be
    // taken. `inside`: the result lies inside the box's interior.
    bool krawczyk(const Interval t[2], Interval k[2], bool* inside) {
        double m[2] = {middle(t[0]), middle(t[1])};
        PointJet over[2], at[2];
        if (!jet(t[0], &over[0]) || !jet(t[1], &over[1]) || !jet(point_interval(m[0]), &at[0]) ||
            !jet(point_interval(m[1]), &at[1])) {
            return false;
        }
        if (!over[0].x.first_known || !over[0].y.first_known || !over[1].x.first_known ||
            !over[1].y.first_known) {
            return false;
        }
        Interval f[2] = {at[0].x.value - at[1].x.value, at[0].y.value - at[1].y.value};
        Interval j[2][2] = {{over[0].x.first, -over[1].x.first},
                            {over[0].y.first, -over[1].y.first}};
        double a = middle(at[0].x.first), b = -middle(at[1].x.first);
        double c = middle(at[0].y.first), d = -middle(at[1].y.first);
        double determinant = a * d - b * c;
        if (!(determinant != 0) || !std::isfinite(determinant)) return false;
        // C, an approximate inverse of F' at m, its entries taken as exact doubles
        Interval inverse[2][2] = {{point_interval(rounded_to_double(d / determinant)),
                                   point_interval(rounded_to_double(-b / determinant))},
                                  {point_interval(rounded_to_double(-c / determinant)),
                                   point_interval(rounded_to_double(a / determinant))}};
        Interval offset[2] = {t[0] - point_interval(m[0]), t[1] - point_interval(m[1])};
        *inside = true;
        for (int row = 0; row < 2; ++row) {
            Interval value =
                point_interval(m[row]) - (inverse[row][0] * f[0] + inverse[row][1] * f[1]);
            for (int column = 0; column < 2; ++column) {
                Interval unit = point_interval(row == column ? 1 : 0);
                Interval product = inverse[row][0] * j[0][column] + inverse[row][1] * j[1][column];
                value = value + (unit - product) * offset[column];
            }
            if (!std::isfinite(value.lo) || !std::isfinite(value.hi)) return false;
            k[row] = value;
            *inside = *inside && value.lo > t[row].lo && value.hi < t[row].hi;
        }
        return true;
    }

    // Proves a crossing near (t1, t2), each of its steps `reach` long in t;
    // the narrowed box goes to `box`.
    bool prove(double t1, double t2, double reach1, double reach2, Interval box[2]) {
        if (!newton(&t1, &t2) || t1 == t2) return false;
        if (t1 > t2) std::swap(t1, t2);
        double r1 = reach1 / 4, r2 = reach2 / 4;
        for (int attempt = 0; attempt < box_tries && !budget_->spent(); ++attempt) {
            // a few doubles at least: the box must hold the rounding of t
            r1 = std::fmax(r1, 8 * (up(std::fabs(t1)) - std::fabs(t1)));
            r2 = std::fmax(r2, 8 * (up(std::fabs(t2)) - std::fabs(t2)));
            Interval t[2] = {{t1 - r1, t1 + r1}, {t2 - r2, t2 + r2}}, k[2];
            bool inside;
            if (t[0].hi < t[1].lo && krawczyk(t, k, &inside) && inside) {
                for (int step = 0; step < narrowing_steps; ++step) {
                    Interval narrower[2] = {intersection(t[0], k[0]), intersection(t[1], k[1])};
                    bool shrinks =
                        width(narrower[0]) < width(t[0]) || width(narrower[1]) < width(t[1]);
                    t[0] = narrower[0];
                    t[1] = narrower[1];
                    if (!shrinks || !krawczyk(t, k, &inside)) break;
                }
                box[0] = t[0];
                box[1] = t[1];
                return true;
            }
            r1 /= 4;
            r2 /= 4;
        }
        return false;
    }

    // The point over the box: both parameters' enclosures hold it.
    bool point_of(const Interval box[2], Interval* x, Interval* y) {
        PointJet a, b;
        if (!jet(box[0], &a) || !jet(box[1], &b)) return false;
        *x = intersection(a.x.value, b.x.value);
        *y = intersection(a.y.value, b.y.value);
        return true;
    }

private:
    static bool usable(const Enclosure& e) {
        return !e.may_fail && !e.fails && !e.may_jump && std::isfinite(e.value.lo) &&
               std::isfinite(e.value.hi);
    }

    const PlanePrograms& programs_;
    QuestionBudget* budget_;
};

bool overlap(Interval a, Interval b) { return a.lo <= b.hi && b.lo <= a.hi; }

// Adds the proven crossing to the one at the same point, or as a new one.
void gather(std::vector<SelfCrossing>* crossings, Interval x, Interval y, const Interval box[2]) {
    for (SelfCrossing& crossing : *crossings) {
        if (!overlap(crossing.x, x) || !overlap(crossing.y, y)) continue;
        for (int i = 0; i < 2; ++i) {
            bool known = std::any_of(crossing.through.begin(), crossing.through.end(),
                                     [&](Interval t) { return overlap(t, box[i]); });
            if (!known) crossing.through.push_back(box[i]);
        }
        std::sort(crossing.through.begin(), crossing.through.end(),
                  [](Interval a, Interval b) { return a.lo < b.lo; });
        crossing.x = intersection(crossing.x, x);
        crossing.y = intersection(crossing.y, y);
        return;
    }
    crossings->push_back({x, y, {box[0], box[1]}});
}

}  // namespace

SelfCrossings find_self_crossings(const PlaneCurve& curve, const PlanePrograms& programs,
                                  bool closed, QuestionBudget* budget) {
    SelfCrossings result{{}, 0, 0, false};
    const std::vector<PlaneSample>& s = curve.samples;
    int n = static_cast<int>(s.size());
    double x_lo = INFINITY, x_hi = -INFINITY, y_lo = INFINITY, y_hi = -INFINITY;
    for (const PlaneSample& sample : s) {
        if (!sample.defined) continue;
        x_lo = std::fmin(x_lo, sample.x);
        x_hi = std::fmax(x_hi, sample.x);
        y_lo = std::fmin(y_lo, sample.y);
        y_hi = std::fmax(y_hi, sample.y);
    }
    if (!(x_lo <= x_hi)) return result;
    double x_cell = (x_hi - x_lo) / grid_cells, y_cell = (y_hi - y_lo) / grid_cells;
    if (!(x_cell > 0) || !std::isfinite(x_cell)) x_cell = 1;
    if (!(y_cell > 0) || !std::isfinite(y_cell)) y_cell = 1;
    std::vector<LineStep> steps;
    for (int i = 1; i < n; ++i) {
        if (!s[i].joined || !s[i - 1].defined || !s[i].defined) continue;
        steps.push_back({i - 1, (s[i - 1].x - x_lo) / x_cell, (s[i - 1].y - y_lo) / y_cell,
                         (s[i].x - x_lo) / x_cell, (s[i].y - y_lo) / y_cell});
    }
    // NaN and the far sides to the edge cells, before any conversion
    auto cell_of = [](double v) {
        return v >= 1 ? static_cast<int>(std::fmin(v, grid_cells - 1)) : 0;
    };
    std::vector<std::vector<int>> cells(grid_cells * grid_cells);
    long long work = 0;  // the cells filled and the pairs met, against pairs_most
    for (int k = 0; k < static_cast<int>(steps.size()) && !result.cut; ++k) {
        const LineStep& step = steps[k];
        int x0 = cell_of(std::fmin(step.x0, step.x1)), x1 = cell_of(std::fmax(step.x0, step.x1));
        int y0 = cell_of(std::fmin(step.y0, step.y1)), y1 = cell_of(std::fmax(step.y0, step.y1));
        work += static_cast<long long>(x1 - x0 + 1) * (y1 - y0 + 1);
        result.cut = work > pairs_most;
        for (int cx = x0; cx <= x1 && !result.cut; ++cx) {
            for (int cy = y0; cy <= y1; ++cy) cells[cx * grid_cells + cy].push_back(k);
        }
    }
    // The places where two steps meet, each found in the cell that holds it.
    struct Place {
        int a, b;  // the steps' first samples, a < b
        double u, v;
    };
    std::vector<Place> places;
    int last_from = n - 2;
    for (int c = 0; c < grid_cells * grid_cells && !result.cut; ++c) {
        const std::vector<int>& in = cells[c];
        for (std::size_t i = 0; i < in.size() && !result.cut; ++i) {
            for (std::size_t j = i + 1; j < in.size(); ++j) {
                if (++work > pairs_most) {
                    result.cut = true;
                    break;
                }
                const LineStep& a = steps[in[i]];
                const LineStep& b = steps[in[j]];
                if (b.from == a.from + 1 || (closed && a.from == 0 && b.from == last_from)) {
                    continue;  // they follow each other
                }
                double u, v;
                if (!steps_meet(a, b, &u, &v)) continue;
                double px = a.x0 + u * (a.x1 - a.x0), py = a.y0 + u * (a.y1 - a.y0);
                if (cell_of(px) * grid_cells + cell_of(py) != c) continue;
                places.push_back({a.from, b.from, u, v});
            }
        }
    }
    std::sort(places.begin(), places.end(),
              [](const Place& p, const Place& q) { return p.a != q.a ? p.a < q.a : p.b < q.b; });

    // Each place proven or given up once: a place whose steps lie within two
    // of those of one met before belongs to it, so that a crossing met by
    // several pairs of steps, or a stretch traced twice, is one place.
    constexpr int same_place = 2;
    CrossingProver prover(programs, budget);
    std::unordered_set<std::int64_t> met;
    auto key = [n](int a, int b) { return static_cast<std::int64_t>(a) * n + b; };
    int examined = 0;
    // Proven where a parameter's bound reaches past the range's end: a
    // crossing of the curve only where the same point is proven within it.
    std::vector<Interval> at_ends;  // x and y of each, in turn
    for (const Place& place : places) {
        bool known = false;
        for (int da = -same_place; da <= same_place; ++da) {
            for (int db = -same_place; db <= same_place; ++db) {
                known = known || met.count(key(place.a + da, place.b + db)) > 0;
            }
        }
        met.insert(key(place.a, place.b));
        if (known) continue;
        if (++examined > examined_most || budget->spent()) {
            ++result.unexamined;
            continue;
        }
        double t1 = s[place.a].t + place.u * (s[place.a + 1].t - s[place.a].t);
        double t2 = s[place.b].t + place.v * (s[place.b + 1].t - s[place.b].t);
        Interval box[2];
        bool proven = prover.prove(t1, t2, s[place.a + 1].t - s[place.a].t,
                                   s[place.b + 1].t - s[place.b].t, box);
        Interval x, y;
        if (!proven || !prover.point_of(box, &x, &y)) {
            ++result.undecided;
            continue;
        }
        // on the curve: both parameters proven inside its range
        if (box[0].lo >= curve.t_min && box[1].hi <= curve.t_max) {
            gather(&result.proven, x, y, box);
        } else {
            at_ends.push_back(x);
            at_ends.push_back(y);
        }
    }
    for (std::size_t i = 0; i < at_ends.size(); i += 2) {
        bool same_point =
            std::any_of(result.proven.begin(), result.proven.end(), [&](const SelfCrossing& c) {
                return overlap(c.x, at_ends[i]) && overlap(c.y, at_ends[i + 1]);
            });
        if (!same_point) ++result.undecided;
    }
    std::sort(result.proven.begin(), result.proven.end(),
              [](const SelfCrossing& a, const SelfCrossing& b) {
                  return a.through[0].lo < b.through[0].lo;
              });
    return result;
}
