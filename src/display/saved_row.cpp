// display/saved_row.cpp: a screen row kept and put back.
#include "display/saved_row.h"

#include <cstring>

void save_screen_row(int row, SavedRow* saved) {
    saved->row = row;
    int top = (row - 1) * screen.cell_height;
    for (int line = 0; line < screen.cell_height; ++line) {
        std::memcpy(saved->pixels[line], screen.pixel[top + line], sizeof saved->pixels[line]);
    }
    std::memcpy(saved->characters, screen.cell_character[row - 1], sizeof saved->characters);
    std::memcpy(saved->attributes, screen.cell_attribute[row - 1], sizeof saved->attributes);
}

void restore_screen_row(const SavedRow& saved) {
    int top = (saved.row - 1) * screen.cell_height;
    for (int line = 0; line < screen.cell_height; ++line) {
        std::memcpy(screen.pixel[top + line], saved.pixels[line], sizeof saved.pixels[line]);
    }
    std::memcpy(screen.cell_character[saved.row - 1], saved.characters, sizeof saved.characters);
    std::memcpy(screen.cell_attribute[saved.row - 1], saved.attributes, sizeof saved.attributes);
    // Counting the change makes front ends redraw the restored row; saving changes nothing on the
    // screen and leaves version alone.
    ++screen.version;
}
