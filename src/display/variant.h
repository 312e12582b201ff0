// display/variant.h: the numbers in which the EGA and VGA programs differ.
// TARVEX_VGA is fixed when the program is compiled (0 = EGA, 1 = VGA).
#pragma once

#ifndef TARVEX_VGA
#error "TARVEX_VGA must be defined as 0 (EGA) or 1 (VGA)"
#endif

namespace variant {

constexpr bool vga = TARVEX_VGA != 0;
constexpr const char* program_name = vga ? "tarvex" : "tarvexe";

constexpr int graphics_mode = vga ? 18 : 16;
constexpr int screen_width = 640;
constexpr int screen_height = vga ? 480 : 350;
constexpr int text_rows = vga ? 30 : 25;
constexpr int text_columns = 80;
constexpr int cell_width = 8;
constexpr int cell_height = vga ? 16 : 14;

// The graph area and the dialogue window that start-up sets.
constexpr int clip_right = 639;
constexpr int clip_bottom = vga ? 360 : 240;
constexpr int origin_x = 359;
constexpr int origin_y = vga ? 179 : 119;
constexpr int dialogue_top = vga ? 25 : 20;
constexpr int dialogue_bottom = vga ? 29 : 24;

// Points of the plot frame: 560 wide in both variants.
constexpr int frame_width = 560;
constexpr int frame_height = vga ? 360 : 240;

}  // namespace variant
