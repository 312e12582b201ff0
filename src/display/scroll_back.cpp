// display/scroll_back.cpp: the dialogue's lines kept, and the look back
// through them over the dialogue window, given back as it was.
#include "display/scroll_back.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "display/display.h"
#include "display/pointer.h"
#include "display/screen.h"

namespace {

// A ring of lines: `newest` is the line being written.
struct ScrollBack {
    char line[scroll_back_lines][max_text_columns + 1];
    int newest;
    int count;   // lines in use, at most scroll_back_lines
    int column;  // where the next character goes in the newest line
};

ScrollBack kept = {{}, 0, 1, 0};

void start_new_line() {
    kept.newest = (kept.newest + 1) % scroll_back_lines;
    kept.line[kept.newest][0] = '\0';
    kept.count = std::min(kept.count + 1, scroll_back_lines);
    kept.column = 0;
}

// The screen while the look back shows: a screen is large, so it is kept here.
Screen screen_before;

void show_lines(int back) {
    int rows = screen.window.bottom - screen.window.top + 1;
    int width = screen.window.right - screen.window.left + 1;
    char blanks[max_text_columns];
    std::memset(blanks, ' ', sizeof blanks);
    for (int row = 1; row <= rows; ++row) {
        int line = back + rows - row;  // the bottom row shows line `back`
        screen.row = row;
        screen.column = 1;
        echo_typed_text(blanks, static_cast<std::size_t>(width));
        if (line < scroll_back_count()) {
            const char* text = scroll_back_line(line);
            echo_typed_text(text, std::min(std::strlen(text), static_cast<std::size_t>(width)));
        }
    }
}

}  // namespace

void keep_scroll_back(const char* text, std::size_t length, int width) {
    for (std::size_t i = 0; i < length; ++i) {
        char character = text[i];
        if (character == '\n') {
            start_new_line();
        } else if (character == '\r') {
            kept.column = 0;
        } else {
            if (kept.column >= std::min(width, max_text_columns)) start_new_line();
            char* line = kept.line[kept.newest];
            std::size_t used = std::strlen(line);
            line[kept.column] = character;
            if (static_cast<std::size_t>(kept.column) >= used) line[kept.column + 1] = '\0';
            ++kept.column;
        }
    }
}

int scroll_back_count() { return kept.count; }

const char* scroll_back_line(int back) {
    return kept.line[(kept.newest - back + scroll_back_lines) % scroll_back_lines];
}

void reset_scroll_back() {
    kept.newest = 0;
    kept.count = 1;
    kept.column = 0;
    kept.line[0][0] = '\0';
}

int look_back(int key, WaitForKey wait_for_key) {
    int rows = screen.window.bottom - screen.window.top + 1;
    int oldest =
        std::max(scroll_back_count() - rows, 0);  // the farthest `back` that fills the rows
    screen_before = screen;
    int back = 0;
    while (key == key_scroll_back || key == key_scroll_forward) {
        back = std::clamp(back + (key == key_scroll_back ? rows : -rows), 0, oldest);
        show_lines(back);
        key = wait_for_key(no_cursor);
        // A wheel step over the dialogue pages on; any other pointer event
        // is passed over, as the graph's handler would draw on a screen that
        // is about to be given back as it was.
        PointerEvent event;
        while (key == key_pointer && take_pointer_event(&event)) {
            key = dialogue_scroll_key(event);
            if (key == 0) key = wait_for_key(no_cursor);
        }
    }
    std::uint32_t version = screen.version;
    screen = screen_before;
    screen.version = version + 1;
    return key;
}
