// graph/pointer_actions.cpp: the pointer over the graph while a command
// line is typed (what its pixel means is graph/pointer_on_graph's); the
// readout of the pointer stands in the dialogue's last row, or in the row
// above it when the line being typed stands there, and goes when the pointer
// leaves the frame or acts, or the line is entered, the row put back as it
// was.
#include "graph/pointer_actions.h"

#include <cstdlib>

#include "display/display.h"
#include "display/saved_row.h"
#include "display/screen.h"
#include "graph/frame_scale.h"
#include "graph/pointer_on_graph.h"
#include "graph/trace_mode.h"

namespace {

constexpr int smallest_box = 4;  // pixels each way; less is a click

// The pointer's readout, while it shows, and the row it stands over as the
// row was before, to be put back when the readout goes.
struct Readout {
    bool shown;
    SavedRow under;
};
Readout readout;

void show_pointer_readout(double x, double y) {
    char text[max_text_columns + 1];
    FrameScale scale = graph_frame_scale();
    format_readout(text, sizeof text, x, y, column_width_at(scale, x), row_height_at(scale, y));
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
