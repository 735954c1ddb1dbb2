// The radius definition family: the definitions of the radii for a search (a given radius, a
// fixed point, a horizontal or an irregular tangent line) and the points and segments of a
// definition's irregular tangent line. Everything a selected item of the family does: its texts,
// page, bar, deletes and edits, and its kinds' rows.

#include "editing/kinds/families.h"

#include "analysis/analysis_computation_data.h"
#include "analysis/analysis_picking.h"
#include "analysis/fixed_search_grid.h"
#include "analysis/radius_definition.h"
#include "analysis/tangent_line.h"
#include "core/format_text.h"
#include "core/selection_kind_ids.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/input/pending_moves.h"
#include "editing/input/view_navigation.h"
#include "editing/kinds/analysis_items.h"
#include "editing/selection/selection.h"
#include "editing/selection/selection_edit_support.h"
#include "editing/selection/selection_information.h"
#include "editing/selection/selection_page.h"
#include "editing/tools/radius_tool.h"
#include "editing/tools/selection_item_edits.h"
#include "model/data_set.h"

#include <cstddef>
#include <string>

namespace radius_definition_family {

using namespace family_rows;

namespace {

using namespace selection_edit;
using selection_page::Page;
using selection_page::s_Formats;

// The names: the definition by its option, and the segment of its irregular tangent line.
void RadiusDefinitionName(const Cpp_Selection& item, std::string& text) {
    const s_SelectionReferences& r = item.GetItemReferences();
    // The definition is held in ref2, its number in number1 and the point of its tangent line,
    // counted from 1, in number3. RadiusDefinitionAnalysisRecord fills them in when an item is
    // picked.
    const auto* definition = r.ref2.Get<const Cpp_RadiusDefinition>();
    if (!definition) return;
    const int number = static_cast<int>(r.number1);
    // Read ahead of the switch, so the definition has to return a tangent line object for every
    // option, even where the radius is given directly.
    const int tangent = definition->GetTangentLine()->GetOption();
    switch (definition->GetOption()) {
    case Cpp_RadiusDefinition::kGivenRadius:
        text = FormatText("Radius definition %1d - Prescribed radius", number);
        break;
    case Cpp_RadiusDefinition::kFixedPoint:
        text = FormatText("Radius definition %1d - Fixed point", number);
        break;
    case Cpp_RadiusDefinition::kTangentLine:
        // The tangent line has an option of its own. If it is neither horizontal nor irregular, no
        // text is written and the caller's stays.
        if (tangent == Cpp_TangentLine::kHorizontal)
            text = FormatText("Radius definition %1d - Horizontal tangent line", number);
        else if (tangent == Cpp_TangentLine::kIrregular)
            text = FormatText("Radius definition %1d - Irreg. tangent pt. %1d", number,
                              static_cast<int>(r.number3));
        break;
    default: break;
    }
}

// Needs only the recorded numbers and never looks at the definition. The segment has the number of
// its first point: number3 of 2 is the segment from point 2 to point 3.
void DefinitionTangentSegmentName(const Cpp_Selection& item, std::string& text) {
    const s_SelectionReferences& r = item.GetItemReferences();
    text = FormatText("Radius definition %1d - Irregular tangent line segment %1d",
                      static_cast<int>(r.number1), static_cast<int>(r.number3));
}

// The prompt: the definition by its option (the text left as it is where it has none).
std::string RadiusDefinitionText(const s_SelectionReferences& r, const std::string& text) {
    // Every way out without a description returns the text that was passed in: no definition, an
    // unknown option, or a point number outside the tangent line.
    const auto* definition = r.ref2.Get<const Cpp_RadiusDefinition>();
    if (!definition) return text;
    const int number = static_cast<int>(r.number1);
    switch (definition->GetOption()) {
    case Cpp_RadiusDefinition::kGivenRadius:
        return FormatText("Radius definition %1d - Constant radius: %1.2f", number,
                          definition->GetGivenRadius());
    case Cpp_RadiusDefinition::kFixedPoint: {
        const s_tagTypePointXY p = definition->GetFixedPoint();
        return FormatText("Radius definition %1d - Fixed point, X: %1.2f, Y: %1.2f", number, p.x,
                          p.y);
    }
    case Cpp_RadiusDefinition::kTangentLine: {
        // The reference avoids a copy of the tangent line with its points. It is taken only in
        // this case, so the other options do not touch the tangent line.
        const Cpp_TangentLine& tangent = *definition->GetTangentLine();
        if (tangent.GetOption() == Cpp_TangentLine::kHorizontal)
            return FormatText("Radius definition %1d - Horizontal line - Y(elevation): %1.2f",
                              number, tangent.GetElevation());
        // With number3 at 0 the subtraction gives -1 and the cast turns it into a huge index. That
        // is harmless because number3 >= 1 is tested before the points are read. With 4 points,
        // number3 of 4 gives index 3 and passes; 5 gives index 4 and returns the old text.
        const auto index = static_cast<size_t>(r.number3 - 1);
        if (tangent.GetOption() == Cpp_TangentLine::kIrregular && r.number3 >= 1 &&
            index < tangent.Points().size())
            return FormatText("Radius definition %1d - Irreg. tangent pt., X: %1.2f, Y: %1.2f",
                              number, tangent.Points()[index].x, tangent.Points()[index].y);
        return text;
    }
    default: return text;
    }
}

void RadiusDefinitionPrompt(const Cpp_Selection& item, std::string& text) {
    // The same string is passed in and assigned to. This works because the function returns a new
    // string by value, complete before the assignment changes text.
    text = RadiusDefinitionText(item.GetItemReferences(), text);
}

// The information page: the title and the definition's number, then its values.
void DefinitionTitle(Page& page, const s_SelectionReferences& r, const char* text) {
    // Shared by the option cases of DefinitionPage and by the two row functions, so all these
    // pages start alike. The number is the one recorded with the selection, not one looked up in
    // the list.
    page.Title(text);
    page.Int("Radius definition number:", static_cast<int>(r.number1));
}

// The rows of a point or a segment of the definition's irregular tangent line.
using IrregularTangentRows = void (*)(const Cpp_Selection& item, Page& page,
                                      const Cpp_TangentLine& tangent);

// The page of the definition by its option; irregular writes the rows of the point or segment
// of an irregular tangent line (null: the kind has none).
bool DefinitionPage(const Cpp_Selection& item, Page& page, IrregularTangentRows irregular) {
    const s_Formats& f = page.F();
    const s_SelectionReferences& r = item.GetItemReferences();
    const auto* definition = r.ref2.Get<const Cpp_RadiusDefinition>();
    if (!definition) return true;
    // Bound before the option is known, so here too the definition must have a tangent line object
    // whatever its option is.
    const Cpp_TangentLine& tangent = *definition->GetTangentLine();
    switch (definition->GetOption()) {
    case Cpp_RadiusDefinition::kGivenRadius:
        DefinitionTitle(page, r, "Radius for Defining Radii for Search");
        page.Value("Radius", f.length, definition->RadiusForCenter(0, 0));
        return true;
    case Cpp_RadiusDefinition::kFixedPoint: {
        DefinitionTitle(page, r, "Fixed Point for Defining Radii for Search");
        const s_tagTypePointXY p = definition->GetFixedPoint();
        page.XY("", p.x, p.y, f.coordinate);
        return true;
    }
    // Leaves the switch for the code below, which tells the tangent lines apart. The other cases
    // return from inside the switch, so only a tangent line definition gets past it.
    case Cpp_RadiusDefinition::kTangentLine: break;
    default: return true;
    }
    if (tangent.GetOption() == Cpp_TangentLine::kHorizontal) {
        DefinitionTitle(page, r, "Horizontal Tangent for Defining Radii for Search");
        page.Value("Elevation, Y:", "%1.6f", tangent.GetElevation());
        return true;
    }
    // Any other tangent option leaves the page without a title, yet the result is still true, as
    // it is for a missing definition.
    if (tangent.GetOption() != Cpp_TangentLine::kIrregular) return true;
    // The title for an irregular line is written by the row function, since a point and a segment
    // have different ones. With null nothing at all is written for such a line.
    if (irregular) irregular(item, page, tangent);
    return true;
}

// The coordinates come from the selection's own record, r.x and r.y, which is why the tangent line
// is not used. The segment rows below read the line's current points instead.
void DefinitionTangentPointRows(const Cpp_Selection& item, Page& page, const Cpp_TangentLine&) {
    const s_SelectionReferences& r = item.GetItemReferences();
    DefinitionTitle(page, r,
                    "Point on Inclined or Irregular Tangent for Defining Radii for Search");
    page.XY("", r.x, r.y, page.F().coordinate);
}

// The tangent line's point number (1, 2, ...) of the segment's first point.
void DefinitionTangentSegmentRows(const Cpp_Selection& item, Page& page,
                                  const Cpp_TangentLine& tangent) {
    const s_Formats& f = page.F();
    const s_SelectionReferences& r = item.GetItemReferences();
    const auto& p = tangent.Points();
    // Turns the recorded number, counted from 1, into an index from 0. It is kept signed so that
    // number3 of 0 becomes -1 and is caught by the test below.
    const int i = static_cast<int>(r.number3) - 1;
    DefinitionTitle(page, r,
                    "Segment of Inclined or Irregular Tangent for Defining Radii for Search");
    // A segment needs a point after its first one. With 4 points, number3 of 1 to 3 passes, and 4
    // gives i + 1 = 4 and is refused. The title and number are already on the page by then, so
    // only the coordinates are left out.
    if (i < 0 || i + 1 >= static_cast<int>(p.size())) return;
    page.XY("First point - ", p[static_cast<size_t>(i)].x, p[static_cast<size_t>(i)].y,
            f.coordinate);
    page.XY("Second point - ", p[static_cast<size_t>(i) + 1].x, p[static_cast<size_t>(i) + 1].y,
            f.coordinate);
}

// The family's default page. It and the two below differ only in the row function they pass to
// DefinitionPage; none of them uses the name and value list.
bool RadiusDefinitionPage(const Cpp_Selection& item, Page& page, Cpp_NameValueList&) {
    return DefinitionPage(item, page, nullptr);
}

bool DefinitionTangentPointPage(const Cpp_Selection& item, Page& page, Cpp_NameValueList&) {
    return DefinitionPage(item, page, DefinitionTangentPointRows);
}

bool DefinitionTangentSegmentPage(const Cpp_Selection& item, Page& page, Cpp_NameValueList&) {
    return DefinitionPage(item, page, DefinitionTangentSegmentRows);
}

// The radius bar with the definition, at its tangent line's point or segment.
bool DefinitionBar(const Cpp_Selection& item, ToolDialogBars& bars, bool segment) {
    const s_SelectionReferences& r = item.GetItemReferences();
    const auto* definition = r.ref2.Get<const Cpp_RadiusDefinition>();
    // Without a definition the bar is neither shown nor changed, and the result is true all the
    // same.
    if (!definition) return true;
    bars.Show(BarRadius, true, 2);
    // Starts as (0, 0) and stays so unless number3 names a point of the tangent line, so the bar
    // gets defined coordinates for a given radius or a fixed point too.
    s_tagTypePointXY at{};
    const auto& points = definition->GetTangentLine()->Points();
    // The upper limit is included because number3 counts from 1: with 3 points, 3 is valid and
    // reads index 2. For a segment this is its first point.
    if (r.number3 >= 1 && r.number3 <= static_cast<long>(points.size()))
        at = points[static_cast<std::size_t>(r.number3 - 1)];
    bars.radius.SetFromRadiusDefinition(static_cast<int>(r.number1), *definition, at, segment);
    return true;
}

bool RadiusDefinitionBar(const Cpp_Selection& item, ToolDialogBars& bars) {
    return DefinitionBar(item, bars, false);
}

// The segment kind shares DefinitionBar with the others; the flag passed on to the bar is the only
// difference.
bool DefinitionTangentSegmentBar(const Cpp_Selection& item, ToolDialogBars& bars) {
    return DefinitionBar(item, bars, true);
}

// The radius bar's values into the definition (index -1), or into its tangent line's point.
bool DefinitionBarApply(Cpp_Selection& item, const ToolContext& context, int index, bool& repaint,
                        bool& modified) {
    // The definition is dereferenced here, so the item must have one. Both flags are only ever
    // raised: if the bar's values change nothing, they keep what the caller had in them, and the
    // result is true either way.
    if (AssignDefinitionFromBar(context.View(), context.Bars().radius, *RadiusDefinitionOf(item),
                                index))
        modified = repaint = true;
    return true;
}

bool RadiusDefinitionApplyToolBarValues(Cpp_Selection& item, const ToolContext& context,
                                        bool& /*clearSelection*/, bool& repaint, bool& modified) {
    // The index of -1 stands for the definition itself and not for a point of its tangent line.
    // The given radius, fixed point and horizontal tangent kinds all use this function.
    return DefinitionBarApply(item, context, -1, repaint, modified);
}

bool DefinitionTangentPointApplyToolBarValues(Cpp_Selection& item, const ToolContext& context,
                                              bool& /*clearSelection*/, bool& repaint,
                                              bool& modified) {
    int index = -1;
    // Called only for the index it writes through its second argument; the returned line is not
    // needed. Should it leave the index alone, the -1 set above directs the values to the
    // definition itself.
    TangentLineOf(item, index);
    return DefinitionBarApply(item, context, index, repaint, modified);
}

// The deletes.
bool DefinitionRadiusTargetExists(const Cpp_Selection& item) {
    // The test for the kinds that edit the definition itself. Those on the irregular tangent line
    // use the next one, which asks for the tangent line.
    return RadiusDefinitionOf(item) != nullptr;
}

bool DefinitionTangentPointTargetExists(const Cpp_Selection& item) {
    int index = 0;
    return TangentLineOf(item, index) != nullptr;
}

// The target is the definition in ref2 and not the tangent line inside it, so a point or segment
// of that line has its whole definition as target.
SelectionRef RadiusDefinitionTargetLine(const Cpp_Selection& item) {
    return item.GetItemReferences().ref2;
}

// Empties the whole list of radius definitions, whichever one the item belongs to. False means
// only that there was no data set; an empty list still gives true.
bool RadiusDefinitionDeleteAll(const Cpp_Selection& item) {
    Cpp_Kliven4DataSet* ds = item.GetDataSet();
    if (!ds) return false;
    ds->AnalysisComputationData()->GetRadiusDefinitionList().DeleteAll();
    return true;
}

bool RadiusDefinitionDeleteEntireLine(const Cpp_Selection& item, bool& /*repaint*/) {
    Cpp_Kliven4DataSet* ds = item.GetDataSet();
    // The definition is removed by its number in the list and not by its address, and the list's
    // answer is passed back as the result. The repaint flag is left as it is.
    return ds->AnalysisComputationData()->GetRadiusDefinitionList().RemoveNth(
        RadiusDefinitionNumber(item));
}

// The list does the work, given the definition and the index from TangentLineOf, and its answer is
// the result. No number is checked here: the index starts at 0 and is passed on as it comes back.
bool RadiusDefinitionDeleteSegment(const Cpp_Selection& item) {
    int index = 0;
    TangentLineOf(item, index);
    return item.GetDataSet()
        ->AnalysisComputationData()
        ->GetRadiusDefinitionList()
        .RemoveOrEditTangentPoint(RadiusDefinitionOf(item), index);
}

// A radius definition keeps a tangent line of two points or more: with fewer it would be saved
// as one that no reader accepts, so the definition goes whole.
bool DefinitionTangentPointDeletePoint(const Cpp_Selection& item) {
    // The index that TangentLineOf writes counts from 0, as the erase below adds it straight to
    // begin(). It must lie below the number of points.
    int index = 0;
    Cpp_TangentLine* line = TangentLineOf(item, index);
    // Only an irregular line is made of points that can be taken out; for any other option nothing
    // is changed and the result is false.
    if (line->GetOption() != Cpp_TangentLine::kIrregular) return false;
    // The count is taken before the removal: 3 points leave 2, which is still enough, while 2
    // would leave 1, so the definition is deleted. The return matters, since after that deletion
    // the line must not be touched again.
    if (line->Points().size() <= 2) return item.DeleteRadiusDefinition();
    line->Points().erase(line->Points().begin() + index);
    return true;
}

// The value edit that follows the cursor: the definition's circle about the current centre.
bool RadiusDefinitionChangeValue(const Cpp_Selection& item, const ToolContext& context, int x,
                                 int y) {
    // The centre is copied from the data set once, when the edit starts, and handed to the radius
    // tool with the start position x, y. The item therefore needs a data set at this point.
    const s_tagTypePointXY centre = item.GetDataSet()->AnalysisComputationData()->CurrentCenter();
    context.Tool<RadiusTool>().StartRubberBandChange(context, RadiusDefinitionOf(item), centre.x,
                                                     centre.y, x, y);
    return true;
}

// The arrow-key steps.
std::optional<bool> DefinitionRadiusNudge(Cpp_Selection& item, ToolDialogBars& bars, double /*dx*/,
                                          double dy, bool& repaint, s_tagTypePointXY& /*to*/) {
    Cpp_Kliven4DataSet* ds = item.GetDataSet();
    Cpp_AnalysisComputationData* a = ds ? ds->AnalysisComputationData() : nullptr;
    Cpp_RadiusDefinition* definition = RadiusDefinitionOf(item);
    const Cpp_FixedSearchGrid& grid = a->GetFixedSearchGrid();
    // No step is made while the search grid's Compare() holds. The key still counts as handled,
    // since true is returned as it is after a step.
    if (!definition || grid.Compare()) return true;
    // The step is subtracted, so a positive dy makes the radius smaller: 20 with dy of 0.5 becomes
    // 19.5. The horizontal step has no effect on a radius.
    definition->SetGivenRadius(definition->GetGivenRadius() - dy);
    repaint = true;
    // Comes after the change so that the bar shows the new radius.
    item.UpdateToolBars(bars);
    return true;
}

std::optional<bool> DefinitionFixedPointNudge(Cpp_Selection& item, ToolDialogBars& /*bars*/,
                                              double dx, double dy, bool& repaint,
                                              s_tagTypePointXY& to) {
    Cpp_RadiusDefinition* definition = RadiusDefinitionOf(item);
    if (!definition) return true;
    const s_tagTypePointXY p = definition->GetFixedPoint();
    // The new position goes out through to, and the result is an empty optional in place of true.
    // Unlike the radius and elevation steps, this one does not update the bars itself. From (10,
    // 5) a step of (0.5, 0) gives (10.5, 5).
    to = {p.x + dx, p.y + dy};
    definition->SetFixedPoint(to.x, to.y);
    repaint = true;
    return std::nullopt;
}

std::optional<bool> DefinitionHorizontalTangentNudge(Cpp_Selection& item, ToolDialogBars& bars,
                                                     double /*dx*/, double dy, bool& repaint,
                                                     s_tagTypePointXY& /*to*/) {
    Cpp_RadiusDefinition* definition = RadiusDefinitionOf(item);
    if (!definition) return true;
    Cpp_TangentLine* line = definition->GetTangentLine();
    // Here dy is added, the opposite sign to the radius step: elevation 100 with dy of 0.5 becomes
    // 100.5. A horizontal line has no use for dx.
    line->SetElevation(line->GetElevation() + dy);
    repaint = true;
    item.UpdateToolBars(bars);
    return true;
}

// The two-step edits of the fixed point: a move by a distance, a snap to a picked item, "Move
// to Line".
bool DefinitionFixedPointMoveByDistance(Cpp_Selection& item, const s_PendingMove& move,
                                        bool& repaint) {
    Cpp_RadiusDefinition* definition = RadiusDefinitionOf(item);
    if (!definition) return false;
    s_tagTypePointXY p = definition->GetFixedPoint();
    // The move is applied to a copy of the fixed point. If it is refused, the function returns
    // before SetFixedPoint, so the definition and the repaint flag stay as they were.
    if (!ApplyPendingMoveToPoint(move, p)) return false;
    definition->SetFixedPoint(p.x, p.y);
    repaint = true;
    return true;
}

// The point replaces the fixed point outright. False tells the caller that there was no definition
// to move; there is no repaint flag to set here.
bool DefinitionFixedPointSnapToPickedItem(Cpp_Selection& item, const s_tagTypePointXY& point) {
    if (Cpp_RadiusDefinition* definition = RadiusDefinitionOf(item)) {
        definition->SetFixedPoint(point.x, point.y);
        return true;
    }
    return false;
}

std::optional<bool> DefinitionFixedPointMoveToLine(Cpp_Selection& item, const s_tagTypePointXY& p) {
    if (Cpp_RadiusDefinition* definition = RadiusDefinitionOf(item))
        definition->SetFixedPoint(p.x, p.y);
    // The result is empty whether or not a definition was there to be moved, so it does not tell
    // the caller which of the two happened.
    return std::nullopt;
}

// The analysis search's candidate: the definition by its number, the tangent line's point
// number after it.
void RadiusDefinitionAnalysisRecord(Cpp_AnalysisComputationData& a, const s_AnalysisHit& hit,
                                    s_SelectionReferences& r) {
    // These three fields are what the texts, page and bar above read, so they must describe the
    // same hit. The hit's index counts from 0 and number3 from 1, hence the added 1: index 0
    // becomes point 1, and the readers subtract it again.
    r.number1 = hit.number;
    r.ref2 = a.GetRadiusDefinitionList().GetNth(hit.number);
    r.number3 = hit.index + 1;
}

}  // namespace

// The first three kinds name only their own edits and take texts, page and bar from the defaults
// in kFamily. The tangent point replaces the page, and the segment replaces name, page and bar,
// because those depend on the point number. The segment alone is picked as a segment, through
// GetSelectionFilterC; the rest are picked as points, through GetSelectionFilterD.
constexpr s_SelectionKind kKinds[] = {
    {.row = {SEL_DEFINITION_RADIUS, F::RadiusDefinition, kKeep | kRefreshedOnDrop, M::ByFamily,
             P::None, At::Point, V::None, D::RadiusDefinition, 9, nullptr, nullptr,
             Mn::RadiusDefinition, Pe::Default, e_PickClass::Point,
             &Cpp_AnalysisComputationData::GetSelectionFilterD},
     .ops = {.targetExists = DefinitionRadiusTargetExists,
             .changeValue = RadiusDefinitionChangeValue,
             .nudge = DefinitionRadiusNudge,
             .applyToolBarValues = RadiusDefinitionApplyToolBarValues}},
    {.row = {SEL_DEFINITION_FIXED_POINT, F::RadiusDefinition,
             kMoveablePoint | kKeep | kMovesToLine | kMovable | kRefreshedOnDrop, M::ByFamily,
             P::None, At::Point, V::None, D::RadiusDefinition, 9, nullptr, nullptr, Mn::RadiusPoint,
             Pe::Default, e_PickClass::Point, &Cpp_AnalysisComputationData::GetSelectionFilterD},
     .ops = {.targetExists = DefinitionRadiusTargetExists,
             .changeValue = RadiusDefinitionChangeValue,
             .nudge = DefinitionFixedPointNudge,
             .applyToolBarValues = RadiusDefinitionApplyToolBarValues,
             .moveByDistance = DefinitionFixedPointMoveByDistance,
             .snapToPickedItem = DefinitionFixedPointSnapToPickedItem,
             .moveToLine = DefinitionFixedPointMoveToLine}},
    {.row = {SEL_DEFINITION_HORIZONTAL_TANGENT, F::RadiusDefinition, kKeep | kRefreshedOnDrop,
             M::ByFamily, P::None, At::Point, V::None, D::RadiusDefinition, 9, nullptr, nullptr,
             Mn::TangentElevation, Pe::Default, e_PickClass::Point,
             &Cpp_AnalysisComputationData::GetSelectionFilterD},
     .ops = {.targetExists = DefinitionRadiusTargetExists,
             .changeValue = RadiusDefinitionChangeValue,
             .nudge = DefinitionHorizontalTangentNudge,
             .applyToolBarValues = RadiusDefinitionApplyToolBarValues}},
    {.row = {SEL_DEFINITION_TANGENT_POINT, F::RadiusDefinition,
             kMoveablePoint | kKeep | kOwnPoints | kLinePoint | kMovable | kSnaps |
                 kRefreshedOnDrop,
             M::ByFamily, P::RecordXY, At::Point, V::None, D::Point, 9, nullptr, nullptr,
             Mn::LinePointDeleteAll, Pe::Default, e_PickClass::Point,
             &Cpp_AnalysisComputationData::GetSelectionFilterD},
     .ops = {.page = DefinitionTangentPointPage,
             .targetExists = DefinitionTangentPointTargetExists,
             .deleteEntireLine = RadiusDefinitionDeleteEntireLine,
             .deletePoint = DefinitionTangentPointDeletePoint,
             .moveToXY = analysis_items::OwnPointMoveToXY,
             .nudge = sf::LinePointNudge,
             .applyToolBarValues = DefinitionTangentPointApplyToolBarValues,
             .startAddPointAtEnd = analysis_items::TangentLineStartAddPointAtEnd,
             .moveByDistance = analysis_items::OwnPointMoveByDistance,
             .snapToPickedItem = analysis_items::OwnPointSnapToPickedItem,
             .moveToLine = analysis_items::OwnPointMoveToLine}},
    {.row = {SEL_DEFINITION_TANGENT_SEGMENT, F::RadiusDefinition, kKeep | kOwnPoints | kLineSegment,
             M::SegmentRef3, P::None, At::Point, V::None, D::RadiusDefinition, 9, nullptr, nullptr,
             Mn::LineSegmentDeleteAll, Pe::Default, e_PickClass::Segment,
             &Cpp_AnalysisComputationData::GetSelectionFilterC},
     .ops = {.name = DefinitionTangentSegmentName,
             .page = DefinitionTangentSegmentPage,
             .bar = DefinitionTangentSegmentBar,
             .targetExists = DefinitionTangentPointTargetExists,
             .deleteEntireLine = RadiusDefinitionDeleteEntireLine,
             .deleteSegment = RadiusDefinitionDeleteSegment}},
};

// Must come after kKinds, which it refers to. An operation set here serves the kinds that leave it
// out of their own entry, so a change to a default reaches several kinds at once; check the
// entries above for those that set their own.
constexpr s_SelectionFamily kFamily{
    .row = {.family = F::RadiusDefinition},
    .defaults = {.name = RadiusDefinitionName,
                 .prompt = RadiusDefinitionPrompt,
                 .page = RadiusDefinitionPage,
                 .information = sf::AnalysisInformation,
                 .bar = RadiusDefinitionBar,
                 .targetLine = RadiusDefinitionTargetLine,
                 .deleteAll = RadiusDefinitionDeleteAll,
                 .startInsertPoint = analysis_items::TangentLineStartInsertPoint,
                 .startLineDrag = analysis_items::TangentLineStartLineDrag,
                 .workingLine = analysis_items::TangentLineWorkingLine,
                 .analysisRecord = RadiusDefinitionAnalysisRecord},
    .kinds = kKinds,
};

}  // namespace radius_definition_family

// Gives the same compile-time object on every call. The names kFamily and kKinds occur in other
// families as well, and the namespace around them keeps them apart.
const s_SelectionFamily& RadiusDefinitionFamily() { return radius_definition_family::kFamily; }
