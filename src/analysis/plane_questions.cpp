// analysis/plane_questions.cpp: value, table, describe, roots and extrema
// on parametric and polar curves. A point's bounds come from the enclosures
// of the curve's programs at the one parameter (a polar curve's R times the
// enclosures of cos t and sin t); where they give none, the evaluator's
// value and the forward derivative are printed without a bound. roots and
// extrema are the proven search's (analysis/proven_search.h) over t, of x
// and y and of their slopes. The extent that describe gives comes from the
// last tracing's samples, each extreme narrowed by a golden-section search
// between its neighbours.
#include "analysis/plane_questions.h"

#include <cmath>

#include "analysis/curve_points.h"
#include "analysis/graph_questions.h"
#include "analysis/proven_integral.h"
#include "analysis/proven_point.h"
#include "analysis/proven_search.h"
#include "analysis/self_crossings.h"
#include "expr/derivative.h"
#include "expr/enclosure.h"
#include "expr/number_format.h"
#include "expr/report.h"
#include "expr/workspace.h"
#include "graph/graph_model.h"
#include "graph/plane_trace.h"

namespace {

// Matches graph_questions' limit: a plane curve's table has at most 1000 rows.
constexpr int table_row_limit = 1000;
// Without a typed range, each plane curve's table covers its own parameter range in 10 steps,
// which is 11 rows.
constexpr int table_default_steps = 10;
// Each step keeps about 0.618 of the interval. After 80 steps the interval is about 2e-17 of its
// width, below a double's resolution of it, at two evaluations a step.
constexpr int golden_steps = 80;
// Start and end this close, against the frame's width and height, are one
// point: the frame, not the curve's extent, which a pole makes endless.
constexpr double closing_share = 1e-9;

// Six significant digits, for describe's plain sentences, which give no bounds.
std::string number(double value) {
    char text[64];
    format_text(text, sizeof text, "%.6g", value);
    return text;
}

// The parameter's letter: variable 0 is "a", variable 19 is "t".
std::string letter_of(const PlaneCurve& curve) { return std::string(1, 'a' + curve.variable); }

// A coordinate and its derivative by the parameter, enclosed at one point.
struct PointEnclosure {
    // Each holds a coordinate's value enclosure together with the enclosure of its derivative by
    // the parameter, and whether that derivative is known or may have a corner.
    Enclosure x, y;
};

bool usable(const Enclosure& e) {
    return !e.may_fail && !e.fails && std::isfinite(e.value.lo) && std::isfinite(e.value.hi);
}

// y is not enclosed when x fails, because && stops at the first false.
bool enclose_plane_point(const PlanePrograms& programs, double t, QuestionBudget* budget,
                         PointEnclosure* point) {
    Interval at = point_interval(t);
    return enclose_plane_coordinate(programs, PlaneCoordinate::x, at, budget, &point->x) &&
           enclose_plane_coordinate(programs, PlaneCoordinate::y, at, budget, &point->y);
}

std::string proven_text(Interval value) {
    ProvenPoint p = prove_point(value.lo, value.hi);
    return std::string(p.x_text) + " +/- " + p.bound_text;
}

std::string plain_text(double value) {
    char text[number_text_size];
    format_value(text, value + 0.0);  // -0 is written 0
    return text;
}

// The plain values and forward derivatives, where no bound is proven.
bool plain_derivatives(const PlanePrograms& programs, double t, Jet* x, Jet* y) {
    double kept[variable_count];
    for (int i = 0; i < variable_count; ++i) kept[i] = workspace.variable[i];
    workspace.variable[programs.variable] = t;
    Jet first;
    bool known = differentiate_program(programs.x, programs.variable, &first);
    if (known && programs.kind == CurveKind::polar) {
        double c = std::cos(t), s = std::sin(t);
        *x = {first.value * c, first.first * c - first.value * s, 0, first.first_exists, false};
        *y = {first.value * s, first.first * s + first.value * c, 0, first.first_exists, false};
    } else if (known) {
        *x = first;
        // The parameter is set again so y is differentiated at t even if differentiating x changed
        // the variable.
        workspace.variable[programs.variable] = t;
        known = differentiate_program(programs.y, programs.variable, y);
    }
    // Every variable is restored whether or not the derivatives were found.
    for (int i = 0; i < variable_count; ++i) workspace.variable[i] = kept[i];
    return known;
}

void append_point(std::string* text, const PlaneCurve& curve, double t, QuestionBudget* budget) {
    static PlanePrograms programs;  // large: kept out of the stack
    translate_plane_curve(curve, &programs);
    std::string v = letter_of(curve);
    *text += std::string(curve.text) + ": at " + v + " = " + plain_text(t);
    double x, y;
    // The evaluator decides first whether the point exists. Only then are enclosures tried.
    if (!evaluate_plane_point(programs, t, &x, &y)) {
        *text += " it is undefined\n";
        return;
    }
    PointEnclosure point;
    // Bounds are printed only when both coordinates' enclosures are finite and cannot fail.
    // Otherwise both fall back to plain values together.
    if (enclose_plane_point(programs, t, budget, &point) && usable(point.x) && usable(point.y)) {
        *text += "\n  x = " + proven_text(point.x.value) + "\n  y = " + proven_text(point.y.value);
        if (!point.x.first_known || !point.y.first_known) {
            *text += "\n  the derivatives do not exist there\n";
            return;
        }
        if (point.x.corner || point.y.corner) {
            *text +=
                "\n  the derivatives are not given: the curve may have a corner or a step there\n";
            return;
        }
        *text += "\n  dx/d" + v + " = " + proven_text(point.x.first) + "\n  dy/d" + v + " = " +
                 proven_text(point.y.first);
        // dy/dx is the enclosure of dy/dt divided by that of dx/dt. When dx/dt's bound holds 0,
        // the quotient is not usable.
        Enclosure slope = enclose_operation(Operation::divide, constant_enclosure(point.y.first),
                                            constant_enclosure(point.x.first));
        if (usable(slope)) {
            *text += "\n  dy/dx = " + proven_text(slope.value) + "\n";
        } else {
            // Only an enclosure of exactly [0, 0] says dx/dt is 0. A bound such as [-1e-17, 1e-17]
            // only says it may be 0.
            bool zero = point.x.first.lo == 0 && point.x.first.hi == 0;
            *text +=
                "\n  dy/dx is not given: dx/d" + v + (zero ? " is 0 there\n" : " may be 0 there\n");
        }
        return;
    }
    // No bound: the values alone, said so.
    const char no_bound[] = "  (no bound could be proven for these values)\n";
    *text += "\n  x = " + plain_text(x) + "\n  y = " + plain_text(y);
    Jet dx, dy;
    // The forward derivative's flag for a missing derivative is checked on both coordinates before
    // anything is divided.
    if (!plain_derivatives(programs, t, &dx, &dy) || !dx.first_exists || !dy.first_exists) {
        *text += "\n  the derivatives do not exist there\n" + std::string(no_bound);
        return;
    }
    *text += "\n  dx/d" + v + " = " + plain_text(dx.first) + "\n  dy/d" + v + " = " +
             plain_text(dy.first);
    *text += dx.first != 0 ? "\n  dy/dx = " + plain_text(dy.first / dx.first) + "\n"
                           : "\n  dy/dx is not given: dx/d" + v + " is 0 there\n";
    *text += no_bound;
}

// The greatest of `sign` times coordinate `which` (0 for x, 1 for y) on
// [lo, hi], by golden-section search from the sampled `best` at `best_t`;
// the parameter where it is found goes to `at`.
double narrowed_extreme(const PlanePrograms& programs, double lo, double hi, int which, double sign,
                        double best, double best_t, double* at) {
    const double ratio = (std::sqrt(5.0) - 1) / 2;
    auto value = [&](double t, double* v) {
        double point[2];
        if (!evaluate_plane_point(programs, t, &point[0], &point[1])) return false;
        *v = sign * point[which];
        return true;
    };
    double a = lo, b = hi;
    for (int step = 0; step < golden_steps && a < b; ++step) {
        // c and d lie at about 0.382 and 0.618 of [a, b]. Both are evaluated anew each step.
        double c = b - ratio * (b - a), d = a + ratio * (b - a);
        double vc, vd;
        bool known_c = value(c, &vc), known_d = value(d, &vd);
        // An undefined point ends the search. The best value found so far is kept.
        if (!known_c || !known_d) break;
        // The sampled best is replaced only by something larger, so the result is never below the
        // sample it started from.
        if (std::fmax(vc, vd) > best) {
            best = std::fmax(vc, vd);
            best_t = vc >= vd ? c : d;
        }
        // When the value at c is at least that at d, the greater part of a single-peaked function
        // lies in [a, d]; otherwise it lies in [c, b].
        if (vc >= vd) {
            b = d;
        } else {
            a = c;
        }
    }
    *at = best_t;
    return best;
}

// "x = V +/- B" of coordinate `which` over t, proven; the value at t's
// middle alone where no bound is proven; "x undefined" where it has none.
std::string coordinate_words(const PlanePrograms& programs, PlaneCoordinate which, Interval t,
                             QuestionBudget* budget) {
    std::string name = which == PlaneCoordinate::x ? "x" : "y";
    FunctionEnclosure e;
    // Curve -1 with the plane programs given asks for one coordinate of the plane curve as a
    // function of its parameter.
    if (enclose_function({-1, -1, Searched::value, &programs, which}, t, budget, &e) &&
        !e.may_fail && !e.fails && std::isfinite(e.g.lo) && std::isfinite(e.g.hi)) {
        return name + " = " + proven_text(e.g);
    }
    double point[2];
    // With no proven bound, the coordinate is evaluated at the parameter that prove_point prints
    // for t.
    if (!evaluate_plane_point(programs, prove_point(t.lo, t.hi).x, &point[0], &point[1])) {
        return name + " undefined";
    }
    return name + " = " + plain_text(point[which == PlaneCoordinate::x ? 0 : 1]);
}

// The lines of the zeros of one coordinate of the curve (of its value for
// roots, of its slope by the parameter for extrema) over [from, to], proven
// as a curve y = f(x)'s are, with the point's coordinates bounded over the
// parameter's bound; past listed_point_limit of them, how many more.
void append_coordinate_zeros(std::vector<std::string>* lines, double* undecided,
                             const PlanePrograms& programs, const std::string& v,
                             PlaneCoordinate which, Searched what, double from, double to,
                             QuestionBudget* budget) {
    const SearchedFunction function = {-1, -1, what, &programs, which};
    // The search is asked for at most listed_point_limit zeros. Those over the limit are counted
    // below.
    ZeroSearch search = find_zeros(function, from, to, listed_point_limit, budget);
    std::string name = which == PlaneCoordinate::x ? "x" : "y";
    PlaneCoordinate other = which == PlaneCoordinate::x ? PlaneCoordinate::y : PlaneCoordinate::x;
    bool roots = what == Searched::value;
    int listed = 0, more = 0;
    for (const Zero& zero : search.zeros) {
        // Jumps, poles and holes can change sign but are not zeros, so they are neither listed nor
        // counted.
        if (zero.kind == ZeroKind::jump || zero.kind == ZeroKind::pole ||
            zero.kind == ZeroKind::hole) {
            continue;  // no zeros
        }
        // Undecided widths are summed even past the listing limit, so "undecided in all" covers
        // every undecided piece.
        if (zero.kind == ZeroKind::undecided) *undecided += zero.hi - zero.lo;
        // Stretches and undecided pieces count toward the limit, the same as points.
        if (listed == listed_point_limit) {
            ++more;
            continue;
        }
        ++listed;
        if (zero.kind == ZeroKind::stretch || zero.kind == ZeroKind::undecided) {
            std::string range = v + " from " + plain_text(zero.lo) + " to " + plain_text(zero.hi);
            if (zero.kind == ZeroKind::undecided) {
                lines->push_back("  undecided: whether " + name + (roots ? " = 0" : " turns") +
                                 " for " + range + "\n");
            } else {
                lines->push_back("  " + name + (roots ? " = 0" : " flat") + " for " + range + "\n");
            }
            continue;
        }
        std::string line = "  ";
        if (zero.kind == ZeroKind::multiple) line += "multiple: ";
        if (zero.kind == ZeroKind::touching) line += "touching: ";
        if (roots) {
            line += name + " = 0";
        } else if (zero.kind == ZeroKind::touching) {
            line += name + " flat";  // no turn proven
        } else {
            // A zero where the slope rises (goes from negative to positive) is a minimum of the
            // coordinate.
            line += std::string(zero.rising > 0 ? "minimum" : "maximum") + " of " + name;
        }
        Interval t = {zero.lo, zero.hi};
        line += " at " + v + " = " + proven_text(t) + ": ";
        // Extrema also give the searched coordinate's own value. Both questions give the other
        // coordinate over the parameter's bound: a root of x reads "x = 0 at t = ...: y = ...".
        if (!roots) line += coordinate_words(programs, which, t, budget) + ", ";
        lines->push_back(line + coordinate_words(programs, other, t, budget) + "\n");
    }
    if (more > 0) lines->push_back("  and " + std::to_string(more) + " more\n");
}

// roots or extrema of every plane curve, by its parameter.
void append_plane_zeros(std::string* text, const char* heading, Searched what, bool range_given,
                        double t1, double t2, QuestionBudget* budget) {
    // Static, as in append_point: the programs are large and are kept out of the stack.
    static PlanePrograms programs;
    for (int k = 0; k < graph_model.plane_curve_count && !budget->interrupted; ++k) {
        const PlaneCurve& curve = graph_model.plane_curves[k];
        translate_plane_curve(curve, &programs);
        std::string v = letter_of(curve);
        double from = range_given ? t1 : curve.t_min, to = range_given ? t2 : curve.t_max;
        std::vector<std::string> lines;
        double undecided = 0;
        // x and y share one list, so each curve gets one heading with its x lines before its y
        // lines.
        for (PlaneCoordinate which : {PlaneCoordinate::x, PlaneCoordinate::y}) {
            append_coordinate_zeros(&lines, &undecided, programs, v, which, what, from, to, budget);
        }
        // The heading and lines of a curve searched when the person asked to stop are dropped.
        if (budget->interrupted) return;
        *text += heading + std::string(curve.text) + ", by " + v + ":\n";
        for (const std::string& line : lines) *text += line;
        if (lines.empty()) *text += "  none\n";
        if (undecided > 0)
            *text += "  undecided in all: " + plain_text(undecided) + " of the range\n";
    }
}

// A number of describe's, 0 where its bound holds 0.
std::string number_in(Interval value) {
    // Example: a bound of [-1e-20, 1e-20] is written 0. A bound of [1.999, 2.001] is written as
    // its middle, 2.
    return number(contains(value, 0) ? 0 : value.lo + (value.hi - value.lo) / 2);
}

// describe's sentences of the self-crossings: the proven ones, a few named,
// and how many places could not be decided.
void append_self_crossings(std::string* text, const SelfCrossings& crossings,
                           const std::string& v) {
    // Example: six proven crossings are written as four with their places and then "; and at 2
    // more points".
    constexpr int crossings_named = 4;
    int count = static_cast<int>(crossings.proven.size());
    for (int i = 0; i < count && i < crossings_named; ++i) {
        const SelfCrossing& crossing = crossings.proven[i];
        *text += i == 0 ? "  It crosses itself, proven, at (" : "; at (";
        *text += number_in(crossing.x) + ", " + number_in(crossing.y) + ") where " + v + " = ";
        int through = static_cast<int>(crossing.through.size());
        for (int j = 0; j < through; ++j) {
            // Three parameters read "a, b and c". Two read "a and b".
            if (j > 0) *text += j == through - 1 ? " and " : ", ";
            *text += number_in(crossing.through[j]);
        }
    }
    if (count > crossings_named)
        *text += "; and at " + std::to_string(count - crossings_named) + " more points";
    if (count > 0) *text += ".\n";
    if (crossings.undecided > 0) {
        *text += "  " + std::to_string(crossings.undecided) +
                 (crossings.undecided == 1
                      ? " place where it may cross itself could not be decided.\n"
                      : " places where it may cross itself could not be decided.\n");
    }
    if (crossings.unexamined > 0) {
        *text += "  " + std::to_string(crossings.unexamined) +
                 (crossings.unexamined == 1 ? " more place where its line crosses itself was"
                                            : " more places where its line crosses itself were") +
                 " not examined.\n";
    }
    if (crossings.cut)
        *text += "  Its line meets itself too often to be searched for crossings to the end.\n";
}

}  // namespace

void append_plane_roots(std::string* text, bool range_given, double t1, double t2,
                        QuestionBudget* budget) {
    append_plane_zeros(text, "Roots of ", Searched::value, range_given, t1, t2, budget);
}

void append_plane_extrema(std::string* text, bool range_given, double t1, double t2,
                          QuestionBudget* budget) {
    append_plane_zeros(text, "Extrema of ", Searched::slope, range_given, t1, t2, budget);
}

void append_plane_values(std::string* text, double t, QuestionBudget* budget) {
    // Unlike roots and extrema, this stops on a spent step count as well as on an interruption.
    // The budget is shared with the value command's curves.
    for (int k = 0; k < graph_model.plane_curve_count && !budget->spent(); ++k) {
        append_point(text, graph_model.plane_curves[k], t, budget);
    }
}

void append_plane_tables(std::string* text, bool range_given, double t1, double t2, double step) {
    static PlanePrograms programs;
    for (int k = 0; k < graph_model.plane_curve_count; ++k) {
        const PlaneCurve& curve = graph_model.plane_curves[k];
        double from = range_given ? t1 : curve.t_min, to = range_given ? t2 : curve.t_max;
        // A typed range applies its step to the parameter too. Otherwise each curve uses its own
        // range in table_default_steps steps.
        double by = range_given ? step : (to - from) / table_default_steps;
        double rows = std::floor((to - from) / by * (1 + 1e-12)) + 1;
        // The error ends every table. The tables of earlier curves stay in the text, and the
        // caller shows none of it when the workspace holds an error.
        if (!(rows <= table_row_limit)) {
            report_error(PlainMessage::table_range_invalid);
            return;
        }
        translate_plane_curve(curve, &programs);
        char cell[64];
        *text += std::string(curve.text) + ":\n";
        format_text(cell, sizeof cell, "%-16s%-16s%s\n", letter_of(curve).c_str(), "x", "y");
        *text += cell;
        for (int i = 0; i < static_cast<int>(rows); ++i) {
            double t = from + by * i, x, y;
            if (evaluate_plane_point(programs, t, &x, &y)) {
                // +0.0 writes -0 as 0.
                format_text(cell, sizeof cell, "%-16.9g%-16.9g%.9g\n", t, x + 0.0, y + 0.0);
            } else {
                format_text(cell, sizeof cell, "%-16.9gundefined\n", t);
            }
            *text += cell;
        }
    }
}

void append_plane_description(std::string* text, int k, int number_among, const char* colour_name,
                              QuestionBudget* budget) {
    const PlaneCurve& curve = graph_model.plane_curves[k];
    bool polar = curve.kind == CurveKind::polar;
    std::string v = letter_of(curve);
    std::string command = polar ? "polar" : "param";
    *text += "Curve " + std::to_string(number_among) + ", " + curve.text + ", in " + colour_name +
             ", " + (curve.source == CurveSource::over ? "added by over" : "drawn by ") + command +
             ", for " + v + " from " + number(curve.t_min) + " to " + number(curve.t_max) + ".\n";
    static PlanePrograms programs;
    translate_plane_curve(curve, &programs);
    double x0, y0, x1, y1;
    // The start and end points are evaluated only to decide whether the curve closes and to print
    // where it starts and ends.
    bool start = evaluate_plane_point(programs, curve.t_min, &x0, &y0);
    bool end = evaluate_plane_point(programs, curve.t_max, &x1, &y1);

    // The extent: the samples' extremes, each narrowed between its neighbours.
    const std::vector<PlaneSample>& s = curve.samples;
    int n = static_cast<int>(s.size());
    double extreme[4];  // x min, x max, y min, y max
    bool any = false, undefined = false;
    // which 0 to 3 are x min, x max, y min and y max. A minimum is searched as the maximum of the
    // negated coordinate, and sign turns it back.
    for (int which = 0; which < 4; ++which) {
        int coordinate = which / 2;
        double sign = which % 2 == 0 ? -1 : 1;
        int best = -1;
        for (int i = 0; i < n; ++i) {
            if (!s[i].defined) {
                undefined = true;
                continue;
            }
            double value = sign * (coordinate == 0 ? s[i].x : s[i].y);
            if (best < 0 || value > sign * (coordinate == 0 ? s[best].x : s[best].y)) best = i;
        }
        // Every sample is undefined only when the first pass finds none. Once one pass finds a
        // point, all four do.
        if (best < 0) break;
        any = true;
        double found = sign * (coordinate == 0 ? s[best].x : s[best].y);
        // The search runs between the best sample's two neighbours, clamped at the ends. Example:
        // the best at sample 5 is searched between the parameters of samples 4 and 6; the best at
        // sample 0 is searched from its own parameter.
        double lo = s[std::max(best - 1, 0)].t, hi = s[std::min(best + 1, n - 1)].t;
        double at;
        extreme[which] =
            sign * narrowed_extreme(programs, lo, hi, coordinate, sign, found, s[best].t, &at);
    }
    if (!any) {
        *text += "  It has no point for that range.\n";
        return;
    }
    GraphRanges frame = model_ranges();
    // Example: in a frame 10 wide, the ends must lie within 1e-8 in x, and likewise in y against
    // its height.
    bool closed = start && end &&
                  std::fabs(x1 - x0) <= closing_share * (frame.x_max - frame.x_min) &&
                  std::fabs(y1 - y0) <= closing_share * (frame.y_max - frame.y_min);
    if (closed) {
        *text += "  It is closed: it ends where it starts, at (" + number(x0) + ", " + number(y0) +
                 ").\n";
    } else {
        std::string no_point = "has no point at " + v + " = ";
        *text += "  It is not closed: it " +
                 (start ? "starts at (" + number(x0) + ", " + number(y0) + ")"
                        : no_point + number(curve.t_min)) +
                 " and " +
                 (end ? "ends at (" + number(x1) + ", " + number(y1) + ")"
                      : no_point + number(curve.t_max)) +
                 ".\n";
    }
    if (undefined) *text += "  It is undefined for part of its range.\n";
    *text += "  It reaches x from " + number(extreme[0]) + " to " + number(extreme[1]) +
             " and y from " + number(extreme[2]) + " to " + number(extreme[3]) + ".\n";
    // Whether the curve closes is passed to the self-crossing search along with the programs
    // already translated.
    append_self_crossings(text, find_self_crossings(curve, programs, closed, budget), v);
}

bool polar_curves_to_ask() {
    for (int k = 0; k < graph_model.plane_curve_count; ++k) {
        if (graph_model.plane_curves[k].kind == CurveKind::polar) return true;
    }
    return false;
}

void append_polar_areas(std::string* text, bool range_given, double t1, double t2,
                        QuestionBudget* budget) {
    static PlanePrograms programs;
    bool parametric = false;
    for (int k = 0; k < graph_model.plane_curve_count && !budget->interrupted; ++k) {
        const PlaneCurve& curve = graph_model.plane_curves[k];
        if (curve.kind != CurveKind::polar) {
            parametric = true;
            continue;
        }
        translate_plane_curve(curve, &programs);
        double from = range_given ? t1 : curve.t_min, to = range_given ? t2 : curve.t_max;
        // The reset gives each polar curve a full step budget. An interruption still ends every
        // curve.
        budget->steps = 0;  // each curve has a budget of its own
        ProvenIntegral area = integrate_polar_area(programs, from, to, budget);
        if (budget->interrupted) return;
        ProvenPoint value;
        // When no number can be given, the sentence saying why is still added.
        append_integral_answer(text, std::string("area swept by ") + curve.text,
                               static_cast<char>('a' + curve.variable), from, to, area, &value);
    }
    if (parametric) {
        *text +=
            "The parametric curves are left out: integrate asks about curves y = f(x) and "
            "the area polar curves sweep.\n";
    }
}

bool function_curves_to_ask(const char* question) {
    if (graph_model.curve_count > 0) return true;
    // With no curves at all, graph_has_curves says why and returns false.
    if (graph_model.plane_curve_count == 0) return graph_has_curves();  // says why there are none
    std::string sentence = std::string("The graph has only parametric or polar curves: ") +
                           question + " asks about curves y = f(x).\n";
    report_error(sentence.c_str());
    return false;
}

std::string plane_curves_left_out(const char* question) {
    // The sentence is empty when there are no plane curves, so callers may add it unconditionally.
    if (graph_model.plane_curve_count == 0) return "";
    return std::string("The parametric and polar curves are left out: ") + question +
           " asks about curves y = f(x).\n";
}
