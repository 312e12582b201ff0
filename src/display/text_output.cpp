// display/text_output.cpp: the text window, the text position and colours,
// and out_text, which draws characters as glyphs into the screen's cells.
// Text ignores the clip region: it is placed by cells, not by pixels.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "display/display.h"
#include "display/display_internal.h"
#include "display/front_end.h"
#include "display/glyphs.h"
#include "display/progress.h"
#include "display/screen.h"
#include "display/scroll_back.h"

namespace {

int window_height() { return screen.window.bottom - screen.window.top + 1; }
int window_width() { return screen.window.right - screen.window.left + 1; }

bool window_is_whole_screen() {
    return screen.window.left == 1 && screen.window.top == 1 &&
           screen.window.right == screen.columns && screen.window.bottom == screen.rows;
}

// Graphics modes put text on black; text mode keeps a background per cell.
int blank_background() { return in_graphics_mode() ? black : screen.background; }

// Paints the text cells of screen row `row`, columns left..right, blank.
void blank_cells(int row, int left, int right) {
    int top = (row - 1) * screen.cell_height;
    for (int y = top; y < top + screen.cell_height; ++y) {
        std::memset(&screen.pixel[y][(left - 1) * 8], blank_background(),
                    static_cast<std::size_t>(right - left + 1) * 8);
    }
    for (int column = left; column <= right; ++column) {
        screen.cell_character[row - 1][column - 1] = 0;
        screen.cell_attribute[row - 1][column - 1] =
            static_cast<std::uint8_t>(blank_background() << 4);
    }
}

// Moves the window's rows up by one, its last row blank; the rest of the screen stays.
void scroll_text_window() {
    const Rect& window = screen.window;
    int x = (window.left - 1) * 8;
    auto length = static_cast<std::size_t>(window_width()) * 8;
    int first_y = (window.top - 1) * screen.cell_height;
    int last_y = (window.bottom - 1) * screen.cell_height - 1;  // before the last row
    for (int y = first_y; y <= last_y; ++y) {
        std::memcpy(&screen.pixel[y][x], &screen.pixel[y + screen.cell_height][x], length);
    }
    for (int row = window.top; row < window.bottom; ++row) {
        std::memcpy(&screen.cell_character[row - 1][window.left - 1],
                    &screen.cell_character[row][window.left - 1], window_width());
        std::memcpy(&screen.cell_attribute[row - 1][window.left - 1],
                    &screen.cell_attribute[row][window.left - 1], window_width());
    }
    blank_cells(window.bottom, window.left, window.right);
    ++screen.version;
}

void move_to_next_row() {
    ++screen.row;
    if (screen.row > window_height()) {  // past the window's last row?
        scroll_text_window();
        screen.row = window_height();
    }
}

// For each row of a glyph, its eight pixels as bytes in screen order: 0xFF
// where the glyph is set. A cell's row is then drawn as one 8-byte word.
struct GlyphRowMasks {
    std::uint64_t mask[256];
};

constexpr GlyphRowMasks make_glyph_row_masks() {
    GlyphRowMasks masks{};
    for (int bits = 0; bits < 256; ++bits) {
        std::uint64_t mask = 0;
        for (int bit = 0; bit < 8; ++bit) {
            std::uint64_t set = (bits & (0x80 >> bit)) != 0 ? 0xFF : 0;
            mask |= set << (8 * bit);  // the leftmost pixel first in memory (little-endian)
        }
        masks.mask[bits] = mask;
    }
    return masks;
}

constexpr GlyphRowMasks glyph_row_masks = make_glyph_row_masks();
static_assert(std::endian::native == std::endian::little, "glyph rows are drawn as words");

}  // namespace

void draw_text_cell(int row, int column, int character, int attribute) {
    if (row < 1 || row > screen.rows || column < 1 || column > screen.columns) return;
    auto code = static_cast<std::uint8_t>(character);
    constexpr std::uint64_t every_byte = 0x0101010101010101;
    std::uint64_t foreground = every_byte * static_cast<std::uint64_t>(attribute & 15);
    std::uint64_t background = every_byte * static_cast<std::uint64_t>((attribute >> 4) & 15);
    int top = (row - 1) * screen.cell_height;
    int left = (column - 1) * 8;
    const std::uint8_t* glyph = screen.cell_height == 14 ? glyphs_8x14[code] : glyphs_8x16[code];
    for (int line = 0; line < screen.cell_height; ++line) {
        std::uint64_t mask = glyph_row_masks.mask[glyph[line]];
        std::uint64_t pixels = (foreground & mask) | (background & ~mask);
        std::memcpy(&screen.pixel[top + line][left], &pixels, sizeof pixels);
    }
    screen.cell_character[row - 1][column - 1] = code;
    screen.cell_attribute[row - 1][column - 1] = static_cast<std::uint8_t>(attribute);
    ++screen.version;
}

int current_text_attribute() { return (blank_background() << 4) | screen.text_colour; }

void write_text_character(int character) {
    if (character == '\n') {
        screen.column = 1;
        move_to_next_row();
    } else if (character == '\r') {
        screen.column = 1;
    } else {
        draw_text_cell(screen.window.top + screen.row - 1, screen.window.left + screen.column - 1,
                       character, current_text_attribute());
        ++screen.column;
        if (screen.column > window_width()) {  // past the window's last column?
            screen.column = 1;
            move_to_next_row();
        }
    }
    ++screen.version;  // the cursor moved
}

// Wraps like out_text but never scrolls: what would pass the window's last
// cell is not shown.
void echo_typed_text(const char* text, std::size_t length) {
    int row = screen.row;
    int column = screen.column;
    for (std::size_t i = 0; i < length && row <= window_height(); ++i) {
        draw_text_cell(screen.window.top + row - 1, screen.window.left + column - 1,
                       static_cast<unsigned char>(text[i]), current_text_attribute());
        if (++column > window_width()) {
            column = 1;
            ++row;
        }
    }
}

void draw_text_row(int row, const char* text) {
    int width = window_width();
    char padded[max_text_columns + 1];
    std::snprintf(padded, sizeof padded, "%-*.*s", width, width, text);
    int saved_row = screen.row, saved_column = screen.column;
    screen.row = std::clamp(row, 1, window_height());
    screen.column = 1;
    echo_typed_text(padded, static_cast<std::size_t>(width));
    screen.row = saved_row;
    screen.column = saved_column;
    if (text[0] != '\0' && front_end().readout != nullptr) front_end().readout(text);
}

void set_text_window(int top, int left, int bottom, int right) {
    screen.window.top = std::clamp(top, 1, screen.rows);
    screen.window.left = std::clamp(left, 1, screen.columns);
    screen.window.bottom = std::clamp(bottom, screen.window.top, screen.rows);
    screen.window.right = std::clamp(right, screen.window.left, screen.columns);
    screen.row = 1;
    screen.column = 1;
    ++screen.version;
}

void set_text_position(int row, int column) {
    screen.row = std::clamp(row, 1, window_height());
    screen.column = std::clamp(column, 1, window_width());
    ++screen.version;
}

TextPosition get_text_position() { return {screen.row, screen.column}; }

void set_text_color(int colour) { screen.text_colour = colour & 15; }

// Text mode has no bright backgrounds: their bit would make the text blink.
void set_background_color(int colour) {
    screen.background = in_graphics_mode() ? colour & 15 : colour & 7;
}

void out_text(const char* text) {
    if (text == nullptr) return;
    hide_progress();  // the dialogue as the work's own output makes it
    std::size_t length = 0;
    for (; text[length] != '\0'; ++length) {
        write_text_character(static_cast<unsigned char>(text[length]));
    }
    if (!window_is_whole_screen()) {
        front_end().dialogue_output(text, length);
        keep_scroll_back(text, length, window_width());
    }
}
