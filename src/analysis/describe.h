// analysis/describe.h: the graph in sentences, for people who cannot see it
// and for reports: the ranges; for each curve its text, colour and command,
// where it is undefined or leaves the frame, its roots, extrema, poles and
// inflection points, where it rises and falls, its values at the ends,
// for a fit its data points, and the integrals shaded on it. Plain words
// and numbers to 6 significant digits.
#pragma once

// Writes the description through the pager on screen (display/pager.h), as
// out_text writes; nothing when the graph has no curve.
void write_graph_description();

// `describe`: the description of the graph on the screen; it takes no argument.
void describe_command(const char* argument);
