// graph/graph_state.cpp: the graph state, zero until a plot or cfit succeeds.
#include "graph/graph_state.h"

#include <cstring>

GraphState graph;

void reset_graph_state() { std::memset(&graph, 0, sizeof graph); }
