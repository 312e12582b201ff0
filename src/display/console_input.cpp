// display/console_input.cpp: waiting for keys and lines, and the ways out of
// the program. Every wait first shows the screen as it is; the end of input
// ends the program as `quit` does.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "display/display.h"
#include "display/display_internal.h"
#include "display/front_end.h"
#include "display/history.h"
#include "display/interrupt.h"
#include "display/screen.h"
#include "display/typed_input.h"

namespace {

int wait_for_key(bool echo) {
    front_end().present(screen);
    int key = front_end().read_key(echo);
    if (key < 0) end_program();  // end of input
    return key;
}

}  // namespace

int read_key() { return wait_for_key(false); }

int read_key_within(double seconds) {
    front_end().present(screen);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        // the events pumped bring the window's and the page's keys and
        // Ctrl-C, and let the page take its turn
        if (front_end().pump_events != nullptr && !front_end().pump_events()) end_program();
        if (interrupt_poll::requested != 0) {
            clear_interrupt();
            return key_interrupt;
        }
        if (front_end().key_waiting != nullptr && front_end().key_waiting()) return read_key();
        if (std::chrono::steady_clock::now() >= deadline) return 0;
        usleep(2000);
    }
}

// The echo goes into the screen only; it is never dialogue output.
int read_key_echo() {
    int key = wait_for_key(true);
    if (key == key_interrupt) {
        request_interrupt();
        return key;
    }
    write_text_character(key);
    return key;
}

LineRead read_line(char* line, std::size_t size, LineKind kind) {
    front_end().present(screen);
    LineRead read = front_end().read_line(line, size, kind);
    if (read == LineRead::end_of_input) end_program();
    if (read == LineRead::interrupted) request_interrupt();  // the question is answered by stopping
    return read;
}

void end_program(int status) {
    set_video_mode(mode_initial);
    front_end().restore();
    if (const char* trouble = history_trouble()) std::fprintf(stderr, "%s\n", trouble);
    std::fflush(stdout);
    std::exit(status);
}

void terminate_abnormally() {
    std::fflush(stdout);
    front_end().restore();  // a terminal is never left raw, and sees the message
    std::fputs("\nAbnormal program termination\n", stderr);
    std::exit(3);
}
