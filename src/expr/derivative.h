// expr/derivative.h: exact derivatives of a compiled program by forward
// differentiation: every step carries its value and its first and second
// derivatives with respect to one variable, by the rule its row of the
// operation table gives (expr/operations.h). Stored functions, sums and
// products are differentiated through.
#pragma once

#include "expr/program.h"

// A value with its first and second derivatives. A derivative that does not
// exist there (abs or sqrt at 0, a step of div, mod or ! whose operand
// varies) is marked as such rather than given as a number.
struct Jet {
    double value;
    double first, second;
    bool first_exists, second_exists;
};

// `program` with the workspace's variables as they are, differentiated with
// respect to variable `variable` (0-25). Reports nothing and changes no
// variable but the indexes of the sums and products it runs; false where the
// evaluation would fail, or a step is beyond the table's arithmetic (a
// reference nested too deeply, a malformed code). The value is that of the
// unchecked arithmetic of the rows; whoever needs the evaluator's value bit
// for bit runs the program itself.
bool differentiate_program(const Program& program, int variable, Jet* jet);
