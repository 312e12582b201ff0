// frontends/web/web_keys.h: the page's key presses as the line editor's keys.
// Free of the browser, so the native tests check them.
#pragma once

// The key that a browser key press gives: `key` is the press's key name
// (KeyboardEvent.key: a character such as "a" or "é", or a name such as
// "Enter", "ArrowUp", "F5"), `ctrl` and `shift` whether Ctrl and Shift were
// held (a character's name already says Shift). 0 when the press means
// nothing to the program (a modifier alone, a character the screen's code
// page lacks).
int key_of_browser_key(const char* key, bool ctrl, bool shift);

// Whether the press asks to stop the work in progress (Ctrl-C, Escape).
bool browser_key_asks_to_stop(const char* key, bool ctrl);
