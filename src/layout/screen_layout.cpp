// layout/screen_layout.cpp: the graphics screen's layout: the graph area above
// the dialogue window, and the switch to the whole screen and back that labels
// and boxes use.
#include "layout/screen_layout.h"

void set_graph_area() {
    set_clip_region(0, 0, layout::clip_right, layout::clip_bottom);
    set_logical_origin(layout::origin_x, layout::origin_y);
}

void set_dialogue_window(bool one_row_lower) {
    set_text_window(layout::dialogue_top + (one_row_lower ? 1 : 0), 1, layout::dialogue_bottom,
                    variant::text_columns);
}

void set_up_graphics_screen() {
    set_video_mode(variant::graphics_mode);
    clear_screen(0);
    set_graph_area();
    set_dialogue_window();
    set_text_position(1, 1);
}

TextPosition begin_whole_screen_text() {
    TextPosition saved = get_text_position();
    set_text_window(1, 1, 30, 80);  // clamped to the rows the screen has
    return saved;
}

void end_whole_screen_text(TextPosition saved, bool one_row_lower) {
    set_dialogue_window(one_row_lower);
    set_text_position(saved.row, saved.column);
}
