// tests/expr/interruption_test.cpp: long work stopped at the person's request:
// sums, the sampling of plot, tracing and the store dialogue end with one
// "Interrupted." and the error flag, leave what they would have changed as it
// was, and the next command runs as usual.
#include "expr/interruption.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "display/front_end.h"
#include "display/interrupt.h"
#include "expr/workspace.h"
#include "shell/command_loop.h"
#include "support/test_support.h"

namespace {

// A front end whose person presses Ctrl-C while the program computes, as the
// window sees it: among the events handled during the work.
int pumps = 0;
bool press_interrupt_while_computing() {
    ++pumps;
    request_interrupt();
    return true;
}
// ... and one who presses it while a question waits for its answer.
LineRead interrupt_the_answer(char* line, std::size_t, LineKind) {
    line[0] = '\0';
    return LineRead::interrupted;
}

class InterruptionTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        pumps = 0;
        interrupting = front_end();
        interrupting.pump_events = press_interrupt_while_computing;
        interrupting.read_line = interrupt_the_answer;
        set_front_end(&interrupting);
    }
    void TearDown() override { set_front_end(nullptr); }

    std::string run(const char* text) {
        char line[line_buffer_size];
        std::strcpy(line, text);
        workspace.error = false;
        run_command_line(line);
        return take_dialogue_output();
    }

    FrontEnd interrupting;
};

struct InterruptedCase {
    const char* line;
    const char* ending;  // the end of what the command writes
};

// Each of these would run for seconds to minutes.
const InterruptedCase interrupted_cases[] = {
    {"a = [k=1,1000000000,,k]", "Interrupted.\n"},
    {"a = {k=1,1000000000,,1}", "Interrupted.\n"},
    // the sampling of the vertical range: no hint about the range follows
    {"plot x;[k=1,10000000,,k*x];0,1", "Scaling axes; please wait.\nInterrupted.\n"},
    // tracing, whose failures are otherwise silent and do not stop it
    {"plot x;[k=1,100000,,x];0,1,0,1", "\nGraph of [k=1,100000,,x].\nInterrupted.\n"},
};

TEST_F(InterruptionTest, LongWorkStopsWithOneReportAndChangesNothing) {
    for (const InterruptedCase& test : interrupted_cases) {
        SCOPED_TRACE(test.line);
        reset_program();
        set_front_end(&interrupting);
        workspace.variable['a' - 'a'] = 7;
        std::string output = run(test.line);
        EXPECT_TRUE(output.ends_with(test.ending)) << output;
        EXPECT_EQ(output.find("Interrupted."), output.rfind("Interrupted.")) << output;
        EXPECT_TRUE(workspace.error);
        EXPECT_GT(pumps, 0);
        EXPECT_EQ(workspace.variable['a' - 'a'], 7);
        // the trace gave up at once: its variable stands near the left end
        EXPECT_LT(workspace.variable['x' - 'a'], 0.5);
        forget_interrupt();  // the next prompt, with no more Ctrl-C
        interrupting.pump_events = nullptr;
        EXPECT_EQ(run("b = 2 + 3"), "  = 5               \n");
        EXPECT_FALSE(workspace.error);
        interrupting.pump_events = press_interrupt_while_computing;
    }
}

// Ctrl-C while `over` brings back a graph covered by a box: no colour question follows.
TEST_F(InterruptionTest, OverStopsWhileRedrawing) {
    interrupting.pump_events = nullptr;
    run("plot x;[k=1,100000,,x];0,1,0,1");
    run("show all");
    ASSERT_FALSE(workspace.error);
    interrupting.pump_events = press_interrupt_while_computing;
    script_input({"w"});  // a colour key, should the question come
    std::string output = run("over x;x");
    EXPECT_TRUE(output.ends_with("Interrupted.\n")) << output;
    EXPECT_EQ(output.find("color"), std::string::npos) << output;
    EXPECT_TRUE(workspace.error);
}

// Ctrl-C at the question of a full function list cancels nothing and stores nothing.
TEST_F(InterruptionTest, StoreDialogueStopsAtItsAnswer) {
    for (int slot = 1; slot <= 9; ++slot) {
        std::string line = "store b=x+" + std::to_string(slot);
        run(line.c_str());
    }
    ASSERT_EQ(workspace.next_free_slot, all_slots_in_use);
    std::string output = run("store b=x*9");
    EXPECT_TRUE(output.ends_with("abort. \nInterrupted.\n")) << output;
    EXPECT_TRUE(workspace.error);
    EXPECT_EQ(workspace.next_free_slot, all_slots_in_use);
    EXPECT_STREQ(workspace.expression[9], "x+9");
}

}  // namespace
