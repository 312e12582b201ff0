// graph/png_image.cpp: the PNG image of a capture, written with libpng: one
// 4-bit palette index per pixel, two pixels to a byte, the left one in the
// high half. libpng reports a failure (a write error included) by jumping
// back to the setjmp here, so nothing in this function may need destroying.
#include "graph/png_image.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>

namespace {

constexpr int palette_size = 16;
constexpr int bits_per_pixel = 4;
constexpr int row_bytes = pcx_width * bits_per_pixel / 8;

// libpng's warnings (none are expected for this simple image) are not the
// user's business; its errors (a write that failed) end the write without a
// word on standard error, which the terminal's screen would show, and are
// reported by capture.
void ignore_warning(png_structp, png_const_charp) {}
[[noreturn]] void stop_writing(png_structp png, png_const_charp) { png_longjmp(png, 1); }

}  // namespace

bool write_png_image(std::FILE* file, int height, PictureRowReader read_row) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, stop_writing, ignore_warning);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, pcx_width, static_cast<png_uint_32>(height), bits_per_pixel,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_color palette[palette_size];
    for (int i = 0; i < palette_size; ++i) {
        palette[i].red = pcx_palette[i][0];
        palette[i].green = pcx_palette[i][1];
        palette[i].blue = pcx_palette[i][2];
    }
    png_set_PLTE(png, info, palette, palette_size);
    // A graph is long runs of one colour: the fastest level packs it to a
    // few kilobytes, in a third of the default level's time.
    png_set_compression_level(png, Z_BEST_SPEED);
    png_write_info(png, info);

    std::uint8_t colour[pcx_width];
    png_byte packed[row_bytes];
    for (int y = 0; y < height; ++y) {
        read_row(y, colour);
        for (int i = 0; i < row_bytes; ++i) {
            packed[i] =
                static_cast<png_byte>((colour[2 * i] & 0x0F) << 4 | (colour[2 * i + 1] & 0x0F));
        }
        png_write_row(png, packed);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}
