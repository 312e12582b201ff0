// graph/png_image_stored.cpp: the PNG image of a capture for builds without a
// compression library (the web page): the same 4-bit indexed picture as
// png_image.cpp, its pixel data in deflate's stored blocks, which need no
// compressor. The file is larger (about 150 KB for the VGA screen) and any
// PNG reader shows the same pixels. The build takes this file or
// png_image.cpp, never both.
#include <array>
#include <cstddef>
#include <cstdint>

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

// Writes bytes to the file, keeping the CRC of the chunk being written and
// the Adler-32 sum of the uncompressed data; remembers a failed write.
struct PngWriter {
    std::FILE* file;
    bool written = true;
    std::uint32_t crc = 0;
    std::uint32_t adler_low = 1, adler_high = 0;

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
    // Picture data, counted in the Adler-32 sum.
    void data(const std::uint8_t* bytes, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            adler_low = (adler_low + bytes[i]) % 65521;
            adler_high = (adler_high + adler_low) % 65521;
        }
        chunk_bytes(bytes, count);
    }
};

}  // namespace

bool write_png_image(std::FILE* file, int height, PictureRowReader read_row) {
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

    // Each row is its filter byte (0: none) and its packed pixels; the rows
    // run on through the stored blocks, which split where the limit falls.
    const std::size_t data_size = static_cast<std::size_t>(height) * (1 + row_bytes);
    const std::size_t blocks =
        data_size == 0 ? 1 : (data_size + stored_block_limit - 1) / stored_block_limit;
    png.begin_chunk("IDAT", static_cast<std::uint32_t>(2 + blocks * 5 + data_size + 4));
    const std::uint8_t zlib_header[2] = {0x78, 0x01};  // deflate, 32 KB window, no dictionary
    png.chunk_bytes(zlib_header, sizeof zlib_header);

    std::size_t left_in_block = 0;  // bytes the current block still takes
    std::size_t data_left = data_size;
    auto put_data = [&](const std::uint8_t* bytes, std::size_t count) {
        while (count > 0) {
            if (left_in_block == 0) {
                left_in_block = data_left < stored_block_limit ? data_left : stored_block_limit;
                auto length = static_cast<std::uint16_t>(left_in_block);
                auto inverse = static_cast<std::uint16_t>(~length);
                const std::uint8_t block_header[5] = {
                    static_cast<std::uint8_t>(data_left == left_in_block ? 1 : 0),  // final?
                    static_cast<std::uint8_t>(length & 0xFF),
                    static_cast<std::uint8_t>(length >> 8),
                    static_cast<std::uint8_t>(inverse & 0xFF),
                    static_cast<std::uint8_t>(inverse >> 8)};
                png.chunk_bytes(block_header, sizeof block_header);
            }
            std::size_t part = count < left_in_block ? count : left_in_block;
            png.data(bytes, part);
            bytes += part;
            count -= part;
            left_in_block -= part;
            data_left -= part;
        }
    };
    if (data_size == 0) {
        const std::uint8_t empty_block[5] = {1, 0, 0, 0xFF, 0xFF};
        png.chunk_bytes(empty_block, sizeof empty_block);
    }
    std::uint8_t colour[pcx_width];
    std::uint8_t row[1 + row_bytes];
    for (int y = 0; y < height; ++y) {
        read_row(y, colour);
        row[0] = 0;
        for (int i = 0; i < row_bytes; ++i) {
            row[1 + i] =
                static_cast<std::uint8_t>((colour[2 * i] & 0x0F) << 4 | (colour[2 * i + 1] & 0x0F));
        }
        put_data(row, sizeof row);
    }
    png.chunk_u32(png.adler_high << 16 | png.adler_low);
    png.end_chunk();

    png.begin_chunk("IEND", 0);
    png.end_chunk();
    return png.written;
}
