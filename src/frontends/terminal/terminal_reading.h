// frontends/terminal/terminal_reading.h: reading what the terminal sends (keys,
// answers, mouse reports) into the front end's pending input, woken by the
// signals as well.
#pragma once

#include <cstddef>

// Takes `length` pending bytes out from `at` on.
void drop_pending(std::size_t at, std::size_t length);

// Reads what the terminal has sent, waiting at most `timeout` milliseconds
// (-1: as long as it takes) for input or a signal's wake-up. False when
// nothing came.
bool read_input(int timeout);
