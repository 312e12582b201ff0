// graph/over.h: the over command, a further curve on the same axes.
#pragma once

void over_command(char* argument);

// Whether there is a graph to draw over, said when not; a box of show that
// covers it is taken away first, bringing back the frame and its curve.
bool graph_ready_for_over();
// Asks until one of the four keys is given; -1 when the person stops the
// question, reported as an interrupted command. The end of input ends the
// program inside read_key_echo, so the question cannot outlast its reader.
int ask_curve_colour();
