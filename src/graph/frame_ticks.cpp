// graph/frame_ticks.cpp: the ticks of a frame labelled at steps, their grid
// lines and their labels' cells: tick_steps asked for fewer ticks until the
// labels stand apart.
#include "graph/frame_ticks.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "display/variant.h"
#include "graph/frame_scale.h"
#include "layout/screen_layout.h"

namespace {

constexpr int cell_width = variant::cell_width;
constexpr int cell_height = variant::cell_height;
// The horizontal labels' row, below the frame and above the dialogue.
constexpr int horizontal_label_row = layout::dialogue_top - 1;
constexpr int lowest_vertical_label_row = horizontal_label_row - 1;
// The text columns left of the frame's first pixel column.
constexpr int columns_before_frame = (layout::origin_x + frame_first_column) / cell_width;  // 9
// The grid's bottom line, which stands for y_min: the frame's height below its top row.
constexpr int frame_bottom_line = frame_top_row + layout::frame_height;

// A place on the frame rounded to a whole point and held within [first, last].
int held(double line, int first, int last) {
    if (!(line >= first)) return first;  // NaN too
    return static_cast<int>(std::lround(std::fmin(line, last)));
}

// The ticks of [lo, hi] at most `most`, each with its line and label; the
// cells are the caller's.
FrameTicks ticks_with_labels(const GraphRanges& ranges, double lo, double hi, int most,
                             bool horizontal) {
    FrameTicks ticks;
    ticks.count = 0;
    TickSteps steps = tick_steps(lo, hi, most);
    if (steps.step == 0) return ticks;
    for (long k = steps.first; k <= steps.last && ticks.count < most; ++k) {
        // the vertical axis counts from the top, its largest value
        long index = horizontal ? k : steps.last - (k - steps.first);
        FrameTick& tick = ticks.tick[ticks.count++];
        double value = tick_value(steps, index);
        tick.line = horizontal ? frame_column_of(ranges, value) : frame_row_of(ranges, value);
        tick_label(steps, index, tick.label, sizeof tick.label, ExponentDigits::three);
    }
    return ticks;
}

// Places each label centred under its line, kept on the screen; false when
// a label would touch the one before (a blank cell stands between).
bool place_horizontal_labels(FrameTicks* ticks) {
    int free_from = 0;  // the first 0-based cell the next label may take
    for (int i = 0; i < ticks->count; ++i) {
        FrameTick& tick = ticks->tick[i];
        int length = static_cast<int>(std::strlen(tick.label));
        double centre = (layout::origin_x + tick.line + 0.5) / cell_width;
        int start = static_cast<int>(std::lround(centre - length / 2.0));
        start = std::clamp(start, 0, std::max(0, variant::text_columns - length));
        if (start < free_from || start + length > variant::text_columns) return false;
        tick.row = horizontal_label_row;
        tick.column = start + 1;
        free_from = start + length + 1;
    }
    return true;
}

// Places each label in the text row nearest its line, ending before the
// frame where it is short enough; false unless a blank row stands between
// two labels (labels on neighbouring rows read as one column of figures).
bool place_vertical_labels(FrameTicks* ticks) {
    int free_row = 1;
    for (int i = 0; i < ticks->count; ++i) {
        FrameTick& tick = ticks->tick[i];
        int length = static_cast<int>(std::strlen(tick.label));
        double middle = (layout::origin_y + tick.line + 0.5) / cell_height;  // in rows from 0
        int row = static_cast<int>(std::lround(middle - 0.5)) + 1;
        row = std::clamp(row, 1, lowest_vertical_label_row);
        if (row < free_row) return false;
        tick.row = row;
        tick.column = std::max(1, columns_before_frame - length + 1);
        free_row = row + 2;
    }
    return true;
}

}  // namespace

int frame_column_of(const GraphRanges& ranges, double x) {
    return held(column_of_x(frame_scale(ranges), x), frame_first_column, frame_last_column);
}

int frame_row_of(const GraphRanges& ranges, double y) {
    double below_top = (ranges.y_max - y) / frame_scale(ranges).y_per_row;
    return held(frame_top_row + below_top, frame_top_row, frame_bottom_line);
}

FrameTicks horizontal_frame_ticks(const GraphRanges& ranges) {
    for (int most = horizontal_tick_limit; most >= 2; --most) {
        FrameTicks ticks = ticks_with_labels(ranges, ranges.x_min, ranges.x_max, most, true);
        if (place_horizontal_labels(&ticks)) return ticks;
    }
    return FrameTicks{0, {}};
}

FrameTicks vertical_frame_ticks(const GraphRanges& ranges) {
    for (int most = vertical_tick_limit; most >= 2; --most) {
        FrameTicks ticks = ticks_with_labels(ranges, ranges.y_min, ranges.y_max, most, false);
        if (place_vertical_labels(&ticks)) return ticks;
    }
    return FrameTicks{0, {}};
}
