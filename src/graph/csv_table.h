// graph/csv_table.h: the values behind the graph of the graph model as a
// table of comma-separated values.
#pragma once

#include <cstdio>

// Writes the table to `file`; false when a write failed.
bool write_csv_table(std::FILE* file);
