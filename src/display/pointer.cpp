// display/pointer.cpp: the one pointer event waiting for its key, and the
// handler of pointer events during line input.
#include "display/pointer.h"

namespace {

struct PointerInput {
    PointerEvent waiting;
    bool pending;
    PointerHandler handler;
    bool keys_wanted;
    bool graph_shown;
};

PointerInput pointer_input = {{PointerAction::move, 0, 0, 0, 0}, false, nullptr, false, false};

}  // namespace

void note_pointer_event(const PointerEvent& event) {
    pointer_input.waiting = event;
    pointer_input.pending = true;
}

bool take_pointer_event(PointerEvent* event) {
    if (!pointer_input.pending) return false;
    *event = pointer_input.waiting;
    pointer_input.pending = false;
    return true;
}

void set_pointer_handler(PointerHandler handler) { pointer_input.handler = handler; }

PointerHandler pointer_handler() { return pointer_input.handler; }

void set_pointer_keys_wanted(bool wanted) { pointer_input.keys_wanted = wanted; }

bool pointer_keys_wanted() { return pointer_input.keys_wanted; }

void set_graph_shown(bool shown) { pointer_input.graph_shown = shown; }

bool graph_shown() { return pointer_input.graph_shown; }
