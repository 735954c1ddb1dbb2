// The slip surface family: the points of the noncircular slip surface and its segments (the
// individual circle's or the initial trial circle's arc where the analysis is circular).
// Everything a selected item of the family does: its texts, page, highlight, bar, deletes and
// edits, and its kinds' rows.

#include "editing/input/view_navigation.h"
#include "editing/kinds/families.h"

#include "analysis/analysis_computation_data.h"
#include "analysis/analysis_drawing.h"
#include "analysis/analysis_drawing_attributes.h"
#include "analysis/analysis_picking.h"
#include "analysis/noncircular_shear_surface.h"
#include "core/format_text.h"
#include "core/selection_kind_ids.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/kinds/analysis_items.h"
#include "editing/selection/selection.h"
#include "editing/selection/selection_edit_support.h"
#include "editing/selection/selection_information.h"
#include "editing/selection/selection_page.h"
#include "editing/selection/selection_texts.h"
#include "editing/tools/noncircular_tool.h"
#include "editing/tools/selection_item_edits.h"
#include "graphics/point_symbols.h"
#include "graphics/render_context.h"
#include "model/data_set.h"
#include "platform/device_context.h"

#include <string>

namespace slip_surface_family {

using namespace family_rows;

namespace {

using namespace selection_edit;
using selection_page::Degrees;
using selection_page::Page;
using selection_page::s_Formats;
using selection_texts::AnalysisMode;
using selection_texts::Coordinate;

// Segments have no number of their own: a segment's ref2 holds the point it starts from, so this
// number serves the segment texts as well. It is 0 when ref2 yields no point, and the names then
// show 0.
int SlipPointNumber(const SelectionRef& ref) {
    const auto* point = ref.Get<const Cpp_NoncircularShearSurfacePoint>();
    return point ? point->Number() : 0;
}

// An item without a data set counts as noncircular, so its callers fall through to the texts built
// from the point reference.
bool IsCircular(const Cpp_Selection& item) {
    const Cpp_Kliven4DataSet* ds = item.GetDataSet();
    return ds && ds->Analysis().IsCircular();
}

// The names, by the analysis mode: the point, and the segment (the circle's arc where the
// analysis is circular).
void SlipPointName(const Cpp_Selection& item, std::string& text) {
    // Mode 1 is the individual surface. Any other mode gets the initial trial wording here,
    // whereas the tips and pages test for mode 3 explicitly.
    const int point = SlipPointNumber(item.GetItemReferences().ref2);
    if (AnalysisMode(item) == 1)
        text = FormatText("Individual slip surface pt. %1ld", static_cast<long>(point));
    else
        text = FormatText("Initial trial slip surface point: %1d", point);
}

void SlipSegmentName(const Cpp_Selection& item, std::string& text) {
    const int mode = AnalysisMode(item);
    const int point = SlipPointNumber(item.GetItemReferences().ref2);
    // The circular case comes first because an arc is one whole item and its name carries no
    // segment number. In a mode other than 1 or 3 the text stays as the caller passed it.
    if (IsCircular(item)) {
        if (mode == 1)
            text = "Individual circle's arc";
        else if (mode == 3)
            text = "Initial trial circle's arc";
        return;
    }
    if (mode == 1)
        text = FormatText("Individual slip surface segment %1ld", static_cast<long>(point));
    else
        text = FormatText("Initial trial slip surface segment: %1d", point);
}

// The prompts.
void SlipPointPrompt(const Cpp_Selection& item, std::string& text) {
    const int mode = AnalysisMode(item);
    // Without a point in ref2 the caller's text is left untouched, so a prompt already there
    // survives.
    if (const auto* slip =
            item.GetItemReferences().ref2.Get<const Cpp_NoncircularShearSurfacePoint>())
        text = FormatText(mode == 1 ? "Individual Noncircular Shear Surface Point %1d - X: "
                                      "%1.2f, Y: %1.2f"
                                    : "Initial Trial Noncircular Shear Surface Point %1d - X: "
                                      "%1.2f, Y: %1.2f",
                          slip->Number(), slip->X(), slip->Y());
}

void SlipSegmentPrompt(const Cpp_Selection& item, std::string& text) {
    const s_SelectionReferences& r = item.GetItemReferences();
    const Cpp_Kliven4DataSet* ds = item.GetDataSet();
    const Cpp_AnalysisComputationData* analysis = ds ? &ds->Analysis() : nullptr;
    // The mode is read from the analysis data directly, with 0 standing in when the item has no
    // data set. Since only mode 1 is singled out below, 0 leads to the initial trial wording.
    const int mode = analysis ? analysis->GetMode() : 0;
    if (analysis && analysis->IsCircular()) {
        double cx = 0, cy = 0, radius = 0;
        analysis->GetInitialCircleValue(cx, cy, radius);
        // The strings returned by Coordinate are temporaries that live until the end of this full
        // expression, so the c_str() pointers stay valid throughout the FormatText call. Storing
        // those pointers in variables beforehand would leave them dangling.
        text =
            FormatText(mode == 1 ? "Individual circle's arc - Xc: %s, Yc: %s, Radius: %s"
                                 : "Initial trial circle's arc - Xc: %s, Yc: %s, Radius: %s",
                       Coordinate(cx).c_str(), Coordinate(cy).c_str(), Coordinate(radius).c_str());
    } else if (const auto* slip = r.ref2.Get<const Cpp_NoncircularShearSurfacePoint>()) {
        text = FormatText(mode == 1 ? "Individual Noncircular Shear Surface Line - Segment: %1d"
                                    : "Initial Trial Noncircular Shear Surface Line - Segment: %1d",
                          slip->Number());
    }
}

// The tips.
std::string NoncircularPointTip(int mode, const Cpp_NoncircularShearSurfacePoint& p) {
    // An individual surface's tip stops at the coordinates; the shift state is told only for the
    // initial trial surface.
    if (mode == 1)
        return FormatText("Noncircular slip surface\nPoint No. %1d\nX: %1.3f, Y: %1.3f", p.Number(),
                          p.X(), p.Y());
    // An empty string means there is no tip for this mode. SlipPointTip checks for it and then
    // keeps the text it was given.
    if (mode != 3) return {};
    const std::string head = FormatText("Initial trial slip surface\nPoint No. %1d\nX: %1.3f, "
                                        "Y: %1.3f",
                                        p.Number(), p.X(), p.Y());
    // The order of the tests matters: a fixed point is reported as such whatever its other shift
    // data say, and the angle appears only for a moveable point whose direction is not computed.
    // Such a point with an angle of 45 ends in "Moveable, angle: 45.00".
    if (!p.IsMoveable()) return head + "\nFixed";
    if (p.IsShiftDirectionComputed()) return head + "\nMoveable - computed";
    return head + FormatText("\nMoveable, angle: %1.2f", p.GetShiftAngleDegrees());
}

// The result is true even when no tip was written, so it does not tell the caller whether the text
// changed.
bool SlipPointTip(const Cpp_Selection& item, std::string& text) {
    const int mode = AnalysisMode(item);
    if (const auto* slip =
            item.GetItemReferences().ref2.Get<const Cpp_NoncircularShearSurfacePoint>())
        if (std::string tip = NoncircularPointTip(mode, *slip); !tip.empty()) text = tip;
    return true;
}

bool SlipSegmentTip(const Cpp_Selection& item, std::string& text) {
    const s_SelectionReferences& r = item.GetItemReferences();
    const Cpp_AnalysisComputationData* analysis =
        item.GetDataSet() ? &item.GetDataSet()->Analysis() : nullptr;
    const int mode = AnalysisMode(item);
    // The arc returns before ref2 is looked at, because its tip needs only the centre and radius
    // from the analysis data.
    if (analysis && analysis->IsCircular()) {
        double x = 0, y = 0, radius = 0;
        analysis->GetInitialCircleValue(x, y, radius);
        if (mode == 1)
            text =
                FormatText("Circle\nX-center: %1.3f\nY-center: %1.3f\nRadius: %1.3f", x, y, radius);
        else if (mode == 3)
            text =
                FormatText("Initial trial circle\nX-center: %1.3f\nY-center: %1.3f\nRadius: %1.3f",
                           x, y, radius);
        return true;
    }
    const auto* slip = r.ref2.Get<const Cpp_NoncircularShearSurfacePoint>();
    // The segment takes the number of its first point: the one between points 3 and 4 is segment
    // 3. With no point it is shown as 0.
    const int segment = slip ? slip->Number() : 0;
    if (mode == 1)
        text = FormatText("Noncircular slip surface\nSegment No. %1d\n", segment);
    else if (mode == 3)
        text = FormatText("Initial trial slip surface\nSegment No. %1d\n", segment);
    return true;
}

// The information pages.
bool SlipPointPage(const Cpp_Selection& item, Page& page, Cpp_NameValueList&) {
    const s_Formats& f = page.F();
    const int mode = AnalysisMode(item);
    const auto* slip = item.GetItemReferences().ref2.Get<const Cpp_NoncircularShearSurfacePoint>();
    // The title is set before the point is checked, so a page whose reference yields no point
    // still has its heading, just no rows.
    if (mode == 1) page.Title("Point on Individual Noncircular Slip Surface");
    if (mode == 3) page.Title("Point on Initial Trial Noncircular Slip Surface");
    if (!slip) return true;
    page.Int("point number:", slip->Number());
    page.XY("", slip->X(), slip->Y(), f.coordinate);
    return true;
}

bool SlipSegmentPage(const Cpp_Selection& item, Page& page, Cpp_NameValueList&) {
    const Cpp_Kliven4DataSet* ds = item.GetDataSet();
    const s_Formats& f = page.F();
    const s_SelectionReferences& r = item.GetItemReferences();
    const int mode = AnalysisMode(item);
    const auto* slip = r.ref2.Get<const Cpp_NoncircularShearSurfacePoint>();
    // The circle's values are listed in every mode; only the title depends on the mode being 1 or
    // 3. The function returns here, since the rows below need a surface with separate points.
    if (ds && ds->Analysis().IsCircular()) {
        if (mode == 1) page.Title("Individual Circular Slip Surface");
        if (mode == 3) page.Title("Initial Trial Slip Circle");
        double x = 0, y = 0, radius = 0;
        ds->Analysis().GetInitialCircleValue(x, y, radius);
        page.Value("X - Center:", f.coordinate, x);
        page.Value("Y - Center:", f.coordinate, y);
        page.Value("Radius:", f.coordinate, radius);
        return true;
    }
    if (mode == 1) page.Title("Individual Noncircular Slip Surface");
    if (mode == 3) page.Title("Segment of Initial Trial Noncircuklar Slip Surface");
    // The second point follows the first in the surface's own list.
    const auto* surface = r.ref1.Get<const Cpp_NoncircularShearSurface>();
    if (!surface || !slip) return true;
    const auto& points = surface->Points();
    // The segment's place in the list is worked out from the address of its first point, so ref2
    // must point into this surface's own storage and not at a copy of the point.
    const auto at = static_cast<size_t>(slip - points.data());
    // The last point starts no segment. In a list of five, the point at position 4 gives 4 + 1 >=
    // 5, and the page ends with its title only.
    if (slip < points.data() || at + 1 >= points.size()) return true;
    const Cpp_NoncircularShearSurfacePoint& next = points[at + 1];
    page.Int("First point - Number:", slip->Number());
    page.XY("First point - ", slip->X(), slip->Y(), f.coordinate);
    // The second number is derived from the first, not read from the next point, so it relies on
    // the points being numbered consecutively along the list.
    page.Int("Second point - Number:", slip->Number() + 1);
    page.XY("Second point - ", next.X(), next.Y(), f.coordinate);
    const double dx = next.X() - slip->X(), dy = next.Y() - slip->Y();
    // A vertical segment has no finite dy/dx, so both slope rows are left out. From (10, 5) to
    // (14, 3), dx is 4 and dy is -2, which gives a slope of -0.5.
    if (dx != 0) {
        page.Value("Slope of segment (dy/dx):", f.angle, dy / dx);
        page.Value("Slope of segment (degrees):", f.angle, Degrees(dx, dy));
    }
    return true;
}

// The highlight: the point's mark, the segment's ends, or the circle's arc.
void SlipSurfaceHighlight(const Cpp_Selection& item, const RenderContext& rc) {
    platform::DeviceContext& dc = rc.Dc();
    const s_SelectionReferences& r = item.GetItemReferences();
    // A point needs only ref2 for its mark, so it is dealt with before the analysis type is asked
    // for. Everything after this is the segment kind.
    if (item.GetType() == SEL_NONCIRCULAR_POINT) {
        if (const auto* p = r.ref2.Get<const Cpp_NoncircularShearSurfacePoint>())
            DrawPointMark(rc, p->X(), p->Y());
        return;
    }
    Cpp_Kliven4DataSet* ds = item.GetDataSet();
    if (ds && ds->Analysis().IsCircular())
        DrawSelectedItemB(rc, ds->Analysis(), dc);
    else if (const auto* list = r.ref1.Get<const Cpp_NoncircularShearSurface>()) {
        const auto& points = list->Points();
        // Each end is checked against the list separately, so an index at the edge still marks the
        // end that exists. With five points and index 4, point 4 is marked and 5 is skipped.
        for (int i : {r.index, r.index + 1})
            if (i >= 0 && i < static_cast<int>(points.size()))
                DrawPointMark(rc, points[static_cast<size_t>(i)].X(),
                              points[static_cast<size_t>(i)].Y());
    }
}

// The noncircular bar: the point's values (entry option 2), or the segment (option 3).
bool NoncircularPointBar(const Cpp_Selection& item, ToolDialogBars& bars) {
    const s_SelectionReferences& r = item.GetItemReferences();
    Cpp_Kliven4DataSet* ds = item.GetDataSet();
    Cpp_AnalysisComputationData* analysis = ds ? ds->AnalysisComputationData() : nullptr;
    // The bar is shown even if there is no point or analysis data to fill it; in that case its
    // values are simply not set from here.
    bars.Show(BarNoncircular, true, 2);
    const auto* p = r.ref2.Get<const Cpp_NoncircularShearSurfacePoint>();
    if (p && analysis)
        bars.noncircular.SetPointData(analysis->GetMode(), p->X(), p->Y(), p->IsMoveable(),
                                      p->IsShiftDirectionComputed(), p->GetShiftAngleDegrees());
    return true;
}

bool SlipSurfaceSegmentBar(const Cpp_Selection& /*item*/, ToolDialogBars& bars) {
    bars.Show(BarNoncircular, true, 3);
    return true;
}

// Takes the bar's values into locals, moves the point, then writes the shift data. Both flags are
// raised only after the move has succeeded; if there is no bar, no readable values or the move is
// refused, the function still returns true but neither flag is touched.
bool SlipSurfaceApplyToolBarValues(Cpp_Selection& item, const ToolContext& context,
                                   bool& /*clearSelection*/, bool& repaint, bool& modified) {
    double x = 0, y = 0;
    // The point and its shift data (fixity, angle) as the bar shows them.
    double angle = 0;
    bool moveable = true, computed = true;
    int index = 0;
    CmDialogBarNoncircularTool* bar = ActiveNoncircularBar(context.Bars());
    if (!bar || !bar->GetPointData(x, y, moveable, computed, angle)) return true;
    // The move comes before the shift data so that a refused position leaves the point's fixity
    // and angle unchanged too.
    if (!item.MoveToXY(x, y, true)) return true;
    if (Cpp_NoncircularShearSurface* surface = NoncircularOf(item, index))
        surface->Points()[static_cast<size_t>(index)].SetShiftAngle(angle, moveable, computed);
    modified = repaint = true;
    return true;
}

// The deletes.
bool SlipSurfaceTargetExists(const Cpp_Selection& item) {
    // Only the existence of the surface matters here, so the index that NoncircularOf fills in is
    // discarded.
    int index = 0;
    return NoncircularOf(item, index) != nullptr;
}

SelectionRef SlipSurfaceTargetLine(const Cpp_Selection& item) {
    // ref1 is the whole surface and ref2 the point on it, as SlipSurfaceAnalysisRecord stores
    // them; operations on the entire line therefore want ref1.
    return item.GetItemReferences().ref1;
}

bool SlipSurfaceDeleteEntireLine(const Cpp_Selection& item, bool& /*repaint*/) {
    int index = 0;
    // Relies on the target having been found beforehand: SlipSurfaceTargetExists makes the same
    // lookup.
    NoncircularOf(item, index)->DeleteAllPoints();
    return true;
}

bool SlipSurfaceDeleteSegment(const Cpp_Selection& item) {
    int index = 0;
    Cpp_NoncircularShearSurface* surface = NoncircularOf(item, index);
    // The later point goes first so that index still names the segment's start. For index 2,
    // points 3 and 2 are removed in turn; the other way round, the old point 3 would slide into
    // place 2 and the second removal would take the old point 4.
    if (index + 1 < surface->NumberOfPoints()) surface->RemovePoint(index + 1);
    surface->RemovePoint(index);
    // Numbering waits until both removals are done, because the segment page counts on consecutive
    // numbers.
    surface->NumberPoints();
    return true;
}

bool SlipSurfaceDeletePoint(const Cpp_Selection& item) {
    int index = 0;
    // A surface of two points goes whole.
    Cpp_NoncircularShearSurface* surface = NoncircularOf(item, index);
    // The delete operations hold no context: drawn on the program's view.
    return DeleteNoncircularPoint(GetViewWindow(), surface, index);
}

// The noncircular tool on the surface: "Add Point at End" beyond the point, "Insert Point" in
// the segment, a drag of the point, and the working copy the polyline tools run on.
bool SlipSurfaceStartAddPointAtEnd(const Cpp_Selection& item, const ToolContext& context) {
    int index = 0;
    // The last argument is true only when the selected point is the surface's first, which tells
    // the tool at which end the new points are to go.
    if (Cpp_NoncircularShearSurface* surface = NoncircularOf(item, index))
        context.Tool<NoncircularTool>().StartAddPointAtEnd(context, surface, index == 0);
    return true;
}

void SlipSurfaceStartInsertPoint(const Cpp_Selection& item, const ToolContext& context) {
    // This handler is a default of the family and so is reached for points as well; only a kind
    // flagged as a line segment may start an insertion.
    if (!SelectionKindHas(item.GetType(), selection_flags::kLineSegment)) return;
    int index = 0;
    Cpp_NoncircularShearSurface* surface = NoncircularOf(item, index);
    // The conditions run left to right: a surface, then a following point to insert before, and
    // only then the tool is started. The bar changes its entry option only if the tool did start.
    // With five points, index 4 fails because 5 < 5 is false.
    if (surface && index + 1 < surface->NumberOfPoints() &&
        context.Tool<NoncircularTool>().StartInsertPoint(context, surface, index))
        if (CmDialogBarNoncircularTool* bar = ActiveNoncircularBar(context.Bars()))
            bar->SetEntryOption(4);
}

bool SlipSurfaceStartLineDrag(const Cpp_Selection& item, const ToolContext& context, int x, int y) {
    // Also a family default, so segments arrive here too; false tells the caller that no drag of
    // this kind applies. For a point the answer is true even when no surface was found and no drag
    // began.
    if (!SelectionKindHas(item.GetType(), selection_flags::kLinePoint)) return false;
    int index = 0;
    if (Cpp_NoncircularShearSurface* surface = NoncircularOf(item, index))
        context.Tool<NoncircularTool>().StartDragPoint(context, surface, index, x, y);
    return true;
}

bool SlipSurfaceWorkingLine(const Cpp_Selection& item, const ToolContext& context, Cpp_Line*& line,
                            Cpp_PointXY*& point, s_DrawAttributesType& attributes) {
    int index = 0;
    Cpp_NoncircularShearSurface* surface = NoncircularOf(item, index);
    // The tool supplies the line to work on, and the result depends on that line alone; the
    // attributes are filled in whether or not there is one.
    line = context.Tool<NoncircularTool>().EditLine(context, surface, index, point);
    attributes = analysis_look::SlipSurfaceDisplayAttributes();
    return line != nullptr;
}

// The analysis search's candidate: the surface's point at the index, for noncircular data.
void SlipSurfaceAnalysisRecord(Cpp_AnalysisComputationData& a, const s_AnalysisHit& hit,
                               s_SelectionReferences& r) {
    auto& points = a.GetNoncircularPointList().Points();
    // For circular data or an index outside the list, the references are left as they came in.
    if (!a.IsCircular() && hit.index >= 0 && hit.index < static_cast<int>(points.size())) {
        r.ref1 = &a.GetNoncircularPointList();
        // ref2 is the address of an element inside the list, so it can be relied on only until
        // points are added to or removed from that list.
        r.ref2 = &points[static_cast<size_t>(hit.index)];
    }
}

}  // namespace

// The kLinePoint and kLineSegment flags decide which of the family's shared handlers act on a
// kind: the first lets a drag start, the second an insertion. Moves, nudges and bar edits are
// given to the point alone. Designated initializers must keep the order in which the structs
// declare their members.
constexpr s_SelectionKind kKinds[] = {
    {.row = {SEL_NONCIRCULAR_POINT, F::SlipSurface,
             kMoveablePoint | kPoint | kKeep | kOwnPoints | kLinePoint | kMovable | kSnaps |
                 kDistanceReference | kRefreshedOnDrop,
             M::ByFamily, P::SlipPoint, At::Point, V::SlipSurfacePoints, D::Point, 9, nullptr,
             nullptr, Mn::LinePoint, Pe::Default, e_PickClass::Point,
             &Cpp_AnalysisComputationData::GetSelectionFilterB},
     .ops = {.name = SlipPointName,
             .prompt = SlipPointPrompt,
             .toolTip = SlipPointTip,
             .page = SlipPointPage,
             .bar = NoncircularPointBar,
             .deletePoint = SlipSurfaceDeletePoint,
             .moveToXY = analysis_items::OwnPointMoveToXY,
             .nudge = sf::LinePointNudge,
             .applyToolBarValues = SlipSurfaceApplyToolBarValues,
             .startAddPointAtEnd = SlipSurfaceStartAddPointAtEnd,
             .moveByDistance = analysis_items::OwnPointMoveByDistance,
             .snapToPickedItem = analysis_items::OwnPointSnapToPickedItem,
             .moveToLine = analysis_items::OwnPointMoveToLine}},
    {.row = {SEL_SLIP_SURFACE_SEGMENT, F::SlipSurface,
             kSegment | kKeep | kOwnPoints | kLineSegment | kRedrawsView, M::ByFamily, P::None,
             At::Point, V::SlipSurface, D::Segment, 9, nullptr, nullptr, Mn::LineSegment,
             Pe::Default, e_PickClass::Segment, &Cpp_AnalysisComputationData::GetSelectionFilterA},
     .ops = {.name = SlipSegmentName,
             .prompt = SlipSegmentPrompt,
             .toolTip = SlipSegmentTip,
             .page = SlipSegmentPage,
             .bar = SlipSurfaceSegmentBar,
             .deleteSegment = SlipSurfaceDeleteSegment}},
};

// The defaults hold what both kinds share, so a handler that suits only one of them has to test
// the item's kind itself.
constexpr s_SelectionFamily kFamily{
    .row = {.family = F::SlipSurface, .highlight = SlipSurfaceHighlight},
    .defaults = {.information = sf::AnalysisInformation,
                 .targetExists = SlipSurfaceTargetExists,
                 .targetLine = SlipSurfaceTargetLine,
                 .deleteEntireLine = SlipSurfaceDeleteEntireLine,
                 .startInsertPoint = SlipSurfaceStartInsertPoint,
                 .startLineDrag = SlipSurfaceStartLineDrag,
                 .workingLine = SlipSurfaceWorkingLine,
                 .analysisRecord = SlipSurfaceAnalysisRecord},
    .kinds = kKinds,
};

}  // namespace slip_surface_family

// kFamily is constexpr at namespace scope and thus has internal linkage; other source files reach
// it through this function. It has static storage, so the reference stays valid for the whole run.
const s_SelectionFamily& SlipSurfaceFamily() { return slip_surface_family::kFamily; }
