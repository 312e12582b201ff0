// graph/frame.h: the graph frame (scale message, labels, grid, axes).
#pragma once

#include <cstddef>

// Needs x_min < x_max and y_min < y_max.
void draw_frame();
// An axis label: three significant digits, trailing zeros dropped, the point kept.
void format_label(double value, char* text, std::size_t size);
// An axis label as people write numbers: the value the label shows, in its
// shortest form ("1." is "1", "1.e+003" "1000"); a label that is no number
// is copied as it is. `text` has room for shortest_number_size characters.
void write_label_plainly(const char* label, char* text, std::size_t size);
