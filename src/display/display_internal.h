// display/display_internal.h: procedures shared by the files of the display
// component and its front ends; the rest of the program uses display.h.
#pragma once

#include <cstddef>
#include <cstdint>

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

// Shows a typed line at the text position without moving it, as a console
// echoes keys; the program writes the line itself if it wants it kept.
void echo_typed_text(const char* text, std::size_t length);

// Whether the line being read is a command line (read_command_line).
bool reading_command_line();

// The glyphs of code page 437, 8 pixels wide (bit 7 is the left pixel).
extern const std::uint8_t glyphs_8x14[256][14];
extern const std::uint8_t glyphs_8x16[256][16];
