// frontends/front_end_choice.cpp: the choice among the front ends at start-up,
// and the order in which one stands in for another that cannot start.
#include "frontends/front_end_choice.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "display/front_end.h"
#include "frontends/plain/plain_front_end.h"
#include "frontends/stream/stream_front_end.h"
#include "frontends/terminal/terminal_front_end.h"
#if TARVEX_WINDOW
#include "frontends/window/window_front_end.h"
#endif

namespace {

// The exit status of a start-up that failed (as without tarvex.cde).
constexpr int exit_no_front_end = 1;

#if TARVEX_WINDOW
constexpr bool window_built = true;
#else
constexpr bool window_built = false;
// Without the window build the candidate keeps its place at the head of the list with no seam, and
// its start always returns this reason. The chooser then passes to the terminal, so the order of
// the list stays the same in every build.
const char* start_window_front_end() { return "this build has no SDL2"; }
#endif

// When one cannot start, the next one stands in: keep this order.
const FrontEndCandidate candidates[] = {
#if TARVEX_WINDOW
    {"window", &window_front_end, start_window_front_end},
#else
    {"window", nullptr, start_window_front_end},
#endif
    {"terminal", &terminal_front_end, start_terminal_front_end},
    {"plain", &plain_front_end, start_plain_front_end},
    {"stream", &stream_front_end, start_stream_front_end},
};
constexpr int candidate_count = static_cast<int>(std::size(candidates));

// Gives the index of the candidate called exactly `name`, or -1 when no candidate has that name.
// The comparison is exact, so a name that differs only in case names none.
int candidate_named(const char* name) {
    for (int i = 0; i < candidate_count; ++i) {
        if (std::strcmp(candidates[i].name, name) == 0) return i;
    }
    return -1;
}

// A graphical display counts as named when X11's DISPLAY or Wayland's WAYLAND_DISPLAY is set and
// not empty; an empty variable counts the same as an unset one.
bool display_named() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 != nullptr && x11[0] != '\0') || (wayland != nullptr && wayland[0] != '\0');
}

// A terminal that says it cannot place characters is read line by line.
bool terminal_is_dumb() {
    const char* term = std::getenv("TERM");
    return term != nullptr && std::strcmp(term, "dumb") == 0;
}

}  // namespace

bool start_first_that_starts(const FrontEndCandidate* list, int count, int first, bool requested) {
    // Candidates run in list order from `first`, and those before `first` are never tried. The
    // first start to return nullptr becomes the front end and ends the search.
    for (int index = first; index < count; ++index) {
        const FrontEndCandidate& candidate = list[index];
        const char* reason = candidate.start();
        if (reason == nullptr) {
            set_front_end(candidate.front);
            return true;
        }
        bool last = index + 1 == count;
        // When `requested`, every failure is written. Otherwise only the last candidate's failure
        // is written: window and terminal can fail quietly before plain starts.
        if (requested || last) {
            std::fprintf(stderr, "The %s front end cannot start: %s", candidate.name, reason);
            if (last) {
                std::fputs("; no front end is left to try.\n", stderr);
            } else {
                std::fprintf(stderr, "; trying the %s front end.\n", list[index + 1].name);
            }
        }
    }
    return false;
}

const char* first_front_end(const char* requested, bool input_is_terminal, bool display_is_named,
                            bool window_is_built) {
    // An unknown `requested` falls through as if none were given. The choice of plain for a dumb
    // terminal is made by the caller, not here.
    if (requested != nullptr && candidate_named(requested) >= 0) return requested;
    if (!input_is_terminal) return "stream";
    if (display_is_named && window_is_built) return "window";
    return "terminal";
}

void start_front_end() {
    const char* requested = std::getenv("TARVEX_DISPLAY");
    // An empty TARVEX_DISPLAY counts as unset, so it neither warns nor counts as a request.
    if (requested != nullptr && requested[0] == '\0') requested = nullptr;
    if (requested != nullptr && candidate_named(requested) < 0) {
        std::fprintf(stderr,
                     "TARVEX_DISPLAY=%s names no front end (window, terminal, plain or stream); "
                     "choosing as without it.\n",
                     requested);
        requested = nullptr;
    }
    bool input_is_terminal = isatty(STDIN_FILENO) != 0;
    // The dumb terminal leads to plain only when nothing was requested and input is a terminal;
    // input from a pipe still goes to stream.
    int first = candidate_named(
        requested == nullptr && input_is_terminal && terminal_is_dumb()
            ? "plain"
            : first_front_end(requested, input_is_terminal, display_named(), window_built));
    // A front end named in TARVEX_DISPLAY that fails is reported, but the next one in the list
    // still stands in for it.
    if (!start_first_that_starts(candidates, candidate_count, first, requested != nullptr)) {
        std::exit(exit_no_front_end);  // nothing to show the program on
    }
}

void start_stream_front_end_reading(std::FILE* input) {
    set_stream_input(input);
    // Passing true reports a failure. Stream is the last candidate, so no other front end can
    // stand in for it.
    if (!start_first_that_starts(candidates, candidate_count, candidate_named("stream"), true)) {
        std::exit(exit_no_front_end);
    }
}
