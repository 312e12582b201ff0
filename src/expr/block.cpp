// expr/block.cpp: blocked evaluation. The program's values pending are held
// as lanes, one value of the block in each, and each step is one loop over
// its lanes that computes the operation's value (expr/operations.h) without
// its checks and notes whether any lane would have failed them. The
// arithmetic is the same as one value at a time and rounds the same, so the
// loops over +, -, *, /, sqrt and the like vectorise without changing a bit;
// sin, pow and the other library functions remain one call a value.
#include "expr/block.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <utility>

#include "expr/evaluate.h"
#include "expr/math_errors.h"
#include "expr/workspace.h"

namespace {

// The most values a blocked program may have pending: the lanes are on the
// machine's stack (32 KiB of them).
constexpr int most_lanes = 16;

using Lane = double[block_size];

struct LaneStack {
    // The lanes in the order of the values pending, and a spare one for a
    // function's values, which then takes its operand's place.
    double* lane[most_lanes + 1];
    int top;  // the lanes in use
    int count;
    const double* x;  // the block's values of the variable
    int variable;
};

// The operand a step names: the block's own values for the variable that
// runs, else the same value on every lane.
struct Operand {
    const double* lane;  // nullptr for a single value
    double value;
};

Operand named_operand(const LaneStack& lanes, const Step& step, Lanes kind) {
    if (kind == Lanes::binary_number) return {nullptr, step.number};
    if (step.index == lanes.variable) return {lanes.x, 0};
    return {nullptr, workspace.variable[step.index]};
}

// a[i] = value(a[i], b[i]) for every lane; true when no lane fails.
template <typename Value, typename Fails>
bool combine(double* a, const double* b, int count, Value value, Fails fails) {
    double failures = 0;  // a double, set where a lane fails: the form compilers vectorise
    for (int i = 0; i < count; ++i) {
        double v = value(a[i], b[i]);
        failures = fails(a[i], b[i], v) ? 1.0 : failures;
        a[i] = v;
    }
    return failures == 0;
}

template <typename Value, typename Fails>
bool combine_with(double* a, double b, int count, Value value, Fails fails) {
    double failures = 0;  // a double, set where a lane fails: the form compilers vectorise
    for (int i = 0; i < count; ++i) {
        double v = value(a[i], b);
        failures = fails(a[i], b, v) ? 1.0 : failures;
        a[i] = v;
    }
    return failures == 0;
}

// out[i] = value(b[i]) for every lane, the operand being b, another lane.
// The values come first in a loop of their own, so that a library function
// is called in a loop of nothing else and the checks still vectorise.
template <typename Value, typename Fails>
bool transform(double* out, const double* b, int count, Value value, Fails fails) {
    for (int i = 0; i < count; ++i) out[i] = value(0.0, b[i]);
    double failures = 0;  // a double, set where a lane fails: the form compilers vectorise
    for (int i = 0; i < count; ++i) failures = fails(0.0, b[i], out[i]) ? 1.0 : failures;
    return failures == 0;
}

void fill(double* out, double value, int count) {
    for (int i = 0; i < count; ++i) out[i] = value;
}

// One step over every lane; false when a lane fails.
template <Lanes kind, typename Value, typename Fails>
bool take_lanes(LaneStack& lanes, const Step& step, Value value, Fails fails) {
    const int count = lanes.count;
    if constexpr (kind == Lanes::push_number) {
        fill(lanes.lane[lanes.top++], step.number, count);
        return true;
    } else if constexpr (kind == Lanes::push_variable) {
        Operand operand = named_operand(lanes, step, kind);
        double* out = lanes.lane[lanes.top++];
        if (operand.lane != nullptr) {
            std::memcpy(out, operand.lane, count * sizeof(double));
        } else {
            fill(out, operand.value, count);
        }
        return true;
    } else if constexpr (kind == Lanes::binary) {
        --lanes.top;
        return combine(lanes.lane[lanes.top - 1], lanes.lane[lanes.top], count, value, fails);
    } else if constexpr (kind == Lanes::binary_number || kind == Lanes::binary_variable) {
        Operand operand = named_operand(lanes, step, kind);
        double* a = lanes.lane[lanes.top - 1];
        if (operand.lane != nullptr) return combine(a, operand.lane, count, value, fails);
        return combine_with(a, operand.value, count, value, fails);
    } else if constexpr (kind == Lanes::unary) {
        double*& b = lanes.lane[lanes.top - 1];
        double*& out = lanes.lane[lanes.top];  // the spare lane
        bool taken = transform(out, b, count, value, fails);
        std::swap(b, out);
        return taken;
    } else if constexpr (kind == Lanes::unary_variable) {
        Operand operand = named_operand(lanes, step, kind);
        double* out = lanes.lane[lanes.top++];
        if (operand.lane != nullptr) return transform(out, operand.lane, count, value, fails);
        double b = operand.value;
        double v = value(0.0, b);
        fill(out, v, count);
        return !fails(0.0, b, v);
    } else {
        static_assert(kind == Lanes::none);
        return false;
    }
}

bool take_step(LaneStack& lanes, const Step& step) {
    switch (step.operation) {
#define TARVEX_LANE_CASE(name, code, keyword, precedence, taken, left, direct, apply, kind, value, \
                         fails)                                                                    \
    case Operation::name:                                                                          \
        return take_lanes<Lanes::kind>(                                                            \
            lanes, step,                                                                           \
            []([[maybe_unused]] double a, [[maybe_unused]] double b) { return value; },            \
            []([[maybe_unused]] double a, [[maybe_unused]] double b,                               \
               [[maybe_unused]] double v) -> bool { return fails; });
        TARVEX_OPERATIONS(TARVEX_LANE_CASE)
#undef TARVEX_LANE_CASE
    }
    return false;
}

}  // namespace

bool runs_in_blocks(const Program& program) {
    if (!values_in_registers || !program.self_contained || program.most_pending > most_lanes) {
        return false;
    }
    for (int i = 0; i < program.count; ++i) {
        if (row_of(program.step[i].operation).lanes == Lanes::none) return false;
    }
    return true;
}

bool run_block(const Program& program, int variable, const double* x, int count, double* value) {
    if (!evaluation_paths.blocked || !runs_directly(program) || !runs_in_blocks(program)) {
        return false;
    }
    Lane storage[most_lanes + 1];
    LaneStack lanes;
    for (int i = 0; i <= most_lanes; ++i) lanes.lane[i] = storage[i];
    lanes.top = 0;
    lanes.count = count;
    lanes.x = x;
    lanes.variable = variable;
    for (int i = 0; i < program.count; ++i) {
        if (!take_step(lanes, program.step[i])) return false;
    }
    // the value on top, as the other paths give it: a program may leave more
    // than one value behind
    std::memcpy(value, lanes.lane[lanes.top - 1], count * sizeof(double));
    return true;
}

void start_sweep(Sweep* sweep, const Program& program, int variable, double step) {
    sweep->program = &program;
    sweep->variable = variable;
    sweep->step = step;
    sweep->blocked = evaluation_paths.blocked && runs_in_blocks(program);
    sweep->next = 0;
    sweep->count = 0;
    sweep->single_left = 0;
}

double run_sweep(Sweep* sweep) {
    double x = workspace.variable[sweep->variable];
    if (sweep->next < sweep->count && std::memcmp(&x, &sweep->x[sweep->next], sizeof x) == 0 &&
        !workspace.error) {
        return sweep->value[sweep->next++];
    }
    sweep->count = 0;
    if (sweep->blocked && sweep->single_left == 0) {
        sweep->x[0] = x;
        for (int i = 1; i < block_size; ++i) sweep->x[i] = sweep->x[i - 1] + sweep->step;
        if (run_block(*sweep->program, sweep->variable, sweep->x, block_size, sweep->value)) {
            sweep->count = block_size;
            sweep->next = 1;
            return sweep->value[0];
        }
        sweep->single_left = block_size;
    }
    if (sweep->single_left > 0) --sweep->single_left;
    return run_program(*sweep->program);
}
