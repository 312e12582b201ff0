// graph/pen.cpp: entries added to the graph model and drawn on the screen's
// canvas in one call.
#include "graph/pen.h"

#include <utility>

#include "graph/draw_graph.h"
#include "graph/plane_trace.h"
#include "graph/trace.h"

// Records the mark in the model and draws it; when the model is full it draws a copy built from
// the arguments instead and returns nullptr.
DataMark* pen_data_mark(double x, double y, double weight, int colour) {
    DataMark* mark = add_data_mark(x, y, weight, colour);
    if (mark != nullptr) {
        draw_data_mark(*mark, screen_canvas());
    } else {
        // Built from the arguments alone, with its other fields zero or false, so it lives only
        // for this call.
        DataMark unrecorded{x, y, weight, 0, false, 0, 0, colour};  // drawn all the same
        draw_data_mark(unrecorded, screen_canvas());
    }
    return mark;
}

void pen_interest_mark(double x, double y, InterestKind kind, int curve) {
    InterestMark* mark = add_interest_mark(x, y, kind, curve);
    // Declared before the test so that the pointer can fall back to it; it outlives the draw
    // below.
    InterestMark unrecorded{x, y, kind, curve, 0, 0, 0};
    if (mark == nullptr) {
        // The unrecorded cross takes interest_mark_colour, since its colour field starts at zero.
        unrecorded.colour = interest_mark_colour;  // drawn all the same
        mark = &unrecorded;
    }
    draw_interest_mark(*mark, screen_canvas());
}

void pen_shaded_region(int curve, int other, double x1, double x2, double value, double bound,
                       bool stopped) {
    ShadedRegion* region = add_shaded_region(curve, other, x1, x2, value, bound, stopped);
    // The fallback takes its colour from the curve it shades, so `curve` must index
    // graph_model.curves even when the model is full.
    ShadedRegion unrecorded{
        curve, other, x1, x2, value, bound, stopped, graph_model.curves[curve].colour, {}};
    draw_shaded_region(region != nullptr ? *region : unrecorded, screen_canvas());
}

void pen_computed_line(std::function<double(double)> value, LineRole role, int colour) {
    draw_computed_line(*add_computed_line(std::move(value), role, colour), screen_canvas());
}

// Returns the model's entry so that the caller can go on working with the traced curve.
ModelCurve& pen_curve(const CurveDefinition& definition) {
    ModelCurve& curve = add_model_curve(definition);
    trace_curve(curve, screen_canvas());
    return curve;
}

// trace_plane_curve fills the entry's samples and then draws them.
void pen_plane_curve(const PlaneCurveDefinition& definition) {
    trace_plane_curve(add_plane_curve(definition), screen_canvas());
}
