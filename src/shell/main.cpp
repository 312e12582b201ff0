// shell/main.cpp: the program's entry and its command line. In ordinary use
// the program takes no argument; --help (-h), --version (-V) and a script
// file (or "-" for standard input) are the exceptions.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "display/variant.h"
#include "frontends/front_end_choice.h"
#include "frontends/stream/stream_front_end.h"
#include "shell/script.h"
#include "shell/startup.h"

#ifndef TARVEX_PROGRAM_NAME
// This default and the version's apply when the build defines neither; the name appears in the
// usage, in every refusal and in the version line.
#define TARVEX_PROGRAM_NAME "tarvex"
#endif
#ifndef TARVEX_VERSION
#define TARVEX_VERSION "1.0"
#endif

namespace {

// Matches the usage's exit status 2, which covers a wrong command line and a script that cannot be
// opened.
constexpr int exit_usage = 2;

// FLT_EVAL_METHOD 2: every operation is carried out in the x87 unit's registers.
constexpr const char* floating_point =
    __FLT_EVAL_METHOD__ == 2 ? "x87 floating point" : "default floating point";

// Writes to standard output. The two %s take the program name and the variant's graphics mode and
// resolution; main flushes stream output right after.
void print_usage() {
    std::printf(
        "Usage: %s [FILE | - | -h, --help | -V, --version]\n"
        "\n"
        "Calculator, function plotter and curve fitter (%s, 16 colours).\n"
        "Without FILE: shows the title, waits for a key and reads commands after \">\".\n"
        "FILE (\"-\": standard input): runs its lines as commands without the title\n"
        "key; lines whose first non-blank character is \"#\" are comments; the dialogue\n"
        "goes to standard output and the first command that fails ends the run.\n"
        "\n"
        "Commands (type \"help\" or \"help WORD\" at the prompt):\n"
        "  a = EXPRESSION        assign a variable a to z\n"
        "  plot v;EXPR;x1,x2[,y1,y2]   over v;EXPR   zoom x1,x2[,y1,y2]|in|out|back\n"
        "  param v;X;Y;v1,v2[,x1,x2,y1,y2]   polar v;R;v1,v2[,...]   overparam  overpolar\n"
        "  trace [v]   roots [x1,x2]   extrema [x1,x2]   intersect [x1,x2]\n"
        "  slide v x1,x2[,step]   animate v x1,x2[,seconds]\n"
        "  integrate [x1,x2]   area [x1,x2]   value x   table [x1,x2,step]   describe\n"
        "  cfit FILE   capture FILE   implicit f=g[;x1,x2,y1,y2] (or <, <=, >, >=)\n"
        "  figure colour|grey   axes log x|log y|log xy|linear\n"
        "  fit FILE [degree N] [origin] [columns X,Y[,W]] [residuals|band]\n"
        "  store [a=EXPR]   show x|#n|#all|all|plot   print   help [WORD]   quit\n"
        "  capture writes .png, .svg, .pdf, .csv or .wav by the name's end, else PCX\n"
        "\n"
        "Expressions: ln is the natural logarithm, log the one to base 10; ^ goes\n"
        "from left to right (2^3^2 is 64) and binds more tightly than a function:\n"
        "sin(x)^2 is sin(x^2). :c is pi/180 to 9 digits (0.017453293).\n"
        "\n"
        "Front ends: window (SDL2), terminal, plain (plain lines for screen readers;\n"
        "chosen when TERM=dumb), stream (no picture; standard input and output,\n"
        "chosen when standard input is no terminal).\n"
        "\n"
        "Limits: a line of 161 characters, an expression of 79, a sum or product of\n"
        "1,000,000,000 terms, 999 data points for cfit.\n"
        "\n"
        "Environment:\n"
        "  TARVEX_DISPLAY   window, terminal, plain or stream: the front end to use\n"
        "  TARVEX_PRINTER   file that `print` appends to, or |COMMAND to pipe to\n"
        "                   (default: tarvex.prn in the current folder)\n"
        "  DISPLAY, WAYLAND_DISPLAY   a graphical display for the window\n"
        "  COLORTERM        truecolor or 24bit: 24-bit colour in the terminal\n"
        "  NO_COLOR         set and not empty: the terminal's text in its own colours\n"
        "  TARVEX_PICTURE   kitty, iterm, sixel, cells or auto (default): how the\n"
        "                   terminal shows graphics\n"
        "  XDG_STATE_HOME   the command-line history is kept in its tarvex/history\n"
        "                   (default: ~/.local/state/tarvex/history)\n"
        "\n"
        "Keys (window and terminal): Left, Right, Home, End, Backspace, Delete,\n"
        "  Ctrl-U, Ctrl-K, Ctrl-W edit the line; Alt-B, Alt-F (Ctrl-Left, Ctrl-Right)\n"
        "  move by words, Alt-Backspace and Alt-D delete them; Tab completes commands,\n"
        "  functions, constants and file names; Up, Down and Ctrl-R recall earlier\n"
        "  lines; Ctrl-C stops a long computation or clears the line; Ctrl-D on an\n"
        "  empty line quits.\n"
        "\n"
        "Exit status:\n"
        "  0  quit or end of input\n"
        "  1  start-up failed (no tarvex.cde, no graphics mode), or a script\n"
        "     command failed\n"
        "  2  wrong command line, or a script that cannot be opened\n"
        "  3  abnormal termination\n"
        "  4  standard output cannot be written (stream front end)\n"
        "\n"
        "More in the manual page: man tarvex.\n",
        TARVEX_PROGRAM_NAME, variant::vga ? "VGA, 640 x 480" : "EGA, 640 x 350");
}

// One line naming what was wrong, and where to look: the usage would bury it.
int refuse_command_line(const char* what, const char* argument) {
    // For "tarvex a b" this writes "tarvex: too many arguments: b", then the hint, to standard
    // error, never to standard output.
    std::fprintf(stderr, "%s: %s%s\nTry '%s --help'.\n", TARVEX_PROGRAM_NAME, what, argument,
                 TARVEX_PROGRAM_NAME);
    // Returned so that main can pass it straight out as the exit status.
    return exit_usage;
}

// Only the exact spelling matches: an abbreviation such as "--he" is refused as an unknown option.
bool is_option(const char* argument, const char* short_form, const char* long_form) {
    return std::strcmp(argument, short_form) == 0 || std::strcmp(argument, long_form) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Runs before the arguments are looked at, so every path below starts from the same program
    // state.
    reset_program_state();
    // Only the first surplus argument is named, however many follow.
    if (argc > 2) return refuse_command_line("too many arguments: ", argv[2]);
    const char* argument = argc == 2 ? argv[1] : nullptr;
    if (argument == nullptr) {
        // No argument: the interactive run, which start_program then carries on.
        start_front_end();
    } else if (is_option(argument, "-h", "--help")) {
        print_usage();
        // help and version leave before start_program, so neither the front end nor a script is
        // started.
        flush_stream_output();
        return 0;
    } else if (is_option(argument, "-V", "--version")) {
        // With the defaults, an EGA build and an evaluation method other than 2, this prints
        // "tarvex (EGA, default floating point) 1.0".
        std::printf("%s (%s, %s) %s\n", TARVEX_PROGRAM_NAME, variant::vga ? "VGA" : "EGA",
                    floating_point, TARVEX_VERSION);
        flush_stream_output();
        return 0;
    } else if (argument[0] == '-' && argument[1] != '\0') {
        return refuse_command_line("unknown option ", argument);
    } else if (!start_script(argument)) {
        // The reason comes from errno as start_script left it.
        std::fprintf(stderr, "%s: cannot open %s: %s\n", TARVEX_PROGRAM_NAME, argument,
                     std::strerror(errno));
        return exit_usage;
    }
    // Reached after an interactive start-up or after a script was opened.
    start_program();
}
