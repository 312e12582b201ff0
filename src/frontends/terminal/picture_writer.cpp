// frontends/terminal/picture_writer.cpp: the changed cells of a picture written as
// escape sequences (positions, colours of 16 or true colour or the terminal's
// own, characters), and the cursor placed or hidden.
#include "frontends/terminal/picture_writer.h"

#include "display/palette.h"
#include "display/screen_modes.h"

namespace {

constexpr char32_t blank = U' ';
// The glyphs that draw the graph's pixels in cells (cell_picture.cpp).
constexpr char32_t braille_blank = 0x2800, braille_last = 0x28FF;
constexpr char32_t upper_half_block = 0x2580, left_half_block = 0x258C;

// The colour numbers in the order of the 16 ANSI colours: blue and red,
// cyan and brown trade places.
constexpr int ansi_colour[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

void put_colour(TerminalWriter* out, int colour, bool background, ColourDepth depth) {
    if (colour == terminal_own_colour) {
        put_text(out, background ? "49" : "39");
        return;
    }
    if (depth == ColourDepth::truecolour) {
        put_text(out, background ? "48;2;" : "38;2;");
        put_number(out, palette[colour].red);
        put_text(out, ";");
        put_number(out, palette[colour].green);
        put_text(out, ";");
        put_number(out, palette[colour].blue);
        return;
    }
    int ansi = ansi_colour[colour];
    put_number(out, (ansi < 8 ? 30 : 90 - 8) + ansi + (background ? 10 : 0));
}

// A blank written in one colour on the same colour hides the cursor of a
// terminal that shows it by swapping the cell's colours (mlterm): a blank
// gets a foreground that stands out from its background, which no pixel shows.
TerminalCell with_cursor_colours(TerminalCell cell) {
    if (cell.character == blank && cell.foreground == cell.background &&
        cell.background != terminal_own_colour) {
        bool light = cell.background == 7 || cell.background >= 8;
        cell.foreground = light ? black : 7;
    }
    return cell;
}

// Whether a cell draws the graph's ink: dots or half blocks of its pixels,
// or a blank in a colour other than the black ground.
bool holds_ink(const TerminalCell& cell) {
    char32_t c = cell.character;
    bool pixel_glyph =
        (c > braille_blank && c <= braille_last) || c == upper_half_block || c == left_half_block;
    return pixel_glyph || (c == blank && cell.background != black);
}

TerminalCell in_colouring(TerminalCell cell, Colouring colouring) {
    if (colouring == Colouring::screen) return cell;
    if (!holds_ink(cell)) return {cell.character, terminal_own_colour, terminal_own_colour};
    if (cell.background == black) cell.background = terminal_own_colour;
    return cell;
}

}  // namespace

void write_picture_changes(const TerminalPicture& wanted, TerminalPicture* shown, bool redraw_all,
                           ColourDepth depth, TerminalWriter* out, Colouring colouring) {
    bool everything = redraw_all || shown->rows != wanted.rows || shown->columns != wanted.columns;
    int foreground = -1, background = -1;  // the terminal's colours, unknown at first
    int at_row = -1, at_column = -1;       // where the terminal's cursor stands
    for (int row = 0; row < wanted.rows; ++row) {
        for (int column = 0; column < wanted.columns; ++column) {
            TerminalCell cell =
                with_cursor_colours(in_colouring(wanted.cell[row][column], colouring));
            if (!everything && cell == shown->cell[row][column]) continue;
            if (row != at_row || column != at_column) {
                put_text(out, "\x1b[");
                put_number(out, row + 1);
                put_text(out, ";");
                put_number(out, column + 1);
                put_text(out, "H");
            }
            if (cell.foreground != foreground || cell.background != background) {
                put_text(out, "\x1b[");
                put_colour(out, cell.foreground, false, depth);
                put_text(out, ";");
                put_colour(out, cell.background, true, depth);
                put_text(out, "m");
                foreground = cell.foreground;
                background = cell.background;
            }
            put_character(out, cell.character);
            at_row = row;
            at_column = column + 1;
            shown->cell[row][column] = cell;
        }
    }
    shown->rows = wanted.rows;
    shown->columns = wanted.columns;
    shown->top = wanted.top;
    shown->left = wanted.left;
    shown->height = wanted.height;
    shown->width = wanted.width;
    shown->cursor_row = wanted.cursor_row;
    shown->cursor_column = wanted.cursor_column;
    put_cursor(wanted, out);
}

void put_cursor(const TerminalPicture& picture, TerminalWriter* out) {
    if (picture.cursor_row < 0) {
        put_text(out, "\x1b[?25l");
        return;
    }
    put_text(out, "\x1b[");
    put_number(out, picture.cursor_row + 1);
    put_text(out, ";");
    put_number(out, picture.cursor_column + 1);
    put_text(out, "H\x1b[?25h");
}
