// tests/frontends/terminal/terminal_mouse_test.cpp: the answers about the
// mouse modes taken out of the terminal's bytes, and SGR reports turned into
// pointer events at their place on the screen's picture.
#include "frontends/terminal/terminal_mouse.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

std::string take_answers(std::string bytes, MouseModes* modes) {
    std::size_t length = bytes.size();
    take_mouse_mode_answers(reinterpret_cast<unsigned char*>(bytes.data()), &length, modes);
    return bytes.substr(0, length);
}

TEST(TerminalMouse, AnswersAreTakenOutAndTheOtherBytesStay) {
    MouseModes modes = {};
    EXPECT_EQ(take_answers("a\x1b[?1006;2$yb\x1b[?1016;0$y\x1b[?1;2c", &modes), "ab\x1b[?1;2c");
    EXPECT_TRUE(modes.cells);
    EXPECT_FALSE(modes.pixels);  // 0: the terminal does not know it
    modes = {};
    EXPECT_EQ(take_answers("\x1b[?1016;1$y\x1b[?2026;2$y\x1b[?1006;", &modes),
              "\x1b[?2026;2$y\x1b[?1006;");  // another mode's answer; one cut short
    EXPECT_TRUE(modes.pixels);
    EXPECT_FALSE(modes.cells);
}

// An 80 x 30 terminal showing the 640 x 480 screen cell for cell.
const MousePlacement cell_for_cell = {0, 0, 30, 80, 10, 20, 640, 480, false};

bool event_of(const char* report, const MousePlacement& placement, PointerEvent* event) {
    return pointer_event_of_report(reinterpret_cast<const unsigned char*>(report),
                                   std::strlen(report), placement, event);
}

TEST(TerminalMouse, ReportsBecomeEventsAtTheMiddleOfTheirCell) {
    PointerEvent event;
    ASSERT_TRUE(event_of("\x1b[<64;41;12M", cell_for_cell, &event));
    EXPECT_EQ(event.action, PointerAction::wheel_in);
    EXPECT_EQ(event.x, 324);  // cell 41's middle: 40.5 cells of 8 pixels
    EXPECT_EQ(event.y, 184);
    ASSERT_TRUE(event_of("\x1b[<65;1;1M", cell_for_cell, &event));
    EXPECT_EQ(event.action, PointerAction::wheel_out);
    ASSERT_TRUE(event_of("\x1b[<35;2;2M", cell_for_cell, &event));
    EXPECT_EQ(event.action, PointerAction::move);
    EXPECT_FALSE(event.held);
    ASSERT_TRUE(event_of("\x1b[<32;2;2M", cell_for_cell, &event));  // with the first button
    EXPECT_EQ(event.action, PointerAction::move);
    EXPECT_TRUE(event.held);
    ASSERT_TRUE(event_of("\x1b[<34;2;2M", cell_for_cell, &event));  // with the second
    EXPECT_FALSE(event.held);
    ASSERT_TRUE(event_of("\x1b[<2;2;2M", cell_for_cell, &event));
    EXPECT_EQ(event.action, PointerAction::back);
    // over the dialogue's rows at the bottom too, where the wheel pages back
    ASSERT_TRUE(event_of("\x1b[<64;5;30M", cell_for_cell, &event));
    EXPECT_EQ(event.action, PointerAction::wheel_in);
    EXPECT_EQ(event.y, 472);  // the last row's middle: 29.5 rows of 16 pixels
    EXPECT_FALSE(event_of("\x1b[<64;81;12M", cell_for_cell, &event));  // off the picture
    EXPECT_FALSE(event_of("\x1b[<64;41M", cell_for_cell, &event));     // broken
    EXPECT_FALSE(event_of("\x1b[<64;41;9999999M", cell_for_cell, &event));
}

TEST(TerminalMouse, PressAndReleaseMakeABoxAndPixelsCountWhenAsked) {
    PointerEvent event;
    EXPECT_FALSE(event_of("\x1b[<0;11;3m", cell_for_cell, &event));  // a release alone
    EXPECT_FALSE(event_of("\x1b[<0;11;3M", cell_for_cell, &event));
    ASSERT_TRUE(event_of("\x1b[<0;21;6m", cell_for_cell, &event));
    EXPECT_EQ(event.action, PointerAction::box);
    EXPECT_EQ(event.x, 84);
    EXPECT_EQ(event.y, 40);
    EXPECT_EQ(event.x2, 164);
    EXPECT_EQ(event.y2, 88);
    // in pixels, a picture two cells in and down, each cell 10 x 20 pixels
    // for 8 x 16 screen pixels
    MousePlacement pixels = {2, 2, 30, 80, 10, 20, 640, 480, true};
    ASSERT_TRUE(event_of("\x1b[<64;421;241M", pixels, &event));
    EXPECT_EQ(event.x, (420 - 20) * 8 / 10);
    EXPECT_EQ(event.y, (240 - 40) * 16 / 20);
}

}  // namespace
