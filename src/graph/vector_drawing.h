// graph/vector_drawing.h: the graph of the graph model drawn as a figure for
// documents: the frame with margins around it, its grid and axes each drawn
// once, the tick labels as people write numbers, the curves through their
// values cut to the frame, a fit's data as discs and a legend naming each
// curve in its colour, in the print colours on white, measured in points
// (1/72 inch). One drawing serves every vector format; a canvas turns its
// few operations into a file.
#pragma once

#include <cstdint>

struct PagePoint {
    double x, y;  // points from the page's top left corner, y downward
};

struct PageColour {
    std::uint8_t red, green, blue;
};

struct PageSize {
    double width, height;  // points
    double font_size;      // points
};

// Which point of a text its position gives, on the baseline.
enum class TextAnchor { start, middle, end };

// The operations a vector format provides. `target` is the format's own state.
struct VectorCanvas {
    void* target;
    // What follows until end_clip is cut to the rectangle.
    void (*begin_clip)(void* target, PagePoint top_left, PagePoint bottom_right);
    void (*end_clip)(void* target);
    // The pieces of one curve follow until end_curve; `text` names it.
    void (*begin_curve)(void* target, const char* text);
    void (*end_curve)(void* target);
    void (*polyline)(void* target, const PagePoint* points, int count, double width,
                     PageColour colour);
    void (*disc)(void* target, PagePoint centre, double radius, PageColour colour);
    // A closed polygon filled in the colour, without an outline.
    void (*fill)(void* target, const PagePoint* points, int count, PageColour colour);
    // Text in the page's font size, `at` on its baseline.
    void (*text)(void* target, PagePoint at, TextAnchor anchor, const char* text,
                 PageColour colour);
};

// The page of the figure of the graph in the graph model.
PageSize vector_page_size();
// Draws the graph model on the canvas: the shaded regions, the grid and
// axes, the tick labels, the data marks, the curves, the points of interest
// and the legend.
void draw_vector_graph(const VectorCanvas& canvas);
