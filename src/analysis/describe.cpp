// analysis/describe.cpp: the description of the graph, sentence by sentence,
// from the graph model (with the integrals shaded on it) and the points of
// interest (analysis/curve_points.h).
// Lists of places are cut at a few items, with how many more, so that a
// sentence stays one a listener can follow.
#include "analysis/describe.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "analysis/curve_points.h"
#include "analysis/graph_questions.h"
#include "analysis/plane_questions.h"
#include "analysis/point_search.h"
#include "display/pager.h"
#include "display/screen_modes.h"
#include "expr/derivative.h"
#include "expr/limits.h"
#include "expr/number_format.h"
#include "expr/report.h"
#include "graph/axes_choice.h"
#include "graph/graph_model.h"
#include "graph/implicit.h"
#include "graph/point_kinds.h"

namespace {

constexpr int items_spoken = 8;  // places named in one sentence

const char* const colour_names[] = {"black",     "blue",          "green",       "cyan",
                                    "red",       "magenta",       "brown",       "light grey",
                                    "dark grey", "light blue",    "light green", "light cyan",
                                    "light red", "light magenta", "yellow",      "white"};

std::string number(double value) {
    char text[64];
    format_text(text, sizeof text, "%.6g", value);
    return text;
}

const char* source_words(CurveSource source) {
    switch (source) {
        case CurveSource::plot:
            return "drawn by plot";
        case CurveSource::over:
            return "added by over";
        case CurveSource::cfit:
            return "fitted by cfit";
        case CurveSource::fit:
            return "fitted by fit";
    }
    return "";
}

// "a", "a and b", "a, b and c", then how many more.
std::string spoken_list(const std::vector<std::string>& items, int more) {
    std::string text;
    int count = static_cast<int>(items.size());
    int spoken = std::min(count, items_spoken);
    more += count - spoken;
    for (int i = 0; i < spoken; ++i) {
        if (i > 0) text += i == spoken - 1 && more == 0 ? " and " : ", ";
        text += items[i];
    }
    if (more > 0) text += " and " + std::to_string(more) + " more";
    return text;
}

// The stretches of x where the trace's evaluations were undefined
// (`outside` false) or defined outside the frame's vertical range; an
// evaluation undefined alone at one of `gaps` is left to those.
std::vector<std::string> stretches(const ModelCurve& curve, bool outside,
                                   const std::vector<double>& gaps = {}) {
    // The trace takes a sample past the range's end, so that its line reaches
    // the frame's edge, and its x steps gather rounding: a description speaks
    // of the range only, and of leaving it by more than rounding.
    double x_slack = (graph.x_max - graph.x_min) * 1e-9;
    double y_slack = (graph.y_max - graph.y_min) * 1e-9;
    auto in_stretch = [&](int i) {
        if (curve.x[i] < graph.x_min - x_slack || curve.x[i] > graph.x_max + x_slack) return false;
        if (curve.step[i] == PenStep::failed) return !outside;
        if (!outside || curve.step[i] == PenStep::moved) return false;
        return curve.value[i] > graph.y_max + y_slack || curve.value[i] < graph.y_min - y_slack;
    };
    std::vector<std::string> found;
    int i = 0;
    while (i < curve.count) {
        if (!in_stretch(i)) {
            ++i;
            continue;
        }
        int first = i;
        while (i < curve.count && in_stretch(i)) ++i;
        double from = curve.x[first], to = curve.x[i - 1];
        if (first == i - 1 && std::find(gaps.begin(), gaps.end(), from) != gaps.end()) continue;
        found.push_back(first == i - 1 ? "near x = " + number(from)
                                       : "from x = " + number(from) + " to " + number(to));
    }
    return found;
}

// `several`: what a line of a proven sign change that may hold more than
// one point adds.
void describe_points(std::string* text, const FoundPoints& found, const char* none, const char* one,
                     const char* many, const char* several = " (perhaps several)") {
    if (found.points
            .empty()) {  // with points not narrowed only, the search says it ran out of time
        if (none[0] != '\0' && found.more == 0) *text += std::string("  ") + none + "\n";
        return;
    }
    std::vector<std::string> items, undecided;
    for (const FoundPoint& point : found.points) {
        std::string item = "x = " + number(point.at.x);
        if (point.line == PointLine::stretch) {
            item = "every x from " + number(point.from) + " to " + number(point.to);
        } else if (point.line == PointLine::undecided) {
            undecided.push_back("from x = " + number(point.from) + " to " + number(point.to));
            continue;
        } else if (point.line == PointLine::multiple) {
            item += several;
        } else if (point.line == PointLine::touching) {
            item += " (touching)";
        }
        items.push_back(item);
    }
    if (!undecided.empty()) {
        *text += "  The search could not decide " + spoken_list(undecided, 0) + ".\n";
    }
    if (items.empty()) return;
    bool single = items.size() + found.more == 1;
    *text +=
        std::string("  ") + (single ? one : many) + " " + spoken_list(items, found.more) + ".\n";
}

// Where the curve rises and falls: its slope in the middle of each piece
// between the range's ends, its extrema, its poles and its gaps.
void describe_course(std::string* text, int k, const CurveFeatures& features, double x1,
                     double x2) {
    const FoundPoints& extrema = features.extrema;
    std::vector<double> ends = {x1};
    bool turns = false;  // an extremum proven
    for (const FoundPoints* points : {&features.extrema, &features.poles}) {
        for (const FoundPoint& point : points->points) {
            if (point.line != PointLine::simple && point.line != PointLine::multiple) continue;
            ends.push_back(point.at.x);
            turns = turns || points == &features.extrema;
        }
    }
    ends.insert(ends.end(), features.gaps.begin(), features.gaps.end());
    std::sort(ends.begin() + 1, ends.end());
    ends.push_back(x2);
    std::vector<std::string> pieces;
    for (std::size_t i = 0; i + 1 < ends.size(); ++i) {
        Jet jet;
        double middle = ends[i] + (ends[i + 1] - ends[i]) / 2;
        if (!curve_jet(k, middle, &jet) || !jet.first_exists || jet.first == 0) continue;
        pieces.push_back(std::string(jet.first > 0 ? "rises" : "falls") +
                         " from x = " + number(ends[i]) + " to " + number(ends[i + 1]));
    }
    if (pieces.empty()) return;
    bool one_way = std::all_of(pieces.begin(), pieces.end(), [&](const std::string& piece) {
        return piece.compare(0, 5, pieces[0], 0, 5) == 0;
    });
    if (one_way && pieces.size() > 1 && !turns) {
        *text += "  It " + pieces[0].substr(0, 5) +
                 (features.poles.points.empty()
                      ? " on each piece between the points where it is undefined.\n"
                      : " on each piece between its poles.\n");
        return;
    }
    *text += "  It " + spoken_list(pieces, extrema.more) + ".\n";
}

// A sentence for each integral shaded on curve k: its value and how
// closely it was proven ("exactly" where the bound is nothing and the
// value's 6 digits are all of it).
void describe_regions(std::string* text, int k) {
    for (const ShadedRegion& region : graph_model.shaded_regions) {
        if (region.curve != k) continue;
        std::string what = region.other < 0 ? std::string("area under ") + curve_answer_name(k)
                                            : std::string("area between ") + curve_answer_name(k) +
                                                  " and " + curve_answer_name(region.other);
        std::string value = number(region.value);
        *text += "  The " + what + " from " + number(region.x1) + " to " + number(region.x2) +
                 " is " + value;
        if (region.stopped) {
            *text += ", proven only to " + number(region.bound) +
                     ": the question's budget ran out before a closer bound.\n";
        } else if (region.bound == 0 && std::strtod(value.c_str(), nullptr) == region.value) {
            *text += ", exactly.\n";
        } else {
            *text += ", proven to " + number(region.bound) + ".\n";
        }
    }
}

void describe_curve(std::string* text, int k, double x1, double x2, QuestionBudget* budget) {
    const ModelCurve& curve = graph_model.curves[k];
    *text += "Curve " + std::to_string(k + 1) + ", " + curve.text + ", in " +
             colour_names[curve.colour & 15] + ", " + source_words(curve.source) + ".\n";
    CurveFeatures features = study_curve(k, x1, x2, budget);
    if (question_interrupted(budget)) return;
    std::vector<std::string> undefined = stretches(curve, false, features.gaps);
    for (double gap : features.gaps) undefined.push_back("at x = " + number(gap));
    if (!undefined.empty()) *text += "  It is undefined " + spoken_list(undefined, 0) + ".\n";
    std::vector<std::string> outside = stretches(curve, true);
    if (!outside.empty()) *text += "  It leaves the frame " + spoken_list(outside, 0) + ".\n";

    describe_points(text, features.roots, "It has no root.", "Its root is at", "Its roots are at");
    std::vector<std::string> turns;
    for (const FoundPoint& point : features.extrema.points) {
        if (point.line != PointLine::simple && point.line != PointLine::multiple) continue;
        turns.push_back(std::string(point_kind_words(point.kind).sentence) +
                        " at x = " + number(point.at.x) + ", y = " + number(point.y));
    }
    if (!turns.empty()) *text += "  It has " + spoken_list(turns, features.extrema.more) + ".\n";
    describe_points(text, features.poles, "", "It has a pole at", "It has poles at");
    // a proven sign change of the second derivative is an inflection, however
    // many more its few doubles may hold
    describe_points(text, features.inflections, "", "Its inflection point is at",
                    "Its inflection points are at", "");
    if (features.roots.cut_short || features.extrema.cut_short || features.inflections.cut_short) {
        *text += "  The search ran out of its budget: it may have more points than these.\n";
    }
    describe_course(text, k, features, x1, x2);
    double a, b;
    std::string left = curve_value(k, x1, &a) ? number(a) : "undefined";
    std::string right = curve_value(k, x2, &b) ? number(b) : "undefined";
    *text += "  At x = " + number(x1) + " it is " + left + "; at x = " + number(x2) + " it is " +
             right + ".\n";
    if (curve.source == CurveSource::cfit || curve.source == CurveSource::fit) {
        const std::vector<DataMark>& data = graph_model.data_marks;
        if (!data.empty()) {
            double lo_x = data[0].x, hi_x = data[0].x, lo_y = data[0].y, hi_y = data[0].y;
            for (const DataMark& mark : data) {
                lo_x = std::fmin(lo_x, mark.x);
                hi_x = std::fmax(hi_x, mark.x);
                lo_y = std::fmin(lo_y, mark.y);
                hi_y = std::fmax(hi_y, mark.y);
            }
            *text += "  It fits " + std::to_string(data.size()) + " data points, x from " +
                     number(lo_x) + " to " + number(hi_x) + " and y from " + number(lo_y) + " to " +
                     number(hi_y) + ".\n";
        }
    }
    describe_regions(text, k);
}

}  // namespace

void write_graph_description() {
    int implicit_count = static_cast<int>(graph_model.implicit_curves.size());
    int curves = graph_model.curve_count + graph_model.plane_curve_count;
    if (curves == 0 && implicit_count == 0) return;
    begin_question();
    GraphRanges ranges = model_ranges();
    std::string text = "The graph shows x from " + number(ranges.x_min) + " to " +
                       number(ranges.x_max) + " and y from " + number(ranges.y_min) + " to " +
                       number(ranges.y_max);
    if (graph.axes.x_log || graph.axes.y_log)
        text += std::string(" on ") + axes_in_words(graph.axes);
    text += ", with ";
    if (curves > 0 || implicit_count == 0) {
        text += std::to_string(curves) + (curves == 1 ? " curve" : " curves");
        if (implicit_count > 0) text += " and ";
    }
    if (implicit_count > 0) {
        text += std::to_string(implicit_count) +
                (implicit_count == 1 ? " implicit curve" : " implicit curves");
    }
    text += ".\n";
    for (const ImplicitCurve& curve : graph_model.implicit_curves) {
        char proven[2 * graph_text_size];
        describe_implicit_curve(curve, proven, sizeof proven);
        text += proven;
    }
    QuestionBudget budget{0, question_step_limit, false};
    for (int k = 0; k < graph_model.curve_count && !budget.interrupted; ++k) {
        describe_curve(&text, k, ranges.x_min, ranges.x_max, &budget);
    }
    for (int k = 0; k < graph_model.plane_curve_count && !budget.interrupted; ++k) {
        append_plane_description(&text, k, graph_model.curve_count + k + 1,
                                 colour_names[graph_model.plane_curves[k].colour & 15], &budget);
    }
    end_question();
    if (!budget.interrupted) out_long_text(text.c_str());
}

void describe_command(const char* argument) {
    if (graph_model.implicit_curves.empty() && !graph_has_curves()) return;
    if (argument[0] != '\0') {
        report_error(PlainMessage::describe_takes_no_argument);
        return;
    }
    write_graph_description();
}
