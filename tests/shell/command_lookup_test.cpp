// Tests the command loop's recognition of command words.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "expr/limits.h"
#include "shell/command_loop.h"

namespace {

struct LookupCase {
    const char* line;
    CommandCode code;
    const char* line_after;  // the argument moved to the start
};

const LookupCase lookup_cases[] = {
    {"", CommandCode::empty, ""},
    {"     ", CommandCode::empty, "     "},
    {"quit", CommandCode::quit, ""},
    {"quit now", CommandCode::quit, "now"},
    {"  show   #all", CommandCode::show, "#all"},
    {"print 1 2 3", CommandCode::print, "1 2 3"},
    {"plot x;sin(x);-10,10", CommandCode::plot, "x;sin(x);-10,10"},
    {"store", CommandCode::store, ""},
    {"over x;cos(x)", CommandCode::over, "x;cos(x)"},
    {"cfit data.txt", CommandCode::cfit, "data.txt"},
    {"capture a b.pcx", CommandCode::capture, "a b.pcx"},
    {"plotx", CommandCode::unrecognized, "plotx"},
    {"quit=1", CommandCode::unrecognized, "quit=1"},
    {"stored", CommandCode::unrecognized, "stored"},
    {"show\t#1", CommandCode::unrecognized, "show\t#1"},  // a tab is no blank
    {"p = 4", CommandCode::assignment, "p = 4"},
    {"   a = 1", CommandCode::assignment, "a = 1"},
    {"1 + 2", CommandCode::assignment, "1 + 2"},
    {"\tquit", CommandCode::assignment, "\tquit"},
    // the questions about the graph; with "=" after them the lines stay
    // assignments (Error 00) as before these words were commands
    {"roots", CommandCode::roots, ""},
    {"  extrema  -1,2", CommandCode::extrema, "-1,2"},
    {"intersect", CommandCode::intersect, ""},
    {"value 2.5", CommandCode::value, "2.5"},
    {"table 0,1,0.25", CommandCode::value_table, "0,1,0.25"},
    {"describe", CommandCode::describe, ""},
    {"roots = 1", CommandCode::assignment, "roots = 1"},
    {"  value   = 2", CommandCode::assignment, "value   = 2"},
    {"value=2", CommandCode::unrecognized, "value=2"},
    {"r = 2", CommandCode::assignment, "r = 2"},
    {"describes", CommandCode::unrecognized, "describes"},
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
