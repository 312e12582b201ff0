// tests/display/screen_test.cpp: video modes, clearing and reading text back.
#include "display/screen.h"

#include "display/display_fixture.h"

namespace {

// The geometry one video mode must give after set_video_mode: pixel height, text rows and cell
// height; width 640 and 80 columns are checked for every mode alike.
struct ModeCase {
    int mode;
    int height, rows, cell_height;
    bool draws;  // graphics modes draw; text mode and the start mode do not
};

// In each case rows times cell_height is the height, e.g. 30 rows of 16 pixels make 480 and 25
// rows of 14 make 350.
const ModeCase mode_cases[] = {
    {mode_ega, 350, 25, 14, true},
    {mode_vga, 480, 30, 16, true},
    {mode_text, 400, 25, 16, false},
    {mode_initial, 400, 25, 16, false},
};

// Each mode gives its geometry and resets colours, origin, clip region,
// window and position, whatever the previous mode left.
TEST_F(DisplayTest, SettingAModeResetsTheState) {
    for (const ModeCase& c : mode_cases) {
        SCOPED_TRACE(c.mode);
        // Every setting is first moved off its default, so the checks below show the mode change
        // resetting it rather than it never having changed.
        set_color(4);
        set_text_color(2);
        set_background_color(1);
        set_logical_origin(10, 20);
        set_clip_region(5, 5, 50, 50);
        set_text_window(3, 3, 10, 40);
        set_text_position(2, 5);
        set_pixel(0, 0);
        out_text("x");

        EXPECT_TRUE(set_video_mode(c.mode));
        EXPECT_EQ(screen.mode, c.mode);
        EXPECT_EQ(screen.width, 640);
        EXPECT_EQ(screen.height, c.height);
        EXPECT_EQ(screen.rows, c.rows);
        EXPECT_EQ(screen.columns, 80);
        EXPECT_EQ(screen.cell_height, c.cell_height);
        EXPECT_EQ(screen.colour, white);
        EXPECT_EQ(screen.text_colour, white);
        EXPECT_EQ(screen.background, black);
        EXPECT_EQ(screen.origin_x, 0);
        EXPECT_EQ(screen.origin_y, 0);
        EXPECT_EQ(screen.window.left, 1);
        EXPECT_EQ(screen.window.top, 1);
        EXPECT_EQ(screen.window.right, 80);
        EXPECT_EQ(screen.window.bottom, c.rows);
        EXPECT_EQ(get_text_position().row, 1);
        EXPECT_EQ(get_text_position().column, 1);
        // All 640 × height pixels are black, so the pixel and the "x" written above are gone.
        EXPECT_EQ(count_pixels(black), 640 * c.height);
        EXPECT_EQ(row_text(3), std::string(80, ' '));
        if (c.draws) {
            EXPECT_EQ(get_pixel(0, 0), black);
            EXPECT_EQ(get_pixel(639, c.height - 1), black);
            // One row below the bottom is off the screen and reads as -1.
            EXPECT_EQ(get_pixel(0, c.height), -1);
        } else {
            // In modes that do not draw, get_pixel gives -1 even at the origin.
            EXPECT_EQ(get_pixel(0, 0), -1);
        }
        // Each case starts again from the variant's graphics mode, so the next case's setup draws
        // there.
        set_video_mode(variant::graphics_mode);
    }
}

TEST_F(DisplayTest, UnknownModesAreRefusedAndChangeNothing) {
    set_text_position(4, 7);
    for (int mode : {0, 1, 2, 4, 13, 17, 19, 255, -2}) {
        SCOPED_TRACE(mode);
        EXPECT_FALSE(set_video_mode(mode));
        EXPECT_EQ(screen.mode, variant::graphics_mode);
        // The text position set before the loop must survive every refusal, showing that nothing
        // was reset.
        EXPECT_EQ(get_text_position().row, 4);
        EXPECT_EQ(get_text_position().column, 7);
    }
}

// clear_screen blanks pixels and text cells and homes the cursor, but keeps
// the window, the clip region and the colours.
TEST_F(DisplayTest, ClearScreenBlanksEverythingAndHomesTheCursor) {
    set_color(light_red);
    set_pixel(100, 100);
    set_text_window(2, 2, 5, 20);
    out_text("abc");
    // Kept so the check at the end shows clear_screen counting as a change.
    std::uint32_t version = screen.version;

    clear_screen(0);

    EXPECT_EQ(count_pixels(black), 640 * variant::screen_height);
    EXPECT_EQ(row_text(2), std::string(80, ' '));
    // A cleared cell reads as 0 here, while row_text above shows it as a space.
    EXPECT_EQ(screen_character(2, 2), 0);
    EXPECT_EQ(get_text_position().row, 1);
    EXPECT_EQ(get_text_position().column, 1);
    EXPECT_EQ(screen.window.top, 2);
    EXPECT_EQ(screen.colour, light_red);
    EXPECT_NE(screen.version, version);
}

TEST_F(DisplayTest, ScreenCharacterReadsCellsAndIsZeroOutsideTheScreen) {
    set_text_position(3, 80);
    out_text("\xC4\xB3");  // the second wraps to row 4, column 1
    EXPECT_EQ(screen_character(3, 80), 0xC4);
    EXPECT_EQ(screen_character(4, 1), 0xB3);
    // Column 79 of row 3 was never written, so it reads 0.
    EXPECT_EQ(screen_character(3, 79), 0);
    // Rows 0 and 31, columns 0 and 81 and negatives lie outside a 30-row, 80-column screen; each
    // reads 0.
    for (auto [row, column] : {std::pair{0, 1}, {1, 0}, {31, 1}, {1, 81}, {-5, -5}}) {
        EXPECT_EQ(screen_character(row, column), 0);
    }
    // row_text gives the wrapped character first, then the unwritten cells of row 4 as spaces.
    EXPECT_EQ(row_text(4), "\xB3" + std::string(79, ' '));
}

}  // namespace
