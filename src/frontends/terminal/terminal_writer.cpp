// frontends/terminal/terminal_writer.cpp: the buffer of bytes for the
// terminal, and characters written as UTF-8.
#include "frontends/terminal/terminal_writer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// Copies in pieces that fit the room left, and sends the full buffer before the next piece, so a
// run longer than the capacity goes out in several sends in order.
void put_bytes(TerminalWriter* out, const char* bytes, std::size_t length) {
    while (length > 0) {
        if (out->length == out->capacity) send_written(out);
        std::size_t part = std::min(length, out->capacity - out->length);
        std::memcpy(out->buffer + out->length, bytes, part);
        out->length += part;
        bytes += part;
        length -= part;
    }
}

void put_text(TerminalWriter* out, const char* text) { put_bytes(out, text, std::strlen(text)); }

void put_number(TerminalWriter* out, int number) {
    char digits[12];
    // The longest 32-bit int, -2147483648, takes 11 characters, and the 12th holds the terminating
    // zero.
    int length = std::snprintf(digits, sizeof digits, "%d", number);
    put_bytes(out, digits, static_cast<std::size_t>(length));
}

void put_character(TerminalWriter* out, char32_t character) {
    char bytes[4];
    std::size_t length;
    // The number of UTF-8 bytes follows the range: for example 0xE9 is below 0x800, so it becomes
    // 0xC0|3 = 0xC3 then 0x80|0x29 = 0xA9.
    if (character < 0x80) {
        bytes[0] = static_cast<char>(character);
        length = 1;
    } else if (character < 0x800) {
        bytes[0] = static_cast<char>(0xC0 | character >> 6);
        bytes[1] = static_cast<char>(0x80 | (character & 0x3F));
        length = 2;
    } else if (character < 0x10000) {
        bytes[0] = static_cast<char>(0xE0 | character >> 12);
        bytes[1] = static_cast<char>(0x80 | (character >> 6 & 0x3F));
        bytes[2] = static_cast<char>(0x80 | (character & 0x3F));
        length = 3;
    } else {
        bytes[0] = static_cast<char>(0xF0 | character >> 18);
        bytes[1] = static_cast<char>(0x80 | (character >> 12 & 0x3F));
        bytes[2] = static_cast<char>(0x80 | (character >> 6 & 0x3F));
        bytes[3] = static_cast<char>(0x80 | (character & 0x3F));
        length = 4;
    }
    put_bytes(out, bytes, length);
}

// An empty buffer sends nothing; either way the buffer starts again from its beginning.
void send_written(TerminalWriter* out) {
    if (out->length > 0) out->send(out->buffer, out->length);
    out->length = 0;
}
