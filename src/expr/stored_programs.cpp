// expr/stored_programs.cpp: the stored functions' programs, each with the
// code it was translated from.
#include "expr/stored_programs.h"

#include <cstring>

#include "expr/workspace.h"

namespace {

struct SlotProgram {
    char code[compiled_code_size];
    unsigned long long compared_in;  // the use that compared it last
    Program program;                 // no code: not translated yet
};

SlotProgram slot_program[slot_count];

}  // namespace

const Program& stored_program(int slot, unsigned long long use) {
    SlotProgram& entry = slot_program[slot];
    if (use != 0 && entry.compared_in == use && entry.program.code != nullptr) {
        return entry.program;
    }
    entry.compared_in = use;
    if (entry.program.code == nullptr || std::strcmp(entry.code, workspace.compiled[slot]) != 0) {
        std::memcpy(entry.code, workspace.compiled[slot], compiled_code_size);
        translate_program(entry.code, &entry.program);
    }
    return entry.program;
}

void forget_stored_programs() {
    for (SlotProgram& entry : slot_program) entry = {};
}
