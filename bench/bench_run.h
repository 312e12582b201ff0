// bench/bench_run.h: one command line run as typed, for the benchmarks that
// time commands; a failure is said on standard error.
#pragma once

#include <cstdio>
#include <cstring>

#include "expr/limits.h"
#include "expr/workspace.h"
#include "shell/command_loop.h"

inline void run(const char* text) {
    char line[line_buffer_size];
    std::snprintf(line, sizeof line, "%s", text);
    workspace.error = false;
    run_command_line(line);
    if (workspace.error) std::fprintf(stderr, "failed: %s\n", text);
}
