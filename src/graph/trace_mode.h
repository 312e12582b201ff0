// graph/trace_mode.h: trace mode: a cursor that walks along the curves of the
// graph by keys, reads x and y in the dialogue's last row, snaps to the points
// of interest near it, pans past the frame's ends and zooms about itself.
// It reads its keys through the display, one at a time.
#pragma once

#include <cstddef>

// trace [v]: trace mode on the first curve from the frame's middle; Enter
// leaves the point's x in v (the curve's own variable when none is given).
void trace_command(char* argument);

// Trace mode on curve `curve` from the column nearest `x`; `variable` (0-25)
// takes the x that Enter chooses, or the curve's own variable when -1.
void run_trace_mode(int curve, double x, int variable);

// The readout of a point: "x = ...  y = ..." with as many digits as steps of
// `dx` and `dy` resolve (all 15 when both are 0: a point found exactly).
void format_readout(char* text, std::size_t size, double x, double y, double dx, double dy);
