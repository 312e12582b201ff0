// analysis/curve_points.h: the points of interest of the graph's curves, each
// with its proven bound: roots (crossing and touching), local minima and
// maxima, crossings of two curves, inflection points and poles.
#pragma once

#include <cstdint>
#include <vector>

#include "analysis/enclosed_function.h"
#include "analysis/proven_point.h"
#include "graph/graph_model.h"

// At most this many points of one kind are listed for a curve (or a pair).
constexpr int listed_point_limit = 100;

// What a listed line proves (analysis/proven_search.h): one simple point in
// x's bound; a proven change of sign there (of the value, the slope, or the
// difference) that may hold several; the curve within its rounding of zero
// without a proven change; a stretch where it is exactly zero; a stretch
// the search could not decide.
enum class PointLine : std::uint8_t { simple, multiple, touching, stretch, undecided };

struct FoundPoint {
    ProvenPoint at;  // of a stretch: its middle
    double y;        // the curve's value at the printed x (the printed y where bounded)
    bool y_known;    // false where the evaluation failed there
    InterestKind kind;
    PointLine line = PointLine::simple;
    bool y_bounded = false;  // y_at holds y with a bound that holds for the curve
    ProvenPoint y_at{};
    double from = 0, to = 0;  // the ends of a stretch
};

struct FoundPoints {
    std::vector<FoundPoint> points;  // the first listed_point_limit, in increasing x
    int more;                        // found beyond those
    bool cut_short;                  // the search ran out of time or budget: there may be more
    double undecided_width = 0;      // the total width of the undecided stretches
};

// Of model curve k, inside [x1, x2], proven on enclosures within `budget`.
FoundPoints find_roots(int k, double x1, double x2, QuestionBudget* budget);
FoundPoints find_extrema(int k, double x1, double x2, QuestionBudget* budget);
// Where curves i and j cross, with y on curve i.
FoundPoints find_intersections(int i, int j, double x1, double x2, QuestionBudget* budget);
// Where the second derivative's enclosure proves a sign change (the
// stretches it leaves undecided measured in undecided_width, not listed).
FoundPoints find_inflections(int k, double x1, double x2, QuestionBudget* budget);
FoundPoints find_poles(int k, double x1, double x2);

// All of one curve's points at once, each search made once.
struct CurveFeatures {
    FoundPoints roots, extrema, poles, inflections;
    // Where it is undefined alone but does not grow (x/x at 0): no pole.
    std::vector<double> gaps;
};
CurveFeatures study_curve(int k, double x1, double x2, QuestionBudget* budget);

// Marks the points on the graph (once each), as points of curve k.
void mark_points(const FoundPoints& found, int k);

// The roots, extrema and crossings with every other curve of model curve k
// inside [x1, x2], as points of k for the trace cursor to snap to (the
// finder of graph/interest_points.h), searched on as many columns as the
// frame has across that stretch. Nothing is marked.
void find_trace_points(int k, double x1, double x2, std::vector<InterestMark>* found);
