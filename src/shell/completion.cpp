// shell/completion.cpp: the candidates for Tab in a command line. Command
// words and function names come from the tables the program looks them up
// in; file names from the folder the typed name points into. Letters typed in
// upper case match, as the line is folded before it runs.
#include "shell/completion.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "display/completion.h"
#include "expr/compile.h"
#include "graph/file_name.h"
#include "shell/command_loop.h"

namespace {

const char* const constants[] = {":c", ":e", ":p"};

// The words a line may start with, beside the command table's.
const char* const other_line_words[] = {"help"};

// What capture writes: a capture is offered only names of its kinds (and
// folders), so that Tab never proposes to overwrite a file of another kind.
const char* const capture_extensions[] = {".png", ".pcx", ".svg", ".pdf", ".csv"};

const char* const letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool starts_with_folded(const char* text, const char* prefix, std::size_t length) {
    return strncasecmp(text, prefix, length) == 0;
}

// Every keyword of a keyword table (keyword_table.h) that starts with the
// word, `ending` after each; with `letter_codes_only`, only the entries whose
// code is a letter (the functions of one argument).
void add_keywords(const char* table, const char* word, std::size_t length, bool letter_codes_only,
                  Completions* found) {
    for (const char* entry = table; *entry != '\0'; entry += 1 + (*entry - '0')) {
        int size = *entry - '0' - 2;  // the keyword's characters
        char keyword[16];
        std::snprintf(keyword, sizeof keyword, "%.*s", size, entry + 1);
        char code = entry[1 + size + 1];
        if (letter_codes_only && !is_letter(code)) continue;
        if (starts_with_folded(keyword, word, length)) add_completion(found, keyword);
    }
}

// Whether an operand may begin at `at` in `text`: at its start, or after an
// operator, an opening bracket or a separator, blanks aside; "div" and "mod"
// are operators spelt as words.
bool opens_an_operand(const char* text, int at) {
    int previous = at - 1;
    while (previous >= 0 && text[previous] == ' ') --previous;
    if (previous < 0 || std::strchr("+-*/^\\%(;=,[{", text[previous]) != nullptr) return true;
    int word_start = previous + 1;
    while (word_start > 0 && is_letter(text[word_start - 1])) --word_start;
    const char* word = text + word_start;
    int length = previous + 1 - word_start;
    return length == 3 && (strncasecmp(word, "div", 3) == 0 || strncasecmp(word, "mod", 3) == 0);
}

bool is_capture_name(const char* name) {
    std::size_t length = std::strlen(name);
    for (const char* extension : capture_extensions) {
        std::size_t size = std::strlen(extension);
        if (length > size && strcasecmp(name + length - size, extension) == 0) return true;
    }
    return false;
}

bool has_upper_case_or_blank(const char* text) {
    for (; *text != '\0'; ++text) {
        if ((*text >= 'A' && *text <= 'Z') || *text == ' ') return true;
    }
    return false;
}

// The names in the folder that `word` (a typed file name, maybe opened with a
// quote) points into. An unquoted name that would not survive the folding of
// the line (capitals, blanks) is offered in quotes.
void add_file_names(const char* word, bool for_capture, Completions* found) {
    bool quoted = word[0] == '"';
    const char* typed = quoted ? word + 1 : word;
    const char* slash = std::strrchr(typed, '/');
    std::size_t folder_length = slash == nullptr ? 0 : static_cast<std::size_t>(slash - typed + 1);
    const char* base = typed + folder_length;
    std::size_t base_length = std::strlen(base);

    char folder_typed[file_name_size];
    std::snprintf(folder_typed, sizeof folder_typed, "%.*s", static_cast<int>(folder_length),
                  typed);
    char folder[file_name_size];  // as the command will read the name: "~/" expanded
    expand_home_folder(folder_typed, std::strlen(folder_typed), folder);
    DIR* directory = opendir(folder_length == 0 ? "." : folder);
    if (directory == nullptr) return;
    std::strcpy(found->ending, quoted ? "\"" : "");
    while (const dirent* entry = readdir(directory)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
        if (name[0] == '.' && base[0] != '.') continue;  // hidden unless asked for
        bool matches = quoted ? std::strncmp(name, base, base_length) == 0
                              : starts_with_folded(name, base, base_length);
        if (!matches) continue;
        char path[file_name_size + sizeof entry->d_name];
        std::snprintf(path, sizeof path, "%s%s", folder_length == 0 ? "" : folder, name);
        struct stat status;
        bool is_folder = stat(path, &status) == 0 && S_ISDIR(status.st_mode);
        if (!is_folder && for_capture && !is_capture_name(name)) continue;
        bool needs_quotes =
            !quoted && (has_upper_case_or_blank(folder_typed) || has_upper_case_or_blank(name));
        char candidate[file_name_size + sizeof entry->d_name + 4];
        std::snprintf(candidate, sizeof candidate, "%s%s%s%s", quoted || needs_quotes ? "\"" : "",
                      folder_typed, name, is_folder ? "/" : "");
        if (needs_quotes) std::strcpy(found->ending, "\"");
        add_completion(found, candidate);
    }
    closedir(directory);
}

}  // namespace

void complete_command_line(const char* line, int cursor, Completions* found) {
    char before[line_buffer_size + 1024];
    std::snprintf(before, sizeof before, "%.*s", cursor, line);
    const char* first = before;
    while (*first == ' ') ++first;
    std::size_t first_length = std::strcspn(first, " ");
    int first_start = static_cast<int>(first - before);

    // Only letters from the line's start to the cursor are a command word
    // being typed: "a=si" is an assignment whose last name is completed.
    if (first[first_length] == '\0' && std::strspn(first, letters) == first_length) {
        found->word_start = first_start;
        add_keywords(command_words(), first, first_length, false, found);
        for (const char* word : other_line_words) {
            if (starts_with_folded(word, first, first_length)) add_completion(found, word);
        }
        return;
    }
    bool capture = first_length == 7 && starts_with_folded(first, "capture", 7);
    bool cfit = first_length == 4 && starts_with_folded(first, "cfit", 4);
    bool fit = first_length == 3 && starts_with_folded(first, "fit", 3);
    if (capture || cfit || fit) {
        const char* name = first + first_length;
        while (*name == ' ') ++name;
        found->word_start = static_cast<int>(name - before);
        add_file_names(name, capture, found);
        return;
    }
    // The letters just before the cursor, and what stands before them.
    int start = cursor;
    while (start > 0 && is_letter(before[start - 1])) --start;
    const char* word = before + start;
    std::size_t length = std::strlen(word);
    if (start > 0 && before[start - 1] == ':') {
        found->word_start = start - 1;
        for (const char* constant : constants) {
            if (starts_with_folded(constant + 1, word, length)) add_completion(found, constant);
        }
        return;
    }
    if (!opens_an_operand(before, start)) return;
    found->word_start = start;
    std::strcpy(found->ending, "(");
    add_keywords(function_names(), word, length, true, found);
}
