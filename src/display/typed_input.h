// display/typed_input.h: keys and lines typed one key at a time, for the
// front ends that take single keys (window and terminal). One line editor
// serves both: the line is echoed at the text position as the keys come,
// without moving it, scrolled sideways within its row when it is longer than
// the row; a cursor shows where the next character goes. Command lines keep
// a history (history.h) that Up and Down walk through and Ctrl-R searches.
#pragma once

#include <cstddef>

#include "display/front_end.h"

// Keys as the front ends hand them over: a character code 32-126 or 128-255,
// or one of these. Enter, Backspace and Escape are their character codes, as
// a key wait hands them on.
enum Key : int {
    key_end_of_file = 4,  // Ctrl-D: the end of input on an empty line, else Delete
    key_backspace = 8,
    key_tab = '\t',
    key_enter = '\r',
    key_escape = 27,
    key_up = 0x100,      // Up, Ctrl-P: the line before in the history
    key_down,            // Down, Ctrl-N: the line after
    key_left,            // Left, Ctrl-B
    key_right,           // Right, Ctrl-F
    key_home,            // Home, Ctrl-A
    key_end,             // End, Ctrl-E
    key_delete,          // Delete: the character at the cursor
    key_kill_to_start,   // Ctrl-U: everything before the cursor
    key_kill_to_end,     // Ctrl-K: everything from the cursor on
    key_kill_word,       // Ctrl-W: the word before the cursor
    key_interrupt,       // Ctrl-C: clears a command line; stops the work
    key_redraw,          // Ctrl-L: the front end draws everything again
    key_search,          // Ctrl-R: search the history backwards for what is typed next
    key_word_left,       // Alt-B, Ctrl-Left: to the start of the word before the cursor
    key_word_right,      // Alt-F, Ctrl-Right: to the end of the word at or after it
    key_delete_word,     // Alt-D: to the end of the word at or after the cursor
    key_rubout_word,     // Alt-Backspace: to the start of the word before it
    key_scroll_back,     // Shift-PageUp, PageUp: a windowful back through the dialogue
    key_scroll_forward,  // Shift-PageDown, PageDown: a windowful forward again
    key_other,           // any other key (function keys, other Ctrl keys): no use in a line
    key_shift_left,      // Shift-Left: ten columns in trace mode; Left in a line
    key_shift_right,     // Shift-Right: ten columns in trace mode; Right in a line
    key_pointer,         // a pointer event (display/front_end.h) came
    key_play_sound,      // F8: plays the graph's sound (window and page)
};

// The key of Ctrl with `letter` ('a'-'z'), as both front ends read it.
int key_of_control_letter(int letter);

// A text cell of the whole screen, 1-based; row 0 when no cursor shows.
struct CellCursor {
    int row;
    int column;
};
constexpr CellCursor no_cursor = {0, 0};

bool operator==(CellCursor a, CellCursor b);

// Shows the screen with `cursor` and waits for the next key: one of the keys
// above; -1 at the end of input.
using WaitForKey = int (*)(CellCursor cursor);

// The text position as a cell of the whole screen.
CellCursor text_position_cell();

// One key; -1 at the end of input. Without `echo`, any key, Ctrl-D too. With
// `echo` (the answer to a question) the cursor stands at the text position
// while it is awaited and the caller writes the key, so only characters and
// Enter and Backspace are taken there; Ctrl-C and Escape stop the question
// (key_interrupt); other keys, Ctrl-D among them, are passed over.
int read_typed_key(bool echo, WaitForKey wait_for_key);

// One line, edited until Enter: exactly the line shown is handed over. At
// most size - 1 characters go into `line`; a longer line is too_long. The end
// of input (Ctrl-D on an empty line is one) is end_of_input. A command line
// joins the history, and Ctrl-C clears it; any other line ends at Ctrl-C,
// empty, interrupted.
LineRead read_typed_line(char* line, std::size_t size, LineKind kind, WaitForKey wait_for_key);

// Hands `key` to the next line read as its first key, as if typed then: the
// key that closed the last page of a long text begins the next command.
void keep_key_for_next_line(int key);

// The line editor's record as at start: no line, no walk through the history,
// no search under way.
void reset_typed_input();

// The whole line that the line editor showed last (its row may show only a
// part of it): the line being typed, or Ctrl-R's search with the line found.
// For a front end that writes it as text of its own.
struct TypedLine {
    const char* text;  // not terminated
    int length;
};
TypedLine shown_typed_line();
