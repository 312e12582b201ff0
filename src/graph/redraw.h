// graph/redraw.h: the graph of the model drawn again on the screen: the
// whole graph on other ranges (a zoom, a pan of trace mode), and the
// current graph alone, as `show plot` draws it.
#pragma once

#include "graph/graph_model.h"

// Needs a graph on the model and ranges that plot would accept. Every entry
// is drawn again on the new ranges, each curve traced anew with its caption;
// the points of interest outside them leave the model.
void redraw_graph(const GraphRanges& ranges);

// The frame and the current curve alone, in white: the model keeps nothing
// else (the data marks, the other curves and the points go).
void draw_current_graph();
