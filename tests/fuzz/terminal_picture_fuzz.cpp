// tests/fuzz/terminal_picture_fuzz.cpp: the terminal picture: a screen in
// text or graphics mode, its pixels and text cells from the input, drawn for
// a terminal of the input's size, then brought to a second size through the
// bytes of the changes, in the screen's colours or in NO_COLOR's. The
// picture must lie within the terminal, and the bytes written must be whole
// UTF-8 characters.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "display/display.h"
#include "display/screen.h"
#include "display/variant.h"
#include "frontends/terminal/picture_writer.h"
#include "frontends/terminal/terminal_picture.h"
#include "fuzz/fuzz_support.h"

namespace {

TerminalPicture wanted, shown;

// The bytes written are checked as they come, without keeping them: a run
// that allocates what it does not free makes libFuzzer run it again to look
// for a leak, and the bytes of a large terminal are megabytes.
struct Utf8Check {
    int continuations_due;  // of the character begun
    bool whole;             // no byte out of place so far
};
Utf8Check utf8;

// The continuation bytes a UTF-8 character of lead byte `lead` has; -1 when
// `lead` begins none.
int continuations_after(unsigned char lead) {
    if (lead < 0x80) return 0;
    if ((lead & 0xE0) == 0xC0) return 1;
    if ((lead & 0xF0) == 0xE0) return 2;
    if ((lead & 0xF8) == 0xF0) return 3;
    return -1;
}

void collect(const char* bytes, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) {
        unsigned char byte = bytes[i];
        if (utf8.continuations_due > 0) {
            utf8.whole = utf8.whole && (byte & 0xC0) == 0x80;
            --utf8.continuations_due;
        } else {
            utf8.continuations_due = continuations_after(byte);
            if (utf8.continuations_due < 0) utf8 = {0, false};
        }
    }
}

void check_within(const TerminalPicture& picture) {
    if (picture.top < 0 || picture.left < 0 || picture.top + picture.height > picture.rows ||
        picture.left + picture.width > picture.columns) {
        fuzz_failure("the picture leaves the terminal",
                     std::to_string(picture.rows) + "x" + std::to_string(picture.columns));
    }
    for (int i = 0; i < picture.image_count; ++i) {
        const PictureImage& image = picture.image[i];
        if (image.row < 0 || image.column < 0 || image.row + image.rows > picture.rows ||
            image.column + image.columns > picture.columns || image.width < 1 || image.height < 1) {
            fuzz_failure("an image leaves the terminal",
                         std::to_string(picture.rows) + "x" + std::to_string(picture.columns));
        }
    }
    if (picture.cursor_row >= picture.rows || picture.cursor_column >= picture.columns) {
        fuzz_failure("the cursor leaves the terminal", "");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 12) return 0;
    start_fuzzed_program(nullptr, 0);
    if (data[0] & 1) set_video_mode(mode_text);
    // images in cells of the input's pixels (0: unknown) up to a limit, or cells
    ImageRoom room = {data[9] % 40, data[10] % 70, (data[11] & 0x0F) * 300, (data[11] >> 4) * 300,
                      (data[0] & 4) != 0};
    const ImageRoom* images = data[0] & 2 ? &room : nullptr;
    ColourDepth depth = data[0] & 4 ? ColourDepth::truecolour : ColourDepth::ansi16;
    Colouring colouring = data[0] & 32 ? Colouring::ink_only : Colouring::screen;  // NO_COLOR
    // Terminals of every size, the largest in one input of four: a picture
    // for thousands of cells takes long enough to leave few runs for the rest.
    bool largest = (data[0] & 24) == 24;
    int most_rows = largest ? max_terminal_rows : 72,
        most_columns = largest ? max_terminal_columns : 300;
    int rows[2] = {1 + data[1] % most_rows, 1 + data[2] % most_rows};
    int columns[2] = {1 + (data[3] | data[4] << 8) % most_columns,
                      1 + (data[5] | data[6] << 8) % most_columns};
    // no cursor, or one on a cell of the screen, as the front end hands it over
    CellCursor cursor = no_cursor;
    if (data[7] != 0) cursor = {1 + data[7] % screen.rows, 1 + data[8] % screen.columns};
    const std::uint8_t* fill = data + 9;
    std::size_t fill_size = size - 9;
    std::size_t at = 0;
    for (int y = 0; y < screen.height; ++y) {
        for (int x = 0; x < screen.width; ++x) screen.pixel[y][x] = fill[at++ % fill_size] & 0x0F;
    }
    for (int row = 0; row < screen.rows; ++row) {
        for (int column = 0; column < screen.columns; ++column) {
            screen.cell_character[row][column] = fill[at++ % fill_size];
            screen.cell_attribute[row][column] = fill[at++ % fill_size];
        }
    }

    static char buffer[16384];
    TerminalWriter out = {collect, buffer, sizeof buffer, 0};
    utf8 = {0, true};
    for (int turn = 0; turn < 2; ++turn) {
        compose_terminal_picture(screen, cursor, rows[turn], columns[turn], images, &wanted);
        check_within(wanted);
        write_picture_changes(wanted, &shown, turn == 0, depth, &out, colouring);
        send_written(&out);
    }
    if (!utf8.whole || utf8.continuations_due != 0) {
        fuzz_failure("the bytes are not whole UTF-8 characters", "");
    }
    return 0;
}
