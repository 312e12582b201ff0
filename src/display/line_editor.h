// display/line_editor.h: the line being typed, with its cursor: the edits
// each key makes (words, for the Alt keys, are runs of letters and digits;
// for Ctrl-W, of anything but blanks), Tab's completion of the word before the
// cursor, and the part of the line a row of given width shows.
// It draws nothing; typed_input.cpp shows it at the text position.
#pragma once

struct Completions;

constexpr int line_editor_capacity = 1024;  // characters kept; more are counted only

struct LineEditor {
    char text[line_editor_capacity];  // the line, not terminated
    int length;                       // characters in `text`
    int cursor;                       // 0..length: where the next character goes
    int scroll;                       // the first character shown
    int overflow;                     // characters typed while `text` was full, not kept
};

// An empty line, the cursor at its start.
void clear_line(LineEditor* editor);
// Puts `text` in the line (cut to the capacity), the cursor at its end.
void set_line(LineEditor* editor, const char* text);

// Applies one key (typed_input.h): a character code 32-126 or 128-255 is
// inserted at the cursor; the cursor and deleting keys edit. False for any
// other key, which leaves the line as it was.
bool edit_line(LineEditor* editor, int key);

// Replaces the word that `found` completes (from its start to the cursor) by
// what all its candidates share, and by the candidate's ending as well when
// there is a single one; the cursor after it. False when that changes nothing.
bool complete_word(LineEditor* editor, const Completions& found);

// Moves `scroll` so that a row of `width` cells (1 or more) shows the cursor
// with a few characters either side of it where the line has them, and no
// empty cells while characters are hidden at the start.
void scroll_line(LineEditor* editor, int width);
