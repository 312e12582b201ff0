// frontends/terminal/terminal_input.cpp: the state machine that reads the
// terminal's bytes into keys, answers and sequences dropped.
#include "frontends/terminal/terminal_input.h"

#include <cstring>

namespace {

constexpr unsigned char bell = 0x07;
constexpr unsigned char cancel = 0x18;      // CAN
constexpr unsigned char substitute = 0x1A;  // SUB
constexpr unsigned char escape = 0x1B;

bool same_answers(const TerminalAnswers& a, const TerminalAnswers& b) {
    return a.attributes_answers == b.attributes_answers && a.sixel == b.sixel &&
           a.kitty == b.kitty && a.synchronized == b.synchronized && a.cell_width == b.cell_width &&
           a.cell_height == b.cell_height && a.sixel_width == b.sixel_width &&
           a.sixel_height == b.sixel_height && std::strcmp(a.name, b.name) == 0;
}

void put_byte(TerminalInput* input, unsigned char byte) {
    input->lone_escape[input->length] = false;
    input->pending[input->length++] = byte;
}

void to_ground(TerminalInput* input) {
    input->state = InputState::ground;
    input->dropping = false;
    input->dropping_attributes = false;
}

// The sequence being read goes, its kept bytes with it.
void abandon_sequence(TerminalInput* input) {
    input->length = input->sequence_start;
    to_ground(input);
}

void begin_sequence(TerminalInput* input) {
    to_ground(input);
    input->sequence_start = input->length;
    put_byte(input, escape);
    input->state = InputState::escape;
}

// Keeps a byte of the sequence being read, unless it is being dropped; a
// sequence that reaches its bound starts being dropped.
void keep_sequence_byte(TerminalInput* input, unsigned char byte) {
    if (input->dropping) return;
    put_byte(input, byte);
    std::size_t kept = input->length - input->sequence_start;
    if (kept >= longest_kept_sequence) {
        input->dropping_attributes = input->state == InputState::control && kept >= 3 &&
                                     input->pending[input->sequence_start + 2] == '?';
        input->length = input->sequence_start;
        input->dropping = true;
    }
}

// The sequence ended with `final`: an answer goes into `answers` or `modes`,
// anything else stays for the keys (a key's sequence, a mouse report, or
// one that makes no key).
void end_sequence(TerminalInput* input, unsigned char final, TerminalAnswers* answers,
                  MouseModes* modes) {
    if (input->dropping) {
        // An attributes' answer too long to read still ends the wait for it.
        if (input->dropping_attributes && final == 'c') count_attributes_answer(answers);
        to_ground(input);
        return;
    }
    std::size_t length = input->length - input->sequence_start;
    unsigned char* sequence = input->pending + input->sequence_start;
    take_terminal_answers(sequence, &length, answers);
    take_mouse_mode_answers(sequence, &length, modes);
    input->length = input->sequence_start + length;
    to_ground(input);
}

bool ends_everything(unsigned char byte) { return byte == cancel || byte == substitute; }

// One byte read, in the state the bytes before left.
void take_byte(TerminalInput* input, unsigned char byte, TerminalAnswers* answers,
               MouseModes* modes) {
    if (input->state != InputState::ground) {
        if (ends_everything(byte)) {
            abandon_sequence(input);
            return;
        }
        // An ESC ends any sequence but a string, where it may begin ST ("ESC \").
        if (byte == escape && input->state != InputState::string &&
            input->state != InputState::string_escape) {
            if (input->state == InputState::escape) {
                input->lone_escape[input->sequence_start] = true;  // the first was Escape
            } else {
                abandon_sequence(input);
            }
            begin_sequence(input);
            return;
        }
    }
    switch (input->state) {
        case InputState::ground:
            if (byte == escape) {
                begin_sequence(input);
            } else {
                put_byte(input, byte);
            }
            return;
        case InputState::escape:
            put_byte(input, byte);
            input->state = byte == '['                    ? InputState::control
                           : byte == 'O'                  ? InputState::keypad
                           : starts_string_sequence(byte) ? InputState::string
                                                          : InputState::ground;
            return;
        case InputState::keypad:
            if (byte < 0x20 || byte == 0x7F) {  // broken off by a control key
                abandon_sequence(input);
                take_byte(input, byte, answers, modes);
                return;
            }
            put_byte(input, byte);
            to_ground(input);
            return;
        case InputState::control:
            if (byte >= 0x40 && byte <= 0x7E) {
                keep_sequence_byte(input, byte);
                end_sequence(input, byte, answers, modes);
            } else if (byte >= 0x20 && byte <= 0x3F) {
                keep_sequence_byte(input, byte);
            } else {  // broken off by a key
                abandon_sequence(input);
                take_byte(input, byte, answers, modes);
            }
            return;
        case InputState::string:
            if (byte == bell) {
                keep_sequence_byte(input, byte);
                end_sequence(input, byte, answers, modes);
            } else if (byte == escape) {
                keep_sequence_byte(input, byte);
                input->state = InputState::string_escape;
            } else if (byte < 0x20 || byte == 0x7F) {  // a control key, never in an answer
                abandon_sequence(input);
                take_byte(input, byte, answers, modes);
            } else {
                keep_sequence_byte(input, byte);
            }
            return;
        case InputState::string_escape:
            if (byte == '\\') {
                keep_sequence_byte(input, byte);
                end_sequence(input, byte, answers, modes);
            } else {  // broken off: the ESC begins the next sequence, whole
                abandon_sequence(input);
                begin_sequence(input);
                take_byte(input, byte, answers, modes);
            }
            return;
    }
}

}  // namespace

void clear_terminal_input(TerminalInput* input) {
    input->length = 0;
    input->sequence_start = 0;
    to_ground(input);
}

unsigned char* input_room(TerminalInput* input, std::size_t* room) {
    *room = sizeof input->pending - input->length;
    return input->pending + input->length;
}

bool add_terminal_input(TerminalInput* input, std::size_t count, TerminalAnswers* answers,
                        MouseModes* modes) {
    TerminalAnswers before = *answers;
    // The new bytes are read from a copy: the machine writes what it keeps
    // over the room they came in.
    unsigned char read[sizeof input->pending];
    std::memcpy(read, input->pending + input->length, count);
    for (std::size_t i = 0; i < count; ++i) take_byte(input, read[i], answers, modes);
    return !same_answers(before, *answers);
}

void end_unfinished_sequence(TerminalInput* input) {
    if (input->state == InputState::ground) return;
    if (input->state == InputState::escape) {
        input->lone_escape[input->sequence_start] = true;  // the Escape key
        to_ground(input);
        return;
    }
    abandon_sequence(input);
}

int next_terminal_key(const TerminalInput* input, std::size_t at, bool more_may_come,
                      std::size_t* used) {
    std::size_t end = input->state == InputState::ground ? input->length : input->sequence_start;
    *used = 0;
    if (at >= end) return 0;
    if (input->lone_escape[at]) {
        *used = 1;
        return key_escape;
    }
    std::size_t available = 1;
    while (at + available < end && !input->lone_escape[at + available]) ++available;
    // A key that something follows has all its bytes.
    bool last = at + available == input->length;
    return decode_terminal_key(input->pending + at, available, more_may_come && last, used);
}

void drop_terminal_input(TerminalInput* input, std::size_t at, std::size_t count) {
    std::size_t after = input->length - at - count;
    std::memmove(input->pending + at, input->pending + at + count, after);
    std::memmove(input->lone_escape + at, input->lone_escape + at + count, after);
    input->length -= count;
    if (input->state == InputState::ground) return;
    if (at + count > input->sequence_start) {
        to_ground(input);  // the unfinished sequence was taken as a key
    } else {
        input->sequence_start -= count;
    }
}
