// tests/expr/evaluation_paths_test.cpp: the evaluator's ways of running held
// against each other. Generated expressions (stored functions, sums,
// products and failures of every kind among them) are run step by step,
// directly, and directly with sums and products in blocks; all three must
// give the same value, flag, messages, stack and variables, bit for bit. A
// block of values of one variable must give what each value gives alone,
// and must refuse whenever one of them fails.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "expr/block.h"
#include "expr/compile.h"
#include "expr/evaluate.h"
#include "expr/expression_generator.h"
#include "expr/program.h"
#include "expr/workspace.h"
#include "support/evaluation_outcome.h"
#include "support/test_support.h"

namespace {

using namespace generated;

const EvaluationPaths step_by_step = {false, false};
const EvaluationPaths direct = {true, false};
const EvaluationPaths blocked = {true, true};

class EvaluationPathsTest : public ProgramTest {
protected:
    void TearDown() override {
        evaluation_paths = blocked;
        ProgramTest::TearDown();
    }

    // Random variables and up to nine stored functions.
    void set_up_world(Random& random) {
        reset_program();
        for (double& variable : world_variables) variable = random.pick(variable_values);
        int slots = random.below(10);
        random.bodies_refer = false;  // no chains of sums through stored functions
        for (int slot = 1; slot <= slots;) {
            std::string text = generate_expression(random, 1 + random.below(3), false);
            if (text.size() >= expression_text_size) continue;
            if (!compile_expression(text.c_str(), workspace.compiled[slot], compiled_code_size)) {
                continue;
            }
            std::strcpy(workspace.expression[slot], text.c_str());
            ++slot;
        }
        random.bodies_refer = true;
        workspace.error = false;
        take_dialogue_output();
    }

    EvaluationOutcome run(const std::string& text, EvaluationPaths paths) {
        evaluation_paths = paths;
        std::memcpy(workspace.variable, world_variables, sizeof world_variables);
        workspace.error = false;
        empty_evaluation_stack();
        int compiled = compile_expression(text.c_str(), workspace.compiled[0], compiled_code_size);
        double value = compiled ? evaluate_code(workspace.compiled[0]) : 0;
        EvaluationOutcome outcome = outcome_now(compiled, value, take_dialogue_output());
        evaluation_paths = blocked;
        return outcome;
    }

    double world_variables[variable_count];
};

TEST_F(EvaluationPathsTest, EveryPathGivesTheSame) {
    Random random{20261213, true};
    int sums = 0;
    for (int world = 0; world < 60; ++world) {
        set_up_world(random);
        for (int c = 0; c < 40; ++c) {
            std::string text = generate_text(random);
            SCOPED_TRACE(text);
            EvaluationOutcome one_by_one = run(text, step_by_step);
            EXPECT_EQ(run(text, direct), one_by_one);
            EXPECT_EQ(run(text, blocked), one_by_one);
            if (text.find_first_of("[{") != std::string::npos) ++sums;
        }
    }
    EXPECT_GT(sums, 300);  // the generator still makes sums and products
}

// Long sums whose terms fail, overflow or reach the term limit somewhere
// inside a block, and bodies the blocks take whole.
TEST_F(EvaluationPathsTest, SumsInBlocksFailAtTheSameTerm) {
    const char* const texts[] = {
        "[k=1,3000,,1/k^2]",
        "[k=1,3000,,k^3-2*sin(k)/(1+k^2)]",
        "{k=1,3000,,1+1/k^2}",
        "[k=-700,700,,1/k]",                // 1/0 at the 701st term
        "[k=1,3000,,sqrt(1000-k)]",         // sqrt of a negative at the 1001st
        "[k=1,3000,,exp(k)]",               // exp overflows at the 710th
        "{k=1,300,,k}",                     // the product overflows at the 171st
        "[k=1,3000,,1e305*k]",              // the sum overflows
        "[k=0,1,0.001,ln(k)]",              // the first term fails
        "[k=1,3000,,sin(k*1e6)]",           // a partial loss of digits from k = 211
        "[k=1,3000,,(k/10)^(1/3)+(-k)^3]",  // pow and cube
        "[k=1,3000,,k div 7+abs(-k)-tanh(k)*atan(k)]",
        "[k=1,1000,,asin(k/500-1)+acos(k/600-1)]",  // inside their domains
        "[k=1,1200,,asin(k/500-1)]",                // outside from the 1001st term
        "[k=1,1e3,,log(k)*cosh(k/100)/sinh(k/99)]",
        "[k=1,2000,0.5,#1]",  // a stored function: one by one
        "[k=1,2000,,k^2.5]",
        "{i=2,500,,(y)^1e$-15}",  // leaves a value under the one it gives
        // the step after a library function fails in the function's loop
        "[k=1,3000,,exp(k/10)*1e300]",   // the product overflows at the 191st
        "[k=1,3000,,atan(k)/(k-2000)]",  // 1/0 at the 2000th
        // indices counted side by side only while doubles hold them exactly
        "[k=-3000,3000,7,k]",
        "[k=9007199254740000,9007199254741000,3,k-9007199254740000]",
        "[k=1e300,1.1e300,1e297,k/1e300]",
    };
    Random random{1213, false};
    set_up_world(random);
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EvaluationOutcome one_by_one = run(text, step_by_step);
        EXPECT_EQ(run(text, direct), one_by_one);
        EXPECT_EQ(run(text, blocked), one_by_one);
    }
}

// A block of values of x gives what each gives alone; where one of them
// fails, the block refuses and nothing is reported.
TEST_F(EvaluationPathsTest, BlocksGiveWhatEachValueGives) {
    // values at the edges, then random ones of every size
    const double edges[] = {0,     -0.0,  1,      -1,     0.5,   2,      3.7,         -2.5, 1e-300,
                            1e154, 1e300, -1e300, 1e-155, 2.5e8, 7,      -40,         0.1,  171,
                            710,   -710,  1e17,   3e153,  1e-5,  123456, 2147483648.0};
    double xs[block_size];
    Random values{11, false};
    for (int i = 0; i < block_size; ++i) {
        if (i < static_cast<int>(std::size(edges))) {
            xs[i] = edges[i];
            continue;
        }
        double fraction = static_cast<double>(values.next() >> 11) * 0x1p-53;  // [0, 1)
        xs[i] = (values.chance(50) ? 1 : -1) * std::ldexp(fraction, values.below(40) - 20);
    }
    constexpr int count = block_size;
    constexpr int x = 'x' - 'a';
    // the bodies sums and curves have, with every operation a block takes
    const char* const bodies[] = {
        "x/10",
        "1/x^2",
        "x^3-2*sin(x)/(1+x^2)",
        "(x^2/sin(2*:p/b))-x/2",
        "sqrt(x)/3+y",
        "exp(x)/7-x*y",
        "ln(x)*x+log(x)/x",
        "x div 3-abs(x)",
        "tan(x)-cos(x)",
        "sinh(x)/cosh(x)-tanh(x)",
        "asin(x)+acos(x)*atan(x)",
        "x^y+y^x+(-x)^3",
        "-x-(x/y)*y",
        "x*y/x+y/x",
        "(x+1)^2.5",
        "2^x/x^2",
        // the step after a library function, taken in its loop, fails where
        // the function does not: with the lane below, a number, the variable
        "(x-7)/atan(x)",
        "atan(x)*1.2e308",
        "atan(x)/x",
    };
    Random random{7, true};
    int taken = 0;
    for (int world = 0; world < 20; ++world) {
        set_up_world(random);
        for (int c = 0; c < 40 + static_cast<int>(std::size(bodies)); ++c) {
            std::string text =
                c < static_cast<int>(std::size(bodies)) ? bodies[c] : generate_text(random);
            SCOPED_TRACE(text);
            std::memcpy(workspace.variable, world_variables, sizeof world_variables);
            workspace.error = false;
            empty_evaluation_stack();
            char code[compiled_code_size];
            if (!compile_expression(text.c_str(), code, sizeof code)) {
                take_dialogue_output();
                continue;
            }
            Program program;
            translate_program(code, &program);
            double value[block_size];
            bool whole = run_block(program, x, xs, count, value);
            EXPECT_EQ(take_dialogue_output(), "");
            EXPECT_FALSE(workspace.error);
            EXPECT_EQ(evaluation_stack.top, -1);
            // each value alone; then a block of those that do not fail
            double good_x[block_size];
            double good_value[block_size];
            int good = 0;
            for (int i = 0; i < count; ++i) {
                workspace.variable[x] = xs[i];
                workspace.error = false;
                empty_evaluation_stack();
                double alone = run_program(program);
                take_dialogue_output();
                if (workspace.error) continue;
                good_x[good] = xs[i];
                good_value[good++] = alone;
            }
            workspace.error = false;
            empty_evaluation_stack();
            if (good < count) {
                EXPECT_FALSE(whole) << "a block took a value that fails";
            }
            if (good == 0 || !run_block(program, x, good_x, good, value)) continue;
            for (int i = 0; i < good; ++i) {
                EXPECT_EQ(bits(value[i]), bits(good_value[i])) << "x = " << good_x[i];
            }
            ++taken;
        }
    }
    if (library_uses_x87_arithmetic()) {
        EXPECT_EQ(taken, 0);  // the x87 programs run every value through the stack
    } else {
        EXPECT_GT(taken, 100);  // blocks were taken, not only refused
    }
}

}  // namespace
