// frontends/web/web_keys.cpp: browser key names turned into the line editor's
// keys.
#include "frontends/web/web_keys.h"

#include <cstring>

#include "display/code_page.h"
#include "display/typed_input.h"

namespace {

struct NamedKey {
    const char* name;
    int key;
};

// The browser's names of the keys that give no character.
const NamedKey named_keys[] = {
    {"Enter", key_enter},
    {"Backspace", key_backspace},
    {"Escape", key_escape},
    {"Tab", key_tab},
    {"ArrowUp", key_up},
    {"ArrowDown", key_down},
    {"ArrowLeft", key_left},
    {"ArrowRight", key_right},
    {"Home", key_home},
    {"End", key_end},
    {"Delete", key_delete},
    {"Insert", key_other},
    // with Shift or without: back and forth through the dialogue
    {"PageUp", key_scroll_back},
    {"PageDown", key_scroll_forward},
    {"F8", key_play_sound},
};

// The keys that Shift changes: ten columns at a time in trace mode.
const NamedKey shifted_keys[] = {
    {"ArrowLeft", key_shift_left},
    {"ArrowRight", key_shift_right},
};

// Function keys F1 to F24: a key, of no use in a line.
bool names_function_key(const char* key) {
    if (key[0] != 'F' || key[1] < '1' || key[1] > '9') return false;
    return key[2] == '\0' || (key[2] >= '0' && key[2] <= '9' && key[3] == '\0');
}

}  // namespace

int key_of_browser_key(const char* key, bool ctrl, bool shift) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(key);
    std::size_t length = std::strlen(key);
    if (length == 0) return 0;
    std::size_t used = 0;
    char32_t character = decode_utf8(bytes, length, &used);
    if (used == length) {  // one character
        if (ctrl) {
            if (character >= 'A' && character <= 'Z') character += 'a' - 'A';
            return character >= 'a' && character <= 'z'
                       ? key_of_control_letter(static_cast<int>(character))
                       : 0;
        }
        int code = code_of_typed_character(character);
        return code >= 0 ? code : 0;
    }
    if (shift && !ctrl) {
        for (const NamedKey& named : shifted_keys) {
            if (std::strcmp(named.name, key) == 0) return named.key;
        }
    }
    for (const NamedKey& named : named_keys) {
        if (std::strcmp(named.name, key) == 0) return named.key;
    }
    return names_function_key(key) ? key_other : 0;
}

bool browser_key_asks_to_stop(const char* key, bool ctrl) {
    return std::strcmp(key, "Escape") == 0 ||
           (ctrl && (std::strcmp(key, "c") == 0 || std::strcmp(key, "C") == 0));
}
