// commands/help.cpp: the help texts. `help` is no entry of the command table:
// a word there would change how other lines that begin with it are looked up
// ('helpx', 'help = 1', and the fit window's reset). It is recognised only
// where those lines went before, as a line that is no assignment, and only
// when it is `help` alone or with a word of its own; anything else is still
// an unrecognised command.
#include "commands/help.h"

#include <cstring>

#include "display/display.h"
#include "expr/keyword_table.h"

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

// The words of `help WORD`; the code is the index of the word's text.
const char topic_table[] = "6plot=06over=16cfit=29capture=37store=46show=57print=66quit=78errors=8";

const char* const topic_texts[] = {
    // plot
    "plot v;expression;x1,x2[,y1,y2]     plot x;sin(x);-10,10\n"
    "Draws the expression against the variable v from x1 to x2. Without y1,y2\n"
    "the vertical range is found by sampling. No blanks or \"+\" in numbers.\n",
    // over
    "over v;expression                   over x;cos(x)\n"
    "Adds a curve on the axes of the last plot or cfit and asks its colour:\n"
    "w(hite), g(rey), y(ellow) or c(yan).\n",
    // cfit
    "cfit FILE                           cfit data.txt\n"
    "Reads records \"x y [weight]\" (weight 1 when absent), fits polynomials of\n"
    "degree 1 to 9, draws the points and the best fit and prints it.\n",
    // capture
    "capture FILE                        capture sine.png\n"
    "Saves the graph on screen in print colours on white: a PNG image when FILE\n"
    "ends in .png, else a 16-colour PCX image. No extension is added.\n",
    // store
    "store   or   store v=expression     store b=x^2\n"
    "Keeps the current expression (last assigned or plotted) as #1 to #9, for\n"
    "use in others: c = #1 + 2. When all nine are used it asks what to cancel.\n",
    // show
    "show v | #n | #all | all | plot     show #all\n"
    "One variable, one stored function, a box of all stored functions, a box of\n"
    "all variables, or the current graph drawn again.\n",
    // print
    "print\n"
    "Writes the stored functions and the variables to the printer: the file or\n"
    "|command in TARVEX_PRINTER, else the file tarvex.prn in the current folder.\n",
    // quit
    "quit\n"
    "Ends the program; so does the end of the input.\n",
    // errors
    "Errors: 00 no command (an expression needs \"v = \" before it)  01 syntax\n"
    "02 number too large or small  03 outside a function's domain  04 argument\n"
    "too large  05 near infinity  06 division by zero  07 expression syntax\n"
    "09 sum or product syntax  10 no such stored function  11/12 horizontal or\n"
    "vertical range  13 data file format  14 cannot create file  15 no data file\n",
};

const char* skip_blanks(const char* text) {
    while (*text == ' ') ++text;
    return text;
}

// The word at the start of `text`, when it stands alone there: its code, or
// 0 when `text` starts with no word of `table` or goes on after it.
char whole_keyword(const char* table, const char* text, const char** after) {
    int length = 0;
    char code = match_keyword(table, text, &length);
    if (code == 0 || (text[length] != ' ' && text[length] != '\0')) return 0;
    *after = skip_blanks(text + length);
    return code;
}

}  // namespace

bool answer_help_request(const char* line) {
    const char* argument = nullptr;
    if (whole_keyword("6help=h", line, &argument) == 0) return false;  // 'helpx' is none
    if (*argument == '\0') {
        out_text(command_list);
        return true;
    }
    const char* rest = nullptr;
    char code = whole_keyword(topic_table, argument, &rest);
    if (code == 0 || *rest != '\0') return false;
    out_text(topic_texts[code - '0']);
    return true;
}
