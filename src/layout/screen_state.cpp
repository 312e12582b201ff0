// layout/screen_state.cpp: the record of what stands on the screen now and
// the operations that keep it.
#include "layout/screen_state.h"

#include "display/display.h"
#include "display/pointer.h"
#include "layout/screen_layout.h"

namespace {

struct ScreenState {
    bool graph_on_screen;  // set by tracing; cleared when a box of `show` covers it
    bool graph_plotted;    // set by the first tracing
    bool function_box;     // set by `show #all`; cleared by a new frame
    bool variable_box;     // set by `show all`; cleared by a new frame
    bool fit_layout;       // set by `cfit`; cleared by the loop and assignments
};

ScreenState state;

}  // namespace

void reset_screen_state() {
    state = {};
    set_graph_shown(false);
}

void note_curve_traced() {
    state.graph_on_screen = true;
    state.graph_plotted = true;
    set_graph_shown(true);  // the pointer means something now
}

bool graph_plotted_yet() { return state.graph_plotted; }
bool graph_on_screen() { return state.graph_on_screen; }

bool graph_plotted_or_say_so() {
    if (!state.graph_plotted) out_text("No graph has been plotted yet; use 'plot'.");
    return state.graph_plotted;
}

void note_box_drawn(ShowBox box) {
    (box == ShowBox::functions ? state.function_box : state.variable_box) = true;
    state.graph_on_screen = false;
    set_graph_shown(false);
}

bool box_shown(ShowBox box) {
    return box == ShowBox::functions ? state.function_box : state.variable_box;
}

void note_boxes_cleared() {
    state.function_box = false;
    state.variable_box = false;
}

void begin_fit_layout() { state.fit_layout = true; }
bool fit_layout() { return state.fit_layout; }

void end_fit_layout(int row) {
    set_dialogue_window();
    set_text_position(row, 1);
    state.fit_layout = false;
}
