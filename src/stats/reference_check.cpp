// stats/reference_check.cpp: reading the certified values from the header
// lines of a reference set, and scoring a fit against them.
#include "stats/reference_check.h"

#include <cmath>
#include <cstdio>
#include <cstring>

bool read_certified_values(const char* text, CertifiedValues* values) {
    *values = CertifiedValues{};
    // -1 marks the degree as unread, so the check after the loop fails when no "# degree" line
    // appears.
    values->degree = -1;
    int found = 0;  // certified coefficients
    bool residual = false, r_squared = false, intercept = false;
    for (const char* line = text; *line != '\0';) {
        const char* end = std::strchr(line, '\n');
        std::size_t length =
            end != nullptr ? static_cast<std::size_t>(end - line) : std::strlen(line);
        // The copy ends at the line's end, so sscanf cannot match across into the next line; a
        // line longer than 255 characters is cut short.
        char copy[256];
        std::snprintf(copy, sizeof copy, "%.*s", static_cast<int>(length), line);
        int k = 0;
        double b = 0, sd = 0;
        char word[8];
        // A coefficient counts only with its sd on the same line, and k is checked so it stays
        // inside the arrays of max_fit_power + 1.
        if (std::sscanf(copy, "# certified B%d = %lf sd = %lf", &k, &b, &sd) == 3 && k >= 0 &&
            k <= max_fit_power) {
            values->coefficient[k] = b;
            values->standard_deviation[k] = sd;
            ++found;
        }
        residual = residual ||
                   std::sscanf(copy, "# certified residual_sd = %lf", &values->residual_sd) == 1;
        r_squared =
            r_squared || std::sscanf(copy, "# certified r_squared = %lf", &values->r_squared) == 1;
        std::sscanf(copy, "# name = %31s", values->name);
        std::sscanf(copy, "# degree = %d", &values->degree);
        if (std::sscanf(copy, "# intercept = %7s", word) == 1) {
            intercept = true;
            values->intercept = std::strcmp(word, "yes") == 0;
        }
        if (end == nullptr) break;
        line = end + 1;
    }
    // For example, Norris (degree 1, with intercept) expects B0 and B1, so found must be 2; NoInt1
    // expects only B1, so found must be 1.
    if (values->degree < 0 || values->degree > max_fit_power || !intercept) return false;
    int expected = values->degree + (values->intercept ? 1 : 0);
    return found == expected && residual && r_squared && values->name[0] != '\0';
}

double log_relative_error(double computed, double certified) {
    // Equal values get the cap, including 0 against 0 (Wampler1's sd).
    if (computed == certified) return 15;
    // Computed 1.0000001 against certified 1 gives an error of 1e-7, so 7 digits. With certified
    // 0, computed 1e-10 gives 10 digits.
    double error = certified != 0 ? std::fabs(computed - certified) / std::fabs(certified)
                                  : std::fabs(computed);
    double digits = -std::log10(error);
    // An error above 1, such as computed 3 against certified 1, gives -0.30 digits, which is held
    // to 0.
    if (!(digits >= 0)) return 0;  // NaN too
    return digits > 15 ? 15 : digits;
}

double lowest_log_relative_error(const CertifiedValues& values, const PolynomialFit& fit) {
    double lowest = 15;
    // Without an intercept there is no certified B0, so k starts at 1.
    for (int k = values.intercept ? 0 : 1; k <= values.degree; ++k) {
        lowest = std::fmin(lowest, log_relative_error(fit.coefficient[k], values.coefficient[k]));
        lowest = std::fmin(lowest,
                           log_relative_error(fit.standard_error[k], values.standard_deviation[k]));
    }
    lowest = std::fmin(lowest, log_relative_error(fit.residual_sd, values.residual_sd));
    return std::fmin(lowest, log_relative_error(fit.r_squared, values.r_squared));
}
