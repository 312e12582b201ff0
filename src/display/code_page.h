// display/code_page.h: the characters of code page 437 in Unicode. The font
// tool picks the glyph of each code by it; the terminal front end writes text
// cells as these characters, and both interactive front ends turn typed
// characters back into codes.
#pragma once

#include <cstddef>
#include <cstdint>

// clang-format off
inline constexpr char32_t code_page_437[256] = {
    0,      0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 0x00 (0: none)
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 0x10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F,
    0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F,
    0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F,
    0x50, 0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x5B, 0x5C, 0x5D, 0x5E, 0x5F,
    0x60, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6A, 0x6B, 0x6C, 0x6D, 0x6E, 0x6F,
    0x70, 0x71, 0x72, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A, 0x7B, 0x7C, 0x7D, 0x7E,
    0x2302,                                                          // 0x7F, the house
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 0x80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 0x90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 0xA0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 0xB0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 0xC0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 0xD0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // 0xE0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // 0xF0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};
// clang-format on

// The ASCII character that a character typed or pasted for it stands for: the
// minus, multiplication and division signs of typeset text, dashes, the
// full-width forms of the operators and brackets, and the narrow and
// no-break spaces that such text puts between numbers; 0 for any other.
constexpr char ascii_of_look_alike(char32_t character) {
    struct LookAlike {
        char32_t character;
        char ascii;
    };
    constexpr LookAlike look_alikes[] = {
        {0x2212, '-'}, {0x2010, '-'}, {0x2011, '-'}, {0x2012, '-'}, {0x2013, '-'}, {0xFE63, '-'},
        {0xFF0D, '-'}, {0x00D7, '*'}, {0x2217, '*'}, {0x22C5, '*'}, {0xFF0A, '*'}, {0x00F7, '/'},
        {0x2044, '/'}, {0x2215, '/'}, {0xFF0F, '/'}, {0xFF0B, '+'}, {0xFF1D, '='}, {0xFF08, '('},
        {0xFF09, ')'}, {0xFF3E, '^'}, {0x00A0, ' '}, {0x2009, ' '}, {0x202F, ' '}, {0x2007, ' '},
    };
    for (const LookAlike& look_alike : look_alikes) {
        if (look_alike.character == character) return look_alike.ascii;
    }
    return 0;
}

// What a typed or pasted character is read as, the one rule of every front
// end that decodes what is typed: a look-alike of an operator is that
// operator; 32-126 and the code page's characters are their codes; any other
// character that is not a control is the stand-in, so that a line holding it
// is refused and shows where, never read as if it were not there; -1 for the
// controls, which type nothing.
constexpr int stand_in_code = 0xFE;  // the square of the code page

constexpr int code_of_typed_character(char32_t character) {
    if (char ascii = ascii_of_look_alike(character)) return ascii;
    if (character >= 0x20 && character < 0x7F) return static_cast<int>(character);
    if (character < 0x20 || (character >= 0x7F && character < 0xA0)) return -1;
    for (int code = 0x80; code < 0x100; ++code) {
        if (code_page_437[code] == character) return code;
    }
    return stand_in_code;
}

// Decodes the UTF-8 character at the start of `bytes` (`available` of them).
// Sets `used` to its length, or to 0 when it is cut short and more bytes may
// complete it. A malformed byte is used alone and gives U+FFFD.
constexpr char32_t decode_utf8(const unsigned char* bytes, std::size_t available,
                               std::size_t* used) {
    unsigned char lead = bytes[0];
    std::size_t extra = lead >= 0xF0 && lead < 0xF8   ? 3
                        : lead >= 0xE0 && lead < 0xF0 ? 2
                        : lead >= 0xC0 && lead < 0xE0 ? 1
                                                      : 0;
    *used = 1;
    if (extra == 0) return lead < 0x80 ? lead : 0xFFFD;
    char32_t character = lead & (0x3F >> extra);
    for (std::size_t i = 1; i <= extra; ++i) {
        if (i >= available) {
            *used = 0;
            return 0;
        }
        if ((bytes[i] & 0xC0) != 0x80) return 0xFFFD;
        character = character << 6 | (bytes[i] & 0x3F);
    }
    *used = extra + 1;
    return character;
}

// Rewrites, in place, every look-alike of an operator in the UTF-8 `text`
// as its ASCII character, and keeps every other byte: the front ends that
// read bytes as they come read such characters as the others do. The new
// length.
inline std::size_t fold_look_alikes(char* text, std::size_t length) {
    auto* bytes = reinterpret_cast<unsigned char*>(text);
    std::size_t kept = 0;
    for (std::size_t at = 0; at < length;) {
        std::size_t used = 0;
        char ascii = 0;
        if (bytes[at] >= 0xC0)
            ascii = ascii_of_look_alike(decode_utf8(bytes + at, length - at, &used));
        if (ascii != 0) {
            bytes[kept++] = static_cast<unsigned char>(ascii);
            at += used;
        } else {
            bytes[kept++] = bytes[at++];
        }
    }
    return kept;
}
