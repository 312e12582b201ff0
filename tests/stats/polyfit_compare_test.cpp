// tests/stats/polyfit_compare_test.cpp: fit_polynomial against an
// independent least-squares solver. polyfit_reference.py writes data sets of
// up to 999 points, weighted and not, with numpy's coefficients for each
// degree; the sets are read as cfit reads its files and fitted here.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "stats/cfit_fit.h"
#include "stats/data_file.h"
#include "support/test_support.h"

namespace {

// The script stands beside this file, in a sibling of the tests' data folder,
// which is named by an absolute path whatever the compiler makes of __FILE__.
std::string reference_script() {
    std::string tests = TARVEX_TEST_DATA_DIR;
    return tests.substr(0, tests.find_last_of('/')) + "/stats/polyfit_reference.py";
}

// Debian's interpreter carries python3-numpy; another python3 on the path may not.
std::string find_python() {
    std::FILE* probe = std::fopen("/usr/bin/python3", "r");
    if (probe == nullptr) return "python3";
    std::fclose(probe);
    return "/usr/bin/python3";
}

// Runs the script into `folder`; the names of the sets it wrote.
std::vector<std::string> write_reference_sets(const std::string& folder) {
    std::string command = find_python() + " " + reference_script() + " " + folder + " 2>&1";
    std::vector<std::string> names;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return names;
    char line[256];
    std::string output;
    while (std::fgets(line, sizeof line, pipe) != nullptr) output += line;
    if (pclose(pipe) != 0) {
        ADD_FAILURE() << output;
        return names;
    }
    std::istringstream lines(output);
    for (std::string name; std::getline(lines, name);) names.push_back(name);
    return names;
}

bool numpy_is_available() {
    return std::system((find_python() + " -c 'import numpy' 2>/dev/null").c_str()) == 0;
}

class PolyfitCompareTest : public ProgramTest {};

// Every coefficient of every degree agrees with numpy's to the set's
// relative tolerance: 1e-6 at least, 1e-8 to 1e-10 where the data are well
// conditioned.
TEST_F(PolyfitCompareTest, AgreesWithNumpy) {
    if (!numpy_is_available()) GTEST_SKIP() << "python3 with numpy is not installed";
    std::string pattern = testing::TempDir() + "polyfit_compare_XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    std::string folder = pattern + "/";
    std::vector<std::string> names = write_reference_sets(folder);
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        reset_fit_state();
        std::FILE* file = std::fopen((folder + name + ".txt").c_str(), "r");
        ASSERT_NE(file, nullptr);
        ASSERT_EQ(read_data_file(file), DataFileResult::complete);
        std::fclose(file);
        ASSERT_GT(points.point_count, 0);

        std::ifstream reference(folder + name + ".ref");
        int compared = 0;
        for (std::string line; std::getline(reference, line);) {
            std::istringstream fields(line);
            int degree;
            double tolerance;
            fields >> degree >> tolerance;
            ASSERT_LE(tolerance, 1e-6);
            fit.fit_degree = static_cast<std::int16_t>(degree);
            fit_polynomial(points.point_count);  // continues from the degree before
            for (int j = 0; j <= degree; ++j) {
                double expected;
                fields >> expected;
                double difference = std::fabs(fit.fit_coefficients[j] - expected);
                EXPECT_LE(difference, tolerance * std::fabs(expected))
                    << "degree " << degree << ", coefficient " << j << ": "
                    << fit.fit_coefficients[j] << " against " << expected;
            }
            ++compared;
        }
        EXPECT_GT(compared, 0);
        std::remove((folder + name + ".txt").c_str());
        std::remove((folder + name + ".ref").c_str());
    }
    rmdir(folder.c_str());
}

}  // namespace
