// graph/screen_canvas.cpp: the graph canvas of the graphics screen. Text
// outside the dialogue is written with the whole screen as the text window,
// the dialogue window put back after it; a new frame clears the screen and
// with it the boxes of `show`. Each drawing is made in its own colour and
// leaves the screen's drawing colour as the commands set it.
#include "display/display.h"
#include "display/screen.h"
#include "graph/graph_canvas.h"
#include "layout/screen_layout.h"
#include "layout/screen_state.h"

namespace {

// A new frame starts with the drawing colour white, the curves' first.
void clear(void*) {
    clear_screen(0);
    set_color(white);
    note_boxes_cleared();
}

void dialogue(void*, const char* text, int* row, int* column) {
    TextPosition at = get_text_position();
    *row = screen.window.top + at.row - 1;
    *column = screen.window.left + at.column - 1;
    out_text(text);
}

void text(void*, int row, int column, const char* text) {
    TextPosition saved = begin_whole_screen_text();
    set_text_position(row, column);
    out_text(text);
    end_whole_screen_text(saved, fit_layout());
}

// Draws in `colour`; the screen's drawing colour stays the one the commands set.
template <typename Drawing>
void in_colour(int colour, Drawing drawing) {
    int kept = screen.colour;
    set_color(colour);
    drawing();
    set_color(kept);
}

void pen_to(void*, int x, int y) { move_to(x, y); }

void line_on(void*, int x, int y, int colour) {
    in_colour(colour, [&] { line_to(x, y); });
}

void pixel(void*, int x, int y, int colour) {
    in_colour(colour, [&] { set_pixel(x, y); });
}

void line(void*, int x1, int y1, int x2, int y2, int colour) {
    in_colour(colour, [&] {
        move_to(x1, y1);
        line_to(x2, y2);
    });
}

void disc(void*, int x, int y, int colour) {
    in_colour(colour, [&] {
        set_pixel(x, y);
        fill_ellipse(x - 2, y - 2, x + 2, y + 2);
    });
}

void curve_drawn(void*) { note_curve_traced(); }

void shade(void*, int x, int y, int colour) {
    if (get_pixel(x, y) == black) pixel(nullptr, x, y, colour);
}

constexpr GraphCanvas canvas = {nullptr, clear, dialogue, text,        pen_to, line_on,
                                pixel,   line,  disc,     curve_drawn, shade};

}  // namespace

const GraphCanvas& screen_canvas() { return canvas; }
