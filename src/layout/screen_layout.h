// layout/screen_layout.h: the layout of the graphics screen: the graph area
// (clip region and logical origin) above the dialogue window.
#pragma once

#include "display/display.h"

// Sets the variant's graphics mode, clears it, and sets the graph area, the
// dialogue window and the text position (1, 1).
void set_up_graphics_screen();
// The clip region and logical origin of the graph area.
void set_graph_area();
// The dialogue window: rows 20-24 (EGA) or 25-29 (VGA), columns 1-80; with
// `one_row_lower` it starts one row lower (after a curve fit). Text position (1, 1).
void set_dialogue_window(bool one_row_lower = false);

// Labels and boxes are written outside the dialogue window: this remembers the
// text position and sets the whole-screen text window.
TextPosition begin_whole_screen_text();
// Back to the dialogue window (see set_dialogue_window) at the remembered position.
void end_whole_screen_text(TextPosition saved, bool one_row_lower = false);
