// frontends/terminal/terminal_picture.h: the screen as a picture of terminal cells, and
// the bytes that bring a terminal from one picture to the next.
// Text cells become characters in their colours; the rest of the screen
// becomes braille or half-block cells, each in two colours. In a graphics mode
// a larger terminal gives each text cell more terminal cells (finer graphics,
// the text still packed to the left of its cells); a smaller one shares
// terminal cells between neighbouring text rows or columns, chosen where no
// text meets text.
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

struct TerminalPicture {
    int rows, columns;  // the terminal's size, at most the maxima
    TerminalCell cell[max_terminal_rows][max_terminal_columns];
    int top, left;                  // the screen's picture starts at this cell, 0-based
    int height, width;              // and takes this many rows and columns
    int cursor_row, cursor_column;  // 0-based; -1 when no cursor shows
};

// How the graphics of the screen are shown.
enum class GraphicsStyle {
    cells,  // braille and half blocks
    blank,  // blanks on black, where a sixel image is laid over them; text cells
            // stand one to one on the picture's first 80 columns and screen rows
};

// Draws `shown` into `picture` for a terminal of rows x columns cells, centred.
void compose_terminal_picture(const Screen& shown, CellCursor cursor, int rows, int columns,
                              GraphicsStyle style, TerminalPicture* picture);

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
// `redraw_all`), then places or hides the cursor; `shown` then equals `wanted`.
void write_picture_changes(const TerminalPicture& wanted, TerminalPicture* shown, bool redraw_all,
                           ColourDepth depth, TerminalWriter* out);
