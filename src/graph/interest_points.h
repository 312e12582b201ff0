// graph/interest_points.h: the points of interest the trace cursor snaps to,
// and their names. One place asks where they are, so that every source of
// them answers through it: the model's marks (the points the questions
// found), and the roots, extrema and crossings found for the trace as the
// cursor comes near them, a stretch of the frame at a time.
#pragma once

#include <vector>

#include "graph/graph_model.h"

// Finds the roots, extrema and crossings with the other curves of model
// curve `curve` whose x lies in [x1, x2], as points of that curve (x, y,
// kind, curve; the place on the frame is filled in here). The graph's
// questions answer it; the shell sets it, and without one only the marks
// are snapped to.
using InterestFinder = void (*)(int curve, double x1, double x2, std::vector<InterestMark>* found);
void set_interest_finder(InterestFinder finder);

// The points found so far are forgotten: a new trace begins (the curves
// may be others). A new graph or a change of the frame's ranges forgets
// them too.
void forget_found_points();

// The point of interest on model curve `curve` whose x lies nearest `x` and
// within `reach` of it; false when there is none.
bool point_of_interest_near(int curve, double x, double reach, InterestMark* found);
