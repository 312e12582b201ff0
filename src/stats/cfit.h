// stats/cfit.h: the cfit command and its data file.
#pragma once

void cfit_command(char* argument);
