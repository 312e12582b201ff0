// tests/support/named_functions.h: the names of the operation table's named
// functions (expr/operations.h), in the order of the alphabet: the list that
// help, Tab, the README and the manual page each give.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "expr/operations.h"

inline std::vector<std::string> named_functions() {
    std::vector<std::string> names;
    for (const OperationRow& row : operation_rows) {
        if (is_named_function(row)) names.emplace_back(row.keyword);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The names joined by `separator`.
inline std::string joined(const std::vector<std::string>& names, const std::string& separator) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : separator) + name;
    return text;
}
