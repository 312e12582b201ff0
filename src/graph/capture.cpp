// graph/capture.cpp: the capture command: the graph on screen written to a
// file in the format its name's extension asks for, in any case: ".png" and
// otherwise PCX a 16-colour image of the screen on a white background (the
// rows of the dialogue written blank); ".svg" and ".pdf" the graph model
// drawn as vectors; ".csv" the values behind it; ".wav" the graph as sound
// (graph/wav_sound.h). The file appears whole or
// not at all. Leaves the graph area's origin and clip region as start-up
// sets them.
#include "graph/capture.h"

#include <strings.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "display/display.h"
#include "display/variant.h"
#include "expr/number_format.h"
#include "expr/report.h"
#include "expr/workspace.h"
#include "graph/csv_table.h"
#include "graph/file_name.h"
#include "graph/graph_model.h"
#include "graph/pcx_image.h"
#include "graph/pdf_image.h"
#include "graph/png_image.h"
#include "graph/svg_image.h"
#include "graph/wav_sound.h"
#include "layout/screen_layout.h"
#include "layout/screen_state.h"
#include "system/file_replace.h"
#include "system/file_writing.h"

namespace {

// Text rows 1 to 20 [25] are read from the screen; the rows below are blank.
constexpr int captured_rows = layout::dialogue_top * variant::cell_height;

// Row `y` of the picture in print colours: the screen's down to the
// dialogue, white below it.
void read_print_row(int y, std::uint8_t colour[pcx_width]) {
    // two pixels at a time, by the left one's colour and sixteen times the
    // right one's: their print colours, the left one in the low byte
    static const auto print_colours = [] {
        std::array<std::uint16_t, 256> table;
        for (int pair = 0; pair < 256; ++pair) {
            table[pair] = static_cast<std::uint16_t>(map_print_colour(pair & 15) |
                                                     map_print_colour(pair >> 4) << 8);
        }
        return table;
    }();
    static_assert(std::endian::native == std::endian::little && pcx_width % 2 == 0);
    std::uint8_t pixel[pcx_width];
    if (y < captured_rows) {
        get_pixel_row(y, pcx_width, pixel, black);
    } else {
        std::fill(pixel, pixel + pcx_width, black);
    }
    for (int x = 0; x < pcx_width; x += 2) {
        std::uint16_t pair = print_colours[pixel[x] | pixel[x + 1] << 4];
        std::memcpy(colour + x, &pair, sizeof pair);
    }
}

// Writes the picture as PCX; false when a write failed.
bool write_pcx_image(std::FILE* file) {
    std::uint8_t header[pcx_header_size];
    write_pcx_header(header, variant::screen_height);
    bool written = std::fwrite(header, 1, sizeof header, file) == sizeof header;

    std::uint8_t colour[pcx_width];
    std::uint8_t encoded[pcx_encoded_line_limit];
    for (int y = 0; y < variant::screen_height; ++y) {
        read_print_row(y, colour);
        std::size_t length = encode_scan_line(colour, encoded);
        written = written && std::fwrite(encoded, 1, length, file) == length;
    }
    return written;
}

enum class CaptureFormat { pcx, png, svg, pdf, csv, wav };

bool ends_with(const char* name, const char* extension) {
    std::size_t length = std::strlen(name);
    std::size_t extension_length = std::strlen(extension);
    return length >= extension_length &&
           strcasecmp(name + length - extension_length, extension) == 0;
}

CaptureFormat format_of(const char* name) {
    if (ends_with(name, ".png")) return CaptureFormat::png;
    if (ends_with(name, ".svg")) return CaptureFormat::svg;
    if (ends_with(name, ".pdf")) return CaptureFormat::pdf;
    if (ends_with(name, ".csv")) return CaptureFormat::csv;
    if (ends_with(name, ".wav")) return CaptureFormat::wav;
    return CaptureFormat::pcx;
}

// The formats made from the graph model need it whole, and PDF needs cairo;
// says why when a format cannot be made, before any file is touched.
bool format_can_be_made(CaptureFormat format) {
    if (format == CaptureFormat::pdf) {
        if (const char* why_not = pdf_images_unavailable(); why_not != nullptr) {
            report_error(why_not);
            return false;
        }
    }
    if (format == CaptureFormat::wav) {
        if (const char* why_not = why_graph_has_no_sound(); why_not != nullptr) {
            report_error(why_not);
            return false;
        }
    }
    bool from_graph_model = format != CaptureFormat::pcx && format != CaptureFormat::png;
    if (from_graph_model && !graph_model_complete()) {
        report_error(PlainMessage::graph_too_large_for_file);
        return false;
    }
    return true;
}

// The pictures of the screen are read pixel by pixel, with pixel positions
// as screen positions; the others come from the graph model.
bool write_capture(CaptureFormat format, std::FILE* file) {
    switch (format) {
        case CaptureFormat::pcx:
        case CaptureFormat::png: {
            set_clip_region(0, 0, variant::screen_width - 1, variant::screen_height);
            set_logical_origin(0, 0);
            bool written = format == CaptureFormat::png
                               ? write_png_image(file, variant::screen_height, read_print_row)
                               : write_pcx_image(file);
            set_graph_area();
            return written;
        }
        case CaptureFormat::svg:
            return write_svg_image(file);
        case CaptureFormat::pdf:
            return write_pdf_image(file);
        case CaptureFormat::csv:
            return write_csv_table(file);
        case CaptureFormat::wav:
            return write_wav_sound(file);
    }
    return false;
}

}  // namespace

void capture_command(char* typed_argument) {
    FileName parsed;
    if (!parse_file_name(typed_argument, &parsed)) return;
    const char* argument = parsed.name;
    if (!graph_on_screen()) {
        report_error(PlainMessage::no_graph_to_capture);  // a script stops there
        return;
    }
    CaptureFormat format = format_of(argument);
    if (!format_can_be_made(format)) return;
    FileReplacement capture;
    ReplacementStart start = command_may_write(argument)
                                 ? begin_replacement(argument, 0666, &capture)
                                 : ReplacementStart::failed;
    if (start == ReplacementStart::foreign_link)
        report_error(PlainMessage::foreign_link_not_followed, argument);
    if (start == ReplacementStart::failed) report_error(Message::file_not_created, argument);
    if (start != ReplacementStart::begun) return;
    char message[file_name_size + 64];  // the longest name and the words around it
    format_text(message, sizeof message, "Capturing graph to %s....\n", argument);
    out_text(message);

    bool written = write_capture(format, capture.file);
    if (!finish_replacement(&capture, written)) {
        format_text(message, sizeof message,
                    "Unable to write the file %s; the capture was not saved.\n", argument);
        report_error(message);
    }
}
