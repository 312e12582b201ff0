// graph/frame.h: the graph frame (scale message, labels, grid, axes).
#pragma once

#include <cstddef>

// Needs x_min < x_max and y_min < y_max.
void draw_frame();
// An axis label: three significant digits, trailing zeros dropped, the point kept.
void format_label(double value, char* text, std::size_t size);
