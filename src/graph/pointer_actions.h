// graph/pointer_actions.h: what the pointer does over the graph: its place
// read in the dialogue, the wheel zooming about it, a dragged box zoomed to,
// a click on a curve starting trace mode there, the second button going back.
#pragma once

#include "display/front_end.h"

// The graph's x and y under screen pixel (px, py); false off the frame or
// when no graph stands on the screen.
bool graph_point_of_pixel(int px, int py, double* x, double* y);

// The pointer handler of command-line input (display/pointer.h): true when
// it wrote in the dialogue, left at the start of a row.
bool act_on_pointer(const PointerEvent& event);
// Takes the pointer's readout out of the dialogue, the row it stood over put
// back as it was; called when the line typed is entered, before it is
// written.
void take_back_pointer_readout();

// The zooms of the wheel, the box and the second button; true when the frame
// changed. A refused zoom says why and leaves the error flag clear.
bool zoom_by_pointer(const PointerEvent& event);

// The model curve drawn nearest pixel (px, py) within a few rows, or -1.
int curve_near_pixel(int px, int py);
