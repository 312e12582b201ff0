// commands/print.h: the print command, a listing for the printer.
#pragma once

void print_command();
