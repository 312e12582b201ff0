// frontends/terminal/picture_writer.h: the escape sequences that bring a
// terminal from the picture it shows to a new one: the changed cells in their
// colours, then the cursor.
#pragma once

#include "frontends/terminal/terminal_picture.h"
#include "frontends/terminal/terminal_writer.h"

enum class ColourDepth { ansi16, truecolour };

// Which of the screen's colours go to the terminal: all of them, or only
// those that carry meaning (NO_COLOR set): the ink of the graph (curves,
// grid, axes, marks, shaded regions) keeps its colour, while text and the
// black ground take the terminal's own colours.
enum class Colouring { screen, ink_only };

// Places the terminal's cursor where `picture` has it, or hides it.
void put_cursor(const TerminalPicture& picture, TerminalWriter* out);

// Writes what differs between `wanted` and `shown` (everything with
// `redraw_all`), then places or hides the cursor; `shown` then holds
// `wanted`'s cells as written in `colouring`. Images are the caller's.
void write_picture_changes(const TerminalPicture& wanted, TerminalPicture* shown, bool redraw_all,
                           ColourDepth depth, TerminalWriter* out,
                           Colouring colouring = Colouring::screen);
