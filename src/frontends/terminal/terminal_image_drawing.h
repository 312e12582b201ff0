// frontends/terminal/terminal_image_drawing.h: the images of each frame: the
// room the picture kind has for them, and only those that moved or changed
// sent again.
#pragma once

#include "display/screen.h"
#include "frontends/terminal/terminal_picture.h"

// The room for images that the picture kind has; nullptr for cells.
const ImageRoom* image_room();

// Marks the cells under images that move or go unknown, so that the frame
// writes them again.
void forget_cells_under_old_images();

// Sends the images that moved or changed, and takes away kitty images that
// went; true when it wrote any.
bool draw_images(const Screen& shown);

// Takes every image off the terminal: a frame drawn whole sends them again.
void forget_images();
