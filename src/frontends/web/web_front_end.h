// frontends/web/web_front_end.h: the front end of the web page (Emscripten):
// the screen drawn into the page's canvas, keys and pastes from the page.
// Built only for the page (TARVEX_WEB).
#pragma once

#include "display/front_end.h"

extern const FrontEnd web_front_end;

// Always starts: the page is there when the program runs. nullptr.
const char* start_web_front_end();
