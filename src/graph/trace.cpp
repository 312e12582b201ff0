// graph/trace.cpp: tracing a model curve across the plot frame, one
// evaluation per point column, in the curve's colour. Evaluation failures
// are silent while it runs and only lift the pen. Each evaluation is
// recorded in the curve with what the pen did there. Along a logarithmic
// horizontal axis the columns stand evenly in log x, so a power of x is a
// straight line; on a logarithmic vertical axis a value of 0 lies infinitely
// far below the frame and a negative one has no row.
#include "graph/trace.h"

#include <cmath>

#include "expr/block.h"
#include "expr/evaluate.h"
#include "expr/interruption.h"
#include "expr/number_format.h"
#include "expr/program.h"
#include "expr/workspace.h"
#include "graph/frame_scale.h"
#include "graph/graph_state.h"

namespace {

constexpr int first_column = frame_first_column;
constexpr int last_column = frame_last_column;

// Limits of the drawing value: the rows of y_max and just above y_min.
constexpr double highest_row = frame_top_row;
constexpr double lowest_row = frame_bottom_row;

// Placed rows are held within this distance of the frame's centre, so every
// row fits the display's coordinates. A line from a placed point always ends
// in the next column at a row of the frame, and from this far away its step
// to that column lies well off the screen: the visible pixels are those of
// the line from the true row.
constexpr double placing_row_limit = 4096;

struct Scale {
    double y_mid;  // the position drawn on row 1
    double dy;     // vertical positions per point
    bool y_log;
};

// The row of the first point of a piece; false when the value has no row.
bool find_placing_row(const Scale& scale, double value, int* row) {
    double rows = std::trunc((scale.y_mid - axis_position(scale.y_log, value)) / scale.dy) + 1;
    if (std::isnan(rows)) return false;
    *row = static_cast<int>(std::fmin(std::fmax(rows, -placing_row_limit), placing_row_limit));
    return true;
}

// The unrounded row of a value, as the graph model keeps it.
double exact_row(const Scale& scale, double value) {
    return 1 - (axis_position(scale.y_log, value) - scale.y_mid) / scale.dy;
}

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

// The columns' abscissas and the curve's evaluations there: along a linear
// axis the sweep's, x_min plus a column's width at a time, in blocks; along
// a logarithmic one the value at each column's position, each evaluated
// alone.
struct Columns {
    Sweep sweep;
    const Program* program;
    bool x_log;
};

// The abscissa of evaluation `i` after the one at x_min, on a logarithmic axis.
double log_abscissa(int i) { return log_column_abscissa(graph.x_min, graph.x_max, i); }

// Evaluates the curve at the variable's current value; false after a failure.
bool evaluate_point(Columns* columns, double* value) {
    *value = columns->x_log ? run_program(*columns->program) : run_sweep(&columns->sweep);
    return silent_evaluation_succeeded();
}

// The pen on the canvas, recording each evaluation in the curve.
struct CurvePen {
    ModelCurve* curve;
    const GraphCanvas* canvas;
};

void record_point(const CurvePen& pen, PenStep step, int column, double x, double value,
                  double row) {
    ModelCurve& curve = *pen.curve;
    if (curve.count == curve_point_limit) {
        graph_model.overflowed = true;
        return;
    }
    int i = curve.count++;
    curve.step[i] = step;
    curve.column[i] = static_cast<std::int16_t>(column);
    curve.x[i] = x;
    curve.value[i] = step == PenStep::failed ? 0 : value;
    curve.row[i] = step == PenStep::failed ? 0 : row;
}

// The pen put down without a mark, a piece started with a pixel, a line
// drawn on, and an evaluation that drew nothing (outside or failed).
void pen_move(const CurvePen& pen, int column, int row, double x, double value, double exact) {
    pen.canvas->move_to(pen.canvas->target, column, row);
    record_point(pen, PenStep::moved, column, x, value, exact);
}

void pen_place(const CurvePen& pen, int column, int row, double x, double value, double exact) {
    pen.canvas->move_to(pen.canvas->target, column, row);
    pen.canvas->pixel(pen.canvas->target, column, row, pen.curve->colour);
    record_point(pen, PenStep::placed, column, x, value, exact);
}

void pen_draw(const CurvePen& pen, int column, int row, double x, double value, double exact) {
    pen.canvas->line_to(pen.canvas->target, column, row, pen.curve->colour);
    record_point(pen, PenStep::drawn, column, x, value, exact);
}

void pen_lift(const CurvePen& pen, PenStep step, int column, double x, double value) {
    record_point(pen, step, column, x, value, 0);
}

}  // namespace

void trace_curve(ModelCurve& model_curve, const GraphCanvas& canvas) {
    bool pen_lifted = false;
    FrameScale frame = graph_frame_scale();
    double dx = frame.x_per_column;
    Scale scale;
    scale.dy = frame.y_per_row;
    scale.y_mid = frame.y_centre;
    scale.y_log = frame.axes.y_log;

    char caption[graph_text_size + 16];
    format_text(caption, sizeof caption, "Graph of %s.\n", model_curve.text);
    int caption_row, caption_column;
    canvas.dialogue(canvas.target, caption, &caption_row, &caption_column);

    CurvePen pen{&model_curve, &canvas};
    model_curve.count = 0;
    double& x = workspace.variable[model_curve.variable];
    x = graph.x_min;
    workspace.quiet = true;
    Columns curve;
    curve.program = &model_curve.program;
    curve.x_log = frame.axes.x_log;
    if (!curve.x_log) start_sweep(&curve.sweep, model_curve.program, model_curve.variable, dx);

    // The point at x_min only places the pen, one column right of the sweep's start.
    double value;
    int row;
    if (!evaluate_point(&curve, &value)) {
        pen_lifted = true;
        pen_lift(pen, PenStep::failed, first_column + 1, x, 0);
    } else if (find_placing_row(scale, value, &row)) {
        pen_move(pen, first_column + 1, row, x, value, recorded_placing_row(scale, value));
    } else {
        pen_lifted = true;  // a value without a row (NaN): nothing to draw
        pen_lift(pen, PenStep::outside, first_column + 1, x, value);
    }

    x = curve.x_log ? log_abscissa(1) : graph.x_min + dx;
    for (int column = first_column; column <= last_column; ++column) {
        if (work_interrupted()) break;
        if (!evaluate_point(&curve, &value)) {
            pen_lifted = true;
            pen_lift(pen, PenStep::failed, column, x, value);
        } else if (pen_lifted) {
            if (find_placing_row(scale, value, &row)) {
                pen_place(pen, column, row, x, value, recorded_placing_row(scale, value));
                pen_lifted = false;
            } else {
                pen_lift(pen, PenStep::outside, column, x, value);
            }
        } else if (find_drawing_row(scale, value, &row)) {
            pen_draw(pen, column, row, x, value, exact_row(scale, value));
        } else {
            pen_lifted = true;
            pen_lift(pen, PenStep::outside, column, x, value);
        }
        if (curve.x_log) {
            x = log_abscissa(column - first_column + 2);
        } else {
            x += dx;
        }
    }

    workspace.quiet = false;
    canvas.curve_drawn(canvas.target);
}
