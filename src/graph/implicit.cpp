// graph/implicit.cpp: the implicit command, its relation split into two
// sides compiled as one difference, and the drawing of an implicit entry.
#include "graph/implicit.h"

#include <cstdio>
#include <cstring>

#include "display/display.h"
#include "expr/compile.h"
#include "expr/interruption.h"
#include "expr/number_format.h"
#include "expr/report.h"
#include "graph/draw_graph.h"
#include "graph/frame_scale.h"
#include "graph/implicit_pixels.h"
#include "graph/plot.h"
#include "graph/range_reader.h"
#include "layout/screen_state.h"

namespace {

// The ranges of a new graph when none are given after the relation.
constexpr GraphRanges default_ranges = {-10, 10, -10, 10};

const char relation_needed[] =
    "An implicit curve needs one relation between two expressions in x and y: "
    "=, <, <=, > or >=.\n";
const char four_ranges_needed[] =
    "Give the ranges after the relation as x1,x2,y1,y2, or none to use the graph's.\n";
const char no_room[] = "The graph holds as many implicit curves as it can; plot a new one.\n";

// The first relation sign of `text` outside the brackets of a sum or
// product ("[k=1,9,,x^k]" holds one of its own), or nullptr.
const char* relation_sign(const char* text) {
    // Brackets raise the depth, and a ']' without a matching '[' is ignored, so the depth never
    // goes below 0. In "[k=1,9,,x^k]<2", the '=' inside the brackets is skipped and the '<' is
    // returned.
    int depth = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == '[') ++depth;
        if (*p == ']' && depth > 0) --depth;
        if (depth == 0 && std::strchr("<>=", *p) != nullptr) return p;
    }
    return nullptr;
}

// Splits `text` at its one relation; false when it has none, more than
// one, or an empty side.
bool split_relation(const char* text, char* left, char* right, std::size_t size,
                    ImplicitRelation* relation) {
    const char* at = relation_sign(text);
    if (at == nullptr) return false;
    const char* after = at + 1;
    // A lone '=' means equal. For "x<=y", the '<' is found, the '=' after it gives less_equal, and
    // `after` is moved past the '='.
    if (*at == '=') {
        *relation = ImplicitRelation::equal;
    } else if (*after == '=') {
        *relation = *at == '<' ? ImplicitRelation::less_equal : ImplicitRelation::greater_equal;
        ++after;
    } else {
        *relation = *at == '<' ? ImplicitRelation::less : ImplicitRelation::greater;
    }
    // A second relation outside brackets is refused: "0<x<1" finds one after its first '<'. So is
    // "==", whose second '=' is found here.
    if (relation_sign(after) != nullptr) return false;
    std::size_t left_length = static_cast<std::size_t>(at - text);
    // Each side plus its '\0' must fit in `size` bytes.
    if (left_length == 0 || *after == '\0' || left_length >= size || std::strlen(after) >= size)
        return false;
    std::memcpy(left, text, left_length);
    left[left_length] = '\0';
    std::strcpy(right, after);
    // A side made only of spaces counts as empty, because its leading spaces span its whole
    // length.
    return std::strspn(left, " ") < left_length && std::strspn(right, " ") < std::strlen(right);
}

}  // namespace

void implicit_command(char* argument) {
    // The ranges follow a ';'. The argument is cut there in place, so `argument` then holds only
    // the relation.
    char* ranges_text = std::strchr(argument, ';');
    if (ranges_text != nullptr) *ranges_text++ = '\0';
    // The relation is stored whole as the entry's text; this check also keeps each side within
    // `left` and `right`.
    if (std::strlen(argument) >= graph_text_size) {
        report_expression_too_long(graph_text_size - 1);
        return;
    }
    char left[graph_text_size], right[graph_text_size];
    ImplicitRelation relation;
    if (!split_relation(argument, left, right, sizeof left, &relation)) {
        report_error(relation_needed);
        return;
    }
    char difference[2 * graph_text_size + 8];
    // Both sides become one difference compared with zero: "x^2+y^2=1" compiles as
    // "(x^2+y^2)-(1)".
    format_text(difference, sizeof difference, "(%s)-(%s)", left, right);
    char code[graph_code_size];
    if (!compile_expression(difference, code, sizeof code)) return;

    // Given ranges, or no graph yet, start a new graph. Otherwise the curve is added to the graph
    // shown, on its ranges.
    bool new_graph = ranges_text != nullptr || !graph_plotted_yet();
    GraphRanges ranges = default_ranges;
    if (ranges_text != nullptr) {
        double number[4];
        int count = 0;
        if (!read_values(ranges_text, number, 4, &count)) return;
        if (count != 4) {
            report_error(four_ranges_needed);
            return;
        }
        if (!ranges_accepted(number[0], number[1], &number[2], &number[3])) return;
        ranges = {number[0], number[1], number[2], number[3]};
    }
    // A new graph empties the list, so the limit is checked only when the curve is added to an
    // existing graph. Either way, `add_implicit_curve` cannot return nullptr here.
    if (!new_graph &&
        static_cast<int>(graph_model.implicit_curves.size()) == implicit_curve_limit) {
        report_error(no_room);
        return;
    }
    if (new_graph) start_graph_model(ranges, FrameLabels::steps);
    // The curve is white when it starts a graph and yellow when it is added over one.
    ImplicitCurve* curve = add_implicit_curve(argument, code, relation, new_graph ? white : yellow);
    // The whole graph is redrawn when it is new or when either box is shown; otherwise only the
    // new curve is drawn over the screen as it stands.
    if (new_graph || box_shown(ShowBox::functions) || box_shown(ShowBox::variables)) {
        draw_graph(graph_model, screen_canvas());
    } else {
        draw_implicit_curve(*curve, screen_canvas());
    }
    // An interrupted drawing prints no summary.
    if (work_interrupted()) return;
    char text[2 * graph_text_size];
    describe_implicit_curve(graph_model.implicit_curves.back(), text, sizeof text);
    out_text(text);
}

void draw_implicit_curve(ImplicitCurve& curve, const GraphCanvas& canvas) {
    char caption[graph_text_size + 16];
    format_text(caption, sizeof caption, "Graph of %s.\n", curve.text);
    int caption_row, caption_column;
    canvas.dialogue(canvas.target, caption, &caption_row, &caption_column);

    Program program;
    // The program is translated from the stored code at each drawing.
    translate_program(curve.code, &program);
    PixelSquares squares = pixel_squares(model_ranges());
    curve.complete = classify_pixels(program, curve.relation, squares, &curve.pixels, &curve.lit,
                                     &curve.shaded, &curve.dark, &curve.undecided);
    // The colours are indexed in PixelClass order: dark, lit, shaded, undecided. A dark pixel gets
    // -1 and is left undrawn, so the background shows there.
    const int colours[] = {-1, curve.colour, implicit_region_colour, implicit_undecided_colour};
    for (int j = 0; j < squares.rows(); ++j) {
        for (int i = 0; i < squares.columns(); ++i) {
            // The pixels are stored row by row: pixel (i, j) is at j × columns + i.
            int colour = colours[static_cast<int>(curve.pixels[j * squares.columns() + i])];
            if (colour >= 0) {
                canvas.pixel(canvas.target, frame_first_column + i, frame_top_row + j, colour);
            }
        }
    }
    canvas.curve_drawn(canvas.target);
}

void describe_implicit_curve(const ImplicitCurve& curve, char* text, int size) {
    // The singular form is used only when exactly one pixel is undecided.
    const char* undecided_word = curve.undecided == 1 ? "pixel is" : "pixels are";
    char undecided[96];
    if (curve.undecided == 0) {
        format_text(undecided, sizeof undecided, "every pixel is proven");
    } else {
        format_text(undecided, sizeof undecided, "%ld %s undecided%s", curve.undecided,
                    undecided_word, curve.complete ? "" : " (the drawing was stopped)");
    }
    // An equation reports the pixels the curve passes through and those it misses; an inequality
    // also reports the pixels where the region holds.
    if (curve.relation == ImplicitRelation::equal) {
        format_text(text, static_cast<std::size_t>(size),
                    "  %s: the curve provably passes through %ld pixels and provably misses "
                    "%ld; %s.\n",
                    curve.text, curve.lit, curve.dark, undecided);
    } else {
        format_text(text, static_cast<std::size_t>(size),
                    "  %s: it provably holds in %ld pixels, its boundary provably passes "
                    "through %ld and neither happens in %ld; %s.\n",
                    curve.text, curve.shaded, curve.lit, curve.dark, undecided);
    }
}
