// display/interrupt.cpp: the pending request to stop the work in progress,
// and the rate at which the front end handles its events while the program
// computes.
#include "display/interrupt.h"

#include <chrono>

#include "display/display.h"
#include "display/front_end.h"
#include "display/progress.h"

namespace interrupt_poll {

volatile std::sig_atomic_t requested = 0;
unsigned polls = 0;

namespace {

constexpr auto time_between_pumps = std::chrono::milliseconds(20);
std::chrono::steady_clock::time_point last_pump;

}  // namespace

void pump_events_when_due() {
    if (front_end().pump_events == nullptr) return;
    auto now = std::chrono::steady_clock::now();
    if (now - last_pump < time_between_pumps) return;
    last_pump = now;
    show_progress_when_due();
    if (!front_end().pump_events()) end_program();  // the window was closed
}

}  // namespace interrupt_poll

void request_interrupt() { interrupt_poll::requested = 1; }

void clear_interrupt() { interrupt_poll::requested = 0; }
