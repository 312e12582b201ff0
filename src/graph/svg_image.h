// graph/svg_image.h: the graph of the graph model as an SVG drawing.
#pragma once

#include <cstdio>

// Writes the drawing to `file`; false when a write failed.
bool write_svg_image(std::FILE* file);
