// shell/startup.h: the program's start: video mode check, title screen from
// tarvex.cde, the graphics set-up, then the command loop.
#pragma once

// Runs the program from the records as reset_program_state leaves them
// (main resets them first, before it opens a script or chooses a front end).
[[noreturn]] void start_program();
// Every record of the program as it starts: each module resets its own
// (docs/ARCHITECTURE.md lists them).
void reset_program_state();
// Paints the title records of the file at `path` on the text screen; false
// when the file cannot be opened (or is no regular file).
bool paint_title_screen(const char* path);
