// The irregular tangent family: the points and segments of the irregular line to which the
// circles are tangent. Everything a selected item of the family does: its page, highlight, bar,
// deletes and edits, and its kinds' rows.

#include "editing/kinds/families.h"

#include "analysis/analysis_computation_data.h"
#include "analysis/tangent_line.h"
#include "core/message_boxes.h"
#include "core/selection_kind_ids.h"
#include "editing/kinds/analysis_items.h"
#include "editing/selection/selection.h"
#include "editing/selection/selection_edit_support.h"
#include "editing/selection/selection_information.h"
#include "editing/selection/selection_page.h"
#include "editing/tools/selection_item_edits.h"
#include "graphics/point_symbols.h"
#include "graphics/render_context.h"

#include <algorithm>
#include <cstddef>

namespace irregular_tangent_family {

using namespace family_rows;

namespace {

using namespace selection_edit;
using selection_page::Page;

// The information pages of the point and of the segment.
bool TangentPointPage(const Cpp_Selection& item, Page& page, Cpp_NameValueList&) {
    const s_SelectionReferences& r = item.GetItemReferences();
    page.Title("Point on Irregular Tangent Line for Circles");
    page.XY("", r.x, r.y, page.F().coordinate);
    return true;
}

// The title goes on before any test, so an item whose line or index no longer fits still gets a
// page, with no coordinates on it. The result is true in both cases.
bool TangentSegmentPage(const Cpp_Selection& item, Page& page, Cpp_NameValueList&) {
    const s_SelectionReferences& r = item.GetItemReferences();
    page.Title("Segment of Irregular Tangent Line for Circles");
    const auto* tangent = r.ref1.Get<const Cpp_TangentLine>();
    const int i = r.index;
    // The index names the segment's first point, so its second, i + 1, must exist too. With 4
    // points, index 2 shows points 2 and 3, while index 3 fails because 3 + 1 >= 4.
    if (!tangent || i < 0 || i + 1 >= tangent->NumberOfPoints()) return true;
    const auto& p = tangent->Points();
    page.XY("First point - ", p[i].x, p[i].y, page.F().coordinate);
    page.XY("Second point - ", p[i + 1].x, p[i + 1].y, page.F().coordinate);
    return true;
}

// The segment's ends (the point is marked by its row).
void IrregularTangentHighlight(const Cpp_Selection& item, const RenderContext& rc) {
    const s_SelectionReferences& r = item.GetItemReferences();
    if (const auto* line = r.ref1.Get<const Cpp_TangentLine>()) {
        const auto& points = line->Points();
        // Each end is checked by itself, so one that is out of range does not keep the other from
        // being marked. With 3 points and index 2, point 2 is marked and 3 is skipped.
        for (int i : {r.index, r.index + 1})
            if (i >= 0 && i < static_cast<int>(points.size()))
                DrawPointMark(rc, points[static_cast<size_t>(i)].x,
                              points[static_cast<size_t>(i)].y);
    }
}

// The radius bar's values for the tangent line's point.
bool TangentPointApplyToolBarValues(Cpp_Selection& item, const ToolContext& context,
                                    bool& /*clearSelection*/, bool& repaint, bool& modified) {
    // Only the index that TangentLineOf fills in is wanted here; the line it returns is dropped.
    // The -1 is what RadiusBarApply gets if no index is written.
    int index = -1;
    TangentLineOf(item, index);
    return analysis_items::RadiusBarApply(item, context.Bars(), index, repaint, modified);
}

// The index is only there because TangentLineOf asks for it. The three deletes below use the line
// without a null test, so they may run only for an item for which this holds.
bool IrregularTangentTargetExists(const Cpp_Selection& item) {
    int index = 0;
    return TangentLineOf(item, index) != nullptr;
}

SelectionRef IrregularTangentTargetLine(const Cpp_Selection& item) {
    int index = 0;
    return TangentLineOf(item, index);
}

// The circle's own irregular tangent line keeps two points at least: with fewer it would be
// saved as a line that no reader accepts. A delete that would leave fewer is refused with a box.
bool TangentLineKeepsTwoPoints(const Cpp_TangentLine& line, std::size_t removed) {
    // Lines with another option pass without a count. The test adds to the right side instead of
    // subtracting on the left, because the sizes are unsigned and 1 - 2 would wrap to a huge
    // number. Removing 2 of 4 points passes (4 >= 4); removing 2 of 3 is refused (3 >= 4 fails).
    if (line.GetOption() != Cpp_TangentLine::kIrregular || line.Points().size() >= removed + 2)
        return true;
    ShowErrorMessage("ERROR", "An irregular tangent line needs at least two points - no point "
                              "was deleted.");
    return false;
}

// Asking to remove all n points turns the check into n >= n + 2, which cannot hold. An irregular
// line is therefore refused here with the message, and DeleteAllPoints is reached only for lines
// with another option.
bool IrregularTangentDeleteEntireLine(const Cpp_Selection& item, bool& /*repaint*/) {
    int index = 0;
    Cpp_TangentLine* line = TangentLineOf(item, index);
    if (!TangentLineKeepsTwoPoints(*line, line->Points().size())) return false;
    line->DeleteAllPoints();
    return true;
}

// Deletes both end points of the segment, not just the link between them, so the neighbours on
// either side become joined. The index must lie within the line: a larger one would make the
// unsigned difference below wrap.
bool IrregularTangentDeleteSegment(const Cpp_Selection& item) {
    int index = 0;
    Cpp_TangentLine* line = TangentLineOf(item, index);
    auto& points = line->Points();
    // One past the segment's second point, cut off at the end of the line. With 5 points and index
    // 1 it is 3, so points 1 and 2 go and 3 remain; with index 4 it is 5 and only the last point
    // goes.
    const auto last = std::min(points.size(), static_cast<size_t>(index) + 2);
    if (!TangentLineKeepsTwoPoints(*line, last - static_cast<size_t>(index))) return false;
    // The range is half open, so the point at last stays. Points behind the gap move down, and an
    // index kept from before the erase then names a different point.
    points.erase(points.begin() + index, points.begin() + static_cast<long>(last));
    return true;
}

bool IrregularTangentDeletePoint(const Cpp_Selection& item) {
    int index = 0;
    Cpp_TangentLine* line = TangentLineOf(item, index);
    // A line with another option is turned down without a box. This differs from the segment
    // delete, which lets such lines through because the two-point rule does not count them.
    if (line->GetOption() != Cpp_TangentLine::kIrregular) return false;
    // One point is removed, so the line must have at least three: 3 >= 1 + 2 passes, 2 >= 3 shows
    // the message.
    if (!TangentLineKeepsTwoPoints(*line, 1)) return false;
    line->Points().erase(line->Points().begin() + index);
    return true;
}

// The snap of the point to a picked item: the circle follows its tangent line.
bool IrregularTangentSnapToPickedItem(Cpp_Selection& item, const s_tagTypePointXY& point) {
    // The point must be moved before the circle is recomputed, or the circle would be worked out
    // from the old line. The result of the move is not looked at, so the snap reports true either
    // way.
    MoveLinePoint(item, point.x, point.y);
    RecomputeCircle(item.GetDataSet());
    return true;
}

// The analysis search's candidate refers to the circle's tangent line.
void IrregularTangentAnalysisRecord(Cpp_AnalysisComputationData& a, const s_AnalysisHit&,
                                    s_SelectionReferences& r) {
    // Sets only the line; the index in r is left as it was. The page and the highlight read this
    // reference back as a Cpp_TangentLine.
    r.ref1 = a.GetTangentLine();
}

}  // namespace

// The two rows differ in what can be done to them: the point can be moved, nudged, snapped and
// deleted singly, while the segment has only its page and its delete. Designated initializers must
// keep the order in which the members are declared, so a new operation has to be put in its proper
// place.
constexpr s_SelectionKind kKinds[] = {
    {.row = {SEL_TANGENT_POINT, F::IrregularTangent,
             kMoveablePoint | kKeep | kOwnPoints | kLinePoint | kMovesToLine | kMovable | kSnaps |
                 kRefreshedOnDrop,
             M::PointXY, P::RecordXY, At::Point, V::None, D::Point, 9,
             "Irregular tangent line point", nullptr, Mn::LinePoint, Pe::Default,
             e_PickClass::Point, &Cpp_AnalysisComputationData::GetSelectionFilterD},
     .ops = {.page = TangentPointPage,
             .bar = analysis_items::RadiusToolBar,
             .deletePoint = IrregularTangentDeletePoint,
             .moveToXY = analysis_items::OwnPointMoveToXY,
             .nudge = sf::LinePointNudge,
             .applyToolBarValues = TangentPointApplyToolBarValues,
             .startAddPointAtEnd = analysis_items::TangentLineStartAddPointAtEnd,
             .moveByDistance = analysis_items::OwnPointMoveByDistance,
             .snapToPickedItem = IrregularTangentSnapToPickedItem,
             .moveToLine = analysis_items::OwnPointMoveToLine}},
    {.row = {SEL_TANGENT_SEGMENT, F::IrregularTangent, kKeep | kOwnPoints | kLineSegment,
             M::ByFamily, P::None, At::Point, V::None, D::None, 9, "Irregular tangent line segment",
             nullptr, Mn::LineSegment, Pe::Default, e_PickClass::Segment,
             &Cpp_AnalysisComputationData::GetSelectionFilterD},
     .ops = {.page = TangentSegmentPage, .deleteSegment = IrregularTangentDeleteSegment}},
};

// The defaults hold what does not depend on the kind: finding the line, deleting it whole,
// inserting a point and dragging it. Operations that differ between point and segment belong in
// kKinds instead.
constexpr s_SelectionFamily kFamily{
    .row = {.family = F::IrregularTangent, .highlight = IrregularTangentHighlight},
    .defaults = {.prompt = sf::NoText,
                 .information = sf::AnalysisInformation,
                 .targetExists = IrregularTangentTargetExists,
                 .targetLine = IrregularTangentTargetLine,
                 .deleteEntireLine = IrregularTangentDeleteEntireLine,
                 .startInsertPoint = analysis_items::TangentLineStartInsertPoint,
                 .startLineDrag = analysis_items::TangentLineStartLineDrag,
                 .workingLine = analysis_items::TangentLineWorkingLine,
                 .analysisRecord = IrregularTangentAnalysisRecord},
    .kinds = kKinds,
};

}  // namespace irregular_tangent_family

// The family is a constant with static storage, so the reference stays valid for the whole run and
// can be taken even during static initialization.
const s_SelectionFamily& IrregularTangentFamily() { return irregular_tangent_family::kFamily; }
