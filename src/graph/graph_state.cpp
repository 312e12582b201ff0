// graph/graph_state.cpp: the graph state, zero until a plot or cfit succeeds,
// and the graph model, the zoom history and the points the trace found kept
// beside it.
#include "graph/graph_state.h"

#include <cstring>

#include "graph/graph_model.h"
#include "graph/interest_points.h"
#include "graph/zoom.h"

GraphState graph;

void reset_graph_state() {
    std::memset(&graph, 0, sizeof graph);
    clear_graph_model();
    forget_zoom_history();
    forget_found_points();
}
