// frontends/web/web_front_end.cpp: the front end of the web page. The program
// runs its blocking command loop on the page's only thread: a wait for a key
// suspends it (Asyncify) until the page hands a key over, and a long
// computation gives the page its turn at every event pump (about every
// 20 ms), so the page keeps answering and Ctrl-C or Escape stops the work.
// The screen is drawn into the page's canvas in the palette's colours, one
// canvas pixel per screen pixel (the page enlarges it), with the screen's
// text beside it and the dialogue's lines for screen readers and copying.
// Keys from a link's lines (?run=) are counted apart: while they are read no
// file is written. The page's half lives in page.js (Module.tarvexPage).
#include "frontends/web/web_front_end.h"

#include <emscripten.h>
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>

#include "display/code_page.h"
#include "display/interrupt.h"
#include "display/palette.h"
#include "display/screen.h"
#include "display/screen_modes.h"
#include "display/typed_input.h"
#include "frontends/shared/front_end_adapter.h"
#include "frontends/web/web_keys.h"
#include "frontends/web/web_pointer.h"
#include "system/file_writing.h"

namespace {

// Every text row and its line end.
constexpr int text_size = max_text_rows * (max_text_columns + 1);

// Everything the web front end keeps between calls, in one record.
struct WebState {
    // Keys from the page, waiting to be read; the first link_keys of them
    // came from a link's lines.
    KeyQueue typed;
    int link_keys = 0;
    // Set while the program waits for a key: only then does a key from the
    // page reach the line editor; otherwise Ctrl-C and Escape ask to stop.
    bool waiting = false;
    // What the canvas shows, so that it is drawn only when something changed.
    ShownPicture picture;
    double last_picture_time = 0;  // when the pump last drew, in milliseconds
    std::uint8_t pixels[max_screen_height * max_screen_width * 4];  // red, green, blue, alpha
    char32_t text[text_size];
    char32_t dialogue[text_size];
};

WebState web_state;

// clang-format off
EM_JS(void, page_show_picture, (const std::uint8_t* pixels, int width, int height), {
    Module.tarvexPage.showPicture(HEAPU8.subarray(pixels, pixels + width * height * 4), width,
                                  height);
});
EM_JS(void, page_show_text, (const char32_t* text, int length), {
    Module.tarvexPage.showText(String.fromCodePoint.apply(null,
        HEAPU32.subarray(text >> 2, (text >> 2) + length)));
});
EM_JS(void, page_show_dialogue, (const char32_t* text, int length), {
    Module.tarvexPage.showDialogue(String.fromCodePoint.apply(null,
        HEAPU32.subarray(text >> 2, (text >> 2) + length)));
});
EM_JS(void, page_note_computing, (), {
    Module.tarvexPage.noteComputing();
});
EM_JS(void, page_take_files, (), {
    Module.tarvexPage.takeFiles();
});
EM_JS(int, page_play_sound, (const std::int16_t* samples, int count, int channels, int rate), {
    return Module.tarvexPage.playSound(HEAP16.subarray(samples >> 1, (samples >> 1) + count),
                                       channels, rate);
});
EM_ASYNC_JS(void, page_wait_for_key, (), {
    await Module.tarvexPage.keyArrives();
});
EM_ASYNC_JS(void, page_take_turn, (), {
    await Module.tarvexPage.takeTurn();
});
// clang-format on

// The screen's text rows as characters, without the blanks at their ends,
// each row ended by a line end; how many characters.
int fill_text(const Screen& shown) {
    int length = 0;
    for (int row = 1; row <= shown.rows; ++row) {
        char row_text[max_text_columns + 1];
        screen_row_text(row, row_text);
        int columns = max_text_columns;
        while (columns > 0 && row_text[columns - 1] == ' ') --columns;
        for (int column = 0; column < columns; ++column) {
            char32_t character = code_page_437[static_cast<std::uint8_t>(row_text[column])];
            web_state.text[length++] = character == 0 ? U' ' : character;
        }
        web_state.text[length++] = U'\n';
    }
    return length;
}

// The screen's colour numbers as colours: red, green, blue, alpha.
void fill_pixels(const Screen& shown, CellCursor cursor) {
    paint_screen(shown, cursor, [&shown](int x, int y, int number) {
        const PaletteColour& colour = palette[number];
        std::uint8_t* pixel =
            web_state.pixels + (static_cast<std::ptrdiff_t>(y) * shown.width + x) * 4;
        pixel[0] = colour.red;
        pixel[1] = colour.green;
        pixel[2] = colour.blue;
        pixel[3] = 255;
    });
}

void draw_page(const Screen& shown, CellCursor cursor) {
    if (picture_is_current(web_state.picture, shown, cursor)) return;
    fill_pixels(shown, cursor);
    page_show_picture(web_state.pixels, shown.width, shown.height);
    page_show_text(web_state.text, fill_text(shown));
    note_picture_shown(web_state.picture, shown, cursor);
}

// The graph's sound, played by the page's audio, which the page readied
// while the key was pressed (a page may start sound only from a person's
// key); false when the browser gives the page no sound.
bool play_web_sound(const SoundClip& clip) {
    return page_play_sound(clip.samples, static_cast<int>(clip.frames) * clip.channels,
                           clip.channels, clip.frames_per_second) != 0;
}

// Shows the screen and waits until the page hands a key over. Before it
// waits, the page offers the files the last command wrote and keeps the
// history.
int wait_for_web_key(CellCursor cursor) {
    while (true) {
        if (int key = take_key(web_state.typed); key != 0) {
            // the line that this key ends or continues writes no file when a
            // link typed it
            refuse_file_writing(web_state.link_keys > 0);
            if (web_state.link_keys > 0) --web_state.link_keys;
            if (key == key_pointer) hand_kept_pointer_event_over();
            return key;
        }
        draw_page(shown_screen(), cursor);
        page_take_files();
        web_state.waiting = true;
        page_wait_for_key();
        web_state.waiting = false;
    }
}

// While the program computes: the canvas is drawn a few times a second when
// the screen changed, and the page gets its turn. A page is never closed
// under the program: closing the tab ends both.
bool pump_web_events() {
    double now = emscripten_get_now();
    if (!web_state.picture.valid ||
        now - web_state.last_picture_time >= milliseconds_between_pictures) {
        draw_page(shown_screen(), no_cursor);
        web_state.last_picture_time = now;
    }
    page_note_computing();
    page_take_turn();
    return true;
}

void present_web(const Screen& shown) { draw_page(shown, no_cursor); }

// The dialogue's text as the page's characters, in pieces that fit the buffer.
void show_dialogue(const char* text, std::size_t length) {
    while (length > 0) {
        int count = 0;
        for (; length > 0 && count < text_size; --length, ++text) {
            auto byte = static_cast<std::uint8_t>(*text);
            // line ends and the like stay themselves, not the code page's glyphs
            char32_t character = byte < ' ' ? byte : code_page_437[byte];
            web_state.dialogue[count++] = character == 0 ? U' ' : character;
        }
        page_show_dialogue(web_state.dialogue, count);
    }
}

int read_web_key(bool echo) { return read_typed_key(echo, wait_for_web_key); }

LineRead read_web_line(char* line, std::size_t size, LineKind kind) {
    return read_typed_line(line, size, kind, wait_for_web_key);
}

// Whether a key typed already waits: a pointer event is no typing.
bool web_key_waiting() {
    const KeyQueue& typed = web_state.typed;
    for (int i = typed.next; i < typed.count; ++i) {
        if (typed.keys[i] != key_pointer) return true;
    }
    return false;
}

void leave_page() {}

}  // namespace

// A key pressed in the page or a character pasted into it, by the browser's
// name for it and whether Ctrl and Shift were held; 1 when the program took
// it (the page then keeps it from the browser), 2 when it took the key that
// plays the graph's sound (the page readies its audio while the press lasts),
// 0 when it means nothing here.
extern "C" EMSCRIPTEN_KEEPALIVE int tarvex_key_down(const char* key, int ctrl, int shift) {
    if (!web_state.waiting && browser_key_asks_to_stop(key, ctrl != 0)) {
        request_interrupt();
        return 1;
    }
    int code = key_of_browser_key(key, ctrl != 0, shift != 0);
    if (code == 0) return 0;
    add_key(web_state.typed, code);
    return code == key_play_sound ? 2 : 1;
}

// Text typed into the page's text field or pasted (UTF-8); how many keys it
// gave. Its line ends are Enter, so pasted lines run one by one.
extern "C" EMSCRIPTEN_KEEPALIVE int tarvex_type_text(const char* text) {
    return add_typed_text(web_state.typed, text);
}

// The lines of a link (UTF-8, each ended by a line end), typed as if by hand
// but writing no file. Only whole lines are taken, as many as there is room
// for; how many.
extern "C" EMSCRIPTEN_KEEPALIVE int tarvex_type_link(const char* text) {
    static int keys[KeyQueue::room];
    int room = KeyQueue::room - web_state.typed.count;
    int count = keys_of_typed_text(text, keys, room);
    int lines = 0, whole = 0;
    for (int i = 0; i < count; ++i) {
        if (keys[i] == key_enter) {
            ++lines;
            whole = i + 1;
        }
    }
    for (int i = 0; i < whole; ++i) add_key(web_state.typed, keys[i]);
    web_state.link_keys = web_state.typed.count;  // the link comes first
    return lines;
}

// The pointer over the canvas, in screen pixels (`action` as PointerAction
// counts them; `held` 1 for a move with the first button held down); taken
// only while the program waits for a key. 1 when taken.
extern "C" EMSCRIPTEN_KEEPALIVE int tarvex_pointer(int action, int x, int y, int x2, int y2,
                                                   int held) {
    if (!web_state.waiting || action < 0 || action > static_cast<int>(PointerAction::back) ||
        web_state.typed.count == KeyQueue::room)
        return 0;
    bool replaced = false;
    if (!keep_pointer_event({static_cast<PointerAction>(action), x, y, x2, y2, held != 0},
                            &replaced))
        return 0;
    if (!replaced) add_key(web_state.typed, key_pointer);
    return 1;
}

const FrontEnd web_front_end = {
    "web",           present_web,
    show_dialogue,   read_web_key,
    read_web_line,   leave_page,
    pump_web_events, web_key_waiting,
    play_web_sound,  {.single_keys = true, .pages_long_texts = true, .plain_text = false},
};

// The page's program starts as from a shell: files it makes get 0644 or
// 0666 less this mask, where Emscripten's own mask (0777) would leave them
// unreadable, to the page's download too. Commands write only inside the
// program's folder: the history lives outside it.
const char* start_web_front_end() {
    umask(022);
    keep_written_files_in_folder(true);
    return nullptr;
}
