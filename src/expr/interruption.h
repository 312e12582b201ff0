// expr/interruption.h: stopping long work at the person's request. Every loop
// that may run long (the terms of a sum or product, the columns of a trace,
// the samples of plot, the fits of cfit) asks once per step, and a dialogue
// asks after its answer.
#pragma once

// True when the person has asked the work to stop. The error flag is then
// set, as any failure sets it, so that every enclosing step gives up; the
// first call after the request writes "Interrupted.\n" on a row of its own.
// The request stays pending until the next prompt: a loop that goes on after
// a failure (tracing does) stops at its next step too.
bool work_interrupted();

// At the prompt: the stopped work is over, a new request stops the next.
void forget_interrupt();
