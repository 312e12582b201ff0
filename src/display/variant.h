// display/variant.h: the screen of the EGA and VGA programs: its graphics mode,
// size, text rows and cell size, and the program's name that goes with it.
// TARVEX_VGA is fixed when the program is compiled (0 = EGA, 1 = VGA). Where
// the program puts its graph and dialogue on this screen is the layout's.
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

}  // namespace variant
