// graph/plane_trace.h: a parametric or polar curve of the graph model traced
// along its parameter on the frame, finely enough that no pixel step is
// skipped where the curve is continuous, and its one evaluation that every
// question uses.
#pragma once

#include "expr/program.h"
#include "graph/graph_canvas.h"
#include "graph/graph_model.h"

// A plane curve's programs, translated once for many evaluations.
struct PlanePrograms {
    CurveKind kind;
    int variable;
    Program x, y;  // X and Y, or R alone for a polar curve
};
void translate_plane_curve(const PlaneCurve& curve, PlanePrograms* programs);

// The curve's point at parameter t: (X(t), Y(t)) or (R(t) cos t, R(t) sin t).
// A failure is silent and cleared; every variable is left as it was found.
// False when an evaluation failed or a coordinate is not a finite number.
bool evaluate_plane_point(const PlanePrograms& programs, double t, double* x, double* y);

// Writes the curve's caption in the dialogue and traces it on the canvas in
// its colour from t_min to t_max, recording its samples. Between two samples
// more than a pixel apart the parameter's step is halved, up to a depth and
// within a count of evaluations, so nothing can hang; a step that stays long
// however far it is halved is a jump, where the pen is lifted.
void trace_plane_curve(PlaneCurve& curve, const GraphCanvas& canvas);

// Whether the segment from (c0, r0) to (c1, r1) in graph units crosses the
// rectangle of columns c_lo..c_hi and rows r_lo..r_hi; when it does, its
// ends are cut to the rectangle.
bool clip_segment(double* c0, double* r0, double* c1, double* r1, double c_lo, double c_hi,
                  double r_lo, double r_hi);
