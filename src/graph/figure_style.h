// graph/figure_style.h: how the figures (SVG and PDF captures) colour their
// curves: in the colours of the PNG image, or in greys for a journal that
// prints without colour. `figure colour` and `figure grey` choose; the
// choice lasts until the program ends.
#pragma once

enum class FigureInk { colour, grey };

extern FigureInk figure_ink;

// `figure colour|grey`: sets the ink, or says what the words are.
void figure_command(const char* argument);
