// display/pager.cpp: long texts a screenful at a time, with a key between,
// the screen given back as it was when they end.
#include "display/pager.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "display/display.h"
#include "display/front_end.h"
#include "display/screen.h"
#include "display/typed_input.h"

namespace {

int window_rows() { return screen.window.bottom - screen.window.top + 1; }
int window_columns() { return screen.window.right - screen.window.left + 1; }

bool window_is_whole_screen() {
    return screen.window.left == 1 && screen.window.top == 1 &&
           screen.window.right == screen.columns && screen.window.bottom == screen.rows;
}

// The rows a line of `length` characters takes: out_text wraps at the last column.
int rows_of_line(std::size_t length) { return 1 + static_cast<int>(length) / window_columns(); }

int rows_of_text(const char* text) {
    int rows = 0;
    for (const char* line = text; *line != '\0';) {
        std::size_t length = std::strcspn(line, "\n");
        rows += rows_of_line(length);
        line += length + (line[length] == '\n' ? 1 : 0);
    }
    return rows;
}

// Writes `length` characters of `text` (and its "\n") through out_text; in
// the pages over the whole screen they join the dialogue's output as well,
// as they would have in the dialogue window.
void write_piece(const char* text, std::size_t length, bool to_dialogue) {
    if (to_dialogue) front_end().dialogue_output(text, length);
    char piece[256];
    while (length > 0) {
        std::size_t count = std::min(length, sizeof piece - 1);
        std::memcpy(piece, text, count);
        piece[count] = '\0';
        out_text(piece);
        text += count;
        length -= count;
    }
}

// Shows `prompt` at the text position, waits for a key and takes the prompt
// away; the key.
int key_after(const char* prompt, std::size_t length) {
    echo_typed_text(prompt, length);
    int key = read_key();
    char blanks[max_text_columns];
    std::memset(blanks, ' ', sizeof blanks);
    std::size_t room = static_cast<std::size_t>(window_columns() - screen.column + 1);
    echo_typed_text(blanks, std::min(room, sizeof blanks));
    return key;
}

// The wait between pages; false when the key asks to stop.
bool wait_for_more() {
    int key = key_after(more_prompt, sizeof more_prompt - 1);
    return key != 'q' && key != 'Q' && key != key_escape && key != key_interrupt;
}

// The wait after the last page: a key that types something begins the next
// command rather than being lost.
void wait_after_last_page() {
    int key = key_after(last_page_prompt, sizeof last_page_prompt - 1);
    bool closes_only = key == key_enter || key == ' ' || key == key_escape || key == key_interrupt;
    if (!closes_only) keep_key_for_next_line(key);
}

// Keys typed before the first page was shown are the person's next command:
// they are left for the prompt.
bool keys_typed_ahead() { return front_end().key_waiting != nullptr && front_end().key_waiting(); }

// Whether the pages stop before the wait after a page: before the first page
// over the whole screen is shown when keys came while it was written
// (however many pages there are, the last one too).
bool typed_during_first_page(bool first_page, bool whole_screen) {
    return first_page && whole_screen && keys_typed_ahead();
}

// The screen as it was before the pages: a screen is large, so it is kept
// here rather than on the stack.
Screen screen_before_pages;

}  // namespace

void out_long_text(const char* text) {
    int page = std::max(1, window_rows() - 1);  // the last row holds the prompt
    if (!front_end().abilities.pages_long_texts || rows_of_text(text) <= page) {
        out_text(text);
        return;
    }
    bool whole_screen = !window_is_whole_screen() && screen.mode != mode_initial;
    if (whole_screen) {
        if (keys_typed_ahead()) {  // written as it comes, no wait taking a key
            out_text(text);
            return;
        }
        screen_before_pages = screen;
        clear_screen(0);
        set_text_window(1, 1, screen.rows, screen.columns);
        page = screen.rows - 1;
    }
    int written = 0;
    bool going_on = true;
    bool first_page = true;
    for (const char* line = text; *line != '\0' && going_on;) {
        std::size_t length = std::strcspn(line, "\n");
        std::size_t with_end = length + (line[length] == '\n' ? 1 : 0);
        if (written > 0 && written + rows_of_line(length) > page) {
            going_on = !typed_during_first_page(first_page, whole_screen) && wait_for_more();
            first_page = false;
            if (!going_on) break;
            if (whole_screen) clear_screen(0);
            written = 0;
        }
        write_piece(line, with_end, whole_screen);
        written += rows_of_line(length);
        line += with_end;
    }
    if (whole_screen) {
        // the last page, read before the screen comes back
        if (going_on && !typed_during_first_page(first_page, true)) wait_after_last_page();
        std::uint32_t version = screen.version;
        screen = screen_before_pages;
        screen.version = version + 1;
    }
}
