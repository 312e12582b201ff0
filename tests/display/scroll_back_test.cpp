// tests/display/scroll_back_test.cpp: the dialogue's lines kept, and the look
// back through them in the dialogue window, given back as it was, by keys and
// by the wheel over the dialogue.
#include "display/scroll_back.h"

#include <cstring>
#include <string>
#include <vector>

#include "display/display_fixture.h"
#include "display/history.h"
#include "display/pointer.h"

namespace {

std::vector<std::vector<std::string>> shown_at_wait;  // the window's rows at each wait
std::vector<int> keys_to_give;

int record_and_give_key(CellCursor) {
    std::vector<std::string> rows;
    for (int row = screen.window.top; row <= screen.window.bottom; ++row) {
        char text[max_text_columns + 1];
        screen_row_text(row, text);
        std::string trimmed = text;
        trimmed.erase(trimmed.find_last_not_of(' ') + 1);
        rows.push_back(trimmed);
    }
    shown_at_wait.push_back(rows);
    if (keys_to_give.empty()) return -1;
    int key = keys_to_give.front();
    keys_to_give.erase(keys_to_give.begin());
    return key;
}

class ScrollBackTest : public DisplayTest {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        reset_scroll_back();
        shown_at_wait.clear();
        set_text_window(1, 1, 3, 80);  // a dialogue of three rows
        for (int i = 1; i <= 8; ++i) out_text(("line " + std::to_string(i) + "\n").c_str());
        out_text(">");
    }
};

TEST_F(ScrollBackTest, KeepsLinesAsTheWindowShowedThem) {
    EXPECT_EQ(scroll_back_count(), 9);
    EXPECT_STREQ(scroll_back_line(0), ">");
    EXPECT_STREQ(scroll_back_line(1), "line 8");
    out_text("ab\rX\n");
    EXPECT_STREQ(scroll_back_line(1), "Xab");  // a return writes over the line's start
    std::string wide(100, 'w');
    out_text(wide.c_str());
    EXPECT_EQ(std::string(scroll_back_line(0)), std::string(20, 'w'));  // wrapped at 80
    for (int i = 0; i < 2 * scroll_back_lines; ++i) out_text("more\n");
    EXPECT_EQ(scroll_back_count(), scroll_back_lines);
}

// The window shows "line 7", "line 8" and the prompt: windowfuls back and
// forth, no farther than the oldest line; any other key gives the window back
// as it was and is handed on.
TEST_F(ScrollBackTest, PagesThroughTheWindowAndGivesItBack) {
    struct Case {
        const char* name;
        std::vector<int> keys;  // after the first key_scroll_back
        std::vector<std::string> last_shown;
        int returned;
    };
    const Case cases[] = {
        {"one back", {'x'}, {"line 4", "line 5", "line 6"}, 'x'},
        {"two back", {key_scroll_back, 'x'}, {"line 1", "line 2", "line 3"}, 'x'},
        {"not past the oldest",
         {key_scroll_back, key_scroll_back, key_scroll_back, key_escape},
         {"line 1", "line 2", "line 3"},
         key_escape},
        {"back and forth",
         {key_scroll_back, key_scroll_forward, 'y'},
         {"line 4", "line 5", "line 6"},
         'y'},
        {"the end of input", {}, {"line 4", "line 5", "line 6"}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        static Screen before;
        before = screen;
        shown_at_wait.clear();
        keys_to_give = c.keys;
        EXPECT_EQ(look_back(key_scroll_back, record_and_give_key), c.returned);
        ASSERT_FALSE(shown_at_wait.empty());
        EXPECT_EQ(shown_at_wait.back(), c.last_shown);
        EXPECT_EQ(std::memcmp(screen.pixel, before.pixel, sizeof screen.pixel), 0);
        EXPECT_EQ(screen.row, before.row);
        EXPECT_EQ(screen.column, before.column);
    }
}

// A step of the person: a key, or a pointer event (then key_pointer).
struct Step {
    int key;
    PointerEvent event;
};
std::vector<Step> steps_to_take;
std::vector<PointerEvent> handled;  // what reached the graph's pointer handler

int record_and_take_step(CellCursor cursor) {
    if (steps_to_take.empty()) return record_and_give_key(cursor);
    Step step = steps_to_take.front();
    steps_to_take.erase(steps_to_take.begin());
    keys_to_give = {step.key};
    if (step.key == key_pointer) note_pointer_event(step.event);
    return record_and_give_key(cursor);
}

bool record_pointer_event(const PointerEvent& event) {
    handled.push_back(event);
    return false;
}

// While a command line is typed, a wheel step over the dialogue's rows pages
// as Shift-PageUp and Shift-PageDown do, and pages on while looking back; a
// step over the graph (below this dialogue) goes to the graph's handler; a
// step toward the person with nothing looked back at does nothing. Other
// pointer events while looking back are passed over.
TEST_F(ScrollBackTest, TheWheelOverTheDialoguePagesThroughIt) {
    const int over_dialogue = 2 * screen.cell_height;  // the window's third row
    const int over_graph = 10 * screen.cell_height;    // below the window
    const Step wheel_back = {key_pointer, {PointerAction::wheel_in, 5, over_dialogue, 5, 5}};
    const Step wheel_forward = {key_pointer, {PointerAction::wheel_out, 5, over_dialogue, 5, 5}};
    const Step wheel_over_graph = {key_pointer, {PointerAction::wheel_in, 5, over_graph, 5, 5}};
    const Step move = {key_pointer, {PointerAction::move, 5, over_graph, 5, 5}};
    struct Case {
        const char* name;
        std::vector<Step> steps;  // then Enter
        std::vector<std::string> shown_before_last;
        std::size_t handled;
    };
    const std::vector<std::string> prompt_rows = {"line 7", "line 8", ">"};
    const Case cases[] = {
        {"one step back", {wheel_back}, {"line 4", "line 5", "line 6"}, 0},
        {"two steps back", {wheel_back, wheel_back}, {"line 1", "line 2", "line 3"}, 0},
        {"back, back and forward",
         {wheel_back, wheel_back, wheel_forward},
         {"line 4", "line 5", "line 6"},
         0},
        {"the pointer moved while looking back",
         {wheel_back, move, wheel_over_graph, wheel_back},
         {"line 1", "line 2", "line 3"},
         0},
        {"a key pages on", {wheel_back, {key_scroll_back, {}}}, {"line 1", "line 2", "line 3"}, 0},
        {"over the graph", {wheel_over_graph}, prompt_rows, 1},
        {"toward the person at the prompt", {wheel_forward}, prompt_rows, 0},
    };
    use_history_file(nullptr);
    set_pointer_handler(record_pointer_event);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        static Screen before;
        before = screen;
        shown_at_wait.clear();
        handled.clear();
        steps_to_take = c.steps;
        steps_to_take.push_back({'x', {}});
        steps_to_take.push_back({key_enter, {}});
        char line[80];
        EXPECT_EQ(read_typed_line(line, sizeof line, LineKind::command, record_and_take_step),
                  LineRead::line);
        EXPECT_STREQ(line, "x");  // the key that ended the look back is the line's
        ASSERT_GE(shown_at_wait.size(), 2u);
        EXPECT_EQ(shown_at_wait[shown_at_wait.size() - 2], c.shown_before_last);
        EXPECT_EQ(handled.size(), c.handled);
        screen = before;  // without the line's echo
    }
    set_pointer_handler(nullptr);
}

}  // namespace
