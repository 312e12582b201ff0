// graph/implicit.h: the implicit command: a curve or region given by a
// relation in x and y, `implicit LEFT = RIGHT` (or <, <=, >, >=), with
// optional ranges after a semicolon, each pixel of the frame proven
// (graph/implicit_pixels.h); and the drawing of such an entry.
#pragma once

#include "graph/graph_canvas.h"
#include "graph/graph_model.h"

// The colours of a region where it provably holds, and of the pixels
// nothing was proven of.
constexpr int implicit_region_colour = blue;
constexpr int implicit_undecided_colour = light_magenta;

// The answer of a question about functions of x (roots, value, trace ...)
// on a graph of implicit curves alone.
constexpr char implicit_is_no_function[] =
    "An implicit curve is no function of x: roots, extrema, intersect, value, table, "
    "integrate, area and trace ask about curves drawn with plot; describe tells what was "
    "proven of it.\n";

// `implicit RELATION[;x1,x2,y1,y2]`: with ranges, or before any graph, a new
// graph (on -10,10,-10,10 when none are given) with the entry in white;
// without ranges on a graph, the entry drawn over it in yellow. Says how
// many pixels were proven and how many are undecided.
void implicit_command(char* argument);

// Classifies every pixel of the frame and draws those not dark, with the
// caption; records the classes in the entry.
void draw_implicit_curve(ImplicitCurve& curve, const GraphCanvas& canvas);

// What the drawing proved, in a sentence or two ending in a line end:
// what `implicit` says and `describe` repeats.
void describe_implicit_curve(const ImplicitCurve& curve, char* text, int size);
