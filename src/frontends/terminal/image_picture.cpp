// frontends/terminal/image_picture.cpp: the picture with its graphics as images
// sized to the terminal's room, the text rows around them as characters.
#include "frontends/terminal/image_picture.h"

#include <algorithm>

#include "display/code_page.h"
#include "display/screen_modes.h"

namespace {

constexpr char32_t blank = U' ';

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

// The screen's rows as the picture of images takes them: the text rows that
// stand as characters (`plain_row`, with their cells), and the images, one
// for each run of other rows; with `whole_graph_area`, the graph area above
// the dialogue with its label rows is one image. Returns the rows of text.
int find_image_rows(const Screen& shown, bool whole_graph_area, bool* plain_row,
                    TerminalCell (*plain_cell)[max_text_columns], TerminalPicture* picture) {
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
    int plain_rows = 0;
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
    return plain_rows;
}

// Sizes the images to the `room_rows` terminal rows they may take: where the
// terminal's cells have no known pixels, it scales each image to the cells
// of its screen rows.
bool size_images_to_rows(const Screen& shown, const ImageRoom& room, int room_rows,
                         TerminalPicture* picture) {
    if (room.cell_width > 0 && room.cell_height > 0) {
        return size_images_to_room(shown, room, room_rows, picture);
    }
    for (int i = 0; i < picture->image_count; ++i) {
        PictureImage& image = picture->image[i];
        image.width = shown.width;
        image.height = image.screen_bottom - image.screen_top;
        image.rows = image.height / shown.cell_height;
        image.columns = shown.columns;
        image.fills_cells = true;
        room_rows -= image.rows;
    }
    return room_rows >= 0;
}

// Places the text rows and the sized images from the top of the picture
// (`spare` rows left at its foot), centred, and the cursor among the text.
void place_rows_and_images(const Screen& shown, CellCursor cursor, const bool* plain_row,
                           const TerminalCell (*plain_cell)[max_text_columns], int plain_rows,
                           int spare, TerminalPicture* picture) {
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
}

// The picture with images, when the terminal has room for them; with
// `whole_graph_area`, the graph area above the dialogue with its label rows
// is one image, that its labels stand where the screen has them when text
// cells would not line up with the image.
bool lay_out_images(const Screen& shown, CellCursor cursor, const ImageRoom& room,
                    bool whole_graph_area, TerminalPicture* picture) {
    TerminalCell plain_cell[max_text_rows][max_text_columns];
    bool plain_row[max_text_rows];
    int plain_rows = find_image_rows(shown, whole_graph_area, plain_row, plain_cell, picture);
    if (picture->image_count == 0 || picture->columns < shown.columns) return false;
    // An image that ends on the terminal's last row would scroll it.
    int spare = plain_row[shown.rows - 1] ? 0 : 1;
    if (!size_images_to_rows(shown, room, picture->rows - plain_rows - spare, picture)) {
        return false;
    }
    place_rows_and_images(shown, cursor, plain_row, plain_cell, plain_rows, spare, picture);
    return true;
}

}  // namespace

bool compose_image_picture(const Screen& shown, CellCursor cursor, const ImageRoom& room,
                           TerminalPicture* picture) {
    // Labels as text where the text cells line up with the image, else in it.
    bool composed = lay_out_images(shown, cursor, room, false, picture);
    if (composed && !text_lines_up_with_images(shown, room, *picture)) {
        clear_picture_cells(picture);
        composed = lay_out_images(shown, cursor, room, true, picture);
        if (!composed) {
            clear_picture_cells(picture);
            composed = lay_out_images(shown, cursor, room, false, picture);
        }
    }
    return composed;
}
