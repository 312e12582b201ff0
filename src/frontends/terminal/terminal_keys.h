// frontends/terminal/terminal_keys.h: the keys in the bytes a terminal sends in raw mode.
#pragma once

#include <cstddef>

// Decodes the key at the start of `bytes` (`available` > 0 of them) and sets
// `used` to the bytes it takes; 0 when they may begin a longer key and
// `more_may_come`. Returns a character code, one of the keys of
// typed_input.h, or 0 for bytes that make no key (answers of the terminal,
// characters without a code, sequences cut short or broken off).
int decode_terminal_key(const unsigned char* bytes, std::size_t available, bool more_may_come,
                        std::size_t* used);

// Whether the escape sequence ESC `second` carries a string up to ST (ESC \)
// or BEL: a device control string, an operating system command, an
// application program command (kitty's answers), a privacy message or an SOS.
bool starts_string_sequence(unsigned char second);
