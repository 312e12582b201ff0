// frontends/terminal/terminal_keys.cpp: the keys in the bytes a terminal sends in raw
// mode: UTF-8 characters, Enter, Backspace, control codes, and the escape
// sequences of other keys and the terminal's string answers, which are read
// whole and dropped.
#include "frontends/terminal/terminal_keys.h"

#include <algorithm>

#include "display/code_page.h"
#include "display/typed_input.h"

namespace {

constexpr unsigned char escape = 0x1B;

// The length of the control sequence after "ESC [": parameter and
// intermediate bytes, then one final byte; 0 while it is unfinished.
std::size_t control_sequence_length(const unsigned char* bytes, std::size_t available) {
    for (std::size_t i = 2; i < available; ++i) {
        if (bytes[i] >= 0x40 && bytes[i] <= 0x7E) return i + 1;
        if (bytes[i] < 0x20 || bytes[i] > 0x3F) return i;  // broken off: drop what came
    }
    return 0;
}

// The length of the string sequence after "ESC x" up to its terminator; a
// string broken off by another escape ends before it; 0 while it is
// unfinished.
std::size_t string_sequence_length(const unsigned char* bytes, std::size_t available) {
    for (std::size_t i = 2; i < available; ++i) {
        if (bytes[i] == 0x07) return i + 1;
        if (bytes[i] != escape) continue;
        if (i + 1 == available) return 0;
        return bytes[i + 1] == '\\' ? i + 2 : i;
    }
    return 0;
}

// The key of a cursor or editing key's final byte, in either form ("ESC [" or
// "ESC O"); key_other for any other key.
int key_of_final_byte(unsigned char final) {
    switch (final) {
        case 'A':
            return key_up;
        case 'B':
            return key_down;
        case 'C':
            return key_right;
        case 'D':
            return key_left;
        case 'H':
            return key_home;
        case 'F':
            return key_end;
        default:
            return key_other;
    }
}

// Whether a control sequence carries the modifier of Ctrl or Alt ("ESC [ 1 ; 5 D"):
// its last parameter, 3 (Alt) or 5 (Ctrl), with or without Shift.
bool has_word_modifier(const unsigned char* bytes, std::size_t length) {
    for (std::size_t i = length - 1; i > 2; --i) {
        if (bytes[i - 1] == ';') {
            return bytes[i] == '3' || bytes[i] == '5' || bytes[i] == '4' || bytes[i] == '6';
        }
    }
    return false;
}

// Whether a control sequence carries Shift alone ("ESC [ 1 ; 2 D").
bool has_shift_modifier(const unsigned char* bytes, std::size_t length) {
    return length > 3 && bytes[length - 2] == '2' && bytes[length - 3] == ';';
}

// The key of a whole control sequence of `length` bytes: Ctrl or Alt with
// Left and Right moves by words, other modifiers are passed over; the
// terminal's own answers are no key.
int key_of_control_sequence(const unsigned char* bytes, std::size_t length) {
    unsigned char final = bytes[length - 1];
    if (bytes[2] == '?' || final == 't' || final == 'R' || final == 'c') return 0;
    if ((final == 'C' || final == 'D') && has_word_modifier(bytes, length)) {
        return final == 'C' ? key_word_right : key_word_left;
    }
    if ((final == 'C' || final == 'D') && has_shift_modifier(bytes, length)) {
        return final == 'C' ? key_shift_right : key_shift_left;
    }
    if (final != '~') return key_of_final_byte(final);
    int number = 0;
    for (std::size_t i = 2; i < length && bytes[i] >= '0' && bytes[i] <= '9'; ++i) {
        number = std::min(number * 10 + (bytes[i] - '0'), 1000);
    }
    switch (number) {
        case 1:
        case 7:
            return key_home;
        case 3:
            return key_delete;
        case 5:  // PageUp, with Shift or without
            return key_scroll_back;
        case 6:  // PageDown
            return key_scroll_forward;
        case 4:
        case 8:
            return key_end;
        case 19:  // F8: the graph's sound, which the terminal cannot play; it says so
            return key_play_sound;
        default:
            return key_other;
    }
}

}  // namespace

int decode_terminal_key(const unsigned char* bytes, std::size_t available, bool more_may_come,
                        std::size_t* used) {
    unsigned char first = bytes[0];
    *used = 1;
    if (first == escape) {
        if (available == 1) {
            if (more_may_come) *used = 0;
            return key_escape;  // Escape alone
        }
        if (bytes[1] == '[') {
            std::size_t length = control_sequence_length(bytes, available);
            if (length == 0 && more_may_come) {
                *used = 0;
                return 0;
            }
            if (length < 3 || bytes[length - 1] < 0x40) {  // cut short or broken off
                *used = length == 0 ? available : length;
                return 0;
            }
            *used = length;
            return key_of_control_sequence(bytes, length);
        }
        if (starts_string_sequence(bytes[1])) {  // an answer of the terminal, never a key
            std::size_t length = string_sequence_length(bytes, available);
            if (length == 0 && more_may_come) {
                *used = 0;
                return 0;
            }
            *used = length == 0 ? available : length;
            return 0;
        }
        if (bytes[1] == 'O') {  // the keypad's and some function keys' form
            if (available < 3 && more_may_come) {
                *used = 0;
                return 0;
            }
            *used = available < 3 ? available : 3;
            return available < 3 ? 0 : key_of_final_byte(bytes[2]);
        }
        switch (bytes[1]) {  // Alt with a key, as readline reads it
            case 'b':
                *used = 2;
                return key_word_left;
            case 'f':
                *used = 2;
                return key_word_right;
            case 'd':
                *used = 2;
                return key_delete_word;
            case 0x7F:
            case 0x08:
                *used = 2;
                return key_rubout_word;
            default:
                return key_escape;  // Escape, or Alt with another key: the key follows
        }
    }
    if (first == '\r') {
        if (available > 1 && bytes[1] == '\n') *used = 2;  // one line end
        return key_enter;
    }
    if (first == '\n') return key_enter;
    if (first == 0x7F || first == 0x08) return key_backspace;
    if (first >= 1 && first <= 26) return key_of_control_letter('a' + first - 1);
    if (first < 0x20) return key_other;  // NUL, and Ctrl with a punctuation key
    if (first < 0x80) return first;
    char32_t character = decode_utf8(bytes, available, used);
    if (*used == 0) {
        if (more_may_come) return 0;
        *used = available;  // cut short for good
        return 0;
    }
    int code = code_of_typed_character(character);
    return code < 0 ? 0 : code;
}

bool starts_string_sequence(unsigned char second) {
    return second == 'P' || second == ']' || second == '_' || second == '^' || second == 'X';
}
