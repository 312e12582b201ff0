// graph/plane_plot.h: the commands that draw parametric and polar curves:
// `param t;X;Y;t1,t2[,x1,x2,y1,y2]` and `polar t;R;t1,t2[,x1,x2,y1,y2]`
// start a new graph, with ranges found from the curve when none are given
// (a polar curve's on an equal scale); `overparam t;X;Y[;t1,t2]` and
// `overpolar t;R[;t1,t2]` add one to the graph on the screen.
#pragma once

// Check the argument and start a new graph in the model with its curve, in
// white; draw_graph draws it. The ranges' numbers are expressions.
void param_command(char* argument);
void polar_command(char* argument);
// Add the curve to the graph on the screen in the colour asked for; its
// parameter runs over the range given, else that of the graph's last
// parametric or polar curve, else the frame's horizontal range.
void overparam_command(const char* argument);
void overpolar_command(const char* argument);

// The smaller of the two ranges widened about its centre so that a unit
// spans as much of the frame across as up, on a 4:3 monitor.
void equalise_scale(double* x1, double* x2, double* y1, double* y2);
