// display/typed_input.cpp: keys and lines typed one key at a time, with the
// echo of the line at the text position and the cursor after it.
// The echo draws over the screen; the cells it may reach are kept beforehand
// and put back before each new echo, so Backspace leaves the screen as it was.
#include "display/typed_input.h"

#include <cstdint>
#include <cstring>

#include "display/display_internal.h"
#include "display/front_end.h"
#include "display/screen.h"

namespace {

// The cells from the text position's row to the window's last row, as they
// were before the echo: pixels across the whole width, and the cell records.
struct KeptRows {
    int first_row, last_row;  // screen rows, 1-based
    std::uint8_t pixel[max_screen_height][max_screen_width];
    std::uint8_t cell_character[max_text_rows][max_text_columns];
    std::uint8_t cell_attribute[max_text_rows][max_text_columns];
};

KeptRows kept;

// Copies the kept rows' pixels and cell records between the screen and the store.
template <typename To, typename From>
void copy_kept_rows(To& to, const From& from) {
    int first_y = (kept.first_row - 1) * screen.cell_height;
    int end_y = kept.last_row * screen.cell_height;
    std::memcpy(to.pixel[first_y], from.pixel[first_y],
                static_cast<std::size_t>(end_y - first_y) * max_screen_width);
    int rows = kept.last_row - kept.first_row + 1;
    std::memcpy(to.cell_character[kept.first_row - 1], from.cell_character[kept.first_row - 1],
                static_cast<std::size_t>(rows) * max_text_columns);
    std::memcpy(to.cell_attribute[kept.first_row - 1], from.cell_attribute[kept.first_row - 1],
                static_cast<std::size_t>(rows) * max_text_columns);
}

void keep_rows_under_echo() {
    kept.first_row = screen.window.top + screen.row - 1;
    kept.last_row = screen.window.bottom;
    copy_kept_rows(kept, screen);
}

void put_kept_rows_back() {
    copy_kept_rows(screen, kept);
    ++screen.version;
}

// The cell where the character after `length` echoed ones goes; no cursor
// when that lies past the window's last cell, where the echo stops.
CellCursor cell_after(std::size_t length) {
    int width = screen.window.right - screen.window.left + 1;
    int height = screen.window.bottom - screen.window.top + 1;
    std::size_t offset = static_cast<std::size_t>(screen.column - 1) + length;
    std::size_t row =
        static_cast<std::size_t>(screen.row) + offset / static_cast<std::size_t>(width);
    if (row > static_cast<std::size_t>(height)) return no_cursor;
    return {screen.window.top + static_cast<int>(row) - 1,
            screen.window.left + static_cast<int>(offset % static_cast<std::size_t>(width))};
}

// A line takes the characters that have a glyph to echo, and Tab, which a
// command line may hold as it may from a script.
bool belongs_in_line(int key) { return (key >= ' ' && key <= 0xFF && key != 0x7F) || key == '\t'; }

}  // namespace

bool operator==(CellCursor a, CellCursor b) { return a.row == b.row && a.column == b.column; }

CellCursor text_position_cell() { return cell_after(0); }

int read_typed_key(bool echo, WaitForKey wait_for_key) {
    int key = wait_for_key(echo ? text_position_cell() : no_cursor);
    return key == key_end_of_file ? -1 : key;
}

bool read_typed_line(char* line, std::size_t size, bool* too_long, WaitForKey wait_for_key) {
    std::size_t length = 0;  // characters kept in `line`
    std::size_t extra = 0;   // characters typed past size - 1
    keep_rows_under_echo();
    while (true) {
        int key = wait_for_key(extra == 0 ? cell_after(length) : no_cursor);
        if (key < 0 || (key == key_end_of_file && length == 0 && extra == 0)) return false;
        if (key == key_enter) break;
        if (key == key_backspace) {
            if (extra > 0) {
                --extra;
            } else if (length > 0) {
                --length;
                put_kept_rows_back();
                echo_typed_text(line, length);
            }
        } else if (belongs_in_line(key)) {
            if (length + 1 < size) {
                line[length++] = static_cast<char>(key);
                echo_typed_text(line, length);
            } else {
                ++extra;
            }
        }
    }
    if (size > 0) line[length] = '\0';
    *too_long = extra > 0;
    return true;
}
