// frontends/terminal/terminal_picture.cpp: the screen laid out on terminal cells, text
// cells as characters, graphics as braille or half blocks, and the escape
// sequences that bring the terminal from the picture it shows to a new one.
#include "frontends/terminal/terminal_picture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "display/code_page.h"
#include "display/glyphs.h"
#include "display/palette.h"
#include "display/screen_modes.h"
#include "frontends/terminal/terminal_writer.h"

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

// Whether screen row `row` (0-based, above 0) shows exactly what the row above it does.
bool row_repeats_previous(const Screen& shown, int row) {
    const std::uint8_t* above = shown.pixel[(row - 1) * shown.cell_height];
    const std::uint8_t* here = shown.pixel[row * shown.cell_height];
    for (int line = 0; line < shown.cell_height; ++line) {
        if (std::memcmp(above + line * max_screen_width, here + line * max_screen_width,
                        static_cast<std::size_t>(shown.width)) != 0) {
            return false;
        }
    }
    return true;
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
// another colour than the background.
TerminalCell draw_graphics_cell(const Screen& shown, const PixelBlock& block,
                                const long (&screen_count)[16]) {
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

// The colour numbers in the order of the 16 ANSI colours: blue and red,
// cyan and brown trade places.
constexpr int ansi_colour[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

void put_colour(TerminalWriter* out, int colour, bool background, ColourDepth depth) {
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

// Whether text cell (row, column) can stand as one terminal cell: a
// character, or a blank of the one colour all its pixels have. Sets `cell`.
bool cell_is_plain(const Screen& shown, int row, int column, TerminalCell* cell) {
    if (cell_holds_text(shown, row, column)) {
        int code = shown.cell_character[row][column];
        int attribute = shown.cell_attribute[row][column];
        *cell = {code_page_437[code], static_cast<std::uint8_t>(attribute & 15),
                 static_cast<std::uint8_t>(attribute >> 4 & 15)};
        return true;
    }
    std::uint8_t colour = shown.pixel[row * shown.cell_height][column * 8];
    for (int y = row * shown.cell_height; y < (row + 1) * shown.cell_height; ++y) {
        for (int x = column * 8; x < column * 8 + 8; ++x) {
            if (shown.pixel[y][x] != colour) return false;
        }
    }
    *cell = {blank, colour, colour};
    return true;
}

// A blank written in one colour on the same colour hides the cursor of a
// terminal that shows it by swapping the cell's colours (mlterm): a blank
// gets a foreground that stands out from its background, which no pixel shows.
TerminalCell with_cursor_colours(TerminalCell cell) {
    if (cell.character == blank && cell.foreground == cell.background) {
        bool light = cell.background == 7 || cell.background >= 8;
        cell.foreground = light ? black : 7;
    }
    return cell;
}

int divide_up(int a, int b) { return (a + b - 1) / b; }

// The size of each image at a scale of scale/4096 and the terminal rows it
// takes; false when they need more rows than `room_rows` or a side comes out
// below a pixel. With `stretched`, the image is made at the whole scale below
// (at least the screen's own size) and the terminal stretches it over the
// cells that the scale gives, so that its pixels stay evenly spaced.
bool size_images(const Screen& shown, const ImageRoom& room, int scale, bool stretched,
                 int room_rows, TerminalPicture* picture) {
    int used_rows = 0;
    for (int i = 0; i < picture->image_count; ++i) {
        PictureImage& image = picture->image[i];
        int screen_height = image.screen_bottom - image.screen_top;
        long scaled_width = static_cast<long>(shown.width) * scale / 4096;
        long scaled_height = static_cast<long>(screen_height) * scale / 4096;
        if (scaled_width < 1 || scaled_height < 1) return false;
        if (room.max_width > 0 && scaled_width > room.max_width) return false;
        if (room.max_height > 0 && scaled_height > room.max_height) return false;
        if (stretched) {
            int whole = std::max(scale / 4096, 1);
            image.width = shown.width * whole;
            image.height = screen_height * whole;
            image.columns = static_cast<int>(scaled_width / room.cell_width);
            image.rows =
                static_cast<int>((scaled_height + room.cell_height / 2) / room.cell_height);
            if (image.columns < 1 || image.rows < 1) return false;
        } else {
            image.width = static_cast<int>(scaled_width);
            image.height = static_cast<int>(scaled_height);
            image.rows = divide_up(image.height, room.cell_height);
            image.columns = divide_up(image.width, room.cell_width);
        }
        image.fills_cells = stretched;
        if (image.columns > picture->columns) return false;
        used_rows += image.rows;
    }
    return used_rows <= room_rows;
}

// Sizes the images to the room: the largest scale that fits, by a whole
// number where that fills most of the room (four fifths of the largest), else
// stretched by the terminal where it can, else by the fraction itself (down to
// half the screen's size). False where not even half fits.
bool size_images_to_room(const Screen& shown, const ImageRoom& room, int room_rows,
                         TerminalPicture* picture) {
    int width = std::min(picture->columns * room.cell_width,
                         room.max_width > 0 ? room.max_width : max_screen_width * 8);
    int fits = 0;  // the largest scale that fits, in 4096ths: sizes grow with it
    int too_large = width * 4096 / shown.width + 1;
    while (too_large - fits > 1) {
        int middle = (fits + too_large) / 2;
        if (size_images(shown, room, middle, false, room_rows, picture)) {
            fits = middle;
        } else {
            too_large = middle;
        }
    }
    if (fits < 2048) return false;  // cells show more than so small an image
    int whole = fits / 4096 * 4096;
    if (whole >= 4096 && whole * 5 >= fits * 4) {
        return size_images(shown, room, whole, false, room_rows, picture);
    }
    if (fits > 4096 && room.stretches) {
        return size_images(shown, room, fits, true, room_rows, picture);
    }
    return size_images(shown, room, fits, false, room_rows, picture);
}

void clear_cells(TerminalPicture* picture) {
    for (int row = 0; row < picture->rows; ++row) {
        std::fill(picture->cell[row], picture->cell[row] + picture->columns,
                  TerminalCell{blank, black, black});
    }
}

// Whether a row shows nothing: blank cells on black.
bool row_is_blank(const Screen& shown, const TerminalCell* cells) {
    for (int column = 0; column < shown.columns; ++column) {
        if (cells[column].character != blank || cells[column].background != black) return false;
    }
    return true;
}

// The rows of the graph area, above a dialogue window as wide as the
// screen, from the first that is not blank to the last; false when there is
// no such window or nothing above it.
bool graph_area_rows(const Screen& shown, const bool* plain_row,
                     const TerminalCell (*plain_cell)[max_text_columns], int* first, int* last) {
    const Rect& window = shown.window;
    if (window.left != 1 || window.right != shown.columns || window.top <= 1) {
        return false;
    }
    *first = -1;
    for (int row = 0; row < window.top - 1; ++row) {
        if (plain_row[row] && row_is_blank(shown, plain_cell[row])) continue;
        if (*first < 0) *first = row;
        *last = row;
    }
    return *first >= 0;
}

// Whether every text row's columns stand exactly on the image's: each image
// as wide as the screen's columns in cells, the terminal fitting it to them
// or its pixels filling them.
bool text_lines_up_with_images(const Screen& shown, const ImageRoom& room,
                               const TerminalPicture& picture) {
    for (int i = 0; i < picture.image_count; ++i) {
        const PictureImage& image = picture.image[i];
        bool exact = image.fills_cells ? image.columns == shown.columns
                                       : image.width == shown.columns * room.cell_width;
        if (!exact) return false;
    }
    return true;
}

// The picture with images, when the terminal has room for them. Each run of
// rows that holds graphics is an image; with `whole_graph_area`, so is the
// graph area above the dialogue with its label rows, that its labels stand
// where the screen has them when text cells would not line up with the image.
bool compose_image_picture(const Screen& shown, CellCursor cursor, const ImageRoom& room,
                           bool whole_graph_area, TerminalPicture* picture) {
    TerminalCell plain_cell[max_text_rows][max_text_columns];
    bool plain_row[max_text_rows];
    int plain_rows = 0;
    picture->image_count = 0;
    for (int row = 0; row < shown.rows; ++row) {
        plain_row[row] = true;
        for (int column = 0; column < shown.columns && plain_row[row]; ++column) {
            plain_row[row] = cell_is_plain(shown, row, column, &plain_cell[row][column]);
        }
    }
    int area_first = 0, area_last = -1;
    if (whole_graph_area &&
        graph_area_rows(shown, plain_row, plain_cell, &area_first, &area_last)) {
        std::fill(plain_row + area_first, plain_row + area_last + 1, false);
    }
    for (int row = 0; row < shown.rows; ++row) {
        if (plain_row[row]) {
            ++plain_rows;
        } else if (row > 0 && !plain_row[row - 1]) {
            picture->image[picture->image_count - 1].screen_bottom += shown.cell_height;
        } else {
            PictureImage& image = picture->image[picture->image_count++];
            image = {};
            image.screen_top = row * shown.cell_height;
            image.screen_bottom = (row + 1) * shown.cell_height;
        }
    }
    if (picture->image_count == 0 || picture->columns < shown.columns) return false;
    // An image that ends on the terminal's last row would scroll it.
    int spare = plain_row[shown.rows - 1] ? 0 : 1;
    int room_rows = picture->rows - plain_rows - spare;
    if (room.cell_width <= 0 || room.cell_height <= 0) {
        // The terminal scales each image to the cells of its text rows.
        for (int i = 0; i < picture->image_count; ++i) {
            PictureImage& image = picture->image[i];
            image.width = shown.width;
            image.height = image.screen_bottom - image.screen_top;
            image.rows = image.height / shown.cell_height;
            image.columns = shown.columns;
            image.fills_cells = true;
            room_rows -= image.rows;
        }
        if (room_rows < 0) return false;
    } else if (!size_images_to_room(shown, room, room_rows, picture)) {
        return false;
    }
    int height = plain_rows;
    int width = shown.columns;
    for (int i = 0; i < picture->image_count; ++i) {
        height += picture->image[i].rows;
        width = std::max(width, picture->image[i].columns);
    }
    picture->height = height;
    picture->width = width;
    picture->top = (picture->rows - spare - height) / 2;
    picture->left = (picture->columns - width) / 2;
    int text_left = (picture->columns - shown.columns) / 2;
    int terminal_row[max_text_rows];
    int at = picture->top;
    int next_image = 0;
    for (int row = 0; row < shown.rows; ++row) {
        terminal_row[row] = -1;
        if (plain_row[row]) {
            terminal_row[row] = at++;
            std::copy(plain_cell[row], plain_cell[row] + shown.columns,
                      picture->cell[terminal_row[row]] + text_left);
        } else if (row == 0 || plain_row[row - 1]) {
            PictureImage& image = picture->image[next_image++];
            image.row = at;
            image.column = (picture->columns - image.columns) / 2;
            at += image.rows;
        }
    }
    picture->cursor_row = picture->cursor_column = -1;
    if (!(cursor == no_cursor) && terminal_row[cursor.row - 1] >= 0) {
        picture->cursor_row = terminal_row[cursor.row - 1];
        picture->cursor_column = text_left + cursor.column - 1;
    }
    return true;
}

}  // namespace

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
        count += text && !(row > 0 && row_repeats_previous(shown, row)) ? 1 : 0;
    }
    return count;
}

bool cell_holds_text(const Screen& shown, int row, int column) {
    int code = shown.cell_character[row][column];
    if (code == 0) return false;
    int attribute = shown.cell_attribute[row][column];
    int foreground = attribute & 15;
    int background = attribute >> 4 & 15;
    const std::uint8_t* glyph = shown.cell_height == 14 ? glyphs_8x14[code] : glyphs_8x16[code];
    for (int line = 0; line < shown.cell_height; ++line) {
        const std::uint8_t* pixels = &shown.pixel[row * shown.cell_height + line][column * 8];
        for (int bit = 0; bit < 8; ++bit) {
            int colour = (glyph[line] & (0x80 >> bit)) != 0 ? foreground : background;
            if (pixels[bit] != colour) return false;
        }
    }
    return true;
}

void compose_terminal_picture(const Screen& shown, CellCursor cursor, int rows, int columns,
                              const ImageRoom* room, TerminalPicture* picture) {
    picture->rows = std::clamp(rows, 1, max_terminal_rows);
    picture->columns = std::clamp(columns, 1, max_terminal_columns);
    clear_cells(picture);
    if (room != nullptr && shown.mode != mode_initial) {
        // Labels as text where the text cells line up with the image, else in it.
        bool composed = compose_image_picture(shown, cursor, *room, false, picture);
        if (composed && !text_lines_up_with_images(shown, *room, *picture)) {
            clear_cells(picture);
            composed = compose_image_picture(shown, cursor, *room, true, picture);
            if (!composed) {
                clear_cells(picture);
                composed = compose_image_picture(shown, cursor, *room, false, picture);
            }
        }
        if (composed) return;
    }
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
                draw_graphics_cell(shown, block, screen_count);
        }
    }
    place_cursor(cursor, picture);
}

void write_picture_changes(const TerminalPicture& wanted, TerminalPicture* shown, bool redraw_all,
                           ColourDepth depth, TerminalWriter* out) {
    bool everything = redraw_all || shown->rows != wanted.rows || shown->columns != wanted.columns;
    int foreground = -1, background = -1;  // the terminal's colours, unknown at first
    int at_row = -1, at_column = -1;       // where the terminal's cursor stands
    for (int row = 0; row < wanted.rows; ++row) {
        for (int column = 0; column < wanted.columns; ++column) {
            TerminalCell cell = with_cursor_colours(wanted.cell[row][column]);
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
