// bench/model_fit_bench.cpp: `fit ... model` on NIST's nonlinear reference
// sets from both starts, beside scipy's least_squares (Levenberg-Marquardt
// with tolerances 1e-15, bench/model_fit_bench.py, run by Debian's
// /usr/bin/python3 with python3-scipy) on
// the same sets in the same run: the lowest LRE over the parameters and the
// processor time per fit of each (the best of several runs on both sides).
// The sets are read as tests/stats/model_fit_test.cpp reads them.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "expr/compile.h"
#include "expr/limits.h"
#include "expr/workspace.h"
#include "shell/startup.h"
#include "stats/data_table.h"
#include "stats/model_fit.h"

namespace {

// Every LRE is capped at 10.5: an exact match, or any closer result, scores 10.5.
constexpr double certified_digits = 10.5;  // the cap: the values carry 11 digits

// Each name is read as <name>.dat in the nist-nonlinear folder, and each set is fitted from both
// of its starts.
const char* const nonlinear_set_names[] = {
    "misra1a", "chwirut2", "chwirut1", "lanczos3", "gauss1",   "gauss2",   "danwood",
    "misra1b", "kirby2",   "hahn1",    "mgh17",    "lanczos1", "lanczos2", "gauss3",
    "misra1c", "misra1d",  "roszman1", "enso",     "mgh09",    "boxbod",   "rat42"};

// start[0] and start[1] are the two NIST starting points. value and error are the certified
// parameters and their standard deviations, in header order. rss is the certified residual sum of
// squares, and table holds the data rows.
struct NonlinearSet {
    std::string name, path, model;
    std::vector<double> start[2], value, error;
    double rss = 0;
    DataTable table;
};

// The number after every occurrence of `key`, in order. For "b1 = 2 sd = 0.5" with key "= " it
// gives 2 and 0.5, because "sd = " also contains "= ". strtod yields 0 where nothing parses.
std::vector<double> numbers_after(const std::string& line, const char* key) {
    std::vector<double> found;
    for (std::size_t at = line.find(key); at != std::string::npos; at = line.find(key, at + 1)) {
        found.push_back(std::strtod(line.c_str() + at + std::strlen(key), nullptr));
    }
    return found;
}

// The set `name` from `folder`; false when it cannot be read.
bool read_nonlinear_set(const std::string& folder, const std::string& name, NonlinearSet* set) {
    set->name = name;
    set->path = folder + "/" + name + ".dat";
    std::ifstream in(set->path);
    std::string line;
    // Only the leading '#' lines are parsed; the first line without '#' ends the loop. The data
    // itself is then read through a separate stdio open of the same file.
    while (std::getline(in, line) && line.rfind("#", 0) == 0) {
        if (line.rfind("# model (program syntax", 0) == 0) {
            set->model = line.substr(line.find("): ") + 3);
        } else if (line.rfind("# start1", 0) == 0) {
            set->start[0] = numbers_after(line, "= ");
        } else if (line.rfind("# start2", 0) == 0) {
            set->start[1] = numbers_after(line, "= ");
        } else if (line.rfind("# certified b", 0) == 0) {
            set->value.push_back(numbers_after(line, "= ")[0]);
            set->error.push_back(numbers_after(line, "sd = ")[0]);
        } else if (line.rfind("# certified residual_sum_of_squares", 0) == 0) {
            set->rss = numbers_after(line, "= ")[0];
        }
    }
    std::FILE* file = std::fopen(set->path.c_str(), "r");
    if (file == nullptr) return false;
    char problem[200] = "";
    bool read = read_data_table(file, DataColumns{}, &set->table, problem, sizeof problem);
    std::fclose(file);
    // The set is usable only when the table was read, a model line was found, and start2 has one
    // value per certified parameter.
    return read && !set->model.empty() && set->start[1].size() == set->value.size();
}

// Relative error when the certified value is nonzero, absolute error otherwise, as digits clamped
// to 0..10.5. For example, 1.0000001 against 1 gives an error of 1e-7, so the LRE is 7.
double log_relative_error(double computed, double certified) {
    double error = certified != 0 ? std::fabs(computed - certified) / std::fabs(certified)
                                  : std::fabs(computed);
    if (error == 0) return certified_digits;
    return std::clamp(-std::log10(error), 0.0, certified_digits);
}

// The model as one line, or, when longer, its terms (split at the outermost
// +) stored as functions #1, #2, ... and called; empty when a part does not compile.
std::string model_within_a_line(const std::string& model) {
    // A model shorter than expression_text_size leaves room for the terminator and is used as it
    // is.
    if (model.size() < static_cast<std::size_t>(expression_text_size)) return model;
    std::vector<std::string> terms;
    int depth = 0;
    std::size_t begin = 0;
    // The loop runs one step past the end so that the last term is flushed. Pieces split at a '+'
    // outside parentheses are joined greedily while the joined text stays under the limit. With a
    // limit of 10, "aa*x+bb*x+c" becomes "aa*x+bb*x" and "c", so the result is "#1+#2".
    for (std::size_t i = 0; i <= model.size(); ++i) {
        if (i < model.size() && model[i] == '(') ++depth;
        if (i < model.size() && model[i] == ')') --depth;
        if (i == model.size() || (model[i] == '+' && depth == 0)) {
            std::string term = model.substr(begin, i - begin);
            if (!terms.empty() && terms.back().size() + 1 + term.size() <
                                      static_cast<std::size_t>(expression_text_size)) {
                terms.back() += "+" + term;
            } else {
                terms.push_back(term);
            }
            begin = i + 1;
        }
    }
    std::string calls;
    for (std::size_t k = 0; k < terms.size(); ++k) {
        int slot = static_cast<int>(k) + 1;
        // Term k goes into slot k+1, as both text and compiled code, so the calls #1, #2, ...
        // refer to it; any earlier contents of those slots are overwritten.
        std::snprintf(workspace.expression[slot], expression_text_size, "%s", terms[k].c_str());
        if (compile_expression(terms[k].c_str(), workspace.compiled[slot], compiled_code_size) ==
            0) {
            return "";
        }
        calls += (k == 0 ? "#" : "+#") + std::to_string(slot);
    }
    return calls;
}

constexpr int repeats = 5;

// The defaults, an LRE of 0 and 1e9 seconds, are what a model that does not compile scores.
struct Score {
    double lre = 0, seconds = 1e9;
};

Score time_tarvex(const NonlinearSet& set, int start) {
    std::string model = model_within_a_line(set.model);
    char code[compiled_code_size];
    Score score;
    if (model.empty() || compile_expression(model.c_str(), code, sizeof code) == 0) return score;
    Program program;
    translate_program(code, &program);
    ModelProblem problem{};
    problem.model = &program;
    // The parameter count is taken from the model text, and that many start values are copied in;
    // the set's start vector must be at least that long.
    problem.parameter_count = model_parameters(model.c_str(), problem.parameter);
    problem.x = set.table.x.data();
    problem.y = set.table.y.data();
    problem.count = set.table.x.size();
    for (int j = 0; j < problem.parameter_count; ++j) problem.start[j] = set.start[start][j];
    ModelFit fit;
    // Each run fits from the same start. The time kept is the fastest run, and the parameters
    // scored are those of the last run.
    for (int run = 0; run < repeats; ++run) {
        std::clock_t began = std::clock();
        fit_model(problem, &fit);
        score.seconds =
            std::min(score.seconds, static_cast<double>(std::clock() - began) / CLOCKS_PER_SEC);
    }
    score.lre = certified_digits;
    // The score is the lowest LRE over all parameters, compared with the certified values in
    // order.
    for (int j = 0; j < problem.parameter_count; ++j) {
        score.lre = std::min(score.lre, log_relative_error(fit.parameter[j], set.value[j]));
    }
    return score;
}

// The script is given the set's path, the start number (1 or 2) and the repeat count, and is
// expected to print the LRE and the seconds per fit.
Score time_scipy(const NonlinearSet& set, int start) {
    std::string command = "/usr/bin/python3 " TARVEX_BENCH_DIR "/model_fit_bench.py " + set.path +
                          " " + std::to_string(start + 1) + " " + std::to_string(repeats) +
                          " 2>/dev/null";
    // NaN on both fields marks "not run": when python3 or the script fails, or its output does not
    // parse.
    Score score{NAN, NAN};
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return score;
    if (std::fscanf(pipe, "%lf %lf", &score.lre, &score.seconds) != 2) score = {NAN, NAN};
    pclose(pipe);
    return score;
}

}  // namespace

int main() {
    // The state is reset before any set is fitted, since model_within_a_line writes its terms into
    // the workspace's expression slots.
    reset_program_state();
    std::printf("NIST nonlinear sets: the lowest LRE over the parameters, processor ms per fit\n");
    std::printf("%-9s start  tarvex LRE   ms      scipy LRE   ms      time ratio\n", "set");
    double total_tarvex = 0, total_scipy = 0;
    for (const char* name : nonlinear_set_names) {
        NonlinearSet set;
        if (!read_nonlinear_set(TARVEX_TEST_DATA_DIR "/nist-nonlinear", name, &set)) {
            std::printf("%-9s cannot be read\n", name);
            continue;
        }
        for (int start = 0; start < 2; ++start) {
            Score ours = time_tarvex(set, start), theirs = time_scipy(set, start);
            // A NaN from scipy on any set makes total_scipy, and so the final ratio, NaN.
            total_tarvex += ours.seconds;
            total_scipy += theirs.seconds;
            std::printf("%-9s %d      %5.1f  %8.3f      %5.1f  %8.3f      %.2f\n", name, start + 1,
                        ours.lre, ours.seconds * 1e3, theirs.lre, theirs.seconds * 1e3,
                        ours.seconds / theirs.seconds);
        }
    }
    std::printf("total: tarvex %.1f ms, scipy %.1f ms, ratio %.2f\n", total_tarvex * 1e3,
                total_scipy * 1e3, total_tarvex / total_scipy);
}
