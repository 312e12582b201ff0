// stats/cfit_state.cpp: the point table and the fit state, which live as long
// as the program; all zero at start.
#include <cstring>

#include "stats/cfit_fit.h"

PointTable points;
FitState fit;

void reset_fit_state() {
    std::memset(&points, 0, sizeof points);
    std::memset(&fit, 0, sizeof fit);
}
