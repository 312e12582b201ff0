// shell/graph_in_words.h: the graph told in words, for the front ends that
// show plain text for a screen reader (the plain front end).
#pragma once

// After a command that drew a graph: when the front end in use shows no
// picture, writes what the picture would show that the dialogue does not
// (the scale note and the captions are dialogue already).
void tell_graph_in_words();
