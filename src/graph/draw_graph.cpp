// graph/draw_graph.cpp: the layers of the graph model drawn in order, and
// the drawing of the entries that are neither frame nor curve.
#include "graph/draw_graph.h"

#include <cmath>

#include "expr/interruption.h"
#include "graph/frame.h"
#include "graph/frame_scale.h"
#include "graph/plane_trace.h"
#include "graph/trace.h"

namespace {

constexpr int interest_half_size = 2;  // the cross spans a 5 x 5 box

bool inside_ranges(double x, double y) {
    return x >= graph.x_min && x <= graph.x_max && y >= graph.y_min && y <= graph.y_max;
}

}  // namespace

void draw_graph(GraphModel& model, const GraphCanvas& canvas) {
    draw_frame(model, canvas);
    for (DataMark& mark : model.data_marks) draw_data_mark(mark, canvas);
    for (ComputedLine& line : model.computed_lines) draw_computed_line(line, canvas);
    for (int k = 0; k < model.curve_count; ++k) {
        trace_curve(model.curves[k], canvas);
        if (work_interrupted()) break;
    }
    for (int k = 0; k < model.plane_curve_count && !work_interrupted(); ++k) {
        trace_plane_curve(model.plane_curves[k], canvas);
    }
    for (int i = 0; i < model.interest_count; ++i) {
        draw_interest_mark(model.interest_marks[i], canvas);
    }
}

void draw_data_mark(DataMark& mark, const GraphCanvas& canvas) {
    FrameScale scale = graph_frame_scale();
    double column = column_of_x(scale, mark.x);
    double row = row_of_y(scale, mark.y);
    mark.column = held_near_screen(column);
    mark.row = held_near_screen(row);
    if (!inside_ranges(mark.x, mark.y)) return;  // a zoom left it outside the frame
    canvas.disc(canvas.target, to_graph_coordinate(column + 0.5), to_graph_coordinate(row - 0.5),
                mark.colour);
}

void draw_computed_line(ComputedLine& line, const GraphCanvas& canvas) {
    FrameScale scale = graph_frame_scale();
    bool pen_down = false;
    line.count = 0;
    for (int column = frame_first_column; column <= frame_last_column; ++column) {
        double x = x_of_column(scale, column);
        double value = line.value(x);
        bool inside = value >= graph.y_min && value <= graph.y_max;
        int row = to_graph_coordinate(row_of_y(scale, value));
        if (inside && pen_down) canvas.line_to(canvas.target, column, row, line.colour);
        if (inside && !pen_down) canvas.move_to(canvas.target, column, row);
        pen_down = inside;
        line.x[line.count] = x;
        line.y[line.count] = value;
        ++line.count;
    }
}

void place_interest_point(double x, double y, double* column, double* row) {
    FrameScale scale = graph_frame_scale();
    *column = held_near_screen(column_of_x(scale, x));
    *row = held_near_screen(row_of_y(scale, y));
}

void draw_interest_mark(InterestMark& mark, const GraphCanvas& canvas) {
    FrameScale scale = graph_frame_scale();
    double column = column_of_x(scale, mark.x);
    double row = row_of_y(scale, mark.y);
    if (inside_frame(column, row)) {
        int px = static_cast<int>(std::lround(column));
        int py = static_cast<int>(std::lround(row));
        const int h = interest_half_size;
        canvas.line(canvas.target, px - h, py - h, px + h, py + h, mark.colour);
        canvas.line(canvas.target, px - h, py + h, px + h, py - h, mark.colour);
    }
    place_interest_point(mark.x, mark.y, &mark.column, &mark.row);
}
