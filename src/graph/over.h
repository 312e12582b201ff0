// graph/over.h: the over command, a further curve on the same axes.
#pragma once

void over_command(char* argument);
