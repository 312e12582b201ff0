// tests/frontends/terminal/sixel_test.cpp: the sixel image of the screen, read back with
// a small sixel decoder.
#include "frontends/terminal/sixel.h"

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
    bool transparent_background = false;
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
    EXPECT_EQ(text.rfind("\x1bP0;1;0q", 0), 0u);
    image.transparent_background = text.compare(0, 8, "\x1bP0;1;0q") == 0;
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

using SixelTest = DisplayTest;

DecodedImage encode_and_decode(int width, int height, const TextCellMask& text) {
    static TerminalWriter writer;
    writer = {record_sent, {}, 0};
    sent.clear();
    write_sixel_image(screen, width, height, text, &writer);
    send_written(&writer);
    return decode_sixel(sent);
}

// An image as large as the screen or larger: every pixel takes the colour of
// the screen pixel it falls on, except in the text cells, which are left
// transparent; the palette is the screen's.
TEST_F(SixelTest, ImageHoldsTheScreenWithoutItsTextCells) {
    set_color(light_red);
    move_to(0, 0);
    line_to(639, variant::screen_height - 1);
    set_color(yellow);
    fill_ellipse(300, 20, 420, 90);
    set_text_window(1, 1, 30, 80);
    set_text_position(2, 3);
    out_text("xy");
    TextCellMask text = {};
    text[1][2] = text[1][3] = true;
    for (auto [width, height] : {std::pair{640, variant::screen_height}, std::pair{800, 500}}) {
        SCOPED_TRACE(width);
        DecodedImage image = encode_and_decode(width, height, text);
        ASSERT_EQ(image.width, width);
        ASSERT_EQ(image.height, height);
        EXPECT_TRUE(image.transparent_background);
        int mismatches = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                int source_x = x * 640 / width;
                int source_y = y * variant::screen_height / height;
                bool in_text = text[source_y / variant::cell_height][source_x / 8];
                int expected = in_text ? -1 : screen.pixel[source_y][source_x];
                mismatches += image.at(x, y) != expected;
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
TEST_F(SixelTest, ThinLinesStayWholeInASmallerImage) {
    set_color(red);
    move_to(103, 0);  // 3 of every 4 columns fall on an image pixel of 480
    line_to(103, variant::screen_height - 1);
    set_color(white);
    move_to(200, 0);
    line_to(639, variant::screen_height / 2);
    DecodedImage image = encode_and_decode(480, 300, TextCellMask{});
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
TEST_F(SixelTest, ImagesAreNoLargerThanTheLargest) {
    struct Case {
        int width, height;
        int shown_width, shown_height;
    };
    const Case cases[] = {
        {20000 * 80, 20000 * 30, max_sixel_width, max_sixel_height},
        {640, 600000, 640, max_sixel_height},
        {0, -5, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        DecodedImage image = encode_and_decode(c.width, c.height, TextCellMask{});
        EXPECT_EQ(image.width, c.shown_width);
        EXPECT_EQ(image.height, c.shown_height);
    }
}

}  // namespace
