// graph/pdf_image.cpp: the PDF canvas of the vector drawing, drawn with
// cairo's PDF surface into the capture's file: lines as paths, marks as
// filled arcs, labels as text in the monospace face fontconfig chooses.
// A program built without cairo has no PDF captures.
#include "graph/pdf_image.h"

#if TARVEX_CAIRO

#include <numbers>

#include "graph/cairo_library.h"
#include "graph/vector_drawing.h"

namespace {

cairo_t* as_cairo(void* target) { return static_cast<cairo_t*>(target); }

void set_colour(cairo_t* cairo, PageColour colour) {
    cairo_library.cairo_set_source_rgb(cairo, colour.red / 255.0, colour.green / 255.0,
                                       colour.blue / 255.0);
}

void begin_clip(void* target, PagePoint top_left, PagePoint bottom_right) {
    cairo_t* cairo = as_cairo(target);
    cairo_library.cairo_save(cairo);
    cairo_library.cairo_rectangle(cairo, top_left.x, top_left.y, bottom_right.x - top_left.x,
                                  bottom_right.y - top_left.y);
    cairo_library.cairo_clip(cairo);
}

void end_clip(void* target) { cairo_library.cairo_restore(as_cairo(target)); }

// A PDF page has no groups to name: the curves are drawn one after another.
void begin_curve(void*, const char*) {}
void end_curve(void*) {}

void polyline(void* target, const PagePoint* points, int count, double width, PageColour colour) {
    cairo_t* cairo = as_cairo(target);
    cairo_library.cairo_move_to(cairo, points[0].x, points[0].y);
    for (int i = 1; i < count; ++i) cairo_library.cairo_line_to(cairo, points[i].x, points[i].y);
    cairo_library.cairo_set_line_width(cairo, width);
    set_colour(cairo, colour);
    cairo_library.cairo_stroke(cairo);
}

void disc(void* target, PagePoint centre, double radius, PageColour colour) {
    cairo_t* cairo = as_cairo(target);
    cairo_library.cairo_new_sub_path(cairo);
    cairo_library.cairo_arc(cairo, centre.x, centre.y, radius, 0, 2 * std::numbers::pi);
    set_colour(cairo, colour);
    cairo_library.cairo_fill(cairo);
}

void fill(void* target, const PagePoint* points, int count, PageColour colour) {
    cairo_t* cairo = as_cairo(target);
    cairo_library.cairo_move_to(cairo, points[0].x, points[0].y);
    for (int i = 1; i < count; ++i) cairo_library.cairo_line_to(cairo, points[i].x, points[i].y);
    set_colour(cairo, colour);
    cairo_library.cairo_fill(cairo);  // closes the path
}

void text(void* target, PagePoint at, TextAnchor anchor, const char* text, PageColour colour) {
    cairo_t* cairo = as_cairo(target);
    double x = at.x;
    if (anchor != TextAnchor::start) {
        cairo_text_extents_t extents;
        cairo_library.cairo_text_extents(cairo, text, &extents);
        x -= anchor == TextAnchor::middle ? extents.x_advance / 2 : extents.x_advance;
    }
    cairo_library.cairo_move_to(cairo, x, at.y);
    set_colour(cairo, colour);
    cairo_library.cairo_show_text(cairo, text);
}

cairo_status_t write_to_file(void* closure, const unsigned char* data, unsigned int length) {
    std::FILE* file = static_cast<std::FILE*>(closure);
    return std::fwrite(data, 1, length, file) == length ? CAIRO_STATUS_SUCCESS
                                                        : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace

const char* pdf_images_unavailable() {
    if (load_cairo_library()) return nullptr;
    return "The PDF capture needs the cairo library (libcairo.so.2), which could not be "
           "loaded.\n";
}

bool write_pdf_image(std::FILE* file) {
    PageSize page = vector_page_size();
    cairo_surface_t* surface = cairo_library.cairo_pdf_surface_create_for_stream(
        write_to_file, file, page.width, page.height);
    cairo_t* cairo = cairo_library.cairo_create(surface);
    cairo_library.cairo_set_source_rgb(cairo, 1, 1, 1);  // white ground
    cairo_library.cairo_paint(cairo);
    cairo_library.cairo_select_font_face(cairo, "monospace", CAIRO_FONT_SLANT_NORMAL,
                                         CAIRO_FONT_WEIGHT_NORMAL);
    cairo_library.cairo_set_font_size(cairo, page.font_size);
    cairo_library.cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);

    VectorCanvas canvas{cairo,    begin_clip, end_clip, begin_curve, end_curve,
                        polyline, disc,       fill,     text};
    draw_vector_graph(canvas);

    bool written = cairo_library.cairo_status(cairo) == CAIRO_STATUS_SUCCESS;
    cairo_library.cairo_destroy(cairo);
    cairo_library.cairo_surface_finish(surface);  // the last of the page goes out here
    written = written && cairo_library.cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_library.cairo_surface_destroy(surface);
    // cairo keeps the font it found for later pages; a capture is one page,
    // and a font left in cairo's caches at exit is a leak to the sanitizers.
    cairo_library.cairo_debug_reset_static_data();
    return written;
}

#else

const char* pdf_images_unavailable() {
    return "This program was built without PDF captures; use .svg, .png or .pcx.\n";
}
bool write_pdf_image(std::FILE*) { return false; }

#endif
