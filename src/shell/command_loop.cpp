// shell/command_loop.cpp: the command loop: prompt, read and echo a line,
// recognise its command word and call the command's handler.
#include "shell/command_loop.h"

#include <cstring>

#include "commands/assign.h"
#include "commands/help.h"
#include "commands/print.h"
#include "commands/show.h"
#include "commands/store.h"
#include "display/completion.h"
#include "display/display.h"
#include "expr/evaluate.h"
#include "expr/interruption.h"
#include "expr/keyword_table.h"
#include "expr/limits.h"
#include "expr/report.h"
#include "expr/workspace.h"
#include "graph/capture.h"
#include "graph/file_name.h"
#include "graph/frame.h"
#include "graph/over.h"
#include "graph/plot.h"
#include "graph/trace.h"
#include "layout/screen_layout.h"
#include "layout/screen_state.h"
#include "shell/completion.h"
#include "shell/graph_in_words.h"
#include "shell/script.h"
#include "stats/cfit.h"

namespace {

// lookup takes the first match: keep this order
const char command_table[] = "6quit=16show=37print=46plot=57store=66over=76cfit=89capture=9";

char line_buffer[line_buffer_size];

void plot_and_draw(char* argument) {
    out_text("Scaling axes; please wait.\n");
    plot_command(argument);
    if (workspace.error) return;
    draw_frame();
    if (workspace.error) return;
    trace_curve();
}

}  // namespace

const char* command_words() { return command_table; }

int look_up_command(char* line) {
    char* start = line;
    while (*start == ' ') ++start;
    if (*start == '\0') return command_empty;
    int length = 0;
    char code = match_keyword(command_table, start, &length);
    if (code == 0) {
        std::memmove(line, start, std::strlen(start) + 1);
        return command_assignment;
    }
    char* after = start + length;
    if (*after != ' ' && *after != '\0') return command_unrecognized;  // 'plotx', 'stored'
    while (*after == ' ') ++after;
    std::memmove(line, after, std::strlen(after) + 1);
    return code - '0';
}

int run_command_line(char* line) {
    char typed[line_buffer_size];
    std::size_t typed_length = std::strlen(line);
    if (typed_length < sizeof typed) std::memcpy(typed, line, typed_length + 1);
    fold_to_lower_case(line);
    int code = look_up_command(line);
    bool names_file = code == command_capture || code == command_cfit;
    if (names_file && typed_length < sizeof typed) {  // the file name as typed
        std::size_t length = std::strlen(line);       // the argument ends both lines
        std::memcpy(line, typed + typed_length - length, length);
    }
    if (fit_layout() && code != command_assignment && code != command_capture) end_fit_layout(5);
    switch (code) {
        case command_empty:
        case command_quit:
            break;
        case command_assignment:
            if (!answer_help_request(line)) evaluate_and_assign(line);
            break;
        case command_show:
            show_command(line);
            break;
        case command_print:
            print_command();
            break;
        case command_plot:
            plot_and_draw(line);
            break;
        case command_store:
            store_command(line);
            break;
        case command_over:
            over_command(line);
            break;
        case command_cfit:
            cfit_command(line);
            break;
        case command_capture:
            capture_command(line);
            break;
        case command_unrecognized:
            report_error(Message::unrecognized_command);
            break;
        default:  // no code of the table comes here
            report_error(Message::unknown_command_code);
            terminate_abnormally();
    }
    return code;
}

int prompt_and_run_command() {
    out_text(">");
    workspace.error = false;
    forget_reported_failure();
    forget_interrupt();
    empty_evaluation_stack();
    LineRead read = read_line(line_buffer, sizeof line_buffer, LineKind::command);
    note_script_command();
    out_text(line_buffer);
    out_text("\n");
    int code = command_empty;
    if (read == LineRead::too_long) {  // none of a cut line runs
        report_error("The line is longer than 161 characters; it was not run.\n");
    } else if (read == LineRead::nul) {  // a NUL would end the command early
        report_error("The line holds a NUL character; it was not run.\n");
    } else {
        code = run_command_line(line_buffer);
        bool drew = code == command_plot || code == command_over || code == command_cfit;
        if (drew && !workspace.error) tell_graph_in_words();
    }
    if (workspace.error) stop_script_at_failure();  // every failure, Error 00 too, sets the flag
    return code;
}

void run_command_loop() {
    set_completion_source(complete_command_line);
    while (prompt_and_run_command() != command_quit) {
    }
    end_program();
}
