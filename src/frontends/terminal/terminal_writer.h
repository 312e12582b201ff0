// frontends/terminal/terminal_writer.h: bytes for the terminal, collected in
// a buffer that is handed on when full, with the numbers and characters the
// escape sequences are made of.
#pragma once

#include <cstddef>

// A frame that fits the buffer goes to the terminal in one write.
struct TerminalWriter {
    void (*send)(const char* bytes, std::size_t length);
    char* buffer;
    std::size_t capacity;
    std::size_t length;
};

void put_bytes(TerminalWriter* out, const char* bytes, std::size_t length);
void put_text(TerminalWriter* out, const char* text);
void put_number(TerminalWriter* out, int number);
void put_character(TerminalWriter* out, char32_t character);  // as UTF-8
void send_written(TerminalWriter* out);
