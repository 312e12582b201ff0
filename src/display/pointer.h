// display/pointer.h: the pointer events that front ends hand over, kept for
// the key that brings them in (key_pointer), and the handler that a command
// line gives them to while it is typed (set from above: the graph's).
#pragma once

#include "display/front_end.h"

// The event of the key_pointer just read; false when none is waiting.
bool take_pointer_event(PointerEvent* event);

// A graph was traced (true), or covered or gone (false).
void set_graph_shown(bool shown);

// Whether a single key's wait takes pointer events (trace mode's does); any
// other wait (the title, the pager) passes them over.
void set_pointer_keys_wanted(bool wanted);
bool pointer_keys_wanted();

// The key that a wheel step over the dialogue window's rows stands for:
// key_scroll_back for a step away from the person, key_scroll_forward for one
// toward; 0 for any other event, and for a step over the rest of the screen
// (the graph's, where the wheel zooms).
int dialogue_scroll_key(const PointerEvent& event);

// Acts on a pointer event that came while a command line was typed; true
// when it wrote in the dialogue, which it then leaves at the start of a row.
using PointerHandler = bool (*)(const PointerEvent& event);
void set_pointer_handler(PointerHandler handler);
PointerHandler pointer_handler();
