// display/progress.cpp: the progress line of long work, drawn at the text
// position over a saved copy of its row.
#include "display/progress.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "display/front_end.h"
#include "display/saved_row.h"
#include "display/screen.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto time_before_showing = std::chrono::milliseconds(500);
constexpr auto time_between_updates = std::chrono::milliseconds(250);

// The work being shown: set by begin_progress, cleared by end_progress. The
// row under the line is saved while it shows.
struct Progress {
    int depth;  // begin_progress calls not yet ended
    const char* what;
    const double* done;
    double total;
    Clock::time_point began, drawn;
    bool shown;
    SavedRow under;
};

Progress progress;

int screen_row_of_text_position() { return screen.window.top + screen.row - 1; }

}  // namespace

void begin_progress(const char* what, const double* done, double total) {
    if (progress.depth++ > 0) return;
    progress.what = what;
    progress.done = done;
    progress.total = total;
    progress.began = Clock::now();
    progress.shown = false;
}

void end_progress() {
    if (progress.depth == 0 || --progress.depth > 0) return;
    hide_progress();
}

void hide_progress() {
    if (!progress.shown) return;
    restore_screen_row(progress.under);
    progress.shown = false;
}

void show_progress_when_due() {
    if (progress.depth == 0 || screen.mode == -1) return;
    auto now = Clock::now();
    if (now - progress.began < time_before_showing) return;
    if (progress.shown && now - progress.drawn < time_between_updates) return;
    if (!progress.shown) save_screen_row(screen_row_of_text_position(), &progress.under);
    double fraction = progress.total > 0 ? *progress.done / progress.total : 0;
    int percent = static_cast<int>(std::clamp(fraction, 0.0, 1.0) * 100);
    char line[max_text_columns + 1];
    // The dash is code page 437's horizontal line.
    std::snprintf(line, sizeof line, "%s: %d %% \xC4 Escape stops", progress.what, percent);
    std::size_t room = static_cast<std::size_t>(
        std::max(screen.window.right - screen.window.left + 2 - screen.column, 0));
    echo_typed_text(line, std::min(std::strlen(line), room));
    progress.shown = true;
    progress.drawn = now;
}
