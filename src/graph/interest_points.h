// graph/interest_points.h: the points of interest the trace cursor snaps to,
// and their names. One place asks where they are, so that every source of
// them (the marks of the model today) answers through it.
#pragma once

#include "graph/graph_model.h"

// The point of interest on model curve `curve` whose x lies nearest `x` and
// within `reach` of it; false when there is none.
bool point_of_interest_near(int curve, double x, double reach, InterestMark* found);

// "root", "minimum", ... as the readout names a point of that kind.
const char* interest_kind_name(InterestKind kind);
