// tests/graph/pcx_image_test.cpp: the PCX header, the print colour map and
// the run-length encoding of scan lines.
#include "graph/pcx_image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes encode(const std::uint8_t (&colour)[pcx_width]) {
    std::uint8_t encoded[pcx_encoded_line_limit];
    std::size_t length = encode_scan_line(colour, encoded);
    return Bytes(encoded, encoded + length);
}

// Sets the pixels of plane byte `byte` (columns 8 byte .. 8 byte + 7) so that
// `plane` holds `bits` there; other planes of those pixels are left alone.
void set_plane_byte(std::uint8_t (&colour)[pcx_width], int plane, int byte, std::uint8_t bits) {
    for (int k = 0; k < 8; ++k) {
        std::uint8_t& pixel = colour[8 * byte + k];
        if (bits & (0x80 >> k)) {
            pixel |= static_cast<std::uint8_t>(1 << plane);
        } else {
            pixel &= static_cast<std::uint8_t>(~(1 << plane));
        }
    }
}

// Decodes a run-length encoded scan line back to its 320 bytes.
Bytes decode(const Bytes& encoded) {
    Bytes line;
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        if ((encoded[i] & 0xC0) == 0xC0) {
            line.insert(line.end(), encoded[i] & 0x3F, encoded[i + 1]);
            ++i;
        } else {
            line.push_back(encoded[i]);
        }
    }
    return line;
}

const Bytes all_set_line = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xC5, 0xFF};

// A screen row of black becomes white (colour 15): 320 bytes with every bit
// set, five runs of 63 and one of 5, the same bytes as the blank rows.
TEST(PcxImage, AllWhiteLineIsTwelveBytes) {
    std::uint8_t colour[pcx_width];
    for (auto& pixel : colour) pixel = static_cast<std::uint8_t>(map_print_colour(0));
    EXPECT_EQ(encode(colour), all_set_line);
}

// An all-zero line: colour 0 in every plane gives the same run shape with 00.
TEST(PcxImage, AllBlackLineRunsAcrossPlanes) {
    std::uint8_t colour[pcx_width] = {};
    const Bytes expected = {0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xC5, 0x00};
    EXPECT_EQ(encode(colour), expected);
}

// A byte with both top bits set cannot stand alone: it gets a count of one;
// a byte below 0xC0 stands alone.
TEST(PcxImage, LoneBytesAndTheirCounts) {
    struct Case {
        std::uint8_t bits;
        Bytes head;
    };
    const Case cases[] = {
        {0xC5, {0xC1, 0xC5}},
        {0x3F, {0x3F}},
        {0xC0, {0xC1, 0xC0}},
        {0xBF, {0xBF}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.bits));
        std::uint8_t colour[pcx_width] = {};
        set_plane_byte(colour, 0, 0, c.bits);
        Bytes expected = c.head;
        // then 319 zero bytes: five runs of 63 and one of 4
        for (int run = 0; run < 5; ++run) expected.insert(expected.end(), {0xFF, 0x00});
        expected.insert(expected.end(), {0xC4, 0x00});
        EXPECT_EQ(encode(colour), expected);
    }
}

// Equal bytes at the end of plane 0 and the start of plane 1 form one run.
TEST(PcxImage, RunContinuesIntoNextPlane) {
    std::uint8_t colour[pcx_width] = {};
    set_plane_byte(colour, 0, 78, 0x55);
    set_plane_byte(colour, 0, 79, 0x55);
    set_plane_byte(colour, 1, 0, 0x55);
    set_plane_byte(colour, 1, 1, 0x55);
    set_plane_byte(colour, 1, 2, 0x55);
    // 78 zeros, then 55 55 | 55 55 55 of plane 1, then 237 zeros to the end of plane 3
    const Bytes expected = {0xFF, 0x00, 0xCF, 0x00,                           // 63 + 15 zeros
                            0xC5, 0x55,                                       // one run of 5
                            0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xF0, 0x00};  // 3 x 63 + 48
    EXPECT_EQ(encode(colour), expected);
}

// Bits go to their planes with the leftmost pixel in the top bit, and every
// line decodes to exactly 320 bytes.
TEST(PcxImage, PlanesHoldTheColourBits) {
    std::uint8_t colour[pcx_width] = {};
    for (int x = 0; x < pcx_width; ++x)
        colour[x] = static_cast<std::uint8_t>((x * 7 + x / 13) % 16);
    Bytes line = decode(encode(colour));
    ASSERT_EQ(line.size(), static_cast<std::size_t>(pcx_scan_line_size));
    for (int x = 0; x < pcx_width; ++x) {
        for (int plane = 0; plane < pcx_plane_count; ++plane) {
            bool bit = line[plane * pcx_plane_line_size + x / 8] & (0x80 >> (x % 8));
            ASSERT_EQ(bit, (colour[x] >> plane & 1) != 0) << "x " << x << " plane " << plane;
        }
    }
}

// The colours of a graph on black become those of a graph on white.
TEST(PcxImage, PrintColourMap) {
    const int written_as[16] = {15, 1, 2, 3, 4, 5, 6, 8, 8, 9, 2, 1, 12, 13, 6, 0};
    for (int colour = 0; colour < 16; ++colour) {
        SCOPED_TRACE(colour);
        EXPECT_EQ(map_print_colour(colour), written_as[colour]);
    }
}

TEST(PcxImage, HeaderBytes) {
    std::uint8_t header[pcx_header_size];
    write_pcx_header(header, 480);
    const Bytes fields = {0x0A, 5, 1, 1, 0, 0, 0, 0, 0x7F, 0x02, 0xDF, 0x01, 240, 0, 144, 0};
    EXPECT_EQ(Bytes(header, header + 16), fields);
    const Bytes palette = {
        0x00, 0x00, 0x00, 0x00, 0x00, 0xAB, 0x00, 0xAB, 0x00, 0x00, 0xAB, 0xAB,
        0xAB, 0x00, 0x00, 0xAB, 0x00, 0xAB, 0xAB, 0x57, 0x00, 0xB1, 0xAB, 0xAB,
        0x57, 0x57, 0x57, 0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0xFF, 0xFF,
        0xFF, 0x00, 0x00, 0xFF, 0x00, 0xFF, 0xFF, 0xFF, 0x00, 0xFF, 0xFF, 0xFF,
    };
    EXPECT_EQ(Bytes(header + 16, header + 64), palette);
    const Bytes tail = {0, 4, 80, 0, 1, 0};
    EXPECT_EQ(Bytes(header + 64, header + 70), tail);
    EXPECT_EQ(Bytes(header + 70, header + 128), Bytes(58, 0));

    write_pcx_header(header, 350);
    EXPECT_EQ(header[10], 0x5D);  // 349
    EXPECT_EQ(header[11], 0x01);
}

}  // namespace
