// tests/support/test_support.h: a fresh program for every test, with a
// scripted console in place of the person.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "display/front_end.h"
#include "expr/limits.h"

// Every global record as at program start, the graphics screen set up as
// start-up leaves it, the scripted console in use with no input pending and
// no output recorded.
void reset_program();

// Lines the console hands out: read_line takes one whole line; read_key takes
// the first character of a line, an empty line being Enter ('\r').
void script_input(std::initializer_list<const char*> lines);

// A console that shows nothing, keeps no dialogue and reads no line, whose
// keys come from `read_key` (a test's or a benchmark's list of keys).
FrontEnd key_console(int (*read_key)(bool echo));

// What out_text wrote into the dialogue window since the last call.
std::string take_dialogue_output();

// The characters last written into screen row `row` (1-based), 80 columns.
std::string screen_row(int row);

// Compiles `text` into compiled slot 0, as an assignment does, and evaluates
// it; a text that does not compile fails the test.
double evaluate_text(const char* text);

// Whether the library under test computes with the x87 unit (the programs
// tarvex87 and tarvexe87). Their tests expect what the double programs give,
// but where extended precision rightly gives another result; such a test
// says so with this, and why. The differences meant so are listed in one
// place, README.md's "Where the x87 programs differ": the last bit of n! and
// of long sums, x^2 through pow, traced curves a pixel apart; nothing else.
bool library_uses_x87_arithmetic();

// A fixture that starts every test on a fresh program.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override { reset_program(); }
};

// The same, with command lines run as the command loop runs them.
class CommandLineTest : public ProgramTest {
protected:
    // Runs `text` as a typed line, the error flag cleared first.
    void run(const std::string& text);
    char line[line_buffer_size];
};

// The current graph's text: the model's last curve's, "" before any.
const char* current_graph_text();
