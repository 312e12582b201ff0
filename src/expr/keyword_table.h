// expr/keyword_table.h: lookup in a keyword table, the one format that holds
// the command words and the function names: entries of a length digit, the
// keyword, "=" and a code character, ended by the terminator.
#pragma once

// Finds the first entry whose keyword stands at the start of `text`. Returns
// its code character and sets *length to the keyword's length; returns 0 when
// no entry matches.
char match_keyword(const char* table, const char* text, int* length);
