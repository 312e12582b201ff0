// frontends/terminal/terminal_picture.h: the screen as a picture of terminal cells, and
// the bytes that bring a terminal from one picture to the next.
// Text cells become characters in their colours; the rest of the screen
// becomes either braille or half-block cells, each in two colours, or images.
// With cells, in a graphics mode a larger terminal gives each text cell more
// terminal cells (finer graphics, the text still packed to the left of its
// cells); a smaller one shares terminal cells between neighbouring text rows
// or columns, chosen where no text meets text. With images, each run of
// screen rows that holds graphics is one image over blank cells, scaled to
// the room the terminal has; every other row stays characters, one terminal
// cell for each text cell, so text never depends on an image to be read;
// where the text cells would not line up with an image, the graph area's
// label rows are part of it, so that every label stands where the screen
// puts it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "display/screen.h"
#include "display/typed_input.h"
#include "frontends/terminal/terminal_writer.h"

// Terminals beyond this size show the picture in this part of them.
constexpr int max_terminal_rows = 200;
constexpr int max_terminal_columns = 400;

struct TerminalCell {
    char32_t character;
    std::uint8_t foreground, background;  // colour numbers 0-15
};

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

// Draws `shown` into `picture` for a terminal of rows x columns cells, centred:
// its graphics as images when `room` is given and they fit there, else as
// cells.
void compose_terminal_picture(const Screen& shown, CellCursor cursor, int rows, int columns,
                              const ImageRoom* room, TerminalPicture* picture);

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

enum class ColourDepth { ansi16, truecolour };

// Places the terminal's cursor where `picture` has it, or hides it.
void put_cursor(const TerminalPicture& picture, TerminalWriter* out);

// Writes what differs between `wanted` and `shown` (everything with
// `redraw_all`), then places or hides the cursor; `shown` then equals `wanted`
// in its cells. Images are the caller's.
void write_picture_changes(const TerminalPicture& wanted, TerminalPicture* shown, bool redraw_all,
                           ColourDepth depth, TerminalWriter* out);
