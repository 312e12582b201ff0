// tests/frontends/terminal/terminal_picture_test.cpp: the screen laid out on terminal
// cells (text as characters, graphics as braille and half blocks, larger and
// smaller terminals, the text mode and the start mode, images sized to the
// room; half blocks without braille). The writer's tests are in
// picture_writer_test.cpp.
#include "frontends/terminal/terminal_picture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "display/code_page.h"
#include "display/display_fixture.h"
#include "display/palette.h"

namespace {

TerminalPicture picture;

// The characters of picture row `row`, columns from..from+length-1, as code
// page 437 codes where they have one ('?' where not).
std::string picture_text(int row, int from, int length) {
    std::string text;
    for (int column = from; column < from + length; ++column) {
        char32_t character = picture.cell[row][column].character;
        int code = character == U' ' ? ' ' : code_of_typed_character(character);
        text += code < 0 ? '?' : static_cast<char>(code);
    }
    return text;
}

class TerminalPictureTest : public DisplayTest {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        set_text_window(1, 1, 30, 80);
    }
    static void write_at(int row, int column, const char* text) {
        set_text_position(row, column);
        out_text(text);
    }
    static void compose(int rows, int columns, CellCursor cursor = no_cursor) {
        compose_terminal_picture(screen, cursor, rows, columns, nullptr, &picture);
    }
};

constexpr int rows = variant::text_rows;
constexpr int cell_height = variant::cell_height;

// On a terminal of the screen's size every text cell is one terminal cell:
// characters in their colours, the rest blank on black.
TEST_F(TerminalPictureTest, TextCellsStandAsCharactersInTheirColours) {
    set_text_color(yellow);
    write_at(1, 1, "1.");
    set_text_color(white);
    write_at(rows - 1, 70, "\xC4\xB3 box");
    compose(rows, 80);
    EXPECT_EQ(picture.top, 0);
    EXPECT_EQ(picture.left, 0);
    EXPECT_EQ(picture_text(0, 0, 4), "1.  ");
    EXPECT_EQ(picture.cell[0][0].foreground, yellow);
    EXPECT_EQ(picture.cell[0][0].background, black);
    EXPECT_EQ(picture.cell[rows - 2][69].character, U'\u2500');
    EXPECT_EQ(picture.cell[rows - 2][70].character, U'\u2502');
    EXPECT_EQ(picture_text(rows - 2, 71, 4), " box");
    EXPECT_EQ(picture.cell[rows - 2][72].foreground, white);
    EXPECT_EQ(picture_text(rows - 1, 0, 80), std::string(80, ' '));
    EXPECT_EQ(picture.cursor_row, -1);
}

// A line becomes braille dots in the quarter and half of the cell it crosses,
// in its colour on black.
TEST_F(TerminalPictureTest, LinesBecomeBrailleDots) {
    set_color(white);
    move_to(0, 100);
    line_to(639, 100);
    set_color(red);
    move_to(100, 0);
    line_to(100, variant::screen_height - 1);
    compose(rows, 80);
    int line_row = 100 / cell_height;
    int quarter = 100 % cell_height * 4 / cell_height;
    static constexpr int left_dots[4] = {0x01, 0x02, 0x04, 0x40};
    static constexpr int right_dots[4] = {0x08, 0x10, 0x20, 0x80};
    const TerminalCell& across = picture.cell[line_row][40];
    EXPECT_EQ(across.character, 0x2800u + left_dots[quarter] + right_dots[quarter]);
    EXPECT_EQ(across.foreground, white);
    EXPECT_EQ(across.background, black);
    // x = 100 lies in the right half of column 12's pixels 96-103.
    const TerminalCell& down = picture.cell[0][12];
    EXPECT_EQ(down.character, 0x2800u + 0x08 + 0x10 + 0x20 + 0x80);
    EXPECT_EQ(down.foreground, red);
    EXPECT_EQ(picture.cell[line_row + 1][40], (TerminalCell{U' ', black, black}));
}

// Without braille (the Linux console's font), a line becomes the half of a
// half block it crosses, in its colour; no cell holds braille.
TEST_F(TerminalPictureTest, WithoutBrailleLinesBecomeHalfBlocks) {
    set_color(white);
    move_to(0, 100);
    line_to(639, 100);
    set_color(red);
    move_to(100, 0);
    line_to(100, variant::screen_height - 1);
    compose_terminal_picture(screen, no_cursor, rows, 80, nullptr, &picture,
                             CellGlyphs::half_blocks);
    int line_row = 100 / cell_height;  // y = 100 lies in the upper half of its row
    EXPECT_EQ(picture.cell[line_row][40], (TerminalCell{0x2580, white, black}));
    EXPECT_EQ(picture.cell[0][12], (TerminalCell{0x2580, red, red}));
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < 80; ++column) {
            char32_t character = picture.cell[row][column].character;
            EXPECT_FALSE(character >= 0x2800 && character <= 0x28FF) << row << ", " << column;
        }
    }
}

// Where a curve crosses the grid, the cell takes the curve's colour: the
// rarer colour on the screen shows, though the grid has more pixels there.
TEST_F(TerminalPictureTest, CurvesShowWhereTheyCrossTheGrid) {
    set_color(red);
    for (int x = 4; x < 640; x += 56) {
        move_to(x, 0);
        line_to(x, variant::screen_height - 1);
    }
    set_color(white);
    move_to(0, 3 * cell_height + 2);
    line_to(7, 3 * cell_height + 4);
    compose(rows, 80);
    EXPECT_EQ(picture.cell[3][0].foreground, white);
    EXPECT_EQ(picture.cell[4][0].foreground, red);
}

// A glyph with graphics drawn over it since is graphics again.
TEST_F(TerminalPictureTest, TextUnderGraphicsShowsTheGraphics) {
    write_at(2, 3, "AB");
    set_color(light_green);
    move_to(16, cell_height + 1);
    line_to(23, cell_height + 1);
    compose(rows, 80);
    EXPECT_EQ(picture.cell[1][3].character, U'B');
    EXPECT_GE(picture.cell[1][2].character, 0x2800u);
    EXPECT_LE(picture.cell[1][2].character, 0x28FFu);
}

// Two colours that split a cell in halves give a half block.
TEST_F(TerminalPictureTest, HalvesOfTwoColoursGiveHalfBlocks) {
    for (int y = 0; y < cell_height; ++y) {
        set_color(y < cell_height / 2 ? green : blue);
        move_to(8 * 4, 2 * cell_height + y);
        line_to(8 * 4 + 7, 2 * cell_height + y);
        set_color(cyan);
        move_to(8 * 6, 2 * cell_height + y);
        line_to(8 * 6 + 3, 2 * cell_height + y);
    }
    compose(rows, 80);
    EXPECT_EQ(picture.cell[2][4], (TerminalCell{U'\u2580', green, blue}));
    EXPECT_EQ(picture.cell[2][6], (TerminalCell{U'\u258C', cyan, black}));
}

// A larger terminal gives the graphics more cells in the shape of a 4:3
// monitor, centred; each run of text stays together at the left of its
// cells, and the cursor follows it.
TEST_F(TerminalPictureTest, LargerTerminalsGiveFinerGraphicsAndKeepTextTogether) {
    write_at(rows - 3, 1, "Scaling");
    compose(70, 200, CellCursor{rows - 3, 8});
    EXPECT_EQ(picture.width, 186);  // 70 rows of a 4:3 picture
    EXPECT_EQ(picture.height, 69);
    EXPECT_EQ(picture.left, 7);
    int row = picture.top + (rows - 4) * picture.height / rows;
    EXPECT_EQ(picture_text(row, picture.left, 8), "Scaling ");
    EXPECT_EQ(picture.cursor_row, row);
    EXPECT_EQ(picture.cursor_column, picture.left + 7);
    // A line is drawn over the whole width of the larger picture.
    set_color(white);
    move_to(0, 0);
    line_to(639, 0);
    compose(70, 200);
    for (int column = picture.left; column < picture.left + picture.width; ++column) {
        ASSERT_NE(picture.cell[picture.top][column].character, U' ') << column;
    }
}

// A terminal with fewer rows than the screen shares rows where no text meets
// text, so every row of text keeps its own terminal row, in order.
TEST_F(TerminalPictureTest, FewerRowsKeepEveryRowOfText) {
    const int text_rows[] = {1,  3,        6,        9,        12,       15,
                             18, rows - 5, rows - 4, rows - 3, rows - 2, rows - 1};
    for (int row : text_rows) write_at(row, 1, ("row " + std::to_string(row)).c_str());
    for (int terminal_rows : {24, 20}) {
        SCOPED_TRACE(terminal_rows);
        compose(terminal_rows, 80);
        EXPECT_EQ(picture.height, terminal_rows);
        int found = -1;
        for (int row : text_rows) {
            std::string label = "row " + std::to_string(row);
            int at = -1;
            for (int r = found + 1; r < picture.rows && at < 0; ++r) {
                if (picture_text(r, 0, static_cast<int>(label.size()) + 1) == label + " ") at = r;
            }
            EXPECT_GT(at, found) << label;
            found = at;
        }
    }
}

// With fewer terminal rows than screen rows, the graph is resampled evenly
// over the rows it gets: grid lines 40 pixels apart stay as far apart in
// braille dot rows give or take one, labels beside the graph or not.
TEST_F(TerminalPictureTest, FewerRowsResampleTheGraphEvenly) {
    constexpr int graph_rows = rows - 7;
    set_color(red);
    for (int y = 0; y < graph_rows * cell_height; y += 40) {
        move_to(100, y);
        line_to(600, y);
    }
    for (int row = 1; row <= graph_rows; row += 3) write_at(row, 1, "0.5");
    for (int row = rows - 4; row < rows; ++row) write_at(row, 1, "text");
    compose(24, 80);
    std::vector<int> line_dot_rows;  // braille dot rows (4 to a terminal row) in column 40
    for (int row = 0; row < picture.rows; ++row) {
        const TerminalCell& cell = picture.cell[row][40];
        if (cell.character < 0x2800 || cell.character > 0x28FF) continue;
        int dots = static_cast<int>(cell.character - 0x2800);
        static constexpr int left_bits[4] = {0x01, 0x02, 0x04, 0x40};
        for (int quarter = 0; quarter < 4; ++quarter) {
            if ((dots & left_bits[quarter]) != 0) line_dot_rows.push_back(row * 4 + quarter);
        }
    }
    ASSERT_GE(line_dot_rows.size(), 6u);
    int least = 1000, most = 0;
    for (std::size_t i = 1; i < line_dot_rows.size(); ++i) {
        least = std::min(least, line_dot_rows[i] - line_dot_rows[i - 1]);
        most = std::max(most, line_dot_rows[i] - line_dot_rows[i - 1]);
    }
    EXPECT_LE(most - least, 1) << least << " to " << most;
}

// A terminal shows all text when it has the screen's columns and a row for
// each row of text; the start mode, with nothing shown, fits any.
TEST_F(TerminalPictureTest, TerminalsNeedTheColumnsAndARowForEachRowOfText) {
    for (int row = 1; row <= 20; ++row) write_at(row, 1, ("text " + std::to_string(row)).c_str());
    struct Case {
        int rows, columns;
        bool fits;
    };
    const Case cases[] = {
        {20, 80, true}, {19, 80, false}, {60, 79, false}, {20, 200, true}, {1, 1, false},
    };
    EXPECT_EQ(rows_holding_text(screen), 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " x " << c.columns);
        EXPECT_EQ(terminal_shows_all_text(screen, c.rows, c.columns), c.fits);
    }
    set_video_mode(mode_initial);
    EXPECT_TRUE(terminal_shows_all_text(screen, 1, 1));
}

// A boxed text screen of 25 rows, each with its border: two rows the same
// can share a terminal row, so 24 rows show every row's text, in order.
TEST_F(TerminalPictureTest, RowsTheSameAsTheOneAboveShareATerminalRow) {
    set_video_mode(mode_text);
    for (int row = 1; row <= 25; ++row) {
        write_at(row, 1, "|");
        write_at(row, 79, "|");  // (a character in the last cell of the last row would scroll)
        write_at(row, 5, ("line " + std::to_string(row)).c_str());
    }
    write_at(3, 5, "line 2");    // the same as the row above
    write_at(20, 5, "line 19");  // and this one
    EXPECT_EQ(rows_holding_text(screen), 23);
    EXPECT_TRUE(terminal_shows_all_text(screen, 23, 80));
    EXPECT_FALSE(terminal_shows_all_text(screen, 22, 80));
    compose(24, 80);
    int found = -1;
    for (int row = 1; row <= 25; ++row) {
        if (row == 3 || row == 20) continue;
        SCOPED_TRACE(row);
        std::string line = "|   line " + std::to_string(row) + " ";
        int at = -1;
        for (int r = found + 1; r < picture.rows && at < 0; ++r) {
            if (picture_text(r, picture.left, static_cast<int>(line.size())) == line) at = r;
        }
        EXPECT_GT(at, found);
        found = at;
    }
}

// The text mode keeps one terminal cell for each text cell, centred; the
// start mode shows nothing.
TEST_F(TerminalPictureTest, TextModeStaysOneToOneAndTheStartModeIsBlank) {
    set_video_mode(mode_text);
    set_background_color(blue);
    set_text_color(yellow);
    write_at(1, 1, "Title");
    compose(40, 100, CellCursor{1, 6});
    EXPECT_EQ(picture.height, 25);
    EXPECT_EQ(picture.width, 80);
    EXPECT_EQ(picture.top, 7);
    EXPECT_EQ(picture.left, 10);
    EXPECT_EQ(picture_text(7, 10, 6), "Title ");
    EXPECT_EQ(picture.cell[7][10], (TerminalCell{U'T', yellow, blue}));
    EXPECT_EQ(picture.cursor_column, 15);

    set_video_mode(mode_initial);
    compose(24, 80, CellCursor{1, 1});
    for (int row = 0; row < 24; ++row) EXPECT_EQ(picture_text(row, 0, 80), std::string(80, ' '));
    EXPECT_EQ(picture.cursor_row, -1);
}

// Terminals of any size get a picture within them, the cursor on it; the
// largest are drawn in their part of the maximum size.
TEST_F(TerminalPictureTest, AnySizeOfTerminalIsDrawnWithinIt) {
    for (int row = 1; row <= rows; ++row) write_at(row, 1, std::string(80, 'x').c_str());
    set_color(white);
    move_to(0, 0);
    line_to(639, variant::screen_height - 1);
    struct Size {
        int rows, columns;
    };
    const Size sizes[] = {{1, 1},    {3, 7},   {24, 80},   {25, 79},    {29, 81},
                          {31, 100}, {60, 61}, {200, 400}, {500, 1000}, {0, -5}};
    for (const Size& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.rows << " x " << size.columns);
        compose(size.rows, size.columns, CellCursor{rows, 80});
        EXPECT_EQ(picture.rows, std::clamp(size.rows, 1, max_terminal_rows));
        EXPECT_EQ(picture.columns, std::clamp(size.columns, 1, max_terminal_columns));
        EXPECT_GE(picture.top, 0);
        EXPECT_GE(picture.left, 0);
        EXPECT_LE(picture.top + picture.height, picture.rows);
        EXPECT_LE(picture.left + picture.width, picture.columns);
        EXPECT_GE(picture.cursor_row, picture.top);
        EXPECT_LT(picture.cursor_row, picture.top + picture.height);
        EXPECT_GE(picture.cursor_column, picture.left);
        EXPECT_LT(picture.cursor_column, picture.left + picture.width);
    }
}

// A graph above and a dialogue below, as after a plot: the rows holding
// graphics become one image, as large as fits the window and the terminal's
// limit: by the largest whole number where that fills most of the room, else
// stretched by the terminal from a whole multiple where it can, else by the
// fraction (smaller than the screen only where not even that fits); every
// other row stays characters, one terminal cell for each text cell, the
// cursor among them.
TEST_F(TerminalPictureTest, GraphicsRowsBecomeOneImageThatFits) {
    constexpr int graph_rows = rows - 5;
    set_color(white);
    for (int y = 0; y < graph_rows * cell_height; y += 20) {
        move_to(40, y);
        line_to(600, y);
    }
    move_to(40, 0);
    line_to(40, graph_rows * cell_height - 1);
    write_at(1, 1, "1.");  // a label inside the graph stays in the image
    write_at(rows - 1, 1, ">plot");
    struct Case {
        int rows, columns, cell_width, cell_height, max_width;
        bool stretches;
        int least_width, most_width;  // of the image as shown
        bool stretched;               // made at a whole multiple, stretched by the terminal
    };
    const Case cases[] = {
        {31, 80, 15, 30, 1000, false, 1000, 1000, false},   // xterm's limit, a large font
        {60, 200, 10, 20, 1000, false, 1000, 1000, false},  // a limit of 1000 pixels
        {62, 170, 8, 16, 0, false, 1280, 1280, false},      // twice fills most of the room
        {43, 200, 10, 20, 0, false, 1200, 2000, false},     // 1.9 (VGA) or 2.7 times, for sixel
        {43, 200, 10, 20, 0, true, 1200, 2000, true},       // the same, stretched
        {30, 80, 6, 12, 0, false, 320, 480, false},         // not room for the screen
        // mlterm at 80 x 31: the screen's own size fills four fifths of the
        // room or more and stays; an 11-pixel cell makes it too small
        {31, 80, 10, 19, 0, false, 640, 640, false},
        {31, 80, 10, 21, 0, false, 640, 640, false},  // exactly four fifths of the width
        {31, 80, 11, 21, 0, false, 860, 880, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " x " << c.columns << " of " << c.cell_width
                                        << " x " << c.cell_height << " to " << c.max_width);
        ImageRoom room = {c.cell_width, c.cell_height, c.max_width, c.max_width, c.stretches};
        compose_terminal_picture(screen, CellCursor{rows - 1, 6}, c.rows, c.columns, &room,
                                 &picture);
        ASSERT_EQ(picture.image_count, 1);
        const PictureImage& image = picture.image[0];
        EXPECT_EQ(image.screen_top, 0);
        EXPECT_EQ(image.screen_bottom, graph_rows * cell_height);
        EXPECT_EQ(image.fills_cells, c.stretched);
        int shown_width = c.stretched ? image.columns * c.cell_width : image.width;
        EXPECT_GE(shown_width, c.least_width);
        EXPECT_LE(shown_width, c.most_width);
        if (c.stretched) {
            EXPECT_EQ(image.width % 640, 0);  // whole pixels, evenly stretched
            EXPECT_EQ(image.height * 640, image.width * graph_rows * cell_height);
            EXPECT_NEAR(image.rows * c.cell_height * 640.0 / (image.columns * c.cell_width),
                        graph_rows * cell_height, 1.0 * cell_height);
        } else {
            EXPECT_NEAR(image.height * 640.0 / image.width, graph_rows * cell_height, 1.0);
            EXPECT_EQ(image.rows, (image.height + c.cell_height - 1) / c.cell_height);
        }
        EXPECT_LE(image.columns, c.columns);
        EXPECT_LT(image.row + image.rows, c.rows);  // never on the last row, which would scroll
        int text_left = (c.columns - 80) / 2;
        int prompt_row = image.row + image.rows + 3;
        EXPECT_EQ(picture.cursor_row, prompt_row);
        EXPECT_EQ(picture.cursor_column, text_left + 5);
        EXPECT_EQ(picture.cell[prompt_row][text_left].character, U'>');
        EXPECT_EQ(picture.cell[prompt_row][text_left + 4].character, U't');
        for (int row = image.row; row < image.row + image.rows; ++row) {
            EXPECT_EQ(picture.cell[row][text_left].character, U' ') << row;
        }
    }
    // The terminal scales the image to the cells when their pixels are unknown.
    ImageRoom unknown = {0, 0, 0, 0, false};
    compose_terminal_picture(screen, no_cursor, rows, 80, &unknown, &picture);
    ASSERT_EQ(picture.image_count, 1);
    EXPECT_TRUE(picture.image[0].fills_cells);
    EXPECT_EQ(picture.image[0].rows, graph_rows);
    EXPECT_EQ(picture.image[0].columns, 80);
    // Without room for the text rows and the image, the graphics are cells.
    ImageRoom tiny = {8, 16, 0, 0, false};
    compose_terminal_picture(screen, no_cursor, 8, 80, &tiny, &picture);
    EXPECT_EQ(picture.image_count, 0);
}

// The x labels under the graph, a text row of the graph area above the
// dialogue window: text where the terminal's cells put the screen's columns
// exactly on the image's, else part of the image with their row blank.
TEST_F(TerminalPictureTest, LabelRowsJoinTheImageWhereTextWouldNotLineUp) {
    constexpr int label_row = rows - 6;  // 1-based; the dialogue is the last 5 rows
    set_color(white);
    for (int y = 0; y < (label_row - 1) * cell_height; y += 20) {
        move_to(40, y);
        line_to(600, y);
    }
    move_to(40, 0);
    line_to(40, (label_row - 1) * cell_height - 1);
    write_at(label_row, 1, "-10.      0.      10.");
    set_text_window(rows - 4, 1, rows, 80);
    write_at(1, 1, ">");
    struct Case {
        int columns, cell_width, cell_height;
        bool stretches;
        bool labels_in_image;
    };
    const Case cases[] = {
        {80, 8, 16, false, false},   // 640 pixels on 80 cells of 8
        {80, 12, 24, false, false},  // 1.5 times: 960 pixels on 80 cells of 12
        {80, 7, 15, true, false},    // kitty's cells at 80 x 31: 7/8 of the screen
        {160, 8, 16, false, true},   // twice the screen on 160 cells, the text on 80
        {80, 13, 26, false, true},   // sixel limited to 1000 pixels of 1040
        {160, 7, 15, true, true},    // kitty at 160 x 50: stretched over 160 cells
        {80, 16, 32, false, true},   // sixel limited to 1000 pixels in 1280
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.columns << " columns of " << c.cell_width << " x " << c.cell_height);
        ImageRoom room = {c.cell_width, c.cell_height, 1000, 1000, c.stretches};
        if (c.stretches) room.max_width = room.max_height = 0;
        int terminal_rows = c.columns == 160 ? 50 : 31;
        compose_terminal_picture(screen, CellCursor{rows - 4, 2}, terminal_rows, c.columns, &room,
                                 &picture);
        ASSERT_EQ(picture.image_count, 1);
        const PictureImage& image = picture.image[0];
        EXPECT_EQ(image.screen_top, 0);
        EXPECT_EQ(image.screen_bottom,
                  (c.labels_in_image ? label_row : label_row - 1) * cell_height);
        bool label_text = false;
        for (int row = 0; row < picture.rows; ++row) {
            label_text = label_text ||
                         picture_text(row, 0, picture.columns).find("-10.") != std::string::npos;
        }
        EXPECT_EQ(label_text, !c.labels_in_image);
        EXPECT_EQ(picture.cell[picture.cursor_row][picture.cursor_column - 1].character, U'>');
    }
}

// With fewer terminal rows than screen rows, the y labels left of the graph
// keep rows of their own and leave no braille where their pixels fall into
// rows that hold graphics only.
TEST_F(TerminalPictureTest, LabelsLeaveNoDebrisInSharedRows) {
    set_color(red);
    for (int y = 0; y < (rows - 6) * cell_height; y += 3) {
        move_to(80, y);
        line_to(639, y);
    }
    for (int row = 1; row < rows - 6; row += 3) write_at(row, 1, "-0.75");
    compose(24, 80);
    for (int row = 0; row < picture.rows; ++row) {
        for (int column = 0; column < 9; ++column) {
            char32_t character = picture.cell[row][column].character;
            EXPECT_FALSE(character >= 0x2800 && character <= 0x28FF) << row << "," << column;
        }
    }
}

}  // namespace
