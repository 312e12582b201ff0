// display/console_input.cpp: waiting for keys and lines, and the ways out of
// the program. Every wait first shows the screen as it is; the end of input
// ends the program as `quit` does.
#include <cstdio>
#include <cstdlib>

#include "display/display.h"
#include "display/display_internal.h"
#include "display/front_end.h"
#include "display/history.h"
#include "display/screen.h"

namespace {

bool command_line = false;  // set while read_command_line reads
bool nul_in_line = false;   // the line read last held a NUL character

int wait_for_key(bool echo) {
    front_end().present(screen);
    int key = front_end().read_key(echo);
    if (key < 0) end_program();  // end of input
    return key;
}

}  // namespace

int read_key() { return wait_for_key(false); }

// The echo goes into the screen only; it is never dialogue output.
int read_key_echo() {
    int key = wait_for_key(true);
    write_text_character(key);
    return key;
}

void read_line(char* line, std::size_t size, bool* too_long) {
    front_end().present(screen);
    *too_long = false;
    nul_in_line = false;
    if (!front_end().read_line(line, size, too_long)) end_program();  // end of input
}

void note_nul_in_line() { nul_in_line = true; }

bool line_held_nul() { return nul_in_line; }

void read_command_line(char* line, std::size_t size, bool* too_long) {
    command_line = true;
    read_line(line, size, too_long);
    command_line = false;
}

bool reading_command_line() { return command_line; }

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
