// shell/startup.cpp: the program's start: the check that the variant's
// graphics mode can be set, the title screen painted from tarvex.cde, the
// wait for a key (none for a script), the graphics screen's layout, then the
// command loop.
#include "shell/startup.h"

#include <fcntl.h>

#include <cstdio>

#include "display/display.h"
#include "display/history.h"
#include "display/typed_input.h"
#include "display/variant.h"
#include "expr/evaluate.h"
#include "expr/interruption.h"
#include "expr/workspace.h"
#include "graph/graph_state.h"
#include "layout/screen_layout.h"
#include "layout/screen_state.h"
#include "shell/command_loop.h"
#include "shell/script.h"
#include "shell/title_file.h"
#include "stats/fit.h"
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

}  // namespace

bool paint_title_screen(const char* path) {
    std::FILE* file = open_without_waiting(path, O_RDONLY, 0, "r", FileKinds::regular);
    if (file == nullptr) return false;
    // A malformed record before the first good one paints a blank cell.
    unsigned character = ' ';
    unsigned attribute = 0x07;
    while (std::fscanf(file, "0x%x,0x%x", &character, &attribute) != EOF) {
        // The separator, unread; "\r\n" is one line end, so one separator.
        if (std::fgetc(file) == '\r') {
            int next = std::fgetc(file);
            if (next != '\n' && next != EOF) std::ungetc(next, file);
        }
        set_background_color(static_cast<int>((attribute / 16) & 0x0f));
        set_text_color(static_cast<int>(attribute % 16));
        char cell[2] = {static_cast<char>(character & 0xff), '\0'};
        out_text(cell);
    }
    std::fclose(file);
    return true;
}

void reset_program_state() {
    reset_workspace();
    empty_evaluation_stack();
    reset_evaluator();
    forget_interrupt();
    reset_typed_input();
    reset_history();
    reset_screen_state();
    reset_graph_state();
    reset_fit_state();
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
