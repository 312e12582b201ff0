// graph/png_image_deflate.cpp: the PNG image of a capture for builds without
// a compression library (the web page): the same 4-bit indexed picture as
// png_image.cpp, its pixel data compressed by the program's own deflate
// (graph/deflate.h), or in deflate's stored blocks where that would not be
// smaller. Any PNG reader shows the same pixels. The build takes this file
// or png_image.cpp, never both.
#include <array>
#include <cstddef>
#include <cstdint>

#include "display/screen.h"
#include "graph/deflate.h"
#include "graph/png_image.h"

namespace {

constexpr int bits_per_pixel = 4;
constexpr int row_bytes = pcx_width * bits_per_pixel / 8;
constexpr std::size_t stored_block_limit = 65535;  // deflate's longest stored block

constexpr std::array<std::uint32_t, 256> make_crc_table() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}
constexpr std::array<std::uint32_t, 256> crc_table = make_crc_table();

// The picture's rows, each its filter byte and packed pixels, and the zlib
// stream made of them.
struct PngData {
    std::uint8_t rows[max_screen_height * (1 + row_bytes)];
    std::uint8_t compressed[max_screen_height * (1 + row_bytes)];
};

PngData png_data;

// Writes bytes to the file, keeping the CRC of the chunk being written;
// remembers a failed write.
struct PngWriter {
    std::FILE* file;
    bool written = true;
    std::uint32_t crc = 0;

    void raw(const std::uint8_t* bytes, std::size_t count) {
        written = written && std::fwrite(bytes, 1, count, file) == count;
    }
    void chunk_bytes(const std::uint8_t* bytes, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i)
            crc = crc_table[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
        raw(bytes, count);
    }
    void chunk_u32(std::uint32_t value) {
        const std::uint8_t bytes[4] = {
            static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
            static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
        chunk_bytes(bytes, 4);
    }
    // The length (not in the CRC), then the type, which starts the CRC.
    void begin_chunk(const char type[4], std::uint32_t length) {
        const std::uint8_t bytes[4] = {
            static_cast<std::uint8_t>(length >> 24), static_cast<std::uint8_t>(length >> 16),
            static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length)};
        raw(bytes, 4);
        crc = 0xFFFFFFFFu;
        chunk_bytes(reinterpret_cast<const std::uint8_t*>(type), 4);
    }
    void end_chunk() {
        std::uint32_t sum = crc ^ 0xFFFFFFFFu;
        const std::uint8_t bytes[4] = {
            static_cast<std::uint8_t>(sum >> 24), static_cast<std::uint8_t>(sum >> 16),
            static_cast<std::uint8_t>(sum >> 8), static_cast<std::uint8_t>(sum)};
        raw(bytes, 4);
    }
};

// The rows as one IDAT chunk of a zlib stream in stored blocks, which split
// where the limit falls.
void write_stored(PngWriter& png, const std::uint8_t* data, std::size_t size) {
    const std::size_t blocks = size == 0 ? 1 : (size + stored_block_limit - 1) / stored_block_limit;
    png.begin_chunk("IDAT", static_cast<std::uint32_t>(2 + blocks * 5 + size + 4));
    const std::uint8_t zlib_header[2] = {0x78, 0x01};  // deflate, 32 KB window, no dictionary
    png.chunk_bytes(zlib_header, sizeof zlib_header);
    std::size_t left = size;
    do {
        std::size_t length = left < stored_block_limit ? left : stored_block_limit;
        auto inverse = static_cast<std::uint16_t>(~length);
        const std::uint8_t block_header[5] = {
            static_cast<std::uint8_t>(length == left ? 1 : 0),  // the final block?
            static_cast<std::uint8_t>(length & 0xFF), static_cast<std::uint8_t>(length >> 8),
            static_cast<std::uint8_t>(inverse & 0xFF), static_cast<std::uint8_t>(inverse >> 8)};
        png.chunk_bytes(block_header, sizeof block_header);
        png.chunk_bytes(data + (size - left), length);
        left -= length;
    } while (left > 0);
    png.chunk_u32(adler32_of(data, size));
    png.end_chunk();
}

}  // namespace

bool write_png_image(std::FILE* file, int height, PictureRowReader read_row) {
    if (height < 0 || height > max_screen_height) return false;  // no screen is that tall
    PngWriter png{file};
    const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    png.raw(signature, sizeof signature);

    png.begin_chunk("IHDR", 13);
    png.chunk_u32(pcx_width);
    png.chunk_u32(static_cast<std::uint32_t>(height));
    // bit depth, colour type 3 (palette), deflate, adaptive filters, no interlace
    const std::uint8_t form[5] = {bits_per_pixel, 3, 0, 0, 0};
    png.chunk_bytes(form, sizeof form);
    png.end_chunk();

    png.begin_chunk("PLTE", sizeof pcx_palette);
    png.chunk_bytes(&pcx_palette[0][0], sizeof pcx_palette);
    png.end_chunk();

    // Each row is its filter byte (0: none) and its packed pixels.
    const std::size_t data_size = static_cast<std::size_t>(height) * (1 + row_bytes);
    std::uint8_t colour[pcx_width];
    for (int y = 0; y < height; ++y) {
        read_row(y, colour);
        std::uint8_t* row = png_data.rows + static_cast<std::size_t>(y) * (1 + row_bytes);
        row[0] = 0;
        for (int i = 0; i < row_bytes; ++i) {
            row[1 + i] =
                static_cast<std::uint8_t>((colour[2 * i] & 0x0F) << 4 | (colour[2 * i + 1] & 0x0F));
        }
    }
    std::size_t compressed_size =
        deflate_zlib(png_data.rows, data_size, png_data.compressed, sizeof png_data.compressed);
    if (compressed_size > 0) {
        png.begin_chunk("IDAT", static_cast<std::uint32_t>(compressed_size));
        png.chunk_bytes(png_data.compressed, compressed_size);
        png.end_chunk();
    } else {
        write_stored(png, png_data.rows, data_size);
    }

    png.begin_chunk("IEND", 0);
    png.end_chunk();
    return png.written;
}
