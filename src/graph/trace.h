// graph/trace.h: a model curve traced across the plot frame.
#pragma once

#include "graph/graph_canvas.h"
#include "graph/graph_model.h"

// Writes the curve's caption in the dialogue and traces it on the canvas in
// its colour, one evaluation per point column; each evaluation and what the
// pen did there is recorded in the curve. The curve's variable keeps the
// last value traced.
void trace_curve(ModelCurve& curve, const GraphCanvas& canvas);
