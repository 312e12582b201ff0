// commands/show.cpp: the show command: one variable or one stored function in
// the dialogue, the framed boxes of all stored functions and of all variables
// over the graph area, and the redraw of the current graph.
// The boxes are written with the whole-screen text window and leave the
// dialogue window and its text position as they found them.
#include "commands/show.h"

#include <cstring>

#include "display/display.h"
#include "expr/number_format.h"
#include "expr/report.h"
#include "expr/workspace.h"
#include "graph/redraw.h"
#include "layout/screen_layout.h"
#include "layout/screen_state.h"

namespace {

// Single-line box characters of code page 437, one byte each.
constexpr char box_top_left = static_cast<char>(218);
constexpr char box_horizontal = static_cast<char>(196);
constexpr char box_top_right = static_cast<char>(191);
constexpr char box_vertical = static_cast<char>(179);
constexpr char box_bottom_left = static_cast<char>(192);
constexpr char box_bottom_right = static_cast<char>(217);

constexpr int box_width = 80;

// Writes "left", 78 horizontal lines and "right" across screen row `row`.
void write_border_row(int row, char left, char right) {
    char cells[box_width + 1];
    std::memset(cells, box_horizontal, box_width);
    cells[0] = left;
    cells[box_width - 1] = right;
    cells[box_width] = '\0';
    set_text_position(row, 1);
    out_text(cells);
}

// Writes `text` across screen row `row`, cut or filled with blanks to 79
// columns, with the right edge of the box in column 80 and nothing beyond.
void write_framed_row(int row, const char* text) {
    char cells[box_width + 1];
    std::size_t length = std::strlen(text);
    if (length > box_width - 1) length = box_width - 1;
    std::memset(cells, ' ', box_width);
    std::memcpy(cells, text, length);
    cells[box_width - 1] = box_vertical;
    cells[box_width] = '\0';
    set_text_position(row, 1);
    out_text(cells);
}

bool is_letter(char c) { return c >= 'a' && c <= 'z'; }

// Cuts the trailing blanks and leaves one of "#1".."#9", "#all", "all",
// "plot" or a single letter; anything else becomes the empty text.
void normalise_argument(char* argument) {
    std::size_t length = std::strlen(argument);
    while (length > 0 && argument[length - 1] == ' ') --length;
    argument[length] = '\0';
    bool accepted =
        (length == 2 && argument[0] == '#' && argument[1] >= '1' && argument[1] <= '9') ||
        std::strcmp(argument, "#all") == 0 || std::strcmp(argument, "all") == 0 ||
        std::strcmp(argument, "plot") == 0 || (length == 1 && is_letter(argument[0]));
    if (!accepted) argument[0] = '\0';
}

void show_function(int slot) {
    char text[expression_text_size + 16];
    format_text(text, sizeof text, "Expression %c: %s\n", '0' + slot, workspace.expression[slot]);
    out_text(text);
}

void show_variable(char letter) {
    char text[40];
    format_text(text, sizeof text, "%c = %-16.9g\n", letter, workspace.variable[letter - 'a']);
    out_text(text);
}

// The frame and the current curve alone.
void show_plot() {
    if (!graph_plotted_or_say_so()) return;  // nothing to redraw
    draw_current_graph();
}

}  // namespace

void show_command(char* argument) {
    normalise_argument(argument);
    if (argument[0] == '\0') {
        report_error(Message::command_syntax);
    } else if (std::strcmp(argument, "#all") == 0) {
        draw_function_box();
    } else if (argument[0] == '#') {
        show_function(argument[1] - '0');
    } else if (std::strcmp(argument, "all") == 0) {
        draw_variable_box();
    } else if (std::strcmp(argument, "plot") == 0) {
        show_plot();
    } else {
        show_variable(argument[0]);
    }
}

void draw_function_box() {
    note_box_drawn(ShowBox::functions);
    TextPosition saved = begin_whole_screen_text();
    write_border_row(1, box_top_left, box_top_right);
    int slot = 1;
    for (; slot <= 9 && workspace.expression[slot][0] != '\0'; ++slot) {
        char text[box_width + 1];
        format_text(text, sizeof text, "%c %d: %s", box_vertical, slot, workspace.expression[slot]);
        write_framed_row(slot + 1, text);
    }
    write_border_row(slot + 1, box_bottom_left, box_bottom_right);
    end_whole_screen_text(saved);
}

void update_variable_box(int index) {
    if (!box_shown(ShowBox::variables)) return;
    TextPosition saved = begin_whole_screen_text();
    set_text_position(index / 4 + layout::variable_box_first_row, (index % 4) * 20 + 6);
    char text[32];
    format_text(text, sizeof text, "%-14.9g", workspace.variable[index]);
    out_text(text);
    end_whole_screen_text(saved);
}

void draw_variable_box() {
    note_box_drawn(ShowBox::variables);
    TextPosition saved = begin_whole_screen_text();
    write_border_row(layout::variable_box_top, box_top_left, box_top_right);
    const double* value = workspace.variable;
    char text[160];  // four values of up to 24 characters; the row keeps 79 columns
    for (int line = 0; line < 6; ++line) {  // a-d, e-h, ... u-x
        int first = line * 4;
        format_text(text, sizeof text, "%c %c: %-16.9g %c: %-16.9g %c: %-16.9g %c: %-16.9g %c",
                    box_vertical, 'a' + first, value[first], 'a' + first + 1, value[first + 1],
                    'a' + first + 2, value[first + 2], 'a' + first + 3, value[first + 3],
                    box_vertical);
        write_framed_row(layout::variable_box_first_row + line, text);
    }
    format_text(text, sizeof text, "%c %c: %-16.9g %c: %-16.9g", box_vertical, 'y',
                value['y' - 'a'], 'z', value['z' - 'a']);
    write_framed_row(layout::variable_box_first_row + 6, text);
    write_border_row(layout::variable_box_first_row + 7, box_bottom_left, box_bottom_right);
    end_whole_screen_text(saved);
}
