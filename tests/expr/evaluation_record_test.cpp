// tests/expr/evaluation_record_test.cpp: the evaluator against a record of
// what it gave before: generated expressions over the whole grammar (numbers,
// names, constants, functions, operators, sums and products, stored
// functions, errors of every kind) and generated sessions of commands through
// the command loop. The record holds each code, value (as its bit pattern),
// message, flag, stack top and every variable a sequence left behind, and for
// sessions the dialogue and the screen. Any change to any of them fails,
// except one: a square whose exponent is typed as the number 2 is the
// correctly rounded x*x, which the library's pow(x, 2) is not always, so a
// value that comes through a square may differ in its last places.
//
// TARVEX_RECORD_EVALUATIONS=1 writes the record anew from the program as it
// is, beside this file, instead of comparing.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "display/screen.h"
#include "display/variant.h"
#include "expr/compile.h"
#include "expr/evaluate.h"
#include "expr/workspace.h"
#include "shell/command_loop.h"
#include "support/test_support.h"

namespace {

// ---- generating --------------------------------------------------------------

// splitmix64: the same stream on every platform and library.
struct Random {
    std::uint64_t state;
    bool bodies_refer;  // whether a sum's body may name a stored function
    std::uint64_t next() {
        std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }
    template <typename T, std::size_t N>
    const T& pick(const T (&items)[N]) {
        return items[below(static_cast<int>(N))];
    }
};

const char* const numbers[] = {
    "0",    "1",     "2",     "3",         "4",    "5",      "7",      "10",
    "12",   "0.5",   ".5",    "2.5",       "0.25", "3.7",    "0.1",    "1e3",
    "1e-5", "2e+3",  "1.5e2", "100",       "171",  "1e-200", "1e300",  "2.0",
    "02",   "1e400", "1.2.3", "123456789", "0.0",  "6.25",   "1e-160", "3e153",
};
const char* const function_names[] = {"ln",  "log", "sinh", "cosh", "tanh", "sin", "cos",
                                      "tan", "exp", "asin", "acos", "atan", "abs", "sqrt"};
const char* const binary_operators[] = {"+", "-", "*", "/", "^", " mod ", " div ", "*", "+", "-"};
const char* const square_forms[] = {"^2", "^2", "^(2)", "^2.0", "^ 2", "^02"};
const char variables[] = "xxxyyabkncdmpqrstz";
const char index_letters[] = "ijkn";

// Variable values: zero, signs, fractions, large and tiny.
const double variable_values[] = {0,    1,     -1,      2,          0.5, -2.5, 3,     10,
                                  1e-3, 1e300, -1e-300, 7,          100, 0.1,  -0.75, 1e154,
                                  -3,   6.5,   1e-155,  2147483647, -40, 1.5,  4,     0.3};

std::string generate_expression(Random& random, int depth, bool in_sequence);

std::string generate_sequence(Random& random) {
    bool product = random.chance(30);
    char index = random.pick(index_letters);
    std::string lower = random.chance(80) ? std::to_string(random.below(4)) : "x";
    if (random.chance(6)) {  // a long sum of a simple body
        const char* const bodies[] = {"1/#^2", "#^2", "sin(#)", "1/#"};
        std::string body = random.pick(bodies);
        body.replace(body.find('#'), 1, 1, index);
        return std::string("[") + index + "=1,2000,," + body + "]";
    }
    std::string upper;
    if (random.chance(15)) {
        upper = "n";
    } else {
        upper = std::to_string(random.below(product ? 12 : 40));
    }
    // small steps only over short ranges: a body may run a sum of its own
    const char* const steps[] = {"", "", "", "", "", "0.5", "2", "0.1", "-1", "0", "1e-20"};
    std::string step = random.pick(steps);
    if (step == "0.1") upper = std::to_string(random.below(3));
    std::string body = random.chance(70) ? generate_expression(random, 2, true) : "";
    if (random.chance(50)) body = body.empty() ? std::string(1, index) : body + "*" + index;
    const char* equals = random.chance(85) ? "=" : " = ";
    std::string text = std::string(product ? "{" : "[") + index + equals + lower + "," + upper +
                       "," + step + "," + body + (product ? "}" : "]");
    return text;
}

std::string generate_atom(Random& random, bool in_sequence) {
    int kind = random.below(100);
    if (kind < 35) return random.pick(numbers);
    if (kind < 70) {
        std::string name(1, variables[random.below(sizeof variables - 1)]);
        if (random.chance(5)) name += random.chance(50) ? "y" : "inx";
        return name;
    }
    if (kind < 78) {
        const char* const constants[] = {":p", ":e", ":c", ":x", ":k"};
        return random.pick(constants);
    }
    if (kind < 88 && (!in_sequence || random.bodies_refer)) {
        const char* const references[] = {"#1", "#2", "#3", "#4", "#5",  "#6",
                                          "#9", "#0", "#1", "#2", "#12", "#(1+1)"};
        return random.pick(references);
    }
    if (!in_sequence && random.chance(80)) return generate_sequence(random);
    return random.pick(numbers);
}

std::string generate_expression(Random& random, int depth, bool in_sequence) {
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
    if (kind < 88) return "(" + generate_expression(random, depth - 1, in_sequence) + ")!";
    return "(" + generate_expression(random, depth - 1, in_sequence) + ")";
}

// A character put in, taken out or changed: texts the compiler refuses, and
// codes that pass its checks but are odd ('2e-x', '!3', '(-)x').
std::string mutate(Random& random, std::string text) {
    const char alphabet[] = " ()[]{}+-*/^!#:,=.e0123456789xk";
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
const char* const edge_texts[] = {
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
std::string generate_text(Random& random) {
    for (;;) {
        std::string text = generate_expression(random, 1 + random.below(4), false);
        if (random.chance(15)) text = mutate(random, text);
        if (!text.empty() && text.size() < expression_text_size) return text;
    }
}

// ---- the record's fields --------------------------------------------------------

std::string bits(double value) {
    std::uint64_t pattern;
    std::memcpy(&pattern, &value, sizeof pattern);
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(pattern));
    return text;
}

double from_bits(const std::string& text) {
    std::uint64_t pattern = std::strtoull(text.c_str(), nullptr, 16);
    double value;
    std::memcpy(&value, &pattern, sizeof value);
    return value;
}

// Line breaks, tabs and backslashes written so that a record stays one line.
std::string escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\\') {
            out += "\\\\";
        } else {
            out += c;
        }
    }
    return out;
}

std::string unescape(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        char c = text[++i];
        out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
    }
    return out;
}

std::vector<std::string> split_fields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos) return fields;
        start = tab + 1;
    }
}

// "k=<bits>,..." for every variable that differs from `before`.
std::string changed_variables(const double* before) {
    std::string text;
    for (int v = 0; v < variable_count; ++v) {
        if (std::memcmp(&before[v], &workspace.variable[v], sizeof(double)) == 0) continue;
        if (!text.empty()) text += ',';
        text += static_cast<char>('a' + v);
        text += '=' + bits(workspace.variable[v]);
    }
    return text;
}

void apply_variables(const std::string& text, double* variable) {
    for (std::size_t at = 0; at + 2 < text.size(); at = text.find(',', at) + 1) {
        variable[text[at] - 'a'] = from_bits(text.substr(at + 2, 16));
        if (text.find(',', at) == std::string::npos) break;
    }
}

// FNV-1a over the pixels and the text cells.
std::string screen_digest() {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    auto add = [&hash](const std::uint8_t* data, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 0x100000001b3ull;
    };
    add(&screen.pixel[0][0], sizeof screen.pixel);
    add(&screen.cell_character[0][0], sizeof screen.cell_character);
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// Whether a typed exponent of 2 (the number token before "^") may come into
// the value: a "^" followed, after blanks and parentheses, by a number that
// reads 2.
bool squares(const std::string& text) {
    for (std::size_t at = text.find('^'); at != std::string::npos; at = text.find('^', at + 1)) {
        std::size_t p = text.find_first_not_of(" (", at + 1);
        if (p != std::string::npos && std::strtod(text.c_str() + p, nullptr) == 2) return true;
    }
    return false;
}

// ---- worlds and expression cases ------------------------------------------------

// The stored functions and variables the cases after them run with.
struct World {
    std::string variables;  // "a=<bits>,..."
    std::vector<std::string> slots;
};

void set_up_world(const World& world) {
    reset_program();
    apply_variables(world.variables, workspace.variable);
    std::strcpy(workspace.expression[0], "x");
    for (std::size_t n = 0; n < world.slots.size(); ++n) {
        std::strcpy(workspace.expression[n + 1], world.slots[n].c_str());
        compile_expression(world.slots[n].c_str(), workspace.compiled[n + 1], compiled_code_size);
    }
    workspace.next_free_slot = static_cast<int>(world.slots.size()) + 1;
    workspace.error = false;
    take_dialogue_output();
}

// The record fields of one expression: compiled, code, value, error flag,
// stack top, variables changed, dialogue.
std::vector<std::string> run_expression(const World& world, const std::string& text) {
    double before[variable_count];
    apply_variables(world.variables, workspace.variable);
    std::memcpy(before, workspace.variable, sizeof before);
    workspace.error = false;
    empty_evaluation_stack();
    int compiled = compile_expression(text.c_str(), workspace.compiled[0], compiled_code_size);
    double value = compiled ? evaluate_code(workspace.compiled[0]) : 0;
    return {std::to_string(compiled),
            workspace.compiled[0],
            bits(value),
            workspace.error ? "1" : "0",
            std::to_string(evaluation_stack.top),
            changed_variables(before),
            escape(take_dialogue_output())};
}

World generate_world(Random& random) {
    World world;
    for (int v = 0; v < variable_count; ++v) {
        if (random.chance(25)) continue;
        if (!world.variables.empty()) world.variables += ',';
        world.variables += static_cast<char>('a' + v);
        world.variables += '=' + bits(random.pick(variable_values));
    }
    int slots = random.below(10);
    char code[compiled_code_size];
    random.bodies_refer = false;  // no chains of sums through stored functions
    while (static_cast<int>(world.slots.size()) < slots) {
        std::string text = generate_expression(random, 1 + random.below(3), false);
        if (text.size() >= expression_text_size) continue;
        if (!compile_expression(text.c_str(), code, sizeof code)) continue;
        world.slots.push_back(text);
    }
    random.bodies_refer = true;
    workspace.error = false;
    take_dialogue_output();
    return world;
}

// ---- sessions ---------------------------------------------------------------------

struct SessionLine {
    std::string line;
    std::string answer;  // the line the store dialogue reads, or ""
};

std::string generate_command(Random& random) {
    int kind = random.below(100);
    std::string text = generate_text(random);
    char variable = random.chance(70) ? 'x' : variables[random.below(sizeof variables - 1)];
    if (kind < 55) return std::string(1, variable) + " = " + text;
    if (kind < 65) return "store";
    if (kind < 70) return std::string("store ") + variable + "=" + text;
    if (kind < 84) {
        const char* const curves[] = {
            "x^3-2*sin(x)/(1+x^2)", "sin(x)", "x^2",    "sqrt(x)", "1/x",    "ln(x)",
            "[k=1,10,,sin(k*x)/k]", "#1*x",   "tan(x)", "exp(x)",  "x^2-#2", "{k=1,3,,x-k}"};
        if (random.chance(50)) text = random.pick(curves);
        const char* const ranges[] = {"-3,3",       "0,10",      "-10,10",  "0.1,2",
                                      "-1e-3,1e-3", "-3,3,-2,2", "0,1,0,1", "-200,200"};
        return "plot " + std::string(1, variable) + ";" + text + ";" + random.pick(ranges);
    }
    if (kind < 92) return "over " + text;
    const char* const shows[] = {"show all", "show #all", "show plot", "store"};
    return random.pick(shows);
}

// The fields of one session line: dialogue, and the screen's digest after a
// line that can draw.
std::vector<std::string> run_session_line(const SessionLine& line) {
    if (!line.answer.empty()) script_input({line.answer.c_str()});
    char buffer[line_buffer_size];
    std::strcpy(buffer, line.line.c_str());
    workspace.error = false;
    empty_evaluation_stack();
    run_command_line(buffer);
    bool draws = line.line.rfind("plot", 0) == 0 || line.line.rfind("over", 0) == 0 ||
                 line.line.rfind("show", 0) == 0;
    return {escape(take_dialogue_output()), draws ? screen_digest() : "-"};
}

std::string all_variables() {
    double zero[variable_count] = {};
    return changed_variables(zero);
}

// ---- the record ---------------------------------------------------------------------

// tests/expr/data, beside this file (the tests' data folder is tests/data).
std::string record_folder() {
    std::string tests = TARVEX_TEST_DATA_DIR;
    return tests.substr(0, tests.find_last_of('/')) + "/expr/data/";
}

// The x87 programs hold intermediate results with extended precision and
// range, so some of their values, and the errors those values meet, are their
// own: they keep records of their own.
std::string arithmetic_suffix() { return library_uses_x87_arithmetic() ? "_x87" : ""; }

std::string expression_record_name() { return "evaluations" + arithmetic_suffix() + ".txt"; }

std::string session_record_name() {
    return std::string("sessions_") + (variant::vga ? "vga" : "ega") + arithmetic_suffix() + ".txt";
}

bool recording() { return std::getenv("TARVEX_RECORD_EVALUATIONS") != nullptr; }

std::string join(const std::vector<std::string>& fields) {
    std::string line;
    for (const std::string& field : fields) line += field + '\t';
    line.pop_back();
    return line;
}

constexpr int world_count = 60;
constexpr int cases_per_world = 25;
constexpr int session_count = 40;
constexpr int lines_per_session = 14;

// Record lines: "W variables", "S text" (one per stored function, in slot
// order), "E text <fields of run_expression>".
void record_expressions(const std::string& path) {
    std::ofstream out(path);
    Random random{20261213, true};
    for (int w = 0; w < world_count; ++w) {
        reset_program();
        World world = generate_world(random);
        out << "W\t" << world.variables << '\n';
        for (const std::string& slot : world.slots) out << "S\t" << slot << '\n';
        set_up_world(world);
        std::vector<std::string> texts;
        if (w == 0) texts.assign(std::begin(edge_texts), std::end(edge_texts));
        for (int c = 0; c < cases_per_world; ++c) texts.push_back(generate_text(random));
        for (const std::string& text : texts) {
            out << "E\t" << text << '\t' << join(run_expression(world, text)) << '\n';
        }
    }
}

// Record lines: "P" opens a session, "L line answer <fields of
// run_session_line>", "V variables" closes it.
void record_sessions(const std::string& path) {
    std::ofstream out(path);
    Random random{1213, false};  // no chains of sums through stored functions
    for (int s = 0; s < session_count; ++s) {
        reset_program();
        out << "P\n";
        for (int l = 0; l < lines_per_session; ++l) {
            SessionLine line = {generate_command(random), ""};
            if (l < 4) {  // a few variables with values first
                line.line = std::string(1, variables[random.below(sizeof variables - 1)]) + " = " +
                            random.pick(numbers);
            }
            if (line.line.rfind("store", 0) == 0 && workspace.next_free_slot == all_slots_in_use) {
                const char* const answers[] = {"1", "2 5", "9", "13", "0", " ", "3x"};
                line.answer = random.pick(answers);
            }
            out << "L\t" << line.line << '\t' << line.answer << '\t' << join(run_session_line(line))
                << '\n';
        }
        out << "V\t" << all_variables() << '\n';
    }
}

std::vector<std::vector<std::string>> read_record(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::vector<std::string>> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(split_fields(line));
    return lines;
}

// The values agree bit for bit, or, where a square may come in, to the last
// places (a few units of rounding carried through the rest of the expression).
void expect_same_value(const std::string& recorded, const std::string& now, bool squared) {
    if (recorded == now || !squared) {
        EXPECT_EQ(now, recorded);
        return;
    }
    double a = from_bits(recorded);
    double b = from_bits(now);
    EXPECT_NEAR(b, a, 1e-12 * std::fabs(a)) << "recorded " << recorded << ", now " << now;
}

void expect_same_variables(const std::string& recorded, const std::string& now, bool squared) {
    double a[variable_count] = {};
    double b[variable_count] = {};
    apply_variables(recorded, a);
    apply_variables(now, b);
    for (int v = 0; v < variable_count; ++v) {
        SCOPED_TRACE(std::string("variable ") + static_cast<char>('a' + v));
        expect_same_value(bits(a[v]), bits(b[v]), squared);
    }
}

class EvaluationRecordTest : public ProgramTest {};

TEST_F(EvaluationRecordTest, ExpressionsGiveWhatTheyGave) {
    std::string path = record_folder() + expression_record_name();
    if (recording()) record_expressions(path);
    auto lines = read_record(path);
    ASSERT_FALSE(lines.empty()) << path;
    World world;
    bool world_squares = false;
    bool set_up = false;
    for (const auto& fields : lines) {
        if (fields[0] == "W") {
            world = {fields.size() > 1 ? fields[1] : "", {}};
            world_squares = false;
            set_up = false;
            continue;
        }
        if (fields[0] == "S") {
            world.slots.push_back(fields[1]);
            world_squares = world_squares || squares(fields[1]);
            continue;
        }
        ASSERT_EQ(fields.size(), 9u);
        if (!set_up) set_up_world(world);
        set_up = true;
        const std::string& text = fields[1];
        SCOPED_TRACE(text);
        auto now = run_expression(world, text);
        bool squared = squares(text) || (world_squares && text.find('#') != std::string::npos);
        EXPECT_EQ(now[0], fields[2]);  // compiled
        EXPECT_EQ(now[1], fields[3]);  // code
        expect_same_value(fields[4], now[2], squared);
        EXPECT_EQ(now[3], fields[5]);  // error flag
        EXPECT_EQ(now[4], fields[6]);  // stack top
        expect_same_variables(fields[7], now[5], squared);
        EXPECT_EQ(unescape(now[6]), unescape(fields[8]));  // dialogue
    }
}

TEST_F(EvaluationRecordTest, SessionsGiveWhatTheyGave) {
    std::string path = record_folder() + session_record_name();
    if (recording()) record_sessions(path);
    auto lines = read_record(path);
    ASSERT_FALSE(lines.empty()) << path;
    bool squared = false;
    std::string session;
    for (const auto& fields : lines) {
        if (fields[0] == "P") {
            reset_program();
            squared = false;
            session.clear();
            continue;
        }
        if (fields[0] == "V") {
            SCOPED_TRACE(session);
            expect_same_variables(fields.size() > 1 ? fields[1] : "", all_variables(), squared);
            continue;
        }
        ASSERT_EQ(fields.size(), 5u);
        session += fields[1] + "\n";
        squared = squared || squares(fields[1]);
        SCOPED_TRACE(session);
        auto now = run_session_line({fields[1], fields[2]});
        EXPECT_EQ(unescape(now[0]), unescape(fields[3]));  // dialogue
        EXPECT_EQ(now[1], fields[4]);                      // screen
    }
}

}  // namespace
