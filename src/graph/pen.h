// graph/pen.h: an entry added to the graph model and drawn on the screen at
// once, over what stands: what a command that adds to the graph on the
// screen calls, so that the screen and the model never differ.
#pragma once

#include "graph/graph_model.h"

// A data point of a fit in `colour`. The fit fills in the fitted value once
// it is known. The entry made, or nullptr when the model had no room.
DataMark* pen_data_mark(double x, double y, double weight, int colour);

// A point of interest on curve `curve`: a small cross, drawn when it lies
// inside the frame; recorded either way (while the model has room).
void pen_interest_mark(double x, double y, InterestKind kind, int curve);

// The shaded region of an integral, drawn under what stands; drawn all the
// same when the model has no room.
void pen_shaded_region(int curve, int other, double x1, double x2, double value, double bound,
                       bool stopped);

// A line computed from the model's own function, drawn column by column.
void pen_computed_line(std::function<double(double)> value, LineRole role, int colour);

// A curve traced on the screen with its caption, added to the model.
ModelCurve& pen_curve(const CurveDefinition& definition);

// A parametric or polar curve traced on the screen with its caption, added
// to the model.
void pen_plane_curve(const PlaneCurveDefinition& definition);
