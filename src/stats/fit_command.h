// stats/fit_command.h: the fit command: a least-squares polynomial of a
// chosen or asked-for degree with its statistics, drawn over the data; and
// `fit selftest` over the reference data sets the program carries.
#pragma once

// The argument as typed (its case kept, for the file name).
void fit_command(const char* argument);
