// graph/cairo_library.h: the cairo library, loaded on the first PDF capture
// rather than with the program, so that a start does not map cairo and the
// many libraries it brings. The PDF canvas calls cairo only through this
// table; the headers come from the build, the library from the system at
// run time.
#pragma once

#include <cairo-pdf.h>
#include <cairo.h>

#include "system/shared_library.h"

// Every cairo function the PDF canvas calls.
#define TARVEX_CAIRO_FUNCTIONS(F)          \
    F(cairo_arc)                           \
    F(cairo_clip)                          \
    F(cairo_create)                        \
    F(cairo_debug_reset_static_data)       \
    F(cairo_destroy)                       \
    F(cairo_fill)                          \
    F(cairo_line_to)                       \
    F(cairo_move_to)                       \
    F(cairo_new_sub_path)                  \
    F(cairo_paint)                         \
    F(cairo_pdf_surface_create_for_stream) \
    F(cairo_rectangle)                     \
    F(cairo_restore)                       \
    F(cairo_save)                          \
    F(cairo_select_font_face)              \
    F(cairo_set_font_size)                 \
    F(cairo_set_line_join)                 \
    F(cairo_set_line_width)                \
    F(cairo_set_source_rgb)                \
    F(cairo_show_text)                     \
    F(cairo_status)                        \
    F(cairo_stroke)                        \
    F(cairo_surface_destroy)               \
    F(cairo_surface_finish)                \
    F(cairo_surface_status)                \
    F(cairo_text_extents)

struct CairoLibrary {
    TARVEX_CAIRO_FUNCTIONS(TARVEX_SHARED_LIBRARY_POINTER)
};

// Filled by load_cairo_library; empty before.
extern CairoLibrary cairo_library;

// The library's file name: the major version 2 of its run-time package.
constexpr const char* cairo_library_file = "libcairo.so.2";

// Whether the table is filled: loads the library on the first call that
// finds it (a failure is tried again next time, as the library may have
// been installed since).
bool load_cairo_library();
