#pragma once
// The program-wide state back to its start, as if the program had just begun. Each file that
// keeps state for the whole program registers the reset of that state beside it, in the phase
// its place among the layers asks for:
//
//     namespace {
//     bool g_pointsPickable = true;
//     void ResetPickFilter() { g_pointsPickable = true; }
//     const platform::StateReset g_reset(platform::ResetPhase::Loads, &ResetPickFilter);
//     }  // namespace
//
// RunStateResets() runs the phases in their order, and the resets of one phase in the order
// they were registered; the resets of one phase never depend on one another. State made on
// first use registers its reset then, with AddStateReset. What the subsystems register into
// the tables (block readers and writers, checks, drawing layers) stays.

namespace platform {

// The phases, in the order they run: what sits higher in the layers first, since it may still
// hold what the lower layers own.
enum class ResetPhase : int {
    Editing,         // the tools, the selection and the view's input
    DataSets,        // the data sets; their destructors may still reach the state below
    DataSetGlobals,  // what is kept for all data sets: the stage, the format and entry flags,
                     // the display selections, the drawings reported, the load scale maxima
    Profile,         // the subsystems' display defaults, pick filters and working lists
    PorePressure,
    Loads,
    Analysis,
    Graphics,  // the drawing state, grid, strings, views, prompts and DXF output
    Core,      // files, listing, messages, cursor mode, preferences and units
    Services,  // the platform services and the dialog slots back to their stand-ins
};

// Adds a reset to its phase; a registration object at namespace scope does it at start-up.
class StateReset {
public:
    StateReset(ResetPhase phase, void (*reset)());
    StateReset(const StateReset&) = delete;
    StateReset& operator=(const StateReset&) = delete;
};

// The same, for state made on first use (once, when it is made).
void AddStateReset(ResetPhase phase, void (*reset)());

// Every registered reset, phase by phase.
void RunStateResets();

}  // namespace platform
