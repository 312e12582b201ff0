// frontends/window/window_front_end.cpp: the window front end. The screen is shown in
// an SDL2 window with the shape of a 4:3 monitor (the EGA screen stretched
// vertically, as the monitor did), redrawn when it changed; keys come from the
// window, and closing the window is the end of input. The graph's sound (F8)
// plays through SDL's audio, opened for each clip and closed once it has played.
// The picture is enlarged by whole pixels first and then smoothly to its size,
// so pixels stay sharp and rows of one height stay of one height.
#include "frontends/window/window_front_end.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "display/interrupt.h"
#include "display/palette.h"
#include "display/screen.h"
#include "display/screen_modes.h"
#include "display/typed_input.h"
#include "display/variant.h"
#include "frontends/shared/front_end_adapter.h"
#include "frontends/window/sdl_library.h"
#include "frontends/window/window_pointer.h"

namespace {

// Everything the window front end keeps between calls, in one record.
struct WindowState {
    // Made by start_window_front_end and kept to the program's end.
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    // The screen's pixels 1:1, and the screen enlarged by whole pixels: made
    // and remade at their sizes by draw_window; dropped by destroy_textures
    // when the renderer lost them.
    SDL_Texture* screen_texture = nullptr;
    SDL_Texture* enlarged_texture = nullptr;
    int screen_texture_width = 0, screen_texture_height = 0;
    int enlarged_width = 0, enlarged_height = 0;
    // What the window shows, so that it is drawn only when something changed:
    // set by draw_window; its validity cleared by the events that spoil the
    // picture (exposed, resized, the renderer reset).
    ShownPicture picture;
    // When pump_window_events last drew the picture, in SDL's milliseconds.
    Uint32 last_picture_ticks = 0;
    // Keys of text input, pastes and presses during a computation, taken by
    // wait_for_window_key.
    KeyQueue typed;
    // Set by a press of Alt with a word key, cleared by the next event of
    // typed text (which is that key's letter, dropped) or the next press.
    bool text_of_word_key = false;
    // Set when the window is closed, never cleared: every wait is then the
    // end of input, and a computation ends the program.
    bool closed = false;
    // The pointer's place and the first button's press: set by key_of_pointer.
    WindowPointer pointer;
    // The sound device, opened to play a clip and closed once it has played;
    // 0 while none is open. `sound_drained`: a check found its queue empty.
    SDL_AudioDeviceID sound_device = 0;
    bool sound_drained = false;
};

WindowState window_state;

void destroy_textures() {
    if (window_state.enlarged_texture != nullptr)
        sdl.SDL_DestroyTexture(window_state.enlarged_texture);
    if (window_state.screen_texture != nullptr) sdl.SDL_DestroyTexture(window_state.screen_texture);
    window_state.enlarged_texture = nullptr;
    window_state.screen_texture = nullptr;
    window_state.screen_texture_width = window_state.screen_texture_height = 0;
    window_state.enlarged_width = window_state.enlarged_height = 0;
}

SDL_Texture* create_texture(int access, int width, int height, SDL_ScaleMode scale) {
    SDL_Texture* texture = sdl.SDL_CreateTexture(window_state.renderer, SDL_PIXELFORMAT_ARGB8888,
                                                 access, width, height);
    if (texture != nullptr) sdl.SDL_SetTextureScaleMode(texture, scale);
    return texture;
}

// Copies the screen's colour numbers into the texture as colours, with the
// cursor as a bar across the bottom of its cell in the text colour.
bool fill_screen_texture(const Screen& shown, CellCursor cursor) {
    if (window_state.screen_texture_width != shown.width ||
        window_state.screen_texture_height != shown.height) {
        if (window_state.screen_texture != nullptr)
            sdl.SDL_DestroyTexture(window_state.screen_texture);
        window_state.screen_texture = create_texture(SDL_TEXTUREACCESS_STREAMING, shown.width,
                                                     shown.height, SDL_ScaleModeNearest);
        if (window_state.screen_texture == nullptr) return false;
        window_state.screen_texture_width = shown.width;
        window_state.screen_texture_height = shown.height;
    }
    std::uint32_t colours[16];
    for (int i = 0; i < 16; ++i) {
        colours[i] = 0xFF000000u | std::uint32_t{palette[i].red} << 16 |
                     std::uint32_t{palette[i].green} << 8 | palette[i].blue;
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (sdl.SDL_LockTexture(window_state.screen_texture, nullptr, &pixels, &pitch) != 0)
        return false;
    paint_screen(shown, cursor, [&](int x, int y, int colour) {
        reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) +
                                         static_cast<std::ptrdiff_t>(y) * pitch)[x] =
            colours[colour];
    });
    sdl.SDL_UnlockTexture(window_state.screen_texture);
    return true;
}

// The screen enlarged by whole pixels to at least the size of `area`, or
// nullptr when the renderer cannot draw into textures (the picture is then
// stretched directly, sharp but with rows of unequal height).
SDL_Texture* enlarge(const PictureArea& area) {
    if (!sdl.SDL_RenderTargetSupported(window_state.renderer)) return nullptr;
    int width =
        window_state.screen_texture_width *
        ((area.width + window_state.screen_texture_width - 1) / window_state.screen_texture_width);
    int height = window_state.screen_texture_height *
                 ((area.height + window_state.screen_texture_height - 1) /
                  window_state.screen_texture_height);
    if (width == area.width && height == area.height) return nullptr;  // whole pixels already
    SDL_RendererInfo info;
    if (sdl.SDL_GetRendererInfo(window_state.renderer, &info) == 0 && info.max_texture_width > 0 &&
        (width > info.max_texture_width || height > info.max_texture_height)) {
        return nullptr;
    }
    if (window_state.enlarged_width != width || window_state.enlarged_height != height) {
        if (window_state.enlarged_texture != nullptr)
            sdl.SDL_DestroyTexture(window_state.enlarged_texture);
        window_state.enlarged_texture =
            create_texture(SDL_TEXTUREACCESS_TARGET, width, height, SDL_ScaleModeLinear);
        window_state.enlarged_width = window_state.enlarged_texture != nullptr ? width : 0;
        window_state.enlarged_height = window_state.enlarged_texture != nullptr ? height : 0;
        if (window_state.enlarged_texture == nullptr) return nullptr;
    }
    if (sdl.SDL_SetRenderTarget(window_state.renderer, window_state.enlarged_texture) != 0)
        return nullptr;
    sdl.SDL_RenderCopy(window_state.renderer, window_state.screen_texture, nullptr, nullptr);
    sdl.SDL_SetRenderTarget(window_state.renderer, nullptr);
    return window_state.enlarged_texture;
}

void draw_window(const Screen& shown, CellCursor cursor) {
    if (picture_is_current(window_state.picture, shown, cursor)) return;
    if (!fill_screen_texture(shown, cursor)) return;
    int output_width = 0, output_height = 0;
    sdl.SDL_GetRendererOutputSize(window_state.renderer, &output_width, &output_height);
    PictureArea area = fit_monitor_picture(output_width, output_height);
    SDL_Texture* enlarged = enlarge(area);
    sdl.SDL_SetRenderDrawColor(window_state.renderer, 0, 0, 0, 255);
    sdl.SDL_RenderClear(window_state.renderer);
    SDL_Rect target = {area.x, area.y, area.width, area.height};
    sdl.SDL_RenderCopy(window_state.renderer,
                       enlarged != nullptr ? enlarged : window_state.screen_texture, nullptr,
                       &target);
    sdl.SDL_RenderPresent(window_state.renderer);
    note_picture_shown(window_state.picture, shown, cursor);
}

// Ctrl-V, Shift-Insert and the middle button paste the clipboard as typed keys.
bool is_paste_key(const SDL_KeyboardEvent& press) {
    bool ctrl = (press.keysym.mod & KMOD_CTRL) != 0;
    bool shift = (press.keysym.mod & KMOD_SHIFT) != 0;
    return (ctrl && press.keysym.sym == SDLK_v) || (shift && press.keysym.sym == SDLK_INSERT);
}

void paste_clipboard() {
    char* text = sdl.SDL_GetClipboardText();  // "" when empty or on failure, never null
    if (text == nullptr) return;
    add_typed_text(window_state.typed, text);
    sdl.SDL_free(text);
}

// Alt with B, F, D or Backspace: the word keys (0 for any other press). Their
// letters also come as typed text, which is then dropped.
int word_key_of_press(const SDL_KeyboardEvent& press) {
    if ((press.keysym.mod & KMOD_ALT) == 0) return 0;
    switch (press.keysym.sym) {
        case SDLK_b:
            return key_word_left;
        case SDLK_f:
            return key_word_right;
        case SDLK_d:
            return key_delete_word;
        case SDLK_BACKSPACE:
            return key_rubout_word;
        default:
            return 0;
    }
}

// The key of a key press that gives no text, or 0 when it means nothing here.
int key_of_press(const SDL_KeyboardEvent& press) {
    SDL_Keycode pressed = press.keysym.sym;
    if (int word_key = word_key_of_press(press); word_key != 0) return word_key;
    bool ctrl = (press.keysym.mod & KMOD_CTRL) != 0;
    if (ctrl && (pressed == SDLK_LEFT || pressed == SDLK_RIGHT)) {
        return pressed == SDLK_LEFT ? key_word_left : key_word_right;
    }
    bool shift = (press.keysym.mod & KMOD_SHIFT) != 0;
    if (shift && (pressed == SDLK_LEFT || pressed == SDLK_RIGHT)) {
        return pressed == SDLK_LEFT ? key_shift_left : key_shift_right;
    }
    if ((press.keysym.mod & KMOD_CTRL) != 0 && pressed >= SDLK_a && pressed <= SDLK_z) {
        return key_of_control_letter('a' + (pressed - SDLK_a));
    }
    switch (pressed) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return key_enter;
        case SDLK_BACKSPACE:
            return key_backspace;
        case SDLK_ESCAPE:
            return key_escape;
        case SDLK_TAB:
            return key_tab;
        case SDLK_UP:
            return key_up;
        case SDLK_DOWN:
            return key_down;
        case SDLK_LEFT:
            return key_left;
        case SDLK_RIGHT:
            return key_right;
        case SDLK_HOME:
            return key_home;
        case SDLK_END:
            return key_end;
        case SDLK_DELETE:
            return key_delete;
        case SDLK_PAGEUP:  // with Shift or without: back through the dialogue
            return key_scroll_back;
        case SDLK_PAGEDOWN:
            return key_scroll_forward;
        case SDLK_F8:
            return key_play_sound;
        default:  // function keys and the like: a key, of no use in a line
            return pressed >= SDLK_F1 && pressed <= SDLK_PAGEDOWN ? key_other : 0;
    }
}

// A mouse event over the picture: key_pointer with its event handed over,
// or 0 when it means nothing.
int key_of_pointer(const SDL_Event& event) {
    PointerMapping mapping{};
    sdl.SDL_GetRendererOutputSize(window_state.renderer, &mapping.output_width,
                                  &mapping.output_height);
    sdl.SDL_GetWindowSize(window_state.window, &mapping.window_width, &mapping.window_height);
    mapping.area = fit_monitor_picture(mapping.output_width, mapping.output_height);
    mapping.screen_width = shown_screen().width;
    mapping.screen_height = shown_screen().height;
    PointerEvent pointer_event;
    if (!pointer_event_of(event, mapping, &window_state.pointer, &pointer_event)) return 0;
    note_pointer_event(pointer_event);
    return key_pointer;
}

// Takes one event: the key it gives, or 0 when it gives none (a close of the
// window sets `closed`, typed text and pastes queue their keys).
int take_event(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            window_state.closed = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) window_state.closed = true;
            window_state.picture.valid = false;  // exposed, resized, shown: draw again
            break;
        case SDL_RENDER_TARGETS_RESET:
            window_state.picture.valid = false;
            break;
        case SDL_RENDER_DEVICE_RESET:
            destroy_textures();
            window_state.picture.valid = false;
            break;
        case SDL_TEXTINPUT:
            if (!window_state.text_of_word_key) add_typed_text(window_state.typed, event.text.text);
            window_state.text_of_word_key = false;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_MIDDLE) {
                paste_clipboard();
                break;
            }
            return key_of_pointer(event);
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
        case SDL_MOUSEBUTTONUP:
            return key_of_pointer(event);
        case SDL_KEYDOWN:
            window_state.text_of_word_key = word_key_of_press(event.key) != 0;
            if (is_paste_key(event.key)) {
                paste_clipboard();
                break;
            }
            return key_of_press(event.key);
        default:
            break;
    }
    return 0;
}

// Waits for events without polling: the thread sleeps until one comes.
// How often a wait looks whether the clip has played, while the sound device
// is open: longer than the device's buffer, so that a check after the one
// that found the queue empty comes when its last samples have sounded.
constexpr int milliseconds_between_sound_checks = 250;

// Closes the sound device at the second check that finds its queue empty,
// so that the device is not held from other programs between clips.
void close_sound_once_played() {
    SDL_AudioDeviceID& device = window_state.sound_device;
    if (device == 0) return;
    if (sdl.SDL_GetQueuedAudioSize(device) != 0) {
        window_state.sound_drained = false;
        return;
    }
    if (!window_state.sound_drained) {
        window_state.sound_drained = true;
        return;
    }
    sdl.SDL_CloseAudioDevice(device);
    sdl.SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device = 0;
    window_state.sound_drained = false;
}

int wait_for_window_key(CellCursor cursor) {
    while (true) {
        if (window_state.closed) return -1;
        if (int key = take_key(window_state.typed); key != 0) return key;
        draw_window(shown_screen(), cursor);
        SDL_Event event;
        if (window_state.sound_device != 0) {
            if (sdl.SDL_WaitEventTimeout(&event, milliseconds_between_sound_checks) == 0) {
                close_sound_once_played();
                continue;
            }
        } else if (sdl.SDL_WaitEvent(&event) == 0) {
            return -1;
        }
        if (int key = take_event(event); key != 0) return key;
    }
}

// Ctrl-C and Escape ask to stop the work in progress.
bool asks_to_stop(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN) return false;
    SDL_Keycode pressed = event.key.keysym.sym;
    return pressed == SDLK_ESCAPE || (pressed == SDLK_c && (event.key.keysym.mod & KMOD_CTRL) != 0);
}

// While the program computes: the window is drawn again when it was exposed
// or, a few times a second, when the screen changed; Ctrl-C and Escape ask to
// stop; keys typed meanwhile wait for the next read; false once the window is
// closed, which ends the program as `quit` does.
bool pump_window_events() {
    SDL_Event event;
    while (sdl.SDL_PollEvent(&event) != 0) {
        if (asks_to_stop(event)) {
            request_interrupt();
            continue;
        }
        int key = take_event(event);
        if (window_state.closed) return false;  // before any further event's work
        if (key != 0) add_key(window_state.typed, key);
    }
    Uint32 now = sdl.SDL_GetTicks();
    if (!window_state.picture.valid ||
        now - window_state.last_picture_ticks >= milliseconds_between_pictures) {
        draw_window(shown_screen(), no_cursor);
        window_state.last_picture_ticks = now;
        close_sound_once_played();
    }
    return true;
}

// Whether a key waits: one queued while the program computed, or a press
// that gives a key or typed text among SDL's events, looked at and left
// there. Pointer events, releases and presses of Shift and the like are no
// keys typed.
bool window_key_waiting() {
    for (int i = window_state.typed.next; i < window_state.typed.count; ++i) {
        if (window_state.typed.keys[i] != key_pointer) return true;
    }
    sdl.SDL_PumpEvents();
    SDL_Event events[64];
    int count = sdl.SDL_PeepEvents(events, static_cast<int>(std::size(events)), SDL_PEEKEVENT,
                                   SDL_KEYDOWN, SDL_TEXTINPUT);
    for (int i = 0; i < count; ++i) {
        if (events[i].type == SDL_TEXTINPUT) return true;
        if (events[i].type == SDL_KEYDOWN &&
            (key_of_press(events[i].key) != 0 || is_paste_key(events[i].key)))
            return true;
    }
    return false;
}

// The device takes the clip's format or SDL converts to its own.
bool play_window_sound(const SoundClip& clip) {
    SDL_AudioDeviceID& sound_device = window_state.sound_device;
    if (sound_device == 0) {
        if (sdl.SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        SDL_AudioSpec wanted{};
        wanted.freq = clip.frames_per_second;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = static_cast<Uint8>(clip.channels);
        wanted.samples = 4096;
        sound_device = sdl.SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
        if (sound_device == 0) return false;
    }
    window_state.sound_drained = false;
    // Paused while the clip is queued, so that it starts from its start.
    sdl.SDL_PauseAudioDevice(sound_device, 1);
    sdl.SDL_ClearQueuedAudio(sound_device);
    std::size_t bytes =
        clip.frames * static_cast<std::size_t>(clip.channels) * sizeof *clip.samples;
    bool queued = sdl.SDL_QueueAudio(sound_device, clip.samples, static_cast<Uint32>(bytes)) == 0;
    sdl.SDL_PauseAudioDevice(sound_device, 0);
    return queued;
}

void present_window(const Screen& shown) { draw_window(shown, no_cursor); }

void show_no_dialogue(const char*, std::size_t) {}

int read_window_key(bool echo) { return read_typed_key(echo, wait_for_window_key); }

LineRead read_window_line(char* line, std::size_t size, LineKind kind) {
    return read_typed_line(line, size, kind, wait_for_window_key);
}

void close_window() {
    destroy_textures();
    if (window_state.renderer != nullptr) sdl.SDL_DestroyRenderer(window_state.renderer);
    if (window_state.window != nullptr) sdl.SDL_DestroyWindow(window_state.window);
    window_state.renderer = nullptr;
    window_state.window = nullptr;
    if (sdl.SDL_WasInit(SDL_INIT_VIDEO) != 0) sdl.SDL_Quit();
}

// The program ends right after this: the window goes with its connection to
// the display. Taking it down through SDL first may send SDL's own wake-up
// event to the window just destroyed, when the close came from the window
// manager, and the display's error for that ends the program with status 1.
void leave_window() {}

// The window's first scale, from the desktop's usable area.
int initial_scale() {
    SDL_Rect usable;
    if (sdl.SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
    return initial_window_scale(usable.w, usable.h);
}

// Opens SDL's video on a windowing system: the one SDL_VIDEODRIVER names,
// else X11 or Wayland where their display is named. SDL alone would fall
// back to drivers that show nothing to anyone (offscreen, dummy).
const char* start_video(char* reason, std::size_t size) {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if (chosen != nullptr && chosen[0] != '\0') {
        if (sdl.SDL_Init(SDL_INIT_VIDEO) == 0) return nullptr;
        std::snprintf(reason, size, "%s", sdl.SDL_GetError());
        return reason;
    }
    struct System {
        const char* driver;
        const char* display_variable;
    };
    const System systems[] = {{"x11", "DISPLAY"}, {"wayland", "WAYLAND_DISPLAY"}};
    std::snprintf(reason, size, "no graphical display (DISPLAY and WAYLAND_DISPLAY are unset)");
    for (const System& system : systems) {
        const char* display = std::getenv(system.display_variable);
        if (display == nullptr || display[0] == '\0') continue;
        sdl.SDL_SetHint(SDL_HINT_VIDEODRIVER, system.driver);
        if (sdl.SDL_Init(SDL_INIT_VIDEO) == 0) return nullptr;
        std::snprintf(reason, size, "%s", sdl.SDL_GetError());
        sdl.SDL_Quit();
    }
    return reason;
}

}  // namespace

const FrontEnd window_front_end = {
    "window",           present_window,
    show_no_dialogue,   read_window_key,
    read_window_line,   leave_window,
    pump_window_events, window_key_waiting,
    play_window_sound,  {.single_keys = true, .pages_long_texts = true, .plain_text = false},
};

int initial_window_scale(int usable_width, int usable_height) {
    int scale = std::min(usable_width * 9 / 10 / 640, usable_height * 9 / 10 / 480);
    bool twice_fits = usable_width >= 2 * 640 && usable_height >= 2 * 480;
    return std::max(scale, twice_fits ? 2 : 1);
}

PictureArea fit_monitor_picture(int window_width, int window_height) {
    int width = std::min(window_width, window_height * 4 / 3);
    int height = std::min(window_height, width * 3 / 4);
    return {(window_width - width) / 2, (window_height - height) / 2, width, height};
}

const char* start_window_front_end() {
    static char reason[256];
    if (const char* missing = load_sdl_library(); missing != nullptr) return missing;
    sdl.SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (start_video(reason, sizeof reason) != nullptr) return reason;
    int scale = initial_scale();
    char title[64];
    std::snprintf(title, sizeof title, "%s (%s)", variant::program_name,
                  variant::vga ? "VGA" : "EGA");
    window_state.window =
        sdl.SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640 * scale,
                             480 * scale, SDL_WINDOW_RESIZABLE);
    if (window_state.window != nullptr) {
        sdl.SDL_SetWindowMinimumSize(window_state.window, 320, 240);
        window_state.renderer = sdl.SDL_CreateRenderer(window_state.window, -1, 0);
    }
    if (window_state.renderer == nullptr) {
        std::snprintf(reason, sizeof reason, "%s", sdl.SDL_GetError());
        close_window();
        return reason;
    }
    sdl.SDL_StartTextInput();
    return nullptr;
}
