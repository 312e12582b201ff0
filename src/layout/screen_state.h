// layout/screen_state.h: what stands on the screen now, as the commands that
// draw leave it: a traced graph, the boxes of `show` over it, and the fit
// layout (after `cfit` the dialogue window starts one row lower until the next
// command or assignment puts it back). Reset at program start.
#pragma once

enum class ShowBox { functions, variables };

void reset_screen_state();

// A curve has been traced: the graph is on the screen.
void note_curve_traced();
// Whether any curve has been traced since the program started.
bool graph_plotted_yet();
// The same, and when not, the notice (no line end, no error flag) that sends
// the person to `plot`; for the commands that redraw or add to the graph.
bool graph_plotted_or_say_so();
// Whether a traced graph stands on the screen, uncovered by a box.
bool graph_on_screen();

// A box of `show` was drawn over the graph area.
void note_box_drawn(ShowBox box);
bool box_shown(ShowBox box);
// The screen was cleared for a new frame: no box stands on it.
void note_boxes_cleared();

// `cfit` has left the dialogue window one row lower.
void begin_fit_layout();
bool fit_layout();
// Puts the dialogue window back where start-up set it, the text position on
// `row`, and ends the fit layout.
void end_fit_layout(int row);
