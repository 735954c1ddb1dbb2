// The slope line family: a point (ref2) or segment (from ref2) of the slope line of the data
// set's slope geometry (ref1), with its texts, information, bars, deletes, edits and point tools.

#include "editing/kinds/families.h"
#include "editing/kinds/slope_items.h"

#include "core/format_text.h"
#include "core/point_xy.h"
#include "core/selection_kind_ids.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/input/pending_moves.h"
#include "editing/kinds/line_items.h"
#include "editing/selection/selection.h"
#include "editing/selection/selection_edit_support.h"
#include "editing/selection/selection_information.h"
#include "editing/selection/selection_page.h"
#include "editing/selection/selection_texts.h"
#include "editing/tools/selection_item_edits.h"
#include "editing/tools/slope_tool.h"
#include "graphics/line.h"
#include "model/data_set.h"
#include "model/derived_data.h"
#include "profile/slope_drawing.h"
#include "profile/slope_geometry.h"

#include <cmath>

namespace slope_line_family {

namespace {

using selection_edit::LineOf;
using selection_edit::MoveLinePoint;
using selection_edit::PointOf;
using selection_texts::kDegreesPerRadian;
using selection_texts::NodeNumber;

// The texts and pages read the point through here and test it for null; the deletes and the start
// of an added point use PointOf instead and expect a point.
const Cpp_PointXY* SelectedPoint(const Cpp_Selection& item) {
    return item.Ref2<const Cpp_PointXY>();
}

void SlopePointName(const Cpp_Selection& item, std::string& text) {
    text = FormatText("Slope pt. %1ld", NodeNumber(item.GetItemReferences().ref2));
}

void SlopeSegmentName(const Cpp_Selection& item, std::string& text) {
    text = FormatText("Slope line segment %1ld", NodeNumber(item.GetItemReferences().ref2));
}

// Without a point the caller's text stays as it was.
void SlopePointPrompt(const Cpp_Selection& item, std::string& text) {
    if (const Cpp_PointXY* point = SelectedPoint(item))
        text = FormatText("Slope Point - X: %1.2f, Y: %1.2f", point->X(), point->Y());
}

// Needs both ends: for an item without a point, or on the last point of the line, the text is left
// unchanged.
void SlopeSegmentPrompt(const Cpp_Selection& item, std::string& text) {
    const Cpp_PointXY* point = SelectedPoint(item);
    const Cpp_PointXY* next = point ? point->Next() : nullptr;
    if (!point || !next) return;
    const double dx = next->X() - point->X(), dy = next->Y() - point->Y();
    // Vertical and horizontal are split off by exact comparison because both dy / dx and its
    // inverse are needed below, and each would divide by zero in one of these cases.
    if (dx == 0)
        text = "Slope Line Segment - Segment is vertical";
    else if (dy == 0)
        text = "Slope Line Segment - Segment is horizontal";
    else {
        // From (0, 0) to (20, 10) s is 0.5, which gives 26.57 degrees and 2.00(H):1.00(V). For a
        // falling segment with s = -0.5 the angle is still 26.57, since fabs drops its sign, but
        // the ratio reads -2.00.
        const double s = dy / dx;
        text = FormatText("Slope Line Segment - Inclination: %1.2f (degrees) - %1.2f(H):1.00(V)",
                          std::fabs(std::atan(s) * kDegreesPerRadian), 1 / s);
    }
}

bool SlopePointTip(const Cpp_Selection& item, std::string& text) {
    const Cpp_PointXY* point = SelectedPoint(item);
    if (!point) return false;
    text = FormatText("Slope Pt.\nX: %1.3f, Y: %1.3f", point->X(), point->Y());
    return true;
}

// False means there is no complete segment to describe, and the text is then untouched.
bool SlopeSegmentTip(const Cpp_Selection& item, std::string& text) {
    const Cpp_PointXY* point = SelectedPoint(item);
    const Cpp_PointXY* next = point ? point->Next() : nullptr;
    if (!point || !next) return false;
    const double dx = next->X() - point->X(), dy = next->Y() - point->Y();
    // Only the vertical case needs its own text, as a horizontal segment simply gives 0 for both
    // values. Unlike the prompt, the tip keeps the sign of the angle: dy / dx = -0.5 is shown as
    // -26.57 degrees.
    text = dx == 0 ? FormatText("Slope Line\nSegment %1d\nSegment is vertical", point->Number())
                   : FormatText("Slope Line\nSegment %1d\nSlope (dy/dx):%1.3f\nSlope "
                                "(degrees): %1.2f",
                                point->Number(), dy / dx, std::atan(dy / dx) * kDegreesPerRadian);
    return true;
}

// The page counts as filled even without a point; it then holds just the title.
bool SlopePointPage(const Cpp_Selection& item, selection_page::Page& page, Cpp_NameValueList&) {
    const Cpp_PointXY* point = SelectedPoint(item);
    page.Title("Slope Geometry Point");
    if (point) page.XY("", point->X(), point->Y(), "%1.2f");
    return true;
}

bool SlopeSegmentPage(const Cpp_Selection& item, selection_page::Page& page, Cpp_NameValueList&) {
    const Cpp_PointXY* point = SelectedPoint(item);
    page.Title("Slope Geometry Line Segment");
    const Cpp_PointXY* next = point ? point->Next() : nullptr;
    // The last point of a line starts no segment, so the page ends after its title and is still
    // reported as filled.
    if (!next) return true;
    const double dx = next->X() - point->X(), dy = next->Y() - point->Y();
    if (dx == 0)
        page.Text("Slope (inclination) of line:", "Line is vertical");
    else if (dy == 0)
        page.Text("Slope (inclination) of line:", "Line is horizontal");
    else {
        // Neither difference is zero here, so both ratios exist. With dx = 20 and dy = 10 the page
        // shows 0.5000, 2.0000 and an angle of about 26.57 degrees, all three keeping the sign of
        // the slope.
        page.Value("Slope  of line - Vertical:Horizontal (dy/dx):", "%1.4f", dy / dx);
        page.Value("Slope ratio of line - Horizontal:Vertical (dx/dy):", "%1.4f", dx / dy);
        page.Value("Slope angle from horizontal (degrees):", page.F().angle,
                   std::atan(dy / dx) * selection_page::kRadiansToDegrees);
    }
    return true;
}

// The slope's page is shared with the computed crack's points and segments.
void SlopeLineInformation(const Cpp_Selection& item, platform::InfoWindowService& info) {
    // The result is dropped: false means the window was not touched, and there is nothing more to
    // do here.
    slope_items::AddSlopeInformation(info, item);
}

// The bar is shown first and then filled. Without a point it still appears, but no coordinates are
// passed to it.
bool SlopePointBar(const Cpp_Selection& item, ToolDialogBars& bars) {
    const s_SelectionReferences& r = item.GetItemReferences();
    const auto* point = r.ref2.Get<const Cpp_PointXY>();
    bars.Show(BarSlope, true, 2);
    if (point) bars.slope.SetPoint(point->X(), point->Y());
    return true;
}

bool SlopeSegmentBar(const Cpp_Selection& /*item*/, ToolDialogBars& bars) {
    bars.Show(BarSlope, true, 3);
    return true;
}

// Removes the points but keeps the line object, so references to the line itself remain usable.
// The item must have a line, as the result of LineOf is used directly.
bool SlopeLineDeleteEntireLine(const Cpp_Selection& item, bool& /*repaint*/) {
    LineOf(item)->DeleteAllPoints();
    return true;
}

bool SlopeLineDeleteSegment(const Cpp_Selection& item) {
    // The two end points of the segment go; the slope line itself stays.
    Cpp_Line* line = LineOf(item);
    Cpp_PointXY* first = PointOf(item);
    // The successor has to be read while the first point is still on the line. It is null when the
    // item stands on the last point, and then one point is removed instead of two. With points 1,
    // 2, 3 and 4, deleting the segment from 2 leaves the former 1 and 4.
    Cpp_PointXY* second = first->Next();
    line->RemovePoint(first);
    if (second) line->RemovePoint(second);
    line->NumberPoints();
    return true;
}

bool SlopeLineDeletePoint(const Cpp_Selection& item) {
    Cpp_Line* line = LineOf(item);
    line->RemovePoint(PointOf(item));
    // Renumbering follows the removal so that the numbers shown in names and tips run without a
    // gap again.
    line->NumberPoints();
    return true;
}

// The point goes to the absolute target in to; the distances are not used. The empty result gives
// neither true nor false, so the caller must be ready for a third answer.
std::optional<bool> SlopeLineNudge(Cpp_Selection& item, ToolDialogBars& /*bars*/, double /*dx*/,
                                   double /*dy*/, bool& repaint, s_tagTypePointXY& to) {
    Cpp_Kliven4DataSet* ds = item.GetDataSet();
    MoveLinePoint(item, to.x, to.y);
    ds->SlopeGeometry().SetEnteredFlag(true);
    // The computed crack lines are derived after the point has moved, the bottom before the water
    // levels, in the same order as when a variable crack bottom point is deleted.
    ComputeCrackBottom(*ds, nullptr);
    ComputeCrackWaterLevels(*ds);
    repaint = true;
    return std::nullopt;
}

bool SlopeLineApplyToolBarValues(Cpp_Selection& item, const ToolContext& context,
                                 bool& /*clearSelection*/, bool& repaint, bool& modified) {
    double x = 0, y = 0;
    // The flags are raised only if the slope bar is active, gives a point and the item accepts the
    // move; each test guards the next. Otherwise they keep the caller's values, and the result is
    // true either way.
    if (CmDialogBarSlopeTool* bar = ActiveSlopeBar(context.Bars()))
        if (bar->GetPoint(x, y) && item.MoveToXY(x, y, true)) modified = repaint = true;
    return true;
}

// Gives the line kind and the display attributes of the slope. It serves as the family's lineLook
// and is also handed to the shared insert and drag functions, so a change here reaches those tools
// too.
bool SlopeLineLook(const Cpp_Selection&, int& kind, s_DrawAttributesType& attributes) {
    kind = LINEKIND_SLOPE;
    attributes = GetSlopeDisplayAttributes();
    return true;
}

// The tool gets the data set's own slope line together with the selected point, so the item must
// have a data set.
bool SlopeLineStartAddPointAtEnd(const Cpp_Selection& item, const ToolContext& context) {
    Cpp_PointXY* point = PointOf(item);
    context.Tool<SlopeTool>().StartAddPointAtEnd(
        context, item.GetDataSet()->SlopeGeometry().GetSlopeLine(), point);
    return true;
}

// The slope's bar is left alone.
void SlopeLineStartInsertPoint(const Cpp_Selection& item, const ToolContext& context) {
    line_items::InsertOnSegment(item, context, SlopeLineLook);
}

// The drag is left to the function shared with other line items; what makes it a slope drag is the
// look passed along.
bool SlopePointStartDrag(const Cpp_Selection& item, const ToolContext& context, int x, int y) {
    return line_items::DragPoint(item, context, x, y, SlopeLineLook);
}

}  // namespace

using namespace family_rows;

// The row values are positional and must follow the member order of the row type, and the
// designated operations must follow their order of declaration. The moves, the nudge and the tool
// bar values are given for the point alone; the segment can be deleted, and its drag entry is
// HoldSegment.
constexpr s_SelectionKind kKinds[] = {
    {.row = {SEL_SLOPE_POINT, F::SlopeLine,
             kMoveablePoint | kPoint | kLine | kJoinable | kKeep | kLineRef | kLinePoint |
                 kMovesToLine | kMovable | kSnaps | kDistanceReference | kRefreshedOnDrop,
             M::Ref2, P::NodeRef2, At::Point, V::SlopePoints, D::Point, 2, nullptr, nullptr,
             Mn::LinePoint, Pe::Default},
     .ops = {.name = SlopePointName,
             .prompt = SlopePointPrompt,
             .toolTip = SlopePointTip,
             .page = SlopePointPage,
             .bar = SlopePointBar,
             .deletePoint = SlopeLineDeletePoint,
             .moveToXY = line_items::MoveToXY,
             .nudge = SlopeLineNudge,
             .applyToolBarValues = SlopeLineApplyToolBarValues,
             .startAddPointAtEnd = SlopeLineStartAddPointAtEnd,
             .startLineDrag = SlopePointStartDrag,
             .moveByDistance = line_items::MoveByDistance,
             .snapToPickedItem = line_items::SnapToPickedItem,
             .moveToLine = line_items::MoveToLine}},
    {.row = {SEL_SLOPE_SEGMENT, F::SlopeLine,
             kSegment | kLine | kJoinable | kKeep | kLineRef | kLineSegment, M::SegmentRef2,
             P::None, At::Point, V::SlopeLine, D::Segment, 2, nullptr, nullptr, Mn::LineSegment,
             Pe::Default},
     .ops = {.name = SlopeSegmentName,
             .prompt = SlopeSegmentPrompt,
             .toolTip = SlopeSegmentTip,
             .page = SlopeSegmentPage,
             .bar = SlopeSegmentBar,
             .deleteSegment = SlopeLineDeleteSegment,
             .startLineDrag = line_items::HoldSegment}},
};

// What both kinds do alike is given once here and not repeated in their rows.
constexpr s_SelectionFamily kFamily{
    .row = {.family = F::SlopeLine},
    .defaults = {.information = SlopeLineInformation,
                 .deleteEntireLine = SlopeLineDeleteEntireLine,
                 .startInsertPoint = SlopeLineStartInsertPoint,
                 .lineLook = SlopeLineLook},
    .kinds = kKinds,
};

}  // namespace slope_line_family

// The family is a constant with static storage, so the reference stays valid for the whole run.
const s_SelectionFamily& SlopeLineFamily() { return slope_line_family::kFamily; }
