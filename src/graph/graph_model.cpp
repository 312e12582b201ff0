// graph/graph_model.cpp: the record of what the graph shows, and the one
// evaluation of its curves that every question uses. Every list but the data
// marks has a fixed size; what finds no room marks the record as incomplete
// instead of being lost without a word.
#include "graph/graph_model.h"

#include <cmath>

#include "expr/evaluate.h"
#include "expr/workspace.h"

GraphModel graph_model;

void clear_graph_model() {
    graph_model.text_count = 0;
    graph_model.line_count = 0;
    graph_model.data_marks.clear();
    graph_model.curve_count = 0;
    graph_model.interest_count = 0;
    graph_model.overflowed = false;
}

bool graph_model_complete() { return !graph_model.overflowed; }

bool evaluate_model_curve(int k, double x, double* value) {
    if (k < 0 || k >= graph_model.curve_count) return false;
    const ModelCurve& curve = graph_model.curves[k];
    workspace.variable[curve.variable] = x;
    workspace.quiet = true;
    *value = run_program(curve.program);
    bool evaluated = silent_evaluation_succeeded();
    workspace.quiet = false;
    return evaluated;
}

bool silent_evaluation_succeeded() {
    if (!workspace.error) return true;
    workspace.error = false;
    empty_evaluation_stack();
    return false;
}

GraphRanges model_ranges() { return {graph.x_min, graph.x_max, graph.y_min, graph.y_max}; }

bool model_sample_shown(const ModelCurve& curve, int i) {
    if (curve.step[i] == PenStep::failed || !std::isfinite(curve.value[i])) return false;
    // The running sum of the steps may pass x_max by a rounding remainder.
    double slack = (graph.x_max - graph.x_min) * 1e-9;
    return curve.x[i] >= graph.x_min && curve.x[i] <= graph.x_max + slack;
}
