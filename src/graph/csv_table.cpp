// graph/csv_table.cpp: the values of the graph of the graph model as CSV.
// First every traced point of every curve, "curve,x,y", in the order they
// were traced; points whose evaluation failed are left out. After a curve fit
// a blank line and the data points follow, "point,x,y,weight,fitted", with
// the fitted curve's value at each x. Numbers carry 17 significant digits,
// enough to give back the same double.
#include "graph/csv_table.h"

#include <cmath>
#include <cstring>

#include "expr/number_format.h"
#include "graph/file_writer.h"
#include "graph/graph_model.h"

namespace {

using CsvTarget = FileWriter;

void put(CsvTarget* csv, const char* text) { write_text(csv, text); }
void put_number(CsvTarget* csv, double value) { write_number(csv, ",%.17g", value); }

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

void put_curve_rows(CsvTarget* csv, const ModelCurve& curve) {
    for (int i = 0; i < curve.count; ++i) {
        if (curve.step[i] == PenStep::failed || !std::isfinite(curve.value[i])) continue;
        put_field(csv, curve.text);
        put_number(csv, curve.x[i]);
        put_number(csv, curve.value[i]);
        put(csv, "\n");
    }
}

void put_mark_rows(CsvTarget* csv) {
    put(csv, "\npoint,x,y,weight,fitted\n");
    int point = 0;
    for (const DataMark& mark : graph_model.data_marks) {
        char number[16];
        format_text(number, sizeof number, "%d", ++point);
        put(csv, number);
        put_number(csv, mark.x);
        put_number(csv, mark.y);
        put_number(csv, mark.weight);
        if (mark.fitted_known && std::isfinite(mark.fitted)) {
            put_number(csv, mark.fitted);
        } else {
            put(csv, ",");  // the fitted curve has no value there
        }
        put(csv, "\n");
    }
}

}  // namespace

bool write_csv_table(std::FILE* file) {
    CsvTarget csv{file, true};
    put(&csv, "curve,x,y\n");
    for (int i = 0; i < graph_model.curve_count; ++i) put_curve_rows(&csv, graph_model.curves[i]);
    if (!graph_model.data_marks.empty()) put_mark_rows(&csv);
    return csv.written;
}
