// graph/graph_state.cpp: the graph state, zero until a plot or cfit succeeds,
// and the graph model and the zoom history kept beside it.
#include "graph/graph_state.h"

#include <cstring>

#include "graph/graph_model.h"
#include "graph/zoom.h"

GraphState graph;

void reset_graph_state() {
    std::memset(&graph, 0, sizeof graph);
    clear_graph_model();
    forget_zoom_history();
}
