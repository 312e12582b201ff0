// commands/help.cpp: the help texts. `help` is no entry of the command table:
// a word there would change how other lines that begin with it are looked up
// ('helpx', 'help = 1', and the fit window's reset). It is recognised only
// where those lines went before, as a line that is no assignment, and only
// when it is `help` alone or with a word of its own; anything else is still
// an unrecognised command.
#include "commands/help.h"

#include <cstring>

#include "display/display.h"

namespace {

// Each line fits the 80 columns of the text window.
const char command_list[] =
    "Commands (help WORD: plot over cfit capture store show print quit errors)\n"
    " v = expression              a = 2*sin(:p/4)        assign a variable a-z\n"
    " plot v;expr;x1,x2[,y1,y2]   plot x;sin(x);-10,10   draw a graph\n"
    " over v;expr                 over x;cos(x)          add a curve to it\n"
    " cfit FILE                   cfit data.txt          fit a polynomial\n"
    " capture FILE                capture graph.png      save the graph (.png/PCX)\n"
    " store [v=expr]              store b=x^2            keep as #1..#9\n"
    " show v|#n|#all|all|plot     show #all              show values\n"
    " print                       print                  to the printer\n"
    " quit                        quit                   end the program\n";

struct HelpTopic {
    const char* word;
    const char* text;
};

const HelpTopic topics[] = {
    {"plot",
     "plot v;expression;x1,x2[,y1,y2]     plot x;sin(x);-10,10\n"
     "Draws the expression against the variable v from x1 to x2. Without y1,y2\n"
     "the vertical range is found by sampling. No blanks or \"+\" in numbers.\n"},
    {"over",
     "over v;expression                   over x;cos(x)\n"
     "Adds a curve on the axes of the last plot or cfit and asks its colour:\n"
     "w(hite), g(rey), y(ellow) or c(yan).\n"},
    {"cfit",
     "cfit FILE                           cfit data.txt\n"
     "Reads records \"x y [weight]\" (weight 1 when absent), fits polynomials of\n"
     "degree 1 to 9, draws the points and the best fit and prints it.\n"},
    {"capture",
     "capture FILE                        capture sine.png\n"
     "Saves the graph on screen in print colours on white: a PNG image when FILE\n"
     "ends in .png, else a 16-colour PCX image. No extension is added.\n"},
    {"store",
     "store   or   store v=expression     store b=x^2\n"
     "Keeps the current expression (last assigned or plotted) as #1 to #9, for\n"
     "use in others: c = #1 + 2. When all nine are used it asks what to cancel.\n"},
    {"show",
     "show v | #n | #all | all | plot     show #all\n"
     "One variable, one stored function, a box of all stored functions, a box of\n"
     "all variables, or the current graph drawn again.\n"},
    {"print",
     "print\n"
     "Writes the stored functions and the variables to the printer: the file or\n"
     "|command in TARVEX_PRINTER, else the file tarvex.prn in the current folder.\n"},
    {"quit",
     "quit\n"
     "Ends the program; so does the end of the input.\n"},
    {"errors",
     "Errors: 00 no command (an expression needs \"v = \" before it)  01 syntax\n"
     "02 number too large or small  03 outside a function's domain  04 argument\n"
     "too large  05 near infinity  06 division by zero  07 expression syntax\n"
     "09 sum or product syntax  10 no such stored function  11/12 horizontal or\n"
     "vertical range  13 data file format  14 cannot create file  15 no data file\n"},
};

const char* skip_blanks(const char* text) {
    while (*text == ' ') ++text;
    return text;
}

// The text of `help` followed by `argument`, or nullptr when it has none.
const char* help_text(const char* argument) {
    argument = skip_blanks(argument);
    if (*argument == '\0') return command_list;
    for (const HelpTopic& topic : topics) {
        std::size_t length = std::strlen(topic.word);
        if (std::strncmp(argument, topic.word, length) == 0 &&
            *skip_blanks(argument + length) == '\0') {
            return topic.text;
        }
    }
    return nullptr;
}

}  // namespace

bool answer_help_request(const char* line) {
    constexpr char help_word[] = "help";
    constexpr std::size_t help_length = sizeof help_word - 1;
    if (std::strncmp(line, help_word, help_length) != 0) return false;
    const char* after = line + help_length;
    if (*after != ' ' && *after != '\0') return false;  // 'helpx' is no request
    const char* text = help_text(after);
    if (text == nullptr) return false;
    out_text(text);
    return true;
}
