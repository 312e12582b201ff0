// expr/interruption.h: stopping long work at the person's request. Every loop
// that may run long (the terms of a sum or product, the columns of a trace,
// the samples of plot, the fits of cfit) asks once per step, and a dialogue
// asks after its answer.
#pragma once

#include "display/interrupt.h"

// Reports a request to stop as the failure of the work in progress: sets the
// error flag, and the first time after the request writes "Interrupted.\n"
// on a row of its own. Returns true.
bool report_interruption();

// True when the person has asked the work to stop, reported as above. The
// request stays pending until the next prompt: a loop that goes on after a
// failure (tracing does) stops at its next step too. Inline: a step of a sum
// costs only a few nanoseconds.
inline bool work_interrupted() { return interrupt_requested() && report_interruption(); }

// At the prompt: the stopped work is over, a new request stops the next.
void forget_interrupt();
