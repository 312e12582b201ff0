// frontends/terminal/terminal_image_drawing.cpp: the images of each frame,
// sent only when they moved or their pixels changed.
#include "frontends/terminal/terminal_image_drawing.h"

#include <algorithm>
#include <cstring>

#include "frontends/terminal/terminal_state.h"

// The room for images that the picture kind has; nullptr for cells. Sixel
// needs the cell size; kitty and iTerm2 scale an image to its cells without.
const ImageRoom* image_room() {
    static ImageRoom room;
    if (terminal.picture_kind == PictureKind::cells) return nullptr;
    room = {terminal.cell_pixel_width, terminal.cell_pixel_height, max_image_width,
            max_image_height, terminal.picture_kind != PictureKind::sixel};
    if (terminal.picture_kind == PictureKind::sixel) {
        if (room.cell_width == 0 || room.cell_height == 0) return nullptr;
        if (terminal.answers.sixel_width > 0) {
            room.max_width = std::min(room.max_width, terminal.answers.sixel_width);
            room.max_height = std::min(room.max_height, terminal.answers.sixel_height);
        }
    }
    return &room;
}

// Cells of the shown picture under images that move or go are marked unknown,
// so that the frame writes them again: over a sixel or iTerm2 image that
// takes the image's remains away.
void forget_cells_under_old_images() {
    const TerminalPicture& wanted = terminal.wanted_picture;
    TerminalPicture& shown = terminal.shown_picture;
    for (int i = 0; i < terminal.shown_image_count; ++i) {
        const PictureImage& image = shown.image[i];
        if (i < wanted.image_count && image == wanted.image[i]) continue;
        int bottom = std::min(image.row + image.rows, shown.rows);
        int right = std::min(image.column + image.columns, shown.columns);
        for (int row = std::max(image.row, 0); row < bottom; ++row) {
            for (int column = std::max(image.column, 0); column < right; ++column) {
                shown.cell[row][column].character = U'\uFFFF';
            }
        }
    }
}

namespace {

bool image_pixels_unchanged(const Screen& shown, const PictureImage& image) {
    if (terminal.image_pixels_width != shown.width) return false;
    for (int y = image.screen_top; y < image.screen_bottom; ++y) {
        if (std::memcmp(terminal.image_pixels[y], shown.pixel[y],
                        static_cast<std::size_t>(shown.width)) != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Sends the images that moved or changed, and takes away kitty images that
// went; true when it wrote any.
bool draw_images(const Screen& shown) {
    const TerminalPicture& wanted = terminal.wanted_picture;
    bool wrote = false;
    for (int i = 0; i < wanted.image_count; ++i) {
        const PictureImage& image = wanted.image[i];
        if (i < terminal.shown_image_count && image == terminal.shown_picture.image[i] &&
            image_pixels_unchanged(shown, image)) {
            continue;
        }
        put_text(&terminal.writer, "\x1b[");
        put_number(&terminal.writer, image.row + 1);
        put_text(&terminal.writer, ";");
        put_number(&terminal.writer, image.column + 1);
        put_text(&terminal.writer, "H");
        write_picture_image(shown, image, i + 1, terminal.picture_kind, terminal.through_tmux,
                            &terminal.writer);
        for (int y = image.screen_top; y < image.screen_bottom; ++y) {
            std::memcpy(terminal.image_pixels[y], shown.pixel[y],
                        static_cast<std::size_t>(shown.width));
        }
        wrote = true;
    }
    terminal.image_pixels_width = shown.width;
    if (terminal.picture_kind == PictureKind::kitty &&
        terminal.shown_image_count > wanted.image_count) {
        remove_kitty_images(wanted.image_count + 1, terminal.through_tmux, &terminal.writer);
    }
    std::copy(wanted.image, wanted.image + wanted.image_count, terminal.shown_picture.image);
    terminal.shown_picture.image_count = wanted.image_count;
    terminal.shown_image_count = wanted.image_count;
    return wrote;
}

// Takes every image off the terminal: a frame drawn whole sends them again.
void forget_images() {
    if (terminal.picture_kind == PictureKind::kitty && terminal.shown_image_count > 0) {
        remove_kitty_images(1, terminal.through_tmux, &terminal.writer);
    }
    terminal.shown_image_count = 0;
}
