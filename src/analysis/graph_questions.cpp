// analysis/graph_questions.cpp: roots, extrema, intersect, integrate, area,
// value and table.
// Every number printed about a point comes with its proven bound
// (analysis/proven_point.h); the texts are gathered whole and shown through
// the pager, so a long answer is read a window at a time.
#include "analysis/graph_questions.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "analysis/curve_points.h"
#include "analysis/plane_questions.h"
#include "analysis/point_search.h"
#include "analysis/proven_integral.h"
#include "analysis/proven_point.h"
#include "display/display.h"
#include "display/pager.h"
#include "expr/compile.h"
#include "expr/evaluate.h"
#include "expr/limits.h"
#include "expr/number_format.h"
#include "expr/report.h"
#include "expr/workspace.h"
#include "graph/graph_model.h"
#include "graph/implicit.h"
#include "graph/pen.h"
#include "graph/point_kinds.h"
#include "graph/range_reader.h"

namespace {

// A table may have at most this many rows. table_command rejects any range and step that would
// give more, before it evaluates anything.
constexpr int table_row_limit = 1000;
// With no step typed, the range is cut into this many steps. The table then has one row more than
// steps, from x1 through x2: 11 rows.
constexpr int table_default_steps = 10;
// Curves past the fourth start a new block. That block has its own heading line and repeats every
// x row.
constexpr int table_curves_per_row = 4;  // 16 columns each beside x: 80 columns

// Arguments left out are empty strings, so a format with fewer than three %s still works. Each
// piece is formatted into a buffer of message_buffer_size before it is added to the text.
void append(std::string* text, const char* format_string, const char* a = "", const char* b = "",
            const char* c = "") {
    char line[message_buffer_size];
    format_text(line, sizeof line, format_string, a, b, c);
    *text += line;
}

// The range of a question: the frame's, or the two values typed.
bool read_range(const char* argument, double* x1, double* x2) {
    // Two values at most are read. The count tells "none typed" (use the frame's x range) apart
    // from "one typed" (an error).
    double values[2];
    int count;
    if (!read_values(argument, values, 2, &count)) return false;
    if (count == 0) {
        *x1 = graph.x_min;
        *x2 = graph.x_max;
        return true;
    }
    // The negated test also rejects NaN. "1,1", "3,1" and a lone "2" all get the syntax message.
    if (count != 2 || !(values[0] < values[1])) {
        report_error(PlainMessage::question_range_syntax);
        return false;
    }
    *x1 = values[0];
    *x2 = values[1];
    return true;
}

// The kind of line: "multiple: " before a point that may be several;
// "touching: " where the curve comes within rounding of zero; and for
// extrema their kind.
std::string line_words(const FoundPoint& point) {
    std::string words;
    // The two labels cannot both apply: line holds one kind. A touching slope zero keeps only its
    // "touching: " and drops the kind's label, because no extremum is proven there.
    if (point.line == PointLine::multiple) words += "multiple: ";
    if (point.line == PointLine::touching && point.kind != InterestKind::touching_root) {
        return "touching: ";  // a slope's: no extremum proven
    }
    return words + point_kind_words(point.kind).label;
}

// "  x = ... +/- ...[, y = ... +/- ...]" for each point, then how many more.
void append_points(std::string* text, const FoundPoints& found, bool with_y,
                   const char* stretch_word = "zero") {
    // Stretches and undecided pieces are written as a from/to range of x, with no y. Only single
    // points get a "+/-" bound.
    for (const FoundPoint& point : found.points) {
        if (point.line == PointLine::stretch || point.line == PointLine::undecided) {
            char from[number_text_size], to[number_text_size];
            format_value(from, point.from);
            format_value(to, point.to);
            if (point.line == PointLine::stretch) {
                append(text, "  %s from x = %s to x = %s\n", stretch_word, from, to);
            } else {
                append(text, "  undecided: x from %s to %s\n", from, to);
            }
            continue;
        }
        append(text, "  %sx = %s +/- %s", line_words(point).c_str(), point.at.x_text,
               point.at.bound_text);
        if (with_y) {
            if (point.y_bounded) {
                append(text, ", y = %s +/- %s", point.y_at.x_text, point.y_at.bound_text);
            } else if (point.y_known) {
                char y[number_text_size];
                format_value(y, point.y);
                append(text, ", y = %s", y);
            } else {
                *text += ", y = undefined";
            }
        }
        *text += "\n";
    }
    // "none" is written only when no point was listed. The "more" and "undecided" lines can still
    // follow it.
    if (found.points.empty()) *text += "  none\n";
    if (found.more > 0) {
        char count[16];
        format_text(count, sizeof count, "%d", found.more);
        append(text, "  and %s more\n", count);
    }
    if (found.undecided_width > 0) {
        char width_text[number_text_size];
        format_value(width_text, found.undecided_width);
        append(text, "  undecided in all: %s of the range\n", width_text);
    }
}

using Finder = FoundPoints (*)(int, double, double, QuestionBudget*);
using PlaneFinder = void (*)(std::string*, bool, double, double, QuestionBudget*);

// One list per curve: its heading, its points, marked on the graph; then the
// parametric and polar curves' lists by their parameter, over the range
// typed when one is. An interruption ends the answer where it is.
void list_for_each_curve(const char* argument, const char* heading, Finder find,
                         PlaneFinder find_on_plane_curves, bool with_y, const char* stretch_word) {
    // One budget serves every curve and the plane curves after them. Unlike integrate, it is not
    // reset per curve, so a slow first curve leaves less for the rest.
    double x1, x2;
    if (!graph_has_curves() || !read_range(argument, &x1, &x2)) return;
    QuestionBudget budget{0, question_step_limit, false};
    std::string text;
    for (int k = 0; k < graph_model.curve_count && !budget.interrupted; ++k) {
        FoundPoints found = find(k, x1, x2, &budget);
        // The curve whose search was interrupted is neither written nor marked on the graph.
        if (budget.interrupted) break;
        append(&text, "%s %s:\n", heading, curve_answer_name(k));
        append_points(&text, found, with_y, stretch_word);
        mark_points(found, k);
    }
    // After an interruption, the text gathered so far is dropped and nothing is shown.
    if (budget.interrupted) return;
    // The range counts as typed only when a non-space character is present. With an empty or
    // all-blank argument, the plane curves are searched over their own parameter ranges, not the
    // frame's x range.
    bool range_given = argument[std::strspn(argument, " ")] != '\0';
    find_on_plane_curves(&text, range_given, x1, x2, &budget);
    if (!budget.interrupted && !text.empty()) out_long_text(text.c_str());
}

// A curve's value as printed: the number, or the failure's message.
void append_value(std::string* text, int k, double x) {
    // Clearing first makes last_reported_failure hold only this evaluation's message. Trailing
    // newlines are then trimmed so the message sits on the "y = " line; with no message,
    // "undefined" is written.
    forget_reported_failure();
    double y;
    if (curve_value(k, x, &y)) {
        char number[number_text_size];
        format_value(number, y);
        *text += number;
        return;
    }
    std::string message = last_reported_failure();
    while (!message.empty() && message.back() == '\n') message.pop_back();
    *text += message.empty() ? "undefined" : message;
}

// Whether the graph shows the region already: the same question again adds
// nothing.
bool region_shaded(int k, int other, double x1, double x2) {
    // The endpoints are compared exactly. Asking the same range again finds the region drawn
    // before and shades nothing twice; other is -1 for a plain integral.
    for (const ShadedRegion& region : graph_model.shaded_regions) {
        if (region.curve == k && region.other == other && region.x1 == x1 && region.x2 == x2) {
            return true;
        }
    }
    return false;
}

// "WHAT from A to B = V +/- E" with its region shaded on the graph, or why there is no number;
// "Interrupted." alone when the person asked to stop.
void append_integral(std::string* text, const std::string& what, int k, int other, double x1,
                     double x2, QuestionBudget* budget) {
    ProvenIntegral integral = integrate_curve(k, other, x1, x2, budget);
    // An interruption adds nothing for this integral, not even its failure sentence.
    if (budget->interrupted) return;
    ProvenPoint v;
    // Only an integral given with a number is shaded. The bound is read back from its printed
    // text, and the stopped outcome is passed along with it.
    if (!append_integral_answer(text, what, 'x', x1, x2, integral, &v)) return;
    if (!region_shaded(k, other, x1, x2)) {
        pen_shaded_region(k, other, x1, x2, v.x, std::strtod(v.bound_text, nullptr),
                          integral.outcome == IntegralOutcome::stopped);
    }
}

}  // namespace

bool append_integral_answer(std::string* text, const std::string& what, char variable, double x1,
                            double x2, const ProvenIntegral& integral, ProvenPoint* value) {
    char from[number_text_size], to[number_text_size];
    format_value(from, x1);
    format_value(to, x2);
    // A non-finite width with an outcome other than undefined is reported as the budget running
    // out.
    if (integral.outcome == IntegralOutcome::undefined || !std::isfinite(width(integral.value))) {
        // "near": to 12 digits of the range's width, so that 1/x across 0 is
        // undefined near 0, not near the double beside it where it overflows
        double unit = std::pow(10.0, std::floor(std::log10(x2 - x1)) - 12);
        double at = integral.undefined_at;
        // Example: from -1 to 1 the width is 2, log10 2 rounds down to 0, and the unit is 1e-12.
        // An undefined_at of 1e-300 becomes 0, and +0.0 turns -0 into 0. When the width is so
        // small that the unit underflows to 0, the point is left as found.
        if (unit > 0 && std::isfinite(unit)) at = std::round(at / unit) * unit + 0.0;
        char near[number_text_size];
        format_value(near, at);
        if (integral.outcome == IntegralOutcome::undefined) {
            append(text, "The %s from %s to %s is not given: ", what.c_str(), from, to);
            char where[number_text_size + 40];
            format_text(where, sizeof where, "the curve may be undefined near %c = %s.\n", variable,
                        near);
            *text += where;
        } else {
            append(text, "The %s from %s to %s is not given: the question's budget ran out.\n",
                   what.c_str(), from, to);
        }
        return false;
    }
    *value = prove_point(integral.value.lo, integral.value.hi);
    append(text, "%s from %s to %s", what.c_str(), from, to);
    append(text, " = %s +/- %s\n", value->x_text, value->bound_text);
    if (integral.outcome == IntegralOutcome::stopped) {
        *text += "  (the question's budget ran out: the bound is the one it reached)\n";
    }
    return true;
}

void integrate_command(const char* argument) {
    double x1, x2;
    // Polar curves alone are enough to ask integrate. Only when there are none is the need for
    // curves y = f(x) checked and reported.
    if (!polar_curves_to_ask() && !function_curves_to_ask("integrate")) return;
    if (!read_range(argument, &x1, &x2)) return;
    QuestionBudget budget{0, question_step_limit, false};
    std::string text;
    for (int k = 0; k < graph_model.curve_count && !budget.interrupted; ++k) {
        budget.steps = 0;  // each curve has a budget of its own
        append_integral(&text, std::string("integral of ") + curve_answer_name(k), k, -1, x1, x2,
                        &budget);
    }
    bool range_given = argument[std::strspn(argument, " ")] != '\0';
    // Polar curves are integrated over the typed range as their parameter, or over their own range
    // when none was typed.
    if (!budget.interrupted) append_polar_areas(&text, range_given, x1, x2, &budget);
    if (!budget.interrupted) out_long_text(text.c_str());
}

// For n curves there are n(n-1)/2 pairs, each with an area and a list of crossings. Three curves
// give three pairs.
void area_command(const char* argument) {
    double x1, x2;
    if (!function_curves_to_ask("area") || !read_range(argument, &x1, &x2)) return;
    if (graph_model.curve_count < 2) {
        report_error(PlainMessage::area_needs_two_curves);
        return;
    }
    QuestionBudget budget{0, question_step_limit, false};
    std::string text;
    for (int i = 0; i < graph_model.curve_count && !budget.interrupted; ++i) {
        for (int j = i + 1; j < graph_model.curve_count && !budget.interrupted; ++j) {
            // The budget is reset again, so the crossing search gets a full budget however much
            // the area took.
            budget.steps = 0;
            append_integral(&text,
                            std::string("area between ") + curve_answer_name(i) + " and " +
                                curve_answer_name(j),
                            i, j, x1, x2, &budget);
            // where |f - g| has its kinks: the crossings, as intersect finds them
            budget.steps = 0;
            FoundPoints crossings = find_intersections(i, j, x1, x2, &budget);
            // This break leaves only the inner loop. The outer loop's condition then ends the
            // pairs too.
            if (budget.interrupted) break;
            append(&text, "%s and %s cross at:\n", curve_answer_name(i), curve_answer_name(j));
            append_points(&text, crossings, false, "equal");
        }
    }
    text += plane_curves_left_out("area");
    if (!budget.interrupted) out_long_text(text.c_str());
}

bool graph_has_curves() {
    // Implicit curves alone get their own message, since none of these questions is asked of them.
    if (graph_model.curve_count > 0 || graph_model.plane_curve_count > 0) return true;
    if (!graph_model.implicit_curves.empty()) {
        report_error(implicit_is_no_function);
        return false;
    }
    report_error(PlainMessage::no_curve_to_ask_about);
    return false;
}

const char* curve_answer_name(int k) {
    const ModelCurve& curve = graph_model.curves[k];
    return curve.source == CurveSource::fit ? "the fit" : curve.text;
}

void roots_command(const char* argument) {
    // Roots list x only, since y is 0 there. A stretch where the curve is 0 reads "zero from x =
    // ... to x = ...".
    list_for_each_curve(argument, "Roots of", find_roots, append_plane_roots, false, "zero");
}

void extrema_command(const char* argument) {
    // Extrema also list y. A stretch where the slope is 0 reads "flat from ...".
    list_for_each_curve(argument, "Extrema of", find_extrema, append_plane_extrema, true, "flat");
}

void intersect_command(const char* argument) {
    double x1, x2;
    if (!function_curves_to_ask("intersect") || !read_range(argument, &x1, &x2)) return;
    if (graph_model.curve_count < 2) {
        report_error(PlainMessage::intersect_needs_two_curves);
        return;
    }
    // One budget serves every pair. The points found are marked on the first curve of each pair.
    QuestionBudget budget{0, question_step_limit, false};
    std::string text;
    for (int i = 0; i < graph_model.curve_count && !budget.interrupted; ++i) {
        for (int j = i + 1; j < graph_model.curve_count && !budget.interrupted; ++j) {
            FoundPoints found = find_intersections(i, j, x1, x2, &budget);
            if (budget.interrupted) break;
            append(&text, "%s and %s cross at:\n", curve_answer_name(i), curve_answer_name(j));
            append_points(&text, found, true, "zero");
            mark_points(found, i);
        }
    }
    if (!budget.interrupted) text += plane_curves_left_out("intersect");
    // Unlike roots and extrema, the pairs finished before an interruption are still shown.
    if (!text.empty()) out_long_text(text.c_str());
}

void value_command(const char* argument) {
    double x;
    int count;
    if (!graph_has_curves() || !read_values(argument, &x, 1, &count)) return;
    if (count != 1) {
        report_error(PlainMessage::value_needs_x);
        return;
    }
    std::string text;
    QuestionBudget budget{0, question_step_limit, false};
    for (int k = 0; k < graph_model.curve_count && !budget.interrupted; ++k) {
        append(&text, "%s: y = ", curve_answer_name(k));
        double y;
        // When the evaluator fails, append_value evaluates again to get the failure's message.
        if (!curve_value(k, x, &y)) {  // the failure's message
            append_value(&text, k, x);
            text += "\n";
            continue;
        }
        FunctionEnclosure value, slope;
        Interval at = point_interval(x);
        // The value is enclosed over the interval point_interval gives for x. A possible failure
        // or an endless bound falls back to the evaluator's number alone.
        if (!enclose_function({k, -1, Searched::value}, at, &budget, &value) || value.may_fail ||
            value.fails || !std::isfinite(value.g.lo) || !std::isfinite(value.g.hi)) {
            append_value(&text, k, x);  // no bound could be proven: the value alone
            text += "\n";
            continue;
        }
        ProvenPoint y_at = prove_point(value.g.lo, value.g.hi);
        append(&text, "%s +/- %s", y_at.x_text, y_at.bound_text);
        bool sloped = enclose_function({k, -1, Searched::slope}, at, &budget, &slope);
        // A possible corner is checked before the slope's finiteness. A kink is then reported as
        // such and not as a number or "does not exist".
        if (sloped && slope.corner) {
            text += ", dy/dx is not given: the curve may have a corner or a step there";
        } else if (sloped && !slope.may_fail && std::isfinite(slope.g.lo) &&
                   std::isfinite(slope.g.hi)) {
            ProvenPoint d = prove_point(slope.g.lo, slope.g.hi);
            append(&text, ", dy/dx = %s +/- %s", d.x_text, d.bound_text);
        } else {
            text += ", dy/dx does not exist there";
        }
        text += "\n";
    }
    // The same X is used as each parametric or polar curve's parameter. An interruption there
    // drops the whole answer.
    append_plane_values(&text, x, &budget);
    if (budget.interrupted) return;
    out_long_text(text.c_str());
}

void table_command(const char* argument) {
    double values[3];
    int count;
    if (!graph_has_curves() || !read_values(argument, values, 3, &count)) return;
    double x1 = graph.x_min, x2 = graph.x_max, step = (x2 - x1) / table_default_steps;
    // One value typed is neither a range nor empty, and gets the syntax message.
    bool range_given = count == 2 || count == 3;
    if (range_given) {
        x1 = values[0];
        x2 = values[1];
        step = count == 3 ? values[2] : (x2 - x1) / table_default_steps;
    } else if (count != 0) {
        report_error(PlainMessage::table_range_syntax);
        return;
    }
    // The tiny factor keeps the last row when the division falls just below a whole number.
    // Example: 0 to 1 by 0.1 gives 10 (or 9.999...) times 1+1e-12, which floors to 10, so 11 rows.
    // A zero step gives an endless count, rejected below.
    double rows = std::floor((x2 - x1) / step * (1 + 1e-12)) + 1;
    // The negated tests also reject NaN from a bad range or step.
    if (!(x1 < x2) || !(step > 0) || !(rows <= table_row_limit)) {
        report_error(PlainMessage::table_range_invalid);
        return;
    }
    std::string text;
    for (int first = 0; first < graph_model.curve_count; first += table_curves_per_row) {
        int last = std::min(first + table_curves_per_row, graph_model.curve_count);
        char cell[message_buffer_size];
        text += "x               ";
        for (int k = first; k < last; ++k) {
            // A name is cut to 15 characters in a 16-wide column, so at least one space separates
            // columns.
            format_text(cell, sizeof cell, "%-16.15s", curve_answer_name(k));
            text += cell;
        }
        while (!text.empty() && text.back() == ' ') text.pop_back();
        text += "\n";
        for (int i = 0; i < static_cast<int>(rows); ++i) {
            // Each x is computed from the row index, not by adding step repeatedly, so rounding
            // does not build up over a thousand rows.
            double x = x1 + step * i;
            format_text(cell, sizeof cell, "%-16.9g", x);
            text += cell;
            for (int k = first; k < last; ++k) {
                double y;
                if (curve_value(k, x, &y)) {
                    format_text(cell, sizeof cell, "%-16.9g", y);
                } else {
                    format_text(cell, sizeof cell, "%-16s", "undefined");
                }
                text += cell;
            }
            while (!text.empty() && text.back() == ' ') text.pop_back();
            text += "\n";
        }
    }
    append_plane_tables(&text, range_given, x1, x2, step);
    // append_plane_tables reports a plane curve whose table would be too long. When the workspace
    // holds an error, nothing is shown.
    if (workspace.error) return;
    out_long_text(text.c_str());
}
