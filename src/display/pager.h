// display/pager.h: texts longer than the dialogue window (help, its lists),
// shown a window at a time so that no row scrolls away unread.
#pragma once

// The prompt between pages, on the window's last row; it is drawn over the
// screen only and never joins the dialogue's output.
constexpr char more_prompt[] = "-- more: any key, q to stop --";

// Writes `text` as out_text does. Where keys come one at a time (window,
// terminal), a text with more rows than the window shows at once stops after
// each windowful with more_prompt until a key: q, Escape or Ctrl-C leaves the
// rest unwritten. The stream writes the text whole, its keys being lines of
// input that a page wait would take from the commands, and so does the plain
// front end, whose lines stay to be read back.
void out_long_text(const char* text);
