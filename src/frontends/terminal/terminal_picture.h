// frontends/terminal/terminal_picture.h: the screen as a picture of terminal
// cells, and what the screen asks of a terminal. Text cells become
// characters in their colours; the rest of the screen becomes either images
// (image_picture.h), where the terminal shows them and has room, or braille
// and half-block cells (cell_picture.h). picture_writer.h brings a terminal
// from one picture to the next.
#pragma once

#include <cstddef>
#include <cstdint>

#include "display/screen.h"
#include "display/typed_input.h"

// Terminals beyond this size show the picture in this part of them.
constexpr int max_terminal_rows = 200;
constexpr int max_terminal_columns = 400;

struct TerminalCell {
    char32_t character;
    std::uint8_t foreground, background;  // colour numbers 0-15, or terminal_own_colour
};

// A cell's colour that is none of the screen's: the terminal's own
// foreground or background (picture_writer.h, Colouring::ink_only).
constexpr std::uint8_t terminal_own_colour = 16;

bool operator==(const TerminalCell& a, const TerminalCell& b);

// What a terminal that shows images tells of its pixels.
struct ImageRoom {
    int cell_width, cell_height;  // a terminal cell's pixels; 0 when unknown, and then
                                  // the terminal scales each image to its cells
    int max_width, max_height;    // the largest image it shows; 0 when it sets no limit
    bool stretches;               // it stretches an image over given cells (kitty, iTerm2)
};

// One image of a picture: the screen's pixel rows screen_top to before
// screen_bottom, all columns, scaled to width x height pixels, laid over the
// terminal cells from (row, column) on, rows x columns of them (0-based).
struct PictureImage {
    int screen_top, screen_bottom;
    int width, height;
    int row, column, rows, columns;
    // The terminal scales it to its cells (their pixels are unknown, or it is
    // stretched by a fraction from a whole multiple of the screen's pixels).
    bool fills_cells;
};

bool operator==(const PictureImage& a, const PictureImage& b);

// Rows of graphics alternate at most with rows of text.
constexpr int max_picture_images = max_text_rows / 2 + 1;

struct TerminalPicture {
    int rows, columns;  // the terminal's size, at most the maxima
    TerminalCell cell[max_terminal_rows][max_terminal_columns];
    int top, left;                  // the screen's picture starts at this cell, 0-based
    int height, width;              // and takes this many rows and columns
    int cursor_row, cursor_column;  // 0-based; -1 when no cursor shows
    int image_count;                // 0 when the graphics are cells
    PictureImage image[max_picture_images];
};

// The characters a terminal's font has for graphics cells: braille patterns
// and half blocks (most), or half blocks alone (the Linux console's).
enum class CellGlyphs { braille, half_blocks };

// Draws `shown` into `picture` for a terminal of rows x columns cells, centred:
// its graphics as images when `room` is given and they fit there, else as
// cells of `glyphs`.
void compose_terminal_picture(const Screen& shown, CellCursor cursor, int rows, int columns,
                              const ImageRoom* room, TerminalPicture* picture,
                              CellGlyphs glyphs = CellGlyphs::braille);

// Whether a terminal of rows x columns shows every text cell of `shown` apart
// from the others: it has a column for each screen column and a row for each
// screen row that holds text (rows of graphics alone, and a row the same as
// the one above, may share a row).
bool terminal_shows_all_text(const Screen& shown, int rows, int columns);
// The screen rows with a text cell; a row that repeats the one above it
// exactly is not counted, since the two can share a terminal row.
int rows_holding_text(const Screen& shown);

// Whether the text cell at 0-based screen row and column shows as a character:
// it holds one, and its pixels are still that character's glyph.
bool cell_holds_text(const Screen& shown, int row, int column);

// Whether screen row `row` (0-based, above 0) shows exactly what the row
// above it does.
bool row_repeats_previous(const Screen& shown, int row);

// Makes every cell of `picture` (its rows and columns) a blank on black.
void clear_picture_cells(TerminalPicture* picture);
