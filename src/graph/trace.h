// graph/trace.h: tracing the graph state's curve across the plot frame.
#pragma once

void trace_curve();
