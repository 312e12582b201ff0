// frontends/terminal/cell_picture.cpp: the screen laid out on terminal cells: its
// text rows and columns spread over the terminal's, text cells as
// characters, graphics as braille or half blocks.
#include "frontends/terminal/cell_picture.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "display/code_page.h"
#include "display/palette.h"
#include "display/screen_modes.h"

namespace {

constexpr char32_t blank = U' ';
constexpr char32_t upper_half_block = 0x2580;
constexpr char32_t left_half_block = 0x258C;
constexpr char32_t braille_blank = 0x2800;

// How the screen's text rows (or columns) are spread over the picture's
// terminal rows (or columns).
struct AxisLayout {
    int first[max_text_columns], last[max_text_columns];  // per screen unit, inclusive
    int owner[max_terminal_columns];                      // the screen unit of a terminal unit
    int pixel_begin[max_terminal_columns], pixel_end[max_terminal_columns];
};

// The different units holding text in the group that merging unit j would
// make (the group of unit j - 1 and the group of unit j): a unit that repeats
// the one before it exactly loses nothing in sharing its terminal unit.
int text_in_merged_group(int count, const bool* holds_text, const bool* repeats_previous,
                         const bool* merged, int j) {
    int first = j - 1;
    while (first > 0 && merged[first]) --first;
    int last = j;
    while (last + 1 < count && merged[last + 1]) ++last;
    int text = 0;
    for (int i = first; i <= last; ++i) {
        bool repeat = i > first && repeats_previous != nullptr && repeats_previous[i];
        text += holds_text[i] && !repeat ? 1 : 0;
    }
    return text;
}

// Marks `merges` screen units that share the terminal unit of the one before
// them: spread evenly over the axis, and moved where neither unit holds text
// when that is near. Two units of text share one only where nothing else is
// left (a terminal too small to show the text, where a notice stands instead).
void choose_merges(int count, int merges, const bool* holds_text, const bool* repeats_previous,
                   bool* merged) {
    std::fill(merged, merged + count, false);
    int reach = std::max(1, count / (2 * merges));  // a text clash weighs this much distance
    for (int k = 0; k < merges; ++k) {
        int target = std::clamp((2 * k + 1) * count / (2 * merges), 1, count - 1);
        int best = -1;
        int best_score = 0;
        for (int j = 1; j < count; ++j) {
            if (merged[j]) continue;
            int cost = text_in_merged_group(count, holds_text, repeats_previous, merged, j) > 1
                           ? 100
                       : holds_text[j - 1] || holds_text[j] ? 1
                                                            : 0;
            if (merged[j - 1] || (j + 1 < count && merged[j + 1])) cost += 2;  // three in one
            int score = cost * reach + std::abs(j - target);
            if (best < 0 || score < best_score) {
                best = j;
                best_score = score;
            }
        }
        merged[best] = true;
    }
}

// Spreads `count` screen units of `cell_size` pixels over `size` terminal
// units: bands of one or more terminal units each, or, with fewer terminal
// units than screen units, some neighbours sharing one.
void lay_out_axis(int count, int cell_size, int size, const bool* holds_text,
                  const bool* repeats_previous, AxisLayout* axis) {
    if (size >= count) {
        for (int i = 0; i < count; ++i) {
            axis->first[i] = i * size / count;
            axis->last[i] = (i + 1) * size / count - 1;
        }
    } else {
        bool merged[max_text_columns];
        choose_merges(count, count - size, holds_text, repeats_previous, merged);
        int unit = 0;
        for (int i = 0; i < count; ++i) {
            if (i > 0 && !merged[i]) ++unit;
            axis->first[i] = axis->last[i] = unit;
        }
    }
    for (int t = 0; t < size; ++t) {
        axis->pixel_begin[t] = count * cell_size;
        axis->pixel_end[t] = 0;
    }
    for (int i = 0; i < count; ++i) {
        int bands = axis->last[i] - axis->first[i] + 1;
        for (int k = 0; k < bands; ++k) {
            int t = axis->first[i] + k;
            int begin = i * cell_size + k * cell_size / bands;
            int end = std::max(i * cell_size + (k + 1) * cell_size / bands, begin + 1);
            axis->pixel_begin[t] = std::min(axis->pixel_begin[t], begin);
            axis->pixel_end[t] = std::max(axis->pixel_end[t], std::min(end, count * cell_size));
            axis->owner[t] = i;
        }
    }
}

// The picture's size in terminal cells. The text mode keeps one cell for each
// text cell. A graphics screen takes the shape of a 4:3 monitor, a terminal
// cell being about twice as high as wide, and never fewer cells than it has
// text cells while the terminal has them.
void choose_picture_size(const Screen& shown, int rows, int columns, int* height, int* width) {
    if (!(shown.mode == mode_ega || shown.mode == mode_vga)) {
        *width = std::min(columns, shown.columns);
        *height = std::min(rows, shown.rows);
        return;
    }
    *width = std::min(columns, std::max(shown.columns, rows * 8 / 3));
    *height = std::min(rows, std::max(shown.rows, *width * 3 / 8));
}

// What stands in each cell of the picture: a graphics cell, a blank of a text
// cell, or a character.
enum CellKind : std::uint8_t { graphics_cell, text_blank, text_character };

struct Composition {
    AxisLayout rows, columns;
    CellKind kind[max_terminal_rows][max_terminal_columns];
    int placed_column[max_text_rows][max_text_columns];  // picture column of a character, or -1
    bool holds_text[max_text_rows][max_text_columns];
};

Composition composition;

// The colour a graphics cell takes from a screen pixel: black where the pixel
// belongs to a text cell, whose character stands in a terminal row of its
// own (a label's pixels would otherwise come back as braille debris in a
// graphics row that shares them).
std::uint8_t graphics_pixel(const Screen& shown, int y, int x) {
    return composition.holds_text[y / shown.cell_height][x / 8] ? std::uint8_t{black}
                                                                : shown.pixel[y][x];
}

struct PixelBlock {
    int top, bottom, left, right;  // exclusive bottom and right
};

// Whether any pixel of the part of `block` given in quarters of its height and
// halves of its width differs from `background`. A part thinner than a pixel
// takes the pixel it starts in.
bool part_differs(const Screen& shown, const PixelBlock& block, int quarter, int half,
                  int background) {
    int height = block.bottom - block.top;
    int width = block.right - block.left;
    int top = std::min(block.top + height * quarter / 4, block.bottom - 1);
    int bottom = std::max(block.top + height * (quarter + 1) / 4, top + 1);
    int left = std::min(block.left + width * half / 2, block.right - 1);
    int right = std::max(block.left + width * (half + 1) / 2, left + 1);
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (graphics_pixel(shown, y, x) != background) return true;
        }
    }
    return false;
}

bool block_is_one_colour(const Screen& shown, const PixelBlock& block, int colour) {
    for (int y = block.top; y < block.bottom; ++y) {
        for (int x = block.left; x < block.right; ++x) {
            if (graphics_pixel(shown, y, x) != colour) return false;
        }
    }
    return true;
}

// A graphics cell: the commonest colour is its background. Of the others the
// one that is rarest in the graphics of the whole screen, for its share of
// the cell, is the foreground, so a curve shows where it crosses the grid
// (the brighter of equals). Two colours that split the block in halves give a
// half block, anything else braille dots where a part of the block holds
// another colour than the background; without braille, an upper half block
// whose halves take the foreground where any of their parts hold it.
TerminalCell draw_graphics_cell(const Screen& shown, const PixelBlock& block,
                                const long (&screen_count)[16], CellGlyphs glyphs) {
    int count[16] = {};
    for (int y = block.top; y < block.bottom; ++y) {
        for (int x = block.left; x < block.right; ++x) ++count[graphics_pixel(shown, y, x) & 15];
    }
    int background = 0;
    for (int colour = 1; colour < 16; ++colour) {
        if (count[colour] > count[background]) background = colour;
    }
    int foreground = -1;
    int colours = 0;
    for (int colour = 0; colour < 16; ++colour) {
        if (count[colour] == 0) continue;
        ++colours;
        if (colour == background) continue;
        // count / screen_count at least that of the foreground so far
        if (foreground < 0 || long{count[colour]} * screen_count[foreground] >=
                                  long{count[foreground]} * screen_count[colour]) {
            foreground = colour;
        }
    }
    auto back = static_cast<std::uint8_t>(background);
    if (foreground < 0) return {blank, back, back};
    auto fore = static_cast<std::uint8_t>(foreground);
    if (colours == 2) {
        int middle_y = (block.top + block.bottom) / 2;
        int middle_x = (block.left + block.right) / 2;
        PixelBlock upper = {block.top, middle_y, block.left, block.right};
        PixelBlock lower = {middle_y, block.bottom, block.left, block.right};
        PixelBlock left = {block.top, block.bottom, block.left, middle_x};
        PixelBlock right = {block.top, block.bottom, middle_x, block.right};
        auto top_colour = graphics_pixel(shown, block.top, block.left);
        auto left_colour = top_colour;
        auto bottom_colour = graphics_pixel(shown, block.bottom - 1, block.left);
        auto right_colour = graphics_pixel(shown, block.top, block.right - 1);
        if (middle_y > block.top && block_is_one_colour(shown, upper, top_colour) &&
            block_is_one_colour(shown, lower, bottom_colour)) {
            return {upper_half_block, top_colour, bottom_colour};
        }
        if (middle_x > block.left && block_is_one_colour(shown, left, left_colour) &&
            block_is_one_colour(shown, right, right_colour)) {
            return {left_half_block, left_colour, right_colour};
        }
    }
    // Braille dots 1-8: the left column top down is 1, 2, 3, 7; the right 4, 5, 6, 8.
    static constexpr int dot_bits[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};
    int dots = 0;
    for (int quarter = 0; quarter < 4; ++quarter) {
        for (int half = 0; half < 2; ++half) {
            if (part_differs(shown, block, quarter, half, background)) {
                dots |= dot_bits[quarter][half];
            }
        }
    }
    if (glyphs == CellGlyphs::half_blocks) {
        std::uint8_t upper = (dots & 0x1B) != 0 ? fore : back;  // dots 1, 2, 4, 5
        std::uint8_t lower = (dots & 0xE4) != 0 ? fore : back;  // dots 3, 6, 7, 8
        return {upper_half_block, upper, lower};
    }
    return {braille_blank + static_cast<char32_t>(dots), fore, back};
}

// Where screen rows share terminal rows, the graphics cells of the rows from
// the first to the last that hold graphics take even shares of those rows'
// pixels instead of whole screen rows, so that the graph keeps its
// proportions; text cells keep their rows.
void resample_graphics_rows_evenly(const Screen& shown) {
    int first = -1, last = -1;
    for (int row = 0; row < shown.rows; ++row) {
        bool graphics = false;
        for (int column = 0; column < shown.columns && !graphics; ++column) {
            if (composition.holds_text[row][column]) continue;
            for (int y = row * shown.cell_height; y < (row + 1) * shown.cell_height && !graphics;
                 ++y) {
                const std::uint8_t* line = &shown.pixel[y][column * 8];
                graphics = std::any_of(line, line + 8, [](std::uint8_t c) { return c != black; });
            }
        }
        if (graphics) {
            if (first < 0) first = row;
            last = row;
        }
    }
    if (first < 0) return;
    AxisLayout& rows = composition.rows;
    int top = rows.first[first];
    int count = rows.last[last] - top + 1;
    int pixel_top = first * shown.cell_height;
    int pixels = (last + 1 - first) * shown.cell_height;
    for (int t = top; t < top + count; ++t) {
        rows.pixel_begin[t] = pixel_top + (t - top) * pixels / count;
        rows.pixel_end[t] =
            std::max(pixel_top + (t - top + 1) * pixels / count, rows.pixel_begin[t] + 1);
    }
}

void put_text_blank(TerminalPicture* picture, int row, int column, int attribute) {
    if (composition.kind[row][column] != graphics_cell) return;  // text of a shared row stays
    auto background = static_cast<std::uint8_t>(attribute >> 4 & 15);
    picture->cell[picture->top + row][picture->left + column] = {blank, background, background};
    composition.kind[row][column] = text_blank;
}

// A character goes where a blank or a space stands; of two characters that
// share a cell the first stays.
void put_text_character(TerminalPicture* picture, int row, int column, int code, int attribute) {
    TerminalCell& cell = picture->cell[picture->top + row][picture->left + column];
    if (composition.kind[row][column] == text_character && cell.character != blank) return;
    cell = {code == 0 ? blank : code_page_437[code], static_cast<std::uint8_t>(attribute & 15),
            static_cast<std::uint8_t>(attribute >> 4 & 15)};
    composition.kind[row][column] = text_character;
}

// The runs of text cells of each screen row: a run whose terminal columns
// hold all of its characters has them side by side from its first column;
// each other character stands in the first column of its own cell.
void place_text(const Screen& shown, TerminalPicture* picture) {
    const AxisLayout& rows = composition.rows;
    const AxisLayout& columns = composition.columns;
    for (int row = 0; row < shown.rows; ++row) {
        for (int start = 0; start < shown.columns;) {
            if (!composition.holds_text[row][start]) {
                ++start;
                continue;
            }
            int end = start;
            while (end < shown.columns && composition.holds_text[row][end]) ++end;
            int span_first = columns.first[start];
            int span_last = columns.last[end - 1];
            for (int band = rows.first[row]; band <= rows.last[row]; ++band) {
                for (int column = span_first; column <= span_last; ++column) {
                    put_text_blank(picture, band, column,
                                   shown.cell_attribute[row][columns.owner[column]]);
                }
            }
            bool side_by_side = span_last - span_first + 1 >= end - start;
            for (int i = start; i < end; ++i) {
                int column = side_by_side ? span_first + (i - start) : columns.first[i];
                put_text_character(picture, rows.first[row], column, shown.cell_character[row][i],
                                   shown.cell_attribute[row][i]);
                composition.placed_column[row][i] = column;
            }
            start = end;
        }
    }
}

void place_cursor(CellCursor cursor, TerminalPicture* picture) {
    picture->cursor_row = picture->cursor_column = -1;
    if (cursor == no_cursor) return;
    int row = cursor.row - 1;
    int column = cursor.column - 1;
    // After a character packed to the left, the cursor follows it.
    int at = column > 0 && composition.placed_column[row][column - 1] >= 0
                 ? composition.placed_column[row][column - 1] + 1
                 : composition.columns.first[column];
    picture->cursor_row = picture->top + composition.rows.first[row];
    picture->cursor_column = picture->left + std::min(at, picture->width - 1);
}

}  // namespace

void compose_cell_picture(const Screen& shown, CellCursor cursor, CellGlyphs glyphs,
                          TerminalPicture* picture) {
    picture->image_count = 0;
    choose_picture_size(shown, picture->rows, picture->columns, &picture->height, &picture->width);
    picture->top = (picture->rows - picture->height) / 2;
    picture->left = (picture->columns - picture->width) / 2;
    picture->cursor_row = picture->cursor_column = -1;
    if (shown.mode == mode_initial) return;  // the start mode shows nothing

    bool row_holds_text[max_text_rows] = {};
    bool column_holds_text[max_text_columns] = {};
    for (int row = 0; row < shown.rows; ++row) {
        for (int column = 0; column < shown.columns; ++column) {
            bool text = cell_holds_text(shown, row, column);
            composition.holds_text[row][column] = text;
            composition.placed_column[row][column] = -1;
            row_holds_text[row] = row_holds_text[row] || text;
            column_holds_text[column] = column_holds_text[column] || text;
        }
    }
    bool row_repeats[max_text_rows] = {};
    for (int row = 1; row < shown.rows; ++row) row_repeats[row] = row_repeats_previous(shown, row);
    lay_out_axis(shown.rows, shown.cell_height, picture->height, row_holds_text, row_repeats,
                 &composition.rows);
    if (picture->height < shown.rows) resample_graphics_rows_evenly(shown);
    lay_out_axis(shown.columns, 8, picture->width, column_holds_text, nullptr,
                 &composition.columns);
    for (int row = 0; row < picture->height; ++row) {
        std::fill(composition.kind[row], composition.kind[row] + picture->width, graphics_cell);
    }
    place_text(shown, picture);
    long screen_count[16] = {};  // pixels of each colour outside text cells
    for (int row = 0; row < shown.rows; ++row) {
        for (int column = 0; column < shown.columns; ++column) {
            if (composition.holds_text[row][column]) continue;
            for (int y = row * shown.cell_height; y < (row + 1) * shown.cell_height; ++y) {
                for (int x = column * 8; x < column * 8 + 8; ++x)
                    ++screen_count[shown.pixel[y][x] & 15];
            }
        }
    }
    for (int row = 0; row < picture->height; ++row) {
        for (int column = 0; column < picture->width; ++column) {
            if (composition.kind[row][column] != graphics_cell) continue;
            PixelBlock block = {composition.rows.pixel_begin[row], composition.rows.pixel_end[row],
                                composition.columns.pixel_begin[column],
                                composition.columns.pixel_end[column]};
            picture->cell[picture->top + row][picture->left + column] =
                draw_graphics_cell(shown, block, screen_count, glyphs);
        }
    }
    place_cursor(cursor, picture);
}
