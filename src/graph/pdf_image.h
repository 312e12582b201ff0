// graph/pdf_image.h: the graph of the display list as a PDF page, drawn with
// cairo when the program is built with it.
#pragma once

#include <cstdio>

// Whether this program can write PDF captures.
bool pdf_images_available();
// Writes the page to `file`; false when a write failed (or there is no cairo).
bool write_pdf_image(std::FILE* file);
