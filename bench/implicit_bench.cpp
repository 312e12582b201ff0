// bench/implicit_bench.cpp: the processor time of `implicit` on the frame of
// the VGA program (561 x 360 pixels, each proven), curve by curve: the
// circle, the folium, |x|+|y| = 5, the whole plane of 0*(2*x+y) = 3*0,
// sin(1/x) near 0, a very thin ellipse and a disc; the aim is under 1 s
// each. Beside each, where gnuplot is installed (bench/implicit_gnuplot.sh
// installs gnuplot-nox when it can), gnuplot's contour of the same function
// sampled on the same grid (its start included), which proves nothing of
// the pixels between its samples.
#include <cstdio>
#include <ctime>
#include <string>

#include "expr/limits.h"
#include "expr/workspace.h"
#include "shell/command_loop.h"
#include "support/test_support.h"

namespace {

struct Curve {
    const char* name;
    const char* relation;        // as implicit takes it
    const char* ranges;          // x1,x2,y1,y2
    const char* gnuplot;         // the same f = left - right in gnuplot's syntax
    const char* gnuplot_ranges;  // x1 x2 y1 y2
};

const Curve curves[] = {
    {"circle", "x^2+y^2=1", "-2,2,-1.5,1.5", "x**2+y**2-1", "-2 2 -1.5 1.5"},
    {"folium", "x^3+y^3=3*x*y", "-3,3,-3,3", "x**3+y**3-3*x*y", "-3 3 -3 3"},
    {"|x|+|y|=5", "abs(x)+abs(y)=5", "-8,8,-6,6", "abs(x)+abs(y)-5", "-8 8 -6 6"},
    {"whole plane", "0*(2*x+y) = 3*0", "-5,5,-5,5", "0*(2*x+y)-3*0", "-5 5 -5 5"},
    {"sin(1/x)", "y=sin(1/x)", "-0.5,0.5,-1.5,1.5", "y-sin(1/x)", "-0.5 0.5 -1.5 1.5"},
    {"thin ellipse", "x^2+(y/0.0001)^2=1", "-2,2,-1.5,1.5", "x**2+(y/0.0001)**2-1",
     "-2 2 -1.5 1.5"},
    {"disc", "x^2+y^2<1", "-2,2,-1.5,1.5", "x**2+y**2-1", "-2 2 -1.5 1.5"},
};

char line[line_buffer_size];

// The fewest processor seconds of a few runs: the machine is shared.
double implicit_seconds(const Curve& curve) {
    double best = 1e300;
    for (int run = 0; run < 3; ++run) {
        std::snprintf(line, sizeof line, "implicit %s;%s", curve.relation, curve.ranges);
        workspace.error = false;
        std::clock_t began = std::clock();
        run_command_line(line);
        double seconds = static_cast<double>(std::clock() - began) / CLOCKS_PER_SEC;
        take_dialogue_output();
        if (seconds < best) best = seconds;
    }
    return best;
}

// gnuplot's processor seconds for the contour, or -1 without gnuplot.
double gnuplot_seconds(const Curve& curve) {
    std::string command = "bash " TARVEX_BENCH_DIR "/implicit_gnuplot.sh '" +
                          std::string(curve.gnuplot) + "' " + curve.gnuplot_ranges +
                          " 561 360 2>/dev/null";
    double seconds = -1;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return -1;
    if (std::fscanf(pipe, "%lf", &seconds) != 1) seconds = -1;
    pclose(pipe);
    return seconds;
}

}  // namespace

int main() {
    reset_program();
    std::printf("implicit on 561 x 360 pixels, processor seconds (aim: under 1 s each)\n");
    std::printf("%-13s %10s %12s\n", "curve", "tarvex", "gnuplot");
    for (const Curve& curve : curves) {
        double ours = implicit_seconds(curve);
        double theirs = gnuplot_seconds(curve);
        if (theirs < 0) {
            std::printf("%-13s %9.3f s %12s\n", curve.name, ours, "(none)");
        } else {
            std::printf("%-13s %9.3f s %10.3f s\n", curve.name, ours, theirs);
        }
    }
    return 0;
}
