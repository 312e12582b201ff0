// frontends/terminal/terminal_front_end.cpp: the terminal front end. Keys are read raw
// from standard input (a terminal); the picture goes to the controlling
// terminal. The terminal keeps its own screen until the program's screen
// shows something, so that a message written before stays in view; then the
// picture takes the alternate screen. Each frame is the changed cells and
// the changed images in one write; keys already typed are all taken before
// the next frame, and while the program computes a frame goes out at most
// every 250 ms. Every change made to the terminal is undone on the way out
// (terminal_signals.h).
#include "frontends/terminal/terminal_front_end.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "display/interrupt.h"
#include "display/screen.h"
#include "display/screen_modes.h"
#include "display/typed_input.h"
#include "frontends/terminal/picture_writer.h"
#include "frontends/terminal/terminal_image_drawing.h"
#include "frontends/terminal/terminal_keys.h"
#include "frontends/terminal/terminal_mouse.h"
#include "frontends/terminal/terminal_picture.h"
#include "frontends/terminal/terminal_queries.h"
#include "frontends/terminal/terminal_reading.h"
#include "frontends/terminal/terminal_signals.h"
#include "frontends/terminal/terminal_state.h"
#include "frontends/terminal/terminal_transcript.h"

namespace {

bool shows_something(const Screen& shown) {
    if (shown.mode == mode_initial) return false;
    for (int y = 0; y < shown.height; ++y) {
        for (int x = 0; x < shown.width; ++x) {
            if (shown.pixel[y][x] != black) return true;
        }
    }
    return false;
}

// While the program computes, the screen is shown this often.
constexpr auto time_between_frames = std::chrono::milliseconds(250);

// Instead of a picture with text cells lost or run together: the size the
// terminal needs, in lines of at most its width.
void draw_size_notice(const Screen& shown) {
    char notice[200];
    int rows_needed = rows_holding_text(shown);
    if (terminal.terminal_columns < shown.columns) {
        std::snprintf(notice, sizeof notice,
                      "Tarvex needs a terminal at least %d columns wide; this one is %d \u00d7 %d.",
                      shown.columns, terminal.terminal_columns, terminal.terminal_rows);
    } else {
        std::snprintf(notice, sizeof notice,
                      "Tarvex needs a terminal at least %d columns wide and %d rows high; this "
                      "one is %d \u00d7 %d.",
                      shown.columns, rows_needed, terminal.terminal_columns,
                      terminal.terminal_rows);
    }
    forget_images();
    put_text(&terminal.writer, "\x1b[0m\x1b[2J\x1b[?25l");
    const char* rest = notice;
    for (int row = 1; *rest != '\0' && row <= terminal.terminal_rows; ++row) {
        int width = std::max(terminal.terminal_columns, 1);
        int length = static_cast<int>(std::strlen(rest));
        int cut = length;
        if (length > width) {  // at the last blank that fits; the multiplication sign is 2 bytes
            cut = width;
            while (cut > 0 && rest[cut] != ' ') --cut;
            if (cut == 0) cut = width;
        }
        put_text(&terminal.writer, "\x1b[");
        put_number(&terminal.writer, row);
        put_text(&terminal.writer, ";1H");
        put_bytes(&terminal.writer, rest, static_cast<std::size_t>(cut));
        rest += cut;
        while (*rest == ' ') ++rest;
    }
    send_written(&terminal.writer);
}

// The mouse's reports are on while a graph is shown, where the
// terminal knows them, and off otherwise, so that no shell receives them.
void follow_graph_with_mouse(const Screen& shown) {
    bool wanted = terminal.mouse_modes.cells && graph_shown() && shown.mode != mode_text &&
                  shown.mode != mode_initial && terminal.given_back == 0;
    if (wanted == (terminal.mouse_reports != 0)) return;
    if (wanted) {
        push_undo(undo_mouse_reports);
        terminal.mouse_reports = 1;
        terminal.mouse_in_pixels = terminal.mouse_modes.pixels && terminal.cell_pixel_width > 0 &&
                                   terminal.cell_pixel_height > 0;
        const char* on = mouse_reports_on(terminal.mouse_in_pixels);
        write_all(on, std::strlen(on));
    } else if (terminal.undo_count > 0 &&
               terminal.undo_steps[terminal.undo_count - 1] == undo_mouse_reports) {
        terminal.undo_count = terminal.undo_count - 1;
        undo_one(undo_mouse_reports);
    }
}

// A mouse report among the keys: key_pointer with its event handed over, or
// 0 when it makes none; any other key as it is.
int key_or_pointer(int key, std::size_t used) {
    if (!is_mouse_report(terminal.input.pending, used)) return key;
    const TerminalPicture& shown = terminal.shown_picture;
    const Screen& screen_shown = shown_screen();
    MousePlacement placement = {shown.top,
                                shown.left,
                                shown.height,
                                shown.width,
                                terminal.cell_pixel_width,
                                terminal.cell_pixel_height,
                                screen_shown.width,
                                screen_shown.height,
                                terminal.mouse_in_pixels};
    PointerEvent event;
    if (!pointer_event_of_report(terminal.input.pending, used, placement, &event)) return 0;
    note_pointer_event(event);
    return key_pointer;
}

void draw_terminal(const Screen& shown, CellCursor cursor) {
    follow_graph_with_mouse(shown);
    bool everything = terminal.redraw_all != 0;
    if (terminal.resized != 0) {
        terminal.resized = 0;
        everything = true;
    }
    if (!terminal.alternate_screen) {
        if (!shows_something(shown)) return;
        push_undo(undo_alternate_screen);
        write_all(enter_alternate_screen, sizeof enter_alternate_screen - 1);
        terminal.alternate_screen = true;
        everything = true;
    }
    terminal.redraw_all = 0;
    terminal.last_frame = std::chrono::steady_clock::now();
    if (everything) measure_terminal();
    if (!terminal_shows_all_text(shown, terminal.terminal_rows, terminal.terminal_columns)) {
        if (everything || !terminal.notice_shown) draw_size_notice(shown);
        terminal.notice_shown = true;
        return;
    }
    if (terminal.notice_shown) {  // room again: the whole picture
        terminal.notice_shown = false;
        everything = true;
    }
    compose_terminal_picture(shown, cursor, terminal.terminal_rows, terminal.terminal_columns,
                             image_room(), &terminal.wanted_picture, terminal.cell_glyphs);
    // Terminals that have synchronized output show the frame at once.
    if (terminal.answers.synchronized) put_text(&terminal.writer, "\x1b[?2026h");
    if (everything) {
        forget_images();
        put_text(&terminal.writer, "\x1b[0m\x1b[2J");
    }
    forget_cells_under_old_images();
    write_picture_changes(terminal.wanted_picture, &terminal.shown_picture, everything,
                          terminal.truecolour ? ColourDepth::truecolour : ColourDepth::ansi16,
                          &terminal.writer, terminal.colouring);
    if (draw_images(shown)) put_cursor(terminal.wanted_picture, &terminal.writer);
    if (terminal.answers.synchronized) put_text(&terminal.writer, "\x1b[?2026l");
    send_written(&terminal.writer);
}

// Whether a whole key waits among the bytes read, after taking in what has
// come without waiting.
bool key_pending() {
    read_input(0);
    std::size_t used = 0;
    if (terminal.input.length > 0) {
        next_terminal_key(&terminal.input, 0, !terminal.input_ended, &used);
    }
    return used > 0;
}

// Waits for the next key. Keys already typed (a paste) are handed over
// without a frame between them; the screen is drawn when the wait would
// sleep. An escape byte alone waits a moment for the rest of a key's
// sequence; the wait itself sleeps in poll until input or a signal.
int wait_for_key(CellCursor cursor) {
    while (true) {
        // Ctrl-C comes as a signal, after the keys typed before it: the whole
        // keys read already go first (the terminal drops the ones not yet
        // read); nothing unfinished holds it back.
        bool waiting = key_pending();
        if (!waiting && interrupt_requested()) {
            clear_interrupt();
            return key_interrupt;
        }
        if (waiting) {
            std::size_t used = 0;
            int key = next_terminal_key(&terminal.input, 0, !terminal.input_ended, &used);
            key = key_or_pointer(key, used);
            drop_pending(0, used);
            if (key == key_redraw) terminal.redraw_all = 1;
            if (key != 0 && key != key_redraw) return key;
            continue;
        }
        draw_terminal(shown_screen(), cursor);
        // the start of a longer key, or a sequence being dropped
        if (terminal.input.length > 0 || terminal.input.state != InputState::ground) {
            if (!read_input(100)) {  // a pause: what is unfinished ends there
                end_unfinished_sequence(&terminal.input);
                if (terminal.input.length == 0) continue;
                std::size_t used = 0;
                int key = next_terminal_key(&terminal.input, 0, false, &used);
                key = key_or_pointer(key, used);
                drop_pending(0, used);
                if (key == key_redraw) terminal.redraw_all = 1;
                if (key != 0 && key != key_redraw) return key;
            }
            continue;
        }
        if (terminal.input_ended) return -1;
        read_input(-1);
    }
}

int wait_for_terminal_key(CellCursor cursor) {
    terminal.waiting_for_key = true;
    int key = wait_for_key(cursor);
    terminal.waiting_for_key = false;
    return key;
}

// Escape among the keys typed while the program computes asks it to stop,
// as Ctrl-C does; the other keys wait for the next prompt. An escape byte
// that nothing followed by the next look is Escape itself.
void take_escape_key() {
    std::size_t at = 0;
    while (at < terminal.input.length) {
        std::size_t used = 0;
        int key = next_terminal_key(&terminal.input, at, true, &used);
        if (used == 0) {
            bool lone_escape =
                terminal.input.length - at == 1 && terminal.input.pending[at] == 0x1b;
            if (!(lone_escape && terminal.lone_escape_seen)) {
                terminal.lone_escape_seen = lone_escape;
                return;
            }
            key = key_escape;
            used = 1;
        }
        if (key == key_escape) {
            drop_pending(at, used);
            request_interrupt();
            continue;
        }
        if (is_mouse_report(terminal.input.pending + at, used)) {  // of no use while it computes
            drop_pending(at, used);
            continue;
        }
        at += used;
    }
    terminal.lone_escape_seen = false;
}

// While the program computes: keys are read and kept, Escape stops the work,
// and the screen is shown when it has not been for a while.
bool pump_terminal_events() {
    if (terminal.waiting_for_key) return true;
    // A sequence that nothing continued since the last look ends.
    bool came = read_input(0);
    if (!came && terminal.unfinished_seen) end_unfinished_sequence(&terminal.input);
    terminal.unfinished_seen = terminal.input.state != InputState::ground;
    take_escape_key();
    if (terminal.resized != 0 ||
        std::chrono::steady_clock::now() - terminal.last_frame >= time_between_frames) {
        draw_terminal(shown_screen(), no_cursor);
    }
    return true;
}

// A key already typed is taken before the screen is shown again.
void present_terminal(const Screen& shown) {
    if (!key_pending()) draw_terminal(shown, no_cursor);
}

// Keeps what the dialogue window shows, for the terminal's own screen at the
// end. The signals that write it out wait meanwhile.
void keep_dialogue(const char* text, std::size_t length) {
    sigset_t hold, previous;
    sigemptyset(&hold);
    sigaddset(&hold, SIGTERM);
    sigaddset(&hold, SIGHUP);
    sigprocmask(SIG_BLOCK, &hold, &previous);
    append_transcript(&terminal.transcript, text, length);
    sigprocmask(SIG_SETMASK, &previous, nullptr);
}

bool window_is_whole_screen(const Screen& shown) {
    return shown.window.top == 1 && shown.window.left == 1 && shown.window.bottom == shown.rows &&
           shown.window.right == shown.columns;
}

// A key the caller echoes in the dialogue (the answer to a question) is
// kept with it.
int read_terminal_key(bool echo) {
    int key = read_typed_key(echo, wait_for_terminal_key);
    if (echo && key >= ' ' && key < 256 && key != 127 && !window_is_whole_screen(shown_screen())) {
        char character = static_cast<char>(key);
        keep_dialogue(&character, 1);
    }
    return key;
}

// An answer to a question joins the dialogue as the screen showed it (the
// program writes a command line itself).
LineRead read_terminal_line(char* line, std::size_t size, LineKind kind) {
    LineRead read = read_typed_line(line, size, kind, wait_for_terminal_key);
    bool text = read == LineRead::line || read == LineRead::too_long || read == LineRead::nul;
    if (kind == LineKind::answer && text && !window_is_whole_screen(shown_screen())) {
        keep_dialogue(line, std::strlen(line));
    }
    return read;
}

void restore_terminal() {
    run_undo();
    write_transcript();
}

}  // namespace

const FrontEnd terminal_front_end = {
    "terminal",
    present_terminal,
    keep_dialogue,
    read_terminal_key,
    read_terminal_line,
    restore_terminal,
    pump_terminal_events,
    key_pending,
    nullptr,
    {.single_keys = true, .pages_long_texts = true, .plain_text = false},
};

const char* start_terminal_front_end() {
    if (!isatty(STDIN_FILENO)) return "standard input is not a terminal";
    const char* term = std::getenv("TERM");
    if (term == nullptr || term[0] == '\0' || std::strcmp(term, "dumb") == 0) {
        return "the terminal cannot place characters (TERM is unset or dumb)";
    }
    if (tcgetattr(STDIN_FILENO, &terminal.saved_settings) != 0) {
        return "the terminal's settings cannot be read";
    }
    terminal.output = open("/dev/tty", O_WRONLY | O_CLOEXEC);
    if (terminal.output < 0) return "the terminal /dev/tty cannot be opened";
    if (pipe(terminal.wake_pipe) != 0) return "no pipe for signals";
    for (int end : terminal.wake_pipe) {
        fcntl(end, F_SETFL, O_NONBLOCK);
        fcntl(end, F_SETFD, FD_CLOEXEC);
    }
    install_signal_handlers();
    terminal.raw_settings = terminal.saved_settings;
    // Ctrl-C still signals, and keys typed before it are kept for the next prompt.
    terminal.raw_settings.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
    terminal.raw_settings.c_lflag |= NOFLSH;
    terminal.raw_settings.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | ISTRIP);
    terminal.raw_settings.c_cc[VMIN] = 1;
    terminal.raw_settings.c_cc[VTIME] = 0;
    push_undo(undo_settings);
    if (tcsetattr(STDIN_FILENO, TCSANOW, &terminal.raw_settings) != 0) {
        run_undo();
        return "the terminal cannot be set raw";
    }
    std::atexit(run_undo);
    ask_the_terminal();
    measure_terminal();
    return nullptr;
}
