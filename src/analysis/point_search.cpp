// analysis/point_search.cpp: the sign-change search. The range is sampled at
// the frame's 560 columns; between two columns the search goes finer where
// the values have one sign but the slopes (exact derivatives) say the curve
// heads for zero and turns back before the next column, so two roots closer
// together than a column are found. A sign change is narrowed by bisection
// in the order of the doubles, which reaches neighbouring doubles in at most
// 64 halvings wherever the root lies (Newton's steps or false position in
// between, where they halve it sooner). The whole search has a time limit.
#include "analysis/point_search.h"

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "analysis/curve_evaluation.h"
#include "analysis/double_order.h"
#include "expr/derivative.h"
#include "expr/interruption.h"
#include "expr/workspace.h"
#include "graph/graph_model.h"

namespace {

// Finer than this fraction of the range the search does not go.
constexpr double finest_fraction = 1e-12;
// The most a search may take, and all the searches of one question, so that
// no command waits on them for more than a second.
constexpr std::chrono::milliseconds search_time_limit(600);
constexpr std::chrono::milliseconds question_time_limit(800);
std::chrono::steady_clock::time_point question_end = std::chrono::steady_clock::time_point::max();
// Values within this many units of rounding of the largest one are the
// evaluation's noise: the search does not go finer among them.
constexpr double noise_units = 32;

}  // namespace

namespace {

// Halfway between in that order; the halves are added so that no sum of two
// far-apart integers overflows.
double middle(double lo, double hi) {
    std::int64_t a = ordered(lo);
    std::int64_t b = ordered(hi);
    return from_ordered((a >> 1) + (b >> 1) + (a & b & 1));
}

int sign_of(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

struct Point {
    double x, value;
    bool defined;
    bool slope_known;  // whether `slope` was asked for and exists
    bool slope_asked;
    double slope;
    bool bend_known;  // the second derivative, where the search has it
    double bend;
};

class Search {
public:
    Search(const SearchedFunction& function, double x1, double x2, int narrowed_limit, int columns)
        : function_(function),
          columns_(columns),
          finest_((x2 - x1) * finest_fraction),
          narrowed_limit_(narrowed_limit),
          end_(std::min(std::chrono::steady_clock::now() + search_time_limit, question_end)) {}

    SearchResult run(double x1, double x2) {
        // The first look is on the clock too: on a curve costly enough, the
        // range searched ends where the time or the person's patience did.
        int columns = columns_;
        std::vector<Point> grid(columns + 1);
        double largest = 0;
        for (int i = 0; i <= columns; ++i) {
            if (i > 1 && out_of_time()) {
                columns = i - 1;
                break;
            }
            double x = i == columns ? x2 : x1 + (x2 - x1) * i / columns;
            grid[i] = point_at(x);
            if (grid[i].defined) largest = std::fmax(largest, std::fabs(grid[i].value));
        }
        noise_ = noise_units * DBL_EPSILON * largest;
        // a value exactly 0 at an end of the range is a root there; a
        // derivative's sign change at an end is no extremum
        auto zero_at_end = [&](const Point& end) {
            if (function_.what == Searched::value && end.defined && end.value == 0) {
                result_.changes.push_back({end.x, end.x, true, false, false});
            }
        };
        zero_at_end(grid[0]);
        // columns where a value is undefined alone but does not grow: gaps,
        // which the search of the sign changes steps over
        std::vector<bool> gap(columns + 1, false);
        for (int i = 1; i < columns && function_.what == Searched::value; ++i) {
            gap[i] = !grid[i].defined && grid[i - 1].defined && grid[i + 1].defined &&
                     !grows_toward(grid[i - 1], grid[i].x, grid[i + 1]);
        }
        for (int i = 0; i < columns && !result_.cut_short; ++i) {
            if (gap[i]) {
                add_gap(grid[i].x);
            } else if (i > 0 && !grid[i].defined && grid[i - 1].defined && grid[i + 1].defined) {
                undefined_between(grid[i - 1], grid[i], grid[i + 1]);
            }
            if (grid[i].defined != grid[i + 1].defined && function_.what == Searched::value &&
                !gap[i] && !gap[i + 1]) {
                domain_end(grid[i], grid[i + 1]);
            }
            if (grid[i].defined && grid[i].value == 0 && i > 0) {
                exact_zero(grid[i - 1], grid[i], i < columns ? grid[i + 1] : grid[i]);
            }
            if (gap[i + 1]) {
                examine(grid[i], grid[i + 2]);
            } else if (!gap[i]) {
                examine(grid[i], grid[i + 1]);
            }
        }
        zero_at_end(grid[columns]);
        return result_;
    }

private:
    Point point_at(double x) {
        Point p{x, 0, false, false, false, 0, false, 0};
        p.defined = searched_value(function_, x, &p.value);
        return p;
    }

    // Out of time, or stopped by the person ("Interrupted." is said once).
    bool out_of_time() {
        if (std::chrono::steady_clock::now() < end_ && !work_interrupted()) return false;
        result_.cut_short = true;
        return true;
    }

    void ask_slope(Point* p) {
        if (p->slope_asked) return;
        p->slope_asked = true;
        p->slope_known = searched_slope(function_, p->x, &p->slope, &p->bend, &p->bend_known);
    }

    // Whether the magnitude grows toward x from either side: more than
    // twice its largest at `before` and `after` at the defined doubles
    // nearest x, or undefined farther from x than the search's finest step.
    // A value undefined at x alone, or only where its values are too small
    // to be given (x^2/x within 1e-154 of 0), keeps near its neighbours'
    // instead (x/x, sin(x)/x at 0).
    bool grows_toward(const Point& before, double x, const Point& after) {
        double near = 2 * std::fmax(std::fabs(before.value), std::fabs(after.value));
        for (const Point* side : {&before, &after}) {
            double in = side->x, v = side->value;
            defined_end(&in, &v, x);
            if (std::fabs(v) > near || std::fabs(in - x) > finest_) return true;
        }
        return false;
    }

    // Records a gap once (the columns' search and a narrowing may both meet it).
    void add_gap(double x) {
        if (result_.gaps.empty() || result_.gaps.back() != x) result_.gaps.push_back(x);
    }

    // Undefined at one column between defined ones, and no gap: a pole of a
    // value (1/x at 0); a kink where a derivative changes sign (abs at 0).
    void undefined_between(const Point& before, const Point& at, const Point& after) {
        if (function_.what == Searched::value) {
            result_.changes.push_back({at.x, at.x, true, true, false});
            return;
        }
        int s1 = sign_of(before.value);
        int s2 = sign_of(after.value);
        SignChange change{at.x, at.x, true, false, s1 < 0};
        if (s1 != 0 && s2 != 0 && s1 != s2 && real_change(before, change, after)) {
            result_.changes.push_back(change);
        }
    }

    // Where the function stops being defined between a and b, narrowed to
    // neighbouring doubles: a root when it is exactly 0 there (sqrt(x) at 0).
    void domain_end(const Point& a, const Point& b) {
        double in = a.defined ? a.x : b.x;
        double value = a.defined ? a.value : b.value;
        defined_end(&in, &value, a.defined ? b.x : a.x);
        if (value == 0 && in != a.x && in != b.x) {
            result_.changes.push_back({in, in, true, false, a.defined});
        }
    }

    // Moves `in` (where the function is defined, its value `value`) toward
    // `out` (where it is not) as far as the function stays defined, by
    // bisection to neighbouring doubles.
    void defined_end(double* in, double* value, double out) {
        for (;;) {
            double m = middle(std::fmin(*in, out), std::fmax(*in, out));
            if (m == *in || m == out) return;
            double v;
            if (searched_value(function_, m, &v)) {
                *in = m;
                *value = v;
            } else {
                out = m;
            }
        }
    }

    // An exact zero at a column: a sign change when its neighbours differ;
    // a value's root at the end of its domain (no derivative's: an end is no
    // extremum).
    void exact_zero(const Point& before, const Point& at, const Point& after) {
        if (before.defined != after.defined) {
            if (function_.what != Searched::value) return;
            result_.changes.push_back({at.x, at.x, true, false, after.defined});
            return;
        }
        if (!before.defined) return;
        int s1 = sign_of(before.value);
        int s2 = sign_of(after.value);
        if (s1 != 0 && s1 == s2) touch_near(before, after);  // a zero that keeps its sign
        if (s1 == 0 || s2 == 0 || s1 == s2) return;
        SignChange change{at.x, at.x, true, false, s1 < 0};
        if (real_change(before, change, after)) result_.changes.push_back(change);
    }

    // How far the values at a and b are from what their slopes say (the
    // trapezoid rule of the slopes): large where the curve does more between
    // them than the two ends show. Where the slopes and the bends keep their
    // signs from a to b the rule is corrected by the bends, which makes it
    // exact for a cubic: without that, the stretches beside a root where the
    // curve is flat and bends the other way (a cubic's, or the sum of sines'
    // at an odd multiple of pi) look the same at every scale, and the search
    // went as fine as it goes on either side of it. Where the signs change,
    // the curve may turn in between and the plain rule is kept. Negative
    // when a slope is unknown.
    double model_error(Point& a, Point& b) {
        ask_slope(&a);
        ask_slope(&b);
        if (!a.slope_known || !b.slope_known) return -1;
        double width = b.x - a.x;
        double error = b.value - a.value - (a.slope + b.slope) * (width / 2);
        if (a.bend_known && b.bend_known && sign_of(a.slope) == sign_of(b.slope) &&
            sign_of(a.bend) == sign_of(b.bend)) {
            error += (b.bend - a.bend) * (width * width / 12);
        }
        return std::fabs(error);
    }

    // Whether the slopes or the bends could carry the function over more
    // than its values at a and b span: several times the way to zero and back.
    static bool steep(const Point& a, const Point& b) {
        double width = b.x - a.x;
        double span = 4 * (std::fabs(a.value) + std::fabs(b.value));
        double reach = std::fmax(std::fabs(a.slope), std::fabs(b.slope)) * width;
        // the bend alone could swing it across both values and back
        double swing =
            std::fmax(a.bend_known ? std::fabs(a.bend) : 0, b.bend_known ? std::fabs(b.bend) : 0) *
            width * width / 2;
        return reach > span || swing > span;
    }

    // Whether the parabola of the value, slope and bend at `from` reaches
    // zero within `width` going the way `direction` says (1 or -1).
    static bool parabola_reaches_zero(const Point& from, double direction, double width) {
        if (!from.bend_known) return false;
        double s = direction * from.slope;
        double lowest = std::fmin(0.0, s * width + from.bend * width * width / 2);
        if (from.bend != 0) {
            double t = -s / from.bend;
            if (t > 0 && t < width) lowest = std::fmin(lowest, s * t + from.bend * t * t / 2);
        }
        double highest = std::fmax(0.0, s * width + from.bend * width * width / 2);
        if (from.bend != 0) {
            double t = -s / from.bend;
            if (t > 0 && t < width) highest = std::fmax(highest, s * t + from.bend * t * t / 2);
        }
        return from.value > 0 ? from.value + lowest <= 0 : from.value + highest >= 0;
    }

    // Whether a sign could hide two changes between a and b: the slopes say
    // the function heads for zero at a and comes back from it at b, steeply
    // enough to reach it, or the curve does more between them than the ends
    // show, or could.
    bool could_dip(Point& a, Point& b) {
        double error = model_error(a, b);
        if (error < 0) return false;
        double nearest = std::fmin(std::fabs(a.value), std::fabs(b.value));
        if (error > nearest / 2 || steep(a, b)) return true;
        double width = b.x - a.x;
        // The parabolas only where the slopes change across the stretch by
        // a fair part of what the bends say: a wiggle much finer than the
        // stretch (the sum of sines' thousand small ones a column) bends the
        // curve far more than its slope changes over the stretch, and its
        // parabola, taken across the whole stretch, says nothing of it.
        bool bends_hold = std::fabs(b.slope - a.slope) * 4 >=
                          std::fmax(std::fabs(a.bend), std::fabs(b.bend)) * width;
        if (bends_hold &&
            (parabola_reaches_zero(a, 1, width) || parabola_reaches_zero(b, -1, width))) {
            return true;
        }
        int s = sign_of(a.value);
        bool heads_for_zero = sign_of(a.slope) == -s;
        bool comes_back = sign_of(b.slope) == s;
        if (!heads_for_zero || !comes_back) return false;
        return std::fabs(a.value) + std::fabs(b.value) <=
               (std::fabs(a.slope) + std::fabs(b.slope)) * width;
    }

    void examine(Point& a, Point& b) {
        if (!a.defined || !b.defined) return;
        int sa = sign_of(a.value);
        int sb = sign_of(b.value);
        if (sa == 0 || sb == 0) return;  // exact zeros are taken at the columns
        if (sa != sb) {
            // a turn inside, or more than the ends show, could hold three changes
            double error = model_error(a, b);
            bool turns = error >= 0 && sign_of(a.slope) != sign_of(b.slope);
            bool more = error > std::fabs(b.value - a.value) / 2 || (error >= 0 && steep(a, b));
            if ((turns || more) && split(a, b)) return;
            narrow(a, b);
            return;
        }
        if (could_dip(a, b) && !split(a, b)) touch_near(a, b);
    }

    // Where a value keeps its sign but the search, closing in on its way to
    // zero, went as fine as it goes (or the values are down to their
    // rounding): it may touch zero between a and b. Stretches that meet are
    // joined, so a turn at their common end lies inside one.
    void touch_near(const Point& a, const Point& b) {
        if (function_.what != Searched::value) return;
        std::vector<Stretch>& near = result_.near_zero;
        if (!near.empty() && near.back().to >= a.x) {
            near.back().to = std::fmax(near.back().to, b.x);
        } else {
            near.push_back({a.x, b.x});
        }
    }

    // Examines the two halves; false when the interval is already as fine as
    // the search goes.
    bool split(Point& a, Point& b) {
        double m = a.x + (b.x - a.x) / 2;
        if (!(b.x - a.x > finest_) || m <= a.x || m >= b.x || out_of_time()) return false;
        if (std::fmax(std::fabs(a.value), std::fabs(b.value)) <= noise_) return false;
        Point mid = point_at(m);
        if (!mid.defined) return true;  // undefined inside: no sign change across it
        if (mid.value == 0) {
            examine(a, mid);
            exact_zero(a, mid, b);
            examine(mid, b);
            return true;
        }
        examine(a, mid);
        examine(mid, b);
        return true;
    }

    // The value at x and, for a derivative's search of one curve, the next
    // derivative from the same evaluation (for Newton's steps).
    bool value_with_slope(double x, double* value, double* slope, bool* slope_known) {
        *slope_known = false;
        if (function_.what != Searched::slope || function_.other >= 0) {
            return searched_value(function_, x, value);
        }
        Jet jet;
        if (!curve_jet(function_.curve, x, &jet) || !jet.first_exists ||
            !std::isfinite(jet.first)) {
            return false;
        }
        *value = jet.first;
        *slope = jet.second;
        *slope_known = jet.second_exists && std::isfinite(jet.second) && jet.second != 0;
        return true;
    }

    // Narrows the change between a and b to neighbouring doubles (or an exact
    // zero) by bisection in the order of the doubles; a Newton step (where
    // the derivative of the function is at hand) or one of false position
    // inside the interval is taken instead of the middle, as long as no two
    // steps in a row fail to halve it.
    void narrow(Point& a, Point& b) {
        SignChange change{a.x, b.x, false, false, a.value < 0};
        if (narrowed_ >= narrowed_limit_ || narrowed_poles_ >= narrowed_limit_) {
            // beyond the listed ones: classified, so that it is counted as what it is
            change.pole = grows_inside(a, b);
            if ((change.pole ? narrowed_poles_ : narrowed_) >= narrowed_limit_) {
                if (real_change(a, change, b)) result_.changes.push_back(change);
                return;
            }
        }
        double lo = a.x, hi = b.x;
        double flo = a.value, fhi = b.value;
        double chosen = NAN;  // the next point, when one is chosen
        bool last_halved = true;
        double wlo = flo, whi = fhi;  // the ends' values, weighted
        int last_moved = 0;           // -1: lo was replaced last, 1: hi
        for (;;) {
            double m = middle(lo, hi);
            if (m == lo || m == hi) break;
            if (out_of_time()) {  // kept as found, unnarrowed
                result_.changes.push_back({a.x, b.x, false, false, a.value < 0});
                return;
            }
            if (chosen > lo && chosen < hi) m = chosen;
            double width = hi - lo;
            double fm, slope;
            bool slope_known;
            if (!value_with_slope(m, &fm, &slope, &slope_known)) {
                // the defined doubles either side of where it is undefined
                double below = lo, f_below = flo, above = hi, f_above = fhi;
                defined_end(&below, &f_below, m);
                defined_end(&above, &f_above, m);
                double near = 2 * std::fmax(std::fabs(a.value), std::fabs(b.value));
                bool grows = std::fabs(f_below) > near || std::fabs(f_above) > near;
                if (function_.what == Searched::value && grows) {
                    lo = below;  // it grows toward there: a pole
                    hi = above;
                    change.pole = true;
                    break;
                }
                if (sign_of(f_below) != sign_of(flo)) {  // the change lies before it
                    m = below;
                    fm = f_below;
                } else if (sign_of(f_above) == sign_of(flo)) {  // or after it
                    m = above;
                    fm = f_above;
                } else if (function_.what != Searched::value) {
                    // a derivative undefined across it: a pole of it where it
                    // grows (1/x^2 or a cusp at 0), otherwise a kink (abs(x)
                    // at 0) or values too small to be given (x^3 near 0)
                    lo = below;
                    flo = f_below;
                    hi = above;
                    fhi = f_above;
                    change.pole = grows;
                    break;
                } else if (std::nextafter(below, hi) == std::nextafter(above, lo) ||
                           !searched_value(function_, middle(below, above), &fm)) {
                    // undefined across one double, or across values too small
                    // to be given and in the middle of them too: a gap (x/x
                    // at 0, x^2/x within 1e-154 of it)
                    add_gap(middle(below, above));
                    return;
                } else {
                    // across values too small to be given, defined in their
                    // middle (x^3 within 3e-103 of 0, and 0 at 0): a root
                    lo = below;
                    flo = f_below;
                    hi = above;
                    fhi = f_above;
                    break;
                }
            }
            if (fm == 0) {
                lo = hi = m;
                flo = fhi = 0;
                break;
            }
            int moved = sign_of(fm) == sign_of(flo) ? -1 : 1;  // the end m replaces
            if (moved < 0) {
                lo = m;
                flo = wlo = fm;
            } else {
                hi = m;
                fhi = whi = fm;
            }
            // the end kept twice weighs half in the next interpolation
            if (moved == last_moved) (moved < 0 ? whi : wlo) /= 2;
            last_moved = moved;
            // The next point: Newton's where the slope is known, otherwise
            // where the line between the ends' weighted values meets zero.
            // Newton's points close in on the root from one side, so after a
            // step that left the far end where it was, the next point lies as
            // far past the Newton point as that is from m: past the root,
            // which brings the far end next to it. Two steps in a row that
            // do not halve the interval and the middle is taken instead.
            bool halved = hi - lo <= width / 2;
            chosen = NAN;
            if (halved || last_halved) {
                chosen = slope_known ? m - (halved ? 1 : 2) * (fm / slope)
                                     : lo + (hi - lo) * (wlo / (wlo - whi));
            }
            if (chosen == m) chosen = NAN;
            last_halved = halved;
        }
        change.lo = lo;
        change.hi = hi;
        change.narrowed = true;
        // a root draws the values to zero; a pole drives them away
        if (std::fmin(std::fabs(flo), std::fabs(fhi)) >
            std::fmax(std::fabs(a.value), std::fabs(b.value))) {
            change.pole = true;
        }
        if (!real_change(a, change, b)) return;
        ++(change.pole ? narrowed_poles_ : narrowed_);
        result_.changes.push_back(change);
    }

    // Whether a change between a and b, not narrowed, is across a pole: the
    // magnitude grows toward it. A root's shrinks, so the slopes, where they
    // agree, point the way of the change; a pole's point against it (tan,
    // 1/x). Otherwise one value between them decides: past a pole it is
    // larger than at the end of its sign.
    bool grows_inside(Point& a, Point& b) {
        ask_slope(&a);
        ask_slope(&b);
        int change_sign = a.value < 0 ? 1 : -1;
        if (a.slope_known && b.slope_known && sign_of(a.slope) != 0 &&
            sign_of(a.slope) == sign_of(b.slope)) {
            return sign_of(a.slope) != change_sign;
        }
        double v;
        if (!searched_value(function_, a.x + (b.x - a.x) / 2, &v)) return true;
        const Point& same = sign_of(v) == sign_of(a.value) ? a : b;
        return std::fabs(v) > std::fabs(same.value);
    }

    // Whether a sign change found between a and b is real. A second
    // derivative's is an inflection only where the slope turns there beyond
    // its rounding; otherwise the change is the second derivative's rounding
    // noise near zero (x^2/x). Narrowed, the slope at the change must lie
    // beyond its rounding below (or above) the slope at a or b, and not the
    // other way at the other; not narrowed, the second derivative at a or b
    // must carry the slope across the stretch by more than that rounding.
    bool real_change(const Point& a, const SignChange& change, const Point& b) {
        if (function_.what != Searched::curvature || change.pole) return true;
        double x = change.lo + (change.hi - change.lo) / 2;
        Jet at_a, at_change, at_b;
        if (!curve_jet(function_.curve, a.x, &at_a) || !curve_jet(function_.curve, b.x, &at_b) ||
            (change.narrowed && !curve_jet(function_.curve, x, &at_change)) || !at_a.first_exists ||
            !at_b.first_exists) {
            return true;  // nothing to judge by
        }
        double slope = std::fmax(std::fabs(at_a.first), std::fabs(at_b.first));
        if (!change.narrowed) {
            double noise = noise_units * DBL_EPSILON * slope;
            return std::fmax(std::fabs(a.value), std::fabs(b.value)) * (b.x - a.x) > noise;
        }
        if (!at_change.first_exists) return true;
        double noise = noise_units * DBL_EPSILON * std::fmax(slope, std::fabs(at_change.first));
        // how far the slope at a and at b lies beyond the slope at the
        // change, the way the turn goes (a minimum of the slope where the
        // second derivative rises)
        double turn = change.rising ? 1 : -1;
        double before = turn * (at_a.first - at_change.first);
        double after = turn * (at_b.first - at_change.first);
        return before >= -noise && after >= -noise && std::fmax(before, after) > noise;
    }

    SearchedFunction function_;
    int columns_;
    double noise_ = 0;
    double finest_;
    int narrowed_limit_;
    int narrowed_ = 0, narrowed_poles_ = 0;  // the changes narrowed so far
    std::chrono::steady_clock::time_point end_;
    SearchResult result_{{}, false, {}, {}};
};

}  // namespace

void begin_question() {
    question_end = std::chrono::steady_clock::now() + question_time_limit;
    keep_question_jets(true);
}

void end_question() {
    question_end = std::chrono::steady_clock::time_point::max();
    keep_question_jets(false);
}

SearchResult find_sign_changes(const SearchedFunction& function, double x1, double x2,
                               int narrowed_limit, int columns) {
    Search search(function, x1, x2, narrowed_limit, columns);
    return search.run(x1, x2);
}
