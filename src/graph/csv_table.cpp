// graph/csv_table.cpp: the values of the graph of the graph model as one CSV
// table that spreadsheets and data readers take without options: the header
// "curve,x,y,weight,fitted,residual" (the last three only after a fit, and
// a last column t where a parametric or polar curve is drawn), then every
// traced point of every curve on the frame's range in the order they were
// traced (points whose evaluation failed are left out), every sample of each
// parametric or polar curve with its parameter, the values of
// the lines a fit computes (its band: "upper band", "lower band"), then a fit's
// data points under the curve name "data", with their weight, the fitted
// curve's value and the residual. A cell that does not apply stays empty.
// Numbers are the shortest text that reads back to the same double.
#include "graph/csv_table.h"

#include <cmath>
#include <cstring>

#include "expr/number_format.h"
#include "graph/file_writer.h"
#include "graph/graph_model.h"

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

void put_curve_rows(CsvTarget* csv, const ModelCurve& curve, const char* empty_cells) {
    for (int i = 0; i < curve.count; ++i) {
        if (!model_sample_shown(curve, i)) continue;
        put_field(csv, curve.text);
        put_number(csv, curve.x[i]);
        put_number(csv, curve.value[i]);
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

void put_data_rows(CsvTarget* csv, bool with_t) {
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
        put(csv, with_t ? ",\n" : "\n");
    }
}

}  // namespace

bool write_csv_table(std::FILE* file) {
    CsvTarget csv{file, true};
    bool fitted = !graph_model.data_marks.empty();
    // The parameter's column only where a curve has a parameter.
    bool with_t = graph_model.plane_curve_count > 0;
    const char* empty_cells = fitted ? (with_t ? ",,,," : ",,,") : (with_t ? "," : "");
    put(&csv, fitted ? "curve,x,y,weight,fitted,residual" : "curve,x,y");
    put(&csv, with_t ? ",t\n" : "\n");
    for (int i = 0; i < graph_model.curve_count; ++i) {
        put_curve_rows(&csv, graph_model.curves[i], empty_cells);
    }
    for (int i = 0; i < graph_model.plane_curve_count; ++i) {
        put_plane_rows(&csv, graph_model.plane_curves[i], fitted ? ",,," : "");
    }
    for (const ComputedLine& line : graph_model.computed_lines) {
        put_computed_rows(&csv, line, empty_cells);
    }
    if (fitted) put_data_rows(&csv, with_t);
    return csv.written;
}
