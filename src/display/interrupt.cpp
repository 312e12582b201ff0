// display/interrupt.cpp: the pending request to stop the work in progress,
// and the rate at which the front end handles its events while the program
// computes.
#include "display/interrupt.h"

#include <chrono>
#include <csignal>

#include "display/front_end.h"

namespace {

volatile std::sig_atomic_t requested = 0;  // set by request_interrupt, cleared by clear_interrupt

// The clock is read only every so many polls: a step of a sum costs well
// under a microsecond, and reading the clock at each would cost a share of it.
constexpr unsigned polls_between_clock_reads = 64;
constexpr auto time_between_pumps = std::chrono::milliseconds(20);

unsigned polls_since_clock_read = 0;
std::chrono::steady_clock::time_point last_pump;

void pump_events_when_due() {
    if (++polls_since_clock_read < polls_between_clock_reads) return;
    polls_since_clock_read = 0;
    auto now = std::chrono::steady_clock::now();
    if (now - last_pump < time_between_pumps) return;
    last_pump = now;
    front_end().pump_events();
}

}  // namespace

void request_interrupt() { requested = 1; }

bool interrupt_requested() {
    if (front_end().pump_events != nullptr) pump_events_when_due();
    return requested != 0;
}

void clear_interrupt() { requested = 0; }
