// shell/graph_in_words.cpp: the graph told in words after a command that
// draws one when the front end shows plain text (a screen reader's): the
// picture's place is taken by the description of the graph, after the scale
// note and the captions the command wrote itself.
#include "shell/graph_in_words.h"

#include "analysis/describe.h"
#include "display/front_end.h"
#include "layout/screen_state.h"

void tell_graph_in_words() {
    if (!front_end().abilities.plain_text || !graph_on_screen()) return;
    write_graph_description();
}
