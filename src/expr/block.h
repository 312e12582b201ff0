// expr/block.h: blocked evaluation: a program run over a block of values of
// one variable at once, each step a loop over the block, for the loops that
// evaluate one program many times (sums and products, plot's sampling,
// tracing). A block gives the values the program gives one by one, bit for
// bit; a block in which any value would fail is run again value by value,
// so every message comes as ever, in the same order, at the same value.
#pragma once

#include "expr/program.h"

constexpr int block_size = 256;

// Whether `program` has only steps a block can take and few enough values
// pending; the x87 programs, which round each value through the stack,
// never run in blocks.
bool runs_in_blocks(const Program& program);

// A sum's or product's running value, to which a block adds (or by which it
// multiplies) its values in their order.
struct Running {
    double value;
    bool product;
};

// Runs `program` with variable `variable` taking each of x[0], ...,
// x[count - 1] (count at most block_size) in turn, into value[]; when given
// `running`, takes the values into it (it may become infinite or NaN).
// Reports nothing and changes nothing else: false when the program cannot
// run so now or when some value would fail; then run the values one by one.
bool run_block(const Program& program, int variable, const double* x, int count, double* value,
               Running* running = nullptr);

// A program evaluated at x, x + step, (x + step) + step, ... of one variable,
// as plot's sampling and tracing step along the horizontal axis. Nothing but
// that variable may change between its evaluations.
struct Sweep {
    const Program* program;
    int variable;
    double step;
    bool blocked;     // whether the program runs in blocks
    int next, count;  // the next value of the block to give, and how many it holds
    int single_left;  // values still to run one by one after a block failed
    double x[block_size];
    double value[block_size];
};

void start_sweep(Sweep* sweep, const Program& program, int variable, double step);
// The program's value at the variable's current value, with run_program's
// flag and messages.
double run_sweep(Sweep* sweep);
