// display/display_internal.h: procedures shared by the files of the display
// component; the rest of the program uses display.h, front ends front_end.h.
#pragma once

#include <cstddef>

// Modes 16 and 18; text mode and the start mode draw no graphics.
bool in_graphics_mode();

// Draws `character` into the text cell at screen row and column (1-based,
// whole screen) with `attribute` (bits 0-3 text colour, 4-7 background), and
// records both in the cell arrays. Moves no text position.
void draw_text_cell(int row, int column, int character, int attribute);

// The attribute that out_text gives the next character it writes.
int current_text_attribute();

// Writes one character at the text position by the rules of out_text, without
// passing it to the front end.
void write_text_character(int character);
