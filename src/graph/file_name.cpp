// graph/file_name.cpp: file names as typed after capture and cfit: quotes,
// the home folder, and the case fallback for a file that is read.
#include "graph/file_name.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "expr/report.h"

// Only the tilde of "~/" is replaced and the slash is kept: with HOME "/h", text "~/a" (length 3)
// gives "/h/a". A bare "~", an unset HOME or an empty one copies the text unchanged.
void expand_home_folder(const char* text, std::size_t length, char out[file_name_size]) {
    const char* home = std::getenv("HOME");
    bool in_home =
        length >= 2 && text[0] == '~' && text[1] == '/' && home != nullptr && *home != '\0';
    if (in_home) {
        std::snprintf(out, file_name_size, "%s%.*s", home, static_cast<int>(length - 1), text + 1);
    } else {
        std::snprintf(out, file_name_size, "%.*s", static_cast<int>(length), text);
    }
}

void fold_to_lower_case(char* text) {
    for (; *text != '\0'; ++text) {
        if (*text >= 'A' && *text <= 'Z') *text = static_cast<char>(*text - 'A' + 'a');
    }
}

bool parse_file_name(const char* argument, FileName* file) {
    file->quoted = argument[0] == '"';
    if (!file->quoted) {  // the typed part is folded, never the home folder
        std::size_t length = std::strlen(argument);
        expand_home_folder(argument, length, file->typed);
        char folded[line_buffer_size];
        std::snprintf(folded, sizeof folded, "%s", argument);
        fold_to_lower_case(folded);
        expand_home_folder(folded, std::strlen(folded), file->name);
        return true;
    }
    // The search starts after the opening quote, so the first later quote closes the name, and a
    // name cannot hold a double quote.
    const char* closing = std::strchr(argument + 1, '"');
    if (closing == nullptr) {
        report_error(PlainMessage::file_name_quote_unclosed);
        return false;
    }
    for (const char* after = closing + 1; *after != '\0'; ++after) {
        if (*after != ' ') {
            report_error(PlainMessage::text_after_quoted_file_name);
            return false;
        }
    }
    // The name is the text between the quotes, without them.
    expand_home_folder(argument + 1, static_cast<std::size_t>(closing - argument - 1), file->name);
    std::memcpy(file->typed, file->name, sizeof file->typed);
    return true;
}

const char* existing_file_name(const FileName& file) {
    bool folded_missing = access(file.name, F_OK) != 0;
    // The typed form is tried only for an unquoted name whose folded form is missing; otherwise
    // `name` is returned even when no file has it, and the open fails.
    if (!file.quoted && folded_missing && access(file.typed, F_OK) == 0) return file.typed;
    return file.name;
}
