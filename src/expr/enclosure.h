// expr/enclosure.h: a compiled program evaluated over an interval of its
// variable on enclosures (expr/enclosure_rules.h): every value the program's
// arithmetic, taken on reals, gives anywhere in the interval, with its first
// and second derivatives, and where it may fail or jump. Numbers are the
// doubles the program reads; a sum's or product's indexes are the doubles
// its loop steps through. Stored functions, sums and products are walked
// through.
#pragma once

#include <cstdint>

#include "expr/enclosure_rules.h"
#include "expr/program.h"
#include "expr/taylor_rules.h"

// The rule of `operation`'s row (its `enclosure` column) on operands A and B
// (B alone for one operand); the steps the walk takes itself fail.
Enclosure enclose_operation(Operation operation, const Enclosure& A, const Enclosure& B);

// `program` with variable `variable` (0-25) anywhere in `x` and the other
// variables as they are in the workspace. Reports nothing; `steps` counts
// the steps taken (a sum's body once a term). False where the walk cannot
// enclose it: a malformed code, stored functions nested too deeply, the
// count of a sum's terms varying inside `x`, a request to stop (the terms
// of a sum ask for it), or `steps` passing `step_limit`.
bool enclose_program(const Program& program, int variable, Interval x, Enclosure* result,
                     std::uint64_t* steps, std::uint64_t step_limit = UINT64_MAX);

// The same walk with a second variable, `second_variable`, anywhere in `y`
// as well (a square of the plane for x and y): the values and the flags
// hold over the whole square; the derivatives are unknown wherever the
// second variable enters (first_known and second_known false).
bool enclose_program(const Program& program, int variable, Interval x, int second_variable,
                     Interval y, Enclosure* result, std::uint64_t* steps,
                     std::uint64_t step_limit = UINT64_MAX);

// The same walk on Taylor series (expr/taylor_rules.h): about the point x
// when x is one, and otherwise about every point of x.
bool enclose_program(const Program& program, int variable, Interval x, TaylorEnclosure* result,
                     std::uint64_t* steps, std::uint64_t step_limit = UINT64_MAX);
