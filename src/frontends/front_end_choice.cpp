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

#if TARVEX_WINDOW
constexpr bool window_built = true;
#else
constexpr bool window_built = false;
const char* start_window_front_end() { return "this build has no SDL2"; }
#endif

struct Candidate {
    const char* name;
    const FrontEnd* front;
    const char* (*start)();  // nullptr when it starts, else why it cannot
};

// When one cannot start, the next one stands in: keep this order.
const Candidate candidates[] = {
#if TARVEX_WINDOW
    {"window", &window_front_end, start_window_front_end},
#else
    {"window", nullptr, start_window_front_end},
#endif
    {"terminal", &terminal_front_end, start_terminal_front_end},
    {"plain", &plain_front_end, start_plain_front_end},
    {"stream", &stream_front_end, start_stream_front_end},
};

int candidate_named(const char* name) {
    for (int i = 0; i < static_cast<int>(std::size(candidates)); ++i) {
        if (std::strcmp(candidates[i].name, name) == 0) return i;
    }
    return -1;
}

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

const char* first_front_end(const char* requested, bool input_is_terminal, bool display_is_named,
                            bool window_is_built) {
    if (requested != nullptr && candidate_named(requested) >= 0) return requested;
    if (!input_is_terminal) return "stream";
    if (display_is_named && window_is_built) return "window";
    return "terminal";
}

// A front end that was asked for and cannot start is said on standard error.
// One chosen without being asked is passed over quietly: a window that cannot
// open means that no display is reachable.
void start_front_end() {
    const char* requested = std::getenv("TARVEX_DISPLAY");
    if (requested != nullptr && requested[0] == '\0') requested = nullptr;
    if (requested != nullptr && candidate_named(requested) < 0) {
        std::fprintf(stderr,
                     "TARVEX_DISPLAY=%s names no front end (window, terminal, plain or stream); "
                     "choosing as without it.\n",
                     requested);
        requested = nullptr;
    }
    bool input_is_terminal = isatty(STDIN_FILENO) != 0;
    const char* first =
        requested == nullptr && input_is_terminal && terminal_is_dumb()
            ? "plain"
            : first_front_end(requested, input_is_terminal, display_named(), window_built);
    int index = candidate_named(first);
    for (;; ++index) {
        const Candidate& candidate = candidates[index];
        const char* reason = candidate.start();
        if (reason == nullptr) {
            set_front_end(candidate.front);
            return;
        }
        if (requested != nullptr) {
            std::fprintf(stderr, "The %s front end cannot start: %s; trying the %s front end.\n",
                         candidate.name, reason, candidates[index + 1].name);
        }
    }
}
