// graph/graph_state.h: the frame's ranges, which plot, cfit and fit set for
// a new graph and zoom changes, whether each of its axes is logarithmic, and
// the axes `axes` chose for the graphs plot draws next; the curves drawn on
// them are the graph model's (graph_model.h).
#pragma once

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

struct GraphState {
    double x_min, x_max;  // horizontal range
    double y_min, y_max;  // vertical range
    AxisScales axes;      // the frame's
};

extern GraphState graph;
// The axes of the graphs plot starts, as `axes` last set them.
extern AxisScales plot_axes;

// The frame's ranges.
struct GraphRanges {
    double x_min, x_max, y_min, y_max;
};
inline GraphRanges graph_ranges() { return {graph.x_min, graph.x_max, graph.y_min, graph.y_max}; }
// The ranges change; the axes stay.
inline void set_graph_ranges(const GraphRanges& ranges) {
    graph = {ranges.x_min, ranges.x_max, ranges.y_min, ranges.y_max, graph.axes};
}
