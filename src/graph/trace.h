// graph/trace.h: tracing the graph state's curve across the plot frame.
#pragma once

void trace_curve();
// The current curve's value at `x`, evaluated as tracing evaluates it (the
// variable takes `x`; a failure is silent and cleared). False when it failed.
bool evaluate_curve_at(double x, double* value);
