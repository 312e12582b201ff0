// graph/svg_image.h: the graph of the display list as an SVG drawing.
#pragma once

#include <cstdio>

// Writes the drawing to `file`; false when a write failed.
bool write_svg_image(std::FILE* file);
