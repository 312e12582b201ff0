// expr/stored_programs.h: the translated programs of the stored functions
// #0 to #9, kept between uses and translated again only when a slot's code
// changed, for the evaluator and the walks over derivatives and enclosures.
#pragma once

#include "expr/program.h"

// The program of stored function `slot` (0-9), whose code must be there.
// Within one `use` (an evaluation's number, counted from 1 by the caller)
// the code is compared with the slot's only once; use 0 compares it every
// time.
const Program& stored_program(int slot, unsigned long long use = 0);

// Forgets every program kept (as at program start).
void forget_stored_programs();
