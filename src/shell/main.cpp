// shell/main.cpp: the program's entry; it takes no arguments.
#include "display/front_end.h"
#include "shell/startup.h"

int main() {
    start_front_end();
    start_program();
}
