// analysis/plane_questions.cpp: value, table, describe, roots and extrema
// on parametric and polar curves. A point's bounds come from the enclosures
// of the curve's programs at the one parameter (a polar curve's R times the
// enclosures of cos t and sin t); where they give none, the evaluator's
// value and the forward derivative are printed without a bound. The extent
// that describe gives, the roots and the extrema come from the last
// tracing's samples: a sign change narrowed by halving t, an extreme by a
// golden-section search between its neighbours.
#include "analysis/plane_questions.h"

#include <cmath>

#include "analysis/graph_questions.h"
#include "analysis/proven_point.h"
#include "expr/derivative.h"
#include "expr/double_rounding.h"
#include "expr/enclosure.h"
#include "expr/number_format.h"
#include "expr/report.h"
#include "expr/workspace.h"
#include "graph/graph_model.h"
#include "graph/plane_trace.h"

namespace {

constexpr int table_row_limit = 1000;
constexpr int table_default_steps = 10;
constexpr int golden_steps = 80;
// More than the halvings between any two doubles.
constexpr int bisection_limit = 2100;
const char unproven_note[] =
    "  (parametric and polar curves: found along the traced curve, no bound proven)\n";
// Start and end this close, against the curve's extent, are one point.
constexpr double closing_share = 1e-9;

std::string number(double value) {
    char text[64];
    format_text(text, sizeof text, "%.6g", value);
    return text;
}

std::string letter_of(const PlaneCurve& curve) { return std::string(1, 'a' + curve.variable); }

// A coordinate and its derivative by the parameter, enclosed at one point.
struct PointEnclosure {
    Enclosure x, y;
};

bool usable(const Enclosure& e) {
    return !e.may_fail && !e.fails && std::isfinite(e.value.lo) && std::isfinite(e.value.hi);
}

bool enclose_plane_point(const PlanePrograms& programs, double t, QuestionBudget* budget,
                         PointEnclosure* point) {
    Interval at = point_interval(t);
    Enclosure first;
    if (!enclose_program(programs.x, programs.variable, at, &first, &budget->steps,
                         budget->limit)) {
        return false;
    }
    if (programs.kind == CurveKind::polar) {
        Enclosure angle = variable_enclosure(at);
        Enclosure cosine = enclose_operation(Operation::cos, angle, angle);
        Enclosure sine = enclose_operation(Operation::sin, angle, angle);
        point->x = enclose_operation(Operation::multiply, first, cosine);
        point->y = enclose_operation(Operation::multiply, first, sine);
        return true;
    }
    point->x = first;
    return enclose_program(programs.y, programs.variable, at, &point->y, &budget->steps,
                           budget->limit);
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
        workspace.variable[programs.variable] = t;
        known = differentiate_program(programs.y, programs.variable, y);
    }
    for (int i = 0; i < variable_count; ++i) workspace.variable[i] = kept[i];
    return known;
}

void append_point(std::string* text, const PlaneCurve& curve, double t, QuestionBudget* budget) {
    static PlanePrograms programs;  // large: kept out of the stack
    translate_plane_curve(curve, &programs);
    std::string v = letter_of(curve);
    *text += std::string(curve.text) + ": at " + v + " = " + plain_text(t);
    double x, y;
    if (!evaluate_plane_point(programs, t, &x, &y)) {
        *text += " it is undefined\n";
        return;
    }
    PointEnclosure point;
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
        Enclosure slope = enclose_operation(Operation::divide, constant_enclosure(point.y.first),
                                            constant_enclosure(point.x.first));
        if (usable(slope)) {
            *text += "\n  dy/dx = " + proven_text(slope.value) + "\n";
        } else {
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
        double c = b - ratio * (b - a), d = a + ratio * (b - a);
        double vc, vd;
        bool known_c = value(c, &vc), known_d = value(d, &vd);
        if (!known_c || !known_d) break;
        if (std::fmax(vc, vd) > best) {
            best = std::fmax(vc, vd);
            best_t = vc >= vd ? c : d;
        }
        if (vc >= vd) {
            b = d;
        } else {
            a = c;
        }
    }
    *at = best_t;
    return best;
}

double coordinate_of(const PlaneSample& sample, int which) {
    return which == 0 ? sample.x : sample.y;
}

const char* const coordinate_names[] = {"x", "y"};

// "t = T: x = X, y = Y" of the curve's point at t.
std::string point_words(const PlanePrograms& programs, const std::string& v, double t) {
    double x, y;
    std::string words = v + " = " + plain_text(t);
    if (!evaluate_plane_point(programs, t, &x, &y)) return words + ": undefined";
    return words + ": x = " + plain_text(x) + ", y = " + plain_text(y);
}

// Lines listed, cut after this many with how many more.
constexpr int points_listed = 50;

void append_lines(std::string* text, const std::vector<std::string>& lines) {
    for (int i = 0; i < static_cast<int>(lines.size()) && i < points_listed; ++i) {
        *text += lines[i];
    }
    if (lines.empty()) *text += "  none\n";
    if (static_cast<int>(lines.size()) > points_listed) {
        *text += "  and " + std::to_string(lines.size() - points_listed) + " more\n";
    }
}

// The sampled steps of the curve, joined and with t inside [t1, t2].
template <typename Visit>
void for_each_step(const PlaneCurve& curve, double t1, double t2, Visit visit) {
    const std::vector<PlaneSample>& s = curve.samples;
    for (std::size_t i = 1; i < s.size(); ++i) {
        if (s[i].joined && s[i - 1].t >= t1 && s[i].t <= t2) visit(s[i - 1], s[i], i);
    }
}

}  // namespace

void append_plane_roots(std::string* text, bool range_given, double t1, double t2) {
    static PlanePrograms programs;
    for (int k = 0; k < graph_model.plane_curve_count; ++k) {
        const PlaneCurve& curve = graph_model.plane_curves[k];
        translate_plane_curve(curve, &programs);
        std::string v = letter_of(curve);
        double from = range_given ? t1 : curve.t_min, to = range_given ? t2 : curve.t_max;
        *text += std::string("Roots of ") + curve.text + ", by " + v + ":\n";
        std::vector<std::string> lines;
        for (int which = 0; which < 2; ++which) {
            double last_zero = NAN;
            auto zero_at = [&](double t) {
                if (t == last_zero) return;  // the end of one step and the start of the next
                last_zero = t;
                lines.push_back(std::string("  ") + coordinate_names[which] + " = 0 at " +
                                point_words(programs, v, t) + "\n");
            };
            for_each_step(
                curve, from, to, [&](const PlaneSample& a, const PlaneSample& b, std::size_t) {
                    double va = coordinate_of(a, which), vb = coordinate_of(b, which);
                    if (va == 0) zero_at(a.t);
                    if (vb == 0) zero_at(b.t);
                    if (!((va < 0 && vb > 0) || (va > 0 && vb < 0))) return;
                    // the sign change narrowed to neighbouring doubles of t
                    double lo = a.t, hi = b.t, sign_lo = va;
                    // Counted as well as compared: a halving held wider than
                    // a double (the x87 programs) cannot keep the loop going.
                    for (int halving = 0; halving < bisection_limit; ++halving) {
                        double middle = rounded_to_double(lo + (hi - lo) / 2), point[2];
                        if (middle == lo || middle == hi ||
                            !evaluate_plane_point(programs, middle, &point[0], &point[1])) {
                            break;
                        }
                        if (point[which] == 0) {
                            lo = hi = middle;
                            break;
                        }
                        ((point[which] < 0) == (sign_lo < 0) ? lo : hi) = middle;
                    }
                    double at_lo[2], at_hi[2];
                    bool nearer_hi = lo != hi &&
                                     evaluate_plane_point(programs, lo, &at_lo[0], &at_lo[1]) &&
                                     evaluate_plane_point(programs, hi, &at_hi[0], &at_hi[1]) &&
                                     std::fabs(at_hi[which]) < std::fabs(at_lo[which]);
                    zero_at(nearer_hi ? hi : lo);
                });
        }
        append_lines(text, lines);
    }
    if (graph_model.plane_curve_count > 0) *text += unproven_note;
}

void append_plane_extrema(std::string* text, bool range_given, double t1, double t2) {
    static PlanePrograms programs;
    for (int k = 0; k < graph_model.plane_curve_count; ++k) {
        const PlaneCurve& curve = graph_model.plane_curves[k];
        translate_plane_curve(curve, &programs);
        std::string v = letter_of(curve);
        double from = range_given ? t1 : curve.t_min, to = range_given ? t2 : curve.t_max;
        *text += std::string("Extrema of ") + curve.text + ", by " + v + ":\n";
        std::vector<std::string> lines;
        const std::vector<PlaneSample>& s = curve.samples;
        for (int which = 0; which < 2; ++which) {
            // A turn: the coordinate rose along the last step that moved it
            // and falls along this one, or the other way.
            double last_step = 0;
            std::size_t turn_from = 0;  // the step's start where the last move began
            for_each_step(
                curve, from, to, [&](const PlaneSample& a, const PlaneSample& b, std::size_t i) {
                    double step = coordinate_of(b, which) - coordinate_of(a, which);
                    if (step == 0) return;
                    if (last_step != 0 && (step > 0) != (last_step > 0)) {
                        double sign = last_step > 0 ? 1 : -1, at;
                        double lo = s[turn_from].t, hi = b.t;
                        double best = narrowed_extreme(programs, lo, hi, which, sign,
                                                       sign * coordinate_of(a, which), a.t, &at);
                        (void)best;
                        lines.push_back(std::string("  ") + (sign > 0 ? "maximum" : "minimum") +
                                        " of " + coordinate_names[which] + " at " +
                                        point_words(programs, v, at) + "\n");
                    }
                    last_step = step;
                    turn_from = i - 1;
                });
        }
        append_lines(text, lines);
    }
    if (graph_model.plane_curve_count > 0) *text += unproven_note;
}

void append_plane_values(std::string* text, double t, QuestionBudget* budget) {
    for (int k = 0; k < graph_model.plane_curve_count && !budget->spent(); ++k) {
        append_point(text, graph_model.plane_curves[k], t, budget);
    }
}

void append_plane_tables(std::string* text, bool range_given, double t1, double t2, double step) {
    static PlanePrograms programs;
    for (int k = 0; k < graph_model.plane_curve_count; ++k) {
        const PlaneCurve& curve = graph_model.plane_curves[k];
        double from = range_given ? t1 : curve.t_min, to = range_given ? t2 : curve.t_max;
        double by = range_given ? step : (to - from) / table_default_steps;
        double rows = std::floor((to - from) / by * (1 + 1e-12)) + 1;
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
                format_text(cell, sizeof cell, "%-16.9g%-16.9g%.9g\n", t, x + 0.0, y + 0.0);
            } else {
                format_text(cell, sizeof cell, "%-16.9gundefined\n", t);
            }
            *text += cell;
        }
    }
}

void append_plane_description(std::string* text, int k, int number_among, const char* colour_name) {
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
    bool start = evaluate_plane_point(programs, curve.t_min, &x0, &y0);
    bool end = evaluate_plane_point(programs, curve.t_max, &x1, &y1);

    // The extent: the samples' extremes, each narrowed between its neighbours.
    const std::vector<PlaneSample>& s = curve.samples;
    int n = static_cast<int>(s.size());
    double extreme[4];  // x min, x max, y min, y max
    bool any = false, undefined = false;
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
        if (best < 0) break;
        any = true;
        double found = sign * (coordinate == 0 ? s[best].x : s[best].y);
        double lo = s[std::max(best - 1, 0)].t, hi = s[std::min(best + 1, n - 1)].t;
        double at;
        extreme[which] =
            sign * narrowed_extreme(programs, lo, hi, coordinate, sign, found, s[best].t, &at);
    }
    if (!any) {
        *text += "  It has no point for that range.\n";
        return;
    }
    double size = std::fmax(extreme[1] - extreme[0], extreme[3] - extreme[2]);
    if (start && end && std::fabs(x1 - x0) <= closing_share * size &&
        std::fabs(y1 - y0) <= closing_share * size) {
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
}

bool function_curves_to_ask(const char* question) {
    if (graph_model.curve_count > 0) return true;
    if (graph_model.plane_curve_count == 0) return graph_has_curves();  // says why there are none
    std::string sentence = std::string("The graph has only parametric or polar curves: ") +
                           question + " asks about curves y = f(x).\n";
    report_error(sentence.c_str());
    return false;
}

std::string plane_curves_left_out(const char* question) {
    if (graph_model.plane_curve_count == 0) return "";
    return std::string("The parametric and polar curves are left out: ") + question +
           " asks about curves y = f(x).\n";
}
