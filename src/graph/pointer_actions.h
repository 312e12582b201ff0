// graph/pointer_actions.h: what the pointer does over the graph while a
// command line is typed: its place read in the dialogue, the wheel zooming
// about it, a dragged box zoomed to, a click on a curve starting trace mode
// there, the second button going back.
#pragma once

#include "display/front_end.h"
#include "graph/pointer_on_graph.h"

// The pointer handler of command-line input (display/pointer.h): true when
// it wrote in the dialogue, left at the start of a row.
bool act_on_pointer(const PointerEvent& event);
// Takes the pointer's readout out of the dialogue, the row it stood over put
// back as it was; called when the line typed is entered, before it is
// written.
void take_back_pointer_readout();
