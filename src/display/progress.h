// display/progress.h: the progress line of long work (a sum or a product) in
// the dialogue: shown once the work has run half a second, updated at most
// every 250 ms while the front end handles its events, and taken away when
// the work ends or writes to the dialogue, so that the dialogue is exactly as
// the work's own output makes it. It is drawn over the screen only and never
// joins the dialogue's output; a front end that handles no events while the
// program computes (the stream) never shows it.
#pragma once

// Long work begins: `what` ("Summing") has `total` steps, the count of steps
// done is read from `*done` when the line is drawn. Work begun inside work
// already shown (a sum inside a sum) shows nothing of its own.
void begin_progress(const char* what, const double* done, double total);
// The work ended (done or failed): the line goes.
void end_progress();

// Called while the front end handles events: draws the line when due.
void show_progress_when_due();
// Takes the line away before text is written to the dialogue.
void hide_progress();
