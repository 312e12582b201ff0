// tests/display/display_fixture.h: a fresh graphics screen of the variant and
// a front end that records what the display hands it, for the display's own
// tests (they need no other part of the program).
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "display/display.h"
#include "display/front_end.h"
#include "display/screen.h"
#include "display/variant.h"
#include "layout/screen_layout.h"  // the program's windows, as realistic cases
#include "support/scripted_lines.h"

namespace display_test {

inline std::deque<std::string> pending_lines;  // what the person types
inline std::string dialogue;                   // what dialogue_output received
inline int presented = 0;                      // calls of present

inline void count_present(const Screen&) { ++presented; }
inline void record_dialogue(const char* text, std::size_t length) { dialogue.append(text, length); }
inline int next_key(bool) { return take_scripted_key(pending_lines); }
inline LineRead next_line(char* line, std::size_t size, LineKind) {
    return take_scripted_line(pending_lines, line, size);
}
// Tells a death test that the front end was restored.
inline void report_restore() { std::fputs("restored\n", stderr); }

inline const FrontEnd recording_front_end = {
    "recording",     count_present,
    record_dialogue, next_key,
    next_line,       report_restore,
    nullptr,         nullptr,
    nullptr,         {.single_keys = true, .pages_long_texts = true, .plain_text = false},
};

}  // namespace display_test

class DisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        display_test::pending_lines.clear();
        display_test::dialogue.clear();
        display_test::presented = 0;
        set_front_end(&display_test::recording_front_end);
        ASSERT_TRUE(set_video_mode(variant::graphics_mode));
    }
    void TearDown() override { set_front_end(nullptr); }

    // The text of screen row `row` (1-based, whole screen), 80 columns.
    static std::string row_text(int row) {
        char text[max_text_columns + 1];
        screen_row_text(row, text);
        return text;
    }
    // Pixels of colour `colour` in the whole buffer of the current mode.
    static int count_pixels(int colour) {
        int count = 0;
        for (int y = 0; y < screen.height; ++y) {
            for (int x = 0; x < screen.width; ++x) count += screen.pixel[y][x] == colour;
        }
        return count;
    }
};
