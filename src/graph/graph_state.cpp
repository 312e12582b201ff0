// graph/graph_state.cpp: the frame's ranges, zero until a graph is drawn,
// and the choice of its labels; both reset with the graph model
// (start_graph_model, reset_graph_state, graph/graph_model.h).
#include "graph/graph_state.h"

GraphState graph;
FrameLabels frame_labels = FrameLabels::grid;
