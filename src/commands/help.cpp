// commands/help.cpp: the help texts. `help` is no entry of the command table:
// a word there would change how other lines that begin with it are looked up
// ('helpx', 'help = 1', and the fit window's reset). It is recognised only
// where those lines went before, as a line that is no assignment, and only
// when it is `help` (or `?`) alone or with one word after it; anything else
// is still an unrecognised command. Every text goes through the pager, so a
// text longer than the dialogue window is read a window at a time.
#include "commands/help.h"

#include <cstring>

#include "display/display.h"
#include "display/pager.h"
#include "expr/compile.h"
#include "expr/keyword_table.h"
#include "expr/limits.h"
#include "expr/number_format.h"

namespace {

// Each line fits the 80 columns of the text window.
const char command_list[] =
    "Commands (help WORD: plot over cfit capture store show print quit errors)\n"
    " v = expression              a = 2*sin(:p/4)        assign a variable a-z\n"
    " plot v;expr;x1,x2[,y1,y2]   plot x;sin(x);-10,10   draw a graph\n"
    " over v;expr                 over x;cos(x)          add a curve to it\n"
    " cfit FILE                   cfit data.txt          fit a polynomial\n"
    " capture FILE                capture graph.png      save png/svg/pdf/csv/wav\n"
    " store [v=expr]              store b=x^2            keep as #1..#9\n"
    " show v|#n|#all|all|plot     show #all              show values\n"
    " print                       print                  to the printer\n"
    " quit                        quit                   end the program\n"
    "More: help functions (or help sin), help :p, sums, #, keys, variables\n";

struct HelpTopic {
    const char* words;  // the words that ask for it, each followed by a blank
    const char* text;   // its first line names it; its example is one an end-to-end test runs
};

// lookup takes the first topic that lists the word
const HelpTopic topics[] = {
    {"plot ",
     "plot v;expression;x1,x2[,y1,y2]     plot x;sin(x);-10,10\n"
     "Draws the expression against the variable v from x1 to x2. Without y1,y2\n"
     "the vertical range is found by sampling. No blanks or \"+\" in numbers.\n"},
    {"over ",
     "over v;expression                   over x;cos(x)\n"
     "Adds a curve on the axes of the last plot or cfit and asks its colour:\n"
     "w(hite), g(rey), y(ellow) or c(yan).\n"},
    {"cfit ",
     "cfit FILE                           cfit data.txt\n"
     "Reads records \"x y [weight]\" (weight 1 when absent), fits polynomials of\n"
     "degree 1 to 9, draws the points and the best fit and prints it. The name is\n"
     "read as capture reads it (help capture); when the lower-case form of an\n"
     "unquoted name names no file but the name as typed does, that file is read.\n"},
    {"capture ",
     "capture FILE                        capture sine.png\n"
     "Saves the graph on screen, in print colours on white, in the form its name\n"
     "ends with (no extension is added):\n"
     "  capture g.png   PNG image          capture g.svg   the graph as vectors\n"
     "  capture g.pcx   16-colour PCX,     capture g.pdf   the same as a PDF page\n"
     "                  also any other     capture g.csv   the traced values\n"
     "  capture g.wav   the graph as sound: 2 s a curve, pitch rising with y from\n"
     "                  220 to 880 Hz, from left to right with x, clicks at marks\n"
     "A name is folded to lower case unless it stands in double quotes, which keep\n"
     "case and blanks: capture \"My Graph.png\". ~/g.png is in the home folder.\n"
     "The message names the file written.\n"},
    {"store ",
     "store   or   store v=expression     store b=x^2\n"
     "Keeps the current expression (last assigned or plotted) as #1 to #9, for\n"
     "use in others: c = #1 + 2. When all nine are used it asks what to cancel.\n"},
    {"show ",
     "show v | #n | #all | all | plot     show #all\n"
     "One variable, one stored function, a box of all stored functions, a box of\n"
     "all variables, or the current graph drawn again.\n"},
    {"print ",
     "print\n"
     "Writes the stored functions and the variables to the printer: the file or\n"
     "|command in TARVEX_PRINTER, else the file tarvex.prn in the current folder.\n"},
    {"quit ",
     "quit\n"
     "Ends the program; so does the end of the input.\n"},
    {"errors ",
     "Errors: 00 no command (an expression needs \"v = \" before it)  01 syntax\n"
     "02 number too large or small  03 outside a function's domain  04 argument\n"
     "too large  05 near infinity  06 division by zero  07 expression syntax\n"
     "09 sum or product syntax  10 no such stored function  11/12 horizontal or\n"
     "vertical range  13 data file format  14 cannot create file  15 no data file\n"},
    {"functions ",
     "Functions: ln log exp sqrt abs sin cos tan asin acos atan sinh cosh tanh,\n"
     "each of one argument in brackets; angles in radians (90*:c is 90 degrees).\n"
     "a mod b and a div b: remainder and whole quotient. Operators + - * / ^, and\n"
     "! after a number for its factorial.   Example: a = sqrt(16)+sin(90*:c)\n"
     "gives 5\n"},
    {": :c :e :p constants ",
     "Constants, read with \":\": :p is pi, :e is e, :c is pi/180 (one degree in\n"
     "radians). They cannot be assigned.   Example: a = 2*:p   gives 6.28318531\n"},
    {"sums sum products product [ { ",
     "Sums [v=from,to,step,expression] and products {v=from,to,step,expression}:\n"
     "v runs from the first bound to the second; an empty step is 1. A sum holds\n"
     "another only through a stored function (#n).\n"
     "Example: s = [k=1,10,,k^2]   gives 385\n"},
    {"# stored ",
     "Stored functions #1 to #9: store keeps the current expression; #n in another\n"
     "expression computes it with the variables as they are then; show #all lists\n"
     "them.   Example: store b=x^2, then x = 3, then c = #1+1   gives 10\n"},
    {"keys ",
     "Keys: Left/Right, Home/End, Alt-B/Alt-F (Ctrl-Left/Right) by words; Backspace,\n"
     "Delete; Ctrl-U/Ctrl-K to the start/end; Ctrl-W, Alt-Backspace the word before,\n"
     "Alt-D the word after; Up/Down, Ctrl-R recall lines; Tab completes commands,\n"
     "functions, constants, file names (twice: lists them); Ctrl-C stops the work or\n"
     "clears the line; Ctrl-D on an empty line quits.   Example: pl Tab gives plot\n"
     "To hear the graph, capture g.wav and play the file. TARVEX_DISPLAY=plain\n"
     "writes only plain lines, for screen readers and braille displays.\n"},
    {"variables variable ",
     "Variables a to z hold numbers, 0 at the start; v = expression assigns one,\n"
     "show v shows it, show all all of them.   Example: r = 2, then a = :p*r^2\n"
     "gives 12.5663706\n"},
};

const char* skip_blanks(const char* text) {
    while (*text == ' ') ++text;
    return text;
}

// Whether `word` (of `length` characters) is one of the blank-ended `words`.
bool lists_word(const char* words, const char* word, std::size_t length) {
    for (const char* at = words; *at != '\0'; at = std::strchr(at, ' ') + 1) {
        if (std::strncmp(at, word, length) == 0 && at[length] == ' ') return true;
    }
    return false;
}

bool is_function_name(const char* word, std::size_t length) {
    int matched = 0;
    return match_keyword(function_names(), word, &matched) != 0 &&
           static_cast<std::size_t>(matched) == length;
}

const char* topic_text(const char* word, std::size_t length) {
    for (const HelpTopic& topic : topics) {
        if (lists_word(topic.words, word, length)) return topic.text;
    }
    // A name stands for its kind: sin for the functions, #2 for the stored ones.
    if (is_function_name(word, length)) return topic_text("functions", 9);
    if (length == 2 && word[0] == '#' && word[1] >= '1' && word[1] <= '9')
        return topic_text("#", 1);
    return nullptr;
}

}  // namespace

bool answer_help_request(const char* line) {
    const char* argument = nullptr;
    if (line[0] == '?') {
        argument = skip_blanks(line + 1);
    } else if (std::strncmp(line, "help", 4) == 0 && (line[4] == ' ' || line[4] == '\0')) {
        argument = skip_blanks(line + 4);
    } else {
        return false;  // 'helpx' is none
    }
    std::size_t length = std::strcspn(argument, " ");
    if (*skip_blanks(argument + length) != '\0' || std::strchr(argument, '=') != nullptr) {
        return false;  // 'help plot x', 'help = 3': no request
    }
    if (length == 0 || (length == 1 && argument[0] == '?')) {
        out_long_text(command_list);
        return true;
    }
    const char* text = topic_text(argument, length);
    if (text == nullptr) {
        char word[line_buffer_size];
        std::memcpy(word, argument, length);
        word[length] = '\0';
        char sentence[line_buffer_size + 200];
        format_text(sentence, sizeof sentence,
                    "There is no help on \"%s\". Try help with a command word, or errors,\n"
                    "functions (or a function's name), :p, sums, #, keys or variables.\n",
                    word);
        out_long_text(sentence);
        return true;
    }
    out_long_text(text);
    return true;
}
