// graph/pen.h: the one way the graph commands draw: each call draws on the
// screen and records what it drew in the graph model, so every view made
// from the model shows what the screen shows and no command keeps the two in
// step by hand. Drawing calls use the screen's current colours.
#pragma once

#include "graph/graph_model.h"

// Text of the frame at a screen text cell (1-based), in the text colour.
void pen_text(int row, int column, const char* text);
// A note written at the dialogue's text position and recorded at the cell it
// starts in; a line end closing it is written, not recorded.
void pen_note(const char* text);
// A straight line of the frame, in graph coordinates.
void pen_line(int x1, int y1, int x2, int y2);

// A data point of a fit at its place on the frame's ranges: a pixel and a
// filled disc in a 5 x 5 box. The fit fills in the fitted value once it is
// known. The record made, or nullptr when the model had no room.
DataMark* pen_data_mark(double x, double y, double weight);

// Starts a curve from the graph state's text, code, variable and source,
// translated once; the trace runs the returned curve's program. When the
// model has no room the curve is drawn all the same, and the model says it
// is incomplete.
ModelCurve& pen_begin_curve();
// The evaluations of the curve begun last, in their order: the pen put down
// without a mark, a piece started with a pixel, a line drawn on, and an
// evaluation that drew nothing (`step` outside or failed).
void pen_move(int column, int row, double x, double value, double exact_row);
void pen_place(int column, int row, double x, double value, double exact_row);
void pen_draw(int column, int row, double x, double value, double exact_row);
void pen_lift(PenStep step, int column, double x, double value);

// A point of interest on curve `curve`: a small cross in its own colour,
// drawn when it lies inside the frame; recorded either way.
void pen_interest_mark(double x, double y, InterestKind kind, int curve);
// Where a point of interest stands on the frame, as its mark records it:
// column and row in graph units, unrounded, held near the screen.
void place_interest_point(double x, double y, double* column, double* row);
