// display/completion.h: Tab completion in the line editor. The display knows
// nothing of commands, functions or files: the program registers a source
// that finds the candidates for the word before the cursor, and the editor
// completes what they share (a single one whole) or lists them.
#pragma once

constexpr int max_completions = 64;         // candidates kept; more are counted
constexpr int completion_text_size = 4096;  // their characters, terminators included

struct Completions {
    int word_start;                          // the word being completed: from here to the cursor
    int count;                               // candidates found, kept or not
    int kept;                                // of them, in `candidate`
    const char* candidate[max_completions];  // each a whole replacement of the word
    int common;                              // the characters all candidates found so far share
    char shared[completion_text_size];       // those characters: the first candidate's
    // Added after a single candidate ("(" after a function name, a closing
    // quote after a quoted file name); not after a folder's "/".
    char ending[4];
    char text[completion_text_size];  // where the kept candidates are
    int used;                         // characters of `text` in use
};

// Fills `found` (cleared by the caller) for the word before `cursor` in `line`
// (terminated; the cursor is an index into it).
using CompletionSource = void (*)(const char* line, int cursor, Completions* found);

// The source Tab asks from now on; nullptr (the start) makes Tab do nothing.
void set_completion_source(CompletionSource source);
CompletionSource completion_source();

// Empties `found`, the word starting at `word_start`.
void clear_completions(Completions* found, int word_start);
// Adds one candidate: counted always, kept while there is room.
void add_completion(Completions* found, const char* candidate);
