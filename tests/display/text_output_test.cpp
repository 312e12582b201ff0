// tests/display/text_output_test.cpp: the text window, the text position and
// colours, and out_text's placing, wrapping and scrolling of characters.
#include <string>

#include "display/display_fixture.h"

namespace {

// Text of screen row `row` from `left` to `right` (1-based, inclusive).
std::string cells(int row, int left, int right) {
    std::string text;
    for (int column = left; column <= right; ++column) {
        int character = screen_character(row, column);
        text += character == 0 ? ' ' : static_cast<char>(character);
    }
    return text;
}

TEST_F(DisplayTest, TextWindowIsClampedToTheScreen) {
    struct WindowCase {
        int top, left, bottom, right;
        Rect expected;  // left, top, right, bottom
    };
    const int rows = variant::text_rows;
    const WindowCase cases[] = {
        {1, 1, 30, 80, {1, 1, 80, rows}},  // the whole screen in both variants
        {layout::dialogue_top,
         1,
         layout::dialogue_bottom,
         80,
         {1, layout::dialogue_top, 80, layout::dialogue_bottom}},
        {0, 0, 99, 99, {1, 1, 80, rows}},
        {-4, 10, 3, 20, {10, 1, 20, 3}},
        {40, 1, 50, 80, {1, rows, 80, rows}},
        {10, 70, 5, 60, {70, 10, 70, 10}},
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.top << "," << c.left << "," << c.bottom << "," << c.right);
        set_text_position(2, 2);
        set_text_window(c.top, c.left, c.bottom, c.right);
        EXPECT_EQ(screen.window.left, c.expected.left);
        EXPECT_EQ(screen.window.top, c.expected.top);
        EXPECT_EQ(screen.window.right, c.expected.right);
        EXPECT_EQ(screen.window.bottom, c.expected.bottom);
        EXPECT_EQ(get_text_position().row, 1);
        EXPECT_EQ(get_text_position().column, 1);
    }
}

// Positions are relative to the window and kept inside it.
TEST_F(DisplayTest, TextPositionIsWindowRelative) {
    set_text_window(5, 11, 8, 30);
    struct PositionCase {
        int row, column, expected_row, expected_column;
    };
    const PositionCase cases[] = {
        {1, 1, 1, 1}, {4, 20, 4, 20}, {2, 7, 2, 7}, {0, 0, 1, 1}, {9, 99, 4, 20}};
    for (const PositionCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.column);
        set_text_position(c.row, c.column);
        TextPosition position = get_text_position();
        EXPECT_EQ(position.row, c.expected_row);
        EXPECT_EQ(position.column, c.expected_column);
        if (c.expected_column < 20) {  // a character in the last cell would scroll
            out_text("@");
            EXPECT_EQ(screen_character(4 + c.expected_row, 10 + c.expected_column), '@');
        }
    }
}

// Line feed, carriage return and code 0, in the window at screen rows 3-6,
// columns 11-20.
TEST_F(DisplayTest, LineFeedCarriageReturnAndTheEndOfText) {
    struct ControlCase {
        const char* text;
        const char* rows[3];  // screen rows 3-5, window columns
        int row, column;      // text position after
    };
    const ControlCase cases[] = {
        {"ab\ncd", {"ab        ", "cd        ", "          "}, 2, 3},
        {"abc\rX", {"Xbc       ", "          ", "          "}, 1, 2},
        {"\n\nz", {"          ", "          ", "z         "}, 3, 2},
        {"ab\r\ncd", {"ab        ", "cd        ", "          "}, 2, 3},
        {"ab\0cd", {"ab        ", "          ", "          "}, 1, 3},
        {"", {"          ", "          ", "          "}, 1, 1},
    };
    for (const ControlCase& c : cases) {
        SCOPED_TRACE(c.text);
        clear_screen(0);
        set_text_window(3, 11, 6, 20);
        out_text(c.text);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(cells(3 + i, 11, 20), c.rows[i]) << "row " << 3 + i;
        EXPECT_EQ(get_text_position().row, c.row);
        EXPECT_EQ(get_text_position().column, c.column);
        EXPECT_EQ(cells(3, 1, 10), std::string(10, ' '));  // left of the window
    }
}

// Past the last column the text wraps; past the last row the window scrolls
// up one row, the new row blank, and nothing outside the window moves.
TEST_F(DisplayTest, WrappingAndScrollingStayInTheWindow) {
    out_text("above");
    set_text_window(10, 5, 12, 8);  // 3 rows of 4 columns
    out_text("abcdefghijkl");       // fills the window; the cursor passes the last cell
    EXPECT_EQ(cells(10, 5, 8), "efgh");
    EXPECT_EQ(cells(11, 5, 8), "ijkl");
    EXPECT_EQ(cells(12, 5, 8), "    ");
    EXPECT_EQ(get_text_position().row, 3);
    EXPECT_EQ(get_text_position().column, 1);
    out_text("mn\nop");
    EXPECT_EQ(cells(10, 5, 8), "ijkl");
    EXPECT_EQ(cells(11, 5, 8), "mn  ");
    EXPECT_EQ(cells(12, 5, 8), "op  ");
    EXPECT_EQ(row_text(1).substr(0, 5), "above");
    EXPECT_EQ(cells(10, 1, 4), "    ");
    EXPECT_EQ(cells(10, 9, 12), "    ");
    EXPECT_EQ(row_text(9), std::string(80, ' '));
    EXPECT_EQ(row_text(13), std::string(80, ' '));

    // The pixels scroll with the cells: the window's pixels now show "ijkl",
    // "mn", "op" exactly as drawn there directly.
    Screen scrolled = screen;
    clear_screen(0);
    set_text_window(1, 1, 30, 80);
    out_text("above");
    set_text_window(10, 5, 12, 8);
    out_text("ijklmn\nop");
    for (int y = 0; y < screen.height; ++y) {
        for (int x = 0; x < screen.width; ++x) {
            ASSERT_EQ(scrolled.pixel[y][x], screen.pixel[y][x]) << "(" << x << ", " << y << ")";
        }
    }
}

// A screen of exactly rows x 80 characters written in the whole-screen window
// scrolls once: the first row leaves and the last row is blank.
TEST_F(DisplayTest, FillingTheWholeScreenScrollsItOnce) {
    for (int row = 1; row <= variant::text_rows; ++row) {
        std::string line(80, static_cast<char>('A' + row % 26));
        out_text(line.c_str());
    }
    EXPECT_EQ(row_text(1), std::string(80, 'C'));
    EXPECT_EQ(row_text(variant::text_rows - 1), std::string(80, 'A' + variant::text_rows % 26));
    EXPECT_EQ(row_text(variant::text_rows), std::string(80, ' '));
    EXPECT_EQ(get_text_position().row, variant::text_rows);
    EXPECT_EQ(get_text_position().column, 1);
}

// Each character replaces its whole cell: glyph pixels in the text colour,
// the rest of the cell in the background, even over drawn graphics; text is
// not held back by the clip region.
TEST_F(DisplayTest, CharactersReplaceTheirWholeCell) {
    const int cell_height = variant::cell_height;
    set_color(yellow);
    for (int y = 0; y < cell_height; ++y) {
        for (int x = 0; x < 16; ++x) set_pixel(x, y);
    }
    set_clip_region(100, 100, 200, 200);
    set_text_color(light_cyan);
    out_text("A ");
    int glyph = 0;
    for (int y = 0; y < cell_height; ++y) {
        for (int x = 0; x < 8; ++x) {
            int colour = screen.pixel[y][x];
            EXPECT_TRUE(colour == light_cyan || colour == black) << colour;
            glyph += colour == light_cyan;
            EXPECT_EQ(screen.pixel[y][x + 8], black);  // the blank
        }
    }
    EXPECT_GT(glyph, 8);
    EXPECT_EQ(screen.cell_character[0][0], 'A');
    EXPECT_EQ(screen.cell_attribute[0][0], light_cyan);
    EXPECT_EQ(screen.cell_character[0][1], ' ');
}

// In graphics modes text stands on black; in text mode the background is
// kept per cell, modulo 8.
TEST_F(DisplayTest, BackgroundColourInTextAndGraphicsModes) {
    struct BackgroundCase {
        int mode, asked, cell_background;
    };
    const BackgroundCase cases[] = {
        {mode_text, blue, blue},
        {mode_text, 9, blue},
        {mode_text, 14, brown},
        {mode_text, 7, light_grey},
        {mode_text, 15, light_grey},
        {mode_text, 0, black},
        {variant::graphics_mode, blue, black},
    };
    for (const BackgroundCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", colour " << c.asked);
        set_video_mode(c.mode);
        set_background_color(c.asked);
        set_text_color(yellow);
        out_text(" ");
        EXPECT_EQ(screen.cell_attribute[0][0], c.cell_background << 4 | yellow);
        EXPECT_EQ(screen.pixel[screen.cell_height - 1][7], c.cell_background);
    }
}

// Text mode draws its 80 x 25 cells into the pixels too, 8 x 16 each.
TEST_F(DisplayTest, TextModeDrawsCellsIntoPixels) {
    set_video_mode(mode_text);
    set_background_color(blue);
    set_text_position(25, 80);
    out_text("\xDB");  // a full block in the last cell; the screen scrolls
    EXPECT_EQ(screen_character(24, 80), 0xDB);
    for (int y = 23 * 16; y < 24 * 16; ++y) {
        for (int x = 79 * 8; x < 640; ++x) ASSERT_EQ(screen.pixel[y][x], white);
    }
    EXPECT_EQ(screen.pixel[24 * 16][639], blue);  // the new row, in the background colour
    EXPECT_EQ(screen.pixel[23 * 16][0], black);
}

// While the text window is smaller than the screen (the dialogue), out_text
// hands every character to the front end; with the whole screen, none.
TEST_F(DisplayTest, DialogueOutputOnlyFromASmallerWindow) {
    out_text("label");
    EXPECT_EQ(display_test::dialogue, "");
    set_text_window(layout::dialogue_top, 1, layout::dialogue_bottom, 80);
    out_text(">a = 1\n\r  = 3\0ignored");
    EXPECT_EQ(display_test::dialogue, ">a = 1\n\r  = 3");
    set_text_window(1, 1, 30, 80);
    out_text("more");
    EXPECT_EQ(display_test::dialogue, ">a = 1\n\r  = 3");
    set_text_window(1, 1, 30, 79);
    out_text("x");
    EXPECT_EQ(display_test::dialogue, ">a = 1\n\r  = 3x");
}

TEST_F(DisplayTest, EveryChangeBumpsTheVersion) {
    auto changes = [](void (*change)()) {
        std::uint32_t before = screen.version;
        change();
        return screen.version != before;
    };
    EXPECT_TRUE(changes([] { out_text("a"); }));
    EXPECT_TRUE(changes([] { set_pixel(3, 3); }));
    EXPECT_TRUE(changes([] { line_to(20, 20); }));
    EXPECT_TRUE(changes([] { fill_ellipse(0, 0, 4, 4); }));
    EXPECT_TRUE(changes([] { clear_screen(0); }));
    EXPECT_TRUE(changes([] { set_video_mode(mode_text); }));
}

}  // namespace
