// display/completion.cpp: the registered completion source and the list of
// candidates it fills.
#include "display/completion.h"

#include <algorithm>
#include <cstring>

namespace {

CompletionSource registered = nullptr;  // set by the program's start; nullptr: Tab does nothing

}  // namespace

void set_completion_source(CompletionSource source) { registered = source; }

CompletionSource completion_source() { return registered; }

// Resets the counts and empties `shared` and `ending` for the word at `word_start`; `text` and
// `candidate` keep stale bytes, which `used` and `kept` hide.
void clear_completions(Completions* found, int word_start) {
    found->word_start = word_start;
    found->count = found->kept = found->common = found->used = 0;
    found->shared[0] = found->ending[0] = '\0';
}

void add_completion(Completions* found, const char* candidate) {
    int length = static_cast<int>(std::strlen(candidate));
    if (found->count == 0) {
        // The first candidate sets the shared prefix, capped at completion_text_size - 1 so its
        // terminator fits.
        found->common = std::min(length, completion_text_size - 1);
        std::memcpy(found->shared, candidate, static_cast<std::size_t>(found->common));
    } else {
        int same = 0;
        while (same < found->common && found->shared[same] == candidate[same]) ++same;
        found->common = same;
    }
    found->shared[found->common] = '\0';
    ++found->count;
    // Beyond 64 kept candidates, or when the candidate and its terminator no longer fit in `text`,
    // it is only counted and still narrows the prefix.
    if (found->kept == max_completions || found->used + length + 1 > completion_text_size) return;
    char* kept = found->text + found->used;
    std::memcpy(kept, candidate, static_cast<std::size_t>(length) + 1);
    found->candidate[found->kept++] = kept;
    found->used += length + 1;
}
