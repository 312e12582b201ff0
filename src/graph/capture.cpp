// graph/capture.cpp: the capture command: the graph on screen, with its
// labels, written as a 16-colour image on a white background, PNG when the
// name ends in ".png" and PCX otherwise. The rows of the dialogue are written
// blank. Leaves the graph area's origin and clip region as start-up sets them.
#include "graph/capture.h"

#include <strings.h>

#include <cstdio>
#include <cstring>

#include "display/display.h"
#include "display/variant.h"
#include "expr/limits.h"
#include "expr/number_format.h"
#include "expr/report.h"
#include "expr/workspace.h"
#include "graph/file_name.h"
#include "graph/pcx_image.h"
#include "graph/png_image.h"
#include "layout/screen_layout.h"
#include "layout/screen_state.h"

namespace {

// Text rows 1 to 20 [25] are read from the screen; the rows below are blank.
constexpr int captured_rows = layout::dialogue_top * variant::cell_height;

// Row `y` of the picture in print colours: the screen's down to the
// dialogue, white below it.
void read_print_row(int y, std::uint8_t colour[pcx_width]) {
    for (int x = 0; x < pcx_width; ++x) {
        int pixel = y < captured_rows ? get_pixel(x, y) : black;
        colour[x] = static_cast<std::uint8_t>(map_print_colour(pixel < 0 ? black : pixel));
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

bool names_png(const char* name) {
    constexpr char png_extension[] = ".png";
    std::size_t length = std::strlen(name);
    std::size_t extension_length = sizeof png_extension - 1;
    return length >= extension_length &&
           strcasecmp(name + length - extension_length, png_extension) == 0;
}

}  // namespace

void capture_command(char* typed_argument) {
    FileName parsed;
    if (!parse_file_name(typed_argument, &parsed)) return;
    const char* argument = parsed.name;
    if (!graph_on_screen()) {
        out_text("There is no graph on the screen to capture.\n");
        return;
    }
    std::FILE* file = std::fopen(argument, "wb");
    if (file == nullptr) {
        report_error(Message::file_not_created, argument);
        return;
    }
    char message[line_buffer_size + 64];  // the longest name and the words around it
    format_text(message, sizeof message, "Capturing graph to %s....\n", argument);
    out_text(message);

    // Pixel positions are screen positions while the picture is read.
    set_clip_region(0, 0, variant::screen_width - 1, variant::screen_height);
    set_logical_origin(0, 0);
    bool written = names_png(argument)
                       ? write_png_image(file, variant::screen_height, read_print_row)
                       : write_pcx_image(file);
    set_graph_area();

    // A full disk shows at the latest when the file is closed.
    if (std::fclose(file) != 0) written = false;
    if (!written) {
        format_text(message, sizeof message,
                    "Unable to write the file %s; the capture is incomplete.\n", argument);
        report_error(message);
    }
}
