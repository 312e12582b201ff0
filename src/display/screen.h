// display/screen.h: the in-memory screen. The display operations draw into
// it; front ends show it; tests read it back. In text mode the characters are
// drawn into `pixel` as well (640 x 400), so a front end only shows pixels.
#pragma once

#include <cstdint>

constexpr int max_screen_width = 640;
constexpr int max_screen_height = 480;
constexpr int max_text_rows = 30;
constexpr int max_text_columns = 80;

struct Rect {
    int left, top, right, bottom;  // inclusive
};

struct Screen {
    int mode;           // 16, 18, 3, or -1 (the start mode: nothing shown)
    int width, height;  // pixels of the current mode
    int rows, columns;  // text cells of the current mode
    int cell_height;    // 14 (EGA) or 16 (VGA, text mode)
    std::uint8_t pixel[max_screen_height][max_screen_width];  // colour 0-15
    // The character last written into each text cell, 0 where none since the
    // last clear; with its text and background colour (text mode attribute).
    std::uint8_t cell_character[max_text_rows][max_text_columns];
    std::uint8_t cell_attribute[max_text_rows][max_text_columns];
    Rect clip;               // physical
    int origin_x, origin_y;  // logical origin, physical pixels
    int colour;              // drawing colour
    int text_colour, background;
    Rect window;            // text window in screen cells, 1-based inclusive
    int row, column;        // text position, 1-based relative to the window
    int pen_x, pen_y;       // current drawing position, logical
    std::uint32_t version;  // counts changes, so front ends redraw only when needed
};

extern Screen screen;

// The character last written into the text cell at screen row and column
// (1-based, whole screen), 0 where none.
int screen_character(int row, int column);
// Writes the text of screen row `row`, columns 1-80, into `text` (81 bytes),
// a blank for every empty cell.
void screen_row_text(int row, char* text);
