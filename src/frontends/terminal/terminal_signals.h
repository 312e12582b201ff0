// frontends/terminal/terminal_signals.h: the undo list of the changes made to
// the terminal, and the signals. Each change made to the terminal pushes its
// undo, and the undo list runs on every way out: `quit`, the end of input, an
// abnormal termination, the program's exit, and the signals that end or stop
// it (there only with tcsetattr and write, which a signal handler may call).
#pragma once

#include <csignal>

// The undo list. A signal handler may run it at any moment: each undo is
// pushed just before its change (undoing a change not yet made is harmless),
// and the changes are undone with async-signal-safe calls only.
enum Undo : int { undo_settings, undo_alternate_screen, undo_mouse_reports };

inline constexpr char leave_alternate_screen[] = "\x1b[0m\x1b[?25h\x1b[?7h\x1b[?1049l";
inline constexpr char enter_alternate_screen[] = "\x1b[?1049h\x1b[0m\x1b[?7l\x1b[2J";

// The signals that end the program: the terminal is restored, then the signal
// is raised again with the disposition it had before, which ends the program
// (or reaches a handler that was there before, such as a sanitizer's).
// SIGINT (Ctrl-C) is not one of them: it asks the work in progress to stop.
constexpr int ending_signals[] = {SIGHUP, SIGQUIT, SIGTERM, SIGABRT, SIGSEGV,
                                  SIGBUS, SIGFPE,  SIGILL,  SIGPIPE};

// Pushes `step` just before its change is made.
void push_undo(Undo step);
// Undoes one change.
void undo_one(int step);
// Runs the undo list, last change first; running it again does nothing.
void run_undo();
// Installs the handlers of the ending signals, of the window's size, Ctrl-C,
// Ctrl-Z and going on after it.
void install_signal_handlers();
// The dialogue, as plain text on the terminal's own screen (a signal handler
// may call it).
void write_transcript();
