// graph/pcx_image.cpp: the 16-colour PCX image format (version 3.0, four bit
// planes, run-length encoded) as capture writes it.
#include "graph/pcx_image.h"

#include <cstring>

// Red, green and blue of palette entries 0 to 15.
const std::uint8_t pcx_palette[16][3] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAB}, {0x00, 0xAB, 0x00}, {0x00, 0xAB, 0xAB},
    {0xAB, 0x00, 0x00}, {0xAB, 0x00, 0xAB}, {0xAB, 0x57, 0x00}, {0xB1, 0xAB, 0xAB},
    {0x57, 0x57, 0x57}, {0x00, 0x00, 0xFF}, {0x00, 0xFF, 0x00}, {0x00, 0xFF, 0xFF},
    {0xFF, 0x00, 0x00}, {0xFF, 0x00, 0xFF}, {0xFF, 0xFF, 0x00}, {0xFF, 0xFF, 0xFF},
};

namespace {

constexpr int longest_run = 63;

void put_word(std::uint8_t* at, int value) {
    at[0] = static_cast<std::uint8_t>(value & 0xFF);  // little-endian
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

// Appends a run of `count` (1-63) bytes `value`; returns the bytes written.
std::size_t put_run(std::uint8_t* out, std::uint8_t value, int count) {
    bool needs_count = count > 1 || value >= 0xC0;  // a lone byte could pass for a count
    if (!needs_count) {
        out[0] = value;
        return 1;
    }
    out[0] = static_cast<std::uint8_t>(0xC0 + count);
    out[1] = value;
    return 2;
}

}  // namespace

void write_pcx_header(std::uint8_t header[pcx_header_size], int height) {
    std::memset(header, 0, pcx_header_size);
    header[0] = 0x0A;         // manufacturer tag
    header[1] = 5;            // version 3.0, palette present
    header[2] = 1;            // run-length encoding
    header[3] = 1;            // bits per pixel in each plane
    put_word(header + 4, 0);  // Xmin, Ymin
    put_word(header + 6, 0);
    put_word(header + 8, pcx_width - 1);
    put_word(header + 10, height - 1);
    put_word(header + 12, 240);  // resolution
    put_word(header + 14, 144);
    std::memcpy(header + 16, pcx_palette, sizeof pcx_palette);
    header[65] = pcx_plane_count;
    put_word(header + 66, pcx_plane_line_size);
    put_word(header + 68, 1);  // colour palette
}

int map_print_colour(int colour) {
    switch (colour) {
        case 0:
            return 15;
        case 7:
            return 8;
        case 10:
            return 2;
        case 11:
            return 1;
        case 14:
            return 6;
        case 15:
            return 0;
        default:
            return colour;
    }
}

std::size_t encode_scan_line(const std::uint8_t colour[pcx_width],
                             std::uint8_t encoded[pcx_encoded_line_limit]) {
    // Plane p holds bit p of each colour; the leftmost pixel of a byte is its top bit.
    std::uint8_t line[pcx_scan_line_size] = {};
    for (int x = 0; x < pcx_width; ++x) {
        for (int plane = 0; plane < pcx_plane_count; ++plane) {
            if (colour[x] & (1 << plane)) {
                line[plane * pcx_plane_line_size + x / 8] |=
                    static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
        }
    }

    // One sequence of 320 bytes: runs continue from one plane line into the next.
    std::size_t length = 0;
    std::uint8_t value = line[0];
    int count = 1;
    for (int i = 1; i < pcx_scan_line_size; ++i) {
        if (line[i] == value && count < longest_run) {
            ++count;
            continue;
        }
        length += put_run(encoded + length, value, count);
        value = line[i];
        count = 1;
    }
    length += put_run(encoded + length, value, count);
    return length;
}
