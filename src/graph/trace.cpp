// graph/trace.cpp: tracing the graph state's curve across the plot frame, one
// evaluation per point column, in the drawing colour the caller has set.
// Evaluation failures are silent while it runs and only lift the pen. The
// curve and each evaluation go into the graph model through the pen.
#include "graph/trace.h"

#include <cmath>

#include "display/display.h"
#include "display/screen.h"
#include "expr/block.h"
#include "expr/evaluate.h"
#include "expr/interruption.h"
#include "expr/number_format.h"
#include "expr/program.h"
#include "expr/workspace.h"
#include "graph/graph_model.h"
#include "graph/graph_state.h"
#include "graph/pen.h"
#include "layout/screen_layout.h"
#include "layout/screen_state.h"

namespace {

constexpr int first_column = -layout::frame_width / 2;  // -280
constexpr int last_column = layout::frame_width / 2;    // 280

// Limits of the drawing value: the rows of y_max and just above y_min.
constexpr double highest_row = -(layout::frame_height / 2 - 1);  // -119 [-179]
constexpr double lowest_row = layout::frame_height / 2;          // 120 [180]

// Placed rows are held within this distance of the frame's centre, so every
// row fits the display's coordinates. A line from a placed point always ends
// in the next column at a row of the frame, and from this far away its step
// to that column lies well off the screen: the visible pixels are those of
// the line from the true row.
constexpr double placing_row_limit = 4096;

struct Scale {
    double y_mid;  // the value drawn on row 1
    double dy;     // vertical units per point
};

// The row of the first point of a piece; false when the value has no row.
bool find_placing_row(const Scale& scale, double value, int* row) {
    double rows = std::trunc((scale.y_mid - value) / scale.dy) + 1;
    if (std::isnan(rows)) return false;
    *row = static_cast<int>(std::fmin(std::fmax(rows, -placing_row_limit), placing_row_limit));
    return true;
}

// The unrounded row of a value, as the graph model keeps it.
double exact_row(const Scale& scale, double value) { return 1 - (value - scale.y_mid) / scale.dy; }

// The row a line is drawn to from the previous point; false when the value
// lies outside the vertical range.
bool find_drawing_row(const Scale& scale, double value, int* row) {
    double r = exact_row(scale, value);
    if (!(r >= highest_row && r <= lowest_row)) return false;  // NaN fails too
    *row = static_cast<int>(std::trunc(r));
    return true;
}

// A placed point's row for the record, held as near the frame as the
// screen holds it.
double recorded_placing_row(const Scale& scale, double value) {
    return std::fmin(std::fmax(exact_row(scale, value), -placing_row_limit), placing_row_limit);
}

// Evaluates the curve at the variable's current value; false after a failure.
bool evaluate_point(Sweep* curve, double* value) {
    *value = run_sweep(curve);
    return silent_evaluation_succeeded();
}

}  // namespace

void trace_curve() {
    bool pen_lifted = false;
    double dx = (graph.x_max - graph.x_min) / layout::frame_width;
    Scale scale;
    scale.dy = (graph.y_max - graph.y_min) / layout::frame_height;

    char caption[graph_text_size + 16];
    format_text(caption, sizeof caption, "Graph of %s.\n", graph.graph_text);
    out_text(caption);

    scale.y_mid = (graph.y_max - graph.y_min) / 2 + graph.y_min;
    double& x = workspace.variable[graph.graph_variable];
    x = graph.x_min;
    workspace.quiet = true;
    const ModelCurve& model_curve = pen_begin_curve();  // translated once for all the columns
    Sweep curve;                                        // the columns evaluated in blocks
    start_sweep(&curve, model_curve.program, graph.graph_variable, dx);

    // The point at x_min only places the pen, one column right of the sweep's start.
    double value;
    int row;
    if (!evaluate_point(&curve, &value)) {
        pen_lifted = true;
        pen_lift(PenStep::failed, first_column + 1, x, 0);
    } else if (find_placing_row(scale, value, &row)) {
        pen_move(first_column + 1, row, x, value, recorded_placing_row(scale, value));
    } else {
        pen_lifted = true;  // a value without a row (NaN): nothing to draw
        pen_lift(PenStep::outside, first_column + 1, x, value);
    }

    x = graph.x_min + dx;
    for (int column = first_column; column <= last_column; ++column) {
        if (work_interrupted()) break;
        if (!evaluate_point(&curve, &value)) {
            pen_lifted = true;
            pen_lift(PenStep::failed, column, x, value);
        } else if (pen_lifted) {
            if (find_placing_row(scale, value, &row)) {
                pen_place(column, row, x, value, recorded_placing_row(scale, value));
                pen_lifted = false;
            } else {
                pen_lift(PenStep::outside, column, x, value);
            }
        } else if (find_drawing_row(scale, value, &row)) {
            pen_draw(column, row, x, value, exact_row(scale, value));
        } else {
            pen_lifted = true;
            pen_lift(PenStep::outside, column, x, value);
        }
        x += dx;
    }

    workspace.quiet = false;
    note_curve_traced();
}
