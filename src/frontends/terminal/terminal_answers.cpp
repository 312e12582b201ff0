// frontends/terminal/terminal_answers.cpp: the answers of the terminal to start-up's
// questions, found among the bytes it sends, and the picture kind they give.
#include "frontends/terminal/terminal_answers.h"

#include <algorithm>
#include <cstring>

// The id i=31 in this query is the one take_terminal_answers checks before it believes an OK
// answer, so the two must change together.
const char kitty_question[] = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
const char terminal_questions[] =
    "\x1b[?2;1;0S"  // the largest sixel image
    "\x1b[?2026$p"  // synchronized output
    "\x1b[>0q"      // name and version
    "\x1b[16t"      // cell size
    "\x1b[c";       // attributes
const char attributes_question[] = "\x1b[c";
// Inside tmux's wrapper every ESC of the wrapped question is doubled, and ST ends the wrapper.
const char passed_on_attributes_question[] = "\x1bPtmux;\x1b\x1b[c\x1b\\";

namespace {

// An answer found: its parameters (between lead and final) and where it lies.
struct Found {
    // end is one past the final, so drop removes end - at bytes.
    std::size_t at, end;  // the answer is bytes at..end-1
    char text[128];
};

// Finds "lead PARAMETERS final" where the parameters are digits and ';' (or,
// with `any_text`, anything up to the final).
bool find_answer(const unsigned char* bytes, std::size_t length, const char* lead,
                 const char* final, bool any_text, Found* found) {
    std::size_t lead_length = std::strlen(lead);
    std::size_t final_length = std::strlen(final);
    // The first place that matches wins; a lead whose final has not come yet, or is broken off by
    // some other byte, is passed over and the scan goes on one byte further.
    for (std::size_t at = 0; at + lead_length <= length; ++at) {
        if (std::memcmp(bytes + at, lead, lead_length) != 0) continue;
        std::size_t end = at + lead_length;
        // For strings the scan stops at any ESC, so an ESC that does not begin the final rejects
        // the match.
        while (end + final_length <= length && std::memcmp(bytes + end, final, final_length) != 0 &&
               (any_text ? bytes[end] != 0x1b
                         : (bytes[end] >= '0' && bytes[end] <= '9') || bytes[end] == ';')) {
            ++end;
        }
        if (end + final_length > length || std::memcmp(bytes + end, final, final_length) != 0) {
            continue;
        }
        // Parameters longer than 127 bytes are cut in text, but found still spans the whole
        // answer, so all of it is dropped.
        std::size_t size = std::min(end - at - lead_length, sizeof found->text - 1);
        std::memcpy(found->text, bytes + at + lead_length, size);
        found->text[size] = '\0';
        found->at = at;
        found->end = end + final_length;
        return true;
    }
    return false;
}

// Later bytes move down over the answer, so typed keys keep their order.
void drop(unsigned char* bytes, std::size_t* length, const Found& found) {
    std::memmove(bytes + found.at, bytes + found.end, *length - found.end);
    *length -= found.end - found.at;
}

// The numbers of "a;b;c", at most `count`; missing ones are -1, and numbers of
// more than four digits are all 10000.
void read_numbers(const char* text, int* numbers, int count) {
    // For example "20;10" with count 2 gives 20 and 10, and "5" with count 3 gives 5, -1, -1.
    // Clamping at each digit keeps number * 10 far below int's limit.
    for (int i = 0; i < count; ++i) {
        numbers[i] = -1;
        if (*text >= '0' && *text <= '9') {
            int number = 0;
            for (; *text >= '0' && *text <= '9'; ++text) {
                number = std::min(number * 10 + (*text - '0'), 10000);
            }
            numbers[i] = number;
        }
        // An empty field, as in ";5", leaves -1 there and goes on to the next.
        if (*text != ';') {
            for (int rest = i + 1; rest < count; ++rest) numbers[rest] = -1;
            return;
        }
        ++text;
    }
}

bool is(const char* value, const char* name) {
    // An unset variable (nullptr) matches no name.
    return value != nullptr && std::strcmp(value, name) == 0;
}

bool starts_with(const char* value, const char* start) {
    return value != nullptr && std::strncmp(value, start, std::strlen(start)) == 0;
}

}  // namespace

void count_attributes_answer(TerminalAnswers* answers) {
    answers->attributes_answers = std::min(answers->attributes_answers + 1, 2);
}

void take_terminal_answers(unsigned char* pending, std::size_t* length, TerminalAnswers* answers) {
    Found found;
    int numbers[4];
    // The answer is height then width: "\x1b[6;20;10t" gives cell_height 20 and cell_width 10. A 0
    // or 65 in either field sets both to 0, and each later answer overwrites the earlier one.
    while (find_answer(pending, *length, "\x1b[6;", "t", false, &found)) {
        read_numbers(found.text, numbers, 2);
        bool usable = numbers[0] >= 1 && numbers[0] <= largest_cell_pixels && numbers[1] >= 1 &&
                      numbers[1] <= largest_cell_pixels;
        answers->cell_height = usable ? numbers[0] : 0;
        answers->cell_width = usable ? numbers[1] : 0;
        drop(pending, length, found);
    }
    // The parameters look like "i=31;OK". "i=311;OK" fails the check at text[4]. Once kitty is
    // true, a later answer cannot clear it.
    while (find_answer(pending, *length, "\x1b_G", "\x1b\\", true, &found)) {
        // Only the answer to the query, by the id it was sent with.
        const char* result = std::strchr(found.text, ';');
        bool ours = std::strncmp(found.text, "i=31", 4) == 0 &&
                    (found.text[4] == ',' || found.text[4] == ';');
        answers->kitty =
            answers->kitty || (ours && result != nullptr && std::strcmp(result, ";OK") == 0);
        drop(pending, length, found);
    }
    while (find_answer(pending, *length, "\x1b[?2;", "S", false, &found)) {
        read_numbers(found.text, numbers, 3);
        // A first number of 0 means the size was given; any other answer leaves the earlier size.
        if (numbers[0] == 0 && numbers[1] > 0 && numbers[2] > 0) {
            answers->sixel_width = numbers[1];
            answers->sixel_height = numbers[2];
        }
        drop(pending, length, found);
    }
    while (find_answer(pending, *length, "\x1b[?2026;", "$y", false, &found)) {
        // Only a first digit of 1 or 2 counts as known, and each answer overwrites the last.
        answers->synchronized = found.text[0] == '1' || found.text[0] == '2';
        drop(pending, length, found);
    }
    while (find_answer(pending, *length, "\x1bP>|", "\x1b\\", true, &found)) {
        // strncpy does not end a cut copy, so the last byte is set to the terminator, which limits
        // names to 63 bytes.
        std::strncpy(answers->name, found.text, sizeof answers->name - 1);
        answers->name[sizeof answers->name - 1] = '\0';
        drop(pending, length, found);
    }
    while (find_answer(pending, *length, "\x1b[?", "c", false, &found)) {
        count_attributes_answer(answers);
        // strtok writes into found.text, a local copy. Only a parameter that is exactly "4" means
        // sixel, so "14" does not.
        for (char* parameter = std::strtok(found.text, ";"); parameter != nullptr;
             parameter = std::strtok(nullptr, ";")) {
            if (std::strcmp(parameter, "4") == 0) answers->sixel = true;
        }
        drop(pending, length, found);
    }
}

bool picture_name_known(const char* picture) {
    // Unset and empty both count, since they leave the choice to the answers.
    return picture == nullptr || is(picture, "") || is(picture, "auto") || is(picture, "kitty") ||
           is(picture, "iterm") || is(picture, "sixel") || is(picture, "cells");
}

PictureKind choose_picture_kind(const TerminalAnswers& answers, const TerminalNames& names) {
    PictureKind requested = is(names.picture, "kitty")   ? PictureKind::kitty
                            : is(names.picture, "iterm") ? PictureKind::iterm
                            : is(names.picture, "sixel") ? PictureKind::sixel
                                                         : PictureKind::cells;
    bool chosen_by_hand = requested != PictureKind::cells || is(names.picture, "cells");
    // Inside tmux the answers are not used: "auto" gives cells, and so does "sixel" when
    // passthrough is not allowed.
    if (names.inside_tmux) {
        return chosen_by_hand && names.passthrough_allowed ? requested : PictureKind::cells;
    }
    if (chosen_by_hand) return requested;
    // Kitty's answer comes before the iTerm2 names, and those come before the sixel attribute.
    if (answers.kitty) return PictureKind::kitty;
    bool iterm_images = is(names.term_program, "iTerm.app") || is(names.term_program, "WezTerm") ||
                        is(names.term_program, "vscode") || is(names.lc_terminal, "iTerm2") ||
                        starts_with(answers.name, "iTerm2") || starts_with(answers.name, "WezTerm");
    if (iterm_images) return PictureKind::iterm;
    if (answers.sixel) return PictureKind::sixel;
    return PictureKind::cells;
}
