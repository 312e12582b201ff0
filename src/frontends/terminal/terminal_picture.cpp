// frontends/terminal/terminal_picture.cpp: the picture's record, what the screen
// asks of a terminal (its text cells, the rows that hold text), and the choice
// between a picture of images and one of cells.
#include "frontends/terminal/terminal_picture.h"

#include <algorithm>
#include <cstring>

#include "display/glyphs.h"
#include "display/palette.h"
#include "display/screen_modes.h"
#include "frontends/terminal/cell_picture.h"
#include "frontends/terminal/image_picture.h"

// Compares every field, fills_cells included, so any change of an image's screen rows, pixel size,
// cells or scaling makes two images differ.
bool operator==(const PictureImage& a, const PictureImage& b) {
    return a.screen_top == b.screen_top && a.screen_bottom == b.screen_bottom &&
           a.width == b.width && a.height == b.height && a.row == b.row && a.column == b.column &&
           a.rows == b.rows && a.columns == b.columns && a.fills_cells == b.fills_cells;
}

bool operator==(const TerminalCell& a, const TerminalCell& b) {
    return a.character == b.character && a.foreground == b.foreground &&
           a.background == b.background;
}

bool terminal_shows_all_text(const Screen& shown, int rows, int columns) {
    // The initial mode counts as shown whatever the terminal's size.
    if (shown.mode == mode_initial) return true;
    return columns >= shown.columns && rows >= rows_holding_text(shown);
}

int rows_holding_text(const Screen& shown) {
    int count = 0;
    for (int row = 0; row < shown.rows; ++row) {
        bool text = false;
        for (int column = 0; column < shown.columns && !text; ++column) {
            text = cell_holds_text(shown, row, column);
        }
        // A row counts once some cell in it holds text, unless it repeats the row above; row 0 is
        // never checked for repeating. Example: three rows of text where row 2 repeats row 1 give
        // 2.
        count += text && !(row > 0 && row_repeats_previous(shown, row)) ? 1 : 0;
    }
    return count;
}

bool cell_holds_text(const Screen& shown, int row, int column) {
    int code = shown.cell_character[row][column];
    // Character 0 is an empty cell and never text.
    if (code == 0) return false;
    int attribute = shown.cell_attribute[row][column];
    // The low four bits are the foreground and the next four the background: attribute 0x1E gives
    // foreground 14 on background 1.
    int foreground = attribute & 15;
    int background = attribute >> 4 & 15;
    // A cell height of 14 picks the 8x14 glyphs; any other height picks 8x16.
    const std::uint8_t* glyph = shown.cell_height == 14 ? glyphs_8x14[code] : glyphs_8x16[code];
    for (int line = 0; line < shown.cell_height; ++line) {
        const std::uint8_t* pixels = &shown.pixel[row * shown.cell_height + line][column * 8];
        for (int bit = 0; bit < 8; ++bit) {
            int colour = (glyph[line] & (0x80 >> bit)) != 0 ? foreground : background;
            // One pixel that is not the glyph in the cell's own two colours, such as one drawn
            // over by graphics, means the cell no longer shows as text.
            if (pixels[bit] != colour) return false;
        }
    }
    return true;
}

// Whether screen row `row` (0-based, above 0) shows exactly what the row above it does.
bool row_repeats_previous(const Screen& shown, int row) {
    const std::uint8_t* above = shown.pixel[(row - 1) * shown.cell_height];
    const std::uint8_t* here = shown.pixel[row * shown.cell_height];
    for (int line = 0; line < shown.cell_height; ++line) {
        // Lines of pixels lie max_screen_width bytes apart, but only the screen's width of each is
        // compared.
        if (std::memcmp(above + line * max_screen_width, here + line * max_screen_width,
                        static_cast<std::size_t>(shown.width)) != 0) {
            return false;
        }
    }
    return true;
}

void clear_picture_cells(TerminalPicture* picture) {
    for (int row = 0; row < picture->rows; ++row) {
        std::fill(picture->cell[row], picture->cell[row] + picture->columns,
                  TerminalCell{U' ', black, black});
    }
}

void compose_terminal_picture(const Screen& shown, CellCursor cursor, int rows, int columns,
                              const ImageRoom* room, TerminalPicture* picture, CellGlyphs glyphs) {
    // Clamping keeps a zero or negative size at one cell and a huge one at the maxima.
    picture->rows = std::clamp(rows, 1, max_terminal_rows);
    picture->columns = std::clamp(columns, 1, max_terminal_columns);
    // Cells that neither composer writes stay blank on black.
    clear_picture_cells(picture);
    if (room != nullptr && shown.mode != mode_initial &&
        compose_image_picture(shown, cursor, *room, picture)) {
        return;
    }
    compose_cell_picture(shown, cursor, glyphs, picture);
}
