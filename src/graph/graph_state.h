// graph/graph_state.h: the frame's ranges, which plot, cfit and fit set for
// a new graph and zoom changes, and how the frame's labels are chosen; the
// curves drawn on them are the graph model's (graph_model.h).
#pragma once

#include <cstdint>

// Large enough for the Horner text of a degree-9 fit with "%g" coefficients
// and for its postfix code, so every fit that is printed can be traced.
constexpr int graph_text_size = 256;
constexpr int graph_code_size = 256;

// The command that put a curve on the graph.
enum class CurveSource : std::uint8_t { plot, over, cfit, fit };

struct GraphState {
    double x_min, x_max;  // horizontal range
    double y_min, y_max;  // vertical range
};

extern GraphState graph;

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
inline void set_graph_ranges(const GraphRanges& ranges) {
    graph = {ranges.x_min, ranges.x_max, ranges.y_min, ranges.y_max};
}
