// graph/vector_drawing.cpp: the graph model drawn as a figure a journal
// takes: a single column's width (the frame 7.3 cm wide at the screen
// frame's proportions, as a 4:3 monitor shows it), 8 pt text, a black frame
// with ticks at 1, 2 or 5 times a power of ten (graph/tick_steps.h), a light
// grey grid at the ticks, black axes where 0 lies inside, and below it a
// legend naming each curve shortly ("fit" for a fit, a long expression cut
// with "..."). A label that would touch its neighbour is left out. Curves go
// through their values on the frame's range, unrounded, cut to the frame
// where they leave it and broken where the curve had no value, and so are
// the lines a fit computes (its band); only a fit's data are discs. An
// integral's region is filled under the grid, in a pale tint of its curve's
// colour where the curve lies above its base and a deep one where below,
// held to the frame's rows. The screen's own grid, labels and scale note are
// the screen's: not drawn. A logarithmic axis places every value by its
// common logarithm, has its ticks at powers of ten (graph/log_ticks.h), and
// breaks a line where a value has no place on it (0 or below).
#include "graph/vector_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "display/variant.h"
#include "graph/figure_style.h"
#include "graph/frame_scale.h"
#include "graph/graph_model.h"
#include "graph/implicit.h"
#include "graph/implicit_pixels.h"
#include "graph/log_ticks.h"
#include "graph/pcx_image.h"
#include "graph/plane_trace.h"
#include "graph/tick_steps.h"
#include "layout/screen_layout.h"

namespace {

constexpr double points_per_cm = 72 / 2.54;
constexpr double frame_width = 7.3 * points_per_cm;
// The screen frame's height against its width on a 4:3 monitor: 16 cm across
// the screen's columns, 12 cm down its rows.
constexpr double frame_height = frame_width *
                                (layout::frame_height * 12.0 / variant::screen_height) /
                                (layout::frame_width * 16.0 / variant::screen_width);

constexpr double font_size = 8;
constexpr double character_width = 0.6 * font_size;  // a monospace face's advance
constexpr double margin = 6;                         // around everything
constexpr double label_gap = 4;                      // between a label and the frame
constexpr double legend_row = 1.5 * font_size;
constexpr double legend_swatch = 20;  // the length of a curve's sample line
constexpr double legend_text_gap = 6;

constexpr double grid_line_width = 0.3;
constexpr double axis_line_width = 0.6;
constexpr double curve_line_width = 1.0;
constexpr PageColour grid_grey = {204, 204, 204};
constexpr PageColour ink = {0, 0, 0};
constexpr double mark_radius = 2;
constexpr double cross_half = 2.5;

// The most ticks an axis takes: about one per centimetre.
constexpr int most_x_ticks = 8;
constexpr int most_y_ticks = 7;
// A legend entry's text at most, with "..." where it is cut.
constexpr std::size_t longest_legend_text = 28;

constexpr int label_size = tick_label_size;

// The share of the curve's colour, on white, of a region above its base and below.
constexpr double tint_above = 0.25;
constexpr double tint_below = 0.55;

// A screen colour on paper: the PNG image's, or its grey (by luminance,
// darkened so that the lightest stays visible on white) in `figure grey`.
PageColour print_colour(int screen_colour) {
    const std::uint8_t* rgb = pcx_palette[map_print_colour(screen_colour & 15)];
    if (figure_ink == FigureInk::colour) return {rgb[0], rgb[1], rgb[2]};
    double luminance = 0.299 * rgb[0] + 0.587 * rgb[1] + 0.114 * rgb[2];
    auto grey = static_cast<std::uint8_t>(std::lround(std::fmin(luminance, 255.0) * 0.7));
    return {grey, grey, grey};
}

double text_width(const char* text) {
    return static_cast<double>(std::strlen(text)) * character_width;
}

struct Tick {
    double share;  // of the frame's width from the left, or height from the top
    char text[label_size];
};

struct LegendText {
    char text[longest_legend_text + 4];
};

struct Figure {
    std::vector<Tick> x_ticks, y_ticks;  // those drawn
    double left, top;                    // the frame's top left corner
    double legend_top;
    double width, height;  // the page's
};

// The ticks of one axis from lo to hi, in the order of their shares;
// `from_top` counts the shares from the high end (the vertical axis, whose
// top is y_max).
std::vector<Tick> ticks_of(double lo, double hi, int most, bool from_top, bool log) {
    std::vector<Tick> ticks;
    if (log) {
        double from = axis_position(true, lo), span = axis_position(true, hi) - from;
        for (const LogTick& log_tick : log_ticks(lo, hi, most)) {
            Tick tick;
            double share = (axis_position(true, log_tick.value) - from) / span;
            tick.share = std::fmin(std::fmax(from_top ? 1 - share : share, 0.0), 1.0);
            std::snprintf(tick.text, sizeof tick.text, "%s", log_tick.label);
            ticks.push_back(tick);
        }
        if (from_top) std::reverse(ticks.begin(), ticks.end());
        return ticks;
    }
    TickSteps steps = tick_steps(lo, hi, most);
    for (long i = steps.first; i <= steps.last; ++i) {
        long k = from_top ? steps.last - (i - steps.first) : i;
        Tick tick;
        double share = (tick_value(steps, k) - lo) / (hi - lo);
        tick.share = std::fmin(std::fmax(from_top ? 1 - share : share, 0.0), 1.0);
        tick_label(steps, k, tick.text, sizeof tick.text);
        ticks.push_back(tick);
    }
    return ticks;
}

// A curve as the legend names it.
LegendText legend_text(const ModelCurve& curve) {
    LegendText name;
    if (curve.source == CurveSource::fit) {
        std::snprintf(name.text, sizeof name.text, "fit");
    } else if (std::strlen(curve.text) > longest_legend_text) {
        std::snprintf(name.text, sizeof name.text, "%.*s...",
                      static_cast<int>(longest_legend_text - 3), curve.text);
    } else {
        std::snprintf(name.text, sizeof name.text, "%s", curve.text);
    }
    return name;
}

// Whether a label would touch the one before it: `extent` gives a label's
// start and end along its axis.
template <typename Extent>
bool crowded(const std::vector<Tick>& ticks, Extent extent) {
    double last_end = -1e300;
    for (const Tick& tick : ticks) {
        double start, end;
        extent(tick, &start, &end);
        if (start < last_end + character_width) return true;
        last_end = end;
    }
    return false;
}

// The ticks of one axis at the smallest step whose labels stand apart, so
// that those shown are still every multiple of a step of 1, 2 or 5 (on a
// logarithmic axis, every so many powers of ten).
template <typename Extent>
std::vector<Tick> ticks_apart(double lo, double hi, int most, bool from_top, bool log,
                              Extent extent) {
    std::vector<Tick> ticks = ticks_of(lo, hi, most, from_top, log);
    for (int fewer = most - 1; fewer >= 2 && crowded(ticks, extent); --fewer) {
        ticks = ticks_of(lo, hi, fewer, from_top, log);
    }
    if (ticks.size() > 1 && crowded(ticks, extent)) ticks.resize(1);  // two too long to stand apart
    return ticks;
}

// The legend's entries: the fit's data, then each curve in drawing order.
int legend_entries() {
    return static_cast<int>(graph_model.implicit_curves.size()) + graph_model.curve_count +
           graph_model.plane_curve_count + (graph_model.data_marks.empty() ? 0 : 1);
}

Figure lay_out_figure() {
    Figure figure;
    GraphRanges ranges = model_ranges();
    figure.x_ticks = ticks_apart(ranges.x_min, ranges.x_max, most_x_ticks, false, graph.axes.x_log,
                                 [](const Tick& tick, double* start, double* end) {
                                     *start = tick.share * frame_width - text_width(tick.text) / 2;
                                     *end = *start + text_width(tick.text);
                                 });
    figure.y_ticks = ticks_apart(ranges.y_min, ranges.y_max, most_y_ticks, true, graph.axes.y_log,
                                 [](const Tick& tick, double* start, double* end) {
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
        legend_width = std::fmax(legend_width, text_width(legend_text(graph_model.curves[k]).text));
    }
    for (int k = 0; k < graph_model.plane_curve_count; ++k) {
        legend_width = std::fmax(legend_width, text_width(graph_model.plane_curves[k].text));
    }
    if (!graph_model.data_marks.empty()) legend_width = std::fmax(legend_width, text_width("data"));
    for (const ImplicitCurve& curve : graph_model.implicit_curves) {
        legend_width = std::fmax(legend_width, text_width(curve.text));
    }
    figure.width = std::fmax(figure.left + frame_width + std::fmax(right_overhang, 0.0) + margin,
                             figure.left + legend_swatch + legend_text_gap + legend_width + margin);
    return figure;
}

// The frame as a figure has it: a light grey grid at the ticks, black axes
// where 0 lies inside the ranges, and the black frame over them.
void draw_frame_lines(const VectorCanvas& canvas, const Figure& figure) {
    const double left = figure.left, right = figure.left + frame_width;
    const double top = figure.top, bottom = figure.top + frame_height;
    auto line = [&canvas](PagePoint from, PagePoint to, double width, PageColour colour) {
        PagePoint ends[2] = {from, to};
        canvas.polyline(canvas.target, ends, 2, width, colour);
    };
    for (const Tick& tick : figure.x_ticks) {
        double x = left + tick.share * frame_width;
        line({x, top}, {x, bottom}, grid_line_width, grid_grey);
    }
    for (const Tick& tick : figure.y_ticks) {
        double y = top + tick.share * frame_height;
        line({left, y}, {right, y}, grid_line_width, grid_grey);
    }
    GraphRanges ranges = model_ranges();
    if (ranges.x_min < 0 && ranges.x_max > 0) {
        double x = left + (0 - ranges.x_min) / (ranges.x_max - ranges.x_min) * frame_width;
        line({x, top}, {x, bottom}, axis_line_width, ink);
    }
    if (ranges.y_min < 0 && ranges.y_max > 0) {
        double y = top + (ranges.y_max - 0) / (ranges.y_max - ranges.y_min) * frame_height;
        line({left, y}, {right, y}, axis_line_width, ink);
    }
    PagePoint frame[5] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
    canvas.polyline(canvas.target, frame, 5, axis_line_width, ink);
}

void draw_ticks(const VectorCanvas& canvas, const Figure& figure) {
    PageColour black = ink;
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
// where the arithmetic stays finite (they are cut to the frame anyway), and
// a value without a place on a logarithmic axis (below 0) has none there
// either (NaN).
PagePoint page_point_of(const Figure& figure, const GraphRanges& ranges, double x, double y) {
    constexpr double far = 1e9;
    auto held = [](double share) {
        return std::isnan(share) ? share : std::fmin(std::fmax(share, -far), far);
    };
    AxisScales axes = graph.axes;
    double x_min = axis_position(axes.x_log, ranges.x_min);
    double x_max = axis_position(axes.x_log, ranges.x_max);
    double y_min = axis_position(axes.y_log, ranges.y_min);
    double y_max = axis_position(axes.y_log, ranges.y_max);
    double across = (axis_position(axes.x_log, x) - x_min) / (x_max - x_min);
    double down = (y_max - axis_position(axes.y_log, y)) / (y_max - y_min);
    return {figure.left + held(across) * frame_width, figure.top + held(down) * frame_height};
}

bool placed(PagePoint point) { return !std::isnan(point.x) && !std::isnan(point.y); }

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
        PagePoint point = page_point_of(figure, ranges, x[i], y[i]);
        if (!shown(i) || !placed(point)) {
            end_piece();
            have_previous = false;
            continue;
        }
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

// An implicit curve as drawn: each row's runs of pixels of one class, but
// the dark ones, as bands one pixel row high.
void draw_implicit_pixels(const VectorCanvas& canvas, const Figure& figure,
                          const GraphRanges& ranges, const ImplicitCurve& curve) {
    PixelSquares squares = pixel_squares(ranges);
    int columns = squares.columns();
    if (curve.pixels.size() != static_cast<std::size_t>(columns) * squares.rows()) return;
    const int colours[] = {-1, curve.colour, implicit_region_colour, implicit_undecided_colour};
    double row_height = frame_height / layout::frame_height;
    canvas.begin_curve(canvas.target, curve.text);
    for (int j = 0; j < squares.rows(); ++j) {
        double y = squares.y_edge[j] + (squares.y_edge[j + 1] - squares.y_edge[j]) / 2;
        for (int i = 0; i < columns;) {
            PixelClass kind = curve.pixels[j * columns + i];
            int end = i + 1;
            while (end < columns && curve.pixels[j * columns + end] == kind) ++end;
            int colour = colours[static_cast<int>(kind)];
            if (colour >= 0) {
                PagePoint band[2] = {page_point_of(figure, ranges, squares.x_edge[i], y),
                                     page_point_of(figure, ranges, squares.x_edge[end], y)};
                canvas.polyline(canvas.target, band, 2, row_height, print_colour(colour));
            }
            i = end;
        }
    }
    canvas.end_curve(canvas.target);
}

PageColour tint(PageColour colour, double share) {
    auto mixed = [share](std::uint8_t part) {
        return static_cast<std::uint8_t>(std::lround(255 - share * (255 - part)));
    };
    return {mixed(colour.red), mixed(colour.green), mixed(colour.blue)};
}

// The region's outline as polygons: one for each stretch where the curve
// stays on one side of its base, split where it crosses (at the crossing of
// the straight lines between two edges) and where a value is missing.
void draw_region(const VectorCanvas& canvas, const Figure& figure, const GraphRanges& ranges,
                 const ShadedRegion& region) {
    PageColour colour = print_colour(region.colour);
    double top = figure.top, bottom = figure.top + frame_height;
    std::vector<PagePoint> upper, lower;
    int side = 0;  // 1 above the base, -1 below, 0 not yet known
    auto add = [&](double x, double y_top, double y_base) {
        PagePoint a = page_point_of(figure, ranges, x, y_top);
        PagePoint b = page_point_of(figure, ranges, x, y_base);
        a.y = std::fmin(std::fmax(a.y, top), bottom);
        b.y = std::fmin(std::fmax(b.y, top), bottom);
        upper.push_back(a);
        lower.push_back(b);
    };
    auto end_polygon = [&]() {
        if (upper.size() >= 2) {
            upper.insert(upper.end(), lower.rbegin(), lower.rend());
            canvas.fill(canvas.target, upper.data(), static_cast<int>(upper.size()),
                        tint(colour, side < 0 ? tint_below : tint_above));
        }
        upper.clear();
        lower.clear();
    };
    const RegionEdge* previous = nullptr;
    for (const RegionEdge& edge : region.edges) {
        if (!edge.known) {
            end_polygon();
            previous = nullptr;
            side = 0;
            continue;
        }
        double d = edge.top - edge.base;
        int here = d > 0 ? 1 : d < 0 ? -1 : 0;
        if (previous != nullptr && here != 0 && side != 0 && here != side) {
            double d_before = previous->top - previous->base;
            double t = d_before / (d_before - d);
            double x = previous->x + t * (edge.x - previous->x);
            double y = previous->base + t * (edge.base - previous->base);
            add(x, y, y);
            end_polygon();
            add(x, y, y);
        }
        add(edge.x, edge.top, edge.base);
        if (here != 0) side = here;
        previous = &edge;
    }
    end_polygon();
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
        if (!placed(a) || !placed(b) ||
            !clip_segment(&a.x, &a.y, &b.x, &b.y, figure.left, figure.left + frame_width,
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
                TextAnchor::start, text, ink);
}

void draw_legend(const VectorCanvas& canvas, const Figure& figure) {
    double row = figure.legend_top;
    double text_x = figure.left + legend_swatch + legend_text_gap;
    PageColour black = ink;
    for (const ImplicitCurve& curve : graph_model.implicit_curves) {
        draw_legend_entry(canvas, figure, row, curve.text, curve.colour);
        row += legend_row;
    }
    if (!graph_model.data_marks.empty()) {
        PagePoint centre{figure.left + legend_swatch / 2, row - 0.3 * font_size};
        canvas.disc(canvas.target, centre, mark_radius,
                    print_colour(graph_model.data_marks[0].colour));
        canvas.text(canvas.target, {text_x, row}, TextAnchor::start, "data", black);
        row += legend_row;
    }
    for (int k = 0; k < graph_model.curve_count; ++k) {
        draw_legend_entry(canvas, figure, row, legend_text(graph_model.curves[k]).text,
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
    // The last first: where regions overlap, the one shaded first shows, as
    // on the screen, where a region shades only what stands empty.
    const std::vector<ShadedRegion>& regions = graph_model.shaded_regions;
    for (auto region = regions.rbegin(); region != regions.rend(); ++region) {
        draw_region(canvas, figure, ranges, *region);
    }
    draw_frame_lines(canvas, figure);
    draw_ticks(canvas, figure);

    canvas.begin_clip(canvas.target, {figure.left, figure.top},
                      {figure.left + frame_width, figure.top + frame_height});
    for (const ImplicitCurve& curve : graph_model.implicit_curves) {
        draw_implicit_pixels(canvas, figure, ranges, curve);
    }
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
