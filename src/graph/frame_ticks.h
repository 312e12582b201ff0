// graph/frame_ticks.h: the ticks of a frame labelled at steps of 1, 2 or 5
// times a power of ten (FrameLabels::steps): for each axis the ticks, the
// grid line of each, and the text cell where its label starts. Each axis
// takes as many ticks as leave every label apart from its neighbours, on
// the screen's text cells and in the label row or column beside the frame;
// the labels are written as the screen writes numbers ("1e+300").
#pragma once

#include "graph/graph_state.h"
#include "graph/tick_steps.h"

// The most ticks an axis takes: one at each grid line of plot's frame.
constexpr int horizontal_tick_limit = 11;
constexpr int vertical_tick_limit = 9;

struct FrameTick {
    int line;         // its grid line: a graph column (horizontal axis) or row (vertical)
    int row, column;  // the screen text cell its label starts in, counted from 1
    char label[tick_label_size];
};

struct FrameTicks {
    int count;  // 0 where the range gives no ticks
    FrameTick tick[horizontal_tick_limit];
};

// The horizontal axis's ticks from left to right, labelled in the row below
// the frame, each label centred under its line as far as the screen allows.
FrameTicks horizontal_frame_ticks(const GraphRanges& ranges);
// The vertical axis's ticks from top to bottom, each label in the text row
// nearest its line, a blank row between two, and ending before the frame
// where it is short enough.
FrameTicks vertical_frame_ticks(const GraphRanges& ranges);

// The grid line of a value: its graph column (x_min on the frame's first,
// x_max on its last) or its row (y_max on the frame's top row, y_min on the
// grid's bottom line), rounded and held within them.
int frame_column_of(const GraphRanges& ranges, double x);
int frame_row_of(const GraphRanges& ranges, double y);
