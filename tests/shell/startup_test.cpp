// Tests the painting of the title screen from its records.
#include "shell/startup.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "display/display.h"
#include "display/screen.h"
#include "support/test_support.h"

namespace {

class TitleTest : public ProgramTest {
protected:
    // Paints `records` as the title file on a fresh text screen.
    void paint(const std::string& records) {
        char path[] = "/tmp/tarvex-title-XXXXXX";
        int fd = mkstemp(path);
        ASSERT_GE(fd, 0);
        FILE* file = fdopen(fd, "w");
        std::fputs(records.c_str(), file);
        std::fclose(file);
        set_video_mode(mode_text);
        ASSERT_TRUE(paint_title_screen(path));
        std::remove(path);
    }
    static std::string records(const std::string& text, const char* attribute = "0x07",
                               char separator = '\n') {
        std::string out;
        char record[32];
        for (unsigned char c : text) {
            std::snprintf(record, sizeof record, "0x%02x,%s%c", c, attribute, separator);
            out += record;
        }
        return out;
    }
};

// Records paint their characters cell by cell from the top left.
TEST_F(TitleTest, PaintsCells) {
    paint(records("Tarvex"));
    EXPECT_EQ(screen_row(1).substr(0, 7), "Tarvex ");
    EXPECT_EQ(screen.row, 1);
    EXPECT_EQ(screen.column, 7);
}

// An empty file paints nothing.
TEST_F(TitleTest, EmptyFile) {
    paint("");
    EXPECT_EQ(screen_row(1), std::string(80, ' '));
    EXPECT_EQ(screen.row, 1);
    EXPECT_EQ(screen.column, 1);
}

// With a two-character separator the second character starts a record that
// does not match: every cell is painted twice, with the values last read.
TEST_F(TitleTest, TwoCharacterSeparatorPaintsTwice) {
    paint("0x41,0x07, 0x42,0x07, ");
    EXPECT_EQ(screen_row(1).substr(0, 5), "AABB ");
}

// "\r\n" is one line end: each cell is painted once, while a "\r" before
// anything else is a separator of its own.
TEST_F(TitleTest, CarriageReturnBeforeLineFeedBelongsToTheLineEnd) {
    paint("0x41,0x07\r\n0x42,0x07\r\n0x43,0x07\r0x44,0x07\r\r\n");
    EXPECT_EQ(screen_row(1).substr(0, 6), "ABCDD ");
}

// A malformed record before the first good one paints a blank cell and drops
// one character; reading goes on with the record after it.
TEST_F(TitleTest, MalformedFirstRecord) {
    paint("x0x41,0x07\n");
    EXPECT_EQ(screen_row(1).substr(0, 3), " A ");
    EXPECT_EQ(screen.column, 3);
}

// A file of exactly 2000 records fills the screen and then scrolls it up one row.
TEST_F(TitleTest, TwoThousandRecordsScroll) {
    std::string text;
    for (int row = 0; row < 25; ++row) text += std::string(80, static_cast<char>('a' + row));
    paint(records(text));
    EXPECT_EQ(screen_row(1), std::string(80, 'b'));
    EXPECT_EQ(screen_row(24), std::string(80, 'y'));
    EXPECT_EQ(screen_row(25), std::string(80, ' '));
}

// Bits 4-7 of the attribute are the background, shown modulo 8 in text mode.
TEST_F(TitleTest, Attributes) {
    paint("0x41,0x1e\n0x42,0x9e\n");
    EXPECT_EQ(screen.cell_attribute[0][0], 0x1e);
    EXPECT_EQ(screen.cell_attribute[0][1], 0x1e);
}

// Line feed and carriage return move the cursor; code 0 writes nothing.
TEST_F(TitleTest, ControlCodes) {
    paint("0x41,0x07\n0x0a,0x07\n0x42,0x07\n0x0d,0x07\n0x00,0x07\n0x43,0x07\n");
    EXPECT_EQ(screen_row(1).substr(0, 2), "A ");
    EXPECT_EQ(screen_row(2).substr(0, 2), "C ");
}

// Records as the title has them ("0xHH,0xHH", one a line, "\r\n" or "\n")
// are taken whole; any other file record by record. Both read a record
// alike: a blank before a number, which only the second takes, changes
// nothing on the screen.
TEST_F(TitleTest, RecordsTakenWholeReadAsOneByOne) {
    std::string text;
    for (int i = 0; i < 300; ++i) text += static_cast<char>(' ' + i % 95);
    std::string whole = records(text, "0x1e");
    whole.replace(whole.find("0x21,0x1e\n"), 10, "0x21,0x1e\r\n0x0A,0x4F\n0x0d,0x3\n");
    std::string one_by_one = whole;
    one_by_one.replace(one_by_one.find("0x22,"), 5, "0x 22,");
    struct Screen {
        std::vector<std::uint8_t> characters, attributes;
        int row, column;
        bool operator==(const Screen&) const = default;
    };
    auto painted = [&](const std::string& records) {
        paint(records);
        return Screen{{&screen.cell_character[0][0], &screen.cell_character[0][0] + 25 * 80},
                      {&screen.cell_attribute[0][0], &screen.cell_attribute[0][0] + 25 * 80},
                      screen.row,
                      screen.column};
    };
    Screen taken_whole = painted(whole);
    EXPECT_EQ(screen_row(1).substr(0, 3), " ! ");  // then a line feed and a return
    EXPECT_EQ(screen_row(2).substr(0, 3), "\"#$");
    EXPECT_TRUE(painted(one_by_one) == taken_whole);
}

// Numbers of more than two digits are read by the record rules, however long.
TEST_F(TitleTest, LongNumbers) {
    paint("0x0000000041,0x07\n0x" + std::string(40, 'A') + "42,0x07\n0x43,0x00007\n");
    EXPECT_EQ(screen.cell_character[0][0], 'A');
    EXPECT_EQ(screen.cell_character[0][2], 'C');
    EXPECT_EQ(screen.column, 4);
}

// The missing file is told to the caller.
TEST_F(TitleTest, MissingFile) { EXPECT_FALSE(paint_title_screen("/nonexistent/tarvex.cde")); }

}  // namespace
