// tests/expr/program_test.cpp: translated programs: a typed square against
// the library's pow, and stored functions whose slots change between runs.
#include "expr/program.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "expr/compile.h"
#include "expr/evaluate.h"
#include "expr/workspace.h"
#include "support/test_support.h"

namespace {

double& variable(char letter) { return workspace.variable[letter - 'a']; }

std::uint64_t bits(double value) {
    std::uint64_t pattern;
    std::memcpy(&pattern, &value, sizeof pattern);
    return pattern;
}

// What one evaluation gives: value bits, flag, dialogue, stack top.
struct Outcome {
    std::uint64_t value;
    bool error;
    std::string dialogue;
    int top;
};

Outcome evaluate_outcome(const char* text) {
    workspace.error = false;
    double value = evaluate_text(text);
    return {bits(value), workspace.error, take_dialogue_output(), evaluation_stack.top};
}

class TranslatedProgramTest : public ProgramTest {};

// Doubles spread over many binades, the same on every run.
double spread_double(int i) {
    return std::ldexp(1 + std::fmod(i * 0.6180339887498949, 1.0), (i % 200) - 100);
}

// x^2 is the correctly rounded x*x, where the library's pow(x, 2) is not
// always; other whole powers keep pow. The x87 programs keep pow for squares
// too: their x*x would be held with extended range, past pow's overflow.
TEST_F(TranslatedProgramTest, TypedSquareIsTheRoundedProduct) {
    const bool x87 = library_uses_x87_arithmetic();
    volatile double two = 2;  // the library's pow, not the compiler's x*x for it
    int squares_apart = 0;
    int cubes_apart = 0;
    for (int i = 0; i < 20000; ++i) {
        double x = spread_double(i);
        variable('x') = x;
        double square = evaluate_text("x^2");
        double cube = evaluate_text("x^3");
        ASSERT_FALSE(workspace.error) << x;
        ASSERT_EQ(bits(square), bits(x87 ? std::pow(x, two) : x * x)) << x;
        ASSERT_EQ(bits(cube), bits(std::pow(x, 3))) << x;
        squares_apart += bits(std::pow(x, two)) != bits(x * x);
        cubes_apart += bits(std::pow(x, 3)) != bits(x * x * x);
    }
    // the cases above include ones where the two ways differ
    EXPECT_GT(squares_apart, 0);
    EXPECT_GT(cubes_apart, 0);
}

// A square beyond the doubles gives pow's message and flag, whichever way
// the exponent 2 is written.
TEST_F(TranslatedProgramTest, SquareOutOfRangeAsPow) {
    const double bases[] = {1e155, -1e155, 1e-155, -1e-170, 1e300};
    const char* texts[] = {"x^2", "x^2.0", "(x)^(2)", "1+x^2", "[k=1,2,,x^2]"};
    for (double base : bases) {
        for (const char* text : texts) {
            SCOPED_TRACE(std::string(text) + " with x = " + std::to_string(base));
            reset_program();
            variable('x') = base;
            Outcome typed = evaluate_outcome(text);
            reset_program();
            variable('x') = base;
            std::string computed = text;
            computed.replace(computed.find('^') + 1, std::string::npos,
                             std::string("(1+1)") + (computed.back() == ']' ? "]" : ""));
            Outcome by_pow = evaluate_outcome(computed.c_str());
            EXPECT_TRUE(typed.error);
            EXPECT_EQ(typed.dialogue, by_pow.dialogue);
            EXPECT_EQ(typed.top, by_pow.top);
        }
    }
}

// A stored function's program follows its slot: rewritten, cancelled and
// moved, a reference evaluates what the slot holds now.
TEST_F(TranslatedProgramTest, StoredFunctionsFollowTheirSlots) {
    auto store = [](int slot, const char* text) {
        std::strcpy(workspace.expression[slot], text);
        compile_expression(text, workspace.compiled[slot], compiled_code_size);
    };
    char code[compiled_code_size];
    ASSERT_EQ(compile_expression("[k=1,3,,#1]+#2", code, sizeof code), 1);
    Program program;
    translate_program(code, &program);
    variable('x') = 2;
    store(1, "x");
    store(2, "10");
    EXPECT_EQ(run_program(program), 16);
    store(1, "x^2");
    EXPECT_EQ(run_program(program), 22);
    cancel_and_compact("1");  // #2 becomes #1; #2 is empty
    EXPECT_EQ(run_program(program), 0);
    EXPECT_TRUE(workspace.error);
    EXPECT_EQ(take_dialogue_output(), "Error 10: Undefined user expression.\n");
    workspace.error = false;
    store(2, "x");
    EXPECT_EQ(run_program(program), 32);
    EXPECT_FALSE(workspace.error);
}

}  // namespace
