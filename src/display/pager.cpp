// display/pager.cpp: long texts a window at a time, with a key between.
#include "display/pager.h"

#include <algorithm>
#include <cstring>

#include "display/display.h"
#include "display/front_end.h"
#include "display/screen.h"
#include "display/typed_input.h"

namespace {

int window_rows() { return screen.window.bottom - screen.window.top + 1; }
int window_columns() { return screen.window.right - screen.window.left + 1; }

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

// Writes `length` characters of `text` (and its "\n") through out_text.
void write_piece(const char* text, std::size_t length) {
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

// Shows the prompt at the text position, waits for a key and takes the prompt
// away; false when the key asks to stop.
bool wait_for_more() {
    echo_typed_text(more_prompt, sizeof more_prompt - 1);
    int key = read_key();
    char blanks[max_text_columns];
    std::memset(blanks, ' ', sizeof blanks);
    std::size_t room = static_cast<std::size_t>(window_columns() - screen.column + 1);
    echo_typed_text(blanks, std::min(room, sizeof blanks));
    return key != 'q' && key != 'Q' && key != key_escape && key != key_interrupt;
}

}  // namespace

void out_long_text(const char* text) {
    int page = std::max(1, window_rows() - 1);  // the last row holds the prompt
    bool keys_are_lines = std::strcmp(front_end().name, "stream") == 0;
    // The plain front end's lines stay where a screen reader reads them back,
    // and its reader would not see a prompt drawn on the screen.
    bool lines_stay = std::strcmp(front_end().name, "plain") == 0;
    if (keys_are_lines || lines_stay || rows_of_text(text) <= page) {
        out_text(text);
        return;
    }
    int written = 0;
    for (const char* line = text; *line != '\0';) {
        std::size_t length = std::strcspn(line, "\n");
        std::size_t with_end = length + (line[length] == '\n' ? 1 : 0);
        if (written > 0 && written + rows_of_line(length) > page) {
            if (!wait_for_more()) return;
            written = 0;
        }
        write_piece(line, with_end);
        written += rows_of_line(length);
        line += with_end;
    }
}
