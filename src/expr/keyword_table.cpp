// expr/keyword_table.cpp: lookup in a keyword table. Entries are tried in
// table order and the first whose keyword stands at the start of the text wins.
#include "expr/keyword_table.h"

char match_keyword(const char* table, const char* text, int* length) {
    for (const char* entry = table; *entry != '\0';) {
        int entry_length = *entry - '0';  // keyword, "=" and the code
        int keyword_length = entry_length - 2;
        const char* keyword = entry + 1;
        int i = 0;
        while (i < keyword_length && text[i] == keyword[i]) ++i;
        if (i == keyword_length) {
            *length = keyword_length;
            return keyword[keyword_length + 1];
        }
        entry += 1 + entry_length;
    }
    return 0;
}
