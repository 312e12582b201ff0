// graph/capture_file.h: a capture's file, written whole or not at all. The
// capture goes to a new file beside the named one, which takes the name only
// once every byte is written: a failure leaves a file of that name as it was
// and nothing half-written. A name that is a folder, a FIFO or a device is
// refused at once, without waiting on it.
#pragma once

#include <cstdio>

#include "graph/file_name.h"

// A name as typed, and room for the temporary name's ending.
constexpr int capture_path_size = file_name_size + 64;

struct CaptureFile {
    std::FILE* file;                    // open on the temporary file
    char temporary[capture_path_size];  // its name
    char target[capture_path_size];     // the name it takes at the end
};

// Creates the temporary file for `name`; false when a file of that name
// cannot be created or replaced.
bool create_capture_file(const char* name, CaptureFile* capture);
// Closes the file and, when `written` and every byte reached the disk,
// renames it to the target; otherwise removes it. True when renamed.
bool finish_capture_file(CaptureFile* capture, bool written);
