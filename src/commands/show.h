// commands/show.h: the show command, its boxes over the graph and its redraw.
#pragma once

void show_command(char* argument);
void draw_function_box();  // "show #all"
void draw_variable_box();  // "show all"
// Writes variable `index` (0 = a) into the variable box when the box is shown.
void update_variable_box(int index);
