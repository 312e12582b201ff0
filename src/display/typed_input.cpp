// display/typed_input.cpp: keys and lines typed one key at a time: the line
// editor's echo at the text position, the walk through the history and its
// search (Ctrl-R), Tab's completion and its list of candidates, and Ctrl-C. The echo draws over the
// screen; the row it uses is kept beforehand and put back before each new echo, so the screen is as
// it was wherever the line has grown shorter.
#include "display/typed_input.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>

#include "display/completion.h"
#include "display/display.h"
#include "display/display_internal.h"
#include "display/front_end.h"
#include "display/history.h"
#include "display/interrupt.h"
#include "display/line_editor.h"
#include "display/pointer.h"
#include "display/screen.h"
#include "display/scroll_back.h"
#include "display/sound_key.h"

namespace {

constexpr int max_cell_height = 16;

// The text position's row as it was before the echo: its pixels and cell records.
struct KeptRow {
    int row;     // screen row, 1-based
    int column;  // the text position's column in the window, where the line starts
    std::uint8_t pixel[max_cell_height][max_screen_width];
    std::uint8_t cell_character[max_text_columns];
    std::uint8_t cell_attribute[max_text_columns];
};

// Up and Down: the line shown is a copy of a history entry or the new line,
// which is kept meanwhile. Editing a recalled line edits the copy only.
struct HistoryWalk {
    int shown;  // the entry shown; history_count() for the new line
    LineEditor new_line;
};

// Ctrl-R: each character typed narrows the search, each Ctrl-R goes on to an
// older line holding what was typed; Enter runs the line found, Escape or
// Ctrl-C goes back to the line before the search, any other key takes the
// line found and edits it.
struct HistorySearch {
    bool active;
    char text[64];  // what is searched for
    int length;
    int found;          // the entry shown; history_count() while none is
    bool failed;        // the last step found nothing further
    LineEditor before;  // the line when the search began
};

// The whole state of typed input, kept from one key to the next; one record
// so that reset_typed_input() puts all of it back as at start.
struct TypedInput {
    KeptRow kept;             // the row under the echo
    HistoryWalk walk;         // Up and Down through the history
    HistorySearch search;     // Ctrl-R's search
    LineEditor editor;        // the line being typed
    Completions completions;  // Tab's candidates for the word before the cursor
    LineEditor echoed;        // the line the last echo showed, whole
    int next_key = 0;         // a key kept for the next line; 0: none
};

TypedInput typed;

void keep_row_under_echo() {
    typed.kept.row = screen.window.top + screen.row - 1;
    typed.kept.column = screen.column;
    int first_y = (typed.kept.row - 1) * screen.cell_height;
    for (int line = 0; line < screen.cell_height; ++line) {
        std::memcpy(typed.kept.pixel[line], screen.pixel[first_y + line], max_screen_width);
    }
    std::memcpy(typed.kept.cell_character, screen.cell_character[typed.kept.row - 1],
                max_text_columns);
    std::memcpy(typed.kept.cell_attribute, screen.cell_attribute[typed.kept.row - 1],
                max_text_columns);
}

void put_kept_row_back() {
    int first_y = (typed.kept.row - 1) * screen.cell_height;
    for (int line = 0; line < screen.cell_height; ++line) {
        std::memcpy(screen.pixel[first_y + line], typed.kept.pixel[line], max_screen_width);
    }
    std::memcpy(screen.cell_character[typed.kept.row - 1], typed.kept.cell_character,
                max_text_columns);
    std::memcpy(screen.cell_attribute[typed.kept.row - 1], typed.kept.cell_attribute,
                max_text_columns);
    ++screen.version;
}

// The cells from the text position to the window's right edge.
int echo_width() { return screen.window.right - screen.window.left + 1 - (screen.column - 1); }

// Shows the part of the line its row has room for; returns the cursor's cell.
CellCursor echo_line(LineEditor* editor) {
    typed.echoed = *editor;
    int width = echo_width();
    scroll_line(editor, width);
    put_kept_row_back();
    int shown = std::min(width, editor->length - editor->scroll);
    echo_typed_text(editor->text + editor->scroll, static_cast<std::size_t>(shown));
    CellCursor start = text_position_cell();
    return {start.row, start.column + editor->cursor - editor->scroll};
}

void walk_history(LineEditor* editor, int step) {
    int target = typed.walk.shown + step;
    if (target < 0 || target > history_count()) return;
    if (typed.walk.shown == history_count()) typed.walk.new_line = *editor;
    typed.walk.shown = target;
    if (target == history_count()) {
        *editor = typed.walk.new_line;
    } else {
        set_line(editor, history_entry(target));
    }
}

// Finds the newest entry from `from` back that holds the searched text.
void search_from(int from) {
    for (int index = std::min(from, history_count() - 1); index >= 0; --index) {
        if (std::strstr(history_entry(index), typed.search.text) != nullptr) {
            typed.search.found = index;
            typed.search.failed = false;
            return;
        }
    }
    typed.search.failed = true;
}

void start_search(const LineEditor& line) {
    typed.search = {};
    typed.search.active = true;
    typed.search.before = line;
    typed.search.found = history_count();
}

// The search as it shows in the row: what is searched for, then the line
// found, the cursor where the text was found in it.
LineEditor search_as_shown() {
    LineEditor shown;
    char text[line_editor_capacity + 1];
    const char* found =
        typed.search.found < history_count() ? history_entry(typed.search.found) : "";
    std::snprintf(text, sizeof text,
                  "(%s `%s'): ", typed.search.failed ? "failed search" : "search",
                  typed.search.text);
    int prompt = static_cast<int>(std::strlen(text));
    std::snprintf(text + prompt, sizeof text - static_cast<std::size_t>(prompt), "%s", found);
    set_line(&shown, text);
    const char* at = typed.search.length > 0 ? std::strstr(found, typed.search.text) : nullptr;
    shown.cursor =
        std::min(shown.length, prompt + (at != nullptr ? static_cast<int>(at - found) : 0));
    return shown;
}

// Takes one key while the search is on. True when the line is to run now.
bool take_search_key(int key, LineEditor* line) {
    if (key == key_search) {
        search_from(typed.search.found - 1);
        return false;
    }
    if (key >= ' ' && key <= 0xFF && key != 0x7F) {
        if (typed.search.length + 1 < static_cast<int>(sizeof typed.search.text)) {
            typed.search.text[typed.search.length++] = static_cast<char>(key);
            search_from(typed.search.found);
        }
        return false;
    }
    if (key == key_backspace) {
        if (typed.search.length > 0) typed.search.text[--typed.search.length] = '\0';
        typed.search.found = history_count();
        search_from(history_count() - 1);
        return false;
    }
    typed.search.active = false;
    if (key == key_escape || key == key_interrupt) {
        *line = typed.search.before;
        return false;
    }
    if (typed.search.found < history_count()) set_line(line, history_entry(typed.search.found));
    if (key == key_enter) return true;
    edit_line(line, key);
    return false;
}
// Asks the registered source for the candidates of the word before the cursor.
void find_completions() {
    char line[line_editor_capacity + 1];
    std::memcpy(line, typed.editor.text, static_cast<std::size_t>(typed.editor.length));
    line[typed.editor.length] = '\0';
    clear_completions(&typed.completions, typed.editor.cursor);
    completion_source()(line, typed.editor.cursor, &typed.completions);
}

// The candidates under the line, as shells list them: the line as typed so
// far, the candidates in alphabetical order, then the row's text before the line (the prompt) again
// and the line edited on from there.
void list_completions() {
    put_kept_row_back();
    char text[line_editor_capacity + 2];
    std::memcpy(text, typed.editor.text, static_cast<std::size_t>(typed.editor.length));
    std::memcpy(text + typed.editor.length, "\n", 2);
    out_text(text);
    std::sort(typed.completions.candidate, typed.completions.candidate + typed.completions.kept,
              [](const char* a, const char* b) { return std::strcmp(a, b) < 0; });
    for (int i = 0; i < typed.completions.kept; ++i) {
        out_text(typed.completions.candidate[i]);
        out_text(i + 1 < typed.completions.kept ? "  " : "\n");
    }
    if (typed.completions.count > typed.completions.kept) {
        char more[64];
        std::snprintf(more, sizeof more, "and %d more\n",
                      typed.completions.count - typed.completions.kept);
        out_text(more);
    }
    char prompt[max_text_columns + 1];
    int length = std::min(typed.kept.column - 1, max_text_columns);
    for (int i = 0; i < length; ++i) {
        prompt[i] = static_cast<char>(typed.kept.cell_character[screen.window.left - 1 + i]);
    }
    prompt[length] = '\0';
    out_text(prompt);
    keep_row_under_echo();
}

// Runs `act` while a command line is typed (a pointer event's handler, the
// sound key's action); when it wrote in the dialogue (it returns true), the
// prompt is written again below and the line edited on from there, as after
// a list of completions.
template <typename Act>
void act_beside_line(Act act) {
    char prompt[max_text_columns + 1];
    int length = std::min(typed.kept.column - 1, max_text_columns);
    for (int i = 0; i < length; ++i) {
        prompt[i] = static_cast<char>(typed.kept.cell_character[screen.window.left - 1 + i]);
    }
    prompt[length] = '\0';
    put_kept_row_back();
    if (!act()) return;
    out_text(prompt);
    keep_row_under_echo();
}

}  // namespace

int key_of_control_letter(int letter) {
    switch (letter) {
        case 'a':
            return key_home;
        case 'b':
            return key_left;
        case 'c':
            return key_interrupt;
        case 'd':
            return key_end_of_file;
        case 'e':
            return key_end;
        case 'f':
            return key_right;
        case 'h':
            return key_backspace;
        case 'i':
            return key_tab;
        case 'j':
        case 'm':
            return key_enter;
        case 'k':
            return key_kill_to_end;
        case 'l':
            return key_redraw;
        case 'n':
            return key_down;
        case 'p':
            return key_up;
        case 'r':
            return key_search;
        case 'u':
            return key_kill_to_start;
        case 'w':
            return key_kill_word;
        default:
            return key_other;
    }
}

bool operator==(CellCursor a, CellCursor b) { return a.row == b.row && a.column == b.column; }

CellCursor text_position_cell() {
    return {screen.window.top + screen.row - 1, screen.window.left + screen.column - 1};
}

int read_typed_key(bool echo, WaitForKey wait_for_key) {
    while (true) {
        int key = wait_for_key(echo ? text_position_cell() : no_cursor);
        if (key == key_pointer && !(pointer_keys_wanted() && !echo)) {
            PointerEvent passed_over;
            take_pointer_event(&passed_over);
            continue;
        }
        if (!echo || key < 0 || key == key_interrupt) return key;
        if (key == key_escape) return key_interrupt;  // the question is answered by stopping
        if (key < 0x100 && key != key_end_of_file) return key;
    }
}

LineRead read_typed_line(char* line, std::size_t size, LineKind kind, WaitForKey wait_for_key) {
    bool command = kind == LineKind::command;
    if (command) start_history();
    clear_line(&typed.editor);
    typed.walk.shown = history_count();
    typed.search.active = false;
    bool interrupted = false;
    keep_row_under_echo();
    // The key before was a Tab that completed nothing more, or only what
    // several candidates share: the next Tab lists them.
    bool tab_before = false;
    while (true) {
        LineEditor searching;
        if (typed.search.active) searching = search_as_shown();
        CellCursor cursor = echo_line(typed.search.active ? &searching : &typed.editor);
        int key = typed.next_key != 0 ? std::exchange(typed.next_key, 0) : wait_for_key(cursor);
        if (key < 0) return LineRead::end_of_input;
        if (key == key_end_of_file && !typed.search.active) {
            if (typed.editor.length == 0 && typed.editor.overflow == 0)
                return LineRead::end_of_input;
            key = key_delete;
        }
        if (key == key_pointer) {
            // A wheel step over the dialogue pages through it as the keys do
            // (toward the person, with nothing looked back at, it does
            // nothing); the graph's handler takes the rest. The search passes
            // the pointer over.
            PointerEvent event;
            if (!take_pointer_event(&event) || typed.search.active) continue;
            key = dialogue_scroll_key(event);
            if (key == 0 && command && pointer_handler() != nullptr)
                act_beside_line([&event] { return pointer_handler()(event); });
            if (key != key_scroll_back) {
                tab_before = false;
                continue;
            }
        }
        if (key == key_scroll_back && !typed.search.active) {
            key = look_back(key, wait_for_key);  // the key that ended the look back counts
            if (key < 0) return LineRead::end_of_input;
            if (key == key_escape) continue;
        }
        if (key != key_tab) tab_before = false;
        if (typed.search.active) {
            if (take_search_key(key, &typed.editor)) break;
            typed.walk.shown = history_count();
        } else if (key == key_enter) {
            break;
        } else if (key == key_play_sound) {
            if (command && sound_key_action() != nullptr) act_beside_line(sound_key_action());
        } else if (command && key == key_search) {
            start_search(typed.editor);
        } else if (key == key_interrupt) {
            clear_line(&typed.editor);
            typed.walk.shown = history_count();
            if (!command) {  // the question is answered by stopping the work
                interrupted = true;
                break;
            }
            clear_interrupt();
        } else if (key == key_tab) {
            if (command && completion_source() != nullptr) {
                find_completions();
                bool completed = complete_word(&typed.editor, typed.completions);
                if (!completed && tab_before && typed.completions.count > 1) list_completions();
                tab_before = !completed || typed.completions.count > 1;
            }
        } else if (command && (key == key_up || key == key_down)) {
            walk_history(&typed.editor, key == key_up ? -1 : 1);
        } else {
            edit_line(&typed.editor, key);
        }
    }
    typed.editor.cursor = 0;  // the line from its start, as the program will write it
    echo_line(&typed.editor);
    std::size_t kept_length = std::min(static_cast<std::size_t>(typed.editor.length), size - 1);
    std::memcpy(line, typed.editor.text, kept_length);
    line[kept_length] = '\0';
    bool too_long =
        typed.editor.overflow > 0 || static_cast<std::size_t>(typed.editor.length) > size - 1;
    if (command && typed.editor.overflow == 0 && typed.editor.length < line_editor_capacity) {
        char whole[line_editor_capacity + 1];
        std::memcpy(whole, typed.editor.text, static_cast<std::size_t>(typed.editor.length));
        whole[typed.editor.length] = '\0';
        add_to_history(whole);
    }
    if (interrupted) return LineRead::interrupted;
    return too_long ? LineRead::too_long : LineRead::line;
}

void keep_key_for_next_line(int key) { typed.next_key = key; }

void reset_typed_input() { typed = {}; }

TypedLine shown_typed_line() { return {typed.echoed.text, typed.echoed.length}; }
