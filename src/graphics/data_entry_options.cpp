/*
 * Holds the rubber-band option in a function's static, ready at first use, and hands its reset to
 * the graphics phase.
 */
#include "graphics/data_entry_options.h"
#include "platform/state_reset.h"

unsigned char& RubberBandLinesOption() {
    static unsigned char option = 1;
    return option;
}

void ResetDataEntryOptions() { RubberBandLinesOption() = 1; }
const platform::StateReset g_dataEntryOptionsReset(platform::ResetPhase::Graphics,
                                                   &ResetDataEntryOptions);
