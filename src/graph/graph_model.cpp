// graph/graph_model.cpp: the record of what the graph shows, its entries as
// the commands add them, and the one evaluation of its curves that every
// question uses. Every list but the data marks and the computed lines has a
// fixed size; what finds no room marks the record as incomplete instead of
// being lost without a word.
#include "graph/graph_model.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "expr/evaluate.h"
#include "expr/workspace.h"
#include "graph/figure_style.h"

GraphModel graph_model;

namespace {

unsigned generation = 0;

// Where a curve is kept when the model has no room for it.
ModelCurve unrecorded_curve;
PlaneCurve unrecorded_plane_curve;

// Copies at most size - 1 characters and always ends the copy with '\0', so a longer text is cut
// short rather than run past `target`; `size` must be at least 1.
void copy_text(char* target, std::size_t size, const char* text) {
    std::strncpy(target, text, size - 1);
    target[size - 1] = '\0';
}

// The text and code are copied into the curve's own arrays before translation, so `program` is
// built from `curve->code`. Setting `count` to 0 means no earlier trace is read until the curve is
// traced again.
void set_curve(ModelCurve* curve, const CurveDefinition& definition) {
    copy_text(curve->text, sizeof curve->text, definition.text);
    copy_text(curve->code, sizeof curve->code, definition.code);
    translate_program(curve->code, &curve->program);
    curve->variable = static_cast<std::int16_t>(definition.variable);
    curve->colour = definition.colour;
    curve->source = definition.source;
    curve->kind = definition.kind;
    curve->count = 0;
}

}  // namespace

// Only the counts and the vectors are emptied: the fixed arrays keep their old contents, but every
// reader goes by the counts. The new generation marks whatever was kept beside the old model as
// stale.
void start_graph_model(const GraphRanges& ranges, FrameLabels labels, AxisScales axes) {
    set_graph_ranges(ranges);
    frame_labels = labels;
    graph.axes = axes;
    graph_model.text_count = 0;
    graph_model.line_count = 0;
    graph_model.implicit_curves.clear();
    graph_model.shaded_regions.clear();
    graph_model.data_marks.clear();
    graph_model.computed_lines.clear();
    graph_model.curve_count = 0;
    graph_model.plane_curve_count = 0;
    graph_model.interest_count = 0;
    graph_model.overflowed = false;
    ++generation;
}

void reset_graph_state() {
    // Zero ranges, with the header's defaults for the labels (grid) and the axes (linear).
    start_graph_model({0, 0, 0, 0});
    figure_ink = FigureInk::colour;
    plot_axes = {false, false};
}

unsigned graph_generation() { return generation; }

bool graph_model_complete() { return !graph_model.overflowed; }

ModelCurve& add_model_curve(const CurveDefinition& definition) {
    // When the array is full, the curve is still set up so that it can be drawn, but it goes to
    // the single spare slot. `curve_count` does not grow, so `model_curve`, `current_curve` and
    // `evaluate_model_curve` never see it. The next curve that finds no room overwrites it.
    bool recorded = graph_model.curve_count < model_curve_limit;
    if (!recorded) graph_model.overflowed = true;
    ModelCurve& curve = recorded ? graph_model.curves[graph_model.curve_count++] : unrecorded_curve;
    set_curve(&curve, definition);
    return curve;
}

PlaneCurve& add_plane_curve(const PlaneCurveDefinition& definition) {
    bool recorded = graph_model.plane_curve_count < model_curve_limit;
    if (!recorded) graph_model.overflowed = true;
    PlaneCurve& curve = recorded ? graph_model.plane_curves[graph_model.plane_curve_count++]
                                 : unrecorded_plane_curve;
    curve.kind = definition.kind;
    // A polar curve gets empty y text and code. Its caption uses only `x_text`, as "r = %s"; the
    // extra argument to snprintf is ignored.
    bool polar = definition.kind == CurveKind::polar;
    copy_text(curve.x_text, sizeof curve.x_text, definition.x_text);
    copy_text(curve.x_code, sizeof curve.x_code, definition.x_code);
    copy_text(curve.y_text, sizeof curve.y_text, polar ? "" : definition.y_text);
    copy_text(curve.y_code, sizeof curve.y_code, polar ? "" : definition.y_code);
    std::snprintf(curve.text, sizeof curve.text, polar ? "r = %s" : "x = %s, y = %s", curve.x_text,
                  curve.y_text);
    curve.variable = static_cast<std::int16_t>(definition.variable);
    curve.t_min = definition.t_min;
    curve.t_max = definition.t_max;
    curve.colour = definition.colour;
    curve.source = definition.source;
    curve.samples.clear();
    return curve;
}

DataMark* add_data_mark(double x, double y, double weight, int colour) {
    // The vector grows one mark at a time until it holds exactly `data_mark_limit` marks, and
    // nothing is added after that.
    if (static_cast<int>(graph_model.data_marks.size()) == data_mark_limit) {
        graph_model.overflowed = true;
        return nullptr;
    }
    // The fitted value is unknown, and the place is 0, until the mark is drawn.
    return &graph_model.data_marks.emplace_back(DataMark{x, y, weight, 0, false, 0, 0, colour});
}

// This list has no limit, so it never sets `overflowed`.
ComputedLine* add_computed_line(std::function<double(double)> value, LineRole role, int colour) {
    ComputedLine& line = graph_model.computed_lines.emplace_back();
    line.value = std::move(value);
    line.role = role;
    line.colour = colour;
    line.count = 0;
    return &line;
}

InterestMark* add_interest_mark(double x, double y, InterestKind kind, int curve) {
    if (graph_model.interest_count == interest_mark_limit) {
        graph_model.overflowed = true;
        return nullptr;
    }
    InterestMark& mark = graph_model.interest_marks[graph_model.interest_count++];
    // Every point of interest takes the same colour, whatever its curve. Its place stays 0 until
    // it is drawn.
    mark = {x, y, kind, curve, 0, 0, interest_mark_colour};
    return &mark;
}

ImplicitCurve* add_implicit_curve(const char* text, const char* code, ImplicitRelation relation,
                                  int colour) {
    // A full list returns nullptr but leaves `overflowed` unchanged. `implicit_command` checks the
    // count before it adds an entry.
    if (static_cast<int>(graph_model.implicit_curves.size()) == implicit_curve_limit)
        return nullptr;
    ImplicitCurve& curve = graph_model.implicit_curves.emplace_back();
    copy_text(curve.text, sizeof curve.text, text);
    copy_text(curve.code, sizeof curve.code, code);
    curve.relation = relation;
    curve.colour = colour;
    curve.lit = curve.shaded = curve.dark = curve.undecided = 0;
    curve.complete = false;
    return &curve;
}

ShadedRegion* add_shaded_region(int curve, int other, double x1, double x2, double value,
                                double bound, bool stopped) {
    if (static_cast<int>(graph_model.shaded_regions.size()) == shaded_region_limit) {
        graph_model.overflowed = true;
        return nullptr;
    }
    // The colour is read from `curves[curve]`, so `curve` must index a recorded curve.
    return &graph_model.shaded_regions.emplace_back(ShadedRegion{
        curve, other, x1, x2, value, bound, stopped, graph_model.curves[curve].colour, {}});
}

int model_curve_count() { return graph_model.curve_count; }

const ModelCurve& model_curve(int k) { return graph_model.curves[k]; }

const ModelCurve* current_curve() {
    return graph_model.curve_count > 0 ? &graph_model.curves[graph_model.curve_count - 1] : nullptr;
}

void keep_current_curve_only() {
    if (graph_model.curve_count > 0) {
        // Copied first: the slot it goes to may be another's, and the program
        // is translated afresh to point at its own code.
        const ModelCurve& last = graph_model.curves[graph_model.curve_count - 1];
        char text[graph_text_size], code[graph_code_size];
        std::memcpy(text, last.text, sizeof text);
        std::memcpy(code, last.code, sizeof code);
        // The `CurveDefinition` fields are filled in order: text, code, variable, colour, source,
        // kind. The colour is forced to white, and `set_curve` resets `count`, so the kept curve
        // has no trace until it is drawn again.
        set_curve(&graph_model.curves[0],
                  {text, code, last.variable, white, last.source, last.kind});
        graph_model.curve_count = 1;
        graph_model.implicit_curves.clear();
        graph_model.plane_curve_count = 0;
    } else if (graph_model.plane_curve_count > 0) {
        // A graph of parametric or polar curves alone keeps its last one.
        if (graph_model.plane_curve_count > 1) {
            // The swap carries the last curve's samples with it into slot 0, so its last tracing
            // is kept.
            std::swap(graph_model.plane_curves[0],
                      graph_model.plane_curves[graph_model.plane_curve_count - 1]);
        }
        graph_model.plane_curves[0].colour = white;
        graph_model.plane_curve_count = 1;
        graph_model.implicit_curves.clear();
    } else if (graph_model.implicit_curves.size() > 1) {  // an implicit curve is the graph
        graph_model.implicit_curves.erase(graph_model.implicit_curves.begin(),
                                          graph_model.implicit_curves.end() - 1);
    }
    // These lists are emptied in every case, and `overflowed` is cleared because what is left
    // fits.
    graph_model.shaded_regions.clear();
    graph_model.data_marks.clear();
    graph_model.computed_lines.clear();
    graph_model.interest_count = 0;
    graph_model.overflowed = false;
}

bool evaluate_model_curve(int k, double x, double* value) {
    if (k < 0 || k >= graph_model.curve_count) return false;
    const ModelCurve& curve = graph_model.curves[k];
    // Every variable is saved, not only the curve's own, because running the program can change
    // others too.
    double kept[variable_count];  // a sum's index changes too
    std::memcpy(kept, workspace.variable, sizeof kept);
    workspace.variable[curve.variable] = x;
    // `quiet` is still set when `silent_evaluation_succeeded` runs; it is cleared only after that
    // check.
    workspace.quiet = true;
    *value = run_program(curve.program);
    bool evaluated = silent_evaluation_succeeded();
    workspace.quiet = false;
    std::memcpy(workspace.variable, kept, sizeof kept);
    return evaluated;
}

// The error flag is cleared and the evaluation stack is emptied, so nothing left over from a
// failed run reaches the next evaluation.
bool silent_evaluation_succeeded() {
    if (!workspace.error) return true;
    workspace.error = false;
    empty_evaluation_stack();
    return false;
}

GraphRanges model_ranges() { return graph_ranges(); }

// A failed step or a non-finite value is never shown; an `outside` step with a finite value is.
// For the range -10..10, the slack is 20 × 1e-9 = 2e-8, so a sample at x = 10 + 1e-11 still counts
// as inside.
bool model_sample_shown(const ModelCurve& curve, int i) {
    if (curve.step[i] == PenStep::failed || !std::isfinite(curve.value[i])) return false;
    // The running sum of the steps may pass x_max by a rounding remainder.
    double slack = (graph.x_max - graph.x_min) * 1e-9;
    return curve.x[i] >= graph.x_min && curve.x[i] <= graph.x_max + slack;
}

bool computed_sample_shown(const ComputedLine& line, int i) { return std::isfinite(line.y[i]); }

std::string shaded_region_name(const ShadedRegion& region) {
    // A negative `other` means the base is the axis.
    if (region.other < 0)
        return std::string("integral of ") + graph_model.curves[region.curve].text;
    return std::string("area between ") + graph_model.curves[region.curve].text + " and " +
           graph_model.curves[region.other].text;
}

const char* computed_line_name(LineRole role) {
    switch (role) {
        case LineRole::upper_band:
            return "upper band";
        case LineRole::lower_band:
            return "lower band";
        case LineRole::fit_curve:
            return "fit";
    }
    // This is reached only for a value outside the three roles.
    return "";
}
