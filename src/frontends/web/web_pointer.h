// frontends/web/web_pointer.h: the pointer events the page hands over, kept
// in order until the keys that bring them in (key_pointer) are read.
#pragma once

#include "display/front_end.h"

// Keeps `event` for its key; false when there is no room. A motion right
// after a motion not yet read takes its place: the pointer is where it is now.
bool keep_pointer_event(const PointerEvent& event, bool* replaced);
// Hands the oldest kept event to the display, as its key is read.
void hand_kept_pointer_event_over();
