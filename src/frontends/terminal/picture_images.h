// frontends/terminal/picture_images.h: the images of a picture in the forms
// terminals take them: sixel, the kitty graphics protocol and iTerm2's
// inline images (both as PNG files), each written at the terminal's cursor,
// optionally wrapped for tmux to pass on to the terminal it runs in.
#pragma once

#include <cstdint>

#include "display/screen.h"
#include "frontends/terminal/terminal_picture.h"
#include "frontends/terminal/terminal_writer.h"

enum class PictureKind { cells, kitty, iterm, sixel };

// Image sizes beyond these are cut to them.
constexpr int max_image_width = 4096;
constexpr int max_image_height = 4096;

// The colours of image row `y` (0-based) of `image`: each image pixel takes
// the first colour other than black among the screen pixels it covers, black
// where there is none, so a line one pixel thin stays whole in a smaller
// image.
void sample_image_row(const Screen& shown, const PictureImage& image, int y, std::uint8_t* colours);

// Writes image `id` (1 and up) of the picture at the terminal's cursor in
// `kind`'s form (never cells), replacing the image that had the id. The
// cursor stays where it is with kitty and iTerm2; sixel moves it. Inside
// tmux (`through_tmux`) the image passes to the outer terminal.
void write_picture_image(const Screen& shown, const PictureImage& image, int id, PictureKind kind,
                         bool through_tmux, TerminalWriter* out);

// Takes kitty images `first_id` and up off the terminal (placements and data).
void remove_kitty_images(int first_id, bool through_tmux, TerminalWriter* out);

// The image as a PNG file of 16 palette colours; its length, 0 when it does
// not fit `size` bytes.
std::size_t encode_png(const Screen& shown, const PictureImage& image, unsigned char* file,
                       std::size_t size);
