// tests/support/scripted_lines.h: what a person types, as whole lines, for the
// scripted front ends of the tests: a key takes the first character of a line
// (an empty line is Enter), a line is taken whole.
#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include "display/front_end.h"

// A key from the next line, or -1 when no line is left.
inline int take_scripted_key(std::deque<std::string>& lines) {
    if (lines.empty()) return -1;
    std::string line = lines.front();
    lines.pop_front();
    return line.empty() ? '\r' : static_cast<unsigned char>(line[0]);
}

// The next line, cut to size - 1 characters (too_long); end_of_input when
// none is left.
inline LineRead take_scripted_line(std::deque<std::string>& lines, char* line, std::size_t size) {
    if (lines.empty()) return LineRead::end_of_input;
    std::string text = lines.front();
    lines.pop_front();
    bool too_long = text.size() > size - 1;
    std::size_t length = too_long ? size - 1 : text.size();
    text.copy(line, length);
    line[length] = '\0';
    return too_long ? LineRead::too_long : LineRead::line;
}
