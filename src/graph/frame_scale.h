// graph/frame_scale.h: the one scale between the graph's units and the
// frame's points: the frame's centre and the units per point column and row
// of a frame's ranges, the conversions both ways, and the frame's extent.
// Graph coordinates count point columns rightward from the frame's centre
// and rows downward from it.
#pragma once

#include <cmath>

#include "graph/graph_state.h"
#include "layout/screen_layout.h"

// The frame's columns: the grid lines of x_min and x_max.
constexpr int frame_first_column = -layout::frame_width / 2;  // -280
constexpr int frame_last_column = layout::frame_width / 2;    // 280
// Its rows: that of y_max, and the last one the vertical lines reach.
constexpr int frame_top_row = -(layout::frame_height / 2 - 1);  // -119 [-179]
constexpr int frame_bottom_row = layout::frame_height / 2;      // 120 [180]

struct FrameScale {
    double x_per_column, x_centre;
    double y_per_row, y_centre;
};

inline FrameScale frame_scale(const GraphRanges& ranges) {
    return {(ranges.x_max - ranges.x_min) / layout::frame_width,
            (ranges.x_max - ranges.x_min) / 2 + ranges.x_min,
            (ranges.y_max - ranges.y_min) / layout::frame_height,
            (ranges.y_max - ranges.y_min) / 2 + ranges.y_min};
}
// The scale of the frame on the graph state's ranges.
inline FrameScale graph_frame_scale() { return frame_scale(graph_ranges()); }

// A value's place on the frame, unrounded.
inline double column_of_x(const FrameScale& scale, double x) {
    return (x - scale.x_centre) / scale.x_per_column;
}
inline double row_of_y(const FrameScale& scale, double y) {
    return -((y - scale.y_centre) / scale.y_per_row);
}
// The value at a place on the frame.
inline double x_of_column(const FrameScale& scale, double column) {
    return scale.x_centre + column * scale.x_per_column;
}
inline double y_of_row(const FrameScale& scale, double row) {
    return scale.y_centre - row * scale.y_per_row;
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
