// frontends/terminal/sixel.h: the graphics of the screen as a sixel image, for
// terminals that answer that they can show one.
#pragma once

#include "display/screen.h"
#include "frontends/terminal/terminal_writer.h"

constexpr int max_sixel_width = 4096;  // pixels; larger images are cut to this
constexpr int max_sixel_height = 4096;

// Which text cells stand in the picture as characters: the image leaves
// them transparent.
using TextCellMask = bool[max_text_rows][max_text_columns];

// Writes the screen scaled to width x height pixels as one sixel image at the
// terminal's cursor, with a transparent background and the cells of `text`
// left out. An image pixel takes the first colour other than black among the
// screen pixels it covers, black when there is none.
void write_sixel_image(const Screen& shown, int width, int height, const TextCellMask& text,
                       TerminalWriter* out);
