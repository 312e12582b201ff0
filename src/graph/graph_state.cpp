// graph/graph_state.cpp: the graph state, zero until a plot or cfit succeeds,
// and the graph model kept beside it.
#include "graph/graph_state.h"

#include <cstring>

#include "graph/graph_model.h"

GraphState graph;

void reset_graph_state() {
    std::memset(&graph, 0, sizeof graph);
    clear_graph_model();
}
