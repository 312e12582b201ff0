// frontends/terminal/sixel.cpp: a sixel image of the screen. Each band of six pixel rows
// is written once per colour it holds, as runs of sixel characters; pixels of
// text cells are never written, so the characters under them show.
#include "frontends/terminal/sixel.h"

#include <algorithm>
#include <cstdint>

#include "display/palette.h"

namespace {

// The sixel of each colour in each column of the band being written: bit y
// for the band's pixel row y.
std::uint8_t band_bits[16][max_sixel_width];

// The colour of an image pixel that covers the screen pixels from
// (left, top) to before (right, bottom): the first that is not black, so a
// line one pixel thin stays whole in a smaller image.
int covered_colour(const Screen& shown, int top, int bottom, int left, int right) {
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (shown.pixel[y][x] != 0) return shown.pixel[y][x] & 15;
        }
    }
    return 0;
}

// Writes `count` times the sixel of `bits`, as a repeat when that is shorter.
void put_sixel_run(TerminalWriter* out, int bits, int count) {
    char sixel = static_cast<char>('?' + bits);
    if (count > 3) {
        put_text(out, "!");
        put_number(out, count);
        put_bytes(out, &sixel, 1);
        return;
    }
    for (int i = 0; i < count; ++i) put_bytes(out, &sixel, 1);
}

// One colour's sixels of the band: runs of equal sixels, the empty end left out.
void put_band_colour(TerminalWriter* out, int colour, int width) {
    const std::uint8_t* bits_at = band_bits[colour];
    int end = width;
    while (end > 0 && bits_at[end - 1] == 0) --end;
    put_text(out, "#");
    put_number(out, colour);
    for (int x = 0; x < end;) {
        int bits = bits_at[x];
        int run = 1;
        while (x + run < end && bits_at[x + run] == bits) ++run;
        put_sixel_run(out, bits, run);
        x += run;
    }
    put_text(out, "$");
}

}  // namespace

void write_sixel_image(const Screen& shown, int width, int height, const TextCellMask& text,
                       TerminalWriter* out) {
    width = std::clamp(width, 1, max_sixel_width);
    height = std::clamp(height, 1, max_sixel_height);
    put_text(out, "\x1bP0;1;0q\"1;1;");  // transparent background, square pixels
    put_number(out, width);
    put_text(out, ";");
    put_number(out, height);
    for (int colour = 0; colour < 16; ++colour) {
        put_text(out, "#");
        put_number(out, colour);
        put_text(out, ";2;");
        put_number(out, palette[colour].red * 100 / 255);
        put_text(out, ";");
        put_number(out, palette[colour].green * 100 / 255);
        put_text(out, ";");
        put_number(out, palette[colour].blue * 100 / 255);
    }
    for (int top = 0; top < height; top += 6) {
        int rows = std::min(6, height - top);
        bool used[16] = {};
        for (int colour = 0; colour < 16; ++colour) {
            std::fill(band_bits[colour], band_bits[colour] + width, 0);
        }
        for (int y = 0; y < rows; ++y) {
            int source_y = (top + y) * shown.height / height;
            int source_bottom = std::max((top + y + 1) * shown.height / height, source_y + 1);
            for (int x = 0; x < width; ++x) {
                int source_x = x * shown.width / width;
                if (text[source_y / shown.cell_height][source_x / 8]) continue;
                int source_right = std::max((x + 1) * shown.width / width, source_x + 1);
                int colour = covered_colour(shown, source_y, source_bottom, source_x, source_right);
                band_bits[colour][x] |= static_cast<std::uint8_t>(1 << y);
                used[colour] = true;
            }
        }
        for (int colour = 0; colour < 16; ++colour) {
            if (used[colour]) put_band_colour(out, colour, width);
        }
        put_text(out, "-");
    }
    put_text(out, "\x1b\\");
}
