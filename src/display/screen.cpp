// display/screen.cpp: the in-memory screen record, the video modes that shape
// it, clearing it, and reading its text cells back.
#include "display/screen.h"

#include <cstring>

#include "display/display.h"
#include "display/display_internal.h"

// The start mode is taken to be the 80 x 25 text console the program was
// started from; front ends show nothing while it is in force.
Screen screen = {
    .mode = mode_initial,
    .width = 640,
    .height = 400,
    .rows = 25,
    .columns = 80,
    .cell_height = 16,
    .pixel = {},
    .cell_character = {},
    .cell_attribute = {},
    .clip = {0, 0, -1, -1},
    .origin_x = 0,
    .origin_y = 0,
    .colour = white,
    .text_colour = white,
    .background = black,
    .window = {1, 1, 80, 25},
    .row = 1,
    .column = 1,
    .pen_x = 0,
    .pen_y = 0,
    .version = 0,
};

namespace {

struct ModeShape {
    int mode;
    int height;  // pixels; every mode is 640 wide
    int rows;
    int cell_height;
};

const ModeShape mode_shapes[] = {
    {mode_ega, 350, 25, 14},
    {mode_vga, 480, 30, 16},
    {mode_text, 400, 25, 16},
    {mode_initial, 400, 25, 16},
};

}  // namespace

bool in_graphics_mode() { return screen.mode == mode_ega || screen.mode == mode_vga; }

bool set_video_mode(int mode) {
    const ModeShape* shape = nullptr;
    for (const ModeShape& candidate : mode_shapes) {
        if (candidate.mode == mode) shape = &candidate;
    }
    if (shape == nullptr) return false;  // a mode this display does not have

    screen.mode = mode;
    screen.width = max_screen_width;
    screen.height = shape->height;
    screen.rows = shape->rows;
    screen.columns = max_text_columns;
    screen.cell_height = shape->cell_height;
    screen.colour = white;
    screen.text_colour = white;
    screen.background = black;
    screen.origin_x = 0;
    screen.origin_y = 0;
    screen.pen_x = 0;
    screen.pen_y = 0;
    // Text mode and the start mode draw no graphics: their clip region is empty.
    screen.clip =
        in_graphics_mode() ? Rect{0, 0, screen.width - 1, screen.height - 1} : Rect{0, 0, -1, -1};
    screen.window = {1, 1, screen.columns, screen.rows};
    clear_screen(0);
    return true;
}

void clear_screen(int) {
    std::memset(screen.pixel, black, sizeof screen.pixel);
    std::memset(screen.cell_character, 0, sizeof screen.cell_character);
    std::memset(screen.cell_attribute, 0, sizeof screen.cell_attribute);
    screen.row = 1;
    screen.column = 1;
    ++screen.version;
}

int screen_character(int row, int column) {
    if (row < 1 || row > max_text_rows || column < 1 || column > max_text_columns) return 0;
    return screen.cell_character[row - 1][column - 1];
}

void screen_row_text(int row, char* text) {
    for (int column = 1; column <= max_text_columns; ++column) {
        int character = screen_character(row, column);
        text[column - 1] = character == 0 ? ' ' : static_cast<char>(character);
    }
    text[max_text_columns] = '\0';
}
