// system/file_writing.h: what the front end allows of the files the program
// writes. Natively everything the user may write. The web page keeps the
// files of commands (capture, print) inside the program's folder, away from
// its own state (the history), and writes nothing at all while the lines of
// a link run: a link can run commands but cannot change a file.
#pragma once

// Whether commands may write only inside the current folder (the page sets
// it at start).
void keep_written_files_in_folder(bool keep);

// Whether no file is written now, the history's included (the page sets it
// while the lines of a link run).
void refuse_file_writing(bool refuse);
bool file_writing_refused();

// Whether a command may create or write the file `name`: not while writing
// is refused, nor, while files are kept in the folder, by an absolute name
// or one with a ".." part.
bool command_may_write(const char* name);
