#pragma once
// What follows a change of data made in a table: the derived data that hang on it are made
// again. Kind 2 after the profile lines (a generated slope is generated again, the crack lines
// follow, the water loads of both stages are regenerated), kind 4 after the piezometric lines
// (the water loads of both stages), kind 9 after the analysis data (the end points of the
// circles against the slope). Every kind then refreshes the largest values of the arrow scales.
//
// A data window changes something only when its OK leaves other data than it found: the data
// are compared as the document would save them, so an OK on unchanged data changes nothing (not
// the view, not the modified mark).
//
//     if (!RunDataWindow(HeadingDialogSlot(), edit)) return;   // Cancel, or OK with no change
//     frame.Doc().SetModifiedFlag(true);

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class DialogSlotBase;
class ToolContext;

namespace app {

void RefreshAfterDataChange(int kind);

// The problem as the document would save it (its digest), taken when made.
class DataBeforeWindow {
public:
    DataBeforeWindow();
    // What a save would write now differs from what was taken.
    bool Changed() const;

private:
    std::optional<std::uint64_t> digest_;
};

// Runs the window of the slot over the current data set (RunDialogCommand); true when it was
// closed with OK and changed the data. A window whose OK may make again the data that selected
// items point into (a table, the nails, the radius definitions) is given the context whose
// selection follows it (SelectionAcrossWindow): an item still there stays selected, one gone
// is deselected.
bool RunDataWindow(const DialogSlotBase& slot, const std::function<bool()>& run,
                   const ToolContext* selection = nullptr);

}  // namespace app
