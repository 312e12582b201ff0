// graph/range_reader.h: the values a command about the graph takes after
// its name (zoom's ranges and factor, the questions' ranges, value's x,
// table's range and step): expressions separated by commas, each evaluated
// as it is read.
#pragma once

// Up to `most` values into `values`, their count into `count` (0 for an
// empty argument). False after reporting a failure: more values than
// `most` or an expression too long (a syntax error), or the expression's
// own error.
bool read_values(const char* argument, double* values, int most, int* count);
