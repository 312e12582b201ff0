// graph/csv_table.cpp: the values of the graph of the graph model as one CSV
// table that spreadsheets and data readers take without options: the header
// "curve,x,y,weight,fitted,residual" (the last three only after a fit, and
// a last column t where a parametric or polar curve is drawn), then every
// traced point of every curve on the frame's range in the order they were
// traced, at the abscissa x_min + i (x_max - x_min) / columns (along a
// logarithmic axis the trace's own, even in log x) and with the
// curve's value at exactly that x (points whose evaluation fails are left
// out), every sample of each parametric or polar curve with its parameter,
// the values of the lines a fit computes (its band: "upper band", "lower
// band"), the outline of each shaded integral's region under its
// question's words ("integral of x^2", "area between x^2 and x"): along
// the curve from x1 to x2 and back along its base, once for each stretch
// where both have values, then a fit's
// data points under the curve name "data", with their weight, the fitted
// curve's value and the residual. An implicit curve adds the columns
// "class,x_low,x_high,y_low,y_high" and a row for each of its pixels that is
// not dark: its centre as x and y, its class (lit, shaded, undecided) and
// its square. A cell that does not apply stays empty.
// Numbers are the shortest text that reads back to the same double.
#include "graph/csv_table.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "expr/double_rounding.h"
#include "expr/number_format.h"
#include "graph/file_writer.h"
#include "graph/graph_model.h"
#include "graph/implicit_pixels.h"

namespace {

using CsvTarget = FileWriter;

void put(CsvTarget* csv, const char* text) { write_text(csv, text); }

void put_number(CsvTarget* csv, double value) {
    char text[shortest_number_size];
    format_shortest(value, text, sizeof text);
    put(csv, ",");
    put(csv, text);
}

// A field in quotes, with its quotes doubled, where a comma, a quote or a
// line end in it would otherwise split the row.
void put_field(CsvTarget* csv, const char* text) {
    if (std::strpbrk(text, ",\"\r\n") == nullptr) {
        put(csv, text);
        return;
    }
    put(csv, "\"");
    char single[2] = {0, 0};
    for (; *text != '\0'; ++text) {
        single[0] = *text;
        put(csv, *text == '"' ? "\"\"" : single);
    }
    put(csv, "\"");
}

// The trace steps from x_min by adding the column's width, and the sum
// gathers the step's rounding (10.000000000000046 for 10): the table gives
// each sample's abscissa from the range instead, with the curve evaluated
// again there.
void put_curve_rows(CsvTarget* csv, int k, const char* empty_cells) {
    const ModelCurve& curve = graph_model.curves[k];
    GraphRanges ranges = model_ranges();
    double width = ranges.x_max - ranges.x_min;
    // the frame's columns, as many as the trace's first step makes
    double columns = curve.count > 1 ? std::round(width / (curve.x[1] - curve.x[0])) : 1;
    for (int i = 0; i < curve.count; ++i) {
        // each step a double, as every program writes the same table; along a
        // logarithmic axis the trace's abscissas are made from the range already
        double offset = rounded_to_double(rounded_to_double(i * width) / columns);
        double x = graph.axes.x_log ? curve.x[i] : rounded_to_double(ranges.x_min + offset), y;
        if (!(x <= ranges.x_max) || !evaluate_model_curve(k, x, &y) || !std::isfinite(y)) continue;
        put_field(csv, curve.text);
        put_number(csv, x);
        put_number(csv, y);
        put(csv, empty_cells);
        put(csv, "\n");
    }
}

// A parametric or polar curve's samples in the order of its parameter, with
// the parameter in the last column.
void put_plane_rows(CsvTarget* csv, const PlaneCurve& curve, const char* empty_cells) {
    for (const PlaneSample& sample : curve.samples) {
        if (!sample.defined) continue;
        put_field(csv, curve.text);
        put_number(csv, sample.x);
        put_number(csv, sample.y);
        put(csv, empty_cells);
        put_number(csv, sample.t);
        put(csv, "\n");
    }
}

void put_computed_rows(CsvTarget* csv, const ComputedLine& line, const char* empty_cells) {
    for (int i = 0; i < line.count; ++i) {
        if (!computed_sample_shown(line, i)) continue;
        put(csv, computed_line_name(line.role));
        put_number(csv, line.x[i]);
        put_number(csv, line.y[i]);
        put(csv, empty_cells);
        put(csv, "\n");
    }
}

void put_region_rows(CsvTarget* csv, const ShadedRegion& region, const char* empty_cells) {
    std::string name = shaded_region_name(region);
    auto put_row = [&](double x, double y) {
        put_field(csv, name.c_str());
        put_number(csv, x);
        put_number(csv, y);
        put(csv, empty_cells);
        put(csv, "\n");
    };
    const std::vector<RegionEdge>& edges = region.edges;
    std::size_t first = 0;
    while (first < edges.size()) {
        if (!edges[first].known) {
            ++first;
            continue;
        }
        std::size_t end = first;
        while (end < edges.size() && edges[end].known) ++end;
        for (std::size_t i = first; i < end; ++i) put_row(edges[i].x, edges[i].top);
        for (std::size_t i = end; i > first; --i) put_row(edges[i - 1].x, edges[i - 1].base);
        first = end;
    }
}

void put_implicit_rows(CsvTarget* csv, const ImplicitCurve& curve, const char* fit_cells,
                       const char* t_cell) {
    static const char* const class_name[] = {"dark", "lit", "shaded", "undecided"};
    PixelSquares squares = pixel_squares(model_ranges());
    int columns = squares.columns();
    if (curve.pixels.size() != static_cast<std::size_t>(columns) * squares.rows()) return;
    for (int j = 0; j < squares.rows(); ++j) {
        for (int i = 0; i < columns; ++i) {
            PixelClass kind = curve.pixels[j * columns + i];
            if (kind == PixelClass::dark) continue;
            double x_low = squares.x_edge[i], x_high = squares.x_edge[i + 1];
            double y_low = squares.y_edge[j + 1], y_high = squares.y_edge[j];
            put_field(csv, curve.text);
            put_number(csv, x_low + (x_high - x_low) / 2);
            put_number(csv, y_low + (y_high - y_low) / 2);
            put(csv, fit_cells);
            put(csv, ",");
            put(csv, class_name[static_cast<int>(kind)]);
            put_number(csv, x_low);
            put_number(csv, x_high);
            put_number(csv, y_low);
            put_number(csv, y_high);
            put(csv, t_cell);
            put(csv, "\n");
        }
    }
}

void put_data_rows(CsvTarget* csv, const char* last_cells) {
    for (const DataMark& mark : graph_model.data_marks) {
        put(csv, "data");
        put_number(csv, mark.x);
        put_number(csv, mark.y);
        put_number(csv, mark.weight);
        if (mark.fitted_known && std::isfinite(mark.fitted)) {
            put_number(csv, mark.fitted);
            put_number(csv, mark.y - mark.fitted);
        } else {
            put(csv, ",,");  // the fitted curve has no value there
        }
        put(csv, last_cells);
        put(csv, "\n");
    }
}

}  // namespace

bool write_csv_table(std::FILE* file) {
    CsvTarget csv{file, true};
    bool fitted = !graph_model.data_marks.empty();
    bool implicit = !graph_model.implicit_curves.empty();
    // The parameter's column only where a curve has a parameter.
    bool with_t = graph_model.plane_curve_count > 0;
    put(&csv, fitted ? "curve,x,y,weight,fitted,residual" : "curve,x,y");
    put(&csv, implicit ? ",class,x_low,x_high,y_low,y_high" : "");
    put(&csv, with_t ? ",t\n" : "\n");
    // The cells after x and y that a row of a function's curve leaves empty,
    // and after a fit's columns those of the implicit curves and t.
    std::string last_cells = std::string(implicit ? ",,,,," : "") + (with_t ? "," : "");
    std::string empty_cells = (fitted ? ",,," : "") + last_cells;
    for (int i = 0; i < graph_model.curve_count; ++i) {
        put_curve_rows(&csv, i, empty_cells.c_str());
    }
    for (int i = 0; i < graph_model.plane_curve_count; ++i) {
        put_plane_rows(&csv, graph_model.plane_curves[i],
                       (std::string(fitted ? ",,," : "") + (implicit ? ",,,,," : "")).c_str());
    }
    for (const ComputedLine& line : graph_model.computed_lines) {
        put_computed_rows(&csv, line, empty_cells.c_str());
    }
    for (const ImplicitCurve& curve : graph_model.implicit_curves) {
        put_implicit_rows(&csv, curve, fitted ? ",,," : "", with_t ? "," : "");
    }
    for (const ShadedRegion& region : graph_model.shaded_regions) {
        put_region_rows(&csv, region, empty_cells.c_str());
    }
    if (fitted) put_data_rows(&csv, last_cells.c_str());
    return csv.written;
}
