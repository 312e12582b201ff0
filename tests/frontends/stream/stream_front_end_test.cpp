// tests/frontends/stream/stream_front_end_test.cpp: lines and keys from the input
// stream, and dialogue text to standard output.
#include "frontends/stream/stream_front_end.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "display/display.h"
#include "display/front_end.h"
#include "display/screen.h"
#include "display/variant.h"
#include "layout/screen_layout.h"

namespace {

// The stream front end reading `input` from a temporary file.
class StreamFrontEndTest : public ::testing::Test {
protected:
    // Earlier tests may leave another front end in use.
    void SetUp() override { set_front_end(&stream_front_end); }
    void TearDown() override {
        close_input();
        set_front_end(nullptr);
    }
    void give_input(const std::string& input) {
        close_input();
        file_ = std::tmpfile();
        ASSERT_NE(file_, nullptr);
        std::fwrite(input.data(), 1, input.size(), file_);
        std::rewind(file_);
        set_stream_input(file_);
    }

    void close_input() {
        set_stream_input(nullptr);
        if (file_ != nullptr) std::fclose(file_);
        file_ = nullptr;
    }

private:
    std::FILE* file_ = nullptr;
};

struct LinesCase {
    const char* name;
    std::string input;
    std::vector<std::string> lines;  // then the end of input
};

const LinesCase lines_cases[] = {
    {"plain lines", "a = 1\nquit\n", {"a = 1", "quit"}},
    {"CR LF ends a line", "a = 1\r\n\r\nquit\r\n", {"a = 1", "", "quit"}},
    {"a CR inside stays", "a\rb\n\r\r\n", {"a\rb", "\r"}},
    {"last line without its line end", "show\nquit", {"show", "quit"}},
    {"a lone CR at the end stays", "x\r", {"x\r"}},
    {"empty lines", "\n\n", {"", ""}},
    {"no input at all", "", {}},
    // an operator of typeset text is the operator; code page bytes and other
    // characters stay as they came
    {"operators of typeset text",
     "a = 2\xE2\x88\x92x\xC3\x97y\xC3\xB7z\xE2\x81\x84w\n",
     {"a = 2-x*y/z/w"}},
    {"other bytes kept", "\xF6\xE2\x82\xAC\xC3\n", {"\xF6\xE2\x82\xAC\xC3"}},
};

TEST_F(StreamFrontEndTest, ReadsLinesWithoutTheirLineEnds) {
    for (const LinesCase& c : lines_cases) {
        SCOPED_TRACE(c.name);
        give_input(c.input);
        char line[162];
        for (const std::string& expected : c.lines) {
            ASSERT_EQ(stream_front_end.read_line(line, sizeof line, LineKind::command),
                      LineRead::line);
            EXPECT_EQ(std::string(line), expected);
        }
        EXPECT_EQ(stream_front_end.read_line(line, sizeof line, LineKind::command),
                  LineRead::end_of_input);
    }
}

// A line longer than size - 1 is read to its end and cut; the next line is
// whole. The line end is no part of the length.
TEST_F(StreamFrontEndTest, LongLinesAreCut) {
    give_input("12345\n1234\r\n123456789\nnext\n");
    char line[5];
    const std::pair<const char*, LineRead> expected[] = {
        {"1234", LineRead::too_long},
        {"1234", LineRead::line},
        {"1234", LineRead::too_long},
        {"next", LineRead::line},
    };
    for (const auto& [text, read] : expected) {
        EXPECT_EQ(stream_front_end.read_line(line, sizeof line, LineKind::answer), read);
        EXPECT_STREQ(line, text);
    }
}

// A line that holds a NUL character says so, whatever stands around it; the
// next line starts afresh.
TEST_F(StreamFrontEndTest, LinesHoldingNulAreNoted) {
    set_front_end(&stream_front_end);
    give_input(std::string("x = 1\0\0 + 5\nquit\n\0\nquit\0now", 27));
    const bool held[] = {true, false, true, true};
    for (bool expected : held) {
        char line[162];
        EXPECT_EQ(read_line(line, sizeof line, LineKind::command),
                  expected ? LineRead::nul : LineRead::line)
            << line;
    }
}

// A key takes a whole line: its first character, Enter for an empty line.
TEST_F(StreamFrontEndTest, KeysTakeWholeLines) {
    give_input("w\nyellow\n\n\r\n\xE9t\nlast");
    for (int expected : std::initializer_list<int>{'w', 'y', '\r', '\r', 0xE9, 'l', -1, -1}) {
        EXPECT_EQ(stream_front_end.read_key(true), expected);
    }
}

// A line read stands in the screen at the text position, which does not move;
// nothing of it reaches standard output. The echo wraps but never scrolls.
TEST_F(StreamFrontEndTest, LinesAreEchoedIntoTheScreenOnly) {
    set_video_mode(variant::graphics_mode);
    set_text_window(layout::dialogue_top, 1, layout::dialogue_bottom, 80);
    set_text_position(5, 1);
    give_input(std::string(85, 'x') + "\n");
    testing::internal::CaptureStdout();
    out_text(">");
    char line[162];
    ASSERT_EQ(stream_front_end.read_line(line, sizeof line, LineKind::command), LineRead::line);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), ">");  // the prompt, not the line
    EXPECT_EQ(get_text_position().row, 5);
    EXPECT_EQ(get_text_position().column, 2);
    char text[max_text_columns + 1];
    screen_row_text(layout::dialogue_bottom, text);
    EXPECT_EQ(std::string(text), ">" + std::string(79, 'x'));
    screen_row_text(layout::dialogue_bottom - 1, text);
    EXPECT_EQ(std::string(text), std::string(80, ' '));
    EXPECT_EQ(screen_character(layout::dialogue_bottom + 1, 1), 0);
}

TEST_F(StreamFrontEndTest, DialogueGoesToStandardOutputByteForByte) {
    testing::internal::CaptureStdout();
    stream_front_end.dialogue_output(">a = 1\n\r\xC4", 9);
    stream_front_end.dialogue_output("ab\0cd", 5);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string(">a = 1\n\r\xC4"
                                                                  "ab\0cd",
                                                                  14));
}

}  // namespace
