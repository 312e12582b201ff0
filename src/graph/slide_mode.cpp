// graph/slide_mode.cpp: slide and animate. A value is set in the workspace's
// variable and the whole model drawn again on the same frame, so that every
// question asked afterwards (roots, describe) reads the value left there.
// The dialogue's last row holds the readout while the mode lasts, and on
// its right a slider drawn over the range, whose knob the pointer drags or
// puts where it clicks; a front end that shows no screen writes the readout
// as a line, with the span the first curve using the variable takes on the
// frame.
#include "graph/slide_mode.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "display/display.h"
#include "display/front_end.h"
#include "display/pointer.h"
#include "display/screen.h"
#include "display/typed_input.h"
#include "expr/number_format.h"
#include "expr/postfix_code.h"
#include "expr/report.h"
#include "expr/workspace.h"
#include "graph/graph_model.h"
#include "graph/range_reader.h"
#include "graph/redraw.h"
#include "graph/zoom.h"
#include "layout/screen_state.h"

namespace {

constexpr int long_step = 10;             // steps, with Shift
constexpr int frames_per_second = 30;     // of animate's sweep
constexpr int frames_read_as_lines = 10;  // a sweep told in lines: one a tenth
constexpr int all_digits = 15;

// The slider in the readout row: its track's ends in pixels, at the middle
// of the text columns 32 and 78 (the readout's text stays left of them), the
// knob's half width, and how far beside the track a press still takes it.
constexpr int cell_width = 8;
constexpr int track_left = 31 * cell_width + cell_width / 2;
constexpr int track_right = 77 * cell_width + cell_width / 2;
constexpr int knob_half = 2;
constexpr int track_reach = cell_width;
constexpr int track_colour = light_grey;
constexpr int knob_colour = light_green;

// What a command gives after its name: the variable, x1, x2 and the third
// value (step or seconds) when given.
struct SliderArguments {
    int variable;
    double low, high;
    double third;
    bool third_given;
};

// Whether the single-letter name `variable` stands in `code` as a name of its
// own (not a letter of a function's name), a sequence's text included.
bool code_names_variable(const char* code, int variable) {
    char letter = static_cast<char>('a' + variable);
    for (const char* p = code; *p != '\0'; ++p) {
        bool alone = *p == letter && (p == code || !is_lower(p[-1])) && !is_lower(p[1]);
        if (alone) return true;
    }
    return false;
}

// Whether a curve uses `variable` other than as the variable it is drawn
// over; a curve that refers to a stored expression (#) may use it there.
bool curves_use_variable(int variable) {
    for (int k = 0; k < model_curve_count(); ++k) {
        const ModelCurve& curve = model_curve(k);
        if (curve.variable == variable) continue;
        if (code_names_variable(curve.code, variable)) return true;
        if (std::strchr(curve.code, '#') == nullptr) continue;
        for (const char* stored : workspace.compiled) {
            if (code_names_variable(stored, variable)) return true;
        }
    }
    return false;
}

// Reads "NAME x1,x2[,third]"; false after saying what is wrong.
bool read_slider_arguments(const char* argument, SliderArguments* read) {
    while (*argument == ' ') ++argument;
    if (!is_lower(argument[0]) || argument[1] != ' ') {
        report_error(PlainMessage::slide_syntax);
        return false;
    }
    double values[3];
    int count = 0;
    if (!read_values(argument + 2, values, 3, &count)) return false;
    if (count < 2) {
        report_error(PlainMessage::slide_syntax);
        return false;
    }
    read->variable = argument[0] - 'a';
    read->low = values[0];
    read->high = values[1];
    read->third_given = count == 3;
    read->third = count == 3 ? values[2] : 0;
    return true;
}

// The checks both commands make, in the order a person meets them: the
// range, a graph, a curve that uses the variable, keys one at a time.
bool slider_allowed(const SliderArguments& read, double longest_third) {
    bool range_valid = std::isfinite(read.low) && std::isfinite(read.high) && read.low < read.high;
    bool third_valid = !read.third_given || (read.third > 0 && read.third <= longest_third);
    if (!range_valid || !third_valid) {
        report_error(PlainMessage::slide_range_invalid);
        return false;
    }
    if (!graph_plotted_or_say_so()) return false;
    if (!curves_use_variable(read.variable)) {
        char name[2] = {static_cast<char>('a' + read.variable), '\0'};
        report_error(PlainMessage::slide_variable_unused, name);
        return false;
    }
    if (!front_end().abilities.single_keys) {
        report_error(PlainMessage::slide_needs_single_keys);
        return false;
    }
    if (!graph_on_screen()) show_graph_again();
    return true;
}

// `value` read back from its 15 significant digits: the sums of steps leave
// rounding remainders where a value as typed is meant.
double typed_value(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.*g", all_digits, value);
    return std::strtod(text, nullptr);
}

// For a front end that shows no picture: where the first curve that uses
// the variable runs on the frame, from its drawing's samples.
void append_curve_span(char* text, std::size_t size, int variable) {
    for (int k = 0; k < model_curve_count(); ++k) {
        const ModelCurve& curve = model_curve(k);
        if (curve.variable == variable || !code_names_variable(curve.code, variable)) continue;
        double lowest = HUGE_VAL, highest = -HUGE_VAL;
        for (int i = 0; i < curve.count; ++i) {
            if (!model_sample_shown(curve, i)) continue;
            lowest = std::fmin(lowest, curve.value[i]);
            highest = std::fmax(highest, curve.value[i]);
        }
        std::size_t used = std::strlen(text);
        if (lowest > highest) {
            format_text(text + used, size - used, "  %s is undefined on the frame", curve.text);
        } else {
            format_text(text + used, size - used, "  %s runs from y = %.6g to %.6g", curve.text,
                        lowest, highest);
        }
        return;
    }
}

int readout_row_top() { return (screen.window.bottom - 1) * screen.cell_height; }

// The track's pixel column of `value`.
int knob_column(const SliderRange& range, double value) {
    double fraction = std::clamp((value - range.low) / (range.high - range.low), 0.0, 1.0);
    return track_left + static_cast<int>(std::lround(fraction * (track_right - track_left)));
}

// The slider over the readout row's right part, drawn on the whole screen's
// coordinates and the drawing's settings put back after.
void draw_slider(const SliderRange& range, double value) {
    Rect clip = screen.clip;
    int origin_x = screen.origin_x, origin_y = screen.origin_y, colour = screen.colour;
    set_clip_region(0, 0, max_screen_width - 1, max_screen_height - 1);
    set_logical_origin(0, 0);
    int top = readout_row_top(), middle = top + screen.cell_height / 2;
    set_color(track_colour);
    move_to(track_left, middle);
    line_to(track_right, middle);
    for (int end : {track_left, track_right}) {
        move_to(end, middle - 2);
        line_to(end, middle + 2);
    }
    set_color(knob_colour);
    int knob = knob_column(range, value);
    for (int x = knob - knob_half; x <= knob + knob_half; ++x) {
        move_to(x, top + 2);
        line_to(x, top + screen.cell_height - 3);
    }
    set_clip_region(clip.left, clip.top, clip.right, clip.bottom);
    set_logical_origin(origin_x, origin_y);
    set_color(colour);
}

void write_readout(const SliderRange& range) {
    const int variable = range.variable;
    char text[max_text_columns * 3];
    format_text(text, sizeof text, "%c = %.*g", 'a' + variable, all_digits,
                workspace.variable[variable]);
    bool plain = front_end().abilities.plain_text;
    if (plain) append_curve_span(text, sizeof text, variable);
    text[max_text_columns] = '\0';  // one row
    draw_text_row(screen.window.bottom - screen.window.top + 1, text);
    if (!plain) draw_slider(range, workspace.variable[variable]);
}

// The value of the grid nearest the track's pixel column `x`.
double value_at_column(const SliderRange& range, int x) {
    double fraction = static_cast<double>(x - track_left) / (track_right - track_left);
    double value = range.low + std::clamp(fraction, 0.0, 1.0) * (range.high - range.low);
    double nearest = range.low + std::round((value - range.low) / range.step) * range.step;
    return std::clamp(typed_value(nearest), range.low, range.high);
}

// Where a pointer event puts the knob: a drag over the track, or the first
// button let go on it (a click, or the end of a drag begun elsewhere).
bool pointer_value(const SliderRange& range, double* value) {
    PointerEvent event;
    if (!take_pointer_event(&event)) return false;
    bool let_go = event.action == PointerAction::box || event.action == PointerAction::click;
    bool dragged = event.action == PointerAction::move && event.held;
    if (!let_go && !dragged) return false;
    int x = let_go ? event.x2 : event.x, y = let_go ? event.y2 : event.y;
    int top = readout_row_top();
    bool on_track = y >= top && y < top + screen.cell_height && x >= track_left - track_reach &&
                    x <= track_right + track_reach;
    if (!on_track) return false;
    *value = value_at_column(range, x);
    return true;
}

void clear_readout() { draw_text_row(screen.window.bottom - screen.window.top + 1, ""); }

// The value kept, said in the dialogue as trace says the x it keeps.
void say_value(int variable) {
    char text[64];
    format_text(text, sizeof text, "%c = %.15g\n", 'a' + variable, workspace.variable[variable]);
    out_text(text);
}

// Whether the graph was drawn again: the value changed.
bool set_value(int variable, double value) {
    if (workspace.variable[variable] == value) return false;
    redraw_with_value(variable, value);
    return true;
}

// The keys of slide until Enter or Escape.
void follow_keys(const SliderRange& range) {
    const int variable = range.variable;
    const double before = workspace.variable[variable];
    InterestMark* marks = graph_model.interest_marks;
    const int mark_count = graph_model.interest_count;
    std::vector<InterestMark> kept_marks(marks, marks + mark_count);
    // a value outside the range starts at the range's end below
    bool redrawn = false;
    if (!(before >= range.low && before <= range.high)) redrawn = set_value(variable, range.low);
    for (;;) {
        write_readout(range);
        int key = read_key();
        double value = workspace.variable[variable];
        double next = value;
        switch (key) {
            case key_left:
                next = slider_value_after(range, value, -1);
                break;
            case key_right:
                next = slider_value_after(range, value, 1);
                break;
            case key_shift_left:
                next = slider_value_after(range, value, -long_step);
                break;
            case key_shift_right:
                next = slider_value_after(range, value, long_step);
                break;
            case key_home:
                next = range.low;
                break;
            case key_end:
                next = range.high;
                break;
            case key_pointer:
                pointer_value(range, &next);
                break;
            case key_enter:
            case key_escape:
            case key_interrupt:
                clear_readout();
                if (key != key_enter) workspace.variable[variable] = before;
                if (redrawn && workspace.variable[variable] == before) {
                    // back at the value before: the points found for it hold again
                    std::copy(kept_marks.begin(), kept_marks.end(), marks);
                    graph_model.interest_count = mark_count;
                    redraw_graph(model_ranges());
                }
                if (key == key_enter) say_value(variable);
                return;
            default:
                break;  // no key of slide
        }
        if (set_value(variable, next)) redrawn = true;
    }
}

// The sweep of animate, `frames` steps over `seconds`, until a key.
void sweep(const SliderArguments& read, double seconds, int frames) {
    const SliderRange range = {read.variable, read.low, read.high, read.high - read.low};
    using clock = std::chrono::steady_clock;
    const auto start = clock::now();
    for (int frame = 0; frame <= frames; ++frame) {
        double fraction = static_cast<double>(frame) / frames;
        double value = frame == frames ? read.high : read.low + (read.high - read.low) * fraction;
        set_value(read.variable, typed_value(value));
        write_readout(range);
        if (frame == frames) break;
        auto due = start + std::chrono::duration<double>(seconds * (frame + 1) / frames);
        double wait = std::chrono::duration<double>(due - clock::now()).count();
        if (read_key_within(std::fmax(wait, 0)) != 0) break;
    }
    clear_readout();
    say_value(read.variable);
}

}  // namespace

double slider_value_after(const SliderRange& range, double value, int steps) {
    // the grid's index at `value`, a hair either way taken as on it
    double position = (value - range.low) / range.step;
    constexpr double hair = 1e-9;
    double index =
        steps > 0 ? std::floor(position + hair) + steps : std::ceil(position - hair) + steps;
    double next = typed_value(range.low + index * range.step);
    return std::clamp(next, range.low, range.high);
}

void redraw_with_value(int variable, double value) {
    workspace.variable[variable] = value;
    graph_model.interest_count = 0;
    redraw_graph(model_ranges());
}

void slide_command(const char* argument) {
    SliderArguments read;
    if (!read_slider_arguments(argument, &read)) return;
    double widest = read.high - read.low;
    if (!slider_allowed(read, widest)) return;
    SliderRange range = {read.variable, read.low, read.high,
                         read.third_given ? read.third : widest / default_slide_steps};
    set_pointer_keys_wanted(true);
    follow_keys(range);
    set_pointer_keys_wanted(false);
}

void animate_command(const char* argument) {
    SliderArguments read;
    if (!read_slider_arguments(argument, &read)) return;
    if (!slider_allowed(read, longest_animation_seconds)) return;
    double seconds = read.third_given ? read.third : default_animate_seconds;
    int frames = front_end().abilities.plain_text
                     ? frames_read_as_lines
                     : std::max(1, static_cast<int>(std::lround(seconds * frames_per_second)));
    sweep(read, seconds, frames);
}
