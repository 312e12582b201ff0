// display/line_editor.cpp: the edits of the line being typed and its
// sideways scrolling. Words, for Ctrl-W, are separated by blanks.
#include "display/line_editor.h"

#include <algorithm>
#include <cstring>

#include "display/typed_input.h"

namespace {

bool is_character(int key) { return (key >= ' ' && key < 0x7F) || (key >= 0x80 && key <= 0xFF); }

void erase(LineEditor* editor, int from, int count) {
    std::memmove(editor->text + from, editor->text + from + count,
                 static_cast<std::size_t>(editor->length - from - count));
    editor->length -= count;
    if (editor->cursor > from) editor->cursor = std::max(from, editor->cursor - count);
}

void insert(LineEditor* editor, int character) {
    if (editor->length == line_editor_capacity) {
        ++editor->overflow;
        return;
    }
    std::memmove(editor->text + editor->cursor + 1, editor->text + editor->cursor,
                 static_cast<std::size_t>(editor->length - editor->cursor));
    editor->text[editor->cursor++] = static_cast<char>(character);
    ++editor->length;
}

// The start of the word before the cursor, blanks after it included.
int start_of_word_before(const LineEditor& editor) {
    int start = editor.cursor;
    while (start > 0 && editor.text[start - 1] == ' ') --start;
    while (start > 0 && editor.text[start - 1] != ' ') --start;
    return start;
}

}  // namespace

void clear_line(LineEditor* editor) {
    editor->length = editor->cursor = editor->scroll = editor->overflow = 0;
}

void set_line(LineEditor* editor, const char* text) {
    clear_line(editor);
    int length = static_cast<int>(std::min(std::strlen(text), std::size_t{line_editor_capacity}));
    std::memcpy(editor->text, text, static_cast<std::size_t>(length));
    editor->length = editor->cursor = length;
}

bool edit_line(LineEditor* editor, int key) {
    switch (key) {
        case key_left:
            if (editor->cursor > 0) --editor->cursor;
            return true;
        case key_right:
            if (editor->cursor < editor->length) ++editor->cursor;
            return true;
        case key_home:
            editor->cursor = 0;
            return true;
        case key_end:
            editor->cursor = editor->length;
            return true;
        case key_backspace:  // characters not kept go first: they were typed last
            if (editor->overflow > 0) {
                --editor->overflow;
            } else if (editor->cursor > 0) {
                erase(editor, editor->cursor - 1, 1);
            }
            return true;
        case key_delete:
            if (editor->cursor < editor->length) erase(editor, editor->cursor, 1);
            return true;
        case key_kill_to_start:
            erase(editor, 0, editor->cursor);
            return true;
        case key_kill_to_end:
            erase(editor, editor->cursor, editor->length - editor->cursor);
            editor->overflow = 0;
            return true;
        case key_kill_word: {
            int start = start_of_word_before(*editor);
            erase(editor, start, editor->cursor - start);
            return true;
        }
        default:
            if (!is_character(key)) return false;
            insert(editor, key);
            return true;
    }
}

void scroll_line(LineEditor* editor, int width) {
    int context = std::min(8, (width - 1) / 4);  // characters kept in view beside the cursor
    if (editor->cursor - editor->scroll < context) {
        editor->scroll = std::max(0, editor->cursor - context);
    }
    if (editor->cursor - editor->scroll > width - 1 - context) {
        editor->scroll = editor->cursor - (width - 1 - context);
    }
    editor->scroll = std::min(editor->scroll, std::max(0, editor->length - (width - 1)));
}
