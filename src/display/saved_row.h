// display/saved_row.h: one row of the screen kept as it was, its pixels and
// its cells, to be put back after something was drawn over it for a while
// (the progress line of long work, the pointer's readout).
#pragma once

#include <cstdint>

#include "display/screen.h"

struct SavedRow {
    int row;  // screen row, 1-based
    std::uint8_t pixels[16][max_screen_width];
    std::uint8_t characters[max_text_columns], attributes[max_text_columns];
};

void save_screen_row(int row, SavedRow* saved);
void restore_screen_row(const SavedRow& saved);
