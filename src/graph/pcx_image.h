// graph/pcx_image.h: the 16-colour PCX image that capture writes: its header,
// the print colour map and the run-length encoding of one scan line.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int pcx_header_size = 128;
constexpr int pcx_width = 640;
constexpr int pcx_plane_count = 4;
constexpr int pcx_plane_line_size = pcx_width / 8;                         // 80 bytes
constexpr int pcx_scan_line_size = pcx_plane_count * pcx_plane_line_size;  // 320 bytes
// The longest encoding of a scan line: every byte alone and 0xC0 or more.
constexpr int pcx_encoded_line_limit = 2 * pcx_scan_line_size;

// Red, green and blue of colours 0 to 15, as the image's palette holds them.
extern const std::uint8_t pcx_palette[16][3];

// The header of an image `height` rows high.
void write_pcx_header(std::uint8_t header[pcx_header_size], int height);

// The colour a screen colour is written as on a white background: black and
// white swap, the bright curve colours become darker ones.
int map_print_colour(int colour);

// Encodes one scan line of colour numbers 0-15 (640 of them) as its four bit
// planes, run-length encoded with runs across the plane boundaries. Returns
// the number of bytes written to `encoded`.
std::size_t encode_scan_line(const std::uint8_t colour[pcx_width],
                             std::uint8_t encoded[pcx_encoded_line_limit]);
