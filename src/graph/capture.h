// graph/capture.h: the capture command, the graph written as a PCX image.
#pragma once

void capture_command(char* argument);
