// frontends/web/web_pointer.cpp: a short queue of the page's pointer events.
#include "frontends/web/web_pointer.h"

namespace {

constexpr int max_kept_events = 64;

struct KeptPointerEvents {
    PointerEvent event[max_kept_events];
    // Waiting events lie between next and count; the array is not circular, so its room comes back
    // only when every kept event has been handed over and both reset to 0.
    int count = 0, next = 0;  // added at count, taken at next
};

KeptPointerEvents kept;

}  // namespace

bool keep_pointer_event(const PointerEvent& event, bool* replaced) {
    *replaced = false;
    // count > next means the last motion is still unread; a motion already handed over is never
    // overwritten.
    if (kept.count > kept.next && event.action == PointerAction::move &&
        kept.event[kept.count - 1].action == PointerAction::move) {
        kept.event[kept.count - 1] = event;
        *replaced = true;
        return true;
    }
    if (kept.count == max_kept_events) return false;
    kept.event[kept.count++] = event;
    return true;
}

void hand_kept_pointer_event_over() {
    if (kept.next == kept.count) return;
    note_pointer_event(kept.event[kept.next++]);
    if (kept.next == kept.count) kept.next = kept.count = 0;
}
