// graph/graph_state.h: the frame's ranges, which plot, cfit and fit set for
// a new graph and zoom changes, whether each of its axes is logarithmic (and
// where a value stands along such an axis), how the frame's labels are
// chosen, and the axes `axes` chose for the graphs plot draws next; the
// curves drawn on them are the graph model's (graph_model.h).
#pragma once

#include <cmath>
#include <cstdint>

// Large enough for the Horner text of a degree-9 fit with "%g" coefficients
// and for its postfix code, so every fit that is printed can be traced.
constexpr int graph_text_size = 256;
constexpr int graph_code_size = 256;

// The command that put a curve on the graph.
enum class CurveSource : std::uint8_t { plot, over, cfit, fit };

// Whether each axis is logarithmic (its values spaced by their common
// logarithm) rather than linear.
struct AxisScales {
    bool x_log, y_log;
};

// A value's position along an axis, and the value at a position: the value
// itself on a linear axis, its common logarithm on a logarithmic one.
inline double axis_position(bool log, double value) { return log ? std::log10(value) : value; }
inline double axis_value(bool log, double position) {
    return log ? std::pow(10.0, position) : position;
}

// The share of an axis from lo to hi at which a value stands, and the value
// at a share, by position.
inline double axis_share(bool log, double value, double lo, double hi) {
    double from = axis_position(log, lo);
    return (axis_position(log, value) - from) / (axis_position(log, hi) - from);
}
inline double value_at_share(bool log, double share, double lo, double hi) {
    double from = axis_position(log, lo);
    return axis_value(log, from + share * (axis_position(log, hi) - from));
}

struct GraphState {
    double x_min, x_max;  // horizontal range
    double y_min, y_max;  // vertical range
    AxisScales axes;      // the frame's
};

extern GraphState graph;
// The axes of the graphs plot starts, as `axes` last set them.
extern AxisScales plot_axes;

// How the frame's labels are chosen: at its grid lines, as plot and cfit
// label the frame of a new graph; or at steps of 1, 2 or 5 times a power of
// ten, as many as stand apart, with the grid drawn at them (the frames of
// zoom, of trace's pans and zooms, and of the newer graphs: fit, parametric,
// polar and implicit curves).
enum class FrameLabels : std::uint8_t { grid, steps };
extern FrameLabels frame_labels;  // set with a new graph (start_graph_model) and by zoom

// The frame's ranges.
struct GraphRanges {
    double x_min, x_max, y_min, y_max;
};
inline GraphRanges graph_ranges() { return {graph.x_min, graph.x_max, graph.y_min, graph.y_max}; }
// The ranges change; the axes stay.
inline void set_graph_ranges(const GraphRanges& ranges) {
    graph = {ranges.x_min, ranges.x_max, ranges.y_min, ranges.y_max, graph.axes};
}
