// frontends/terminal/terminal_queries.cpp: start-up's questions to the
// terminal (and to tmux), the picture kind chosen from the answers, and the
// terminal's size.
#include "frontends/terminal/terminal_queries.h"

#include <sys/ioctl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "frontends/terminal/terminal_reading.h"
#include "frontends/terminal/terminal_state.h"

namespace {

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

}  // namespace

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
    // NO_COLOR set and not empty: no colour where it means nothing
    const char* no_colour = std::getenv("NO_COLOR");
    terminal.colouring =
        no_colour != nullptr && no_colour[0] != '\0' ? Colouring::ink_only : Colouring::screen;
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
    bool linux_console = named("TERM", "linux");
    terminal.cell_glyphs = linux_console ? CellGlyphs::half_blocks : CellGlyphs::braille;
    bool ask_through_tmux = passthrough == TmuxPassthrough::not_told && !linux_console;
    if (linux_console) {
        write_all(attributes_question, std::strlen(attributes_question));
    } else {
        // A run killed while the mouse's reports were on left them on: they
        // go off at start as well as on every way out.
        write_all(mouse_reports_off, std::strlen(mouse_reports_off));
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
