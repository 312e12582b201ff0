// graph/slide_mode.h: a variable that the graph's curves use, changed by keys
// (slide) or swept in time (animate), every curve drawn again on the same
// frame at each new value, the value read in the dialogue's last row.
// It reads its keys through the display, one at a time.
#pragma once

// A slider's range and step over one variable.
struct SliderRange {
    int variable;  // 0-25
    double low, high;
    double step;
};

// The step that slide takes when none is given: a fiftieth of the range.
constexpr int default_slide_steps = 50;
// The time that animate sweeps over when none is given, and the most it takes.
constexpr double default_animate_seconds = 3;
constexpr double longest_animation_seconds = 60;

// slide NAME x1,x2[,step]: Left and Right move the variable by the step
// (Shift: ten steps), Home and End to the range's ends; Enter keeps the value,
// Escape puts back the value before.
void slide_command(const char* argument);
// animate NAME x1,x2[,seconds]: the variable swept from x1 to x2; any key
// stops it, and the value reached stays.
void animate_command(const char* argument);

// The value `steps` steps of the range's grid (low + k step) beyond `value`
// in the direction of their sign, kept within the range; read to 15 digits,
// so that twelve steps of 0.1 give 1.2 as typed.
double slider_value_after(const SliderRange& range, double value, int steps);

// The variable set to `value` and every curve of the graph drawn again with
// it on the same frame; the points of interest go (they were found for the
// value before). Needs a graph on the model.
void redraw_with_value(int variable, double value);
