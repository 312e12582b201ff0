// graph/frame_scale.h: the one scale between the graph's units and the
// frame's points: the frame's centre and the units per point column and row
// of a frame's ranges, the conversions both ways, and the frame's extent.
// Graph coordinates count point columns rightward from the frame's centre
// and rows downward from it. A logarithmic axis places a value by its common
// logarithm (its position): the scale's centre and units per point are
// positions there, and every conversion goes through axis_position and
// axis_value, so a value of 0 or below lies off the frame (a place that is
// no finite number).
#pragma once

#include <cmath>

#include "expr/double_rounding.h"
#include "graph/graph_state.h"
#include "layout/screen_layout.h"

// The frame's columns: the grid lines of x_min and x_max.
constexpr int frame_first_column = -layout::frame_width / 2;  // -280
constexpr int frame_last_column = layout::frame_width / 2;    // 280
// Its rows: that of y_max, and the last one the vertical lines reach.
constexpr int frame_top_row = -(layout::frame_height / 2 - 1);  // -119 [-179]
constexpr int frame_bottom_row = layout::frame_height / 2;      // 120 [180]

struct FrameScale {
    double x_per_column, x_centre;  // positions along the axis
    double y_per_row, y_centre;
    AxisScales axes;
};

// The scale of a frame on `ranges` with the frame's axes (the graph state's).
inline FrameScale frame_scale(const GraphRanges& ranges, AxisScales axes = graph.axes) {
    double x_min = axis_position(axes.x_log, ranges.x_min);
    double x_max = axis_position(axes.x_log, ranges.x_max);
    double y_min = axis_position(axes.y_log, ranges.y_min);
    double y_max = axis_position(axes.y_log, ranges.y_max);
    return {(x_max - x_min) / layout::frame_width, (x_max - x_min) / 2 + x_min,
            (y_max - y_min) / layout::frame_height, (y_max - y_min) / 2 + y_min, axes};
}
// The scale of the frame on the graph state's ranges.
inline FrameScale graph_frame_scale() { return frame_scale(graph_ranges()); }

// A value's place on the frame, unrounded.
inline double column_of_x(const FrameScale& scale, double x) {
    return (axis_position(scale.axes.x_log, x) - scale.x_centre) / scale.x_per_column;
}
inline double row_of_y(const FrameScale& scale, double y) {
    return -((axis_position(scale.axes.y_log, y) - scale.y_centre) / scale.y_per_row);
}
// The value at a place on the frame.
inline double x_of_column(const FrameScale& scale, double column) {
    return axis_value(scale.axes.x_log, scale.x_centre + column * scale.x_per_column);
}
inline double y_of_row(const FrameScale& scale, double row) {
    return axis_value(scale.axes.y_log, scale.y_centre - row * scale.y_per_row);
}
// The abscissa of point column `i` of a logarithmic horizontal axis from
// x_min (i = 0) to x_max (i = frame_width), evenly in log x: the ends as the
// range has them, between them each position a double, in the x87 programs
// too.
inline double log_column_abscissa(double x_min, double x_max, int i) {
    if (i == 0) return x_min;
    if (i == layout::frame_width) return x_max;
    double from = axis_position(true, x_min);
    double span = rounded_to_double(axis_position(true, x_max) - from);
    double offset = rounded_to_double(rounded_to_double(i * span) / layout::frame_width);
    return axis_value(true, rounded_to_double(from + offset));
}

// The width of one point column at x and the height of one row at y, in the
// graph's units: the same everywhere on a linear axis, growing with the value
// on a logarithmic one.
inline double column_width_at(const FrameScale& scale, double x) {
    if (!scale.axes.x_log) return scale.x_per_column;
    double column = column_of_x(scale, x);
    return x_of_column(scale, column + 0.5) - x_of_column(scale, column - 0.5);
}
inline double row_height_at(const FrameScale& scale, double y) {
    if (!scale.axes.y_log) return scale.y_per_row;
    double row = row_of_y(scale, y);
    return y_of_row(scale, row - 0.5) - y_of_row(scale, row + 0.5);
}

// Whether a place in graph coordinates lies on the frame.
inline bool inside_frame(double column, double row) {
    return column >= frame_first_column && column <= frame_last_column && row >= frame_top_row &&
           row <= frame_bottom_row;
}

// A place this far from the frame's centre lies outside every screen.
constexpr double outside_screen = 2000;

// A position in graph units as a graph coordinate: truncated toward zero,
// kept to a range that an int holds and that lies off the screen when the
// position does (NaN too).
inline int to_graph_coordinate(double position) {
    return static_cast<int>(std::fmin(std::fmax(position, -outside_screen), outside_screen));
}
// A position held near the screen, unrounded, as the model records it.
inline double held_near_screen(double position) {
    return std::fmin(std::fmax(position, -outside_screen), outside_screen);
}
