// tests/support/test_support.cpp: the scripted console and the program reset.
#include "support/test_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>

#include "display/display.h"
#include "display/front_end.h"
#include "display/screen.h"
#include "expr/compile.h"
#include "expr/evaluate.h"
#include "expr/workspace.h"
#include "graph/graph_model.h"
#include "layout/screen_layout.h"
#include "shell/command_loop.h"
#include "shell/startup.h"
#include "support/scripted_lines.h"

namespace {

// The queue that script_input fills at the back and next_key and next_line empty from the front,
// one line per key or per read; reset_program clears it so no test sees another's unused input.
std::deque<std::string> pending_lines;
// Everything record_dialogue appended since the last take_dialogue_output, which swaps it out so
// that each call returns only the newer text.
std::string dialogue;

void present_nothing(const Screen&) {}

void record_dialogue(const char* text, std::size_t length) { dialogue.append(text, length); }

int next_key(bool) { return take_scripted_key(pending_lines); }

LineRead next_line(char* line, std::size_t size, LineKind) {
    return take_scripted_line(pending_lines, line, size);
}

void restore_nothing() {}

// The front end reset_program installs, through which scripted lines come in and dialogue text is
// kept; its screen output is dropped.
const FrontEnd scripted_console = {
    "scripted",      present_nothing,
    record_dialogue, next_key,
    next_line,       restore_nothing,
    nullptr,         nullptr,
    nullptr,         {.single_keys = true, .pages_long_texts = true, .plain_text = false},
};

// The program ends itself at the end of its input, with status 0. Inside a
// test that would stop the test program as if every test had passed: such an
// end is a failure, except in a death test's child, where it is the point.
void fail_an_end_inside_a_test() {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    if (test == nullptr || testing::internal::InDeathTestChild()) return;
    std::fprintf(stderr, "%s.%s: the program ended inside the test\n", test->test_suite_name(),
                 test->name());
    _exit(1);
}

// Registering during static initialization puts the guard in place before any test runs.
const bool end_guard_registered = std::atexit(fail_an_end_inside_a_test) == 0;

}  // namespace

// Copies the scripted console and replaces its dialogue output with one that drops the text and
// its line reader with one that reports the end of input at once, so only `read_key` supplies
// anything; the lambdas capture nothing, so they convert to plain function pointers.
FrontEnd key_console(int (*read_key)(bool echo)) {
    FrontEnd console = scripted_console;
    console.name = "keys";
    console.dialogue_output = [](const char*, std::size_t) {};
    console.read_key = read_key;
    console.read_line = [](char*, std::size_t, LineKind) { return LineRead::end_of_input; };
    return console;
}

// The scripted console is set first so that anything the state reset or the screen set-up writes
// reaches it, and the dialogue is cleared last, so that such output is dropped before the test
// begins.
void reset_program() {
    set_front_end(&scripted_console);
    pending_lines.clear();
    reset_program_state();
    set_up_graphics_screen();
    dialogue.clear();
}

void script_input(std::initializer_list<const char*> lines) {
    for (const char* line : lines) pending_lines.emplace_back(line);
}

std::string take_dialogue_output() {
    std::string text;
    text.swap(dialogue);
    return text;
}

std::string screen_row(int row) {
    char text[max_text_columns + 1];
    screen_row_text(row, text);
    return text;
}

// Slot 0 is overwritten each time; a text that does not compile records the failure and gives 0.
double evaluate_text(const char* text) {
    if (!compile_expression(text, workspace.compiled[0], compiled_code_size)) {
        ADD_FAILURE() << "does not compile: " << text;
        return 0;
    }
    return evaluate_code(workspace.compiled[0]);
}

void CommandLineTest::run(const std::string& text) {
    // Without clearing the flag, an error from an earlier command would still be set when this one
    // runs.
    workspace.error = false;
    std::strcpy(line, text.c_str());
    run_command_line(line);
}

const char* current_graph_text() {
    const ModelCurve* curve = current_curve();
    return curve != nullptr ? curve->text : "";
}
