// frontends/terminal/terminal_queries.h: what the terminal is and can do: the
// questions of start-up and their answers, the kind of picture chosen from
// them and the environment, and the terminal's size.
#pragma once

// Chooses the kind of picture from the answers and the environment; the
// whole picture is drawn again.
void choose_picture();

// Asks the terminal what it can do, waits a moment for the answers, and
// chooses the kind of picture.
void ask_the_terminal();

// The terminal's size in cells, and in pixels where it tells them.
void measure_terminal();
