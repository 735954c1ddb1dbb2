#pragma once
// The functions of the selected-item kinds' operations, grouped by family and operation. A
// function does one thing for the kinds whose row (or family's defaults) in editing/kinds/ names
// it; kinds that differ in more than a detail have functions of their own (no switch over kinds).

#include "core/point_xy.h"
#include "editing/selection/selection_ref.h"

#include <optional>
#include <string>

class Cpp_AnalysisComputationData;
class Cpp_Line;
class RenderContext;
class Cpp_NameValueList;
class Cpp_PointXY;
struct s_AnalysisHit;
struct s_DrawAttributesType;
struct s_SelectionReferences;
class Cpp_Selection;
namespace selection_page {
class Page;
}
namespace platform {
class DeviceContext;
class InfoWindowService;
}  // namespace platform

namespace selection_family {

// Leaves the text as it is.
void NoText(const Cpp_Selection& item, std::string& text);

// The one-line names (selection.cpp).

// The status-line prompts (selection_prompt.cpp).

// The tool tips (selection_tooltip.cpp).

// The highlights of the kinds marked ByFamily (selection_highlight.cpp).

// The information pages (selection_page.cpp): false where the kind has none.

// The information window (selection_information.cpp).
void AnalysisInformation(const Cpp_Selection& item, platform::InfoWindowService& info);

// The tool dialog bars (selection_tool_bars.cpp).

// targetExists (selection_deletes.cpp).

// targetLine (selection_deletes.cpp).

// deleteAll (selection_deletes.cpp).

// deleteEntireLine (selection_deletes.cpp).

// deleteSegment (selection_deletes.cpp).

// deletePoint (selection_deletes.cpp).

// moveToXY (selection_item_edits.cpp).

// setPointXY (selection_item_edits.cpp).

// wheelEdit (selection_item_edits.cpp).

// changeValue (selection_item_edits.cpp).

// nudge (selection_item_edits.cpp).
std::optional<bool> LinePointNudge(Cpp_Selection& item, double dx, double dy, bool& repaint,
                                   s_tagTypePointXY& to);

// applyToolBarValues (selection_item_edits.cpp).

// startAddPointAtEnd (selection_line_commands.cpp).

// startInsertPoint, startLineDrag (selection_line_commands.cpp).

// lineLook, workingLine (selection_line_commands.cpp).

// moveByDistance (two_step_edits.cpp).

// snapToPickedItem (two_step_edits.cpp).

// moveToLine (two_step_edits.cpp): an answer, or none for the refresh of the moved item.

// startSplitLine (two_step_edits.cpp).

}  // namespace selection_family
