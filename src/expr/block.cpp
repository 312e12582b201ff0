// expr/block.cpp: blocked evaluation. The program's values pending are held
// as lanes, one value of the block in each, and each step is one loop over
// its lanes that computes the operation's value (expr/operations.h) without
// its checks and notes whether any lane would have failed them. The
// arithmetic is the same as one value at a time and rounds the same, so the
// loops over +, -, *, /, sqrt and the like vectorise without changing a bit;
// sin, pow and the other library functions remain one call a value. A
// library function's loop takes along the binary step after it when that is
// an addition, subtraction, multiplication or division (fused_followers),
// and a sum's running value when it gives the program's value: the calls
// leave the processor time for that work, which a loop of its own would cost.
// What that buys, in bench/sum_bench's sums of a call and the step after it
// (ns a term, the quickest of 84 rounds, the loops fused and each step in a
// loop of its own): after sin (10.1 ns alone) 10.6-11.0 against 11.2-11.7,
// 5-7 % less; after ln (4.7 ns alone) 4.9-5.7 against 5.9-6.4, 7-19 % less;
// a floor division 3-7 % less; the heavy plot's sums, sin(k*x)/k, 2 %. The
// 144 kernels (12 functions, each alone and with 11 followers) are most of
// this file's code.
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
constexpr int spare_lanes = 2;  // for a library function's values and the step after's

using Lane = double[block_size];

struct LaneStack {
    // The lanes in the order of the values pending, then the spare ones,
    // which take the place of those whose values a library function's loop
    // replaces.
    double* lane[most_lanes + spare_lanes];
    int top;  // the lanes in use
    int count;
    const double* x;  // the block's values of the variable
    int variable;
    const Step* after;  // the step after the one taken
    bool after_taken;   // set when the step taken took it too
    Running* running;   // nullptr when the block's values go nowhere else
    bool taken_into_running;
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

// out[i] = value(b[i]) for every lane, the operand being b.
template <typename Value, typename Fails>
bool transform(double* out, const double* b, int count, Value value, Fails fails) {
    double failures = 0;  // a double, set where a lane fails: the form compilers vectorise
    for (int i = 0; i < count; ++i) {
        double v = value(0.0, b[i]);
        failures = fails(0.0, b[i], v) ? 1.0 : failures;
        out[i] = v;
    }
    return failures == 0;
}

// Takes values into a running sum or product, in their order.
void take_into(Running* running, const double* value, int count) {
    double total = running->value;
    if (running->product) {
        for (int i = 0; i < count; ++i) total = total * value[i];
    } else {
        for (int i = 0; i < count; ++i) total = total + value[i];
    }
    running->value = total;
}

constexpr bool is_binary(Lanes kind) {
    return kind == Lanes::binary || kind == Lanes::binary_number || kind == Lanes::binary_variable;
}

// A library function's values on the top lane, with the binary step after
// it (of kind `after_kind`, or none) in the same loop, and the running value
// when they are the program's. Value by value, the arithmetic is that of the
// steps one after the other. The loop of calls does nothing it need not:
// whether a value failed is found afterwards, in a loop the compiler
// vectorises, from the operands and values kept in the spare lanes.
template <Lanes after_kind, typename CallValue, typename CallFails, typename AfterValue,
          typename AfterFails>
bool call_lanes(LaneStack& lanes, CallValue call_value, CallFails call_fails,
                [[maybe_unused]] AfterValue after_value, [[maybe_unused]] AfterFails after_fails) {
    const int count = lanes.count;
    const double* b = lanes.lane[lanes.top - 1];
    double* values = lanes.lane[lanes.top];  // the function's
    double* results = after_kind == Lanes::none ? values : lanes.lane[lanes.top + 1];
    const Step& next = after_kind == Lanes::none ? *lanes.after : lanes.after[1];
    Running* running = next.operation == Operation::end ? lanes.running : nullptr;
    bool summing = running != nullptr && !running->product;
    bool multiplying = running != nullptr && running->product;
    double total = running != nullptr ? running->value : 0;
    double failures = 0;  // a double, set where a lane fails: the form compilers vectorise

    // the loops, given the step after's other operand on lane i
    auto run = [&](auto other) {
        for (int i = 0; i < count; ++i) {
            double v = call_value(0.0, b[i]);
            values[i] = v;
            if constexpr (after_kind == Lanes::binary) {
                v = after_value(other(i), v);
                results[i] = v;
            } else if constexpr (is_binary(after_kind)) {
                v = after_value(v, other(i));
                results[i] = v;
            }
            if (summing) {
                total = total + v;
            } else if (multiplying) {
                total = total * v;
            }
        }
        for (int i = 0; i < count; ++i) {
            bool failed = call_fails(0.0, b[i], values[i]);
            if constexpr (after_kind == Lanes::binary) {
                failed = failed || after_fails(other(i), values[i], results[i]);
            } else if constexpr (is_binary(after_kind)) {
                failed = failed || after_fails(values[i], other(i), results[i]);
            }
            failures = failed ? 1.0 : failures;
        }
    };
    if constexpr (after_kind == Lanes::binary) {
        const double* left = lanes.lane[lanes.top - 2];
        run([left](int i) { return left[i]; });
    } else if constexpr (is_binary(after_kind)) {
        Operand right = named_operand(lanes, *lanes.after, after_kind);
        if (right.lane != nullptr) {
            run([lane = right.lane](int i) { return lane[i]; });
        } else {
            run([value = right.value](int) { return value; });
        }
    } else {
        run([](int) { return 0.0; });
    }

    if (running != nullptr) {
        running->value = total;
        lanes.taken_into_running = true;
    }
    // the result takes the place of the operands it replaces
    if constexpr (after_kind == Lanes::binary) {
        std::swap(lanes.lane[lanes.top - 2], lanes.lane[lanes.top + 1]);
        --lanes.top;
    } else if constexpr (is_binary(after_kind)) {
        std::swap(lanes.lane[lanes.top - 1], lanes.lane[lanes.top + 1]);
    } else {
        std::swap(lanes.lane[lanes.top - 1], lanes.lane[lanes.top]);
    }
    lanes.after_taken = after_kind != Lanes::none;
    return failures == 0;
}

// The binary steps a library function's loop takes along: those whose own
// loop costs more than carrying them in the call's (bench/sum_bench, "a call
// and the step after it"). A power is a second call, whose loop costs about
// what carrying it does (-5 % to +6 %), and a squaring never follows a call
// (the number 2 stands between them): both are taken in loops of their own.
constexpr Operation fused_followers[] = {
    Operation::add,
    Operation::add_number,
    Operation::add_variable,
    Operation::subtract,
    Operation::multiply,
    Operation::multiply_number,
    Operation::multiply_variable,
    Operation::divide,
    Operation::divide_number,
    Operation::divide_variable,
    Operation::floor_divide,
};

constexpr bool fused_after_call(Operation operation) {
    for (Operation follower : fused_followers) {
        if (follower == operation) return true;
    }
    return false;
}

// A library function's step, with the step after it when that is fused.
template <typename CallValue, typename CallFails>
bool take_call(LaneStack& lanes, CallValue call_value, CallFails call_fails) {
    auto nothing = [](double, double) { return 0.0; };
    auto never = [](double, double, double) { return false; };
    switch (lanes.after->operation) {
#define TARVEX_STEP_AFTER(name, code, keyword, precedence, taken, left, direct, apply, kind,    \
                          value, fails, ...)                                                    \
    case Operation::name:                                                                       \
        if constexpr (is_binary(Lanes::kind) && fused_after_call(Operation::name)) {            \
            if (Lanes::kind != Lanes::binary || lanes.top >= 2) {                               \
                return call_lanes<Lanes::kind>(                                                 \
                    lanes, call_value, call_fails,                                              \
                    []([[maybe_unused]] double a, [[maybe_unused]] double b) { return value; }, \
                    []([[maybe_unused]] double a, [[maybe_unused]] double b,                    \
                       [[maybe_unused]] double v) -> bool { return fails; });                   \
            }                                                                                   \
        }                                                                                       \
        break;
        TARVEX_OPERATIONS(TARVEX_STEP_AFTER)
#undef TARVEX_STEP_AFTER
    }
    return call_lanes<Lanes::none>(lanes, call_value, call_fails, nothing, never);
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
        double* b = lanes.lane[lanes.top - 1];
        return transform(b, b, count, value, fails);
    } else if constexpr (kind == Lanes::unary_call) {
        return take_call(lanes, value, fails);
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

bool take_block_step(LaneStack& lanes, const Step& step) {
    switch (step.operation) {
#define TARVEX_LANE_CASE(name, code, keyword, precedence, taken, left, direct, apply, kind, value, \
                         fails, ...)                                                               \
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

bool run_block(const Program& program, int variable, const double* x, int count, double* value,
               Running* running) {
    if (!evaluation_paths.blocked || !runs_directly(program) || !runs_in_blocks(program)) {
        return false;
    }
    Lane storage[most_lanes + spare_lanes];
    LaneStack lanes;
    for (int i = 0; i < most_lanes + spare_lanes; ++i) lanes.lane[i] = storage[i];
    lanes.top = 0;
    lanes.count = count;
    lanes.x = x;
    lanes.variable = variable;
    lanes.running = running;
    lanes.taken_into_running = false;
    for (int i = 0; i < program.count; ++i) {
        lanes.after = &program.step[i + 1];  // a program ends with its end step
        lanes.after_taken = false;
        if (!take_block_step(lanes, program.step[i])) return false;
        if (lanes.after_taken) ++i;
    }
    // the value on top, as the other paths give it: a program may leave more
    // than one value behind
    std::memcpy(value, lanes.lane[lanes.top - 1], count * sizeof(double));
    if (running != nullptr && !lanes.taken_into_running) take_into(running, value, count);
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
