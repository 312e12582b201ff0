// graph/zoom.h: the zoom command and the frame's history: the graph of the
// model drawn again on new ranges (given, or found over all curves by plot's
// rule), in or out about a point, and back to the frames before, each
// restored exactly with its labels. The history belongs to one graph: a new
// one (plot, cfit, fit) starts it afresh.
#pragma once

#include "graph/graph_model.h"

// The frames kept for `zoom back`; the oldest is dropped beyond them.
constexpr int zoom_history_limit = 64;

// zoom | zoom X1,X2[,Y1,Y2] | zoom in [F] | zoom out [F] | zoom back
void zoom_command(char* argument);

// The graph drawn on `ranges`, labelled at steps (FrameLabels::steps), the
// frame before kept in the history. A range that plot refuses is refused
// with plot's message (error flag set) and nothing changes. Needs a graph on
// the model.
bool zoom_to(const GraphRanges& ranges);
// Both ranges scaled by 1/factor about the point (x, y), which keeps its
// place on the frame (factor > 1 zooms in).
bool zoom_about(double x, double y, double factor);
// Zooms to the horizontal range with the vertical range found over all curves.
bool zoom_horizontally(double x1, double x2);
// The frame before the last zoom drawn again; false with a notice when the
// history is empty.
bool zoom_back();
// The graph drawn again on its own ranges (a box of show covered it); the
// history stays as it is.
void show_graph_again();
// Forgets every earlier frame.
void forget_zoom_history();
