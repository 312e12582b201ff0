// graph/capture.h: the capture command, the graph written as a PCX or PNG image.
#pragma once

void capture_command(char* argument);
