// display/typed_input.h: keys and lines typed one key at a time, for the
// front ends that take single keys (window and terminal). A line is echoed at
// the text position as the keys come, without moving it; Backspace takes the
// last character back and Enter ends the line. A cursor shows where the next
// character goes.
#pragma once

#include <cstddef>

// Keys as the front ends hand them over.
constexpr int key_enter = '\r';
constexpr int key_backspace = 8;
constexpr int key_escape = 27;
constexpr int key_end_of_file = 4;  // Ctrl-D: the end of input, as a terminal gives it

// A text cell of the whole screen, 1-based; row 0 when no cursor shows.
struct CellCursor {
    int row;
    int column;
};
constexpr CellCursor no_cursor = {0, 0};

bool operator==(CellCursor a, CellCursor b);

// Shows the screen with `cursor` and waits for the next key: a character code
// 0-255 or one of the keys above; -1 at the end of input.
using WaitForKey = int (*)(CellCursor cursor);

// The text position as a cell of the whole screen.
CellCursor text_position_cell();

// One key; with `echo` the cursor stands at the text position while it is
// awaited (the caller writes the key). -1 at the end of input.
int read_typed_key(bool echo, WaitForKey wait_for_key);

// One line, at most size - 1 characters kept in `line`; further characters
// are counted, not kept or shown, and set `too_long`. False at the end of
// input (Ctrl-D on an empty line is one).
bool read_typed_line(char* line, std::size_t size, bool* too_long, WaitForKey wait_for_key);
