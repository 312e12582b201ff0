// tests/stats/model_fit_test.cpp: the model fit against NIST's nonlinear
// reference sets: each fitted from both of its starts, with every parameter,
// standard error and the residual sum of squares agreeing with the certified
// value to 9 digits or more (the certified values carry 11; two exceptions
// below). ENSO's model,
// longer than a line, is fitted through stored functions. Lanczos1's
// certified residual sum (1.4e-25) is below what its rounded parameters
// reproduce: it is judged by its parameters alone.
#include "stats/model_fit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "expr/compile.h"
#include "expr/workspace.h"
#include "stats/data_table.h"
#include "support/test_support.h"

namespace {

constexpr double required_digits = 9;

// Two sets fall short of 9 digits, limited by the rounding of the model's
// values in double: Lanczos2 from its second start (its sum of exponentials is
// badly conditioned, the data hold 6 digits), and ENSO's b8, whose standard
// error exceeds it. Their bars hold what is reached, so that a loss shows.
double digits_required(const std::string& name) {
    if (name == "lanczos2") return 7.5;
    if (name == "enso") return 8;
    return required_digits;
}
constexpr double certified_digits = 10.5;  // the cap: the values carry 11

struct ReferenceSet {
    std::string name, model;
    std::vector<double> start[2], value, error;
    double rss = 0;
    DataTable table;
};

std::vector<double> numbers_after(const std::string& line, const char* key) {
    std::vector<double> found;
    for (std::size_t at = line.find(key); at != std::string::npos; at = line.find(key, at + 1)) {
        found.push_back(std::strtod(line.c_str() + at + std::strlen(key), nullptr));
    }
    return found;
}

ReferenceSet read_set(const std::string& name) {
    ReferenceSet set;
    set.name = name;
    std::string path = std::string(TARVEX_TEST_DATA_DIR) + "/nist-nonlinear/" + name + ".dat";
    std::ifstream in(path);
    EXPECT_TRUE(in) << path;
    std::string line;
    while (std::getline(in, line) && line.rfind("#", 0) == 0) {
        if (line.rfind("# model (program syntax", 0) == 0) {
            set.model = line.substr(line.find("): ") + 3);
        } else if (line.rfind("# start1", 0) == 0) {
            set.start[0] = numbers_after(line, "= ");
        } else if (line.rfind("# start2", 0) == 0) {
            set.start[1] = numbers_after(line, "= ");
        } else if (line.rfind("# certified b", 0) == 0) {
            set.value.push_back(numbers_after(line, "= ")[0]);
            set.error.push_back(numbers_after(line, "sd = ")[0]);
        } else if (line.rfind("# certified residual_sum_of_squares", 0) == 0) {
            set.rss = numbers_after(line, "= ")[0];
        }
    }
    std::FILE* file = std::fopen(path.c_str(), "r");
    char problem[200] = "";
    EXPECT_TRUE(read_data_table(file, DataColumns{}, &set.table, problem, sizeof problem))
        << problem;
    std::fclose(file);
    return set;
}

double lre(double computed, double certified) {
    double error = certified != 0 ? std::fabs(computed - certified) / std::fabs(certified)
                                  : std::fabs(computed);
    if (error == 0) return certified_digits;
    return std::clamp(-std::log10(error), 0.0, certified_digits);
}

// Stores `text` as function #slot.
void store_function(int slot, const std::string& text) {
    std::snprintf(workspace.expression[slot], expression_text_size, "%s", text.c_str());
    ASSERT_EQ(compile_expression(text.c_str(), workspace.compiled[slot], compiled_code_size), 1)
        << text;
}

// The model as one line, or, when longer, its terms (split at the
// outermost +) stored as functions #1, #2, ... and called.
std::string model_within_a_line(const std::string& model) {
    if (model.size() < expression_text_size) return model;
    std::vector<std::string> terms;
    int depth = 0;
    std::size_t begin = 0;
    for (std::size_t i = 0; i <= model.size(); ++i) {
        if (i < model.size() && model[i] == '(') ++depth;
        if (i < model.size() && model[i] == ')') --depth;
        if (i == model.size() || (model[i] == '+' && depth == 0)) {
            std::string term = model.substr(begin, i - begin);
            if (!terms.empty() && terms.back().size() + 1 + term.size() < expression_text_size) {
                terms.back() += "+" + term;
            } else {
                terms.push_back(term);
            }
            begin = i + 1;
        }
    }
    std::string calls;
    for (std::size_t k = 0; k < terms.size(); ++k) {
        store_function(static_cast<int>(k) + 1, terms[k]);
        calls += (k == 0 ? "#" : "+#") + std::to_string(k + 1);
    }
    return calls;
}

class ModelFitTest : public ProgramTest {};

TEST_F(ModelFitTest, NistReferenceSetsFromBothStarts) {
    const char* const names[] = {
        "misra1a", "chwirut2", "chwirut1", "lanczos3", "gauss1",   "gauss2",   "danwood",
        "misra1b", "kirby2",   "hahn1",    "mgh17",    "lanczos1", "lanczos2", "gauss3",
        "misra1c", "misra1d",  "roszman1", "enso",     "mgh09",    "boxbod",   "rat42"};
    for (const char* name : names) {
        ReferenceSet set = read_set(name);
        std::string model = model_within_a_line(set.model);
        char code[compiled_code_size];
        ASSERT_EQ(compile_expression(model.c_str(), code, sizeof code), 1) << model;
        Program program;
        translate_program(code, &program);
        ModelProblem problem{};
        problem.model = &program;
        problem.parameter_count = model_parameters(model.c_str(), problem.parameter);
        ASSERT_EQ(problem.parameter_count, static_cast<int>(set.value.size())) << name;
        problem.x = set.table.x.data();
        problem.y = set.table.y.data();
        problem.count = set.table.x.size();
        for (int s = 0; s < 2; ++s) {
            SCOPED_TRACE(std::string(name) + " from start " + std::to_string(s + 1));
            for (int j = 0; j < problem.parameter_count; ++j) problem.start[j] = set.start[s][j];
            ModelFit fit;
            fit_model(problem, &fit);
            ASSERT_TRUE(fit.stop == ModelStop::converged || fit.stop == ModelStop::no_progress)
                << static_cast<int>(fit.stop);
            double lowest = certified_digits;
            bool judged_by_parameters = std::strcmp(name, "lanczos1") == 0;
            for (int j = 0; j < problem.parameter_count; ++j) {
                double value_digits = lre(fit.parameter[j], set.value[j]);
                double error_digits = lre(fit.standard_error[j], set.error[j]);
                EXPECT_GE(value_digits, digits_required(name)) << "parameter " << j;
                lowest = std::min(lowest, value_digits);
                if (!judged_by_parameters) {
                    EXPECT_GE(error_digits, digits_required(name)) << "standard error " << j;
                    lowest = std::min(lowest, error_digits);
                }
            }
            if (!judged_by_parameters) {
                EXPECT_GE(lre(fit.rss, set.rss), digits_required(name)) << "RSS " << fit.rss;
                lowest = std::min(lowest, lre(fit.rss, set.rss));
            }
            std::printf("%-9s start %d: lowest LRE %4.1f in %d iterations\n", name, s + 1, lowest,
                        fit.iterations);
        }
    }
}

// The parameters are the letters other than x, also in stored functions;
// a letter before ':' names a constant, an exponent is part of its number.
TEST_F(ModelFitTest, ParametersAreTheOtherLetters) {
    store_function(2, "q*x");
    int parameter[max_model_parameters];
    ASSERT_EQ(model_parameters("a*exp(-b*x)+1e-3*c+p:+#2", parameter), 4);
    EXPECT_EQ(parameter[0], 'a' - 'a');
    EXPECT_EQ(parameter[1], 'b' - 'a');
    EXPECT_EQ(parameter[2], 'c' - 'a');
    EXPECT_EQ(parameter[3], 'q' - 'a');
}

// The graph's text of a fitted model: each parameter replaced by its value
// in parentheses, exponents, constants and other names left; a call of a
// stored function, a value that is no number, or a text too long refused.
TEST_F(ModelFitTest, ParametersSubstituted) {
    const int parameter[] = {'a' - 'a', 'b' - 'a', 'c' - 'a'};
    const double value[] = {-1.5, 2e-7, 0.1};
    struct Case {
        const char* model;
        std::size_t size;
        const char* text;  // nullptr: refused
    };
    const Case cases[] = {
        {"a*exp(-b*x)+1e-3*c+p:", 256,
         "(-1.5)*exp(-(1.9999999999999999e-07)*x)+1e-3*(0.10000000000000001)+p:"},
        {"b^a", 256, "(1.9999999999999999e-07)^(-1.5)"},
        {"a+#2", 256, nullptr},
        {"a*x", 8, nullptr},
        {"a*x", 9, "(-1.5)*x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        char text[256];
        bool made = substitute_parameters(c.model, parameter, value, 3, text, c.size);
        ASSERT_EQ(made, c.text != nullptr);
        if (made) {
            EXPECT_STREQ(text, c.text);
        }
    }
    const double infinite[] = {INFINITY, 1, 1};
    char text[256];
    EXPECT_FALSE(substitute_parameters("a*x", parameter, infinite, 3, text, sizeof text));
}

}  // namespace
