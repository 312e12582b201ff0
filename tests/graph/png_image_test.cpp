// Tests the PNG writer of captures: read back with libpng, the image holds
// the rows it was given as 4-bit palette indices with the capture palette;
// a failed write is told to the caller.
#include "graph/png_image.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <vector>

namespace {

constexpr int test_height = 37;

// Every colour in every column position, different in each row.
void pattern_row(int y, std::uint8_t colour[pcx_width]) {
    for (int x = 0; x < pcx_width; ++x) colour[x] = static_cast<std::uint8_t>((x / 3 + 5 * y) % 16);
}

struct ReadBack {
    png_uint_32 width = 0, height = 0;
    int bit_depth = 0, colour_type = 0;
    std::vector<png_color> palette;
    std::vector<std::vector<std::uint8_t>> rows;  // one index per pixel
};

ReadBack read_png(std::FILE* file) {
    ReadBack image;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        ADD_FAILURE() << "libpng cannot read the image";
        return image;
    }
    unsigned char header[26];
    if (std::fread(header, 1, sizeof header, file) == sizeof header) {
        image.bit_depth = header[24];  // as stored, before any unpacking
        image.colour_type = header[25];
    }
    std::rewind(file);
    png_init_io(png, file);
    png_read_png(png, info, PNG_TRANSFORM_PACKING, nullptr);  // one byte per index
    image.width = png_get_image_width(png, info);
    image.height = png_get_image_height(png, info);
    png_colorp palette = nullptr;
    int entries = 0;
    png_get_PLTE(png, info, &palette, &entries);
    image.palette.assign(palette, palette + entries);
    png_bytepp rows = png_get_rows(png, info);
    for (png_uint_32 y = 0; y < image.height; ++y)
        image.rows.emplace_back(rows[y], rows[y] + image.width);
    png_destroy_read_struct(&png, &info, nullptr);
    return image;
}

TEST(PngImage, HoldsTheRowsAsIndicesWithThePalette) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(write_png_image(file, test_height, pattern_row));
    std::rewind(file);
    ReadBack image = read_png(file);
    std::fclose(file);

    EXPECT_EQ(image.width, static_cast<png_uint_32>(pcx_width));
    EXPECT_EQ(image.height, static_cast<png_uint_32>(test_height));
    EXPECT_EQ(image.bit_depth, 4);
    EXPECT_EQ(image.colour_type, PNG_COLOR_TYPE_PALETTE);
    ASSERT_EQ(image.palette.size(), 16u);
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(image.palette[i].red, pcx_palette[i][0]);
        EXPECT_EQ(image.palette[i].green, pcx_palette[i][1]);
        EXPECT_EQ(image.palette[i].blue, pcx_palette[i][2]);
    }
    ASSERT_EQ(image.rows.size(), static_cast<std::size_t>(test_height));
    std::uint8_t expected[pcx_width];
    for (int y = 0; y < test_height; ++y) {
        SCOPED_TRACE(y);
        pattern_row(y, expected);
        EXPECT_EQ(image.rows[y], std::vector<std::uint8_t>(expected, expected + pcx_width));
    }
}

// A device that takes nothing, unbuffered so that the first write fails: the
// writer says so instead of claiming success.
TEST(PngImage, FailedWriteIsReported) {
    std::FILE* full = std::fopen("/dev/full", "wb");
    if (full == nullptr) GTEST_SKIP() << "no /dev/full";
    std::setvbuf(full, nullptr, _IONBF, 0);
    EXPECT_FALSE(write_png_image(full, test_height, pattern_row));
    std::fclose(full);
}

}  // namespace
