// Tests sums and products: their values, the index they leave behind, the
// token form, failures of the parts, nesting through references and the
// bound on the loop.
#include "expr/sequence.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "expr/compile.h"
#include "expr/evaluate.h"
#include "expr/workspace.h"
#include "support/test_support.h"

namespace {

const char sequence_error[] = "Error 09: Syntax error in sequence summation or product.\n";
const char expression_error[] = "Error 07: Syntax error in expression.\n";

class SequenceTest : public ProgramTest {
protected:
    double variable(char letter) { return workspace.variable[letter - 'a']; }
};

struct ValueCase {
    const char* text;
    double value;
    char index;
    double index_after;
};

const ValueCase value_cases[] = {
    {"[i=1,10,,i]", 55, 'i', 11},
    {"{i=1,5,,i}", 120, 'i', 6},
    {"[i=5,1,,i]", 0, 'i', 5},
    {"{i=5,1,,i}", 1, 'i', 5},
    {"[i=1,2,0.5,i]", 4.5, 'i', 2.5},
    {"[k=1,3,,1/k]+1", 1 + 1.0 / 2 + 1.0 / 3 + 1, 'k', 4},
    {"[i  =  1, 10,, i]", 55, 'i', 11},
    {"[i=2,2*i,,i]", 9, 'i', 5},           // the upper bound reads the index
    {"[i=0,1,0.1,1]", 11, 'i', 0.1 * 11},  // repeated addition: eleven terms
    {"[i=5,1,-1,i]", 0, 'i', 5},           // a range running down is empty
    {"[j=1,3,,j*x]", 12, 'j', 4},          // x = 2
    {"2*[i=1,3,,i]-{j=1,3,,j}", 6, 'j', 4},
};

// The values and the index each leaves: the first value past the upper bound,
// or the lower bound after an empty range.
TEST_F(SequenceTest, Values) {
    for (const auto& c : value_cases) {
        SCOPED_TRACE(c.text);
        reset_program();
        workspace.variable['x' - 'a'] = 2;
        EXPECT_DOUBLE_EQ(evaluate_text(c.text), c.value);
        EXPECT_FALSE(workspace.error);
        EXPECT_EQ(take_dialogue_output(), "");
        EXPECT_DOUBLE_EQ(variable(c.index), c.index_after);
    }
}

struct ErrorCase {
    const char* text;
    const char* message;
    double i_after;  // i starts at 7
};

const ErrorCase error_cases[] = {
    {"[ i=1,10,,i]", sequence_error, 7},
    {"[i=1,10,i]", sequence_error, 7},
    {"[i=,10,,i]", sequence_error, 7},
    {"[i=1,,,i]", sequence_error, 7},
    {"[i 1,10,,i]", sequence_error, 7},
    {"[ii=1,10,,i]", sequence_error, 7},
    {"[1=1,10,,i]", sequence_error, 7},
    {"[i=1,10, ,i]", expression_error, 1},
    {"[i=1,3,,]", expression_error, 1},
    {"[i=1,3,,i,2]", expression_error, 1},
    {"[i= ,3,,i]", expression_error, 7},
    {"[i=1/0,3,,i]", "Error 06: Division by zero.\n", 0},
    {"[i=1,3/0,,i]", "Error 06: Division by zero.\n", 1},
    {"[i=1,3,,sqrt(2-i)]", "Error 03: The argument of sqrt is out of its domain.\n", 3},
    {"{i=1,200,,i}", "Error 02: Number too large or small to process.\n", 171},
    // steps that would never end, or not in a reasonable time
    {"[i=1,10,0,i]", sequence_error, 1},
    {"[i=1,10,-1,i]", sequence_error, 1},
    {"[i=1,10,1e-300,i]", sequence_error, 1},
    {"[i=1e20,1e21,1,i]", sequence_error, 1e20},
    // more terms than may be run: the count asked for and the bound
    {"[i=1,1e15,,i]", "The sum has 1e+015 terms: at most 1,000,000,000 can be run.\n", 1},
    {"{i=0,1e9,,i}", "The product has 1000000001 terms: at most 1,000,000,000 can be run.\n", 0},
    // the index would leave the double range
    {"[i=1e308,1e308,1e308,i]", "Error 02: Number too large or small to process.\n", 1e308},
};

// Each failure stops the sequence at once, pushes nothing and leaves the
// index where the failing step left it; the messages are printed while tracing.
TEST_F(SequenceTest, Errors) {
    for (const auto& c : error_cases) {
        SCOPED_TRACE(c.text);
        reset_program();
        workspace.variable['i' - 'a'] = 7;
        EXPECT_EQ(evaluate_text(c.text), 0);
        EXPECT_TRUE(workspace.error);
        EXPECT_EQ(take_dialogue_output(), c.message);
        EXPECT_DOUBLE_EQ(variable('i'), c.i_after);
    }
}

// The syntax errors of the token are printed while tracing too.
TEST_F(SequenceTest, SyntaxErrorPrintedWhileQuiet) {
    workspace.quiet = true;
    EXPECT_EQ(evaluate_text("[i=1,10,i]"), 0);
    EXPECT_EQ(take_dialogue_output(), sequence_error);
    workspace.error = false;
    EXPECT_EQ(evaluate_text("[i=1,2,,1/0]"), 0);
    EXPECT_EQ(take_dialogue_output(), "");
}

// The form alone: letter, blanks, "=", two non-empty bounds, three commas.
TEST_F(SequenceTest, CheckSyntax) {
    struct SyntaxCase {
        const char* token;
        bool result;
    };
    const SyntaxCase cases[] = {
        {"[i=1,10,,i]", true}, {"{k = 1,2,3,k}", true}, {"[i=1,10, ,i]", true},
        {"[i= , ,,]", true},   {"[ i=1,10,,i]", false}, {"[i=1,10,i]", false},
        {"[i=,10,,i]", false}, {"[i=1,,,i]", false},    {"[i-1,2,,i]", false},
        {"[I=1,2,,i]", false}, {"[i=1,2,,i", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.token);
        EXPECT_EQ(check_sequence_syntax(c.token), c.result);
    }
}

// A sequence reached through a reference inside another has its own part
// buffer: the outer body is still there when the inner sequence ends.
TEST_F(SequenceTest, NestedThroughReference) {
    std::strcpy(workspace.expression[1], "[j=1,i,,j]");
    ASSERT_EQ(
        compile_expression(workspace.expression[1], workspace.compiled[1], compiled_code_size), 1);
    EXPECT_EQ(evaluate_text("[i=1,3,,#1*10]"), (1 + 3 + 6) * 10);
    EXPECT_FALSE(workspace.error);
    EXPECT_EQ(variable('i'), 4);
    EXPECT_EQ(variable('j'), 4);
}

// A body whose inner sequence keeps moving the outer index back would loop
// for ever; the count of terms ends it soon after the expected ten.
TEST_F(SequenceTest, IndexMovedBackByBody) {
    std::strcpy(workspace.expression[1], "[i=0,0,,0]");  // leaves i at 1
    ASSERT_EQ(
        compile_expression(workspace.expression[1], workspace.compiled[1], compiled_code_size), 1);
    EXPECT_EQ(evaluate_text("[i=1,10,,#1]"), 0);
    EXPECT_TRUE(workspace.error);
    EXPECT_EQ(take_dialogue_output(), sequence_error);
}

}  // namespace
