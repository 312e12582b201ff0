// frontends/terminal/terminal_input.h: the bytes read from the terminal and
// not yet taken as keys. The terminal's answers to start-up's questions are
// taken out of them whenever they come, and a sequence longer than the
// buffer is dropped whole, so that neither ever reaches the line and a full
// buffer never stops the reading.
#pragma once

#include <cstddef>

#include "frontends/terminal/terminal_answers.h"
#include "frontends/terminal/terminal_keys.h"

// A key's sequence longer than this that fills the buffer unfinished is
// dropped; a shorter one waits for the keys before it to be taken.
constexpr std::size_t longest_kept_sequence = 256;

struct TerminalInput {
    unsigned char pending[512];
    std::size_t length;
    SequenceSkip skip;  // the overlong sequence being dropped, if any
    // It began as the answer to the attributes' question ("ESC [ ?" ... "c").
    bool skipping_attributes;
};

// Empties `input`.
void clear_terminal_input(TerminalInput* input);

// Where the next read goes and how many bytes it may bring: 0 when the
// buffer is full of whole keys (they are taken first).
unsigned char* input_room(TerminalInput* input, std::size_t* room);

// Takes `count` bytes just read into the room: drops what belongs to a
// sequence being dropped, takes the terminal's answers out into `answers`,
// and, when the buffer is then full with an overlong sequence at its end,
// drops that. True when `answers` changed.
bool add_terminal_input(TerminalInput* input, std::size_t count, TerminalAnswers* answers);

// Takes `count` bytes out from `at` on.
void drop_terminal_input(TerminalInput* input, std::size_t at, std::size_t count);
