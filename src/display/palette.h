// display/palette.h: the 16 colours of the screen as the monitor shows them,
// for the front ends that draw pixels, and whether colour is wanted at all.
#pragma once

#include <cstdint>
#include <cstdlib>

struct PaletteColour {
    std::uint8_t red, green, blue;
};

// Colour numbers 0-15 of the standard 16-colour palette.
inline constexpr PaletteColour palette[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

// Whether the person asked for no colour where it carries no meaning
// (NO_COLOR set and not empty): a front end that writes text in a terminal's
// colours then leaves the dialogue's text in the terminal's own; the graph
// keeps its colours, which tell its curves apart.
inline bool colour_unwanted() {
    const char* setting = std::getenv("NO_COLOR");
    return setting != nullptr && setting[0] != '\0';
}
