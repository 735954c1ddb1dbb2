#pragma once
// The program-wide state back to its start, as if the program had just begun: no data sets,
// stage 1, the subsystems' display defaults and pick filters, the drawing state, cursor mode,
// files, listing, preferences and units at their defaults, the platform services and every
// dialog slot back to their stand-ins. Each file that keeps such state registers its reset
// beside it (platform/state_reset.h); what the subsystems register into the tables (block
// readers and writers, checks, drawing layers, display owners, scale participants) stays.
//
//     ResetProgramState();   // the tests' listener, after every test

#include "platform/state_reset.h"

void ResetProgramState();

// The state of editing (the tools, the selection, the view's input) adds its reset once, at
// start-up or when it is first made; these run first, in the order added.
void AddProgramStateReset(void (*reset)());
