// graph/interest_points.cpp: the points of interest near a place on a curve,
// taken from the model's interest marks.
#include "graph/interest_points.h"

#include <cmath>

#include "graph/graph_state.h"
#include "layout/screen_layout.h"

namespace {

// An intersection is recorded on the first of its two curves; it lies on
// another curve when that curve passes within this many rows of it.
constexpr double intersection_reach_rows = 2;

bool lies_on_curve(const InterestMark& mark, int curve) {
    if (mark.curve == curve) return true;
    if (mark.kind != InterestKind::intersection) return false;
    double value;
    if (!evaluate_model_curve(curve, mark.x, &value)) return false;
    double dy = (graph.y_max - graph.y_min) / layout::frame_height;  // units per row
    return std::fabs(value - mark.y) <= intersection_reach_rows * dy;
}

}  // namespace

bool point_of_interest_near(int curve, double x, double reach, InterestMark* found) {
    bool any = false;
    double nearest = reach;
    for (int i = 0; i < graph_model.interest_count; ++i) {
        const InterestMark& mark = graph_model.interest_marks[i];
        double distance = std::fabs(mark.x - x);
        if (distance > nearest || !lies_on_curve(mark, curve)) continue;
        nearest = distance;
        *found = mark;
        any = true;
    }
    return any;
}

const char* interest_kind_name(InterestKind kind) {
    switch (kind) {
        case InterestKind::root:
            return "root";
        case InterestKind::touching_root:
            return "touching root";
        case InterestKind::minimum:
            return "minimum";
        case InterestKind::maximum:
            return "maximum";
        case InterestKind::intersection:
            return "intersection";
        case InterestKind::inflection:
            return "inflection";
        case InterestKind::pole:
            return "pole";
    }
    return "";
}
