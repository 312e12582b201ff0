// frontends/terminal/terminal_signals.cpp: the undo list, the signal handlers
// that run it, and the dialogue left on the terminal's own screen on the way
// out.
#include "frontends/terminal/terminal_signals.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iterator>

#include "display/interrupt.h"
#include "frontends/terminal/terminal_state.h"

void push_undo(Undo step) {
    terminal.undo_steps[terminal.undo_count] = step;
    terminal.undo_count = terminal.undo_count + 1;
}

void undo_one(int step) {
    if (step == undo_settings) tcsetattr(STDIN_FILENO, TCSANOW, &terminal.saved_settings);
    if (step == undo_alternate_screen) {
        write_all(leave_alternate_screen, sizeof leave_alternate_screen - 1);
    }
    if (step == undo_mouse_reports) {
        write_all(mouse_reports_off, sizeof mouse_reports_off - 1);
        terminal.mouse_reports = 0;
    }
}

// Runs the undo list, last change first; running it again does nothing.
// SIGTTOU is held meanwhile: the shell may have taken the terminal back
// already (Ctrl-Z stops the shell's script before this program), and a
// program in the background that changes the terminal would be stopped.
void run_undo() {
    sigset_t hold, previous;
    sigemptyset(&hold);
    sigaddset(&hold, SIGTTOU);
    sigprocmask(SIG_BLOCK, &hold, &previous);
    while (terminal.undo_count > 0) {
        int step = terminal.undo_steps[terminal.undo_count - 1];
        terminal.undo_count = terminal.undo_count - 1;
        undo_one(step);
    }
    sigprocmask(SIG_SETMASK, &previous, nullptr);
}

namespace {

void wake_up() {
    char byte = 0;
    ssize_t ignored = write(terminal.wake_pipe[1], &byte, 1);
    (void)ignored;  // a full pipe wakes the wait already
}

void note_resize(int) {
    int saved_errno = errno;
    terminal.resized = 1;
    wake_up();
    errno = saved_errno;
}

// Ctrl-C: the work in progress stops at its next step; a wait for a key
// wakes and hands it over as a key.
void note_interrupt(int) {
    int saved_errno = errno;
    request_interrupt();
    wake_up();
    errno = saved_errno;
}

// Ctrl-Z: the terminal is given back while the program is stopped, and
// taken again when it goes on in the foreground (after `bg` that waits
// until it is brought to the foreground).

void take_terminal_again() {
    if (terminal.given_back == 0 || tcgetpgrp(STDIN_FILENO) != getpgrp()) return;
    terminal.given_back = 0;
    push_undo(undo_settings);
    tcsetattr(STDIN_FILENO, TCSANOW, &terminal.raw_settings);
    if (terminal.had_alternate != 0) {
        push_undo(undo_alternate_screen);
        write_all(enter_alternate_screen, sizeof enter_alternate_screen - 1);
    }
    terminal.redraw_all = 1;
    wake_up();
}

void stop_for_a_while(int) {
    int saved_errno = errno;
    bool alternate = false;
    for (int i = 0; i < terminal.undo_count; ++i) {
        alternate = alternate || terminal.undo_steps[i] == undo_alternate_screen;
    }
    terminal.had_alternate = alternate;
    terminal.given_back = terminal.undo_count > 0;
    run_undo();
    raise(SIGSTOP);
    take_terminal_again();
    errno = saved_errno;
}

void go_on(int) {
    int saved_errno = errno;
    take_terminal_again();
    errno = saved_errno;
}

// SIGTERM and SIGHUP end the program as `quit` would, and leave the dialogue
// on the terminal's own screen as it does.
void leave_on_signal(int signal_number) {
    run_undo();
    if (signal_number == SIGTERM || signal_number == SIGHUP) write_transcript();
    for (std::size_t i = 0; i < std::size(ending_signals); ++i) {
        if (ending_signals[i] == signal_number) {
            sigaction(signal_number, &terminal.previous_actions[i], nullptr);
        }
    }
    raise(signal_number);  // delivered when this handler returns
}

void install_handler(int signal_number, void (*handler)(int), struct sigaction* previous) {
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signal_number, &action, previous);
}

}  // namespace

void install_signal_handlers() {
    for (std::size_t i = 0; i < std::size(ending_signals); ++i) {
        struct sigaction current;
        sigaction(ending_signals[i], nullptr, &current);
        if (current.sa_handler == SIG_IGN) continue;  // ignored on purpose, as by nohup
        install_handler(ending_signals[i], leave_on_signal, &terminal.previous_actions[i]);
    }
    install_handler(SIGWINCH, note_resize, nullptr);
    struct sigaction current;
    sigaction(SIGINT, nullptr, &current);
    if (current.sa_handler != SIG_IGN) install_handler(SIGINT, note_interrupt, nullptr);
    sigaction(SIGTSTP, nullptr, &current);
    if (current.sa_handler != SIG_IGN) install_handler(SIGTSTP, stop_for_a_while, nullptr);
    install_handler(SIGCONT, go_on, nullptr);
}

// The dialogue, as plain text on the terminal's own screen, so that it stays
// in view and in the scrollback as the output of any program does. A signal
// handler may call it: it writes through a buffer of its own.
void write_transcript() {
    if (!terminal.alternate_screen) return;
    char bytes[1024];
    TerminalWriter out = {write_all, bytes, sizeof bytes, 0};
    write_transcript(&terminal.transcript, &out);
}
