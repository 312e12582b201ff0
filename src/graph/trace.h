// graph/trace.h: tracing the graph state's curve across the plot frame.
#pragma once

// Traces the graph state's curve and adds it to the graph model.
void trace_curve();
