// graph/pointer_on_graph.cpp: pixels turned into the frame's x and y by the
// frame's scale, as the drawing turns them back, and the pointer's zooms.
#include "graph/pointer_on_graph.h"

#include <algorithm>
#include <cmath>

#include "expr/workspace.h"
#include "graph/frame_scale.h"
#include "graph/graph_model.h"
#include "graph/zoom.h"
#include "layout/screen_layout.h"
#include "layout/screen_state.h"

namespace {

// The wheel in passes this factor to zoom_about as it is, and the wheel out passes its reciprocal,
// 0.5.
constexpr double wheel_factor = 2;
// How many rows a curve's sample may lie above or below the pointer's row and still be taken as
// the curve clicked.
constexpr double click_reach_rows = 6;

}  // namespace

bool graph_point_of_pixel(int px, int py, double* x, double* y) {
    if (!graph_on_screen()) return false;
    // The pixel is moved to the frame's own coordinates by the layout's origin before the frame
    // test and the scale see it.
    double column = px - layout::origin_x;
    double row = py - layout::origin_y;
    if (!inside_frame(column, row)) return false;
    FrameScale scale = graph_frame_scale();
    *x = x_of_column(scale, column);
    *y = y_of_row(scale, row);
    return true;
}

int curve_near_pixel(int px, int py) {
    double column = px - layout::origin_x;
    double row = py - layout::origin_y;
    int nearest = -1;
    double distance = click_reach_rows;
    for (int k = 0; k < graph_model.curve_count; ++k) {
        const ModelCurve& curve = graph_model.curves[k];
        // Only samples in the pointer's column, truncated to a whole column, and not failed are
        // compared; `<=` lets a later curve win a tie, so curves 0 and 2 both three rows away give
        // 2.
        for (int i = 1; i < curve.count; ++i) {
            if (curve.column[i] != static_cast<int>(column) || curve.step[i] == PenStep::failed)
                continue;
            double apart = std::fabs(curve.row[i] - row);
            if (apart <= distance) {
                distance = apart;
                nearest = k;
            }
        }
    }
    return nearest;
}

bool zoom_by_pointer(const PointerEvent& event) {
    double x, y;
    if (!graph_point_of_pixel(event.x, event.y, &x, &y)) return false;
    bool zoomed = false;
    switch (event.action) {
        case PointerAction::wheel_in:
            zoomed = zoom_about(x, y, wheel_factor);
            break;
        case PointerAction::wheel_out:
            zoomed = zoom_about(x, y, 1 / wheel_factor);
            break;
        case PointerAction::box: {
            double x2, y2;
            // Both corners must fall on the frame; the min and max make a box dragged in any
            // direction give the same ranges.
            if (!graph_point_of_pixel(event.x2, event.y2, &x2, &y2)) return false;
            zoomed = zoom_to({std::min(x, x2), std::max(x, x2), std::min(y, y2), std::max(y, y2)});
            break;
        }
        case PointerAction::back:
            zoomed = zoom_back();
            break;
        // These are not zooms, so they return before the error flag is touched.
        case PointerAction::move:
        case PointerAction::click:
            return false;
    }
    workspace.error = false;  // a refused zoom has said so; the line typed goes on
    return zoomed;
}
