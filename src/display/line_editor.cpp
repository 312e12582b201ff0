// display/line_editor.cpp: the edits of the line being typed, completion of
// its word, and its sideways scrolling.
#include "display/line_editor.h"

#include <algorithm>
#include <cstring>

#include "display/completion.h"
#include "display/typed_input.h"

namespace {

// Codes 32-126 and 128-255 only; 127 and control codes fall through edit_line's default to false.
bool is_character(int key) { return (key >= ' ' && key < 0x7F) || (key >= 0x80 && key <= 0xFF); }

// Shifts the tail left over the removed span; a cursor past `from` moves back by `count` but never
// before `from`. Example: length 10, cursor 7, erase(2, 3) leaves length 7 and cursor 4. Needs
// from + count <= length.
void erase(LineEditor* editor, int from, int count) {
    std::memmove(editor->text + from, editor->text + from + count,
                 static_cast<std::size_t>(editor->length - from - count));
    editor->length -= count;
    if (editor->cursor > from) editor->cursor = std::max(from, editor->cursor - count);
}

void insert(LineEditor* editor, int character) {
    // A full line keeps nothing more and only counts the character, so Backspace can take these
    // uncounted ones back first.
    if (editor->length == line_editor_capacity) {
        ++editor->overflow;
        return;
    }
    // memmove because the ranges overlap: everything from the cursor on moves one place right.
    std::memmove(editor->text + editor->cursor + 1, editor->text + editor->cursor,
                 static_cast<std::size_t>(editor->length - editor->cursor));
    editor->text[editor->cursor++] = static_cast<char>(character);
    ++editor->length;
}

// The start of the word before the cursor, blanks after it included.
int start_of_word_before(const LineEditor& editor) {
    // Back over blanks, then over non-blanks: in "ab cd  " with the cursor at 7, the start is 3.
    int start = editor.cursor;
    while (start > 0 && editor.text[start - 1] == ' ') --start;
    while (start > 0 && editor.text[start - 1] != ' ') --start;
    return start;
}

bool is_word_character(char character) {
    return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z') ||
           (character >= '0' && character <= '9');
}

// Readline's words: back over what is no word, then over the word.
int start_of_alphanumeric_word(const LineEditor& editor) {
    // In "x+yz" with the cursor at 4, the first loop stops at once and the second stops at 2,
    // before '+'.
    int start = editor.cursor;
    while (start > 0 && !is_word_character(editor.text[start - 1])) --start;
    while (start > 0 && is_word_character(editor.text[start - 1])) --start;
    return start;
}

int end_of_alphanumeric_word(const LineEditor& editor) {
    // The forward mirror of start_of_alphanumeric_word: past what is no word, then to the end of
    // the word.
    int end = editor.cursor;
    while (end < editor.length && !is_word_character(editor.text[end])) ++end;
    while (end < editor.length && is_word_character(editor.text[end])) ++end;
    return end;
}

// Puts `text` in place of the characters from `from` to the cursor; what does
// not fit the capacity is left out.
void replace_before_cursor(LineEditor* editor, int from, const char* text) {
    erase(editor, from, editor->cursor - from);
    // The loop stops at capacity itself, so text that does not fit is dropped without being
    // counted in overflow.
    for (const char* c = text; *c != '\0' && editor->length < line_editor_capacity; ++c) {
        insert(editor, static_cast<unsigned char>(*c));
    }
}

}  // namespace

void clear_line(LineEditor* editor) {
    // Overflow is reset too, so a fresh line has no uncounted characters for Backspace to consume.
    editor->length = editor->cursor = editor->scroll = editor->overflow = 0;
}

void set_line(LineEditor* editor, const char* text) {
    clear_line(editor);
    // Text past the capacity is cut and not counted in overflow, which clear_line has just set to
    // 0.
    int length = static_cast<int>(std::min(std::strlen(text), std::size_t{line_editor_capacity}));
    std::memcpy(editor->text, text, static_cast<std::size_t>(length));
    editor->length = editor->cursor = length;
}

bool edit_line(LineEditor* editor, int key) {
    switch (key) {
        case key_left:
        case key_shift_left:
            if (editor->cursor > 0) --editor->cursor;
            return true;
        case key_right:
        case key_shift_right:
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
            // The uncounted characters were typed past the kept end, so killing to the end drops
            // them as well.
            editor->overflow = 0;
            return true;
        case key_kill_word: {
            // Ctrl-W's word ends at blanks, unlike the Alt keys below, which stop at any character
            // that is not a letter or digit.
            int start = start_of_word_before(*editor);
            erase(editor, start, editor->cursor - start);
            return true;
        }
        case key_word_left:
            editor->cursor = start_of_alphanumeric_word(*editor);
            return true;
        case key_word_right:
            editor->cursor = end_of_alphanumeric_word(*editor);
            return true;
        case key_delete_word:
            erase(editor, editor->cursor, end_of_alphanumeric_word(*editor) - editor->cursor);
            return true;
        case key_rubout_word: {
            int start = start_of_alphanumeric_word(*editor);
            erase(editor, start, editor->cursor - start);
            return true;
        }
        default:
            if (!is_character(key)) return false;
            insert(editor, key);
            return true;
    }
}

bool complete_word(LineEditor* editor, const Completions& found) {
    // Nothing to complete, or a word start that is not at or before the cursor, leaves the line
    // alone.
    if (found.kept == 0 || found.word_start < 0 || found.word_start > editor->cursor) return false;
    // What all candidates share; only a single candidate is taken whole, so
    // that "sin" of sin and sinh still leaves the way to sinh open.
    char completed[completion_text_size + sizeof found.ending];
    // The common + 1 bytes must carry shared's terminator, since strcat and strlen below depend on
    // it.
    std::memcpy(completed, found.shared, static_cast<std::size_t>(found.common) + 1);
    bool whole = found.count == 1;
    int length = found.common;
    // A shared part ending in '/' gets no ending, even for a single candidate.
    bool folder = length > 0 && completed[length - 1] == '/';
    if (whole && !folder) std::strcat(completed, found.ending);
    int word_length = editor->cursor - found.word_start;
    // When the completion equals the typed word byte for byte, the line would not change, so
    // false.
    bool same = static_cast<int>(std::strlen(completed)) == word_length &&
                std::memcmp(completed, editor->text + found.word_start,
                            static_cast<std::size_t>(word_length)) == 0;
    if (same) return false;
    // Several candidates that share less than the typed word (its case differs): keep the word.
    if (found.count > 1 && static_cast<int>(std::strlen(completed)) <= word_length) return false;
    // The word from word_start to the cursor is replaced; the cursor ends after the completion,
    // cut to capacity.
    replace_before_cursor(editor, found.word_start, completed);
    return true;
}

void scroll_line(LineEditor* editor, int width) {
    // For width 40 this is min(8, 9) = 8, for width 9 it is 2, and for width 1 it is 0.
    int context = std::min(8, (width - 1) / 4);  // characters kept in view beside the cursor
    if (editor->cursor - editor->scroll < context) {
        editor->scroll = std::max(0, editor->cursor - context);
    }
    // Example: width 40, scroll 0, cursor 50 gives 50 > 31, so scroll becomes 19, with the cursor
    // in cell 31 and 8 cells after it.
    if (editor->cursor - editor->scroll > width - 1 - context) {
        editor->scroll = editor->cursor - (width - 1 - context);
    }
    // Caps scroll so the last character sits at most one cell before the row's end: for length 55
    // and width 40, scroll 19 drops to 16.
    editor->scroll = std::min(editor->scroll, std::max(0, editor->length - (width - 1)));
}
