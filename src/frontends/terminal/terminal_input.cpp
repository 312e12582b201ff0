// frontends/terminal/terminal_input.cpp: the bytes read from the terminal, the
// answers taken out of them, and overlong sequences dropped.
#include "frontends/terminal/terminal_input.h"

#include <cstring>

namespace {

bool same_answers(const TerminalAnswers& a, const TerminalAnswers& b) {
    return a.attributes_answers == b.attributes_answers && a.sixel == b.sixel &&
           a.kitty == b.kitty && a.synchronized == b.synchronized && a.cell_width == b.cell_width &&
           a.cell_height == b.cell_height && a.sixel_width == b.sixel_width &&
           a.sixel_height == b.sixel_height && std::strcmp(a.name, b.name) == 0;
}

// A full buffer whose last key is a sequence too long to keep: it goes, and
// the rest of it is dropped as it comes.
void drop_overlong_sequence(TerminalInput* input) {
    std::size_t at = unfinished_key_start(input->pending, input->length);
    if (input->length - at < longest_kept_sequence) return;
    SequenceKind kind = unfinished_sequence_kind(input->pending + at, input->length - at);
    if (kind == SequenceKind::none) return;
    input->skip = {kind, input->pending[input->length - 1] == 0x1b, 0};
    input->skipping_attributes = input->length - at >= 3 && input->pending[at + 2] == '?';
    input->length = at;
}

}  // namespace

void clear_terminal_input(TerminalInput* input) {
    input->length = 0;
    input->skip = {SequenceKind::none, false, 0};
    input->skipping_attributes = false;
}

unsigned char* input_room(TerminalInput* input, std::size_t* room) {
    *room = sizeof input->pending - input->length;
    return input->pending + input->length;
}

bool add_terminal_input(TerminalInput* input, std::size_t count, TerminalAnswers* answers) {
    TerminalAnswers before = *answers;
    std::size_t at = input->length;
    input->length += count;
    if (input->skip.kind != SequenceKind::none) {
        std::size_t used =
            skip_to_sequence_end(input->pending + at, input->length - at, &input->skip);
        drop_terminal_input(input, at, used);
        // An attributes' answer too long to read still ends the wait for it.
        if (input->skip.kind == SequenceKind::none && input->skipping_attributes &&
            input->skip.final == 'c') {
            count_attributes_answer(answers);
        }
    }
    take_terminal_answers(input->pending, &input->length, answers);
    if (input->length == sizeof input->pending) drop_overlong_sequence(input);
    return !same_answers(before, *answers);
}

void drop_terminal_input(TerminalInput* input, std::size_t at, std::size_t count) {
    std::memmove(input->pending + at, input->pending + at + count, input->length - at - count);
    input->length -= count;
}
