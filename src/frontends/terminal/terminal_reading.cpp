// frontends/terminal/terminal_reading.cpp: the terminal's bytes read into the
// pending input, which takes the answers and mouse modes out of them.
#include "frontends/terminal/terminal_reading.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "frontends/terminal/terminal_queries.h"
#include "frontends/terminal/terminal_state.h"

void drop_pending(std::size_t at, std::size_t length) {
    drop_terminal_input(&terminal.input, at, length);
}

bool read_input(int timeout) {
    pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {terminal.wake_pipe[0], POLLIN, 0}};
    int ready = poll(watched, 2, timeout);
    if (ready <= 0) return false;  // timed out, or interrupted by a signal
    if ((watched[1].revents & POLLIN) != 0) {
        char drained[64];
        while (read(terminal.wake_pipe[0], drained, sizeof drained) > 0) {
        }
    }
    if ((watched[0].revents & (POLLIN | POLLHUP | POLLERR)) == 0) return false;
    std::size_t room = 0;
    unsigned char* into = input_room(&terminal.input, &room);
    if (room == 0) return true;  // full of whole keys: they are taken first
    ssize_t got = read(STDIN_FILENO, into, room);
    if (got > 0) {
        bool answered = add_terminal_input(&terminal.input, static_cast<std::size_t>(got),
                                           &terminal.answers, &terminal.mouse_modes);
        // Answers that come after start-up's wait choose the picture again.
        if (answered && terminal.questions_asked) choose_picture();
    } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
        terminal.input_ended = true;  // the terminal hung up
    }
    return true;
}
