// graph/svg_image.cpp: the SVG canvas of the vector drawing, written as plain
// XML: lines as polylines, marks as circles and labels as <text> elements,
// so the labels stay text that a document can search, select and restyle.
// Each curve is a group titled with its expression; the frame's rectangle is
// a clip path.
#include "graph/svg_image.h"

#include "expr/number_format.h"
#include "graph/file_writer.h"
#include "graph/vector_drawing.h"

namespace {

using SvgTarget = FileWriter;

// Every writer here goes through this one call, so each write lands in the same FileWriter and its
// written flag.
void put(SvgTarget* svg, const char* text) { write_text(svg, text); }
// A number of the page: a thousandth of a point is finer than any print.
void put_number(SvgTarget* svg, double value) { write_number(svg, "%.3f", value); }

// Two hex digits per component: red 255, green 128, blue 0 give "#ff8000", whose seven characters
// and terminator fill the eight bytes.
void put_colour(SvgTarget* svg, PageColour colour) {
    char text[8];
    format_text(text, sizeof text, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
    put(svg, text);
}

// Text in XML character data or an attribute value.
void put_escaped(SvgTarget* svg, const char* text) {
    // One character and its terminator, so each byte that needs no escape goes out through put as
    // a string; other bytes pass unchanged, so UTF-8 sequences stay whole.
    char single[2] = {0, 0};
    for (; *text != '\0'; ++text) {
        switch (*text) {
            case '&':
                put(svg, "&amp;");
                break;
            case '<':
                put(svg, "&lt;");
                break;
            case '>':
                put(svg, "&gt;");
                break;
            case '"':
                put(svg, "&quot;");
                break;
            // The single quote is left as it is: every attribute written here is in double quotes.
            default:
                single[0] = *text;
                put(svg, single);
        }
    }
}

// The canvas hands back the target it was built with, &svg in write_svg_image, so this cast
// recovers that FileWriter.
SvgTarget* as_svg(void* target) { return static_cast<SvgTarget*>(target); }

// The clip path's id is fixed, so one clip belongs in a drawing; the group opened here stays open
// until the canvas's end call closes it.
void begin_clip(void* target, PagePoint top_left, PagePoint bottom_right) {
    SvgTarget* svg = as_svg(target);
    put(svg, "<clipPath id=\"graph-area\"><rect x=\"");
    put_number(svg, top_left.x);
    put(svg, "\" y=\"");
    put_number(svg, top_left.y);
    put(svg, "\" width=\"");
    put_number(svg, bottom_right.x - top_left.x);
    put(svg, "\" height=\"");
    put_number(svg, bottom_right.y - top_left.y);
    put(svg, "\"/></clipPath>\n<g clip-path=\"url(#graph-area)\">\n");
}

void end_group(void* target) { put(as_svg(target), "</g>\n"); }

// Expressions can hold < or &: "x<2&y" becomes the title "x&lt;2&amp;y".
void begin_curve(void* target, const char* text) {
    SvgTarget* svg = as_svg(target);
    put(svg, "<g class=\"curve\"><title>");
    put_escaped(svg, text);
    put(svg, "</title>\n");
}

// "x,y x,y ...": a polyline's or polygon's points.
void put_points(SvgTarget* svg, const PagePoint* points, int count) {
    // Pairs are separated by one space with none before the first: three points give "x,y x,y
    // x,y", and zero points leave the attribute empty.
    for (int i = 0; i < count; ++i) {
        if (i > 0) put(svg, " ");
        put_number(svg, points[i].x);
        put(svg, ",");
        put_number(svg, points[i].y);
    }
}

void polyline(void* target, const PagePoint* points, int count, double width, PageColour colour) {
    SvgTarget* svg = as_svg(target);
    // SVG fills a polyline black by default, so fill is turned off to draw only its stroke.
    put(svg, "<polyline fill=\"none\" stroke-linejoin=\"round\" stroke=\"");
    put_colour(svg, colour);
    put(svg, "\" stroke-width=\"");
    put_number(svg, width);
    put(svg, "\" points=\"");
    put_points(svg, points, count);
    put(svg, "\"/>\n");
}

void disc(void* target, PagePoint centre, double radius, PageColour colour) {
    SvgTarget* svg = as_svg(target);
    put(svg, "<circle cx=\"");
    put_number(svg, centre.x);
    put(svg, "\" cy=\"");
    put_number(svg, centre.y);
    put(svg, "\" r=\"");
    put_number(svg, radius);
    put(svg, "\" fill=\"");
    put_colour(svg, colour);
    put(svg, "\"/>\n");
}

void fill(void* target, const PagePoint* points, int count, PageColour colour) {
    SvgTarget* svg = as_svg(target);
    put(svg, "<polygon fill=\"");
    put_colour(svg, colour);
    put(svg, "\" points=\"");
    put_points(svg, points, count);
    put(svg, "\"/>\n");
}

void text(void* target, PagePoint at, TextAnchor anchor, const char* text, PageColour colour) {
    SvgTarget* svg = as_svg(target);
    put(svg, "<text x=\"");
    put_number(svg, at.x);
    put(svg, "\" y=\"");
    put_number(svg, at.y);
    // start is SVG's default anchor and is left unwritten; the other two anchors are named.
    if (anchor != TextAnchor::start) {
        put(svg, anchor == TextAnchor::middle ? "\" text-anchor=\"middle" : "\" text-anchor=\"end");
    }
    put(svg, "\" fill=\"");
    put_colour(svg, colour);
    put(svg, "\">");
    put_escaped(svg, text);
    put(svg, "</text>\n");
}

}  // namespace

bool write_svg_image(std::FILE* file) {
    // The flag starts true and is what the function returns.
    SvgTarget svg{file, true};
    PageSize page = vector_page_size();
    put(&svg,
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"");
    // Width and height are in points and the viewBox uses the same numbers, so one user unit is
    // one point: a 500 by 300 page gives width="500.000pt" and viewBox="0 0 500.000 300.000".
    put(&svg, " width=\"");
    put_number(&svg, page.width);
    put(&svg, "pt\" height=\"");
    put_number(&svg, page.height);
    put(&svg, "pt\" viewBox=\"0 0 ");
    put_number(&svg, page.width);
    put(&svg, " ");
    put_number(&svg, page.height);
    // A white rectangle under everything, so the page is not transparent.
    put(&svg, "\">\n<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n");
    put(&svg, "<g font-family=\"monospace\" font-size=\"");
    put_number(&svg, page.font_size);
    // Spaces in labels are kept, and the monospace font keeps labels in columns.
    put(&svg, "\" xml:space=\"preserve\">\n");

    // The callbacks are in the canvas's field order; end_group fills both end slots, since a clip
    // and a curve each open a <g>.
    VectorCanvas canvas{&svg,     begin_clip, end_group, begin_curve, end_group,
                        polyline, disc,       fill,      text};
    draw_vector_graph(canvas);
    // Closes the font group and the svg element.
    put(&svg, "</g>\n</svg>\n");
    return svg.written;
}
