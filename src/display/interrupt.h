// display/interrupt.h: the person's request to stop the work in progress
// (Ctrl-C in the terminal, Ctrl-C or Escape in the window). A front end
// records the request; the loops that may run long ask for it once per step.
#pragma once

#include <csignal>

// Records a request to stop. Safe in a signal handler.
void request_interrupt();

// Forgets a pending request: the work it stopped is over.
void clear_interrupt();

namespace interrupt_poll {
extern volatile std::sig_atomic_t
    requested;          // set by request_interrupt, cleared by clear_interrupt
extern unsigned polls;  // counts interrupt_requested calls
constexpr unsigned polls_between_pumps = 64;  // a power of two: a mask finds them
// Lets the front end handle its events when 20 ms have passed since it last did.
void pump_events_when_due();
}  // namespace interrupt_poll

// Whether a request to stop is pending. Cheap enough for every step of a
// loop (a step of a sum costs a few nanoseconds): only every so many calls,
// and then only about every 20 ms, does it let the front end handle its
// events (a window has to, to see its keys and its close button while the
// program computes).
inline bool interrupt_requested() {
    if ((++interrupt_poll::polls & (interrupt_poll::polls_between_pumps - 1)) == 0) {
        interrupt_poll::pump_events_when_due();
    }
    return interrupt_poll::requested != 0;
}
