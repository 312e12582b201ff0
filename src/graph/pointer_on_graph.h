// graph/pointer_on_graph.h: what a pointer's pixel means on the graph, for
// the command line's pointer actions and trace mode alike: the graph's x and
// y under it, the curve drawn nearest it, and the zooms of the wheel, the
// dragged box and the second button.
#pragma once

#include "display/front_end.h"

// The graph's x and y under screen pixel (px, py); false off the frame or
// when no graph stands on the screen.
bool graph_point_of_pixel(int px, int py, double* x, double* y);

// The model curve drawn nearest pixel (px, py) within a few rows, or -1.
int curve_near_pixel(int px, int py);

// The zooms of the wheel, the box and the second button; true when the frame
// changed. A refused zoom says why and leaves the error flag clear.
bool zoom_by_pointer(const PointerEvent& event);
