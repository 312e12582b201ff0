// layout/screen_layout.h: where the program puts things on the screen: the
// graph area (clip region and logical origin) above the dialogue window, the
// plot frame, the rows of show's boxes, and the switch to the whole screen
// and back that labels and boxes use.
#pragma once

#include "display/display.h"
#include "display/variant.h"

namespace layout {

// The graph area and the dialogue window that start-up sets.
constexpr int clip_right = 639;
constexpr int clip_bottom = variant::vga ? 360 : 240;
constexpr int origin_x = 359;
constexpr int origin_y = variant::vga ? 179 : 119;
constexpr int dialogue_top = variant::vga ? 25 : 20;
constexpr int dialogue_bottom = variant::vga ? 29 : 24;

// Points of the plot frame: 560 wide in both variants.
constexpr int frame_width = 560;
constexpr int frame_height = variant::vga ? 360 : 240;

// The boxes of `show`, in screen rows. The function box starts at the top and
// ends, with all nine functions listed, on function_box_last_row. The variable
// box stands directly above the dialogue window on EGA, one row lower on VGA;
// its values start on the row below its top border, four to a row.
constexpr int function_box_last_row = 11;
constexpr int variable_box_top = variant::vga ? 12 : 11;
constexpr int variable_box_first_row = variable_box_top + 1;

}  // namespace layout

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
