// frontends/terminal/terminal_answers.h: what the terminal answers to the questions
// of start-up, and the kind of picture chosen from that.
#pragma once

#include <cstddef>

#include "frontends/terminal/picture_images.h"

// The kitty graphics query (id 31), asked first where no tmux could take it
// for a title.
extern const char kitty_question[];
// The other questions, the attributes' (which every terminal answers) last:
// the largest sixel image, synchronized output, the terminal's name and
// version, the cell size in pixels.
extern const char terminal_questions[];
// Only the attributes' question, for terminals that may print what they do
// not know (the Linux console).
extern const char attributes_question[];
// The attributes' question wrapped for tmux to pass on to the terminal it runs
// in: tmux answers the plain one itself, so a second answer means that tmux
// passes sequences on.
extern const char passed_on_attributes_question[];

// Cells of 1 to 64 pixels either way are believed, whether the terminal
// answers them or the pty's size gives them; other sizes are taken for a
// fault, and no image is made from them.
inline constexpr int largest_cell_pixels = 64;

struct TerminalAnswers {
    int attributes_answers;         // how many answers to the attributes' question came
    bool sixel;                     // attribute 4
    bool kitty;                     // the kitty graphics query was answered OK
    bool synchronized;              // mode 2026 is known (set or reset)
    int cell_width, cell_height;    // pixels; 0 when not told
    int sixel_width, sixel_height;  // the largest sixel image; 0 when not told
    char name[64];                  // the terminal's name and version, "" when not told
};

// Counts one answer to the attributes' question, up to the two that start-up
// tells apart (so that no flood of answers can overflow the count).
void count_attributes_answer(TerminalAnswers* answers);

// Takes the answers out of the `*length` bytes at `pending` into `answers`;
// the other bytes (keys typed meanwhile) stay, in order.
void take_terminal_answers(unsigned char* pending, std::size_t* length, TerminalAnswers* answers);

// The environment that says which terminal this is.
struct TerminalNames {
    const char* picture;       // TARVEX_PICTURE: kitty, iterm, sixel, cells, auto
    const char* term_program;  // TERM_PROGRAM
    const char* lc_terminal;   // LC_TERMINAL
    bool inside_tmux;          // TMUX is set
    bool passthrough_allowed;  // tmux passes sequences on (allow-passthrough)
};

// The kind of picture: the one TARVEX_PICTURE names, else kitty's protocol
// where the terminal answered its query, iTerm2's images where the terminal
// names itself as one that shows them, sixel where the attributes have it,
// cells else. Inside tmux the answers are tmux's own: images go to the outer
// terminal only when tmux passes them on and TARVEX_PICTURE names the kind.
PictureKind choose_picture_kind(const TerminalAnswers& answers, const TerminalNames& names);

// Whether TARVEX_PICTURE's value is one of the names it takes (unset counts).
bool picture_name_known(const char* picture);
