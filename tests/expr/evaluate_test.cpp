// Tests the evaluator: values, messages and their quiet-flag rules, stored
// expression references, the shared stack, and codes evaluated again and again.
#include "expr/evaluate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "expr/compile.h"
#include "expr/workspace.h"
#include "support/test_support.h"

namespace {

const char division_by_zero[] = "Error 06: Division by zero.\n";
const char undefined_reference[] = "Error 10: Undefined user expression.\n";
const char too_large[] = "Error 02: Number too large or small to process.\n";
const char factorial_domain[] =
    "Error 03: The argument of the factorial function is out of its domain.\n";
const char stack_fault[] =
    "Error 92: Unexpected error. Please contact the author immediately\n"
    "using the address or number listed in the documentation.\n";
const char unknown_character[] =
    "Error 93: Unexpected error. Please contact the author immediately\n"
    "using the address or number listed in the documentation.\n";

class EvaluateTest : public ProgramTest {
protected:
    // Makes `text` stored function #slot.
    void store_function(int slot, const char* text) {
        std::strcpy(workspace.expression[slot], text);
        ASSERT_EQ(compile_expression(text, workspace.compiled[slot], compiled_code_size), 1);
    }
};

struct ValueCase {
    const char* text;
    double value;
};

const ValueCase value_cases[] = {
    {"2+3*4", 14},
    {"2^3^2", 64},
    {"-2^2", -4},
    {"2^(-1)", 0.5},
    {"2^-1", 0.5},
    {"8/2^2*2", 4},
    {"1/-2*3", -1.5},
    {"a-b", -2},   // a = 1, b = 3
    {"x--y", 12},  // x = 5, y = 7
    {"7 mod 2", 1},
    {"-7 mod 2", -1},
    {"7.9 mod 2", 1},
    {"7 mod -2", 1},
    {"-2147483648 mod -1", 0},
    {"7 div 2", 3},
    {"-7 div 2", -4},
    {"1 div 0.1", 10},  // the double quotient 10, in the x87 programs too (9.99... wider)
    {"7 \\ 2", 3},
    {"0!", 1},
    {"5!", 120},
    {"3.7!", 6},
    {"-1!", -1},
    {"20!", 2432902008176640000.0},
    {":p", 3.14159265358},
    {":e", 2.718281828459},
    {":c", 0.017453293},
    {"(:p)", 3.14159265358},
    {":z", 0},
    {"p", 0},
    {"xy", 5},    // a name reads its first letter
    {"sinx", 0},  // the variable s
    {"1.2.3", 1.2},
    {".", 0},
    {"1e-5*x", 5e-5},
    {"2e+3", 2000},
    {"abs(-3)+sqrt(16)", 7},
    {"ln(:e*:e)", 2 * std::log(2.718281828459)},
    {"log(1000)", 3},
    {"exp(0)+cosh(0)+sinh(0)+tanh(0)", 2},
    {"atan(1)*4", 3.141592653589793},
    {"asin(1)*2-acos(-1)", 0},
    {"tan(0)+cos(0)", 1},
    {"!3", 3},    // '3!3 ': the number 3
    {"(-)x", 5},  // 'x-x ': the variable x
};

// Values as the language defines them, with a = 1, b = 3, x = 5, y = 7.
TEST_F(EvaluateTest, Values) {
    for (const auto& c : value_cases) {
        SCOPED_TRACE(c.text);
        reset_program();
        workspace.variable['a' - 'a'] = 1;
        workspace.variable['b' - 'a'] = 3;
        workspace.variable['x' - 'a'] = 5;
        workspace.variable['y' - 'a'] = 7;
        EXPECT_DOUBLE_EQ(evaluate_text(c.text), c.value);
        EXPECT_FALSE(workspace.error);
        EXPECT_EQ(take_dialogue_output(), "");
        EXPECT_EQ(evaluation_stack.top, -1);
    }
}

// sin(90*:c) is 1 only to the precision of :c, nine digits; 170! is the
// largest factorial a double holds.
TEST_F(EvaluateTest, Approximations) {
    EXPECT_NEAR(evaluate_text("sin(90*:c)"), 1, 1e-15);
    EXPECT_NEAR(evaluate_text("sin(30*:c)"), 0.5, 2e-8);
    EXPECT_NEAR(evaluate_text("170!") / 7.257415615307994e306, 1, 1e-14);
    EXPECT_FALSE(workspace.error);
}

struct ErrorCase {
    const char* text;
    const char* message;
    bool printed_while_quiet;
};

const ErrorCase error_cases[] = {
    {"1/0", division_by_zero, false},
    {"0/0", division_by_zero, false},
    {"1/(-0)", division_by_zero, false},
    {"7 div 0", division_by_zero, true},
    {"5 mod 0.5", division_by_zero, true},
    {"(-1)!", factorial_domain, true},
    {"(-0.5)!", factorial_domain, true},
    {"171!", too_large, false},
    {"1e300!", too_large, false},
    {"#3", undefined_reference, true},
    {"#12", undefined_reference, true},
    {"#(-1)", undefined_reference, true},
    {"#1e300", undefined_reference, true},
    {"sqrt(-1)", "Error 03: The argument of sqrt is out of its domain.\n", false},
    {"ln(-1)", "Error 03: The argument of log is out of its domain.\n", false},
    {"log(-1)", "Error 03: The argument of log10 is out of its domain.\n", false},
    {"(-8)^0.5", "Error 03: The argument of pow is out of its domain.\n", false},
    {"ln(0)", "Error 05: A number approaching +/-infinity was encountered.\n", false},
    {"exp(1000)", too_large, false},
    {"1e308+1e308", too_large, false},
    {"1e308*10", too_large, false},
    {"1e308/0.1", too_large, false},
    {"1e308 div 0.1", too_large, false},
    {"1e999", too_large, false},
    {"x+1e999", too_large, false},
    {"3e9 mod 2", too_large, false},
    {"2 mod -3e9", too_large, false},
    {"x (+) y", stack_fault, true},
    // the first failure the code meets ends it
    {"1/0+sqrt(-1)", division_by_zero, false},
    {"sqrt(-1)+1/0", "Error 03: The argument of sqrt is out of its domain.\n", false},
};

// Each failure ends the evaluation with 0 and the flag; while tracing, the
// division and numeric errors are silent and the others are printed.
TEST_F(EvaluateTest, Errors) {
    for (bool quiet : {false, true}) {
        for (const auto& c : error_cases) {
            SCOPED_TRACE(std::string(c.text) + (quiet ? " (quiet)" : ""));
            reset_program();
            workspace.quiet = quiet;
            EXPECT_EQ(evaluate_text(c.text), 0);
            EXPECT_TRUE(workspace.error);
            EXPECT_EQ(take_dialogue_output(), quiet && !c.printed_while_quiet ? "" : c.message);
        }
    }
}

// Codes that no compile makes: an unknown character and ":" without a letter
// before it end with Error 93; an empty code finds the stack empty.
TEST_F(EvaluateTest, MalformedCodes) {
    const ErrorCase cases[] = {
        {"1 B ", unknown_character, true}, {": ", unknown_character, true},
        {"2 : ", unknown_character, true}, {"1 ( ", unknown_character, true},
        {"", stack_fault, true},           {"+ ", stack_fault, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        reset_program();
        EXPECT_EQ(evaluate_code(c.text), 0);
        EXPECT_TRUE(workspace.error);
        EXPECT_EQ(take_dialogue_output(), c.message);
    }
}

// A reference evaluates the stored code; a failure inside it is reported
// once and ends the whole evaluation.
TEST_F(EvaluateTest, References) {
    store_function(1, "x^2");
    store_function(2, "#1+1");
    workspace.variable['x' - 'a'] = 3;
    EXPECT_EQ(evaluate_text("#2*2"), 20);
    EXPECT_EQ(evaluate_text("#(1+1)"), 10);

    store_function(3, "1/(x-3)");
    EXPECT_EQ(evaluate_text("#3+1"), 0);
    EXPECT_TRUE(workspace.error);
    EXPECT_EQ(take_dialogue_output(), division_by_zero);

    // a reference truncates toward zero: -0.5 names slot 0
    workspace.error = false;
    std::strcpy(workspace.expression[0], "x+1");
    std::strcpy(workspace.compiled[0], "x 1 + ");
    EXPECT_EQ(evaluate_code("0.5 - # "), 4);
}

// A reference back to an expression under evaluation is refused with Error 10
// instead of recursing without end.
TEST_F(EvaluateTest, ReferenceCycles) {
    struct CycleCase {
        const char* name;
        const char* slot1;
        const char* slot2;
        const char* text;
    };
    const CycleCase cases[] = {
        {"itself", "#1+1", "1", "#1"},
        {"through another", "#2", "[k=1,2,,#1]", "#1"},
        {"#0 in the typed text", "1", "1", "#0"},
        {"#0 reached through #1", "#0", "1", "#1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_program();
        std::strcpy(workspace.expression[0], c.text);
        store_function(1, c.slot1);
        store_function(2, c.slot2);
        EXPECT_EQ(evaluate_text(c.text), 0);
        EXPECT_TRUE(workspace.error);
        EXPECT_EQ(take_dialogue_output(), undefined_reference);
        // the slots are free for the next evaluation
        workspace.error = false;
        store_function(1, "5");
        store_function(2, "#1+1");
        EXPECT_EQ(evaluate_text("#1+#2"), 11);
        EXPECT_FALSE(workspace.error);
    }
}

// Nested evaluations share the stack and leave it as they found it.
TEST_F(EvaluateTest, StackLeftAsFound) {
    push_value(42);
    EXPECT_EQ(evaluate_code("1 2 + "), 3);
    EXPECT_EQ(evaluation_stack.top, 0);
    EXPECT_EQ(evaluation_stack.value[0], 42);

    // a malformed code leaves values behind ('2e-x'); they are dropped, so a
    // trace that runs it again and again never fills the stack
    workspace.variable['x' - 'a'] = 4;
    ASSERT_EQ(compile_expression("2e-x", workspace.compiled[0], compiled_code_size), 1);
    for (int i = 0; i < 3 * evaluation_stack_size; ++i) {
        ASSERT_EQ(evaluate_code(workspace.compiled[0]), 4);
        ASSERT_FALSE(workspace.error);
    }
    EXPECT_EQ(evaluation_stack.top, 0);
}

// More values pending than the stack holds: Error 92, and the program goes on.
TEST_F(EvaluateTest, StackFull) {
    for (int i = 0; i < evaluation_stack_size - 2; ++i) push_value(i);
    EXPECT_EQ(evaluate_text("1+(2+3)"), 0);
    EXPECT_TRUE(workspace.error);
    EXPECT_EQ(take_dialogue_output(), stack_fault);

    // the loop empties the stack and clears the flag before the next command
    empty_evaluation_stack();
    workspace.error = false;
    EXPECT_EQ(evaluate_text("1+(2+3)"), 6);
}

// The same code evaluated many times reads the variables afresh each time, and
// a buffer compiled anew is evaluated as its new code.
TEST_F(EvaluateTest, RepeatedEvaluation) {
    char code[compiled_code_size];
    ASSERT_EQ(compile_expression("x^2+1", code, sizeof code), 1);
    for (int x = -3; x <= 3; ++x) {
        workspace.variable['x' - 'a'] = x;
        EXPECT_EQ(evaluate_code(code), x * x + 1);
    }
    const ValueCase recompiled[] = {{"2*3", 6}, {"2*4", 8},     {"1/0.5", 2}, {"2*3", 6},
                                    {"7-1", 6}, {"2^10", 1024}, {"2*4", 8}};
    for (const auto& c : recompiled) {
        SCOPED_TRACE(c.text);
        ASSERT_EQ(compile_expression(c.text, code, sizeof code), 1);
        EXPECT_EQ(evaluate_code(code), c.value);
    }
    // an error in a code run before is reported again each time it is met
    ASSERT_EQ(compile_expression("1e999+x", code, sizeof code), 1);
    for (int i = 0; i < 2; ++i) {
        workspace.error = false;
        EXPECT_EQ(evaluate_code(code), 0);
        EXPECT_EQ(take_dialogue_output(), too_large);
    }
}

}  // namespace
