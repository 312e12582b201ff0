// graph/graph_state.cpp: the graph state, zero until a plot or cfit succeeds,
// and the display list kept beside it.
#include "graph/graph_state.h"

#include <cstring>

#include "graph/display_list.h"

GraphState graph;

void reset_graph_state() {
    std::memset(&graph, 0, sizeof graph);
    reset_display_list();
}
