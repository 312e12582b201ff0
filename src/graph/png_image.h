// graph/png_image.h: the picture of a capture as a PNG image: 4-bit indexed
// colour with the 16-colour palette of the PCX image, so that both files
// hold the same pixels in the same colours.
#pragma once

#include <cstdint>
#include <cstdio>

#include "graph/pcx_image.h"

// Fills `colour` with the colour numbers 0-15 of picture row `y`.
using PictureRowReader = void (*)(int y, std::uint8_t colour[pcx_width]);

// Writes a picture of pcx_width x `height` pixels, row by row from
// `read_row`, to `file` as a PNG image. False when a write failed.
bool write_png_image(std::FILE* file, int height, PictureRowReader read_row);
