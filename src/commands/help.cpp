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
#include "expr/operations.h"

namespace {

// Each line fits the 80 columns of the text window.
const char command_list[] =
    "Commands (help WORD: plot over zoom trace fit cfit capture store show print)\n"
    " v = expression              a = 2*sin(:p/4)        assign a variable a-z\n"
    " plot v;expr;x1,x2[,y1,y2]   plot x;sin(x);-10,10   draw a graph\n"
    " over|overparam|overpolar    over x;cos(x)          add a curve to it\n"
    " param|polar v;...;v1,v2     polar t;cos(4*t);0,7   parametric, polar curves\n"
    " implicit f=g[;x1,x2,y1,y2]  implicit x^2+y^2=1     a curve, each pixel proven\n"
    " zoom x1,x2[,y1,y2]|in|out|back  zoom 0,5       look closer, or back\n"
    " trace [v]                   trace                  read points by keys\n"
    " slide|animate v x1,x2[,s]   slide a 0,5            change v by keys, or sweep\n"
    " fit|cfit FILE ...           fit data.csv           fit to a file's data\n"
    " capture FILE                capture graph.png      save png/svg/pdf/csv/wav\n"
    " store [v=expr]              store b=x^2            keep as #1..#9\n"
    " show v|#n|#all|all|plot     show #all              show values\n"
    " print | quit                print                  to the printer; the end\n"
    " roots|extrema [x1,x2]       roots                  zeros; minima, maxima\n"
    " intersect [x1,x2]           intersect              where two curves cross\n"
    " integrate|area [x1,x2]      integrate 0,1          area under, or between two\n"
    " value x | table [x1,x2,s]   value 2.5              y and dy/dx; a table\n"
    " describe                    describe               the graph in words\n"
    "More: help functions|sin, figure, axes, :p, sums, #, keys, variables, errors\n";

// The functions' topic: the named functions of the operation table, in the
// order of the alphabet and in rows shorter than the text window, then the
// text after them.
constexpr char functions_before[] = "Functions:";
// Starts with a comma and a line end, so the list of names ends with a comma and the closing text
// begins on a new row.
constexpr char functions_after[] =
    ",\n"
    "each of one argument in brackets; ln is the natural logarithm, log the one to\n"
    "base 10; angles in radians (multiply degrees by :c, pi/180 to 9 digits).\n"
    "a mod b and a div b: remainder and whole quotient. Operators + - * / ^, and\n"
    "! after a number for its factorial. ^ goes from left to right (2^3^2 is 64)\n"
    "and binds more tightly than a function or a minus before it: sin(x)^2 is\n"
    "sin(x^2) and -x^2 is -(x^2); write (sin(x))^2 for the square of the sine.\n"
    "Example: a = sqrt(16)+sin(90*:c)   gives 5\n";
// Used by make_functions_help as the widest row the name list may reach, the trailing comma
// included.
constexpr std::size_t longest_row = 79;  // a row of 80 would wrap before its line end

// A hand-written length count. Unlike std::strlen, it can run in constant evaluation, so both the
// array size and the text can be built at compile time.
constexpr std::size_t text_length(const char* text) {
    std::size_t length = 0;
    while (text[length] != '\0') ++length;
    return length;
}

// Strict order by character value: it stops at the first differing character or at the end of a. A
// proper prefix comes before the longer name ("sin" before "sinh"), and equal strings give false.
// Both properties are needed by the selection in make_functions_help.
constexpr bool before_in_alphabet(const char* a, const char* b) {
    while (*a != '\0' && *a == *b) ++a, ++b;
    return *a < *b;
}

// Exact size of the functions text: the two fixed parts, the terminator, and one separator (blank
// or line end) plus the name for each named-function row. If two rows carry the same keyword, the
// name is written once but counted twice. The size is then larger than needed, never smaller, and
// the spare bytes stay zero.
constexpr std::size_t functions_help_size() {
    std::size_t size = text_length(functions_before) + text_length(functions_after) + 1;
    // This runs in constant evaluation, so operation_rows and is_named_function must themselves be
    // usable there.
    for (const OperationRow& row : operation_rows) {
        if (is_named_function(row))
            size += 1 + text_length(row.keyword);  // a blank or line end before
    }
    return size;
}

// The array is wrapped in a struct so that a constexpr function can build it and return it by
// value, which a bare array cannot be.
struct FunctionsHelp {
    char text[functions_help_size()];
};

// Sorts the names by repeated selection rather than by a sort: each pass over operation_rows takes
// the smallest name strictly after the one written last. That costs one pass per name, all at
// compile time. The result is the opening word, the names wrapped into rows, and then the closing
// text.
constexpr FunctionsHelp make_functions_help() {
    // The braces value-initialise every byte, which constant evaluation requires before any write.
    // This also leaves zeros in any spare bytes past the terminator.
    FunctionsHelp help{};
    std::size_t at = 0;
    for (const char* c = functions_before; *c != '\0'; ++c) help.text[at++] = *c;
    // The first row already holds the opening word, so wrapping counts from its length, not from
    // 0.
    std::size_t column = at;
    const char* previous = "";  // the names in order: each the first after the one before
    // Ends when no name lies strictly after the last one written. A keyword that appears in
    // several rows is therefore written once, because an equal name is never "after" itself.
    for (;;) {
        const char* next = nullptr;
        for (const OperationRow& row : operation_rows) {
            // Keeps the smallest candidate so far: a named function, strictly after previous, and
            // before the current best.
            if (is_named_function(row) && before_in_alphabet(previous, row.keyword) &&
                (next == nullptr || before_in_alphabet(row.keyword, next))) {
                next = row.keyword;
            }
        }
        // No name remains after the last one written, so the list is complete.
        if (next == nullptr) break;
        std::size_t length = text_length(next);
        // the line keeps room for the comma after the last name
        if (column + 1 + length + 1 > longest_row) {
            // The line end takes the place of the blank, so the name starts its row at column 0
            // and the column afterwards equals its length.
            help.text[at++] = '\n';
            column = 0;
        } else {
            help.text[at++] = ' ';
            ++column;
        }
        // Every write here stays within functions_help_size(), which counted one separator and the
        // name for each row.
        for (std::size_t i = 0; i < length; ++i) help.text[at++] = next[i];
        column += length;
        previous = next;
    }
    // Appended directly after the last name, so its leading comma lands in the column the wrapping
    // test kept free.
    for (const char* c = functions_after; *c != '\0'; ++c) help.text[at++] = *c;
    // With distinct names, at is exactly the counted size minus one here.
    help.text[at] = '\0';
    return help;
}

// Built in constant evaluation: a write past the array's end would be undefined behaviour there,
// which makes the program fail to compile instead of overrunning at run time.
constexpr FunctionsHelp functions_help = make_functions_help();

// One entry of the topics table. A request matches an entry when its word equals one of the
// blank-ended words.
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
    {"param ",
     "param v;X;Y;v1,v2[,x1,x2,y1,y2]     param t;cos(t);sin(t);0,6.3\n"
     "Draws the point (X, Y) as v runs from v1 to v2, in steps fine enough that no\n"
     "pixel is skipped where the curve is continuous; a jump lifts the pen. Without\n"
     "x1,x2,y1,y2 the ranges are found by sampling, as plot finds its vertical one.\n"
     "value, table, describe, roots (x = 0, y = 0) and extrema (of x, of y) answer\n"
     "by v, roots and extrema with proven bounds; trace walks v. intersect,\n"
     "integrate and area ask about curves y = f(x) and leave it out. overparam adds\n"
     "one. On a polar curve integrate gives the area its radius sweeps, R^2/2 by v.\n"
     "After param t;sin(3*t);sin(4*t);0,6.28318530717959, value 0.5 gives\n"
     "  x = 0.997494986604054 +/- 1.0e-015\n"
     "  y = 0.909297426825682 +/- 8.9e-016\n"},
    {"polar ",
     "polar v;R;v1,v2[,x1,x2,y1,y2]       polar t;cos(4*t);0,6.3\n"
     "Draws the point at distance R from the origin in the direction v (radians),\n"
     "(R cos v, R sin v), as v runs from v1 to v2, as param draws its curves.\n"
     "Without x1,x2,y1,y2 the ranges are found by sampling and one of them widened\n"
     "so that both have one scale: a circle is round on a 4:3 monitor.\n"
     "After polar t;1+cos(t);0,6.28318530717959, describe says:\n"
     "  It is closed: it ends where it starts, at (2, 0).\n"
     "  It reaches x from -0.25 to 2 and y from -1.29904 to 1.29904.\n"},
    {"overparam overpolar ",
     "overparam v;X;Y[;v1,v2]   overpolar v;R[;v1,v2]   overpolar t;0.5;0,6.3\n"
     "Adds a parametric or polar curve to the graph and asks its colour as over\n"
     "does. Without v1,v2 the parameter runs over the range of the graph's last\n"
     "parametric or polar curve, or else over the frame's horizontal range.\n"
     "After polar t;cos(4*t);0,6.28318530717959 and overpolar t;0.5, describe says:\n"
     "  Curve 2, r = 0.5, in white, added by overpolar, for t from 0 to 6.28319.\n"},
    {"zoom ",
     "zoom x1,x2[,y1,y2] | in [F] | out [F] | back | (alone)   zoom 0,5\n"
     "Draws every curve of the graph again on new ranges, numbers as plot reads\n"
     "them; with x1,x2 alone the vertical range is found over all curves. in and\n"
     "out scale about the centre by F (2); back returns to the frame before (the\n"
     "last 64 are kept, until the next plot or cfit); zoom alone shows the ranges.\n"
     "A zoomed frame is labelled at steps of 1, 2 or 5 times a power of ten.\n"},
    {"trace ",
     "trace [v]                           trace\n"
     "A cursor on the first curve; the last row reads x and y (all 15 digits at a\n"
     "root, extremum or intersection it snaps to within two columns). Left/Right\n"
     "one column (Shift: ten), Up/Down the curve, Home/End the ends, past an end the\n"
     "frame pans, + and - zoom about it; Enter keeps x in v (the curve's variable),\n"
     "Escape leaves. In the window, the terminal and the page. On a parametric or\n"
     "polar curve a step is a 560th of its parameter's range, the row reads t, x\n"
     "and y, the ends are the range's and Enter keeps t.\n"},
    {"slide ",
     "slide v x1,x2[,step]                slide a 0,5\n"
     "Binds v, a variable the curves use, to keys: Left/Right change it by the step\n"
     "(a fiftieth of the range when none is given; Shift: ten steps), Home/End go to\n"
     "x1 and x2, and every curve is drawn again with it on the same frame while the\n"
     "last row reads v. Enter keeps the value (roots, describe and the rest then\n"
     "answer for it); Escape puts back the value before. A value outside the range\n"
     "starts at x1. In the window, the terminal, the page and the plain lines. A\n"
     "slider beside the value moves with it: its knob follows a drag of the mouse\n"
     "(window, page, a terminal that reports it), and a click puts the value there.\n"
     "Example: a = 1, plot x;a*sin(x);-10,10,-5,5, slide a 0,5, then Right twice:\n"
     "the curve is drawn as 1.2*sin(x) and the last row reads a = 1.2.\n"},
    {"animate ",
     "animate v x1,x2[,seconds]           animate a 0,5,2\n"
     "Sweeps v, a variable the curves use, from x1 to x2 over the seconds given (3\n"
     "when none are, at most 60), every curve drawn again at each step; any key\n"
     "stops it, and v keeps the value reached, which the dialogue then shows. In\n"
     "the plain lines: ten steps, a line each. In the window, terminal and page.\n"},
    {"fit ",
     "fit FILE [degree N] [origin] [columns X,Y[,W]] [residuals|band]   fit data.csv\n"
     "fit FILE model EXPR [start a=V,b=V...] [residuals|band]\n"
     "both: [columns ...] [skip missing]\n"
     "Fits a least-squares polynomial, x^0 to x^N, to numbers split by blanks, tabs\n"
     "or commas, or by semicolons with decimal commas (# comments, one header line,\n"
     "quoted fields); skip missing leaves out rows with an empty, NA or nan cell.\n"
     "Without degree N (0-20) the degree is chosen by F-tests at 5 % and the table\n"
     "shown; origin leaves out x^0; columns picks x, y and weight (default 1,2 and\n"
     "3 when present). Prints each coefficient with its standard error to 15\n"
     "digits, R^2, adjusted R^2, the residual SD, the degrees of freedom (and chi^2\n"
     "with weights) and draws the data and curve; residuals draws the residuals,\n"
     "band the 95 % band.\n"
     "fit selftest fits the NIST reference sets it carries: each to 12 digits.\n"
     "model fits any formula in x; its other letters are the parameters, found by\n"
     "Levenberg-Marquardt from 1 or start: fit d.csv model a*exp(-b*x) start b=0.1\n"
     "A fit that does not converge says so and shows the best point reached: start\n"
     "nearer the data (plot the model over it), or fit a simpler model first and\n"
     "start from its numbers. A model longer than a line calls #1 to #9 (store).\n"
     "Example: fit examples/cubic.csv   chooses degree 3 and prints\n"
     "x^3  = 0.509371985958026       standard error 0.00372677298321432\n"},
    {"figure ",
     "figure colour|grey                  figure grey   or   figure colour\n"
     "How SVG and PDF captures draw the curves: in the colours of the PNG image\n"
     "(colour, as the program starts) or in greys, for a journal printed without\n"
     "colour. Either way the figure is a single column's width with 8 pt text,\n"
     "ticks at 1, 2 or 5 times a power of ten and a light grey grid.\n"},
    {"axes ",
     "axes log x|log y|log xy|linear      axes log xy\n"
     "The axes of the graphs plot draws after it, until the next axes (linear as\n"
     "the program starts); the graph on the screen keeps its own. A logarithmic\n"
     "axis spaces values by their logarithm: on axes log xy, plot x;x^3;1,1000 is\n"
     "a straight line. Its grid and labels stand at the powers of ten (0.01, 1,\n"
     "100, 1e5), at 1, 2 and 5 times them on a range holding fewer than three.\n"
     "Its range must lie above 0; the automatic vertical range takes the values\n"
     "above 0 and widens them to powers of ten. axes alone says what plot draws on.\n"},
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
    {"roots ",
     "roots [x1,x2]                       roots   or   roots 0,2\n"
     "Lists where each curve of the graph is 0, across the frame or from x1 to x2,\n"
     "and marks those places on the graph, proven for the curve itself. x = V +/- B:\n"
     "one simple root between V - B and V + B. multiple: a proven change of sign\n"
     "that may hold several. touching: within rounding of 0, no proven change.\n"
     "zero from A to B: exactly 0 there. undecided: not decided, a root may lie\n"
     "there. Jumps, holes and poles are never roots. At most 100 a curve, then how\n"
     "many more. After plot x;x^2-2;-3,3 it gives\n"
     "  x = -1.4142135623731 +/- 5.4e-015   and   x = 1.4142135623731 +/- 5.4e-015\n"},
    {"extrema ",
     "extrema [x1,x2]                     extrema   or   extrema 0,3\n"
     "Lists each curve's local minima and maxima, the roots of its slope found as\n"
     "roots finds them, with the bound of x and the value's bound there; the ends\n"
     "of the range are not extrema. After plot x;x^3-3*x;-3,3 it gives\n"
     "  maximum: x = -1 +/- 0, y = 2 +/- 0      minimum: x = 1 +/- 0, y = -2 +/- 0\n"},
    {"intersect ",
     "intersect [x1,x2]                   intersect\n"
     "Lists where each two curves of the graph cross, with bounds, and marks them.\n"
     "After plot x;x^3-3*x;-3,3 and over x;x it gives\n"
     "  x = -2 +/- 0, y = -2   x = 0 +/- 0, y = 0   x = 2 +/- 0, y = 2\n"},
    {"value ",
     "value x                             value 2.5\n"
     "Each curve's value at x and its derivative there, each with a proven bound;\n"
     "x may be an expression (value :p/4). After plot x;sin(x);-10,10, value 2.5\n"
     "gives sin(x): y = 0.598472144103957 +/- 1.0e-015,\n"
     "dy/dx = -0.801143615546934 +/- 8.9e-016\n"},
    {"table ",
     "table [x1,x2,step]                  table   or   table 0,1,0.25\n"
     "A table of x and every curve's value: the frame's range in 10 steps, or from\n"
     "x1 to x2 in 10 steps, or by the step given (at most 1000 rows).\n"},
    {"integrate ",
     "integrate [x1,x2]                   integrate   or   integrate 0,1\n"
     "The integral of each curve across the frame, or from x1 to x2, as V +/- E:\n"
     "the exact integral of the curve, its numbers as the program reads them, lies\n"
     "between V - E and V + E, proven on Taylor series with their remainders. Where\n"
     "the curve may be undefined inside (a pole, a hole) no number is given; jumps\n"
     "and kinks are taken in. A question too long for its budget says so and gives\n"
     "the bound it reached. Its region is shaded on the graph in the curve's colour,\n"
     "light above the axis and dark below (hatched where that is the curve's own);\n"
     "the next plot clears it. After plot x;4/(1+x^2);0,1 it gives\n"
     "  integral of 4/(1+x^2) from 0 to 1 = 3.14159265358979 +/- 6.3e-015\n"},
    {"area ",
     "area [x1,x2]                        area   or   area 0,1\n"
     "The area between each two curves of the graph, the integral of |f - g|, with\n"
     "its proven bound as integrate gives it, and where they cross, as intersect\n"
     "finds it; the region between them is shaded in the first curve's colour.\n"
     "After plot x;x^2;0,1 and over x;x it gives\n"
     "  area between x^2 and x from 0 to 1 = 0.166666666666666 +/- 1.9e-015\n"},
    {"describe ",
     "describe\n"
     "The graph in sentences: the ranges, and for each curve its colour, where it\n"
     "is undefined or leaves the frame, its roots, extrema, poles and inflection\n"
     "points, where it rises and falls and its values at the ends.\n"
     "After plot x;x^2-1;-2,2 it says: Its roots are at x = -1 and x = 1.\n"},
    {"implicit ",
     "implicit f=g[;x1,x2,y1,y2]          implicit x^2+y^2=1;-2,2,-1.5,1.5\n"
     "The curve f = g in x and y, or the region f<g (also <=, >, >=) shaded blue\n"
     "with its boundary drawn as the curve: on the ranges given, else over the\n"
     "graph on screen in yellow, else on -10,10,-10,10. Each pixel is proven from\n"
     "enclosures of f-g over its square: lit only where the curve passes (a sign\n"
     "change where f-g is continuous, or an exact zero), dark only where it cannot;\n"
     "a pixel neither proof reaches is drawn light magenta and counted. The whole\n"
     "plane is the curve 0*(2*x+y)=3*0. describe repeats the counts.\n"
     "After implicit abs(x)+abs(y)=2;-3,3,-3,3 it says\n"
     "  every pixel is proven.\n"},
    {"errors ",
     "Errors: 00 no command (an expression needs \"v = \" before it)  01 syntax\n"
     "02 number too large or small  03 outside a function's domain  04 argument\n"
     "too large  05 near infinity  06 division by zero  07 expression syntax\n"
     "09 sum or product syntax  10 no such stored function  11/12 horizontal or\n"
     "vertical range  13 data file format  14 cannot create file  15 no data file\n"
     "03 and 04 name a function as the mathematical library does: log for ln, log10\n"
     "for log, pow for ^.\n"},
    {"functions ", functions_help.text},
    {": :c :e :p constants ",
     "Constants, read with \":\": :p is pi to 12 digits (3.14159265358), :e is e\n"
     "(2.718281828459), :c is pi/180 to 9 digits (0.017453293), one degree in\n"
     "radians: sin(30*:c) gives 0.500000012, sin(30*:p/180) 0.5. They cannot be\n"
     "assigned.   Example: a = 2*:p   gives 6.28318531\n"},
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
     "Trace mode (trace): Left/Right, Shift-Left/Right by ten, Up/Down the curve,\n"
     "Home/End, + and - zoom, Enter keeps x, Escape leaves. The mouse over the graph\n"
     "(window, page, a terminal that reports it): its point is shown; the wheel\n"
     "zooms about it; drag a box to zoom to it; click a curve to trace it there;\n"
     "the right button goes zoom back.\n"
     "Shift-PageUp/PageDown, or the wheel over the dialogue, page back through it.\n"
     "To hear the graph: F8 plays it (window, page), or capture g.wav and play the\n"
     "file. TARVEX_DISPLAY=plain writes only plain lines, for screen readers and\n"
     "braille displays.\n"},
    {"variables variable ",
     "Variables a to z hold numbers, 0 at the start; v = expression assigns one,\n"
     "show v shows it, show all all of them.   Example: r = 2, then a = :p*r^2\n"
     "gives 12.5663706\n"},
};

// Skips spaces only. A tab is treated as part of a word.
const char* skip_blanks(const char* text) {
    while (*text == ' ') ++text;
    return text;
}

// Whether `word` (of `length` characters) is one of the blank-ended `words`.
bool lists_word(const char* words, const char* word, std::size_t length) {
    // Steps from word to word with strchr(at, ' ') + 1, which depends on every word in the list
    // ending with a blank. Comparing the first length characters and then requiring a blank makes
    // the match exact, not a prefix. Example: "over" against "overparam overpolar " matches the
    // first four characters, but at[4] is 'p', so that topic is skipped and "over" finds its own.
    for (const char* at = words; *at != '\0'; at = std::strchr(at, ' ') + 1) {
        if (std::strncmp(at, word, length) == 0 && at[length] == ' ') return true;
    }
    return false;
}

// A word counts only when the keyword match covers all of it. A longer word that merely begins
// with a function's name is not taken as that function.
bool is_function_name(const char* word, std::size_t length) {
    int matched = 0;
    return match_keyword(function_names(), word, &matched) != 0 &&
           static_cast<std::size_t>(matched) == length;
}

// Topics are searched before function and stored names, so a word listed by a topic gets that
// topic even if it is also a function's name. Example: "sinh", listed by no topic, goes to the
// functions text.
const char* topic_text(const char* word, std::size_t length) {
    for (const HelpTopic& topic : topics) {
        if (lists_word(topic.words, word, length)) return topic.text;
    }
    // A name stands for its kind: sin for the functions, #2 for the stored ones.
    if (is_function_name(word, length)) return topic_text("functions", 9);
    // Only #1 to #9 qualify. "#0" and "#10" get no topic, and "#" alone is found directly as a
    // listed word.
    if (length == 2 && word[0] == '#' && word[1] >= '1' && word[1] <= '9')
        return topic_text("#", 1);
    return nullptr;
}

}  // namespace

// Returns false for lines that are not help requests, so the caller treats them as before. Returns
// true whenever it has written a text, including the sentence for an unknown topic.
bool answer_help_request(const char* line) {
    const char* argument = nullptr;
    // Unlike "help", "?" needs no blank after it: "?plot" asks for the plot topic.
    if (line[0] == '?') {
        argument = skip_blanks(line + 1);
    } else if (std::strncmp(line, "help", 4) == 0 && (line[4] == ' ' || line[4] == '\0')) {
        argument = skip_blanks(line + 4);
    } else {
        return false;  // 'helpx' is none
    }
    // The first word of the argument, which starts after any blanks. Its end is the first blank or
    // the end of the line.
    std::size_t length = std::strcspn(argument, " ");
    // Blanks after the first word are allowed ("help plot  "), but any further word makes the line
    // no request. So does an '=' anywhere in it.
    if (*skip_blanks(argument + length) != '\0' || std::strchr(argument, '=') != nullptr) {
        return false;  // 'help plot x', 'help = 3': no request
    }
    // "help", "?", "help ?" and "? ?" all show the command list.
    if (length == 0 || (length == 1 && argument[0] == '?')) {
        out_long_text(command_list);
        return true;
    }
    const char* text = topic_text(argument, length);
    if (text == nullptr) {
        // The word is copied because trailing blanks may follow it in the line. Copying up to
        // length drops them from the quoted name, e.g. "help xyz  " quotes "xyz".
        char word[line_buffer_size];
        std::memcpy(word, argument, length);
        word[length] = '\0';
        // The extra 200 characters hold the fixed wording around the quoted word.
        char sentence[line_buffer_size + 200];
        format_text(sentence, sizeof sentence,
                    "There is no help on \"%s\". Try help with a command word, or errors,\n"
                    "functions (or a function's name), :p, sums, #, keys or variables.\n",
                    word);
        // An unknown topic is still answered here, so the line is not reported as an unrecognised
        // command.
        out_long_text(sentence);
        return true;
    }
    // Sent through the pager like every other help text, so long topics such as fit are read a
    // window at a time.
    out_long_text(text);
    return true;
}
