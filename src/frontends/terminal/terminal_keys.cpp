// frontends/terminal/terminal_keys.cpp: the keys in the bytes a terminal sends in raw
// mode: UTF-8 characters, Enter, Backspace, control codes, and the escape
// sequences of other keys, which are read whole and dropped.
#include "frontends/terminal/terminal_keys.h"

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
            *used = length == 0 ? available : length;
            return 0;
        }
        if (bytes[1] == 'O') {  // the keypad's and some function keys' form
            if (available < 3 && more_may_come) {
                *used = 0;
                return 0;
            }
            *used = available < 3 ? available : 3;
            return 0;
        }
        return key_escape;  // Escape, or Alt with a key: the key follows
    }
    if (first == '\r') {
        if (available > 1 && bytes[1] == '\n') *used = 2;  // one line end
        return key_enter;
    }
    if (first == '\n') return key_enter;
    if (first == 0x7F || first == 0x08) return key_backspace;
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
