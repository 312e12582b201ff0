// analysis/curve_points.h: the points of interest of the graph's curves, each
// with its proven bound: roots (crossing and touching), local minima and
// maxima, crossings of two curves, inflection points and poles.
#pragma once

#include <vector>

#include "analysis/proven_point.h"
#include "graph/graph_model.h"

// At most this many points of one kind are listed for a curve (or a pair).
constexpr int listed_point_limit = 100;

struct FoundPoint {
    ProvenPoint at;
    double y;      // the curve's value at the printed x
    bool y_known;  // false where the evaluation failed there
    InterestKind kind;
};

struct FoundPoints {
    std::vector<FoundPoint> points;  // the first listed_point_limit, in increasing x
    int more;                        // found beyond those
    bool cut_short;                  // the search ran out of time: there may be more
};

// Of model curve k, inside [x1, x2].
FoundPoints find_roots(int k, double x1, double x2);
FoundPoints find_extrema(int k, double x1, double x2);
FoundPoints find_inflections(int k, double x1, double x2);
FoundPoints find_poles(int k, double x1, double x2);
// Where curves i and j cross, with y on curve i.
FoundPoints find_intersections(int i, int j, double x1, double x2);

// All of one curve's points at once, each search made once.
struct CurveFeatures {
    FoundPoints roots, extrema, poles, inflections;
    // Where it is undefined alone but does not grow (x/x at 0): no pole.
    std::vector<double> gaps;
};
CurveFeatures study_curve(int k, double x1, double x2);

// Marks the points on the graph (once each), as points of curve k.
void mark_points(const FoundPoints& found, int k);

// The roots, extrema and crossings with every other curve of model curve k
// inside [x1, x2], as points of k for the trace cursor to snap to (the
// finder of graph/interest_points.h), searched on as many columns as the
// frame has across that stretch. Nothing is marked.
void find_trace_points(int k, double x1, double x2, std::vector<InterestMark>* found);
