// tests/frontends/terminal/picture_images_test.cpp: the images of a picture read back:
// sixel with a small sixel decoder, the PNG file with zlib, and the
// sequences of kitty's protocol and iTerm2's around it.
#include "frontends/terminal/picture_images.h"

#include <zlib.h>

#include <cctype>
#include <string>
#include <vector>

#include "display/display_fixture.h"
#include "display/palette.h"

namespace {

std::string sent;
void record_sent(const char* bytes, std::size_t length) { sent.append(bytes, length); }

// A decoded image: the colour number of each pixel, -1 where none was set.
struct DecodedImage {
    int width = 0, height = 0;
    std::vector<int> pixel;
    int at(int x, int y) const { return pixel[static_cast<std::size_t>(y) * width + x]; }
    int colour_percent[16][3] = {};
};

int read_number(const std::string& text, std::size_t* at) {
    int value = 0;
    while (*at < text.size() && std::isdigit(static_cast<unsigned char>(text[*at]))) {
        value = value * 10 + (text[(*at)++] - '0');
    }
    return value;
}

DecodedImage decode_sixel(const std::string& text) {
    DecodedImage image;
    EXPECT_EQ(text.rfind("\x1bP0;0;0q", 0), 0u);  // every pixel written
    std::size_t at = 8;
    int x = 0, band = 0, colour = 0;
    while (at < text.size()) {
        char c = text[at++];
        if (c == '"') {
            read_number(text, &at);
            ++at;
            read_number(text, &at);
            ++at;
            image.width = read_number(text, &at);
            ++at;
            image.height = read_number(text, &at);
            image.pixel.assign(static_cast<std::size_t>(image.width) * image.height, -1);
        } else if (c == '#') {
            colour = read_number(text, &at);
            if (at < text.size() && text[at] == ';') {
                ++at;
                EXPECT_EQ(read_number(text, &at), 2);  // RGB in percent
                for (int& part : image.colour_percent[colour]) {
                    ++at;
                    part = read_number(text, &at);
                }
            }
        } else if (c == '!' || (c >= '?' && c <= '~')) {
            int count = 1;
            if (c == '!') {
                count = read_number(text, &at);
                c = text[at++];
            }
            for (int i = 0; i < count; ++i, ++x) {
                for (int bit = 0; bit < 6; ++bit) {
                    int y = band * 6 + bit;
                    if (((c - '?') & (1 << bit)) == 0) continue;
                    EXPECT_LT(x, image.width);
                    EXPECT_LT(y, image.height);
                    if (x < image.width && y < image.height) {
                        image.pixel[static_cast<std::size_t>(y) * image.width + x] = colour;
                    }
                }
            }
        } else if (c == '$') {
            x = 0;
        } else if (c == '-') {
            x = 0;
            ++band;
        } else if (c == '\x1b') {
            EXPECT_EQ(text.substr(at), "\\");
            break;
        }
    }
    return image;
}

using PictureImagesTest = DisplayTest;

PictureImage whole_screen_image(int width, int height) {
    PictureImage image = {};
    image.screen_bottom = screen.height;
    image.width = width;
    image.height = height;
    return image;
}

std::string written(const PictureImage& image, PictureKind kind, bool through_tmux = false) {
    static char buffer[1 << 22];
    TerminalWriter writer = {record_sent, buffer, sizeof buffer, 0};
    sent.clear();
    write_picture_image(screen, image, 1, kind, through_tmux, &writer);
    send_written(&writer);
    return sent;
}

DecodedImage encode_and_decode(int width, int height) {
    return decode_sixel(written(whole_screen_image(width, height), PictureKind::sixel));
}

void draw_test_picture() {
    set_color(light_red);
    move_to(0, 0);
    line_to(639, variant::screen_height - 1);
    set_color(yellow);
    fill_ellipse(300, 20, 420, 90);
    set_text_window(1, 1, 30, 80);
    set_text_position(2, 3);
    out_text("xy");
}

// An image as large as the screen or larger: every pixel, text cells
// included, takes the colour of the screen pixel it falls on; the palette is
// the screen's.
TEST_F(PictureImagesTest, SixelImageHoldsEveryPixelOfTheScreen) {
    draw_test_picture();
    for (auto [width, height] : {std::pair{640, variant::screen_height}, std::pair{800, 500}}) {
        SCOPED_TRACE(width);
        DecodedImage image = encode_and_decode(width, height);
        ASSERT_EQ(image.width, width);
        ASSERT_EQ(image.height, height);
        int mismatches = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                int source_x = x * 640 / width;
                int source_y = y * variant::screen_height / height;
                mismatches += image.at(x, y) != screen.pixel[source_y][source_x];
            }
        }
        EXPECT_EQ(mismatches, 0);
        EXPECT_EQ(image.colour_percent[yellow][0], 100);
        EXPECT_EQ(image.colour_percent[yellow][1], 100);
        EXPECT_EQ(image.colour_percent[yellow][2], palette[yellow].blue * 100 / 255);
    }
}
// In a smaller image a line one pixel thin stays whole: a column that the
// image steps over still shows, and a slanted line has no gaps.
TEST_F(PictureImagesTest, ThinLinesStayWholeInASmallerImage) {
    set_color(red);
    move_to(103, 0);  // 3 of every 4 columns fall on an image pixel of 480
    line_to(103, variant::screen_height - 1);
    set_color(white);
    move_to(200, 0);
    line_to(639, variant::screen_height / 2);
    DecodedImage image = encode_and_decode(480, 300);
    int red_rows = 0;
    for (int y = 0; y < 300; ++y) red_rows += image.at(103 * 480 / 640, y) == red;
    EXPECT_EQ(red_rows, 300);
    for (int x = 150; x < 480; ++x) {
        bool white_in_column = false;
        for (int y = 0; y < 300; ++y) white_in_column = white_in_column || image.at(x, y) == white;
        ASSERT_TRUE(white_in_column) << x;
    }
}

// Sizes no terminal could show (from a faulty or forged answer) are cut to
// the largest image, so the work and the bytes sent stay bounded.
TEST_F(PictureImagesTest, ImagesAreNoLargerThanTheLargest) {
    struct Case {
        int width, height;
        int shown_width, shown_height;
    };
    const Case cases[] = {
        {20000 * 80, 20000 * 30, max_image_width, max_image_height},
        {640, 600000, 640, max_image_height},
        {0, -5, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        DecodedImage image = encode_and_decode(c.width, c.height);
        EXPECT_EQ(image.width, c.shown_width);
        EXPECT_EQ(image.height, c.shown_height);
    }
}

// The pixels of a PNG file of 8-bit palette indexes without filters, as
// encode_png writes it; empty when it is not one.
std::vector<std::uint8_t> decode_png(const std::string& file, int* width, int* height) {
    auto number = [&](std::size_t at) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(file[at]) << 24 |
                                          static_cast<unsigned char>(file[at + 1]) << 16 |
                                          static_cast<unsigned char>(file[at + 2]) << 8 |
                                          static_cast<unsigned char>(file[at + 3]));
    };
    if (file.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {};
    std::string data;
    for (std::size_t at = 8; at + 12 <= file.size();) {
        std::size_t length = number(at);
        std::string type = file.substr(at + 4, 4);
        auto crc = crc32(0, reinterpret_cast<const Bytef*>(file.data() + at + 4),
                         static_cast<uInt>(length + 4));
        EXPECT_EQ(crc, number(at + 8 + length)) << type;
        if (type == "IHDR") {
            *width = static_cast<int>(number(at + 8));
            *height = static_cast<int>(number(at + 12));
        }
        if (type == "IDAT") data += file.substr(at + 8, length);
        at += 12 + length;
    }
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(*height) * (*width + 1));
    uLongf raw_length = raw.size();
    if (uncompress(raw.data(), &raw_length, reinterpret_cast<const Bytef*>(data.data()),
                   data.size()) != Z_OK ||
        raw_length != raw.size()) {
        return {};
    }
    return raw;
}

std::string decode_base64(const std::string& text) {
    const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string bytes;
    unsigned value = 0;
    int bits = 0;
    for (char c : text) {
        if (c == '=') break;
        value = value << 6 | static_cast<unsigned>(digits.find(c));
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes += static_cast<char>(value >> bits & 0xFF);
        }
    }
    return bytes;
}

// The PNG file holds the screen's pixels as palette indexes, scaled as sixel
// is; kitty gets it in pieces of at most 4096 base64 digits, each but the
// last saying more follow, the first with the image id and without answers;
// iTerm2 in one sequence with its size. Inside tmux each sequence is wrapped
// for passing through, its escapes doubled.
TEST_F(PictureImagesTest, PngFileInKittyAndITermSequences) {
    draw_test_picture();
    PictureImage image = whole_screen_image(1280, 2 * variant::screen_height);
    std::string kitty = written(image, PictureKind::kitty);
    std::string file;
    std::size_t pieces = 0;
    for (std::size_t at = 0; at < kitty.size(); ++pieces) {
        ASSERT_EQ(kitty.compare(at, 3, "\x1b_G"), 0);
        std::size_t end = kitty.find("\x1b\\", at);
        std::size_t payload = kitty.find(';', at) + 1;
        std::string keys = kitty.substr(at + 3, payload - at - 4);
        EXPECT_LE(end - payload, 4096u);
        if (pieces == 0) {
            EXPECT_EQ(keys.rfind("a=T,f=100,q=2,C=1,p=1,i=1,", 0), 0u) << keys;
        }
        bool last = kitty.find("\x1b_G", end) == std::string::npos;
        EXPECT_NE(keys.find(last ? "m=0" : "m=1"), std::string::npos) << keys;
        file += decode_base64(kitty.substr(payload, end - payload));
        at = end + 2;
    }
    EXPECT_GT(pieces, 1u);
    int width = 0, height = 0;
    std::vector<std::uint8_t> raw = decode_png(file, &width, &height);
    ASSERT_EQ(width, 1280);
    ASSERT_EQ(height, 2 * variant::screen_height);
    ASSERT_FALSE(raw.empty());
    int mismatches = 0;
    for (int y = 0; y < height; ++y) {
        mismatches += raw[static_cast<std::size_t>(y) * (width + 1)] != 0;  // no filter
        for (int x = 0; x < width; ++x) {
            mismatches += raw[static_cast<std::size_t>(y) * (width + 1) + 1 + x] !=
                          screen.pixel[y / 2][x / 2];
        }
    }
    EXPECT_EQ(mismatches, 0);

    std::string iterm = written(image, PictureKind::iterm);
    std::string head = "\x1b]1337;File=inline=1;size=" + std::to_string(file.size()) +
                       ";width=1280px;height=" + std::to_string(height) +
                       "px;preserveAspectRatio=0;doNotMoveCursor=1:";
    ASSERT_EQ(iterm.rfind(head, 0), 0u);
    EXPECT_EQ(iterm.back(), '\a');
    EXPECT_EQ(decode_base64(iterm.substr(head.size(), iterm.size() - head.size() - 1)), file);

    std::string wrapped = written(whole_screen_image(64, 48), PictureKind::sixel, true);
    EXPECT_EQ(wrapped.rfind("\x1bPtmux;\x1b\x1bP0;0;0q", 0), 0u);
    EXPECT_EQ(wrapped.substr(wrapped.size() - 5), "\x1b\x1b\\\x1b\\");
}

}  // namespace
