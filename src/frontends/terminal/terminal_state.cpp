// frontends/terminal/terminal_state.cpp: the terminal front end's record and
// the writing of bytes to the terminal.
#include "frontends/terminal/terminal_state.h"

#include <unistd.h>

#include <cerrno>

char frame_buffer[1 << 23];

TerminalState terminal;

void write_all(const char* bytes, std::size_t length) {
    while (length > 0) {
        ssize_t written = write(terminal.output, bytes, length);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;  // the terminal is gone: nothing more to show
        bytes += written;
        length -= static_cast<std::size_t>(written);
    }
}
