// graph/frame.h: the graph frame (scale message, labels, grid, axes).
#pragma once

#include <cstddef>

#include "graph/graph_canvas.h"
#include "graph/graph_model.h"

// Clears the canvas and draws the frame of the graph state's ranges on it;
// the model's frame record holds what was drawn (its entries stay). Needs
// x_min < x_max and y_min < y_max.
void draw_frame(GraphModel& model, const GraphCanvas& canvas);
// An axis label: three significant digits, trailing zeros dropped, the point kept.
void format_label(double value, char* text, std::size_t size);
// An axis label as people write numbers: the value the label shows, in its
// shortest form ("1." is "1", "1.e+003" "1000"); a label that is no number
// is copied as it is. `text` has room for shortest_number_size characters.
void write_label_plainly(const char* label, char* text, std::size_t size);
