// display/interrupt.h: the person's request to stop the work in progress
// (Ctrl-C in the terminal, Ctrl-C or Escape in the window). A front end
// records the request; the loops that may run long ask for it once per step.
#pragma once

// Records a request to stop. Safe in a signal handler.
void request_interrupt();

// Whether a request to stop is pending. Cheap enough for every step of a
// loop: only about every 20 ms does it let the front end handle its events
// (a window has to, to see its keys and its close button while the program
// computes).
bool interrupt_requested();

// Forgets a pending request: the work it stopped is over.
void clear_interrupt();
