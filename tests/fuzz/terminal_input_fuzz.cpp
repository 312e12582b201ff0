// tests/fuzz/terminal_input_fuzz.cpp: bytes a terminal sends (keys, answers,
// strings, SGR mouse reports), in reads of the sizes the input gives, some
// followed by a pause, read by the terminal input's state machine and taken
// as keys as the prompt takes them. The input stays within its buffer and
// its sequence within the input; every Ctrl-C byte comes out as the
// interrupt key; after a pause every byte left is a whole key; no key is an
// answer to start-up's questions; mouse reports give points on the screen.
//
// Input: chunks, each a header byte (its low 7 bits + 1 the chunk's length,
// its high bit a pause after it) and then the chunk's bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "display/front_end.h"
#include "display/typed_input.h"
#include "frontends/terminal/terminal_input.h"
#include "frontends/terminal/terminal_keys.h"
#include "frontends/terminal/terminal_mouse.h"
#include "fuzz/fuzz_support.h"

namespace {

TerminalInput input;

void check_bounds() {
    if (input.length > sizeof input.pending) fuzz_failure("the input passed its buffer", "");
    if (input.state != InputState::ground && input.sequence_start > input.length) {
        fuzz_failure("the sequence begins past the input", std::to_string(input.sequence_start));
    }
}

// A key that is an answer would have been typed into the line.
void check_not_an_answer(const unsigned char* key, std::size_t length) {
    unsigned char copy[sizeof input.pending];
    std::size_t left = length;
    std::memcpy(copy, key, length);
    TerminalAnswers answers = {};
    MouseModes modes = {};
    take_terminal_answers(copy, &left, &answers);
    take_mouse_mode_answers(copy, &left, &modes);
    if (left != length) {
        fuzz_failure("an answer is left among the keys",
                     std::string(reinterpret_cast<const char*>(key), length));
    }
}

// Takes the whole keys as the prompt does; returns the interrupts among them.
int take_keys(bool paused) {
    const MousePlacement placement = {2, 0, 30, 80, 8, 16, 640, 480, true};
    int interrupts = 0;
    while (input.length > 0) {
        std::size_t used = 0;
        int key = next_terminal_key(&input, 0, !paused, &used);
        if (used == 0) {
            if (paused) fuzz_failure("a key is left unfinished after a pause", "");
            break;
        }
        if (used > input.length) fuzz_failure("a key takes more bytes than there are", "");
        check_not_an_answer(input.pending, used);
        PointerEvent event;
        if (is_mouse_report(input.pending, used) &&
            pointer_event_of_report(input.pending, used, placement, &event) &&
            (event.x < 0 || event.x >= 640 || event.y < 0 || event.y >= 480)) {
            fuzz_failure("a mouse report points off the screen", std::to_string(event.x));
        }
        interrupts += key == key_interrupt ? 1 : 0;
        drop_terminal_input(&input, 0, used);
        check_bounds();
    }
    return interrupts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;
    clear_terminal_input(&input);
    TerminalAnswers answers = {};
    MouseModes modes = {};
    int ctrl_c_bytes = 0, interrupts = 0;
    for (std::size_t at = 0; at < size;) {
        bool pause = (data[at] & 0x80) != 0;
        std::size_t length = std::min<std::size_t>((data[at] & 0x7F) + 1u, size - at - 1);
        ++at;
        std::size_t room = 0;
        unsigned char* into = input_room(&input, &room);
        length = std::min(length, room);
        std::memcpy(into, data + at, length);
        for (std::size_t i = 0; i < length; ++i) ctrl_c_bytes += data[at + i] == 0x03 ? 1 : 0;
        at += length;
        add_terminal_input(&input, length, &answers, &modes);
        check_bounds();
        if (pause) end_unfinished_sequence(&input);
        check_bounds();
        interrupts += take_keys(pause);
        if (length == 0 && !pause) break;  // full of unfinished input: the rest waits
    }
    end_unfinished_sequence(&input);
    interrupts += take_keys(true);
    if (interrupts != ctrl_c_bytes) {
        fuzz_failure("a Ctrl-C byte did not come out as the interrupt",
                     std::to_string(ctrl_c_bytes) + " bytes, " + std::to_string(interrupts));
    }
    return 0;
}
