// graph/pointer_actions.cpp: the pointer over the graph. Pixels are turned
// into the frame's x and y as the pen turns them back (place_on_frame); the
// readout of the pointer stands in the dialogue's last row, or in the row
// above it when the line being typed stands there, and goes when the pointer
// leaves the frame or acts, or the line is entered, the row put back as it
// was.
#include "graph/pointer_actions.h"

#include <algorithm>
#include <cmath>

#include "display/display.h"
#include "display/saved_row.h"
#include "display/screen.h"
#include "expr/number_format.h"
#include "expr/workspace.h"
#include "graph/graph_model.h"
#include "graph/graph_state.h"
#include "graph/trace_mode.h"
#include "graph/zoom.h"
#include "layout/screen_layout.h"
#include "layout/screen_state.h"

namespace {

constexpr double wheel_factor = 2;
constexpr int smallest_box = 4;  // pixels each way; less is a click
constexpr double click_reach_rows = 6;

// The frame's centre in graph units and the units per point.
struct FrameScale {
    double sx, cx, sy, cy;
};

FrameScale frame_scale() {
    return {(graph.x_max - graph.x_min) / layout::frame_width,
            (graph.x_max - graph.x_min) / 2 + graph.x_min,
            (graph.y_max - graph.y_min) / layout::frame_height,
            (graph.y_max - graph.y_min) / 2 + graph.y_min};
}

bool on_frame(double column, double row) {
    return std::fabs(column) <= layout::frame_width / 2 && row >= -(layout::frame_height / 2 - 1) &&
           row <= layout::frame_height / 2;
}

// The pointer's readout, while it shows, and the row it stands over as the
// row was before, to be put back when the readout goes.
struct Readout {
    bool shown;
    SavedRow under;
};
Readout readout;

void show_pointer_readout(double x, double y) {
    char text[max_text_columns + 1];
    FrameScale scale = frame_scale();
    format_readout(text, sizeof text, x, y, scale.sx, scale.sy);
    int last_row = screen.window.bottom - screen.window.top + 1;
    int row = get_text_position().row == last_row ? last_row - 1 : last_row;
    save_screen_row(screen.window.top + row - 1, &readout.under);
    readout.shown = true;
    draw_text_row(row, text);
}

void end_row() {
    if (get_text_position().column != 1) out_text("\n");
}

}  // namespace

void take_back_pointer_readout() {
    if (!readout.shown) return;
    restore_screen_row(readout.under);
    readout.shown = false;
}

bool graph_point_of_pixel(int px, int py, double* x, double* y) {
    if (!graph_on_screen()) return false;
    double column = px - layout::origin_x;
    double row = py - layout::origin_y;
    if (!on_frame(column, row)) return false;
    FrameScale scale = frame_scale();
    *x = scale.cx + column * scale.sx;
    *y = scale.cy - row * scale.sy;
    return true;
}

int curve_near_pixel(int px, int py) {
    double column = px - layout::origin_x;
    double row = py - layout::origin_y;
    int nearest = -1;
    double distance = click_reach_rows;
    for (int k = 0; k < graph_model.curve_count; ++k) {
        const ModelCurve& curve = graph_model.curves[k];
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
            if (!graph_point_of_pixel(event.x2, event.y2, &x2, &y2)) return false;
            zoomed = zoom_to({std::min(x, x2), std::max(x, x2), std::min(y, y2), std::max(y, y2)});
            break;
        }
        case PointerAction::back:
            zoomed = zoom_back();
            break;
        case PointerAction::move:
        case PointerAction::click:
            return false;
    }
    workspace.error = false;  // a refused zoom has said so; the line typed goes on
    return zoomed;
}

bool act_on_pointer(const PointerEvent& event) {
    double x, y;
    take_back_pointer_readout();
    if (!graph_point_of_pixel(event.x, event.y, &x, &y)) return false;
    PointerEvent action = event;
    if (action.action == PointerAction::box && std::abs(event.x2 - event.x) < smallest_box &&
        std::abs(event.y2 - event.y) < smallest_box)
        action.action = PointerAction::click;
    switch (action.action) {
        case PointerAction::move:
            show_pointer_readout(x, y);
            return false;
        case PointerAction::click: {
            int curve = curve_near_pixel(event.x, event.y);
            if (curve < 0) return false;
            end_row();
            run_trace_mode(curve, x, -1);
            end_row();
            return true;
        }
        case PointerAction::wheel_in:
        case PointerAction::wheel_out:
        case PointerAction::box:
        case PointerAction::back:
            end_row();
            zoom_by_pointer(action);
            end_row();
            return true;
    }
    return false;
}
