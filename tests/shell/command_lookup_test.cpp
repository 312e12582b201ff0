// Tests the command loop's recognition of command words.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "expr/limits.h"
#include "shell/command_loop.h"

namespace {

struct LookupCase {
    const char* line;
    int code;
    const char* line_after;  // the argument moved to the start
};

const LookupCase lookup_cases[] = {
    {"", command_empty, ""},
    {"     ", command_empty, "     "},
    {"quit", command_quit, ""},
    {"quit now", command_quit, "now"},
    {"  show   #all", command_show, "#all"},
    {"print 1 2 3", command_print, "1 2 3"},
    {"plot x;sin(x);-10,10", command_plot, "x;sin(x);-10,10"},
    {"store", command_store, ""},
    {"over x;cos(x)", command_over, "x;cos(x)"},
    {"cfit data.txt", command_cfit, "data.txt"},
    {"capture a b.pcx", command_capture, "a b.pcx"},
    {"plotx", command_unrecognized, "plotx"},
    {"quit=1", command_unrecognized, "quit=1"},
    {"stored", command_unrecognized, "stored"},
    {"show\t#1", command_unrecognized, "show\t#1"},  // a tab is no blank
    {"p = 4", command_assignment, "p = 4"},
    {"   a = 1", command_assignment, "a = 1"},
    {"1 + 2", command_assignment, "1 + 2"},
    {"\tquit", command_assignment, "\tquit"},
    // the questions about the graph; with "=" after them the lines stay
    // assignments (Error 00) as before these words were commands
    {"roots", command_roots, ""},
    {"  extrema  -1,2", command_extrema, "-1,2"},
    {"intersect", command_intersect, ""},
    {"value 2.5", command_value, "2.5"},
    {"table 0,1,0.25", command_value_table, "0,1,0.25"},
    {"describe", command_describe, ""},
    {"roots = 1", command_assignment, "roots = 1"},
    {"  value   = 2", command_assignment, "value   = 2"},
    {"value=2", command_unrecognized, "value=2"},
    {"r = 2", command_assignment, "r = 2"},
    {"describes", command_unrecognized, "describes"},
};

// Each line gives its code and leaves its argument at the start of the buffer.
TEST(CommandLookup, CodesAndArguments) {
    for (const auto& c : lookup_cases) {
        SCOPED_TRACE(std::string("line '") + c.line + "'");
        char line[line_buffer_size];
        std::strcpy(line, c.line);
        EXPECT_EQ(look_up_command(line), c.code);
        EXPECT_STREQ(line, c.line_after);
    }
}

}  // namespace
