// tests/fuzz/image_fuzz.cpp: the image encoders of capture: a picture of
// colour numbers (from the input, 640 pixels a row, up to 480 rows) encoded
// as PCX scan lines and as a PNG image decodes back to the same colours; the
// PCX encoding stays within its limit, and the PNG holds the PCX palette.
#include <png.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "graph/pcx_image.h"
#include "graph/png_image.h"

namespace {

// The picture shared by the fuzz entry, which sets these three before anything else, and by
// colour_at, which reads them for both encoders.
const std::uint8_t* picture_data = nullptr;
std::size_t picture_size = 0;
int picture_height = 0;

// Colour of pixel (x, y): two to a byte of the input, repeated over the picture.
int colour_at(int x, int y) {
    // Pixels are counted row by row, two to a byte: (3, 1) is pixel 643, the low half of byte 321,
    // wrapped by the modulo when the input is shorter than the picture.
    std::size_t pixel = static_cast<std::size_t>(y) * pcx_width + x;
    std::uint8_t byte = picture_data[(pixel / 2) % picture_size];
    return pixel % 2 == 0 ? byte >> 4 : byte & 0x0F;
}

// Also handed to write_png_image as its row source, so the PCX and PNG encoders are fed the same
// colours.
void read_row(int y, std::uint8_t colour[pcx_width]) {
    for (int x = 0; x < pcx_width; ++x) colour[x] = static_cast<std::uint8_t>(colour_at(x, y));
}

// Undoes the run-length encoding and the bit planes of one scan line.
void check_pcx_line(int y, const std::uint8_t* encoded, std::size_t length) {
    std::uint8_t line[pcx_scan_line_size];
    std::size_t filled = 0;
    for (std::size_t i = 0; i < length;) {
        int count = 1;
        std::uint8_t value = encoded[i++];
        // A byte at or above 0xC0 is a run header whose excess over 0xC0 is the repeat count of
        // the byte after it: 0xC3 0x05 gives three bytes of 5; any other byte stands for itself
        // once.
        if (value >= 0xC0) {
            count = value - 0xC0;
            // A header with no value byte after it, or with a count of zero, cannot be decoded.
            if (i == length || count == 0)
                fuzz_failure("a PCX run is cut or empty", std::to_string(y));
            value = encoded[i++];
        }
        // Checked before the memset so that an overlong run is reported instead of writing past
        // line.
        if (filled + count > sizeof line) fuzz_failure("a PCX line runs long", std::to_string(y));
        std::memset(line + filled, value, count);
        filled += count;
    }
    if (filled != sizeof line) fuzz_failure("a PCX line is short", std::to_string(y));
    for (int x = 0; x < pcx_width; ++x) {
        int colour = 0;
        for (int plane = 0; plane < pcx_plane_count; ++plane) {
            // Plane p holds bit p of each colour, one bit a pixel, the leftmost pixel in a byte's
            // high bit: x = 10 reads byte 1 of each plane under mask 0x20.
            if (line[plane * pcx_plane_line_size + x / 8] & (0x80 >> (x % 8))) colour |= 1 << plane;
        }
        if (colour != colour_at(x, y)) {
            fuzz_failure("a PCX pixel decodes to another colour",
                         std::to_string(x) + "," + std::to_string(y));
        }
    }
}

void check_png(std::FILE* file) {
    std::rewind(file);
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng jumps back here on any read error, after which only the failure is reported.
    if (setjmp(png_jmpbuf(png))) fuzz_failure("libpng cannot read the PNG", "");
    png_init_io(png, file);
    png_read_info(png, info);
    if (png_get_image_width(png, info) != pcx_width ||
        static_cast<int>(png_get_image_height(png, info)) != picture_height ||
        png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE ||
        png_get_bit_depth(png, info) != 4) {
        fuzz_failure("the PNG is not 640 wide, as high, 4-bit indexed", "");
    }
    png_colorp palette = nullptr;
    int entries = 0;
    png_get_PLTE(png, info, &palette, &entries);
    if (entries < 16) fuzz_failure("the PNG palette has fewer than 16 colours", "");
    for (int i = 0; i < 16; ++i) {
        if (palette[i].red != pcx_palette[i][0] || palette[i].green != pcx_palette[i][1] ||
            palette[i].blue != pcx_palette[i][2]) {
            fuzz_failure("the PNG palette differs from the PCX palette", std::to_string(i));
        }
    }
    // Expands the 4-bit indices to a byte each, so row[x] is pixel x's colour; the row size is
    // taken only after png_read_update_info applies this.
    png_set_packing(png);  // one byte a pixel
    png_read_update_info(png, info);
    std::vector<png_byte> row(png_get_rowbytes(png, info));
    for (int y = 0; y < picture_height; ++y) {
        png_read_row(png, row.data(), nullptr);
        for (int x = 0; x < pcx_width; ++x) {
            if (row[x] != colour_at(x, y)) {
                fuzz_failure("a PNG pixel decodes to another colour",
                             std::to_string(x) + "," + std::to_string(y));
            }
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // At least one picture byte after the height byte, so the modulo in colour_at never divides by
    // zero, and no more than a picture of 480 rows needs.
    if (size < 2 || size > pcx_width / 2 * 480 + 1) return 0;
    // The first byte picks the height: 0 gives one row, 255 gives 256.
    picture_height = 1 + data[0] % 480;
    picture_data = data + 1;
    picture_size = size - 1;

    std::uint8_t colour[pcx_width];
    std::uint8_t encoded[pcx_encoded_line_limit + 16];
    std::memset(encoded, 0xEE, sizeof encoded);
    for (int y = 0; y < picture_height; ++y) {
        read_row(y, colour);
        std::size_t length = encode_scan_line(colour, encoded);
        // The limit is checked before decoding, on the length the encoder reports.
        if (length > pcx_encoded_line_limit) fuzz_failure("a PCX line passes its limit", "");
        check_pcx_line(y, encoded, length);
    }

    std::FILE* file = std::tmpfile();
    if (file == nullptr) fuzz_failure("no temporary file", "");
    if (!write_png_image(file, picture_height, read_row))
        fuzz_failure("the PNG is not written", "");
    // check_png rewinds the file itself before reading what was just written.
    check_png(file);
    std::fclose(file);
    return 0;
}
