// tests/graph/deflate_test.cpp: the program's own deflate, read back by zlib:
// every kind of input comes back whole, a picture like a capture's is about
// as small as zlib's fastest level makes it, and a stream that does not fit
// its room is refused.
#include "graph/deflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> inflated(const std::vector<std::uint8_t>& stream, std::size_t size) {
    std::vector<std::uint8_t> out(size + 1);
    uLongf length = static_cast<uLongf>(out.size());
    int result = uncompress(out.data(), &length, stream.data(), static_cast<uLong>(stream.size()));
    EXPECT_EQ(result, Z_OK);
    out.resize(result == Z_OK ? length : 0);
    return out;
}

std::vector<std::uint8_t> deflated(const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> out(data.size() * 2 + 64);
    std::size_t length = deflate_zlib(data.data(), data.size(), out.data(), out.size());
    EXPECT_GT(length, 0u);
    out.resize(length);
    return out;
}

// Rows of a 640-pixel picture at 4 bits a pixel, each behind its filter byte:
// white, a grid every 40 pixels, a curve and some letters' worth of noise.
std::vector<std::uint8_t> capture_like_picture() {
    constexpr int width = 640, height = 480, row_bytes = width / 2;
    std::vector<std::uint8_t> colours(width * height, 15);
    std::mt19937 random(7);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (y < 400 && (x % 80 == 40 || y % 40 == 20)) colours[y * width + x] = 8;
        }
        int curve = 200 + static_cast<int>(150 * std::sin(y / 30.0));
        colours[y * width + curve] = 0;
        if (y % 40 < 12 && y > 400) {
            for (int x = 8; x < 300; ++x)
                if (random() % 3 == 0) colours[y * width + x] = 0;
        }
    }
    std::vector<std::uint8_t> rows;
    for (int y = 0; y < height; ++y) {
        rows.push_back(0);
        for (int i = 0; i < row_bytes; ++i)
            rows.push_back(static_cast<std::uint8_t>(colours[y * width + 2 * i] << 4 |
                                                     colours[y * width + 2 * i + 1]));
    }
    return rows;
}

TEST(Deflate, EveryKindOfInputComesBackWhole) {
    std::mt19937 random(11);
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> inputs;
    inputs.push_back({"empty", {}});
    inputs.push_back({"one byte", {0xC5}});
    inputs.push_back({"two bytes", {1, 2}});
    inputs.push_back({"a long run", std::vector<std::uint8_t>(100000, 0xFF)});
    std::vector<std::uint8_t> noise(70000);
    for (auto& byte : noise) byte = static_cast<std::uint8_t>(random());
    inputs.push_back({"noise", noise});
    // repeats beyond the window, at every distance code
    std::vector<std::uint8_t> repeats;
    for (int i = 0; i < 200000; ++i)
        repeats.push_back(static_cast<std::uint8_t>((i * 7 + i / 33000) % 251 ^ (i % 4099 == 0)));
    inputs.push_back({"repeats far apart", repeats});
    inputs.push_back({"a capture's rows", capture_like_picture()});
    for (const auto& [name, data] : inputs) {
        SCOPED_TRACE(name);
        std::vector<std::uint8_t> stream = deflated(data);
        EXPECT_EQ(inflated(stream, data.size()), data);
        std::uint32_t sum = adler32(1, data.data(), static_cast<uInt>(data.size()));
        EXPECT_EQ(adler32_of(data.data(), data.size()), sum);
    }
}

// The capture's PNG is compared with the native program's, which compresses
// with zlib's fastest level: it may be at most half as large again.
TEST(Deflate, ACapturesRowsAsSmallAsZlibsFastest) {
    std::vector<std::uint8_t> rows = capture_like_picture();
    std::vector<std::uint8_t> zlib_out(compressBound(static_cast<uLong>(rows.size())));
    uLongf zlib_length = static_cast<uLongf>(zlib_out.size());
    ASSERT_EQ(compress2(zlib_out.data(), &zlib_length, rows.data(), static_cast<uLong>(rows.size()),
                        Z_BEST_SPEED),
              Z_OK);
    std::size_t length = deflated(rows).size();
    EXPECT_LE(length * 2, zlib_length * 3) << length << " bytes against zlib's " << zlib_length;
}

TEST(Deflate, AStreamBeyondItsRoomIsRefused) {
    std::vector<std::uint8_t> data(5000);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<std::uint8_t>(i * 131 % 256);
    std::vector<std::uint8_t> out(20);
    EXPECT_EQ(deflate_zlib(data.data(), data.size(), out.data(), out.size()), 0u);
}

}  // namespace
