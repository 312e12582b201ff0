// analysis/point_search.h: where a function of the graph's curves changes
// sign: the search over a range (the frame's columns, finer where the
// function's slope says two sign changes could hide between two columns),
// and each sign change narrowed down to neighbouring doubles. The function is
// a curve's value, its first or second derivative, or the difference of two
// curves' values.
#pragma once

#include <vector>

enum class Searched { value, slope, curvature };

// A coordinate of a parametric or polar curve, as a function of its
// parameter: x, y, or a polar curve's R itself.
enum class PlaneCoordinate { x, y, radius };
struct PlanePrograms;

struct SearchedFunction {
    int curve;  // the model curve
    int other;  // the model curve subtracted from it, or -1
    Searched what;
    // Set: instead of a model curve, this coordinate of the plane curve
    // whose programs these are (the proven search alone takes it).
    const PlanePrograms* plane = nullptr;
    PlaneCoordinate coordinate = PlaneCoordinate::x;
};

#include "analysis/curve_evaluation.h"  // the curves' values for those who search

// A sign change narrowed down: the function's values at lo and hi have
// opposite signs, or lo == hi where it is exactly 0.
struct SignChange {
    double lo, hi;
    bool narrowed;  // false beyond the ones narrowed, or when the search ran out of time
    // The magnitude grows toward it, or a value is undefined inside (over
    // more than a double, not only where it is too small to be given). Of
    // one not narrowed: judged by the slopes at its ends, or one value
    // between them.
    bool pole;
    bool rising;  // negative at lo, positive at hi
};

// A stretch of the range searched.
struct Stretch {
    double from, to;
};

struct SearchResult {
    std::vector<SignChange> changes;  // in increasing x
    bool cut_short;                   // the search ran out of time: there may be more
    // Of a value's search: where it keeps its sign but the search closed in
    // on zero as far as it goes (down to the values' rounding, or to the
    // finest step), so that it may touch zero there.
    std::vector<Stretch> near_zero;
    // Of a value's search: the columns where it is undefined between defined
    // ones but does not grow toward them (x/x at 0): no pole, a gap.
    std::vector<double> gaps;
};

// Starts and ends the clock of one question: its searches together take at
// most about a second; one that runs out of time says so
// (SearchResult::cut_short). Outside a question each search has its own limit.
void begin_question();
void end_question();

// The columns a range is searched in, unless told otherwise: the frame's.
constexpr int search_columns = 560;

// Every sign change of `function` strictly inside [x1, x2] (x1 < x2), and
// for a value the ends where it is exactly 0, narrowed down for the first
// ones: until `narrowed_limit` of them are through zero, or as many across
// poles.
SearchResult find_sign_changes(const SearchedFunction& function, double x1, double x2,
                               int narrowed_limit, int columns = search_columns);
