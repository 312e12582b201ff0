// display/front_end.cpp: the front end in use, and none until one is set.
#include "display/front_end.h"

#include "display/screen.h"

namespace {

// Each does nothing: a key read gives -1 and a line read gives end_of_input, so input ends at once
// until a front end is set.
void present_nothing(const Screen&) {}
void write_no_dialogue(const char*, std::size_t) {}
int read_no_key(bool) { return -1; }
LineRead read_no_line(char*, std::size_t, LineKind) { return LineRead::end_of_input; }
void restore_nothing() {}

const FrontEnd no_front_end = {
    "none", present_nothing, write_no_dialogue, read_no_key, read_no_line, restore_nothing, nullptr,
};

const FrontEnd* current_front_end = &no_front_end;

}  // namespace

const Screen& shown_screen() { return screen; }

const FrontEnd& front_end() { return *current_front_end; }

void set_front_end(const FrontEnd* front) {
    // nullptr falls back to no_front_end, so front_end() always has one to return.
    current_front_end = front != nullptr ? front : &no_front_end;
}
