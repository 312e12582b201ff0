// tests/expr/evaluation_record_test.cpp: the evaluator against a record of
// what it gave before: generated expressions over the whole grammar (numbers,
// names, constants, functions, operators, sums and products, stored
// functions, errors of every kind) and generated sessions of commands through
// the command loop. The record holds each code, value (as its bit pattern),
// message, flag, stack top and every variable a sequence left behind, and for
// sessions the dialogue and the screen. Any change to any of them fails:
// every value is compared bit for bit.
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
#include "expr/expression_generator.h"
#include "expr/workspace.h"
#include "shell/command_loop.h"
#include "support/test_support.h"

namespace {

using namespace generated;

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

void expect_same_variables(const std::string& recorded, const std::string& now) {
    double a[variable_count] = {};
    double b[variable_count] = {};
    apply_variables(recorded, a);
    apply_variables(now, b);
    for (int v = 0; v < variable_count; ++v) {
        SCOPED_TRACE(std::string("variable ") + static_cast<char>('a' + v));
        EXPECT_EQ(bits(b[v]), bits(a[v]));
    }
}

class EvaluationRecordTest : public ProgramTest {};

TEST_F(EvaluationRecordTest, ExpressionsGiveWhatTheyGave) {
    std::string path = record_folder() + expression_record_name();
    if (recording()) record_expressions(path);
    auto lines = read_record(path);
    ASSERT_FALSE(lines.empty()) << path;
    World world;
    bool set_up = false;
    for (const auto& fields : lines) {
        if (fields[0] == "W") {
            world = {fields.size() > 1 ? fields[1] : "", {}};
            set_up = false;
            continue;
        }
        if (fields[0] == "S") {
            world.slots.push_back(fields[1]);
            continue;
        }
        ASSERT_EQ(fields.size(), 9u);
        if (!set_up) set_up_world(world);
        set_up = true;
        const std::string& text = fields[1];
        SCOPED_TRACE(text);
        auto now = run_expression(world, text);
        EXPECT_EQ(now[0], fields[2]);  // compiled
        EXPECT_EQ(now[1], fields[3]);  // code
        EXPECT_EQ(now[2], fields[4]);  // value
        EXPECT_EQ(now[3], fields[5]);  // error flag
        EXPECT_EQ(now[4], fields[6]);  // stack top
        expect_same_variables(fields[7], now[5]);
        EXPECT_EQ(unescape(now[6]), unescape(fields[8]));  // dialogue
    }
}

TEST_F(EvaluationRecordTest, SessionsGiveWhatTheyGave) {
    std::string path = record_folder() + session_record_name();
    if (recording()) record_sessions(path);
    auto lines = read_record(path);
    ASSERT_FALSE(lines.empty()) << path;
    std::string session;
    for (const auto& fields : lines) {
        if (fields[0] == "P") {
            reset_program();
            session.clear();
            continue;
        }
        if (fields[0] == "V") {
            SCOPED_TRACE(session);
            expect_same_variables(fields.size() > 1 ? fields[1] : "", all_variables());
            continue;
        }
        ASSERT_EQ(fields.size(), 5u);
        session += fields[1] + "\n";
        SCOPED_TRACE(session);
        auto now = run_session_line({fields[1], fields[2]});
        EXPECT_EQ(unescape(now[0]), unescape(fields[3]));  // dialogue
        EXPECT_EQ(now[1], fields[4]);                      // screen
    }
}

}  // namespace
