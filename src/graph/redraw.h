// graph/redraw.h: the whole graph of the model drawn again on other ranges:
// the frame with its scale note and labels, the data marks, every curve in
// its colour and order, and the points of interest that still lie inside.
#pragma once

#include "graph/graph_model.h"

// Needs a graph on the model and ranges that plot would accept. The curves
// are traced anew, each with its caption, as plot and over trace them; the
// graph state's current curve is the last one again afterwards.
void redraw_graph(const GraphRanges& ranges);
