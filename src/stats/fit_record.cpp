// stats/fit_record.cpp: the record of the last `fit`; empty at start.
#include "stats/fit_record.h"

FitRecord fit_record;

void reset_fit_record() { fit_record = FitRecord{}; }
