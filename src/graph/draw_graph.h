// graph/draw_graph.h: the graph model drawn on a canvas: the whole graph
// (after a zoom or a pan), or one entry a command has just added, drawn
// over what stands. Each drawing records in its entry
// what it made of it (a mark's place, a line's values), so the files made
// from the model show what the canvas shows. The frame is drawn by
// draw_frame (graph/frame.h), a curve by trace_curve (graph/trace.h).
#pragma once

#include "graph/graph_canvas.h"
#include "graph/graph_model.h"

// The frame, then the entries layer by layer: the data marks, the computed
// lines, each curve with its caption, each parametric or polar curve with
// its caption, the shaded regions (under everything drawn before them: they
// shade only the empty ground), the points of interest. A mark whose
// point lies outside the frame's ranges is not drawn.
void draw_graph(GraphModel& model, const GraphCanvas& canvas);

// The colours a region is shaded in: the lighter of the pair of its curve's
// colour (a dark colour and its light form; white and light grey; light and
// dark grey) where the curve lies above its base, the darker where below. A
// part shaded in the curve's own colour is hatched, so the curve stays seen.
struct RegionShades {
    int above, below;
    bool above_hatched, below_hatched;
};
RegionShades region_shades(int curve_colour);

// The region's columns on the frame, from its base up or down to the curve,
// from the values and columns of the curves' last traces (no curve is
// evaluated again but at x1 and x2); a column where either value failed
// stays empty. Records the outline in the region.
void draw_shaded_region(ShadedRegion& region, const GraphCanvas& canvas);
void draw_data_mark(DataMark& mark, const GraphCanvas& canvas);
// Column by column from the line's own function; a piece leaves the frame
// with its pen lifted.
void draw_computed_line(ComputedLine& line, const GraphCanvas& canvas);
// A small cross in the mark's colour, when it lies inside the frame.
void draw_interest_mark(InterestMark& mark, const GraphCanvas& canvas);

// Where a point of interest stands on the frame, as its mark records it:
// column and row in graph units, unrounded, held near the screen.
void place_interest_point(double x, double y, double* column, double* row);
