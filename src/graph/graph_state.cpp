// graph/graph_state.cpp: the frame's ranges, zero until a graph is drawn;
// reset with the graph model (reset_graph_state, graph/graph_model.h).
#include "graph/graph_state.h"

GraphState graph;
