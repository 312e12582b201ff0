// shell/startup.h: the program's start: video mode check, title screen from
// tarvex.cde, the graphics set-up, then the command loop.
#pragma once

[[noreturn]] void start_program();
// Every record of the program as it starts: each module resets its own.
void reset_program_state();
// Paints the title records of the file at `path` on the text screen; 0 when
// the file cannot be opened.
int paint_title_screen(const char* path);
