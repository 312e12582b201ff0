// commands/store.h: the store command and its full-space dialogue.
#pragma once

void store_command(char* argument);
