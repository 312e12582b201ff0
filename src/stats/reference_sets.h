// stats/reference_sets.h: the reference data sets `fit selftest` carries.
#pragma once

struct ReferenceText {
    const char* name;  // the file's name without ".dat"
    const char* text;  // the whole file: "#" header with the certified values, then "x y" lines
};

extern const ReferenceText reference_texts[];
extern const int reference_text_count;
