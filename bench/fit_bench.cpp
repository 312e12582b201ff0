// bench/fit_bench.cpp: the time of `fit`'s least-squares solve (factorisation,
// coefficients, standard errors and statistics) on 1,000,000 points at degree
// 3 and on the Filip reference set at degree 10, each as a ratio to
// numpy.polyfit on the same data in the same run (Debian's python3-numpy).
// Prints its figures; the best of several runs counts on both sides. Both
// sides are timed by the processor time of their process (every thread of
// numpy's linear algebra counted), so that the ratio does not move with the
// load of a shared machine as the time on the clock would.
#include <time.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "stats/data_table.h"
#include "stats/least_squares.h"
#include "stats/reference_check.h"
#include "stats/reference_sets.h"

namespace {

constexpr int repeats = 7;

// numpy's best processor time in seconds for polyfit(x, y, degree) on the
// binary file of x then y, and the coefficients it found; NaN when numpy is
// missing.
const char numpy_timer[] =
    "import sys, time, numpy\n"
    "d = numpy.fromfile(sys.argv[1]); n = d.size // 2; x, y = d[:n], d[n:]\n"
    "deg = int(sys.argv[2]); best = 1e9\n"
    "for _ in range(int(sys.argv[3])):\n"
    "    t = time.process_time(); c = numpy.polyfit(x, y, deg); best = min(best, "
    "time.process_time() - t)\n"
    "print(best, *('%.17g' % v for v in c[::-1]))\n";

// The processor time this process has used, in seconds.
double processor_seconds() {
    timespec now;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec + now.tv_nsec * 1e-9;
}

struct NumpyResult {
    double seconds = NAN;
    std::vector<double> coefficients;  // of x^0 first
};

NumpyResult time_numpy(const std::vector<double>& x, const std::vector<double>& y, int degree) {
    NumpyResult result;
    std::string data = "fit_bench_data.bin", script = "fit_bench_numpy.py";
    std::FILE* file = std::fopen(data.c_str(), "wb");
    std::fwrite(x.data(), sizeof(double), x.size(), file);
    std::fwrite(y.data(), sizeof(double), y.size(), file);
    std::fclose(file);
    file = std::fopen(script.c_str(), "w");
    std::fputs(numpy_timer, file);
    std::fclose(file);
    std::string command = "/usr/bin/python3 " + script + " " + data + " " + std::to_string(degree) +
                          " " + std::to_string(repeats) + " 2>/dev/null";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe != nullptr) {
        double value;
        if (std::fscanf(pipe, "%lf", &value) == 1) result.seconds = value;
        while (std::fscanf(pipe, "%lf", &value) == 1) result.coefficients.push_back(value);
        pclose(pipe);
    }
    std::remove(data.c_str());
    std::remove(script.c_str());
    return result;
}

double time_fit(const std::vector<double>& x, const std::vector<double>& y, int degree, bool origin,
                PolynomialFit* fit) {
    static DesignFactor factor;
    WeightedPoints data{x.data(), y.data(), nullptr, x.size()};
    double best = 1e9;
    for (int run = 0; run < repeats; ++run) {
        double start = processor_seconds();
        if (!factor_design(data, origin, degree, &factor)) return NAN;
        solve_degree(factor, degree, fit);
        best = std::fmin(best, processor_seconds() - start);
    }
    return best;
}

void report(const char* name, double ours, const NumpyResult& numpy) {
    std::printf("%s\n  fit           %9.3f ms\n", name, ours * 1e3);
    if (std::isnan(numpy.seconds)) {
        std::printf("  numpy.polyfit not available (python3-numpy)\n");
        return;
    }
    std::printf("  numpy.polyfit %9.3f ms\n  ratio         %9.2fx\n", numpy.seconds * 1e3,
                ours / numpy.seconds);
}

}  // namespace

int main() {
    std::mt19937_64 generator(20261213);
    std::uniform_real_distribution<double> place(-3, 4);
    std::normal_distribution<double> noise(0, 1);
    std::vector<double> x(data_table_limit), y(data_table_limit);
    for (std::size_t i = 0; i < x.size(); ++i) {
        x[i] = place(generator);
        y[i] = ((0.5 * x[i] - 2) * x[i] + 3) * x[i] - 1 + noise(generator);
    }
    static PolynomialFit fit;
    std::printf("Processor time, the best of %d runs on each side:\n", repeats);
    double ours = time_fit(x, y, 3, false, &fit);
    report("1,000,000 points, degree 3 (noisy cubic):", ours, time_numpy(x, y, 3));

    for (int i = 0; i < reference_text_count; ++i) {
        if (std::strcmp(reference_texts[i].name, "filip") != 0) continue;
        CertifiedValues values;
        read_certified_values(reference_texts[i].text, &values);
        std::FILE* stream = fmemopen(const_cast<char*>(reference_texts[i].text),
                                     std::strlen(reference_texts[i].text), "r");
        DataTable table;
        char problem[200];
        read_data_table(stream, DataColumns{}, &table, problem, sizeof problem);
        std::fclose(stream);
        ours = time_fit(table.x, table.y, 10, false, &fit);
        NumpyResult numpy = time_numpy(table.x, table.y, 10);
        report("Filip, 82 points, degree 10:", ours, numpy);
        std::printf("  lowest LRE over the certified values: fit %.1f",
                    lowest_log_relative_error(values, fit));
        if (numpy.coefficients.size() == 11) {
            double lowest = 15;
            for (int k = 0; k <= 10; ++k) {
                lowest = std::fmin(
                    lowest, log_relative_error(numpy.coefficients[k], values.coefficient[k]));
            }
            std::printf(", numpy.polyfit %.1f (coefficients only)", lowest);
        }
        std::printf("\n");
    }
    return 0;
}
