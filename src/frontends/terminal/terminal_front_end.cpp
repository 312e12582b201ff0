// frontends/terminal/terminal_front_end.cpp: the terminal front end. Keys are read raw
// from standard input (a terminal); the picture goes to the controlling
// terminal. The terminal keeps its own screen until the program's screen
// shows something, so that a message written before stays in view; then the
// picture takes the alternate screen. Each frame is the changed cells and
// the changed images in one write; keys already typed are all taken before
// the next frame, and while the program computes a frame goes out at most
// every 250 ms. Each change made to the terminal
// pushes its undo, and the undo list runs on every way out: `quit`, the end of
// input, an abnormal termination, the program's exit, and the signals that end
// or stop it (there only with tcsetattr and write, which a signal handler may
// call).
#include "frontends/terminal/terminal_front_end.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "display/interrupt.h"
#include "display/screen.h"
#include "display/screen_modes.h"
#include "display/typed_input.h"
#include "frontends/terminal/picture_images.h"
#include "frontends/terminal/terminal_answers.h"
#include "frontends/terminal/terminal_input.h"
#include "frontends/terminal/terminal_keys.h"
#include "frontends/terminal/terminal_mouse.h"
#include "frontends/terminal/terminal_picture.h"
#include "frontends/terminal/terminal_transcript.h"

namespace {

// The undo list. A signal handler may run it at any moment: each undo is
// pushed just before its change (undoing a change not yet made is harmless),
// and the changes are undone with async-signal-safe calls only.
enum Undo : int { undo_settings, undo_alternate_screen, undo_mouse_reports };

const char leave_alternate_screen[] = "\x1b[0m\x1b[?25h\x1b[?7h\x1b[?1049l";
const char enter_alternate_screen[] = "\x1b[?1049h\x1b[0m\x1b[?7l\x1b[2J";

// The signals that end the program: the terminal is restored, then the signal
// is raised again with the disposition it had before, which ends the program
// (or reaches a handler that was there before, such as a sanitizer's).
// SIGINT (Ctrl-C) is not one of them: it asks the work in progress to stop.
constexpr int ending_signals[] = {SIGHUP, SIGQUIT, SIGTERM, SIGABRT, SIGSEGV,
                                  SIGBUS, SIGFPE,  SIGILL,  SIGPIPE};

void write_all(const char* bytes, std::size_t length);

// A frame that fits goes to the terminal in one write.
char frame_buffer[1 << 23];

// While the program computes, the screen is shown this often.
constexpr auto time_between_frames = std::chrono::milliseconds(250);

// Everything the terminal front end keeps between calls, in one record.
// The volatile fields are written by signal handlers as well.
struct TerminalState {
    // The controlling terminal, opened for the picture: set by start-up, kept
    // open to the end.
    int output = -1;
    // The terminal's settings before start-up and the raw ones it sets: both
    // set by start-up; the undo list puts the saved ones back.
    termios saved_settings;
    termios raw_settings;
    // The undo list: push_undo adds a step just before each change; run_undo
    // (the restore, the exit, an ending or stopping signal) empties it.
    volatile std::sig_atomic_t undo_steps[4];
    // The mouse modes the terminal knows, set by ask_the_terminal; whether
    // its reports are on (only while a graph is shown), set by
    // follow_graph_with_mouse and cleared by the undo list, and whether they
    // count pixels (only where the cell's pixels are known).
    MouseModes mouse_modes = {};
    volatile std::sig_atomic_t mouse_reports = 0;
    bool mouse_in_pixels = false;
    volatile std::sig_atomic_t undo_count = 0;
    // Signals wake the wait for a key through this pipe: made by start-up,
    // written by the handlers, drained by read_input.
    int wake_pipe[2] = {-1, -1};
    // Set by SIGWINCH; cleared by draw_terminal, which measures again.
    volatile std::sig_atomic_t resized = 0;
    // Set when the whole picture must be written again (the terminal taken
    // back after a stop, an answer of the terminal); cleared by draw_terminal.
    volatile std::sig_atomic_t redraw_all = 0;
    // Ctrl-Z: set by the stop handler when it gave the terminal back (with
    // whether the picture had the alternate screen); given_back is cleared
    // when the terminal is taken again in the foreground.
    volatile std::sig_atomic_t given_back = 0;
    volatile std::sig_atomic_t had_alternate = 0;
    // The dispositions the ending signals had before: set when the handlers
    // are installed; a handler puts its signal's back before raising it again.
    struct sigaction previous_actions[std::size(ending_signals)];
    // What the terminal can do: truecolour set by ask_the_terminal from
    // COLORTERM; the answers to start-up's questions, and the kind of picture
    // chosen from them, set by ask_the_terminal; the cell size in pixels (0
    // when unknown) set there and by measure_terminal.
    bool truecolour = false;
    TerminalAnswers answers = {};
    PictureKind picture_kind = PictureKind::cells;
    bool through_tmux = false;
    int cell_pixel_width = 0, cell_pixel_height = 0;
    // Bytes read from the terminal and not yet taken as keys: added by
    // read_input, taken out by drop_pending. input_ended is set by read_input
    // when the terminal hangs up, never cleared. The environment that chose
    // the picture kind, kept so that answers that come late choose again.
    TerminalInput input = {};
    bool input_ended = false;
    TerminalNames names = {};
    bool questions_asked = false;
    // The terminal's size in cells: set by measure_terminal.
    int terminal_rows = 24, terminal_columns = 80;
    // The bytes on their way out and the pictures wanted and shown, written
    // by draw_terminal. alternate_screen is set once the picture has taken the
    // alternate screen, never cleared (the undo list leaves it).
    TerminalWriter writer = {write_all, frame_buffer, sizeof frame_buffer, 0};
    TerminalPicture wanted_picture;
    TerminalPicture shown_picture;
    bool alternate_screen = false;
    // The images the terminal shows (shown_picture's, which holds their
    // cells) and the screen pixels they were made of, so that an image is
    // sent again only when it moved or its pixels changed: set by
    // draw_images, emptied by a frame drawn whole.
    int shown_image_count = 0;
    std::uint8_t image_pixels[max_screen_height][max_screen_width];
    int image_pixels_width = 0;
    // When the last frame went out: set by draw_terminal.
    std::chrono::steady_clock::time_point last_frame;
    // Set while a key is awaited (the wait draws its own frames); a lone
    // Escape seen by the last look at the keys while the program computes.
    bool waiting_for_key = false;
    bool lone_escape_seen = false;
    // Set by draw_terminal while the terminal is too small for the screen and
    // shows the notice of the size it needs instead; cleared when it has room.
    bool notice_shown = false;
    // The dialogue as the text window showed it, the newest part that fits:
    // appended by keep_dialogue, written to the terminal's own screen when
    // the program ends normally.
    Transcript transcript = {};
};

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

void write_transcript();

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

void drop_pending(std::size_t at, std::size_t length) {
    drop_terminal_input(&terminal.input, at, length);
}

void choose_picture();

// Reads what the terminal has sent, waiting at most `timeout` milliseconds
// (-1: as long as it takes) for input or a signal's wake-up. False when
// nothing came.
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
        bool answered =
            add_terminal_input(&terminal.input, static_cast<std::size_t>(got), &terminal.answers);
        take_mouse_mode_answers(terminal.input.pending, &terminal.input.length,
                                &terminal.mouse_modes);
        // Answers that come after start-up's wait choose the picture again.
        if (answered && terminal.questions_asked) choose_picture();
    } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
        terminal.input_ended = true;  // the terminal hung up
    }
    return true;
}

// Cells of 1 to 64 pixels either way are believed; other sizes are taken
// for a fault, and no image is made from them.
constexpr int largest_cell_pixels = 64;

void set_cell_size(int width, int height) {
    bool usable =
        width >= 1 && width <= largest_cell_pixels && height >= 1 && height <= largest_cell_pixels;
    terminal.cell_pixel_width = usable ? width : 0;
    terminal.cell_pixel_height = usable ? height : 0;
}

bool named(const char* variable, const char* value) {
    const char* set = std::getenv(variable);
    return set != nullptr && std::strncmp(set, value, std::strlen(value)) == 0;
}

// What tmux says of passing sequences on to the terminal it runs in.
enum class TmuxPassthrough { on, off, not_told };

// The value in effect for the pane, however it was set (tmux 3.3 and later
// answer -A with it); older ones, which do not know -A, the global value and
// then the pane's. not_told when no tmux answers (none on the path, or not
// the server this pane belongs to).
TmuxPassthrough ask_tmux_for_passthrough() {
    FILE* answer = popen(
        "tmux show-options -gqv allow-passthrough 2>/dev/null;"
        " tmux show-options -pqv allow-passthrough 2>/dev/null;"
        " tmux show-options -Apqv allow-passthrough 2>/dev/null",
        "r");
    if (answer == nullptr) return TmuxPassthrough::not_told;
    char line[32];
    TmuxPassthrough told = TmuxPassthrough::not_told;
    while (std::fgets(line, sizeof line, answer) != nullptr) {
        if (line[0] == '\n') continue;
        bool allowed = std::strncmp(line, "on", 2) == 0 || std::strncmp(line, "all", 3) == 0;
        told = allowed ? TmuxPassthrough::on : TmuxPassthrough::off;
    }
    pclose(answer);
    return told;
}

// Chooses the kind of picture from the answers and the environment; the
// whole picture is drawn again.
void choose_picture() {
    set_cell_size(terminal.answers.cell_width, terminal.answers.cell_height);
    terminal.picture_kind = choose_picture_kind(terminal.answers, terminal.names);
    terminal.redraw_all = 1;
}

// Asks the terminal what it can do (the Linux console, which prints what
// it does not know, only for its attributes; tmux, which would take the
// kitty query for a title, without that), waits a moment for the answers,
// and chooses the kind of picture; keys typed meanwhile stay pending, and
// answers that come later are still taken out of them. Inside tmux, with an
// image kind named, tmux is asked whether it passes images on; where it
// does not say, the attributes' question goes through it as well, and the
// terminal outside answering it within the wait shows that it does.
void ask_the_terminal() {
    const char* colour_term = std::getenv("COLORTERM");
    terminal.truecolour = colour_term != nullptr && (std::strcmp(colour_term, "truecolor") == 0 ||
                                                     std::strcmp(colour_term, "24bit") == 0);
    const char* picture = std::getenv("TARVEX_PICTURE");
    if (!picture_name_known(picture)) {
        std::fprintf(stderr,
                     "TARVEX_PICTURE=%s is not one of kitty, iterm, sixel, cells and auto; the "
                     "terminal's answers choose the picture.\n",
                     picture);
        picture = nullptr;
    }
    bool inside_tmux = std::getenv("TMUX") != nullptr;
    bool image_by_hand = picture != nullptr && std::strcmp(picture, "cells") != 0 &&
                         std::strcmp(picture, "auto") != 0 && picture[0] != '\0';
    TmuxPassthrough passthrough = TmuxPassthrough::off;
    if (inside_tmux && image_by_hand) passthrough = ask_tmux_for_passthrough();
    bool ask_through_tmux = passthrough == TmuxPassthrough::not_told;
    if (named("TERM", "linux")) {
        write_all(attributes_question, std::strlen(attributes_question));
    } else {
        if (!inside_tmux) write_all(kitty_question, std::strlen(kitty_question));
        if (ask_through_tmux) {
            write_all(passed_on_attributes_question, std::strlen(passed_on_attributes_question));
        }
        write_all(mouse_mode_questions, std::strlen(mouse_mode_questions));
        write_all(terminal_questions, std::strlen(terminal_questions));
    }
    // Every terminal answers the attributes' question, most at once; a slow
    // one (a remote one, say) is waited for up to a second, and so is the
    // answer passed on by tmux, which comes after tmux's own.
    int answers_awaited = ask_through_tmux ? 2 : 1;
    for (int waits = 0; waits < 20 && terminal.answers.attributes_answers < answers_awaited &&
                        !terminal.input_ended;
         ++waits) {
        read_input(50);
    }
    if (ask_through_tmux && terminal.answers.attributes_answers >= 2) {
        passthrough = TmuxPassthrough::on;
    }
    terminal.names = {picture, std::getenv("TERM_PROGRAM"), std::getenv("LC_TERMINAL"), inside_tmux,
                      passthrough == TmuxPassthrough::on};
    terminal.through_tmux = inside_tmux;
    terminal.questions_asked = true;
    choose_picture();
}

void measure_terminal() {
    winsize size = {};
    if (ioctl(terminal.output, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0)
        return;
    terminal.terminal_rows = size.ws_row;
    terminal.terminal_columns = size.ws_col;
    if (size.ws_xpixel > 0 && size.ws_ypixel > 0) {
        set_cell_size(size.ws_xpixel / size.ws_col, size.ws_ypixel / size.ws_row);
    }
}

bool shows_something(const Screen& shown) {
    if (shown.mode == mode_initial) return false;
    for (int y = 0; y < shown.height; ++y) {
        for (int x = 0; x < shown.width; ++x) {
            if (shown.pixel[y][x] != black) return true;
        }
    }
    return false;
}

// The room for images that the picture kind has; nullptr for cells. Sixel
// needs the cell size; kitty and iTerm2 scale an image to its cells without.
const ImageRoom* image_room() {
    static ImageRoom room;
    if (terminal.picture_kind == PictureKind::cells) return nullptr;
    room = {terminal.cell_pixel_width, terminal.cell_pixel_height, max_image_width,
            max_image_height, terminal.picture_kind != PictureKind::sixel};
    if (terminal.picture_kind == PictureKind::sixel) {
        if (room.cell_width == 0 || room.cell_height == 0) return nullptr;
        if (terminal.answers.sixel_width > 0) {
            room.max_width = std::min(room.max_width, terminal.answers.sixel_width);
            room.max_height = std::min(room.max_height, terminal.answers.sixel_height);
        }
    }
    return &room;
}

// Cells of the shown picture under images that move or go are marked unknown,
// so that the frame writes them again: over a sixel or iTerm2 image that
// takes the image's remains away.
void forget_cells_under_old_images() {
    const TerminalPicture& wanted = terminal.wanted_picture;
    TerminalPicture& shown = terminal.shown_picture;
    for (int i = 0; i < terminal.shown_image_count; ++i) {
        const PictureImage& image = shown.image[i];
        if (i < wanted.image_count && image == wanted.image[i]) continue;
        int bottom = std::min(image.row + image.rows, shown.rows);
        int right = std::min(image.column + image.columns, shown.columns);
        for (int row = std::max(image.row, 0); row < bottom; ++row) {
            for (int column = std::max(image.column, 0); column < right; ++column) {
                shown.cell[row][column].character = U'\uFFFF';
            }
        }
    }
}

bool image_pixels_unchanged(const Screen& shown, const PictureImage& image) {
    if (terminal.image_pixels_width != shown.width) return false;
    for (int y = image.screen_top; y < image.screen_bottom; ++y) {
        if (std::memcmp(terminal.image_pixels[y], shown.pixel[y],
                        static_cast<std::size_t>(shown.width)) != 0) {
            return false;
        }
    }
    return true;
}

// Sends the images that moved or changed, and takes away kitty images that
// went; true when it wrote any.
bool draw_images(const Screen& shown) {
    const TerminalPicture& wanted = terminal.wanted_picture;
    bool wrote = false;
    for (int i = 0; i < wanted.image_count; ++i) {
        const PictureImage& image = wanted.image[i];
        if (i < terminal.shown_image_count && image == terminal.shown_picture.image[i] &&
            image_pixels_unchanged(shown, image)) {
            continue;
        }
        put_text(&terminal.writer, "\x1b[");
        put_number(&terminal.writer, image.row + 1);
        put_text(&terminal.writer, ";");
        put_number(&terminal.writer, image.column + 1);
        put_text(&terminal.writer, "H");
        write_picture_image(shown, image, i + 1, terminal.picture_kind, terminal.through_tmux,
                            &terminal.writer);
        for (int y = image.screen_top; y < image.screen_bottom; ++y) {
            std::memcpy(terminal.image_pixels[y], shown.pixel[y],
                        static_cast<std::size_t>(shown.width));
        }
        wrote = true;
    }
    terminal.image_pixels_width = shown.width;
    if (terminal.picture_kind == PictureKind::kitty &&
        terminal.shown_image_count > wanted.image_count) {
        remove_kitty_images(wanted.image_count + 1, terminal.through_tmux, &terminal.writer);
    }
    std::copy(wanted.image, wanted.image + wanted.image_count, terminal.shown_picture.image);
    terminal.shown_picture.image_count = wanted.image_count;
    terminal.shown_image_count = wanted.image_count;
    return wrote;
}

// Takes every image off the terminal: a frame drawn whole sends them again.
void forget_images() {
    if (terminal.picture_kind == PictureKind::kitty && terminal.shown_image_count > 0) {
        remove_kitty_images(1, terminal.through_tmux, &terminal.writer);
    }
    terminal.shown_image_count = 0;
}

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
                             image_room(), &terminal.wanted_picture);
    // Terminals that have synchronized output show the frame at once.
    if (terminal.answers.synchronized) put_text(&terminal.writer, "\x1b[?2026h");
    if (everything) {
        forget_images();
        put_text(&terminal.writer, "\x1b[0m\x1b[2J");
    }
    forget_cells_under_old_images();
    write_picture_changes(terminal.wanted_picture, &terminal.shown_picture, everything,
                          terminal.truecolour ? ColourDepth::truecolour : ColourDepth::ansi16,
                          &terminal.writer);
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
        decode_terminal_key(terminal.input.pending, terminal.input.length, !terminal.input_ended,
                            &used);
    }
    return used > 0;
}

// Waits for the next key. Keys already typed (a paste) are handed over
// without a frame between them; the screen is drawn when the wait would
// sleep. An escape byte alone waits a moment for the rest of a key's
// sequence; the wait itself sleeps in poll until input or a signal.
int wait_for_key(CellCursor cursor) {
    while (true) {
        // Ctrl-C comes as a signal, after the keys typed before it: those read
        // already go first (the terminal drops the ones not yet read).
        if (terminal.input.length == 0 && interrupt_requested()) {
            clear_interrupt();
            return key_interrupt;
        }
        if (key_pending()) {
            std::size_t used = 0;
            int key = decode_terminal_key(terminal.input.pending, terminal.input.length,
                                          !terminal.input_ended, &used);
            key = key_or_pointer(key, used);
            drop_pending(0, used);
            if (key == key_redraw) terminal.redraw_all = 1;
            if (key != 0 && key != key_redraw) return key;
            continue;
        }
        draw_terminal(shown_screen(), cursor);
        if (terminal.input.length > 0) {  // the start of a longer key
            if (!read_input(100)) {
                std::size_t used = 0;
                int key = decode_terminal_key(terminal.input.pending, terminal.input.length, false,
                                              &used);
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
        int key = decode_terminal_key(terminal.input.pending + at, terminal.input.length - at, true,
                                      &used);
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
    read_input(0);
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

// The dialogue, as plain text on the terminal's own screen, so that it stays
// in view and in the scrollback as the output of any program does. A signal
// handler may call it: it writes through a buffer of its own.
void write_transcript() {
    if (!terminal.alternate_screen) return;
    char bytes[1024];
    TerminalWriter out = {write_all, bytes, sizeof bytes, 0};
    write_transcript(&terminal.transcript, &out);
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
    "terminal",         present_terminal, keep_dialogue,        read_terminal_key,
    read_terminal_line, restore_terminal, pump_terminal_events, key_pending,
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
