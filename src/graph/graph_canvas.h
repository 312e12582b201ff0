// graph/graph_canvas.h: what the graph is drawn on: a record of the few
// operations the drawing of the graph model needs, in graph coordinates and
// screen text cells. The screen is one canvas; a test's canvas records the
// calls. `target` is the canvas's own state.
#pragma once

struct GraphCanvas {
    void* target;
    // A new frame: the graph area and the dialogue start empty.
    void (*clear)(void* target);
    // Text written in the dialogue; the screen cell (1-based) it starts in.
    void (*dialogue)(void* target, const char* text, int* row, int* column);
    // Text at a screen cell (1-based) outside the dialogue window.
    void (*text)(void* target, int row, int column, const char* text);
    // The pen put down at a point without a mark, a line drawn from where
    // it stands, a single pixel, a straight line between two points.
    void (*move_to)(void* target, int x, int y);
    void (*line_to)(void* target, int x, int y, int colour);
    void (*pixel)(void* target, int x, int y, int colour);
    void (*line)(void* target, int x1, int y1, int x2, int y2, int colour);
    // A data point: its pixel and a filled disc in the 5 x 5 box about it.
    void (*disc)(void* target, int x, int y, int colour);
    // A curve has been drawn: the graph stands on the canvas.
    void (*curve_drawn)(void* target);
    // A pixel of a shaded region: drawn only where the graph's background
    // shows, so that it lies under everything else drawn.
    void (*shade)(void* target, int x, int y, int colour);
};

// The graphics screen, in its graph area and dialogue window.
const GraphCanvas& screen_canvas();
