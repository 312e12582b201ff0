// display/pager.h: texts longer than the dialogue window (help, its lists),
// shown a screenful at a time so that no row scrolls away unread.
#pragma once

// The prompt between pages, at the text position; it is drawn over the
// screen only and never joins the dialogue's output.
constexpr char more_prompt[] = "-- more: any key, q to stop --";
// The prompt after the last page: Enter, Space or Escape close it; any other
// key closes it and begins the next command.
constexpr char last_page_prompt[] = "-- end: type the next command --";

// Writes `text` as out_text does. Where keys come one at a time (window,
// terminal), a text with more rows than the dialogue window shows at once is
// shown over the whole screen, a screenful at a time with more_prompt after
// each until a key (q, Escape or Ctrl-C leaves the rest unwritten), and
// last_page_prompt after the last one; then the screen comes back as it was,
// pixel for pixel, and the text is in the dialogue's output as if it had been
// written there. Keys typed before the pages came are the next command's: the
// text is then written into the dialogue as out_text does, with no wait.
// Where the window is the whole screen already, its windowfuls are shown with
// a key between and the text stays. The stream writes the text whole, its
// keys being lines of input that a page wait would take from the commands,
// and so does the plain front end, whose lines stay to be read back.
void out_long_text(const char* text);
