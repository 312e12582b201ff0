// graph/implicit_pixels.h: the pixels of the frame classified for a relation
// in x and y, each proven over the pixel's whole square of the plane from
// enclosures (expr/enclosure.h) of f = left - right: lit where the curve
// f = 0 provably passes (an exact zero, or a sign change between two points
// of a square over which f is proven defined and continuous), shaded where
// the region provably holds at some point and the curve does not pass,
// dark where neither can happen, undecided where a bounded subdivision of
// the square proved none of these. Blocks of pixels are decided whole where
// one enclosure suffices, so only the pixels near the curve are examined.
#pragma once

#include <vector>

#include "expr/program.h"
#include "graph/graph_model.h"
#include "graph/graph_state.h"

// The frame's pixel squares: the edges between pixel columns, left to right
// (frame_width + 2 of them), and between pixel rows, top to bottom (y
// falling). Pixel (i, j) covers x_edge[i] to x_edge[i + 1] and y_edge[j + 1]
// to y_edge[j]; its centre is the frame's point of column
// frame_first_column + i and row frame_top_row + j.
struct PixelSquares {
    std::vector<double> x_edge, y_edge;
    int columns() const { return static_cast<int>(x_edge.size()) - 1; }
    int rows() const { return static_cast<int>(y_edge.size()) - 1; }
};
PixelSquares pixel_squares(const GraphRanges& ranges);

// Each pixel of `squares` classified for `program` (f, with x and y its
// variables) and `relation`, row by row from the top left, with the counts
// of each class. Quiet; the workspace's variables are left as they were.
// False when a request to stop ended it: the pixels not reached are
// undecided.
bool classify_pixels(const Program& program, ImplicitRelation relation, const PixelSquares& squares,
                     std::vector<PixelClass>* pixels, long* lit, long* shaded, long* dark,
                     long* undecided);
