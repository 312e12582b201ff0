// graph/graph_state.h: the graph state that plot, over and cfit fill and that
// draw_frame and trace_curve draw from.
#pragma once

#include <cstdint>

// Large enough for the Horner text of a degree-9 fit with "%g" coefficients
// and for its postfix code, so every fit that is printed can be traced.
constexpr int graph_text_size = 256;
constexpr int graph_code_size = 256;

// The command that put a curve on the graph.
enum class CurveSource : std::uint8_t { plot, over, cfit, fit };

struct GraphState {
    double x_min, x_max;               // horizontal range; written by plot and cfit
    double y_min, y_max;               // vertical range; written by plot and cfit
    char graph_text[graph_text_size];  // source of the current curve; plot, over, cfit
    char graph_code[graph_code_size];  // its postfix code; plot, over, cfit
    std::int16_t graph_variable;       // independent variable 0-25; plot, over, cfit (x)
    CurveSource graph_source;          // the command that made the current curve
};

extern GraphState graph;

// The graph state and its graph model as at program start.
void reset_graph_state();
