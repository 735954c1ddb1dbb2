// The construction line family: a point (ref2) or segment (from ref2) of a construction line
// (ref1), with its texts, information, bars, deletes, edits and point tools.

#include "editing/kinds/families.h"

#include "core/format_text.h"
#include "core/point_xy.h"
#include "core/preferences.h"
#include "core/selection_kind_ids.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/base/construction_items.h"
#include "editing/base/cursor_modes.h"
#include "editing/input/line_point_tools.h"
#include "editing/input/pending_moves.h"
#include "editing/kinds/line_items.h"
#include "editing/kinds/numbered_line_ops.h"
#include "editing/selection/selection.h"
#include "editing/selection/selection_edit_support.h"
#include "editing/selection/selection_information.h"
#include "editing/selection/selection_page.h"
#include "editing/selection/selection_texts.h"
#include "editing/tools/selection_item_edits.h"
#include "graphics/line.h"

#include <cmath>

namespace construction_line_family {

namespace {

using platform::InfoWindowService;
using platform::kInfoRoot;
using selection_edit::LineOf;
using selection_edit::MoveLinePoint;
using selection_edit::PointOf;
using selection_texts::LineNumber;
using selection_texts::NodeNumber;

// Turns a selected point or segment of a construction line into texts, pages, bar contents and
// edits. Both kinds keep the line in ref1 and a point in ref2; for a segment that point is its
// first end and Next gives the other, so a segment carries its first point's number. The text
// functions read these references afresh at each call. Edits go to shared line helpers, to the
// line tool, or from the construction bar back into the item's move. The tables at the end tie the
// functions to the kinds, with deletes and point insertion common to both in the defaults.
const Cpp_PointXY* SelectedPoint(const Cpp_Selection& item) {
    return item.Ref2<const Cpp_PointXY>();
}

void ConstructionPointName(const Cpp_Selection& item, std::string& text) {
    const s_SelectionReferences& r = item.GetItemReferences();
    // Both numbers come straight from the references, so no point or line is dereferenced here.
    text = FormatText("Construction line pt. %1ld (line %1ld)", NodeNumber(r.ref2),
                      LineNumber(r.ref1));
}

void ConstructionSegmentName(const Cpp_Selection& item, std::string& text) {
    const s_SelectionReferences& r = item.GetItemReferences();
    // The segment number is that of its first point: segment 2 runs from point 2 to point 3.
    text =
        FormatText("Construction line %1ld (segment %1ld)", LineNumber(r.ref1), NodeNumber(r.ref2));
}

void ConstructionPointPrompt(const Cpp_Selection& item, std::string& text) {
    const s_SelectionReferences& r = item.GetItemReferences();
    // The text is replaced only when there is a point to describe; otherwise the caller's text
    // stands.
    if (const Cpp_PointXY* point = SelectedPoint(item))
        text = FormatText("Selected Point %1ld on Construction Line %ld - X: %1.2f, Y: %1.2f",
                          static_cast<long>(point->Number()), LineNumber(r.ref1), point->X(),
                          point->Y());
}

void ConstructionSegmentPrompt(const Cpp_Selection& item, std::string& text) {
    const Cpp_PointXY* point = SelectedPoint(item);
    const Cpp_PointXY* next = point ? point->Next() : nullptr;
    // The last point of a line starts no segment, so the text is left alone for it as for a
    // missing point.
    if (!point || !next) return;
    const double dx = next->X() - point->X(), dy = next->Y() - point->Y();
    const double length = std::hypot(dx, dy);
    const long number = LineNumber(item.GetItemReferences().ref1);
    const long segment = point->Number();
    // The zero tests come before the last branch because it divides by both differences. From (0,
    // 0) to (4, 2) the length is 4.47, the slope 0.500 and the ratio 2.000. Two coincident points
    // meet the first test, so they read as vertical with length 0.00.
    if (dx == 0)
        text = FormatText("Selected Construction Line %1ld Segment %ld - Length: %1.2f, Slope: "
                          "Vertical",
                          number, segment, length);
    else if (dy == 0)
        text = FormatText("Selected Construction Line %1ld Segment %ld - Length: %1.2f, Slope: "
                          "Horizontal",
                          number, segment, length);
    else
        text = FormatText("Selected Construction Line %1ld Segment %ld - Length: %1.2f, Slope "
                          "(dy/dx): %1.3f, Ratio (dx/dy): %1.3f",
                          number, segment, length, dy / dx, dx / dy);
}

bool ConstructionPointTip(const Cpp_Selection& item, std::string& text) {
    const Cpp_PointXY* point = SelectedPoint(item);
    if (!point) return false;
    // LineNumber gives a long, while the format below takes %1d, so the value has to be narrowed
    // to match.
    const int line = static_cast<int>(LineNumber(item.GetItemReferences().ref1));
    text = FormatText("Const. Line No. %1d\nPoint No. %1d\nX: %1.3f, Y: %1.3f", line,
                      point->Number(), point->X(), point->Y());
    return true;
}

bool ConstructionSegmentTip(const Cpp_Selection& item, std::string& text) {
    const Cpp_PointXY* point = SelectedPoint(item);
    // The tip shows no length or slope, so the first point is enough and the second end is not
    // looked up.
    if (!point) return false;
    const int line = static_cast<int>(LineNumber(item.GetItemReferences().ref1));
    text = FormatText("Const. Line No. %1d\nSegment %1d", line, point->Number());
    return true;
}

bool ConstructionPointPage(const Cpp_Selection& item, selection_page::Page& page,
                           Cpp_NameValueList&) {
    const auto* line = item.Ref1<const Cpp_Line>();
    const Cpp_PointXY* point = SelectedPoint(item);
    page.Title("Construction Line Point");
    // Both references are needed for the rows; when either is missing the page keeps just its
    // title.
    if (!line || !point) return true;
    page.Int("Line number::", line->GetNumber());
    page.Int("Point number:", point->Number());
    page.Int("Line number:", line->GetNumber());
    page.XY("", point->X(), point->Y(), page.F().coordinate);
    return true;
}

bool ConstructionSegmentPage(const Cpp_Selection& item, selection_page::Page& page,
                             Cpp_NameValueList&) {
    const auto* line = item.Ref1<const Cpp_Line>();
    const Cpp_PointXY* point = SelectedPoint(item);
    page.Title("Construction Line Segment");
    const Cpp_PointXY* next = point ? point->Next() : nullptr;
    // A null next also covers a missing first point, since next is taken from it. After this test
    // point can be dereferenced freely.
    if (!line || !next) return true;
    page.Int("Line number::", line->GetNumber());
    page.Int("Segment number::", point->Number());
    // Both ends are listed first; the length and slope below are worked out from the same two
    // points.
    page.Ends(*point, *next);
    const double dx = next->X() - point->X(), dy = next->Y() - point->Y();
    page.Value("Length of segment:", page.F().length, std::hypot(dx, dy));
    // Horizontal and vertical are ruled out before the divisions below, which use both differences
    // as divisors. The horizontal test comes first here, so it also takes a segment of zero
    // length.
    if (dy == 0)
        page.Text("Slope of segment:", "Segnment is horizontal");
    else if (dx == 0)
        page.Text("Slope of segment:", "Segnment is vertical");
    else {
        page.Value("Slope (dy/dx):", "%1.3f", dy / dx);
        page.Value("Ratio (dx/dy)::", "%1.3f", dx / dy);
    }
    return true;
}

// The coordinates of the line's points, the selected point or segment marked.
void ListLinePoints(InfoWindowService& info, const Cpp_Line* line, const Cpp_PointXY* point,
                    bool segment) {
    // Without a line there are no points to list. The last two texts mark the selected points, the
    // second being of use when a whole segment is selected.
    if (line)
        selection_info::ListPoints(info, "Construction line coordinates", line->FirstPoint(), point,
                                   segment, " - First selected point", " - Second selected point");
}

void ConstructionPointInformation(const Cpp_Selection& item, InfoWindowService& info) {
    using namespace selection_info;
    // The window is emptied first because every call after this adds to it.
    info.Clear();
    const std::string c = Fixed(Cpp_KlivenSettings::CoordinateDecimals());
    const std::string a = Fixed(Cpp_KlivenSettings::AngleDecimals());
    const auto* line = item.Ref1<const Cpp_Line>();
    const Cpp_PointXY* point = SelectedPoint(item);
    // A missing line is shown as number 0, so the line number row below appears in either case.
    const int number = line ? line->GetNumber() : 0;
    info.AddText(kInfoRoot, "Construction line point selected");
    const Cpp_PointXY* previous = nullptr;
    // The search starts at the line's first point and trails one step behind, stopping when it
    // reaches the selected point. For point 3 it ends with previous at point 2; for the first
    // point the loop body never runs and previous stays null.
    if (line && point)
        for (const Cpp_PointXY* p = line->FirstPoint(); p && p != point; p = p->Next())
            previous = p;
    double left = 0, right = 0;
    if (previous) {
        // The inclination to the left is that of the segment arriving at the point, so it is asked
        // of the previous point.
        left = previous->AngleToNext();
        info.AddItem(kInfoRoot, "Inclination to left (degrees): ", Value(a, left));
    }
    if (point && point->Next()) {
        // The segment leaving the point gives the inclination to the right; the last point of a
        // line has none, and its row is left out.
        right = point->AngleToNext();
        info.AddItem(kInfoRoot, "Inclination to right (degrees): ", Value(a, right));
    }
    // A deviation needs a segment on both sides, so the two end points of a line get no such row.
    // It is the plain difference of the two angles: 30 degrees on the left and -15 on the right
    // give -45.
    if (previous && point && point->Next())
        info.AddItem(kInfoRoot, "Deviation angle at point (degrees): ", Value(a, right - left));
    if (point) info.AddText(kInfoRoot, Coordinates(c, point->X(), point->Y(), " , "));
    info.AddItem(kInfoRoot, "Construction line number: ", FormatText("%1d", number));
    // False marks the selected point alone in the list, without its successor.
    ListLinePoints(info, line, point, false);
}

void ConstructionSegmentInformation(const Cpp_Selection& item, InfoWindowService& info) {
    info.Clear();
    const auto* line = item.Ref1<const Cpp_Line>();
    const Cpp_PointXY* point = SelectedPoint(item);
    const int number = line ? line->GetNumber() : 0;
    info.AddText(kInfoRoot, "Construction line segment selected");
    info.AddItem(kInfoRoot, "Construction line number: ", FormatText("%1d", number));
    selection_info::AddSegment(info, point);
    // The slope as the status line gives it, beside its angle.
    const Cpp_PointXY* next = point ? point->Next() : nullptr;
    // A non-null next implies a non-null point, so both can be read here. Both rows are dropped
    // for a vertical or horizontal segment, which keeps zero out of both divisors. From (2, 1) to
    // (6, 3) they read 0.500 and 2.000.
    if (next && next->X() != point->X() && next->Y() != point->Y()) {
        const double dx = next->X() - point->X(), dy = next->Y() - point->Y();
        info.AddItem(kInfoRoot, "Slope (dy/dx): ", FormatText("%1.3f", dy / dx));
        info.AddItem(kInfoRoot, "Ratio (dx/dy): ", FormatText("%1.3f", dx / dy));
    }
    // True makes the list mark the segment's two ends, beginning with the point in ref2.
    ListLinePoints(info, line, point, true);
}

bool ConstructionPointBar(const Cpp_Selection& item, ToolDialogBars& bars) {
    const s_SelectionReferences& r = item.GetItemReferences();
    const auto* point = r.ref2.Get<const Cpp_PointXY>();
    // The bar is brought up before its fields are filled, and it is shown even when there is no
    // point to load.
    bars.Show(BarConstruction, true, 3);
    if (point) bars.construction.SetPoint(point->X(), point->Y());
    return true;
}

bool ConstructionSegmentBar(const Cpp_Selection& /*item*/, ToolDialogBars& bars) {
    bars.Show(BarConstruction, true, 4);
    // A segment has no single position to edit, so the coordinates are set to zero and do not keep
    // those of a point selected before.
    bars.construction.SetPoint(0, 0);
    return true;
}

// The item is ignored: this removes every construction line, not just the one the selected point
// or segment belongs to.
bool ConstructionLineDeleteAll(const Cpp_Selection& /*item*/) {
    DeleteAllConstructionLines();
    return true;
}

bool ConstructionLineApplyToolBarValues(Cpp_Selection& item, const ToolContext& context,
                                        bool& /*clearSelection*/, bool& repaint, bool& modified) {
    double x = 0, y = 0;
    // The order of the two conditions matters: x and y are used only once the bar has delivered a
    // point. The flags are raised only if the move also succeeds, and are otherwise left as the
    // caller set them.
    if (context.Bars().construction.GetPoint(x, y) && item.MoveToXY(x, y, true))
        modified = repaint = true;
    return true;
}

// What the construction line's point tools differ in (numbered_line_ops.h): Insert Point sets
// the construction bar's entry option in any state, Split Line leaves it.
struct ConstructionLines {
    static constexpr int kLineKind = LINEKIND_CONSTRUCTION;
    static constexpr int kSplitMode = CursorModeSplitConstructionLine;
    static constexpr int kEntryOption = 5;
    // The attributes come from the construction line list and not from the item, so whichever line
    // is selected gives the same look.
    static s_DrawAttributesType Attributes(const Cpp_Selection& /*item*/) {
        return Cpp_ConstructionLineList::GetDrawAttributes();
    }
    // The bar is returned without asking whether it is showing, so the result is never null,
    // unlike that of SplitBar.
    static CmDialogBarConstructionTool* ActiveBar(ToolDialogBars& bars) {
        return &bars.construction;
    }
    static CmDialogBarConstructionTool* SplitBar(ToolDialogBars& /*bars*/) { return nullptr; }
};
using Ops = NumberedLineOps<ConstructionLines>;

bool ConstructionLineStartAddPointAtEnd(const Cpp_Selection& item, const ToolContext& context) {
    Cpp_Line* line = LineOf(item);
    Cpp_PointXY* point = PointOf(item);
    // The line kind is given twice: once to find the tool that handles construction lines, and
    // once to tell that tool which kind of line it is extending.
    LineToolOf(context, LINEKIND_CONSTRUCTION)
        .StartAddPointAtEnd(context, line, point, LINEKIND_CONSTRUCTION,
                            Cpp_ConstructionLineList::GetDrawAttributes());
    return true;
}

}  // namespace

using namespace family_rows;

// Only the point kind has moving, snapping and bar edits, since these act on one position;
// splitting and segment deletion belong to the segment kind. Both start a line drag, but through
// different functions, one for the whole segment and one for the point.
constexpr s_SelectionKind kKinds[] = {
    {.row = {SEL_CONSTRUCTION_SEGMENT, F::ConstructionLine,
             kSegment | kLine | kKeep | kLineRef | kLineSegment, M::SegmentRef2, P::None, At::Point,
             V::None, D::Segment, 0, nullptr, nullptr, Mn::LineSegmentDeleteAll, Pe::RightClick},
     .ops = {.name = ConstructionSegmentName,
             .prompt = ConstructionSegmentPrompt,
             .toolTip = ConstructionSegmentTip,
             .page = ConstructionSegmentPage,
             .information = ConstructionSegmentInformation,
             .bar = ConstructionSegmentBar,
             .deleteSegment = line_items::DeleteSegment,
             .startLineDrag = Ops::SegmentStartDrag,
             .startSplitLine = Ops::SegmentStartSplitLine}},
    {.row = {SEL_CONSTRUCTION_POINT, F::ConstructionLine,
             kMoveablePoint | kPoint | kLine | kJoinable | kKeep | kLineRef | kLinePoint |
                 kMovesToLine | kMovable | kSnaps | kDistanceReference | kRefreshedOnDrop,
             M::Ref2, P::NodeRef2, At::Point, V::None, D::Point, 0, nullptr, nullptr,
             Mn::LinePointDeleteAll, Pe::RightClickOrEnter},
     .ops = {.name = ConstructionPointName,
             .prompt = ConstructionPointPrompt,
             .toolTip = ConstructionPointTip,
             .page = ConstructionPointPage,
             .information = ConstructionPointInformation,
             .bar = ConstructionPointBar,
             .deletePoint = line_items::DeletePoint,
             .moveToXY = line_items::MoveToXY,
             .setPointXY = line_items::SetPointXY,
             .nudge = sf::LinePointNudge,
             .applyToolBarValues = ConstructionLineApplyToolBarValues,
             .startAddPointAtEnd = ConstructionLineStartAddPointAtEnd,
             .startLineDrag = Ops::PointStartDrag,
             .moveByDistance = line_items::MoveByDistance,
             .snapToPickedItem = line_items::SnapToPickedItem,
             .moveToLine = line_items::MoveToLine}},
};

// These operations act on the line or work alike for a point and a segment, so neither kind's row
// repeats them.
constexpr s_SelectionFamily kFamily{
    .row = {.family = F::ConstructionLine},
    .defaults = {.deleteAll = ConstructionLineDeleteAll,
                 .deleteEntireLine = line_items::DeleteEntireLine,
                 .startInsertPoint = Ops::StartInsertPoint,
                 .lineLook = Ops::Look},
    .kinds = kKinds,
};

}  // namespace construction_line_family

const s_SelectionFamily& ConstructionLineFamily() { return construction_line_family::kFamily; }
