// tests/frontends/terminal/picture_writer_test.cpp: what the writer sends
// brings a small terminal emulator to the picture, in either colour depth and
// in few bytes for a change, and keeps the cursor visible on blank cells.
#include "frontends/terminal/picture_writer.h"

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "display/code_page.h"
#include "display/display_fixture.h"
#include "display/palette.h"
#include "frontends/terminal/terminal_picture.h"

namespace {

TerminalPicture picture;
TerminalPicture shown;

class PictureWriterTest : public DisplayTest {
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

// A small terminal emulator: enough of one to apply what the writer sends
// (its own colours, 39 and 49, kept as terminal_own_colour).
struct VirtualTerminal {
    int rows, columns;
    TerminalCell cell[max_terminal_rows][max_terminal_columns];
    int row = 0, column = 0, foreground = 7, background = 0;
    bool cursor_shown = true;

    // ANSI colours in their order: black, red, green, yellow, blue, magenta, cyan, white.
    static int colour_of_ansi(int ansi) {
        static constexpr int colour[8] = {black, red,     green, brown,
                                          blue,  magenta, cyan,  light_grey};
        return ansi < 8 ? colour[ansi] : colour[ansi - 8] + 8;
    }
    static int colour_of_rgb(int r, int g, int b) {
        for (int i = 0; i < 16; ++i) {
            if (palette[i].red == r && palette[i].green == g && palette[i].blue == b) return i;
        }
        return -1;
    }
    void apply_colours(const std::vector<int>& p) {
        for (std::size_t i = 0; i < p.size(); ++i) {
            int n = p[i];
            if (n == 0) {
                foreground = 7;
                background = 0;
            } else if (n == 39 || n == 49) {
                (n == 39 ? foreground : background) = terminal_own_colour;
            } else if (n >= 30 && n <= 37) {
                foreground = colour_of_ansi(n - 30);
            } else if (n >= 90 && n <= 97) {
                foreground = colour_of_ansi(n - 90 + 8);
            } else if (n >= 40 && n <= 47) {
                background = colour_of_ansi(n - 40);
            } else if (n >= 100 && n <= 107) {
                background = colour_of_ansi(n - 100 + 8);
            } else if ((n == 38 || n == 48) && i + 4 < p.size() && p[i + 1] == 2) {
                (n == 38 ? foreground : background) = colour_of_rgb(p[i + 2], p[i + 3], p[i + 4]);
                i += 4;
            }
        }
    }
    void feed(const std::string& bytes) {
        for (std::size_t at = 0; at < bytes.size();) {
            if (bytes[at] == '\x1b' && at + 1 < bytes.size() && bytes[at + 1] == '[') {
                std::size_t end = at + 2;
                bool private_mode = end < bytes.size() && bytes[end] == '?';
                std::vector<int> p(1, 0);
                for (end += private_mode;
                     end < bytes.size() && (std::isdigit(bytes[end]) || bytes[end] == ';'); ++end) {
                    if (bytes[end] == ';') {
                        p.push_back(0);
                    } else {
                        p.back() = p.back() * 10 + (bytes[end] - '0');
                    }
                }
                char final = bytes[end];
                if (final == 'H') {
                    row = p[0] - 1;
                    column = p.size() > 1 ? p[1] - 1 : 0;
                } else if (final == 'm') {
                    apply_colours(p);
                } else if (private_mode && p[0] == 25) {
                    cursor_shown = final == 'h';
                }
                at = end + 1;
                continue;
            }
            std::size_t used = 0;
            char32_t character = decode_utf8(reinterpret_cast<const unsigned char*>(&bytes[at]),
                                             bytes.size() - at, &used);
            ASSERT_GT(used, 0u);
            ASSERT_LT(row, rows);
            ASSERT_LT(column, columns);
            cell[row][column++] = {character, static_cast<std::uint8_t>(foreground),
                                   static_cast<std::uint8_t>(background)};
            at += used;
        }
    }
};

std::string sent;
void record_sent(const char* bytes, std::size_t length) { sent.append(bytes, length); }

// A blank shows no foreground: the writer may give it any.
bool looks_the_same(const TerminalCell& a, const TerminalCell& b) {
    return a.character == b.character && a.background == b.background &&
           (a.character == U' ' || a.foreground == b.foreground);
}

// What the writer sends brings a terminal to the picture, in either colour
// depth; a second picture costs only the cells that changed.
TEST_F(PictureWriterTest, WriterBringsTheTerminalToThePicture) {
    static char buffer[16384];
    static TerminalWriter writer;
    writer = {record_sent, buffer, sizeof buffer, 0};
    static VirtualTerminal terminal;
    set_color(light_magenta);
    fill_ellipse(100, 50, 300, 200);
    set_text_color(light_cyan);
    write_at(rows - 1, 1, ">plot \xE9");
    for (ColourDepth depth : {ColourDepth::ansi16, ColourDepth::truecolour}) {
        SCOPED_TRACE(depth == ColourDepth::ansi16 ? "16 colours" : "24-bit colour");
        terminal.rows = rows;
        terminal.columns = 80;
        compose(rows, 80, CellCursor{rows - 1, 8});
        sent.clear();
        write_picture_changes(picture, &shown, true, depth, &writer);
        send_written(&writer);
        terminal.feed(sent);
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < 80; ++column) {
                ASSERT_TRUE(looks_the_same(terminal.cell[row][column], picture.cell[row][column]))
                    << row << "," << column;
            }
        }
        EXPECT_TRUE(terminal.cursor_shown);
        EXPECT_EQ(terminal.row, rows - 2);
        EXPECT_EQ(terminal.column, 7);

        write_at(rows - 1, 8, "x");
        compose(rows, 80);
        sent.clear();
        write_picture_changes(picture, &shown, false, depth, &writer);
        send_written(&writer);
        EXPECT_LT(sent.size(), 80u);
        terminal.feed(sent);
        EXPECT_EQ(terminal.cell[rows - 2][7].character, U'x');
        EXPECT_FALSE(terminal.cursor_shown);
        write_at(rows - 1, 8, " ");
    }
}

// An empty prompt's cells go out with a foreground that differs from their
// background, in either colour depth: a terminal that shows its cursor by
// swapping the cell's colours (mlterm) shows it there.
TEST_F(PictureWriterTest, BlankCellsKeepTheCursorVisible) {
    static char buffer[16384];
    static TerminalWriter writer;
    writer = {record_sent, buffer, sizeof buffer, 0};
    static VirtualTerminal terminal;
    write_at(rows - 1, 1, ">");
    for (ColourDepth depth : {ColourDepth::ansi16, ColourDepth::truecolour}) {
        SCOPED_TRACE(depth == ColourDepth::ansi16 ? "16 colours" : "24-bit colour");
        terminal = {};
        terminal.rows = rows;
        terminal.columns = 80;
        compose(rows, 80, CellCursor{rows - 1, 2});
        sent.clear();
        write_picture_changes(picture, &shown, true, depth, &writer);
        send_written(&writer);
        EXPECT_EQ(sent.find("\x1b[30;40m"), std::string::npos);
        terminal.feed(sent);
        const TerminalCell& under_cursor = terminal.cell[terminal.row][terminal.column];
        EXPECT_EQ(under_cursor.character, U' ');
        EXPECT_EQ(under_cursor.background, black);
        EXPECT_NE(under_cursor.foreground, under_cursor.background);
        EXPECT_TRUE(terminal.cursor_shown);
    }
}

// With NO_COLOR the text and the black ground go out in the terminal's own
// colours, in either colour depth; the graph's ink keeps its colour, the
// dots of an edge and the solid blocks inside alike (the ground black
// stands as a dot's colour, where the ink is the cell's background).
TEST_F(PictureWriterTest, InkOnlyLeavesTextAndGroundInTheTerminalsColours) {
    static char buffer[16384];
    static TerminalWriter writer;
    writer = {record_sent, buffer, sizeof buffer, 0};
    static VirtualTerminal terminal;
    set_color(light_magenta);
    fill_ellipse(100, 50, 300, 200);
    set_text_color(light_cyan);
    write_at(rows - 1, 1, ">plot x;sin(x);-10,10");
    compose(rows, 80);
    for (ColourDepth depth : {ColourDepth::ansi16, ColourDepth::truecolour}) {
        SCOPED_TRACE(depth == ColourDepth::ansi16 ? "16 colours" : "24-bit colour");
        terminal = {};
        terminal.rows = rows;
        terminal.columns = 80;
        sent.clear();
        write_picture_changes(picture, &shown, true, depth, &writer, Colouring::ink_only);
        send_written(&writer);
        terminal.feed(sent);
        int text = 0, dots = 0, blocks = 0;
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < 80; ++column) {
                SCOPED_TRACE(testing::Message() << row << "," << column);
                const TerminalCell& cell = terminal.cell[row][column];
                ASSERT_EQ(cell.character, picture.cell[row][column].character);
                if (cell.character >= 0x2800 && cell.character <= 0x28FF) {
                    ++dots;  // magenta dots on the ground, or black ones inside
                    bool on_ground = cell.background == terminal_own_colour;
                    EXPECT_EQ(on_ground ? cell.foreground : cell.background, light_magenta);
                } else if (cell.character == U' ') {
                    blocks += cell.background == light_magenta;
                    if (cell.background != light_magenta) {
                        EXPECT_EQ(cell.background, terminal_own_colour);
                    }
                } else {
                    ++text;
                    EXPECT_EQ(cell.foreground, terminal_own_colour);
                    EXPECT_EQ(cell.background, terminal_own_colour);
                }
            }
        }
        EXPECT_EQ(text, 20);  // the prompt and command without their blank
        EXPECT_GT(dots, 0);
        EXPECT_GT(blocks, 0);
    }
    // the screen's own colours without it
    sent.clear();
    write_picture_changes(picture, &shown, true, ColourDepth::ansi16, &writer);
    send_written(&writer);
    terminal.feed(sent);
    EXPECT_EQ(terminal.cell[rows - 2][1].foreground, light_cyan);
}

}  // namespace
