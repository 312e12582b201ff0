// display/pointer.cpp: the one pointer event waiting for its key, and the
// handler of pointer events during line input.
#include "display/pointer.h"

#include "display/screen.h"
#include "display/typed_input.h"

namespace {

// Holds only one waiting pointer event; the other fields are plain settings that the setters below
// store and the getters read back unchanged.
struct PointerInput {
    PointerEvent waiting;
    bool pending;
    PointerHandler handler;
    bool keys_wanted;
    bool graph_shown;
};

// The program starts with no event pending, no handler, pointer keys not wanted and no graph
// shown.
PointerInput pointer_input = {{PointerAction::move, 0, 0, 0, 0}, false, nullptr, false, false};

}  // namespace

// A second event noted before the first is taken overwrites it, so only the latest one survives.
void note_pointer_event(const PointerEvent& event) {
    pointer_input.waiting = event;
    pointer_input.pending = true;
}

bool take_pointer_event(PointerEvent* event) {
    if (!pointer_input.pending) return false;
    *event = pointer_input.waiting;
    // Clearing the flag means each noted event is handed out once; a second take returns false
    // until a new note.
    pointer_input.pending = false;
    return true;
}

int dialogue_scroll_key(const PointerEvent& event) {
    if (event.action != PointerAction::wheel_in && event.action != PointerAction::wheel_out)
        return 0;
    // The window's rows are 1-based, so this is the pixel y of the window's first line and end_y
    // is one past its last: rows 20 to 25 with 16-pixel cells give 304 up to 400.
    int first_y = (screen.window.top - 1) * screen.cell_height;
    int end_y = screen.window.bottom * screen.cell_height;
    if (event.y < first_y || event.y >= end_y) return 0;
    return event.action == PointerAction::wheel_in ? key_scroll_back : key_scroll_forward;
}

void set_pointer_handler(PointerHandler handler) { pointer_input.handler = handler; }

PointerHandler pointer_handler() { return pointer_input.handler; }

void set_pointer_keys_wanted(bool wanted) { pointer_input.keys_wanted = wanted; }

bool pointer_keys_wanted() { return pointer_input.keys_wanted; }

void set_graph_shown(bool shown) { pointer_input.graph_shown = shown; }

bool graph_shown() { return pointer_input.graph_shown; }
