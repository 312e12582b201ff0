// analysis/curve_points.cpp: the points of interest as sign changes of the
// right function (analysis/point_search.h): roots of the value, extrema of
// the first derivative, inflections of the second, crossings of the
// difference. A touching root, which no sign change shows, is an extremum
// whose value is zero within the evaluation's rounding.
#include "analysis/curve_points.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "analysis/point_search.h"
#include "analysis/proven_search.h"
#include "graph/pen.h"

namespace {

// Only the listed ones are narrowed; the rest are counted.
constexpr int narrowed_limit = listed_point_limit;
constexpr int columns = search_columns;
// A stretch where a curve comes near zero is searched for its turns in these.
constexpr int near_zero_columns = 8;

// Within this many units of rounding of the values around it, an extremum's
// value counts as zero.
constexpr double rounding_units = 32;

FoundPoint point_of(const SignChange& change, int k, InterestKind kind) {
    FoundPoint point;
    point.at = prove_point(change.lo, change.hi);
    point.y_known = curve_value(k, point.at.x, &point.y);
    point.kind = kind;
    return point;
}

// The first listed_point_limit points kept, the rest counted.
void keep_listed(FoundPoints* found, int beyond) {
    std::sort(found->points.begin(), found->points.end(),
              [](const FoundPoint& a, const FoundPoint& b) { return a.at.x < b.at.x; });
    int count = static_cast<int>(found->points.size());
    found->more = beyond;
    if (count > listed_point_limit) {
        found->more += count - listed_point_limit;
        found->points.resize(listed_point_limit);
    }
}

// The sign changes found, as points with their kind.
template <typename Kind>
FoundPoints changes_as_points(const SearchResult& result, const SearchedFunction& function,
                              Kind kind_of) {
    FoundPoints found{{}, 0, result.cut_short};
    int beyond = 0;
    for (const SignChange& change : result.changes) {
        InterestKind kind;
        if (!kind_of(change, &kind)) continue;
        if (!change.narrowed) {  // beyond the listed ones: counted
            ++beyond;
            continue;
        }
        FoundPoint point = point_of(change, function.curve, kind);
        if (function.what != Searched::value && !point.y_known) continue;
        found.points.push_back(point);
    }
    keep_listed(&found, beyond);
    return found;
}

// Whether the curve is defined at both ends of a narrowed change and between
// them: a change of a derivative across a place where the curve is undefined
// (1/x^2 at 0) is no extremum.
bool defined_across(int k, const SignChange& change) {
    double y;
    return curve_value(k, change.lo, &y) && curve_value(k, change.hi, &y) &&
           curve_value(k, change.lo + (change.hi - change.lo) / 2, &y);
}

FoundPoints roots_of(const SearchResult& result, int k) {
    return changes_as_points(result, {k, -1, Searched::value},
                             [](const SignChange& change, InterestKind* kind) {
                                 *kind = InterestKind::root;
                                 return !change.pole;
                             });
}

FoundPoints poles_of(const SearchResult& result, int k) {
    return changes_as_points(result, {k, -1, Searched::value},
                             [](const SignChange& change, InterestKind* kind) {
                                 *kind = InterestKind::pole;
                                 return change.pole;
                             });
}

FoundPoints extrema_of(const SearchResult& result, int k) {
    return changes_as_points(
        result, {k, -1, Searched::slope}, [k](const SignChange& change, InterestKind* kind) {
            *kind = change.rising ? InterestKind::minimum : InterestKind::maximum;
            // one beyond the listed ones counts unless the slope grows toward it
            return change.narrowed ? defined_across(k, change) : !change.pole;
        });
}

SearchResult search(int k, Searched what, double x1, double x2, int columns = search_columns) {
    return find_sign_changes({k, -1, what}, x1, x2, narrowed_limit, columns);
}

// Adds to the roots the extrema whose value is zero within rounding (the
// values a column away on either side give the scale of the rounding) and
// that no crossing root lies near.
void add_touching_roots(int k, const FoundPoints& extrema, double column, FoundPoints* roots) {
    for (const FoundPoint& extremum : extrema.points) {
        double before, after;
        if (!extremum.y_known || !curve_value(k, extremum.at.x - column, &before) ||
            !curve_value(k, extremum.at.x + column, &after)) {
            continue;
        }
        double around = std::fmax(std::fabs(before), std::fabs(after));
        if (std::fabs(extremum.y) > rounding_units * DBL_EPSILON * around) continue;
        bool crossing_near = std::any_of(
            roots->points.begin(), roots->points.end(),
            [&](const FoundPoint& root) { return std::fabs(root.at.x - extremum.at.x) < column; });
        if (crossing_near) continue;
        FoundPoint touching = extremum;
        touching.kind = InterestKind::touching_root;
        roots->points.push_back(touching);
    }
    roots->cut_short = roots->cut_short || extrema.cut_short;
    keep_listed(roots, roots->more);
}

// The roots, searched on `columns` columns.
FoundPoints roots_in(int k, double x1, double x2, int columns) {
    SearchResult values = search(k, Searched::value, x1, x2, columns);
    FoundPoints roots = roots_of(values, k);
    // a touching root is an extremum in a stretch where the value comes near zero
    FoundPoints extrema{{}, 0, false};
    for (const Stretch& stretch : values.near_zero) {
        FoundPoints found =
            extrema_of(find_sign_changes({k, -1, Searched::slope}, stretch.from, stretch.to,
                                         narrowed_limit, near_zero_columns),
                       k);
        extrema.points.insert(extrema.points.end(), found.points.begin(), found.points.end());
        extrema.cut_short = extrema.cut_short || found.cut_short;
    }
    add_touching_roots(k, extrema, (x2 - x1) / columns, &roots);
    return roots;
}

FoundPoints intersections_in(int i, int j, double x1, double x2, int columns) {
    SearchedFunction difference = {i, j, Searched::value};
    return changes_as_points(find_sign_changes(difference, x1, x2, narrowed_limit, columns),
                             difference, [](const SignChange& change, InterestKind* kind) {
                                 *kind = InterestKind::intersection;
                                 return !change.pole;
                             });
}

// The kind of a point of the searched function's zeros.
InterestKind kind_of(const SearchedFunction& function, const Zero& zero) {
    if (function.other >= 0) return InterestKind::intersection;
    if (function.what == Searched::value) {
        return zero.kind == ZeroKind::touching ? InterestKind::touching_root : InterestKind::root;
    }
    if (function.what == Searched::curvature) return InterestKind::inflection;
    return zero.rising > 0 ? InterestKind::minimum : InterestKind::maximum;
}

// A zero as a listed line, with the curve's value bounded over its x's bound
// where the line asks for y.
FoundPoint line_of(const SearchedFunction& function, const Zero& zero, QuestionBudget* budget) {
    FoundPoint point;
    point.at = prove_point(zero.lo, zero.hi);
    point.kind = kind_of(function, zero);
    point.line = zero.kind == ZeroKind::multiple    ? PointLine::multiple
                 : zero.kind == ZeroKind::touching  ? PointLine::touching
                 : zero.kind == ZeroKind::stretch   ? PointLine::stretch
                 : zero.kind == ZeroKind::undecided ? PointLine::undecided
                                                    : PointLine::simple;
    point.from = zero.lo;
    point.to = zero.hi;
    point.y_known = false;
    point.y = 0;
    if (point.line == PointLine::stretch || point.line == PointLine::undecided) return point;
    Interval y;
    if (enclose_curve_value(function.curve, {zero.lo, zero.hi}, budget, &y) &&
        std::isfinite(y.lo) && std::isfinite(y.hi)) {
        point.y_at = prove_point(y.lo, y.hi);
        point.y = point.y_at.x;
        point.y_known = point.y_bounded = true;
    } else {
        point.y_known = curve_value(function.curve, point.at.x, &point.y);
    }
    return point;
}

// The zeros of the searched function as the lines listed, the first
// listed_point_limit of them, the rest counted; only its proven sign changes
// when `sign_changes_only` (the undecided stretches still measured).
FoundPoints proven_points(const SearchedFunction& function, double x1, double x2,
                          QuestionBudget* budget, bool sign_changes_only = false) {
    ZeroSearch search = find_zeros(function, x1, x2, listed_point_limit, budget);
    FoundPoints found{{}, 0, budget->spent()};
    for (const Zero& zero : search.zeros) {
        if (zero.kind == ZeroKind::jump || zero.kind == ZeroKind::pole ||
            zero.kind == ZeroKind::hole) {
            continue;  // no zeros
        }
        if (zero.kind == ZeroKind::undecided) found.undecided_width += zero.hi - zero.lo;
        if (sign_changes_only && zero.kind != ZeroKind::simple && zero.kind != ZeroKind::multiple) {
            continue;
        }
        if (static_cast<int>(found.points.size()) == listed_point_limit) {
            ++found.more;
            continue;
        }
        found.points.push_back(line_of(function, zero, budget));
    }
    return found;
}

}  // namespace

FoundPoints find_roots(int k, double x1, double x2, QuestionBudget* budget) {
    return proven_points({k, -1, Searched::value}, x1, x2, budget);
}

FoundPoints find_extrema(int k, double x1, double x2, QuestionBudget* budget) {
    return proven_points({k, -1, Searched::slope}, x1, x2, budget);
}

FoundPoints find_intersections(int i, int j, double x1, double x2, QuestionBudget* budget) {
    return proven_points({i, j, Searched::value}, x1, x2, budget);
}

FoundPoints find_poles(int k, double x1, double x2) {
    return poles_of(search(k, Searched::value, x1, x2), k);
}

FoundPoints find_inflections(int k, double x1, double x2, QuestionBudget* budget) {
    // a second derivative that only touches zero, or is zero on a stretch
    // (a straight line), turns no slope
    return proven_points({k, -1, Searched::curvature}, x1, x2, budget, true);
}

CurveFeatures study_curve(int k, double x1, double x2, QuestionBudget* budget) {
    CurveFeatures features;
    SearchResult values = search(k, Searched::value, x1, x2);
    features.roots = find_roots(k, x1, x2, budget);
    features.poles = poles_of(values, k);
    features.gaps = values.gaps;
    features.extrema = find_extrema(k, x1, x2, budget);
    features.inflections = find_inflections(k, x1, x2, budget);
    return features;
}

void mark_points(const FoundPoints& found, int k) {
    for (const FoundPoint& point : found.points) {
        if (!point.y_known) continue;
        bool marked = false;
        for (int m = 0; m < graph_model.interest_count && !marked; ++m) {
            const InterestMark& mark = graph_model.interest_marks[m];
            marked = mark.x == point.at.x && mark.y == point.y && mark.kind == point.kind &&
                     mark.curve == k;
        }
        if (!marked) pen_interest_mark(point.at.x, point.y, point.kind, k);
    }
}

void find_trace_points(int k, double x1, double x2, std::vector<InterestMark>* found) {
    GraphRanges frame = model_ranges();
    // the stretch's columns on the frame: by their logarithms on a logarithmic axis
    double share = (x2 - x1) / (frame.x_max - frame.x_min);
    if (graph.axes.x_log) {
        share = axis_share(true, x2, frame.x_min, frame.x_max) -
                axis_share(true, x1, frame.x_min, frame.x_max);
    }
    int stretch_columns = std::max(1, static_cast<int>(std::lround(share * columns)));
    begin_question();
    auto take = [&](const FoundPoints& points) {
        for (const FoundPoint& point : points.points) {
            if (point.y_known) found->push_back({point.at.x, point.y, point.kind, k, 0, 0, 0});
        }
    };
    take(roots_in(k, x1, x2, stretch_columns));
    take(extrema_of(search(k, Searched::slope, x1, x2, stretch_columns), k));
    for (int j = 0; j < graph_model.curve_count; ++j) {
        if (j != k) take(intersections_in(k, j, x1, x2, stretch_columns));
    }
    end_question();
}
