// frontends/terminal/terminal_state.h: everything the terminal front end keeps
// between calls, in one record shared by its parts (the signals, the
// questions, the images and the front end itself), and the one way bytes go
// to the terminal.
#pragma once

#include <termios.h>

#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "display/screen.h"
#include "frontends/terminal/picture_images.h"
#include "frontends/terminal/picture_writer.h"
#include "frontends/terminal/terminal_answers.h"
#include "frontends/terminal/terminal_input.h"
#include "frontends/terminal/terminal_mouse.h"
#include "frontends/terminal/terminal_picture.h"
#include "frontends/terminal/terminal_signals.h"
#include "frontends/terminal/terminal_transcript.h"
#include "frontends/terminal/terminal_writer.h"

// Writes all `length` bytes to the terminal (a signal handler may call it).
void write_all(const char* bytes, std::size_t length);

// A frame that fits goes to the terminal in one write.
extern char frame_buffer[1 << 23];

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
    // COLORTERM, and the colours it is to take from NO_COLOR; the answers to
    // start-up's questions, and the kind of picture chosen from them, set by
    // ask_the_terminal; the cell size in pixels (0 when unknown) set there and
    // by measure_terminal.
    bool truecolour = false;
    Colouring colouring = Colouring::screen;
    CellGlyphs cell_glyphs = CellGlyphs::braille;  // half blocks alone on the Linux console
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
    // Whether that look ended inside a sequence (which ends when the next
    // look finds nothing more).
    bool waiting_for_key = false;
    bool lone_escape_seen = false;
    bool unfinished_seen = false;
    // Set by draw_terminal while the terminal is too small for the screen and
    // shows the notice of the size it needs instead; cleared when it has room.
    bool notice_shown = false;
    // The dialogue as the text window showed it, the newest part that fits:
    // appended by keep_dialogue, written to the terminal's own screen when
    // the program ends normally.
    Transcript transcript = {};
};

extern TerminalState terminal;
