// display/glyphs.h: the pixel pictures of the characters of code page 437,
// drawn into the screen by text output and read by front ends that tell a
// text cell from graphics.
#pragma once

#include <cstdint>

// 8 pixels wide (bit 7 is the left pixel), compiled in from a console font.
extern const std::uint8_t glyphs_8x14[256][14];
extern const std::uint8_t glyphs_8x16[256][16];
