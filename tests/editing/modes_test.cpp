// The edit-mode and cursor-mode numbers are fixed: the view input dispatches on them and the
// tools set them, so a renumbered constant would send an input to the wrong tool. (The input
// record is included so that it is built against the model library alone.)

#include "editing/base/cursor_modes.h"
#include "editing/base/edit_modes.h"
#include "editing/input/view_input.h"

#include <gtest/gtest.h>

namespace {

// Compares named mode constants with literal numbers typed out here, so the expected side stays
// put when a header changes. Two tables pair each constant with its number, one for edit modes and
// one for cursor modes, and a loop over each table makes the comparison. Nothing is set up or
// shared, so the order of the rows does not matter.
TEST(Modes, NumbersNeverMove) {
    // The edit modes run from 0 to 20 without a gap, and EditModeInterpolationSpare holds 11.
    // Taking that entry out and closing the gap would shift the rest, so that EditModeSlopeLine
    // became 11 and its row failed against 12.
    const std::pair<int, int> editModes[] = {{EditModeNone, 0},
                                             {EditModeSelect, 1},
                                             {EditModeConstruction, 2},
                                             {EditModeDistributedLoads, 3},
                                             {EditModeLineLoads, 4},
                                             {EditModeMaterials, 5},
                                             {EditModeProfileLines, 6},
                                             {EditModePiezometricLines, 7},
                                             {EditModePressurePoints, 8},
                                             {EditModeRSubUPoints, 9},
                                             {EditModeStrengthPoints, 10},
                                             {EditModeInterpolationSpare, 11},
                                             {EditModeSlopeLine, 12},
                                             {EditModeReinforcement, 13},
                                             {EditModeCircle, 14},
                                             {EditModeNoncircular, 15},
                                             {EditModeRadius, 16},
                                             {EditModeCrack, 17},
                                             {EditModeCrackWater, 18},
                                             {EditModeNails, 19},
                                             {EditModeGeogrids, 20}};
    // EXPECT_EQ does not stop the loop, so one run reports every mismatch.
    for (const auto& [mode, number] : editModes) EXPECT_EQ(mode, number);
    // This table is a selection with gaps, for example from 7 to 13, so a cursor mode without a
    // row here can be renumbered and the test still passes.
    const std::pair<int, int> cursorModes[] = {{CursorModeZoomWindow, 2},
                                               {CursorModeZoomBox, 3},
                                               {CursorModeZoomIn, 6},
                                               {CursorModeZoomOut, 7},
                                               {CursorModeLineEntry, 13},
                                               {CursorModeSlopeLineEntry, 23},
                                               {CursorModePickBand, 44},
                                               {CursorModeAddPointTangentLine, 88},
                                               {CursorModeDragNail, 109},
                                               {CursorModeSplitReinforcementLine, 135},
                                               {CursorModeChangeSegmentSlope, 140},
                                               {CursorModeRenumberLines, 160}};
    for (const auto& [mode, number] : cursorModes) EXPECT_EQ(mode, number);
}

}  // namespace
