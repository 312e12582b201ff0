// tests/frontends/front_end_choice_test.cpp: which front end start-up chooses, and
// the next one that stands in, said on standard error, when one cannot start.
#include "frontends/front_end_choice.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "display/front_end.h"

namespace {

// One row of the choice table: the requested name (nullptr when none is set), whether standard
// input is a terminal, whether a graphical display is named, whether the window front end is built
// in, and the name first_front_end must give.
struct ChoiceCase {
    const char* name;
    const char* requested;
    bool input_is_terminal;
    bool display_is_named;
    bool window_is_built;
    const char* first;
};

// A name that matches a front end is taken as it stands, even where that one could not start
// (terminal over a pipe, window with no display and no build). A name of no front end is chosen as
// if none were given: "vga" on a console gives terminal. With no name, a pipe gives stream, a
// desktop gives window, or terminal when the window is not built.
const ChoiceCase choice_cases[] = {
    {"stream asked for", "stream", true, true, true, "stream"},
    {"terminal asked for with a pipe", "terminal", false, true, true, "terminal"},
    {"window asked for without a display", "window", true, false, false, "window"},
    {"a name of no front end", "vga", true, false, true, "terminal"},
    {"a pipe", nullptr, false, true, true, "stream"},
    {"a desktop", nullptr, true, true, true, "window"},
    {"a desktop, built without SDL2", nullptr, true, true, false, "terminal"},
    {"a console", nullptr, true, false, true, "terminal"},
};

TEST(FrontEndChoice, FollowsTheRequestOrWhereTheProgramRuns) {
    for (const ChoiceCase& c : choice_cases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(first_front_end(c.requested, c.input_is_terminal, c.display_is_named,
                                     c.window_is_built),
                     c.first);
    }
}

// Starts the front end as the program does, with standard input from
// /dev/null (no terminal) and no graphical display, and says which one runs.
[[noreturn]] void start_without_terminal_or_display(const char* requested) {
    // Sets or clears the request so that the child sees only the one passed in.
    if (requested != nullptr) {
        setenv("TARVEX_DISPLAY", requested, 1);
    } else {
        unsetenv("TARVEX_DISPLAY");
    }
    // With these cleared, no graphical display can be found.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    // Standard input from /dev/null is not a terminal. Exit code 2 marks a failed reopen, apart
    // from the 0 every case expects.
    if (std::freopen("/dev/null", "r", stdin) == nullptr) std::exit(2);
    // Runs the real start-up walk, then prints the front end left in use so the expected text can
    // match it.
    start_front_end();
    std::fprintf(stderr, "front end %s\n", front_end().name);
    std::exit(0);
}

using FrontEndStartDeathTest = ::testing::Test;

TEST_F(FrontEndStartDeathTest, EachThatCannotStartHandsOverToTheNext) {
    EXPECT_EXIT(start_without_terminal_or_display(nullptr), testing::ExitedWithCode(0),
                "^front end stream\n$");
    EXPECT_EXIT(start_without_terminal_or_display("stream"), testing::ExitedWithCode(0),
                "^front end stream\n$");
    EXPECT_EXIT(start_without_terminal_or_display("terminal"), testing::ExitedWithCode(0),
                "^The terminal front end cannot start: standard input is not a terminal; "
                "trying the plain front end\\.\n"
                "The plain front end cannot start: standard input is not a terminal; "
                "trying the stream front end\\.\nfront end stream\n$");
    // The window's reason varies with the build, so any one line is accepted for it.
    EXPECT_EXIT(start_without_terminal_or_display("window"), testing::ExitedWithCode(0),
                "^The window front end cannot start: [^\n]+; trying the terminal front end\\.\n"
                "The terminal front end cannot start: standard input is not a terminal; "
                "trying the plain front end\\.\n"
                "The plain front end cannot start: standard input is not a terminal; "
                "trying the stream front end\\.\nfront end stream\n$");
    EXPECT_EXIT(start_without_terminal_or_display("plain"), testing::ExitedWithCode(0),
                "^The plain front end cannot start: standard input is not a terminal; "
                "trying the stream front end\\.\nfront end stream\n$");
    // An unknown name is reported once, and the choice then goes on as with no name, ending at
    // stream.
    EXPECT_EXIT(start_without_terminal_or_display("vga"), testing::ExitedWithCode(0),
                "^TARVEX_DISPLAY=vga names no front end \\(window, terminal, plain or stream\\); "
                "choosing as without it\\.\nfront end stream\n$");
}

// The chooser's walk ends with the list: when none starts it says so and
// gives false, and the program (start_front_end) ends instead of reading
// past the last.
const char* never_starts() { return "no such device"; }

// Both candidates give a reason from their start function, so neither starts. When requested, each
// failure is said; otherwise only the last one's message appears. Both lines end with "no front
// end is left to try".
TEST(FrontEndChoice, NoneThatStartsEndsTheWalk) {
    const FrontEndCandidate list[] = {{"first", nullptr, never_starts},
                                      {"second", nullptr, never_starts}};
    struct Case {
        bool requested;
        const char* said;
    };
    const Case cases[] = {
        {true,
         "The first front end cannot start: no such device; trying the second front end.\n"
         "The second front end cannot start: no such device; no front end is left to try.\n"},
        {false,
         "The second front end cannot start: no such device; no front end is left to try.\n"},
    };
    // Standard error is captured for each case so that each case's messages are compared on their
    // own.
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(start_first_that_starts(list, 2, 0, c.requested));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.said);
    }
}

// A script's lines come through the stream front end that the chooser starts.
[[noreturn]] void read_script_line() {
    // A temporary file holding one line, rewound so that reading starts at its first byte.
    std::FILE* script = std::tmpfile();
    if (script == nullptr || std::fputs("a = 1\n", script) < 0) std::exit(2);
    std::rewind(script);
    start_stream_front_end_reading(script);
    char line[32];
    // The line comes back with its line end dropped, read through whatever front end is now in
    // use.
    LineRead read = front_end().read_line(line, sizeof line, LineKind::command);
    std::fprintf(stderr, "%s: %s%s\n", front_end().name, read == LineRead::line ? "" : "no line ",
                 line);
    std::exit(0);
}

// Runs in a child process so the front end it starts stays out of other tests.
TEST_F(FrontEndStartDeathTest, AScriptIsReadThroughTheStream) {
    EXPECT_EXIT(read_script_line(), testing::ExitedWithCode(0), "^stream: a = 1\n$");
}

}  // namespace
