// display/front_end.cpp: which front end shows the screen and brings input in.
#include "display/front_end.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "display/stream_front_end.h"

namespace {

const FrontEnd* current_front_end = &stream_front_end;

}  // namespace

// The stream front end is the only one built so far: a request for another
// is answered with a notice, and the program goes on with the stream.
void start_front_end() {
    const char* requested = std::getenv("TARVEX_DISPLAY");
    bool other =
        requested != nullptr && requested[0] != '\0' && std::strcmp(requested, "stream") != 0;
    if (other) {
        std::fprintf(stderr, "The %s front end is not available; using the stream front end.\n",
                     requested);
    }
    set_front_end(&stream_front_end);
}

const FrontEnd& front_end() { return *current_front_end; }

void set_front_end(const FrontEnd* front) {
    current_front_end = front != nullptr ? front : &stream_front_end;
}
