// shell/startup.cpp: the program's start: the check that the variant's
// graphics mode can be set, the title screen painted from tarvex.cde, the
// wait for a key (none for a script), the graphics screen's layout, then the
// command loop.
#include "shell/startup.h"

#include <fcntl.h>

#include <cctype>
#include <cstdio>
#include <vector>

#include "display/display.h"
#include "display/history.h"
#include "display/scroll_back.h"
#include "display/typed_input.h"
#include "display/variant.h"
#include "expr/evaluate.h"
#include "expr/interruption.h"
#include "expr/sequence.h"
#include "expr/workspace.h"
#include "graph/graph_model.h"
#include "layout/screen_layout.h"
#include "layout/screen_state.h"
#include "shell/command_loop.h"
#include "shell/script.h"
#include "shell/title_file.h"
#include "stats/cfit_fit.h"
#include "stats/fit_record.h"
#include "system/file_open.h"

namespace {

constexpr int exit_start_up_failed = 1;

[[noreturn]] void report_no_graphics_mode() {
    if (variant::vga) {
        std::fputs("Error: Unable to set video mode. This version only works on VGA.\n", stdout);
        std::fputs("If you have an EGA display, use tarvexe. Exiting...\n", stdout);
    } else {
        std::fputs("Error: Unable to set video mode. This version only works on EGA or above.\n",
                   stdout);
        std::fputs("Tarvex requires EGA or better to run. Exiting...\n", stdout);
    }
    end_program(exit_start_up_failed);
}

void paint_title_cell(unsigned character, unsigned attribute) {
    set_background_color(static_cast<int>((attribute / 16) & 0x0f));
    set_text_color(static_cast<int>(attribute % 16));
    char cell[2] = {static_cast<char>(character & 0xff), '\0'};
    out_text(cell);
}

// The value of one or two hex digits at p, moving p past them; -1 when there
// are none, or more.
int read_hex_byte(const char** p, const char* end) {
    int value = 0;
    int digits = 0;
    for (; *p < end && std::isxdigit(static_cast<unsigned char>(**p)) != 0; ++*p) {
        if (++digits > 2) return -1;
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(**p)));
        value = value * 16 + (c <= '9' ? c - '0' : c - 'a' + 10);
    }
    return digits >= 1 ? value : -1;
}

// Whether the text is records as make_title.py writes them, "0xHH,0xHH" and
// a line end ("\n" or "\r\n") each, the last line end optional; when
// `paint` is set, paints them. Records of this form are read by fscanf's
// rules just so, and a file of them (the title) is read in one go.
bool canonical_title_records(const char* text, std::size_t length, bool paint) {
    const char* p = text;
    const char* end = text + length;
    while (p < end) {
        if (end - p < 3 || p[0] != '0' || p[1] != 'x') return false;
        p += 2;
        int character = read_hex_byte(&p, end);
        if (character < 0 || end - p < 3 || p[0] != ',' || p[1] != '0' || p[2] != 'x') return false;
        p += 3;
        int attribute = read_hex_byte(&p, end);
        if (attribute < 0) return false;
        if (p < end && *p == '\r') ++p;
        if (p < end && *p++ != '\n') return false;
        if (paint)
            paint_title_cell(static_cast<unsigned>(character), static_cast<unsigned>(attribute));
    }
    return true;
}

// The title file's text when it is small enough to take whole; false
// otherwise, with the file where it was.
bool read_whole(std::FILE* file, std::vector<char>* text) {
    constexpr std::size_t largest = 1 << 16;  // the title is some 20 KB
    text->resize(largest + 1);
    std::size_t length = std::fread(text->data(), 1, text->size(), file);
    if (length > largest || std::ferror(file) != 0) {
        std::rewind(file);
        return false;
    }
    text->resize(length);
    return true;
}

}  // namespace

bool paint_title_screen(const char* path) {
    std::FILE* file = open_without_waiting(path, O_RDONLY, 0, "r", FileKinds::regular);
    if (file == nullptr) return false;
    std::vector<char> text;
    if (read_whole(file, &text)) {
        if (canonical_title_records(text.data(), text.size(), false)) {
            canonical_title_records(text.data(), text.size(), true);
            std::fclose(file);
            return true;
        }
        std::rewind(file);
    }
    if (!title_lines_fit(file)) {  // no record is read whose number never ends
        std::fclose(file);
        return false;
    }
    // A malformed record before the first good one paints a blank cell.
    unsigned character = ' ';
    unsigned attribute = 0x07;
    while (std::fscanf(file, "0x%x,0x%x", &character, &attribute) != EOF) {
        // The separator, unread; "\r\n" is one line end, so one separator.
        if (std::fgetc(file) == '\r') {
            int next = std::fgetc(file);
            if (next != '\n' && next != EOF) std::ungetc(next, file);
        }
        paint_title_cell(character, attribute);
    }
    std::fclose(file);
    return true;
}

void reset_program_state() {
    reset_workspace();
    empty_evaluation_stack();
    reset_evaluator();
    reset_sequence_parts();
    forget_interrupt();
    reset_typed_input();
    reset_scroll_back();
    reset_history();
    reset_screen_state();
    reset_graph_state();
    reset_fit_state();
    reset_fit_record();
    reset_script();
}

void start_program() {
    if (!set_video_mode(variant::graphics_mode)) report_no_graphics_mode();
    set_video_mode(mode_initial);
    if (!set_video_mode(mode_text)) terminate_abnormally();
    char title_path[4096];
    if (!find_title_file(title_path, sizeof title_path) || !paint_title_screen(title_path)) {
        std::fputs("The file tarvex.cde must be on the current path. Press any key to exit...\n",
                   stdout);
        if (!running_script()) read_key();
        set_video_mode(mode_initial);
        end_program(exit_start_up_failed);
    }
    if (!running_script()) read_key();
    set_up_graphics_screen();
    run_command_loop();
}
