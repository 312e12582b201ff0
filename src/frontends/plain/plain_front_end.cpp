// frontends/plain/plain_front_end.cpp: the plain front end, for screen
// readers and braille displays. It writes the dialogue as plain lines and
// nothing else: no picture, no cursor addressing, no colours, no redraw;
// only printable ASCII, line ends and the bytes of text the user typed.
// Keys are read raw from the terminal, so the line editor works with its
// keys, history and Tab; a line is echoed as it grows, and any other change
// to it (a deletion, a line from the history, a completion) writes the
// prompt and the whole line again on a new line. The program's own copy of
// a line just typed is not written twice.
#include "frontends/plain/plain_front_end.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "display/code_page.h"
#include "display/interrupt.h"
#include "display/screen.h"
#include "display/screen_modes.h"
#include "display/typed_input.h"

namespace {

constexpr int line_size = 1100;  // the line editor's longest line and a prompt

struct PlainState {
    termios saved_settings;
    bool settings_changed = false;
    // The output line being written: the text the program wrote on it (the
    // prompt) and, while a line is typed, the part of that line written after it.
    char prompt[line_size];
    int prompt_length = 0;
    char shown[line_size];
    int shown_length = 0;
    bool editing = false;
    // The line just typed, which the program writes next as its own copy.
    char typed[line_size];
    int typed_length = 0;
    bool typed_pending = false;
    // Bytes read and not yet taken as keys.
    unsigned char pending[64];
    int pending_length = 0;
    bool input_ended = false;
};

PlainState plain;

void write_bytes(const char* bytes, std::size_t length) { std::fwrite(bytes, 1, length, stdout); }

// Writes text of the program: a line end as a line end, a tab as a blank,
// any other control character not at all; the prompt follows each line end.
void write_plain(const char* text, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            write_bytes("\n", 1);
            plain.prompt_length = 0;
            continue;
        }
        if (c == '\t') c = ' ';
        if (c < ' ' || c == 0x7f) continue;
        write_bytes(reinterpret_cast<const char*>(&c), 1);
        if (plain.prompt_length < line_size)
            plain.prompt[plain.prompt_length++] = static_cast<char>(c);
    }
}

// A new output line, unless the current one is empty.
void start_new_line() {
    if (plain.prompt_length > 0 || plain.shown_length > 0) write_bytes("\n", 1);
    plain.prompt_length = 0;
    plain.shown_length = 0;
}

void write_dialogue(const char* text, std::size_t length) {
    if (plain.typed_pending) {
        plain.typed_pending = false;
        if (length == static_cast<std::size_t>(plain.typed_length) &&
            std::memcmp(text, plain.typed, length) == 0) {
            return;  // already on the line as it was typed
        }
        plain.shown_length = 0;
        if (length == 0 || text[0] != '\n') start_new_line();
    }
    if (plain.editing) {
        // Tab's list of candidates starts with the line as typed, already shown.
        bool line_again = length == static_cast<std::size_t>(plain.shown_length) + 1 &&
                          std::memcmp(text, plain.shown, length - 1) == 0 &&
                          text[length - 1] == '\n';
        if (line_again) {
            write_bytes("\n", 1);
            plain.prompt_length = 0;
            plain.shown_length = 0;
            return;
        }
        start_new_line();
    }
    write_plain(text, length);
}

// Brings the output line up to the line the editor shows: what was added at
// its end is written on; any other change writes it anew on a new line.
void show_typed_line() {
    TypedLine line = shown_typed_line();
    bool grows =
        line.length >= plain.shown_length &&
        std::memcmp(line.text, plain.shown, static_cast<std::size_t>(plain.shown_length)) == 0;
    if (!grows) {
        write_bytes("\n", 1);
        write_bytes(plain.prompt, static_cast<std::size_t>(plain.prompt_length));
        plain.shown_length = 0;
    }
    int length = line.length < line_size ? line.length : line_size;
    for (int i = plain.shown_length; i < length; ++i) {
        unsigned char c = static_cast<unsigned char>(line.text[i]);
        char written = c < ' ' || c == 0x7f ? '?' : static_cast<char>(c);
        write_bytes(&written, 1);
        plain.shown[i] = static_cast<char>(c);
    }
    plain.shown_length = length;
}

// Reads what the terminal has sent; waits when `wait`. False at the end of input.
bool read_input(bool wait) {
    if (plain.input_ended) return false;
    pollfd input = {STDIN_FILENO, POLLIN, 0};
    int ready = poll(&input, 1, wait ? 100 : 0);
    if (ready <= 0) return true;
    ssize_t count = read(STDIN_FILENO, plain.pending + plain.pending_length,
                         sizeof plain.pending - static_cast<std::size_t>(plain.pending_length));
    if (count == 0 || (count < 0 && errno != EINTR && errno != EAGAIN)) {
        plain.input_ended = true;
        return false;
    }
    if (count > 0) plain.pending_length += static_cast<int>(count);
    return true;
}

void drop_pending(int used) {
    std::memmove(plain.pending, plain.pending + used,
                 static_cast<std::size_t>(plain.pending_length - used));
    plain.pending_length -= used;
}

// The keys of the escape sequences the line editor uses: the cursor keys,
// Home, End and Delete, in the forms terminals send them.
struct Sequence {
    const char* bytes;
    int key;
};
constexpr Sequence sequences[] = {
    {"\x1b[A", key_up},
    {"\x1b[B", key_down},
    {"\x1b[C", key_right},
    {"\x1b[D", key_left},
    {"\x1bOA", key_up},
    {"\x1bOB", key_down},
    {"\x1bOC", key_right},
    {"\x1bOD", key_left},
    {"\x1b[H", key_home},
    {"\x1b[F", key_end},
    {"\x1bOH", key_home},
    {"\x1bOF", key_end},
    {"\x1b[1~", key_home},
    {"\x1b[4~", key_end},
    {"\x1b[3~", key_delete},
    {"\x1b[1;5D", key_word_left},
    {"\x1b[1;5C", key_word_right},
    {"\x1b"
     "b",
     key_word_left},
    {"\x1b"
     "f",
     key_word_right},
    {"\x1b"
     "d",
     key_delete_word},
    {"\x1b\x7f", key_rubout_word},
    {"\x1b[19~", key_play_sound},  // F8, which says where the graph's sound is
};

// The key at the start of the bytes read: sets `used`, 0 when they may begin
// a longer key and more may come. 0 for bytes that make no key.
int decode_key(bool more_may_come, int* used) {
    const unsigned char* bytes = plain.pending;
    int available = plain.pending_length;
    *used = 1;
    unsigned char first = bytes[0];
    if (first != 0x1b) {
        if (first == '\r' || first == '\n') return key_enter;
        if (first == 0x7f || first == 0x08) return key_backspace;
        if (first == '\t') return key_tab;
        if (first >= 1 && first <= 26) return key_of_control_letter('a' + first - 1);
        if (first < ' ') return 0;
        if (first >= 0xC0) {  // a character typed for an operator is read as that operator
            std::size_t length = 0;
            char ascii = ascii_of_look_alike(
                decode_utf8(bytes, static_cast<std::size_t>(available), &length));
            if (length == 0 && more_may_come) {
                *used = 0;
                return 0;
            }
            if (ascii != 0) {
                *used = static_cast<int>(length);
                return ascii;
            }
        }
        return first;  // a character, or a byte of a UTF-8 one
    }
    for (const Sequence& sequence : sequences) {
        int length = static_cast<int>(std::strlen(sequence.bytes));
        int compared = length < available ? length : available;
        if (std::memcmp(bytes, sequence.bytes, static_cast<std::size_t>(compared)) != 0) continue;
        if (compared < length) {
            if (more_may_come) {
                *used = 0;
                return 0;
            }
            continue;
        }
        *used = length;
        return sequence.key;
    }
    if (available == 1) {
        if (more_may_come) *used = 0;
        return key_escape;
    }
    // Another sequence: up to its final byte, taken as no key.
    int end = 2;
    if (bytes[1] == '[' || bytes[1] == 'O') {
        while (end < available && !(bytes[end] >= 0x40 && bytes[end] <= 0x7e)) ++end;
        if (end == available && more_may_come) {
            *used = 0;
            return 0;
        }
        if (end < available) ++end;
    }
    *used = end;
    return 0;
}

int wait_for_key(CellCursor) {
    if (plain.editing) show_typed_line();
    std::fflush(stdout);
    while (true) {
        if (plain.pending_length == 0 && interrupt_requested()) {
            clear_interrupt();
            return key_interrupt;
        }
        if (plain.pending_length > 0) {
            int used = 0;
            int key = decode_key(!plain.input_ended, &used);
            if (used == 0) {  // the start of a longer key: a moment for the rest of it
                int before = plain.pending_length;
                read_input(true);
                if (plain.pending_length > before) continue;
                key = decode_key(false, &used);
            }
            drop_pending(used);
            if (key != 0 && key != key_redraw) return key;
            continue;
        }
        if (!read_input(true) && plain.pending_length == 0) return -1;
    }
}

// A picture is not shown; a screen of text (the title) is written as the
// lines of its letters, digits and signs, once.
void present_text_screen(const Screen& shown) {
    static std::uint32_t written_version = 0;
    if (shown.mode != mode_text || shown.version == written_version) return;
    written_version = shown.version;
    start_new_line();
    for (int row = 0; row < shown.rows && row < max_text_rows; ++row) {
        char line[max_text_columns + 2];
        int length = 0;
        for (int column = 0; column < shown.columns && column < max_text_columns; ++column) {
            unsigned char c = shown.cell_character[row][column];
            line[length++] = c > ' ' && c < 0x7f ? static_cast<char>(c) : ' ';
        }
        while (length > 0 && line[length - 1] == ' ') --length;
        if (length == 0) continue;
        line[length++] = '\n';
        write_bytes(line, static_cast<std::size_t>(length));
    }
}

// A readout (trace's point as it moves) is a line of its own, so that each
// step is read out.
void write_readout(const char* text) {
    start_new_line();
    write_plain(text, std::strlen(text));
    write_plain("\n", 1);
}

int read_plain_key(bool echo) {
    std::fflush(stdout);
    int key = read_typed_key(echo, wait_for_key);
    if (echo && key >= ' ' && key < 0x7f) {
        char character = static_cast<char>(key);
        write_plain(&character, 1);  // the program shows the answer on the screen only
    }
    return key;
}

LineRead read_plain_line(char* line, std::size_t size, LineKind kind) {
    plain.editing = true;
    plain.shown_length = 0;
    LineRead read = read_typed_line(line, size, kind, wait_for_key);
    show_typed_line();
    plain.editing = false;
    TypedLine typed = shown_typed_line();
    plain.typed_length = typed.length < line_size ? typed.length : line_size;
    std::memcpy(plain.typed, typed.text, static_cast<std::size_t>(plain.typed_length));
    plain.typed_pending = true;
    // The output line holds the prompt and the line, as the program's copy would.
    for (int i = 0; i < plain.typed_length && plain.prompt_length < line_size; ++i) {
        plain.prompt[plain.prompt_length++] = plain.typed[i];
    }
    plain.shown_length = 0;
    std::fflush(stdout);
    return read;
}

void restore_plain() {
    if (plain.prompt_length > 0) write_bytes("\n", 1);
    plain.prompt_length = 0;
    std::fflush(stdout);
    if (plain.settings_changed) tcsetattr(STDIN_FILENO, TCSANOW, &plain.saved_settings);
    plain.settings_changed = false;
}

// The terminal's settings go back on every way out, a signal included.
void restore_settings_on_exit() {
    if (plain.settings_changed) tcsetattr(STDIN_FILENO, TCSANOW, &plain.saved_settings);
}

void leave_on_signal(int signal_number) {
    restore_settings_on_exit();
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}

// Ctrl-C asks the work in progress to stop, and the next key wait takes it.
void note_interrupt(int) {
    int saved_errno = errno;
    request_interrupt();
    errno = saved_errno;
}

}  // namespace

// Its lines stay where a screen reader reads them back, which would not see a
// prompt drawn on the screen: long texts are written whole, not paged.
const FrontEnd plain_front_end = {
    .name = "plain",
    .present = present_text_screen,
    .dialogue_output = write_dialogue,
    .read_key = read_plain_key,
    .read_line = read_plain_line,
    .restore = restore_plain,
    .pump_events = nullptr,
    .abilities = {.single_keys = true, .pages_long_texts = false, .plain_text = true},
    .readout = write_readout,
};

const char* start_plain_front_end() {
    if (!isatty(STDIN_FILENO)) return "standard input is not a terminal";
    if (tcgetattr(STDIN_FILENO, &plain.saved_settings) != 0) {
        return "the terminal's settings cannot be read";
    }
    termios raw = plain.saved_settings;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
    raw.c_lflag |= NOFLSH;
    raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | ISTRIP);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) return "the terminal cannot be set raw";
    plain.settings_changed = true;
    std::atexit(restore_settings_on_exit);
    constexpr int ending_signals[] = {SIGHUP, SIGTERM, SIGQUIT};
    for (int signal_number : ending_signals) std::signal(signal_number, leave_on_signal);
    struct sigaction action = {};
    action.sa_handler = note_interrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    return nullptr;
}
