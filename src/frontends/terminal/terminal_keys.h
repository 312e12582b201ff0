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

// A sequence longer than the reader keeps is dropped whole: the part that
// filled the buffer at once, the rest up to its end as it comes.
enum class SequenceKind : unsigned char {
    none,
    control,  // "ESC [": up to its final byte
    string,   // "ESC P", "ESC ]", "ESC _", "ESC ^", "ESC X": up to ST or BEL
};

// The kind of sequence that `bytes` begin, if any.
SequenceKind unfinished_sequence_kind(const unsigned char* bytes, std::size_t available);

// Where the unfinished key at the end of `length` bytes begins (decoding them
// key by key, more may come); `length` when every key in them is whole.
std::size_t unfinished_key_start(const unsigned char* bytes, std::size_t length);

// The sequence being dropped: its kind (none once it ended), whether the last
// byte dropped of a string was an escape, and the byte that ended it.
struct SequenceSkip {
    SequenceKind kind;
    bool after_escape;
    unsigned char final;
};

// The bytes of `available` that still belong to the sequence `skip` drops,
// its end included; sets skip->kind to none when its end is among them.
std::size_t skip_to_sequence_end(const unsigned char* bytes, std::size_t available,
                                 SequenceSkip* skip);
