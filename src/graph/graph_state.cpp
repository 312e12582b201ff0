// graph/graph_state.cpp: the frame's ranges, zero until a graph is drawn,
// the choice of its labels, and the axes of plot's next graphs; reset with
// the graph model (start_graph_model, reset_graph_state, graph/graph_model.h).
#include "graph/graph_state.h"

GraphState graph;
AxisScales plot_axes;
FrameLabels frame_labels = FrameLabels::grid;
