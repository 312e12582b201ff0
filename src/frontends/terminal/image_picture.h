// frontends/terminal/image_picture.h: the picture with its graphics as images:
// each run of screen rows that holds graphics is one image over blank cells,
// scaled to the room the terminal has (a whole number of times where that
// fills four fifths of the room or more, else stretched by the terminal or by
// the fraction); every other row stays characters, one terminal cell for each
// text cell, so text never depends on an image to be read; where the text
// cells would not line up with an image, the graph area's label rows are part
// of it, so that every label stands where the screen puts it.
#pragma once

#include "display/screen.h"
#include "display/typed_input.h"
#include "frontends/terminal/terminal_picture.h"

// Draws `shown` into `picture`, whose rows and columns are set and whose
// cells are blank, with its graphics as images that fit `room`, centred;
// false, with the cells blank, where they do not fit.
bool compose_image_picture(const Screen& shown, CellCursor cursor, const ImageRoom& room,
                           TerminalPicture* picture);
