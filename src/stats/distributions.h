// stats/distributions.h: the F and Student's t distributions that `fit`
// needs: the p-value of its F-tests and the t quantile of its band.
#pragma once

// The value that a t variable of `freedom` degrees of freedom stays below
// with probability `probability` (0.5 to 1). NaN for freedom < 1.
double student_t_quantile(double probability, long freedom);

// P(F > value) for an F variable of `numerator` and `denominator` degrees of
// freedom: the p-value of an F-test. 1 for value <= 0.
double f_upper_probability(double value, long numerator, long denominator);
