// commands/show.h: the show command, its boxes over the graph and its redraw.
#pragma once

void show_command(char* argument);
void draw_function_box();  // "show #all"
void draw_variable_box();  // "show all"
