// display/screen_modes.h: the video modes and the 16 named colours, as the
// drawing API takes them and as a front end reads them from the screen
// (Screen::mode, colour numbers in Screen::pixel).
#pragma once

// Video modes.
constexpr int mode_ega = 16;      // 640 x 350, 25 text rows of 8 x 14 cells
constexpr int mode_vga = 18;      // 640 x 480, 30 text rows of 8 x 16 cells
constexpr int mode_text = 3;      // 80 x 25 colour text, 8 x 16 cells
constexpr int mode_initial = -1;  // the mode in force when the program started

// Colours of the standard 16-colour palette that the program names.
enum Colour : int {
    black = 0,
    blue = 1,
    green = 2,
    cyan = 3,
    red = 4,
    magenta = 5,
    brown = 6,
    light_grey = 7,
    dark_grey = 8,
    light_blue = 9,
    light_green = 10,
    light_cyan = 11,
    light_red = 12,
    light_magenta = 13,
    yellow = 14,
    white = 15,
};
