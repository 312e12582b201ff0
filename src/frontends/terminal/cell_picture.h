// frontends/terminal/cell_picture.h: the picture with its graphics as terminal
// cells: the screen's text rows and columns spread over the terminal's (a
// larger terminal gives each text cell more cells, a smaller one shares
// cells between neighbours where no text meets text), text as characters,
// graphics as braille or half-block cells of two colours.
#pragma once

#include "display/screen.h"
#include "display/typed_input.h"
#include "frontends/terminal/terminal_picture.h"

// Draws `shown` into `picture`, whose rows and columns are set and whose
// cells are blank, as cells of `glyphs`, centred; with its cursor.
void compose_cell_picture(const Screen& shown, CellCursor cursor, CellGlyphs glyphs,
                          TerminalPicture* picture);
