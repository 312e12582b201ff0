// shell/command_loop.cpp: the command loop: prompt, read and echo a line,
// recognise its command word and call the command's handler.
#include "shell/command_loop.h"

#include <cstring>

#include "analysis/curve_points.h"
#include "analysis/describe.h"
#include "analysis/graph_questions.h"
#include "commands/assign.h"
#include "commands/help.h"
#include "commands/print.h"
#include "commands/show.h"
#include "commands/store.h"
#include "display/completion.h"
#include "display/display.h"
#include "display/pointer.h"
#include "display/sound_key.h"
#include "expr/evaluate.h"
#include "expr/interruption.h"
#include "expr/keyword_table.h"
#include "expr/limits.h"
#include "expr/report.h"
#include "expr/workspace.h"
#include "graph/axes_choice.h"
#include "graph/capture.h"
#include "graph/draw_graph.h"
#include "graph/figure_style.h"
#include "graph/file_name.h"
#include "graph/graph_sound_key.h"
#include "graph/implicit.h"
#include "graph/interest_points.h"
#include "graph/over.h"
#include "graph/plane_plot.h"
#include "graph/plot.h"
#include "graph/pointer_actions.h"
#include "graph/slide_mode.h"
#include "graph/trace_mode.h"
#include "graph/zoom.h"
#include "layout/screen_layout.h"
#include "layout/screen_state.h"
#include "shell/completion.h"
#include "shell/graph_in_words.h"
#include "shell/script.h"
#include "stats/cfit.h"
#include "stats/fit_command.h"

namespace {

// lookup takes the first match: keep this order. A keyword of 8 or 9 letters
// has the length ':' or ';' and the codes run on past '9' (the length and the
// code count from '0'); '=' is never a code.
constexpr char command_table[] =
    "6quit=16show=37print=46plot=57store=6;overparam=F;overpolar=G6over=76cfit=89capture=9"
    "7roots=:9extrema=;;intersect=<7value=>7table=?:describe=@5fit=A6zoom=B7trace=C"
    ";integrate=D6area=E7param=H7polar=I:implicit=J8figure=N6axes=K"
    "7slide=L9animate=M";

// Every entry's code is a CommandCode that the dispatch knows.
constexpr CommandCode table_commands[] = {
    CommandCode::quit,        CommandCode::show,      CommandCode::print,
    CommandCode::plot,        CommandCode::store,     CommandCode::over,
    CommandCode::cfit,        CommandCode::capture,   CommandCode::roots,
    CommandCode::extrema,     CommandCode::intersect, CommandCode::value,
    CommandCode::value_table, CommandCode::describe,  CommandCode::fit,
    CommandCode::zoom,        CommandCode::trace,     CommandCode::integrate,
    CommandCode::area,        CommandCode::overparam, CommandCode::overpolar,
    CommandCode::param,       CommandCode::polar,     CommandCode::implicit,
    CommandCode::figure,      CommandCode::axes,      CommandCode::slide,
    CommandCode::animate};

// Walks the table entry by entry without changing it. At each entry, the first character gives,
// counted from '0', how many characters follow it. The last of those is the entry's code, at at +
// (length - '0'), and the next entry starts one further on. The first code that matches no value
// in table_commands makes the check false.
constexpr bool table_codes_are_commands() {
    for (int at = 0; command_table[at] != '\0'; at += command_table[at] - '0' + 1) {
        int code = command_table[at + command_table[at] - '0'] - '0';
        bool known = false;
        for (CommandCode command : table_commands)
            known = known || static_cast<int>(command) == code;
        if (!known) return false;
    }
    return true;
}
// The check runs at compile time, so a table edit that gives a code with no CommandCode stops the
// build. Otherwise that code would reach the switch in run_command_line, where no case takes it
// and nothing runs.
static_assert(table_codes_are_commands(), "a command table entry has a code of no command");

// The words after capture came later than the assignment's rules: such a
// word followed by "=" still goes to the assignment, which answers it as it
// always did.
bool is_later_word(CommandCode code) {
    // Only codes above capture (9) count, roots (10) through figure (30); look_up_command calls
    // this only with a code taken from the table.
    return static_cast<int>(code) > static_cast<int>(CommandCode::capture);
}

// The loop's single line buffer, reused on every turn; look_up_command and run_command_line
// rewrite it in place, so handlers get their argument in it.
char line_buffer[line_buffer_size];

// plot, param or polar: a new graph in the model, drawn when it was made.
void plot_and_draw(char* argument, void (*start_graph)(char*)) {
    // The notice is written before start_graph runs, so it stands on the screen while the axes are
    // scaled.
    out_text("Scaling axes; please wait.\n");
    start_graph(argument);
    // A graph that failed to start is not drawn, and the screen keeps what it showed.
    if (workspace.error) return;
    draw_graph(graph_model, screen_canvas());
}

}  // namespace

// The table itself, not a copy, so Tab completion offers exactly the words that look_up_command
// can match.
const char* command_words() { return command_table; }

CommandCode look_up_command(char* line) {
    char* start = line;
    while (*start == ' ') ++start;
    // A line that is empty or holds only blanks is returned untouched.
    if (*start == '\0') return CommandCode::empty;
    int length = 0;
    char code = match_keyword(command_table, start, &length);
    // With no keyword matched, the line is only shifted to its first non-blank character; the
    // memmove length includes the terminator.
    if (code == 0) {
        std::memmove(line, start, std::strlen(start) + 1);
        return CommandCode::assignment;
    }
    char* after = start + length;
    // A keyword must end at a blank or the end of the line, so a longer word that starts with one
    // is refused rather than taken as an assignment.
    if (*after != ' ' && *after != '\0') return CommandCode::unrecognized;  // 'plotx', 'stored'
    while (*after == ' ') ++after;
    auto command = static_cast<CommandCode>(code - '0');
    // With "roots = 1", the blanks after the word are skipped and '=' found; roots is code 10,
    // above capture, so the whole line from "roots" goes to the assignment. With "plot = 1", plot
    // is 5, so the line becomes "= 1" and goes to plot.
    if (*after == '=' && is_later_word(command)) {
        // 'roots = 1' went to the assignment before these words were commands
        std::memmove(line, start, std::strlen(start) + 1);
        return CommandCode::assignment;
    }
    // The command word and the blanks after it are dropped, so the argument starts the line.
    std::memmove(line, after, std::strlen(after) + 1);
    return command;
}

CommandCode run_command_line(char* line) {
    char typed[line_buffer_size];
    std::size_t typed_length = std::strlen(line);
    // A copy taken before folding keeps the case as typed. A line too long for the copy is not
    // copied, and its file name stays folded.
    if (typed_length < sizeof typed) std::memcpy(typed, line, typed_length + 1);
    fold_to_lower_case(line);
    CommandCode code = look_up_command(line);
    bool names_file =
        code == CommandCode::capture || code == CommandCode::cfit || code == CommandCode::fit;
    // The argument is the tail of both lines. For "CAPTURE Out.PNG" (15 characters), the argument
    // is "out.png" (7), and typed + 15 - 7 puts "Out.PNG" back over it. The terminator already in
    // line stays in place.
    if (names_file && typed_length < sizeof typed) {  // the file name as typed
        std::size_t length = std::strlen(line);       // the argument ends both lines
        std::memcpy(line, typed + typed_length - length, length);
    }
    // Assignments and capture keep the dialogue window one row lower, as cfit left it. Every other
    // command first puts the window back with the text position on row 5.
    if (fit_layout() && code != CommandCode::assignment && code != CommandCode::capture)
        end_fit_layout(5);
    switch (code) {
        case CommandCode::empty:
        // quit does nothing here; run_command_loop stops on the code it gets back.
        case CommandCode::quit:
            break;
        case CommandCode::assignment:
            // help is not in the command table, so its lines arrive as assignments. A line that
            // answer_help_request takes is not evaluated.
            if (!answer_help_request(line)) evaluate_and_assign(line);
            break;
        case CommandCode::show:
            show_command(line);
            break;
        case CommandCode::print:
            print_command();
            break;
        case CommandCode::plot:
            // plot, param and polar share plot_and_draw; the over commands and the others draw, if
            // at all, in their own handlers.
            plot_and_draw(line, plot_command);
            break;
        case CommandCode::store:
            store_command(line);
            break;
        case CommandCode::over:
            over_command(line);
            break;
        case CommandCode::cfit:
            cfit_command(line);
            break;
        case CommandCode::capture:
            capture_command(line);
            break;
        case CommandCode::roots:
            roots_command(line);
            break;
        case CommandCode::extrema:
            extrema_command(line);
            break;
        case CommandCode::intersect:
            intersect_command(line);
            break;
        case CommandCode::value:
            value_command(line);
            break;
        case CommandCode::value_table:
            table_command(line);
            break;
        case CommandCode::describe:
            describe_command(line);
            break;
        case CommandCode::fit:
            fit_command(line);
            break;
        case CommandCode::zoom:
            zoom_command(line);
            break;
        case CommandCode::trace:
            trace_command(line);
            break;
        case CommandCode::integrate:
            integrate_command(line);
            break;
        case CommandCode::area:
            area_command(line);
            break;
        case CommandCode::figure:
            figure_command(line);
            break;
        case CommandCode::axes:
            axes_command(line);
            break;
        case CommandCode::implicit:
            implicit_command(line);
            break;
        case CommandCode::slide:
            slide_command(line);
            break;
        case CommandCode::animate:
            animate_command(line);
            break;
        case CommandCode::param:
            plot_and_draw(line, param_command);
            break;
        case CommandCode::polar:
            plot_and_draw(line, polar_command);
            break;
        case CommandCode::overparam:
            overparam_command(line);
            break;
        case CommandCode::overpolar:
            overpolar_command(line);
            break;
        case CommandCode::unrecognized:
            report_error(Message::unrecognized_command);
            break;
    }
    return code;
}

// Each turn begins by clearing the error flag, the remembered failure, any interrupt and the
// evaluation stack, so nothing from the previous command carries into this one.
CommandCode prompt_and_run_command() {
    out_text(">");
    workspace.error = false;
    forget_reported_failure();
    forget_interrupt();
    empty_evaluation_stack();
    LineRead read = read_line(line_buffer, sizeof line_buffer, LineKind::command);
    take_back_pointer_readout();
    note_script_command();
    // The line is echoed even when it is about to be refused, so the dialogue shows what was read.
    out_text(line_buffer);
    out_text("\n");
    CommandCode code = CommandCode::empty;
    // A refused line leaves the code at empty, so the loop goes on to the next prompt.
    if (read == LineRead::too_long) {  // none of a cut line runs
        report_error(PlainMessage::command_line_too_long);
    } else if (read == LineRead::nul) {  // a NUL would end the command early
        report_error(PlainMessage::command_line_holds_nul);
    } else {
        code = run_command_line(line_buffer);
        // Only these ten codes count as drawing. trace, slide, animate, figure and axes get no
        // description here, and neither does a drawing command that failed.
        bool drew = code == CommandCode::plot || code == CommandCode::over ||
                    code == CommandCode::cfit || code == CommandCode::fit ||
                    code == CommandCode::zoom || code == CommandCode::param ||
                    code == CommandCode::polar || code == CommandCode::overparam ||
                    code == CommandCode::overpolar || code == CommandCode::implicit;
        if (drew && !workspace.error) tell_graph_in_words();
    }
    if (workspace.error) stop_script_at_failure();  // every failure, Error 00 too, sets the flag
    return code;
}

void run_command_loop() {
    // The callbacks are registered before the first prompt, so Tab, the pointer, the sound key and
    // the search for interest points work from the first line read.
    set_completion_source(complete_command_line);
    set_pointer_handler(act_on_pointer);
    set_sound_key_action(play_graph_sound);
    set_interest_finder(find_trace_points);
    // All the work is in the condition; the body stays empty.
    while (prompt_and_run_command() != CommandCode::quit) {
    }
    // Reached only after a quit line has run.
    end_program();
}
