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
void DistributedLoadName(const Cpp_Selection& item, std::string& text);
void LineLoadName(const Cpp_Selection& item, std::string& text);
void ReinforcementPointName(const Cpp_Selection& item, std::string& text);
void ReinforcementIntervalName(const Cpp_Selection& item, std::string& text);
void LongitudinalForceName(const Cpp_Selection& item, std::string& text);
void TransverseForceName(const Cpp_Selection& item, std::string& text);
void NailName(const Cpp_Selection& item, std::string& text);
void GeogridName(const Cpp_Selection& item, std::string& text);
void MaterialTableName(const Cpp_Selection& item, std::string& text);

// The status-line prompts (selection_prompt.cpp).
void DistributedLoadPrompt(const Cpp_Selection& item, std::string& text);
void LineLoadPrompt(const Cpp_Selection& item, std::string& text);
void ReinforcementPrompt(const Cpp_Selection& item, std::string& text);
void MaterialTablePrompt(const Cpp_Selection& item, std::string& text);

// The tool tips (selection_tooltip.cpp).
bool DistributedLoadTip(const Cpp_Selection& item, std::string& text);
bool LineLoadTip(const Cpp_Selection& item, std::string& text);
bool ReinforcementTip(const Cpp_Selection& item, std::string& text);

// The highlights of the kinds marked ByFamily (selection_highlight.cpp).
void DistributedLoadHighlight(const Cpp_Selection& item, const RenderContext& rc);
void LineLoadHighlight(const Cpp_Selection& item, const RenderContext& rc);
void ReinforcementHighlight(const Cpp_Selection& item, const RenderContext& rc);

// The information pages (selection_page.cpp): false where the kind has none.
bool UnnamedPage(const Cpp_Selection& item, selection_page::Page& page, Cpp_NameValueList& list);
bool DistributedLoadPage(const Cpp_Selection& item, selection_page::Page& page,
                         Cpp_NameValueList& list);
bool LineLoadPage(const Cpp_Selection& item, selection_page::Page& page, Cpp_NameValueList& list);
bool MaterialTablePage(const Cpp_Selection& item, selection_page::Page& page,
                       Cpp_NameValueList& list);
bool ReinforcementPage(const Cpp_Selection& item, selection_page::Page& page,
                       Cpp_NameValueList& list);

// The information window (selection_information.cpp).
void AnalysisInformation(const Cpp_Selection& item, platform::InfoWindowService& info);
void DistributedLoadInformation(const Cpp_Selection& item, platform::InfoWindowService& info);
void LineLoadInformation(const Cpp_Selection& item, platform::InfoWindowService& info);
void ReinforcementInformation(const Cpp_Selection& item, platform::InfoWindowService& info);

// The tool dialog bars (selection_tool_bars.cpp).
bool LoadPointBar(const Cpp_Selection& item);
bool LoadSegmentBar(const Cpp_Selection& item);
bool LineLoadBar(const Cpp_Selection& item);
bool GeogridBar(const Cpp_Selection& item);
bool NailBar(const Cpp_Selection& item);
bool ReinforcementBar(const Cpp_Selection& item);

// targetExists (selection_deletes.cpp).
bool DistributedLoadTargetExists(const Cpp_Selection& item);
bool LineLoadTargetExists(const Cpp_Selection& item);
bool GeogridTargetExists(const Cpp_Selection& item);
bool NailTargetExists(const Cpp_Selection& item);

// targetLine (selection_deletes.cpp).
SelectionRef GeogridTargetLine(const Cpp_Selection& item);
SelectionRef NailTargetLine(const Cpp_Selection& item);
SelectionRef LineLoadTargetLine(const Cpp_Selection& item);

// deleteAll (selection_deletes.cpp).
bool DistributedLoadDeleteAll(const Cpp_Selection& item);
bool LineLoadDeleteAll(const Cpp_Selection& item);
bool ReinforcementDeleteAll(const Cpp_Selection& item);

// deleteEntireLine (selection_deletes.cpp).
bool ReinforcementDeleteEntireLine(const Cpp_Selection& item, bool& repaint);
bool GeogridDeleteEntireLine(const Cpp_Selection& item, bool& repaint);
bool NailDeleteEntireLine(const Cpp_Selection& item, bool& repaint);

// deleteSegment (selection_deletes.cpp).
bool ReinforcementDeleteSegment(const Cpp_Selection& item);
bool DistributedLoadDeleteSegment(const Cpp_Selection& item);

// deletePoint (selection_deletes.cpp).
bool ReinforcementDeletePoint(const Cpp_Selection& item);
bool DistributedLoadDeletePoint(const Cpp_Selection& item);

// moveToXY (selection_item_edits.cpp).
bool ReinforcementMoveToXY(const Cpp_Selection& item, double x, double y);

// setPointXY (selection_item_edits.cpp).
void ReinforcementSetPointXY(const Cpp_Selection& item, double x, double y);

// wheelEdit (selection_item_edits.cpp).
bool DistributedLoadWheelEdit(const Cpp_Selection& item, int delta, bool control, bool& repaint);
bool LineLoadWheelEdit(const Cpp_Selection& item, int delta, bool control, bool& repaint);
bool ReinforcementWheelEdit(const Cpp_Selection& item, int delta, bool control, bool& repaint);

// changeValue (selection_item_edits.cpp).
bool GeogridChangeValue(const Cpp_Selection& item, int x, int y);
// The material property table starts its drag (material_table_drag.cpp).
bool MaterialTableChangeValue(const Cpp_Selection& item, int x, int y);
bool NailChangeValue(const Cpp_Selection& item, int x, int y);
bool LineLoadChangeValue(const Cpp_Selection& item, int x, int y);

// nudge (selection_item_edits.cpp).
std::optional<bool> LinePointNudge(Cpp_Selection& item, double dx, double dy, bool& repaint,
                                   s_tagTypePointXY& to);
std::optional<bool> DistributedLoadNudge(Cpp_Selection& item, double dx, double dy, bool& repaint,
                                         s_tagTypePointXY& to);
std::optional<bool> LineLoadNudge(Cpp_Selection& item, double dx, double dy, bool& repaint,
                                  s_tagTypePointXY& to);

// applyToolBarValues (selection_item_edits.cpp).
bool ReinforcementApplyToolBarValues(Cpp_Selection& item, bool& clearSelection, bool& repaint,
                                     bool& modified);
bool DistributedLoadApplyToolBarValues(Cpp_Selection& item, bool& clearSelection, bool& repaint,
                                       bool& modified);
bool LineLoadApplyToolBarValues(Cpp_Selection& item, bool& clearSelection, bool& repaint,
                                bool& modified);
bool GeogridApplyToolBarValues(Cpp_Selection& item, bool& clearSelection, bool& repaint,
                               bool& modified);
bool NailApplyToolBarValues(Cpp_Selection& item, bool& clearSelection, bool& repaint,
                            bool& modified);

// startAddPointAtEnd (selection_line_commands.cpp).
bool DistributedLoadStartAddPointAtEnd(const Cpp_Selection& item);
bool ReinforcementStartAddPointAtEnd(const Cpp_Selection& item);

// startInsertPoint, startLineDrag (selection_line_commands.cpp).
void DistributedLoadStartInsertPoint(const Cpp_Selection& item);
void ReinforcementStartInsertPoint(const Cpp_Selection& item);
bool ReinforcementStartLineDrag(const Cpp_Selection& item, int x, int y);
bool DistributedLoadStartLineDrag(const Cpp_Selection& item, int x, int y);

// lineLook, workingLine (selection_line_commands.cpp).

// moveByDistance (two_step_edits.cpp).
bool ReinforcementMoveByDistance(Cpp_Selection& item, bool& repaint);
bool LineLoadMoveByDistance(Cpp_Selection& item, bool& repaint);

// snapToPickedItem (two_step_edits.cpp).
bool ReinforcementSnapToPickedItem(Cpp_Selection& item, const s_tagTypePointXY& point);
bool DistributedLoadSnapToPickedItem(Cpp_Selection& item, const s_tagTypePointXY& point);
bool LineLoadSnapToPickedItem(Cpp_Selection& item, const s_tagTypePointXY& point);

// moveToLine (two_step_edits.cpp): an answer, or none for the refresh of the moved item.
std::optional<bool> ReinforcementMoveToLine(Cpp_Selection& item, const s_tagTypePointXY& p);
std::optional<bool> DistributedLoadMoveToLine(Cpp_Selection& item, const s_tagTypePointXY& p);

// startSplitLine (two_step_edits.cpp).
void ReinforcementIntervalStartSplitLine(const Cpp_Selection& item, bool splitter);

// scale: the scaling dialog of the item's diagrams (selection_list_edits.cpp).
bool DistributedLoadScale();
bool LineLoadScale();
bool ReinforcementForceScale();

}  // namespace selection_family
