// tests/commands/box_rows.h: expected rows of the boxes of `show`, written
// with the UTF-8 box characters and turned into the single code-page-437
// bytes that the screen's text cells hold.
#pragma once

#include <cstring>
#include <string>

inline std::string box_row(const char* drawing) {
    struct Translation {
        const char* utf8;
        char cp437;
    };
    static const Translation translations[] = {
        {"┌", static_cast<char>(218)}, {"─", static_cast<char>(196)}, {"┐", static_cast<char>(191)},
        {"│", static_cast<char>(179)}, {"└", static_cast<char>(192)}, {"┘", static_cast<char>(217)},
    };
    std::string row;
    for (const char* c = drawing; *c != '\0';) {
        bool translated = false;
        for (const auto& t : translations) {
            std::size_t length = std::strlen(t.utf8);
            if (std::strncmp(c, t.utf8, length) == 0) {
                row += t.cp437;
                c += length;
                translated = true;
                break;
            }
        }
        if (!translated) row += *c++;
    }
    return row;
}

// "┌", 78 "─", "┐" (or the bottom corners).
inline std::string border_row(const char* left, const char* right) {
    std::string drawing = left;
    for (int i = 0; i < 78; ++i) drawing += "─";
    drawing += right;
    return box_row(drawing.c_str());
}

// "│ " and `text`, filled with blanks to 79 columns, "│" in column 80.
inline std::string framed_row(const std::string& text) {
    std::string row = box_row("│ ") + text;
    row.resize(79, ' ');
    return row + static_cast<char>(179);
}
