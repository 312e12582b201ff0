// graph/pdf_image.h: the graph of the graph model as a PDF page, drawn with
// cairo when the program is built with it.
#pragma once

#include <cstdio>

// Why this program cannot write a PDF capture now (built without cairo, or
// its library not loadable), or nullptr when it can; the first call that
// can loads the library.
const char* pdf_images_unavailable();
// Writes the page to `file`; false when a write failed (or there is no cairo).
bool write_pdf_image(std::FILE* file);
