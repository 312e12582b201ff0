// expr/double_rounding.h: a value rounded to a double where the x87 programs
// would keep it wider. Their arithmetic holds intermediate results in the
// x87 unit's 80-bit registers; where a result decides something (a floor, the
// end of a loop), it has to be the double the other programs compute.
#pragma once

#include <cfloat>

// `value` as a double: the store through volatile leaves the wider register.
// A plain copy in the programs that compute in doubles.
inline double rounded_to_double(double value) {
#if FLT_EVAL_METHOD == 2
    volatile double stored = value;
    return stored;
#else
    return value;
#endif
}
