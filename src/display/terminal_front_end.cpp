// display/terminal_front_end.cpp: the terminal front end. Keys are read raw
// from standard input (a terminal); the picture goes to the controlling
// terminal. The terminal keeps its own screen until the program's screen
// shows something, so that a message written before stays in view; then the
// picture takes the alternate screen. Each change made to the terminal
// pushes its undo, and the undo list runs on every way out: `quit`, the end of
// input, an abnormal termination, the program's exit, and the signals that end
// or stop it (there only with tcsetattr and write, which a signal handler may
// call).
#include "display/terminal_front_end.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "display/display.h"
#include "display/screen.h"
#include "display/sixel.h"
#include "display/terminal_keys.h"
#include "display/terminal_picture.h"
#include "display/typed_input.h"

namespace {

int output = -1;  // the controlling terminal, opened for the picture
termios saved_settings;
termios raw_settings;

// The undo list. A signal handler may run it at any moment: each undo is
// pushed just before its change (undoing a change not yet made is harmless),
// and the changes are undone with async-signal-safe calls only.
enum Undo : int { undo_settings, undo_alternate_screen };
volatile std::sig_atomic_t undo_steps[4];
volatile std::sig_atomic_t undo_count = 0;

const char leave_alternate_screen[] = "\x1b[0m\x1b[?25h\x1b[?7h\x1b[?1049l";
const char enter_alternate_screen[] = "\x1b[?1049h\x1b[0m\x1b[?7l\x1b[2J";

void write_all(const char* bytes, std::size_t length) {
    while (length > 0) {
        ssize_t written = write(output, bytes, length);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;  // the terminal is gone: nothing more to show
        bytes += written;
        length -= static_cast<std::size_t>(written);
    }
}

void push_undo(Undo step) {
    undo_steps[undo_count] = step;
    undo_count = undo_count + 1;
}

void undo_one(int step) {
    if (step == undo_settings) tcsetattr(STDIN_FILENO, TCSANOW, &saved_settings);
    if (step == undo_alternate_screen) {
        write_all(leave_alternate_screen, sizeof leave_alternate_screen - 1);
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
    while (undo_count > 0) {
        int step = undo_steps[undo_count - 1];
        undo_count = undo_count - 1;
        undo_one(step);
    }
    sigprocmask(SIG_SETMASK, &previous, nullptr);
}

// Signals wake the wait for a key through this pipe.
int wake_pipe[2] = {-1, -1};
volatile std::sig_atomic_t resized = 0;
volatile std::sig_atomic_t redraw_all = 0;

void wake_up() {
    char byte = 0;
    ssize_t ignored = write(wake_pipe[1], &byte, 1);
    (void)ignored;  // a full pipe wakes the wait already
}

void note_resize(int) {
    int saved_errno = errno;
    resized = 1;
    wake_up();
    errno = saved_errno;
}

// Ctrl-Z: the terminal is given back while the program is stopped, and
// taken again when it goes on in the foreground (after `bg` that waits
// until it is brought to the foreground).
volatile std::sig_atomic_t given_back = 0;     // for a stop, not yet taken again
volatile std::sig_atomic_t had_alternate = 0;  // the picture had the alternate screen

void take_terminal_again() {
    if (given_back == 0 || tcgetpgrp(STDIN_FILENO) != getpgrp()) return;
    given_back = 0;
    push_undo(undo_settings);
    tcsetattr(STDIN_FILENO, TCSANOW, &raw_settings);
    if (had_alternate != 0) {
        push_undo(undo_alternate_screen);
        write_all(enter_alternate_screen, sizeof enter_alternate_screen - 1);
    }
    redraw_all = 1;
    wake_up();
}

void stop_for_a_while(int) {
    int saved_errno = errno;
    bool alternate = false;
    for (int i = 0; i < undo_count; ++i) {
        alternate = alternate || undo_steps[i] == undo_alternate_screen;
    }
    had_alternate = alternate;
    given_back = undo_count > 0;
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

// The signals that end the program: the terminal is restored, then the signal
// is raised again with the disposition it had before, which ends the program
// (or reaches a handler that was there before, such as a sanitizer's).
constexpr int ending_signals[] = {SIGHUP,  SIGINT, SIGQUIT, SIGTERM, SIGABRT,
                                  SIGSEGV, SIGBUS, SIGFPE,  SIGILL,  SIGPIPE};
struct sigaction previous_actions[std::size(ending_signals)];

void leave_on_signal(int signal_number) {
    run_undo();
    for (std::size_t i = 0; i < std::size(ending_signals); ++i) {
        if (ending_signals[i] == signal_number) {
            sigaction(signal_number, &previous_actions[i], nullptr);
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

void install_signal_handlers() {
    for (std::size_t i = 0; i < std::size(ending_signals); ++i) {
        struct sigaction current;
        sigaction(ending_signals[i], nullptr, &current);
        if (current.sa_handler == SIG_IGN) continue;  // ignored on purpose, as by nohup
        install_handler(ending_signals[i], leave_on_signal, &previous_actions[i]);
    }
    install_handler(SIGWINCH, note_resize, nullptr);
    struct sigaction current;
    sigaction(SIGTSTP, nullptr, &current);
    if (current.sa_handler != SIG_IGN) install_handler(SIGTSTP, stop_for_a_while, nullptr);
    install_handler(SIGCONT, go_on, nullptr);
}

// What the terminal can do, from its answers at start-up.
bool truecolour = false;
bool sixel = false;
int cell_pixel_width = 0, cell_pixel_height = 0;  // 0 when unknown

// Bytes read from the terminal and not yet taken as keys.
unsigned char pending[512];
std::size_t pending_length = 0;
bool input_ended = false;

void drop_pending(std::size_t at, std::size_t length) {
    std::memmove(pending + at, pending + at + length, pending_length - at - length);
    pending_length -= length;
}

// Reads what the terminal has sent, waiting at most `timeout` milliseconds
// (-1: as long as it takes) for input or a signal's wake-up. False when
// nothing came.
bool read_input(int timeout) {
    pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {wake_pipe[0], POLLIN, 0}};
    int ready = poll(watched, 2, timeout);
    if (ready <= 0) return false;  // timed out, or interrupted by a signal
    if ((watched[1].revents & POLLIN) != 0) {
        char drained[64];
        while (read(wake_pipe[0], drained, sizeof drained) > 0) {
        }
    }
    if ((watched[0].revents & (POLLIN | POLLHUP | POLLERR)) == 0) return false;
    if (pending_length == sizeof pending) return true;  // full: the keys are taken first
    ssize_t got = read(STDIN_FILENO, pending + pending_length, sizeof pending - pending_length);
    if (got > 0) {
        pending_length += static_cast<std::size_t>(got);
    } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
        input_ended = true;  // the terminal hung up
    }
    return true;
}

// Finds the number after "ESC [" `lead` ... up to `final` in the pending
// bytes, takes the answer out, and hands back its parameters.
bool take_answer(const char* lead, char final, char* parameters, std::size_t size) {
    std::size_t lead_length = std::strlen(lead);
    for (std::size_t at = 0; at + lead_length <= pending_length; ++at) {
        if (std::memcmp(pending + at, lead, lead_length) != 0) continue;
        std::size_t end = at + lead_length;
        while (end < pending_length &&
               ((pending[end] >= '0' && pending[end] <= '9') || pending[end] == ';')) {
            ++end;
        }
        if (end == pending_length || pending[end] != final) continue;
        std::size_t length = end - at - lead_length;
        if (length >= size) length = size - 1;
        std::memcpy(parameters, pending + at + lead_length, length);
        parameters[length] = '\0';
        drop_pending(at, end + 1 - at);
        return true;
    }
    return false;
}

// Takes the terminal's answers to the questions of start-up out of the
// pending bytes, whenever they come: a slow terminal's answer still turns
// sixel images on. True once the attributes' answer, which comes last, is in.
bool take_terminal_answers() {
    char size[64];
    if (take_answer("\x1b[6;", 't', size, sizeof size)) {
        std::sscanf(size, "%d;%d", &cell_pixel_height, &cell_pixel_width);
        redraw_all = 1;
    }
    char attributes[128];
    if (!take_answer("\x1b[?", 'c', attributes, sizeof attributes)) return false;
    for (char* parameter = std::strtok(attributes, ";"); parameter != nullptr;
         parameter = std::strtok(nullptr, ";")) {
        if (std::strcmp(parameter, "4") == 0) sixel = true;
    }
    redraw_all = 1;
    return true;
}

// Asks the terminal for its cell size in pixels and its attributes, and waits
// a moment for the answers; keys typed meanwhile stay pending.
void ask_the_terminal() {
    const char* colour_term = std::getenv("COLORTERM");
    truecolour = colour_term != nullptr && (std::strcmp(colour_term, "truecolor") == 0 ||
                                            std::strcmp(colour_term, "24bit") == 0);
    const char questions[] = "\x1b[16t\x1b[c";
    write_all(questions, sizeof questions - 1);
    bool answered = false;
    for (int waits = 0; waits < 6 && !answered && !input_ended; ++waits) {
        read_input(50);
        answered = take_terminal_answers();
    }
}

int terminal_rows = 24, terminal_columns = 80;

void measure_terminal() {
    winsize size = {};
    if (ioctl(output, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return;
    terminal_rows = size.ws_row;
    terminal_columns = size.ws_col;
    if (size.ws_xpixel > 0 && size.ws_ypixel > 0) {
        cell_pixel_width = size.ws_xpixel / size.ws_col;
        cell_pixel_height = size.ws_ypixel / size.ws_row;
    }
}

TerminalWriter writer = {write_all, {}, 0};
TerminalPicture wanted_picture;
TerminalPicture shown_picture;
bool alternate_screen = false;

// What the last sixel image was made of: the screen's pixels, with the text
// cells marked, so that the image is sent again only when it changed.
TextCellMask image_text;
std::uint8_t image_pixels[max_screen_height][max_screen_width];
bool image_shown = false;
int image_top = -1, image_left = -1, image_width = 0, image_height = 0;

bool shows_something(const Screen& shown) {
    if (shown.mode == mode_initial) return false;
    for (int y = 0; y < shown.height; ++y) {
        for (int x = 0; x < shown.width; ++x) {
            if (shown.pixel[y][x] != black) return true;
        }
    }
    return false;
}

// A sixel image needs the cell size, and room for the text cells one to one
// with a row to spare below, so that the image never scrolls the terminal.
bool sixel_fits(const Screen& shown) {
    return sixel && cell_pixel_width > 0 && cell_pixel_height > 0 &&
           terminal_columns >= shown.columns && terminal_rows > shown.rows;
}

// Sends the sixel image of the screen when it differs from the one shown.
void draw_sixel_image(const Screen& shown, bool everything) {
    TextCellMask text;
    for (int row = 0; row < shown.rows; ++row) {
        for (int column = 0; column < shown.columns; ++column) {
            text[row][column] = cell_holds_text(shown, row, column);
        }
    }
    int width = shown.columns * cell_pixel_width;
    int height = shown.rows * cell_pixel_height;
    bool same = image_shown && !everything && image_top == wanted_picture.top &&
                image_left == wanted_picture.left && image_width == width &&
                image_height == height && std::memcmp(image_text, text, sizeof text) == 0;
    for (int y = 0; same && y < shown.height; ++y) {
        same = std::memcmp(image_pixels[y], shown.pixel[y],
                           static_cast<std::size_t>(shown.width)) == 0;
    }
    if (same) return;
    std::memcpy(image_text, text, sizeof text);
    for (int y = 0; y < shown.height; ++y) {
        std::memcpy(image_pixels[y], shown.pixel[y], static_cast<std::size_t>(shown.width));
    }
    image_shown = true;
    image_top = wanted_picture.top;
    image_left = wanted_picture.left;
    image_width = width;
    image_height = height;
    put_text(&writer, "\x1b[");
    put_number(&writer, wanted_picture.top + 1);
    put_text(&writer, ";");
    put_number(&writer, wanted_picture.left + 1);
    put_text(&writer, "H");
    write_sixel_image(shown, width, height, text, &writer);
    put_cursor(wanted_picture, &writer);
}

void draw_terminal(const Screen& shown, CellCursor cursor) {
    bool everything = redraw_all != 0;
    if (resized != 0) {
        resized = 0;
        everything = true;
    }
    if (!alternate_screen) {
        if (!shows_something(shown)) return;
        push_undo(undo_alternate_screen);
        write_all(enter_alternate_screen, sizeof enter_alternate_screen - 1);
        alternate_screen = true;
        everything = true;
    }
    redraw_all = 0;
    if (everything) measure_terminal();
    bool with_image = sixel_fits(shown) && shown.mode != mode_initial;
    compose_terminal_picture(shown, cursor, terminal_rows, terminal_columns,
                             with_image ? GraphicsStyle::blank : GraphicsStyle::cells,
                             &wanted_picture);
    if (everything) put_text(&writer, "\x1b[0m\x1b[2J");
    write_picture_changes(wanted_picture, &shown_picture, everything,
                          truecolour ? ColourDepth::truecolour : ColourDepth::ansi16, &writer);
    if (with_image) {
        draw_sixel_image(shown, everything);
    } else {
        image_shown = false;
    }
    send_written(&writer);
}

// Waits for the next key. An escape byte alone waits a moment for the rest of
// a key's sequence; the wait itself sleeps in poll until input or a signal.
int wait_for_terminal_key(CellCursor cursor) {
    while (true) {
        take_terminal_answers();
        draw_terminal(screen, cursor);
        if (pending_length > 0) {
            std::size_t used = 0;
            int key = decode_terminal_key(pending, pending_length, !input_ended, &used);
            if (used == 0 && !read_input(100)) {
                key = decode_terminal_key(pending, pending_length, false, &used);
            }
            if (used > 0) {
                drop_pending(0, used);
                if (key != 0) return key;
            }
            continue;
        }
        if (input_ended) return -1;
        read_input(-1);
    }
}

void present_terminal(const Screen& shown) { draw_terminal(shown, no_cursor); }

void show_no_dialogue(const char*, std::size_t) {}

int read_terminal_key(bool echo) { return read_typed_key(echo, wait_for_terminal_key); }

bool read_terminal_line(char* line, std::size_t size, bool* too_long) {
    return read_typed_line(line, size, too_long, wait_for_terminal_key);
}

void restore_terminal() { run_undo(); }

}  // namespace

const FrontEnd terminal_front_end = {
    "terminal",        present_terminal,   show_no_dialogue,
    read_terminal_key, read_terminal_line, restore_terminal, nullptr,
};

const char* start_terminal_front_end() {
    if (!isatty(STDIN_FILENO)) return "standard input is not a terminal";
    const char* term = std::getenv("TERM");
    if (term == nullptr || term[0] == '\0' || std::strcmp(term, "dumb") == 0) {
        return "the terminal cannot place characters (TERM is unset or dumb)";
    }
    if (tcgetattr(STDIN_FILENO, &saved_settings) != 0) {
        return "the terminal's settings cannot be read";
    }
    output = open("/dev/tty", O_WRONLY | O_CLOEXEC);
    if (output < 0) return "the terminal /dev/tty cannot be opened";
    if (pipe(wake_pipe) != 0) return "no pipe for signals";
    for (int end : wake_pipe) {
        fcntl(end, F_SETFL, O_NONBLOCK);
        fcntl(end, F_SETFD, FD_CLOEXEC);
    }
    install_signal_handlers();
    raw_settings = saved_settings;
    raw_settings.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);  // Ctrl-C still signals
    raw_settings.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | ISTRIP);
    raw_settings.c_cc[VMIN] = 1;
    raw_settings.c_cc[VTIME] = 0;
    push_undo(undo_settings);
    if (tcsetattr(STDIN_FILENO, TCSANOW, &raw_settings) != 0) {
        run_undo();
        return "the terminal cannot be set raw";
    }
    std::atexit(run_undo);
    ask_the_terminal();
    measure_terminal();
    return nullptr;
}
