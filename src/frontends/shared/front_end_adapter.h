// frontends/shared/front_end_adapter.h: what the window and the web page do
// alike behind the display's seam: the keys waiting to be read, the record of
// what the picture shows (so it is drawn only when something changed), the
// screen painted as colour numbers with the cursor's bar, and typed or pasted
// text turned into keys.
#pragma once

#include <cstddef>
#include <cstdint>

#include "display/screen.h"
#include "display/screen_modes.h"
#include "display/typed_input.h"

// How often the picture is drawn again while the program computes.
constexpr int milliseconds_between_pictures = 250;

// Keys from typed text, pastes and presses during a computation, waiting to
// be read one at a time: added at `count`, taken at `next`; the queue empties
// when all are taken. A key beyond its room is dropped.
struct KeyQueue {
    static constexpr int room = 16384;
    int keys[room];
    int count = 0, next = 0;
};

// Adds `key`; false when there is no room for it.
bool add_key(KeyQueue& queue, int key);
// The next waiting key, or 0 when none waits.
int take_key(KeyQueue& queue);
// Adds the keys of `text` (see keys_of_typed_text) as far as there is room;
// how many were added.
int add_typed_text(KeyQueue& queue, const char* text);

// The keys that typed or pasted `text` (UTF-8) gives, at most `room` of them,
// into `keys`; how many. Each character is read as code_of_typed_character
// says (controls are left out); every line end ("\n", "\r" or "\r\n") is
// Enter, so pasted lines run one after another.
int keys_of_typed_text(const char* text, int* keys, int room);

// What a front end's picture shows: `valid` is cleared by whatever spoils the
// picture (the window exposed or resized, its renderer reset).
struct ShownPicture {
    bool valid = false;
    std::uint32_t version = 0;
    int mode = 0;
    CellCursor cursor = no_cursor;
};

// Whether the picture already shows `shown` with `cursor`.
bool picture_is_current(const ShownPicture& picture, const Screen& shown, CellCursor cursor);
void note_picture_shown(ShownPicture& picture, const Screen& shown, CellCursor cursor);

// Calls put(x, y, colour) for every pixel of `shown` with its colour number
// (0-15): black all over in the start mode, which shows nothing; then the
// cursor as a bar across the bottom two rows of its cell in the text colour.
template <typename PutPixel>
void paint_screen(const Screen& shown, CellCursor cursor, PutPixel put) {
    bool blank = shown.mode == mode_initial;
    for (int y = 0; y < shown.height; ++y) {
        for (int x = 0; x < shown.width; ++x) put(x, y, blank ? 0 : shown.pixel[y][x] & 15);
    }
    if (cursor == no_cursor || blank) return;
    int bottom = cursor.row * shown.cell_height;
    for (int y = bottom - 2; y < bottom; ++y) {
        for (int x = (cursor.column - 1) * 8; x < cursor.column * 8; ++x)
            put(x, y, shown.text_colour & 15);
    }
}
