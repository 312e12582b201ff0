// frontends/front_end_choice_web.cpp: the web page's choice of front end:
// the page, the only one it has. The web build takes this file in place of
// front_end_choice.cpp.
#include "display/front_end.h"
#include "frontends/front_end_choice.h"
#include "frontends/stream/stream_front_end.h"
#include "frontends/web/web_front_end.h"

void start_front_end() {
    start_web_front_end();
    set_front_end(&web_front_end);
}

// The page runs no script; the stream is there for the script runner all
// the same.
void start_stream_front_end_reading(std::FILE* input) {
    set_stream_input(input);
    start_stream_front_end();
    set_front_end(&stream_front_end);
}
