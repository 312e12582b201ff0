// tests/support/tested_library.cpp: which program's library a test program
// was linked against; compiled into each test program on its own.
#include "support/test_support.h"

bool library_uses_x87_arithmetic() { return TARVEX_TESTED_X87 != 0; }
