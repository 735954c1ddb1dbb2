/*
 * Passes program-state resets, both running and adding, to the platform's table.
 */
#include "model/program_state.h"

void ResetProgramState() { platform::RunStateResets(); }

void AddProgramStateReset(void (*reset)()) {
    platform::AddStateReset(platform::ResetPhase::Editing, reset);
}
