// frontends/terminal/terminal_input.h: the bytes read from the terminal and
// not yet taken as keys, read through a state machine in the manner of a
// terminal's own parser, so that no byte stream can stop the keys: ESC, CAN
// and SUB end any sequence and return to the keys (ESC beginning the next
// sequence, whole); a control byte typed (Enter, Ctrl-C, Ctrl-U) breaks off a
// string, which a terminal's answers never hold; a sequence longer than its
// bound is dropped to its end as it comes; a pause in the input ends a
// sequence left unfinished. Each whole sequence that answers start-up's
// questions is taken out into the answers the moment it ends, so answers and
// keys in one read are told apart exactly and neither reaches the line.
#pragma once

#include <cstddef>

#include "frontends/terminal/terminal_answers.h"
#include "frontends/terminal/terminal_keys.h"
#include "frontends/terminal/terminal_mouse.h"

// A sequence that grows to this length unfinished is dropped, the rest of it
// as it comes.
constexpr std::size_t longest_kept_sequence = 256;

// Where the bytes read so far leave the reader.
enum class InputState : unsigned char {
    ground,         // between keys
    escape,         // after ESC
    control,        // in "ESC [": parameters and intermediates, up to a final byte
    keypad,         // after "ESC O": one byte more
    string,         // in "ESC P", "ESC ]", "ESC _", "ESC ^" or "ESC X": up to ST or BEL
    string_escape,  // after an ESC in a string: "\" ends it, anything else breaks it off
};

struct TerminalInput {
    unsigned char pending[512];
    // An ESC the machine found to be the Escape key alone (another ESC or a
    // pause followed it): the bytes after it, once a sequence between is taken
    // out, are never read as its sequence.
    bool lone_escape[sizeof pending];
    std::size_t length;
    InputState state;
    std::size_t sequence_start;  // outside ground: where the sequence being read begins
    bool dropping;               // it passed its bound: its bytes go as they come
    bool dropping_attributes;    // and it began as the attributes' answer ("ESC [ ?")
};

// Empties `input`.
void clear_terminal_input(TerminalInput* input);

// Where the next read goes and how many bytes it may bring: 0 when the
// buffer is full of whole keys (they are taken first).
unsigned char* input_room(TerminalInput* input, std::size_t* room);

// Takes `count` bytes just read into the room through the state machine:
// the terminal's answers go into `answers` and `modes`, broken and overlong
// sequences are dropped, keys stay. True when `answers` changed.
bool add_terminal_input(TerminalInput* input, std::size_t count, TerminalAnswers* answers,
                        MouseModes* modes);

// Nothing more came for a while: a sequence left unfinished ends there (a
// lone ESC stays, to be the Escape key; anything longer goes).
void end_unfinished_sequence(TerminalInput* input);

// The whole key at `at` among the keys read, as decode_terminal_key reads
// it, but never past the sequence still being read nor into an Escape alone.
int next_terminal_key(const TerminalInput* input, std::size_t at, bool more_may_come,
                      std::size_t* used);

// Takes `count` bytes out from `at` on (keys taken; a key taken from the
// unfinished sequence ends it).
void drop_terminal_input(TerminalInput* input, std::size_t at, std::size_t count);
