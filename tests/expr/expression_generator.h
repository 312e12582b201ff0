// tests/expr/expression_generator.h: generated expressions over the whole
// grammar (numbers, names, constants, functions, operators, sums and
// products, stored functions, errors of every kind), the same on every
// platform, for the tests that hold the evaluator against a record and its
// ways of running against each other.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "expr/limits.h"

namespace generated {

// splitmix64: the same stream on every platform and library.
struct Random {
    // The whole generator state, which each call to next advances; the same starting value gives
    // the same stream. It is an unsigned 64-bit integer, so its wraparound is defined on every
    // platform.
    std::uint64_t state;
    bool bodies_refer;  // whether a sum's body may name a stored function
    // Adds the fixed odd increment to state, then mixes the sum with two xor-shift-and-multiply
    // rounds and a final xor-shift. The result depends only on state, never on the library's own
    // generators.
    std::uint64_t next() {
        std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // Gives a value in [0, n) from the remainder of the next output. n must be at least 1, because
    // zero would divide by zero.
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    // Compares a draw from 0 to 99 with percent: 0 never holds, and 100 or more always does.
    bool chance(int percent) { return below(100) < percent; }
    template <typename T, std::size_t N>
    const T& pick(const T (&items)[N]) {
        // N comes from the array's type, so the index always stays inside the array.
        return items[below(static_cast<int>(N))];
    }
};

// Odd spellings such as "02", "1.2.3" and "1e400" stand among the plain numbers, so atoms also
// test how the compiler reads numbers.
inline const char* const numbers[] = {
    "0",    "1",     "2",     "3",         "4",    "5",      "7",      "10",
    "12",   "0.5",   ".5",    "2.5",       "0.25", "3.7",    "0.1",    "1e3",
    "1e-5", "2e+3",  "1.5e2", "100",       "171",  "1e-200", "1e300",  "2.0",
    "02",   "1e400", "1.2.3", "123456789", "0.0",  "6.25",   "1e-160", "3e153",
};
inline const char* const function_names[] = {"ln",  "log", "sinh", "cosh", "tanh", "sin", "cos",
                                             "tan", "exp", "asin", "acos", "atan", "abs", "sqrt"};
// "*", "+" and "-" appear twice, so each is drawn 2 times in 10 against 1 in 10 for the others.
inline const char* const binary_operators[] = {"+",     "-",     "*", "/", "^",
                                               " mod ", " div ", "*", "+", "-"};
// Spellings of squaring; "^2" appears twice, so it is the likeliest.
inline const char* const square_forms[] = {"^2", "^2", "^(2)", "^2.0", "^ 2", "^02"};
// sizeof counts the trailing nul, so callers draw with sizeof variables - 1. The repeated letters
// weight the draw: x comes 3 times in 18.
inline const char variables[] = "xxxyyabkncdmpqrstz";
inline const char index_letters[] = "ijkn";

// Variable values: zero, signs, fractions, large and tiny.
inline const double variable_values[] = {0,    1,     -1,      2,          0.5, -2.5, 3,     10,
                                         1e-3, 1e300, -1e-300, 7,          100, 0.1,  -0.75, 1e154,
                                         -3,   6.5,   1e-155,  2147483647, -40, 1.5,  4,     0.3};

// Declared ahead because generate_sequence and generate_atom call back into it.
inline std::string generate_expression(Random& random, int depth, bool in_sequence);

// Builds "[index=lower,upper,step,body]" for a sum, or the same in braces for a product, which is
// chosen 30 times in 100.
inline std::string generate_sequence(Random& random) {
    bool product = random.chance(30);
    char index = random.pick(index_letters);
    std::string lower = random.chance(80) ? std::to_string(random.below(4)) : "x";
    // The first '#' becomes the index letter: "1/#^2" with k gives "[k=1,2000,,1/k^2]".
    if (random.chance(6)) {  // a long sum of a simple body
        const char* const bodies[] = {"1/#^2", "#^2", "sin(#)", "1/#"};
        std::string body = random.pick(bodies);
        body.replace(body.find('#'), 1, 1, index);
        return std::string("[") + index + "=1,2000,," + body + "]";
    }
    std::string upper;
    // An upper bound of "n" reads a variable, so the number of terms depends on the world's
    // values.
    if (random.chance(15)) {
        upper = "n";
    } else {
        // Products stop at 11 or below and sums at 39 or below.
        upper = std::to_string(random.below(product ? 12 : 40));
    }
    // small steps only over short ranges: a body may run a sum of its own
    const char* const steps[] = {"", "", "", "", "", "0.5", "2", "0.1", "-1", "0", "1e-20"};
    std::string step = random.pick(steps);
    // With step 0.1 the upper bound is 0, 1 or 2, so a sum starting at 0 has at most 21 terms.
    if (step == "0.1") upper = std::to_string(random.below(3));
    // The body is built with in_sequence set, and in 30 cases of 100 it is empty, which gives
    // texts such as "[i=0,3,,]".
    std::string body = random.chance(70) ? generate_expression(random, 2, true) : "";
    if (random.chance(50)) body = body.empty() ? std::string(1, index) : body + "*" + index;
    const char* equals = random.chance(85) ? "=" : " = ";
    std::string text = std::string(product ? "{" : "[") + index + equals + lower + "," + upper +
                       "," + step + "," + body + (product ? "}" : "]");
    return text;
}

// Draws by percent: 35 numbers, 35 variables, 8 constants, 10 stored-function references, and the
// rest sequences.
inline std::string generate_atom(Random& random, bool in_sequence) {
    int kind = random.below(100);
    if (kind < 35) return random.pick(numbers);
    if (kind < 70) {
        std::string name(1, variables[random.below(sizeof variables - 1)]);
        // In 5 cases of 100 the letter grows into a longer name.
        if (random.chance(5)) name += random.chance(50) ? "y" : "inx";
        return name;
    }
    if (kind < 78) {
        const char* const constants[] = {":p", ":e", ":c", ":x", ":k"};
        return random.pick(constants);
    }
    // Inside a sum's body, a reference is drawn only while bodies_refer is set; otherwise the draw
    // falls through to the lines below.
    if (kind < 88 && (!in_sequence || random.bodies_refer)) {
        const char* const references[] = {"#1", "#2", "#3", "#4", "#5",  "#6",
                                          "#9", "#0", "#1", "#2", "#12", "#(1+1)"};
        return random.pick(references);
    }
    // Sequences are made only outside one, so an atom never nests a sum in a sum's body. Every
    // other case gives a number.
    if (!in_sequence && random.chance(80)) return generate_sequence(random);
    return random.pick(numbers);
}

// Each level lowers depth by one and stops early 25 times in 100, so depth bounds the nesting.
inline std::string generate_expression(Random& random, int depth, bool in_sequence) {
    if (depth <= 0 || random.chance(25)) return generate_atom(random, in_sequence);
    int kind = random.below(100);
    if (kind < 45) {
        return generate_expression(random, depth - 1, in_sequence) + random.pick(binary_operators) +
               generate_expression(random, depth - 1, in_sequence);
    }
    if (kind < 60)
        return generate_expression(random, depth - 1, in_sequence) + random.pick(square_forms);
    if (kind < 67) return "-" + generate_expression(random, depth - 1, in_sequence);
    if (kind < 82) {
        std::string name = random.pick(function_names);
        return name + (random.chance(85) ? "(" : " (") +
               generate_expression(random, depth - 1, in_sequence) + ")";
    }
    // Factorial is always put after brackets, as in "(x+1)!".
    if (kind < 88) return "(" + generate_expression(random, depth - 1, in_sequence) + ")!";
    return "(" + generate_expression(random, depth - 1, in_sequence) + ")";
}

// A character put in, taken out or changed: texts the compiler refuses, and
// codes that pass its checks but are odd ('2e-x', '!3', '(-)x').
inline std::string mutate(Random& random, std::string text) {
    // The draw uses sizeof alphabet - 1 so that the trailing nul is never chosen.
    const char alphabet[] = " ()[]{}+-*/^!#:,=.e0123456789xk";
    // On empty text the position is 0: an insert still works there, and an erase or a change is
    // skipped.
    int at = text.empty() ? 0 : random.below(static_cast<int>(text.size()));
    char c = alphabet[random.below(sizeof alphabet - 1)];
    switch (random.below(3)) {
        case 0:
            text.insert(text.begin() + at, c);
            break;
        case 1:
            if (!text.empty()) text.erase(text.begin() + at);
            break;
        default:
            if (!text.empty()) text[at] = c;
            break;
    }
    return text;
}

// Texts at the edges of the grammar, run in the first world.
inline const char* const edge_texts[] = {
    "2e-x",
    "!3",
    "! 3",
    "!!3",
    "!(3)",
    "!3+1",
    "(-)x",
    "-x",
    "#0",
    "2^-1",
    "e^-x",
    "2^sqrt(4)",
    "x!",
    "1e",
    ":(2*p)",
    "--x",
    "-(-x)",
    "sin -x",
    "5 mod 0.5",
    "171!",
    "170!",
    "(-1)!",
    "-1!",
    "1e400",
    "[ i=1,10,,i]",
    "[i=1,10,i]",
    "[i=,10,,i]",
    "[i=1,10, ,i]",
    "[i=1,3,,]",
    "[i=1,3,,[j=1,2,,j]]",
    "[i=1,3}",
    "{i=1,5,,i}",
    "[i=5,1,,i]",
    "[i=0,1,0.1,1]",
    "[i=1/0,3,,i]",
    "[i=2,2*i,,i]",
    "-2147483649 mod 2",
    "2147483648 mod 3",
    "7 div 0",
    "0/0",
    "x = 3",
    "2 3",
    "2+",
    "sin()",
    "2x",
    "((x)",
    "x)",
    "ln(0)",
    "log(-1)",
    "exp(1000)",
    "(-8)^(1/3)",
    "0^-1",
    "0^0",
    "sinh(1000)",
    "1e-200*1e-200",
    "1e308*10",
    "1e308+1e308",
    "sin(1e17)",
    "cos(3e8)",
    "(1e-160)^2",
    "(1e155)^2",
    "(-1e155)^2",
    "(1e-155)^2",
    "x^2",
    ".^2",
    "1e154^2.0",
    "1/(3^2)",
    "#(1+1)",
    "#-1",
    "#9.9",
    ":p*2",
    "7 mod 2",
};

// A text an assignment takes: at most 79 characters.
inline std::string generate_text(Random& random) {
    // Retries until the text is not empty and is shorter than expression_text_size. An erase can
    // empty a one-character text such as "2".
    for (;;) {
        // The depth is 1 to 4.
        std::string text = generate_expression(random, 1 + random.below(4), false);
        if (random.chance(15)) text = mutate(random, text);
        if (!text.empty() && text.size() < expression_text_size) return text;
    }
}

}  // namespace generated
