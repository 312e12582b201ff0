// display/scroll_back.h: the dialogue's last 1,000 lines, kept as the text
// window showed them, and the look back through them in the window's rows
// (Shift-PageUp and Shift-PageDown, or PageUp and PageDown, at the prompt).
#pragma once

#include <cstddef>

#include "display/typed_input.h"

constexpr int scroll_back_lines = 1000;

// Adds text written to the dialogue window: "\n" ends a line, "\r" goes back
// to its start, and a line wraps at the window's width as on the screen.
void keep_scroll_back(const char* text, std::size_t length, int width);
// Lines kept, and line `back` (0 the newest, which may be unfinished).
int scroll_back_count();
const char* scroll_back_line(int back);
void reset_scroll_back();

// After `key` (key_scroll_back or key_scroll_forward) at the prompt: pages
// through the kept lines in the dialogue window's rows until a key that is
// neither, then gives the window back as it was and returns that key (-1 at
// the end of input). A wheel step over the dialogue window pages as those
// keys do; any other pointer event is passed over and the look back stays.
int look_back(int key, WaitForKey wait_for_key);
