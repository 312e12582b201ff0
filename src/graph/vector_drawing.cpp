// graph/vector_drawing.cpp: the graph model drawn on a page. The page shows
// the screen's text rows from the top down to the first row of the dialogue
// (where the scale note stands), 16 cm wide, with the proportions of the
// screen as a 4:3 monitor shows it (12 cm for the whole screen's height).
// Curves go through their points unrounded and break where the trace lifted
// the pen; curves and marks are cut to the graph area as the screen cuts them.
#include "graph/vector_drawing.h"

#include <cstring>

#include "display/variant.h"
#include "graph/graph_model.h"
#include "graph/pcx_image.h"
#include "layout/screen_layout.h"

namespace {

constexpr double points_per_cm = 72 / 2.54;
constexpr double page_width = 16 * points_per_cm;
constexpr double screen_page_height = 12 * points_per_cm;  // the whole screen's
constexpr double pixel_width = page_width / variant::screen_width;
constexpr double pixel_height = screen_page_height / variant::screen_height;

// A monospace font's characters are about 0.6 of its size wide.
constexpr double font_size = variant::cell_width * pixel_width / 0.6;
// The baseline lies this far down a text cell.
constexpr double baseline_share = 0.78;

// Line widths that print: frame lines one screen pixel wide (a quarter of a
// millimetre), curves bold enough to follow.
constexpr double frame_line_width = pixel_width;
constexpr double curve_line_width = 1.0;
constexpr double mark_radius = 2.5;  // pixels: the screen's 5 x 5 disc

PageColour print_colour(int screen_colour) {
    const std::uint8_t* rgb = pcx_palette[map_print_colour(screen_colour & 15)];
    return {rgb[0], rgb[1], rgb[2]};
}

// A position in graph units (pixels from the logical origin, unrounded) on
// the page: the middle of the pixel it stands for.
PagePoint page_point(double column, double row) {
    return {(column + layout::origin_x + 0.5) * pixel_width,
            (row + layout::origin_y + 0.5) * pixel_height};
}

// The screen text row on which a text's last character stands: text that
// runs past the last column goes on at the first column of the next row.
int last_row_of(const FrameText& text) {
    int length = static_cast<int>(std::strlen(text.text));
    int last_cell = text.column - 1 + (length > 0 ? length - 1 : 0);
    return text.row + last_cell / variant::text_columns;
}

int rows_shown() {
    int rows = layout::dialogue_top;
    for (int i = 0; i < graph_model.text_count; ++i) {
        int last = last_row_of(graph_model.texts[i]);
        if (last > rows) rows = last;
    }
    return rows < variant::text_rows ? rows : variant::text_rows;
}

void draw_text(const VectorCanvas& canvas, const FrameText& text) {
    const char* rest = text.text;
    int row = text.row;
    int column = text.column;
    char piece[variant::text_columns + 1];
    while (*rest != '\0') {
        int room = variant::text_columns - column + 1;
        int length = static_cast<int>(std::strlen(rest));
        if (length > room) length = room;
        std::memcpy(piece, rest, static_cast<std::size_t>(length));
        piece[length] = '\0';
        PagePoint start{(column - 1) * variant::cell_width * pixel_width,
                        ((row - 1) + baseline_share) * variant::cell_height * pixel_height};
        canvas.text(canvas.target, start, piece, print_colour(text.colour));
        rest += length;
        ++row;
        column = 1;
    }
}

void draw_frame_lines(const VectorCanvas& canvas) {
    for (int i = 0; i < graph_model.line_count; ++i) {
        const FrameLine& line = graph_model.lines[i];
        PagePoint ends[2] = {page_point(line.x1, line.y1), page_point(line.x2, line.y2)};
        canvas.polyline(canvas.target, ends, 2, frame_line_width, print_colour(line.colour));
    }
}

void draw_marks(const VectorCanvas& canvas) {
    for (const DataMark& mark : graph_model.data_marks) {
        canvas.disc(canvas.target, page_point(mark.column, mark.row), mark_radius * pixel_width,
                    print_colour(mark.colour));
    }
}

// A point of interest as the screen marks it: a cross over a 5 x 5 box.
void draw_interest_marks(const VectorCanvas& canvas) {
    constexpr double half = 2;
    for (int i = 0; i < graph_model.interest_count; ++i) {
        const InterestMark& mark = graph_model.interest_marks[i];
        PageColour colour = print_colour(mark.colour);
        PagePoint falling[2] = {page_point(mark.column - half, mark.row - half),
                                page_point(mark.column + half, mark.row + half)};
        PagePoint rising[2] = {page_point(mark.column - half, mark.row + half),
                               page_point(mark.column + half, mark.row - half)};
        canvas.polyline(canvas.target, falling, 2, frame_line_width, colour);
        canvas.polyline(canvas.target, rising, 2, frame_line_width, colour);
    }
}

// Draws one piece of a curve: a line through its points, or the pixel that
// a piece of one placed point sets.
void draw_piece(const VectorCanvas& canvas, const PagePoint* points, int count, bool placed,
                PageColour colour) {
    if (count >= 2) {
        canvas.polyline(canvas.target, points, count, curve_line_width, colour);
    } else if (count == 1 && placed) {
        canvas.disc(canvas.target, points[0], curve_line_width / 2, colour);
    }
}

void draw_curve(const VectorCanvas& canvas, const ModelCurve& curve) {
    static PagePoint piece[curve_point_limit];
    int count = 0;
    bool placed = false;
    PageColour colour = print_colour(curve.colour);
    canvas.begin_curve(canvas.target, curve.text);
    for (int i = 0; i < curve.count; ++i) {
        PenStep step = curve.step[i];
        if (step == PenStep::moved || step == PenStep::placed) {
            draw_piece(canvas, piece, count, placed, colour);
            count = 0;
            placed = step == PenStep::placed;
        }
        if (step == PenStep::outside || step == PenStep::failed) {
            draw_piece(canvas, piece, count, placed, colour);
            count = 0;
            continue;
        }
        piece[count++] = page_point(curve.column[i], curve.row[i]);
    }
    draw_piece(canvas, piece, count, placed, colour);
    canvas.end_curve(canvas.target);
}

}  // namespace

PageSize vector_page_size() {
    return {page_width, rows_shown() * variant::cell_height * pixel_height, font_size};
}

void draw_vector_graph(const VectorCanvas& canvas) {
    for (int i = 0; i < graph_model.text_count; ++i) draw_text(canvas, graph_model.texts[i]);
    draw_frame_lines(canvas);

    // The screen cuts what the graph commands draw to the graph area.
    PagePoint top_left{0, 0};
    PagePoint bottom_right{(layout::clip_right + 1) * pixel_width,
                           (layout::clip_bottom + 1) * pixel_height};
    canvas.begin_clip(canvas.target, top_left, bottom_right);
    draw_marks(canvas);
    for (int i = 0; i < graph_model.curve_count; ++i) draw_curve(canvas, graph_model.curves[i]);
    draw_interest_marks(canvas);
    canvas.end_clip(canvas.target);
}
