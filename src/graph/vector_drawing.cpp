// graph/vector_drawing.cpp: the graph model drawn as a figure. The frame is
// 13 cm wide at the screen frame's proportions (as a 4:3 monitor shows it),
// with margins that hold the tick labels and, below them, the legend. The
// frame's lines are placed on the cells of the grid they stand for, so the
// screen's axis one pixel beside a grid line is drawn over that line, once.
// The tick labels are the screen's values written as people write numbers;
// one that would touch its neighbour is left out. Curves go through their
// values on the frame's range, unrounded, cut to the frame where they leave
// it and broken where the curve had no value, and so are the lines a fit
// computes (its band); only a fit's data are discs.
// The scale note, which speaks of the screen's points, is not drawn.
#include "graph/vector_drawing.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "display/variant.h"
#include "expr/number_format.h"
#include "graph/frame.h"
#include "graph/frame_scale.h"
#include "graph/graph_model.h"
#include "graph/pcx_image.h"
#include "graph/plane_trace.h"
#include "layout/screen_layout.h"

namespace {

constexpr double points_per_cm = 72 / 2.54;
constexpr double frame_width = 13 * points_per_cm;
// The screen frame's height against its width on a 4:3 monitor: 16 cm across
// the screen's columns, 12 cm down its rows.
constexpr double frame_height = frame_width *
                                (layout::frame_height * 12.0 / variant::screen_height) /
                                (layout::frame_width * 16.0 / variant::screen_width);

constexpr double font_size = 9;
constexpr double character_width = 0.6 * font_size;  // a monospace face's advance
constexpr double margin = 6;                         // around everything
constexpr double label_gap = 4;                      // between a label and the frame
constexpr double legend_row = 1.5 * font_size;
constexpr double legend_swatch = 20;  // the length of a curve's sample line
constexpr double legend_text_gap = 6;

constexpr double grid_line_width = 0.4;
constexpr double axis_line_width = 0.8;
constexpr double curve_line_width = 1.0;
constexpr double mark_radius = 2;
constexpr double cross_half = 2.5;

// The frame's lines in graph coordinates: the grid's columns -280 ... 280 and
// rows -119 ... 121 [-179 ... 181], 10 by 8 cells.
constexpr int grid_columns = 10;
constexpr int grid_rows = 8;

constexpr int label_size = 32;

PageColour print_colour(int screen_colour) {
    const std::uint8_t* rgb = pcx_palette[map_print_colour(screen_colour & 15)];
    return {rgb[0], rgb[1], rgb[2]};
}

double text_width(const char* text) {
    return static_cast<double>(std::strlen(text)) * character_width;
}

struct Tick {
    double share;  // of the frame's width from the left, or height from the top
    char text[label_size];
};

struct Figure {
    std::vector<Tick> x_ticks, y_ticks;  // those drawn
    double left, top;                    // the frame's top left corner
    double legend_top;
    double width, height;  // the page's
};

// The frame's labels from the model: the row under the frame holds the
// horizontal axis's, from x_min rightward one per grid column; the rows above
// it the vertical axis's, from y_max down one per grid row. Notes stand in
// the dialogue and are no labels.
void read_ticks(Figure* figure) {
    constexpr int label_row = layout::dialogue_top - 1;
    for (int i = 0; i < graph_model.text_count; ++i) {
        const FrameText& text = graph_model.texts[i];
        if (text.row > label_row) continue;
        bool horizontal = text.row == label_row;
        std::vector<Tick>& ticks = horizontal ? figure->x_ticks : figure->y_ticks;
        Tick tick;
        tick.share = static_cast<double>(ticks.size()) / (horizontal ? grid_columns : grid_rows);
        write_label_plainly(text.text, tick.text, sizeof tick.text);
        ticks.push_back(tick);
    }
}

// Leaves out the labels that would touch the one kept before them: `extent`
// gives a label's start and end along its axis.
template <typename Extent>
void leave_out_crowded(std::vector<Tick>* ticks, Extent extent) {
    std::vector<Tick> kept;
    double last_end = -1e300;
    for (const Tick& tick : *ticks) {
        double start, end;
        extent(tick, &start, &end);
        if (start < last_end + character_width) continue;
        kept.push_back(tick);
        last_end = end;
    }
    *ticks = kept;
}

// The legend's entries: the fit's data, then each curve in drawing order.
int legend_entries() {
    return graph_model.curve_count + graph_model.plane_curve_count +
           (graph_model.data_marks.empty() ? 0 : 1);
}

Figure lay_out_figure() {
    Figure figure;
    read_ticks(&figure);
    leave_out_crowded(&figure.x_ticks, [](const Tick& tick, double* start, double* end) {
        *start = tick.share * frame_width - text_width(tick.text) / 2;
        *end = *start + text_width(tick.text);
    });
    leave_out_crowded(&figure.y_ticks, [](const Tick& tick, double* start, double* end) {
        *start = tick.share * frame_height - font_size / 2;
        *end = *start + font_size;
    });

    double widest_y = 0;
    for (const Tick& tick : figure.y_ticks) widest_y = std::fmax(widest_y, text_width(tick.text));
    double left_overhang = 0, right_overhang = 0;  // of the horizontal labels
    for (const Tick& tick : figure.x_ticks) {
        double half = text_width(tick.text) / 2;
        left_overhang = std::fmax(left_overhang, half - tick.share * frame_width);
        right_overhang = std::fmax(right_overhang, half - (1 - tick.share) * frame_width);
    }
    figure.left = margin + std::fmax(widest_y + label_gap, left_overhang);
    figure.top = margin + font_size / 2;
    double frame_bottom = figure.top + frame_height;
    figure.legend_top = frame_bottom + label_gap + font_size * 2.75;
    int entries = legend_entries();
    double last_baseline = entries > 0 ? figure.legend_top + (entries - 1) * legend_row
                                       : frame_bottom + label_gap + font_size;
    figure.height = last_baseline + 0.3 * font_size + margin;

    double legend_width = 0;
    for (int k = 0; k < graph_model.curve_count; ++k) {
        legend_width = std::fmax(legend_width, text_width(graph_model.curves[k].text));
    }
    for (int k = 0; k < graph_model.plane_curve_count; ++k) {
        legend_width = std::fmax(legend_width, text_width(graph_model.plane_curves[k].text));
    }
    if (!graph_model.data_marks.empty()) legend_width = std::fmax(legend_width, text_width("data"));
    figure.width = std::fmax(figure.left + frame_width + std::fmax(right_overhang, 0.0) + margin,
                             figure.left + legend_swatch + legend_text_gap + legend_width + margin);
    return figure;
}

// A share of a grid cell this close to a grid line is that line.
double on_grid(double share, int cells) {
    double lines = share * cells;
    double nearest = std::round(lines);
    return std::fabs(lines - nearest) < 0.1 ? nearest / cells : share;
}

struct PageLine {
    PagePoint from, to;
    int colour;
};

// The frame's lines on the page, each once: a line drawn later over the
// same place (the axis over the grid's middle line) takes its place.
std::vector<PageLine> frame_lines(const Figure& figure) {
    std::vector<PageLine> lines;
    auto page_point = [&figure](double column, double row) {
        double across = on_grid((column - frame_first_column) / layout::frame_width, grid_columns);
        double down = on_grid((row - frame_top_row) / layout::frame_height, grid_rows);
        return PagePoint{figure.left + across * frame_width, figure.top + down * frame_height};
    };
    auto same = [](PagePoint a, PagePoint b) {
        return std::fabs(a.x - b.x) < 1e-6 && std::fabs(a.y - b.y) < 1e-6;
    };
    for (int i = 0; i < graph_model.line_count; ++i) {
        const FrameLine& line = graph_model.lines[i];
        PageLine drawn{page_point(line.x1, line.y1), page_point(line.x2, line.y2), line.colour};
        std::erase_if(lines, [&](const PageLine& earlier) {
            return (same(earlier.from, drawn.from) && same(earlier.to, drawn.to)) ||
                   (same(earlier.from, drawn.to) && same(earlier.to, drawn.from));
        });
        lines.push_back(drawn);
    }
    return lines;
}

void draw_frame_lines(const VectorCanvas& canvas, const Figure& figure) {
    // The grid is the first colour drawn; any other (the axes) is bolder.
    int grid_colour = graph_model.line_count > 0 ? graph_model.lines[0].colour : -1;
    for (const PageLine& line : frame_lines(figure)) {
        PagePoint ends[2] = {line.from, line.to};
        canvas.polyline(canvas.target, ends, 2,
                        line.colour == grid_colour ? grid_line_width : axis_line_width,
                        print_colour(line.colour));
    }
}

void draw_ticks(const VectorCanvas& canvas, const Figure& figure) {
    PageColour black = print_colour(15);
    for (const Tick& tick : figure.x_ticks) {
        PagePoint at{figure.left + tick.share * frame_width,
                     figure.top + frame_height + label_gap + font_size};
        canvas.text(canvas.target, at, TextAnchor::middle, tick.text, black);
    }
    for (const Tick& tick : figure.y_ticks) {
        PagePoint at{figure.left - label_gap,
                     figure.top + tick.share * frame_height + 0.35 * font_size};
        canvas.text(canvas.target, at, TextAnchor::end, tick.text, black);
    }
}

// Where a value of the frame's ranges lies on the page; far values are held
// where the arithmetic stays finite (they are cut to the frame anyway).
PagePoint page_point_of(const Figure& figure, const GraphRanges& ranges, double x, double y) {
    constexpr double far = 1e9;
    double across = (x - ranges.x_min) / (ranges.x_max - ranges.x_min);
    double down = (ranges.y_max - y) / (ranges.y_max - ranges.y_min);
    return {figure.left + std::fmin(std::fmax(across, -far), far) * frame_width,
            figure.top + std::fmin(std::fmax(down, -far), far) * frame_height};
}

bool inside_ranges(const GraphRanges& ranges, double x, double y) {
    return x >= ranges.x_min && x <= ranges.x_max && y >= ranges.y_min && y <= ranges.y_max;
}

void draw_marks(const VectorCanvas& canvas, const Figure& figure, const GraphRanges& ranges) {
    for (const DataMark& mark : graph_model.data_marks) {
        if (!inside_ranges(ranges, mark.x, mark.y)) continue;
        canvas.disc(canvas.target, page_point_of(figure, ranges, mark.x, mark.y), mark_radius,
                    print_colour(mark.colour));
    }
}

// A point of interest as the screen marks it: a small cross.
void draw_interest_marks(const VectorCanvas& canvas, const Figure& figure,
                         const GraphRanges& ranges) {
    for (int i = 0; i < graph_model.interest_count; ++i) {
        const InterestMark& mark = graph_model.interest_marks[i];
        if (!inside_ranges(ranges, mark.x, mark.y)) continue;
        PagePoint centre = page_point_of(figure, ranges, mark.x, mark.y);
        PageColour colour = print_colour(mark.colour);
        const double h = cross_half;
        PagePoint falling[2] = {{centre.x - h, centre.y - h}, {centre.x + h, centre.y + h}};
        PagePoint rising[2] = {{centre.x - h, centre.y + h}, {centre.x + h, centre.y - h}};
        canvas.polyline(canvas.target, falling, 2, grid_line_width * 2, colour);
        canvas.polyline(canvas.target, rising, 2, grid_line_width * 2, colour);
    }
}

// The part of the segment from `a` to `b` between the rows `top` and
// `bottom`; false when none of it is.
bool cut_to_rows(PagePoint* a, PagePoint* b, double top, double bottom) {
    double from = 0, to = 1;
    double dy = b->y - a->y;
    if (dy == 0) {
        if (a->y < top || a->y > bottom) return false;
    } else {
        double t_top = (top - a->y) / dy, t_bottom = (bottom - a->y) / dy;
        from = std::fmax(from, std::fmin(t_top, t_bottom));
        to = std::fmin(to, std::fmax(t_top, t_bottom));
        if (from > to) return false;
    }
    PagePoint start{a->x + from * (b->x - a->x), a->y + from * dy};
    PagePoint end{a->x + to * (b->x - a->x), a->y + to * dy};
    *a = start;
    *b = end;
    return true;
}

// A line through values across the frame, named `text`: cut where it leaves
// the frame's rows, broken where it has no value (`shown` false) and between
// two values off the frame. A single value between two gaps draws nothing:
// it would be a mark, and marks are the data's.
template <typename Shown>
void draw_values(const VectorCanvas& canvas, const Figure& figure, const GraphRanges& ranges,
                 const char* text, int colour_of_screen, int count, const double* x,
                 const double* y, Shown shown) {
    static PagePoint piece[2 * curve_point_limit];
    int pieces = 0;
    PageColour colour = print_colour(colour_of_screen);
    auto end_piece = [&]() {
        if (pieces >= 2) canvas.polyline(canvas.target, piece, pieces, curve_line_width, colour);
        pieces = 0;
    };
    double top = figure.top, bottom = figure.top + frame_height;
    canvas.begin_curve(canvas.target, text);
    bool have_previous = false;
    PagePoint previous{0, 0};
    for (int i = 0; i < count; ++i) {
        if (!shown(i)) {
            end_piece();
            have_previous = false;
            continue;
        }
        PagePoint point = page_point_of(figure, ranges, x[i], y[i]);
        if (have_previous) {
            PagePoint a = previous, b = point;
            // Two values off the frame are not joined, as the trace lifts its
            // pen there: a pole's two sides are no line across the frame.
            bool both_off = (a.y < top || a.y > bottom) && (b.y < top || b.y > bottom);
            if (both_off || !cut_to_rows(&a, &b, top, bottom)) {
                end_piece();
            } else {
                bool joins = pieces > 0 && piece[pieces - 1].x == a.x && piece[pieces - 1].y == a.y;
                if (!joins) {
                    end_piece();
                    piece[pieces++] = a;
                }
                piece[pieces++] = b;
                if (b.x != point.x || b.y != point.y) end_piece();  // it left the frame
            }
        }
        previous = point;
        have_previous = true;
    }
    end_piece();
    canvas.end_curve(canvas.target);
}

void draw_curve(const VectorCanvas& canvas, const Figure& figure, const GraphRanges& ranges,
                const ModelCurve& curve) {
    draw_values(canvas, figure, ranges, curve.text, curve.colour, curve.count, curve.x, curve.value,
                [&curve](int i) { return model_sample_shown(curve, i); });
}

void draw_computed_line(const VectorCanvas& canvas, const Figure& figure, const GraphRanges& ranges,
                        const ComputedLine& line) {
    draw_values(canvas, figure, ranges, computed_line_name(line.role), line.colour, line.count,
                line.x, line.y, [&line](int i) { return computed_sample_shown(line, i); });
}

// A parametric or polar curve through its samples in the order of its
// parameter, each step it joined cut to the frame, broken where it was not.
void draw_plane_curve(const VectorCanvas& canvas, const Figure& figure, const GraphRanges& ranges,
                      const PlaneCurve& curve) {
    std::vector<PagePoint> piece;
    PageColour colour = print_colour(curve.colour);
    auto end_piece = [&]() {
        if (piece.size() >= 2) {
            canvas.polyline(canvas.target, piece.data(), static_cast<int>(piece.size()),
                            curve_line_width, colour);
        }
        piece.clear();
    };
    canvas.begin_curve(canvas.target, curve.text);
    for (std::size_t i = 1; i < curve.samples.size(); ++i) {
        const PlaneSample& s = curve.samples[i];
        if (!s.joined) {
            end_piece();
            continue;
        }
        const PlaneSample& p = curve.samples[i - 1];
        PagePoint a = page_point_of(figure, ranges, p.x, p.y);
        PagePoint b = page_point_of(figure, ranges, s.x, s.y);
        PagePoint end = b;
        if (!clip_segment(&a.x, &a.y, &b.x, &b.y, figure.left, figure.left + frame_width,
                          figure.top, figure.top + frame_height)) {
            end_piece();
            continue;
        }
        if (piece.empty() || piece.back().x != a.x || piece.back().y != a.y) {
            end_piece();
            piece.push_back(a);
        }
        piece.push_back(b);
        if (b.x != end.x || b.y != end.y) end_piece();  // it left the frame
    }
    end_piece();
    canvas.end_curve(canvas.target);
}

// A curve's line and its name.
void draw_legend_entry(const VectorCanvas& canvas, const Figure& figure, double row,
                       const char* text, int colour) {
    PagePoint sample[2] = {{figure.left, row - 0.3 * font_size},
                           {figure.left + legend_swatch, row - 0.3 * font_size}};
    canvas.polyline(canvas.target, sample, 2, curve_line_width, print_colour(colour));
    canvas.text(canvas.target, {figure.left + legend_swatch + legend_text_gap, row},
                TextAnchor::start, text, print_colour(15));
}

void draw_legend(const VectorCanvas& canvas, const Figure& figure) {
    double row = figure.legend_top;
    double text_x = figure.left + legend_swatch + legend_text_gap;
    PageColour black = print_colour(15);
    if (!graph_model.data_marks.empty()) {
        PagePoint centre{figure.left + legend_swatch / 2, row - 0.3 * font_size};
        canvas.disc(canvas.target, centre, mark_radius,
                    print_colour(graph_model.data_marks[0].colour));
        canvas.text(canvas.target, {text_x, row}, TextAnchor::start, "data", black);
        row += legend_row;
    }
    for (int k = 0; k < graph_model.curve_count; ++k) {
        draw_legend_entry(canvas, figure, row, graph_model.curves[k].text,
                          graph_model.curves[k].colour);
        row += legend_row;
    }
    for (int k = 0; k < graph_model.plane_curve_count; ++k) {
        draw_legend_entry(canvas, figure, row, graph_model.plane_curves[k].text,
                          graph_model.plane_curves[k].colour);
        row += legend_row;
    }
}

}  // namespace

PageSize vector_page_size() {
    Figure figure = lay_out_figure();
    return {figure.width, figure.height, font_size};
}

void draw_vector_graph(const VectorCanvas& canvas) {
    Figure figure = lay_out_figure();
    GraphRanges ranges = model_ranges();
    draw_frame_lines(canvas, figure);
    draw_ticks(canvas, figure);

    canvas.begin_clip(canvas.target, {figure.left, figure.top},
                      {figure.left + frame_width, figure.top + frame_height});
    draw_marks(canvas, figure, ranges);
    for (const ComputedLine& line : graph_model.computed_lines) {
        draw_computed_line(canvas, figure, ranges, line);
    }
    for (int k = 0; k < graph_model.curve_count; ++k) {
        draw_curve(canvas, figure, ranges, graph_model.curves[k]);
    }
    for (int k = 0; k < graph_model.plane_curve_count; ++k) {
        draw_plane_curve(canvas, figure, ranges, graph_model.plane_curves[k]);
    }
    draw_interest_marks(canvas, figure, ranges);
    canvas.end_clip(canvas.target);
    draw_legend(canvas, figure);
}
