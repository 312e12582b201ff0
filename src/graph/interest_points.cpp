// graph/interest_points.cpp: the points of interest near a place on a curve,
// taken from the model's interest marks and from the points the finder
// found. The frame is cut into stretches of a few columns; a stretch is
// searched the first time a place within reach of it is asked about, and
// never again while the frame stays, so walking back and forth over a curve
// evaluates nothing more.
#include "graph/interest_points.h"

#include <algorithm>
#include <cmath>

#include "graph/draw_graph.h"
#include "graph/frame_scale.h"
#include "layout/screen_layout.h"

namespace {

constexpr int stretch_columns = 16;
constexpr int stretch_count = (layout::frame_width + stretch_columns - 1) / stretch_columns;

InterestFinder finder = nullptr;

// What was found, for the frame it was found on.
struct PointsFound {
    unsigned generation;  // of the graph model
    GraphRanges ranges;
    bool searched[model_curve_limit][stretch_count];
    std::vector<InterestMark> points[model_curve_limit];
};
PointsFound found_points;

void forget_if_frame_changed() {
    GraphRanges now = model_ranges();
    const GraphRanges& then = found_points.ranges;
    if (found_points.generation != graph_generation() || now.x_min != then.x_min ||
        now.x_max != then.x_max || now.y_min != then.y_min || now.y_max != then.y_max) {
        forget_found_points();
    }
}

// Searches the stretches within `reach` of `x` on `curve` not yet searched,
// in one call of the finder, so that one time limit holds for them all.
void search_near(int curve, double x, double reach) {
    forget_if_frame_changed();
    // stretches of equal columns: equal in log x on a logarithmic axis
    GraphRanges ranges = found_points.ranges;
    FrameScale scale = frame_scale(ranges);
    bool x_log = scale.axes.x_log;
    double left = axis_position(x_log, ranges.x_min);
    double width = scale.x_per_column * stretch_columns;
    double low = x - reach;
    if (x_log) low = std::fmax(low, ranges.x_min);  // no position at 0 or below
    double first = std::floor((axis_position(x_log, low) - left) / width);
    double last = std::floor((axis_position(x_log, x + reach) - left) / width);
    if (!(first <= last)) return;  // NaN
    bool* searched = found_points.searched[curve];
    int from = static_cast<int>(std::fmax(first, 0));
    int to = static_cast<int>(std::fmin(last, stretch_count - 1));
    while (from <= to && searched[from]) ++from;
    while (to >= from && searched[to]) --to;
    if (from > to) return;
    std::fill(searched + from, searched + to + 1, true);
    double x1 = axis_value(x_log, left + from * width);
    double x2 = to == stretch_count - 1 ? ranges.x_max : axis_value(x_log, left + (to + 1) * width);
    std::vector<InterestMark> found;
    finder(curve, x1, x2, &found);
    for (InterestMark& point : found) {
        place_interest_point(point.x, point.y, &point.column, &point.row);
        found_points.points[curve].push_back(point);
    }
}

// An intersection is recorded on the first of its two curves; it lies on
// another curve when that curve passes within this many rows of it.
constexpr double intersection_reach_rows = 2;

bool lies_on_curve(const InterestMark& mark, int curve) {
    if (mark.curve == curve) return true;
    if (mark.kind != InterestKind::intersection) return false;
    double value;
    if (!evaluate_model_curve(curve, mark.x, &value)) return false;
    return std::fabs(value - mark.y) <=
           intersection_reach_rows * row_height_at(graph_frame_scale(), mark.y);
}

}  // namespace

void set_interest_finder(InterestFinder find) { finder = find; }

void forget_found_points() {
    found_points.generation = graph_generation();
    found_points.ranges = model_ranges();
    for (int k = 0; k < model_curve_limit; ++k) {
        std::fill(std::begin(found_points.searched[k]), std::end(found_points.searched[k]), false);
        found_points.points[k].clear();
    }
}

bool point_of_interest_near(int curve, double x, double reach, InterestMark* found) {
    bool any = false;
    double nearest = reach;
    auto take = [&](const InterestMark& mark) {
        double distance = std::fabs(mark.x - x);
        if (distance > nearest || !lies_on_curve(mark, curve)) return;
        nearest = distance;
        *found = mark;
        any = true;
    };
    for (int i = 0; i < graph_model.interest_count; ++i) take(graph_model.interest_marks[i]);
    if (finder != nullptr && curve >= 0 && curve < model_curve_limit) {
        search_near(curve, x, reach);
        for (const InterestMark& point : found_points.points[curve]) take(point);
    }
    return any;
}
