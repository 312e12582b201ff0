// shell/graph_in_words.cpp: the graph told in words after a command that
// draws one when the plain front end is in use: the picture's place is taken
// by the description of the graph, after the scale note and the captions the
// command wrote itself.
#include "shell/graph_in_words.h"

#include <cstring>

#include "analysis/describe.h"
#include "display/front_end.h"
#include "layout/screen_state.h"

void tell_graph_in_words() {
    if (std::strcmp(front_end().name, "plain") != 0 || !graph_on_screen()) return;
    write_graph_description();
}
