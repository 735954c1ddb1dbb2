// The distributed load family: its row, the operations its kinds share, and its kinds' rows; the
// functions of its operations.

#include "editing/kinds/families.h"

#include "core/format_text.h"
#include "core/selection_kind_ids.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/selection/selection.h"
#include "editing/selection/selection_edit_support.h"
#include "editing/selection/selection_information.h"
#include "editing/selection/selection_names.h"
#include "editing/selection/selection_page.h"
#include "editing/tools/distributed_load_tool.h"
#include "editing/tools/selection_item_edits.h"
#include "graphics/graphics.h"
#include "graphics/render_context.h"
#include "loads/distributed_load_data.h"
#include "model/data_set.h"

#include <optional>
#include <string>
#include <utility>

namespace distributed_load_family {

namespace {

using namespace selection_edit;
using platform::InfoWindowService;
using selection_page::Page;

// The kind's name format, with the number of the load point (the interval's first).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
void DistributedLoadName(const Cpp_Selection& item, std::string& text) {
    // The number always comes from ref1, so an interval is named after its first point. The row is
    // used unchecked, which requires the item's kind to have one with a name format.
    selection_names::Format(text, FindSelectionKind(item.GetType())->nameFormat,
                            selection_names::NumberOfNode(item.GetItemReferences().ref1));
}
#pragma GCC diagnostic pop

// The prompts: ref1 is the load point (the interval's first).
void LoadPointPrompt(const Cpp_Selection& item, std::string& text) {
    // Without a load point the caller's text is left as it was.
    if (const auto* p = item.Ref1<const Cpp_DistributedLoadPoint>())
        text =
            FormatText("Distributed Load Point - X: %1.2f, Y: %1.2f, Normal: %1.2f, Shear: %1.2f",
                       p->X(), p->Y(), p->normalStress, p->shearStress);
}

// The interval's two points, or none when the interval has no second point.
std::pair<const Cpp_DistributedLoadPoint*, const Cpp_DistributedLoadPoint*>
IntervalOf(const Cpp_Selection& item) {
    // The second point is found through NextPoint on ref1; the item itself does not need to hold
    // it.
    const auto* p = item.Ref1<const Cpp_DistributedLoadPoint>();
    const Cpp_DistributedLoadPoint* q = p ? p->NextPoint() : nullptr;
    // Either both pointers are set or neither is, so callers need to test just the first. The last
    // point of a load has no successor and gives the empty pair.
    if (!q) return {nullptr, nullptr};
    return {p, q};
}

void LoadSegmentPrompt(const Cpp_Selection& item, std::string& text) {
    // Testing p is enough for q as well, because the pair is filled completely or not at all. With
    // no interval the text is unchanged.
    if (const auto [p, q] = IntervalOf(item); p)
        text = FormatText("Distributed Load Interval - 1st Pt. X: %1.2f, Y: %1.2f;  2nd Pt. "
                          "X: %1.2f, Y: %1.2f",
                          p->X(), p->Y(), q->X(), q->Y());
}

// Works on the same pair of points as the segment prompt, but reports the normal stress at each
// end in place of the coordinates.
void NormalIntervalPrompt(const Cpp_Selection& item, std::string& text) {
    if (const auto [p, q] = IntervalOf(item); p)
        text = FormatText("Distributed Load Interval - 1st Pt. Normal Stress: %1.2f, 2nd Pt. "
                          "Normal Stress: %1.2f",
                          p->normalStress, q->normalStress);
}

// The counterpart for shear; the normal stress of the same two points is left to the prompt above.
void ShearIntervalPrompt(const Cpp_Selection& item, std::string& text) {
    if (const auto [p, q] = IntervalOf(item); p)
        text = FormatText("Distributed Load Interval - 1st Pt. Shear Stress: %1.2f, 2nd Pt. "
                          "Shear Stress: %1.2f",
                          p->shearStress, q->shearStress);
}

// Only a load point has a tip.
bool LoadPointTip(const Cpp_Selection& item, std::string& text) {
    const auto* p = item.Ref1<const Cpp_DistributedLoadPoint>();
    // False reports that there is nothing to show, and the text is not touched.
    if (!p) return false;
    text = FormatText("Dist. Load\nX: %1.3f, Y: %1.3f\nNormal stress: %1.3f\nShear stress: %1.3f",
                      p->X(), p->Y(), p->normalStress, p->shearStress);
    return true;
}

// The page's title (the kind's) and stage row; the load point of the record.
const Cpp_DistributedLoadPoint* PageHead(const Cpp_Selection& item, Page& page) {
    // The title is set before anything can be found missing, so a page without a load point still
    // has its heading.
    page.Title(FindSelectionKind(item.GetType())->title);
    // The stage row depends on the data set, not on the kind, which is why both page functions get
    // it from here.
    if (selection_page::StageRowS1(item.GetDataSet()))
        page.Int("Data are for stage:", item.GetStage());
    // The result may be null; the callers test it and then stop after the heading.
    return item.Ref1<const Cpp_DistributedLoadPoint>();
}

bool LoadPointPage(const Cpp_Selection& item, Page& page, Cpp_NameValueList&) {
    const selection_page::s_Formats& f = page.F();
    const Cpp_DistributedLoadPoint* load = PageHead(item, page);
    // The page still counts as made, with the title and any stage row that PageHead has written.
    if (!load) return true;
    page.XY("", load->X(), load->Y(), f.coordinate);
    page.Value("Normal stress:", f.stress, load->normalStress);
    page.Value("Shear stress:", f.stress, load->shearStress);
    return true;
}

bool LoadIntervalPage(const Cpp_Selection& item, Page& page, Cpp_NameValueList&) {
    const selection_page::s_Formats& f = page.F();
    const Cpp_DistributedLoadPoint* load = PageHead(item, page);
    if (!load) return true;
    // This is null when the interval starts at the load's last point; the loop below deals with
    // that.
    const Cpp_DistributedLoadPoint* second = load->NextPoint();
    // The first entry is known to be set, so at least one point is listed. The pairs deduce a
    // plain character pointer for the label, which gives both entries the same type although the
    // two literals differ in length.
    for (const auto& [prefix, p] :
         {std::pair{"First point - ", load}, std::pair{"Second point - ", second}}) {
        // Only the second entry can be null, and then the page ends after the first point's rows.
        if (!p) break;
        page.XY(prefix, p->X(), p->Y(), f.coordinate);
        // The label is a character pointer and cannot be added to a literal, so it is made a
        // string first.
        page.Value(std::string(prefix) + "Normal stress:", f.stress, p->normalStress);
        page.Value(std::string(prefix) + "Shear stress:", f.stress, p->shearStress);
    }
    return true;
}

void DistributedLoadInformation(const Cpp_Selection& item, InfoWindowService& info) {
    // The loads are those of the stage that InfoStage picks for the item. An item without a data
    // set adds no information.
    if (Cpp_Kliven4DataSet* ds = item.GetDataSet())
        ds->DistributedLoads(InfoStage(item))
            ->AddInformation(info, item.GetType(), item.Ref1<const Cpp_DistributedLoadPoint>(),
                             ds->IsMultiStage());
}

// The normal (38) or shear (39) stresses of an interval, the kinds marked by the family.
void DistributedLoadHighlight(const Cpp_Selection& item, const RenderContext& rc) {
    // The flag is true for normal stresses; any other kind passed in is drawn with it false, the
    // shear case.
    if (const auto* p = item.Ref1<const Cpp_DistributedLoadPoint>())
        p->DrawHighlighted(rc, item.GetType() == SEL_NORMAL_LOAD_INTERVAL);
}

bool LoadPointBar(const Cpp_Selection& item, ToolDialogBars& bars) {
    const s_SelectionReferences& r = item.GetItemReferences();
    Cpp_Kliven4DataSet* ds = item.GetDataSet();
    // Showing the bar comes first and does not depend on the data; the fields are then filled from
    // whatever is available.
    bars.Show(BarDistributedLoad, true, 2);
    if (const auto* load = r.ref1.Get<const Cpp_DistributedLoadPoint>())
        bars.distributedLoad.SetLoadData(load->X(), load->Y(), load->normalStress,
                                         load->shearStress);
    // The piezometric line choice belongs to the stage's loads as a whole, not to the selected
    // point, so it is set even when the item has no point.
    if (ds)
        if (const Cpp_DistributedLoadData* loads = ds->DistributedLoads(item.GetStage()))
            bars.distributedLoad.EnableForPiezometricLine(loads->UsesPiezometricLine(),
                                                          loads->PiezometricLineNumber());
    return true;
}

bool LoadSegmentBar(const Cpp_Selection& /*item*/, ToolDialogBars& bars) {
    bars.Show(BarDistributedLoad, true, 3);
    // A segment has two ends with their own stresses, so the fields are zeroed and do not go on
    // showing the data of a point selected earlier.
    bars.distributedLoad.SetLoadData(0, 0, 0, 0);
    return true;
}

// The target is judged by its index in the load: a negative index means that the point is not
// there.
bool DistributedLoadTargetExists(const Cpp_Selection& item) { return LoadPointIndex(item) >= 0; }

bool DistributedLoadDeleteAll(const Cpp_Selection& item) {
    // False is returned only when the item has no load data at all; with load data the result is
    // true whatever the number of points.
    if (Cpp_DistributedLoadData* loads = DistributedLoadsOf(item)) {
        loads->DeleteAllPoints();
        return true;
    }
    return false;
}

bool DistributedLoadDeleteSegment(const Cpp_Selection& item) {
    // As a line's segment: a load of more than three points loses the segment's two end
    // points, a shorter one goes whole.
    Cpp_DistributedLoadData* loads = DistributedLoadsOf(item);
    // The item must refer to a load point here, since its successor is read at once.
    auto* start = item.Ref1<Cpp_DistributedLoadPoint>();
    // The second end is read before anything is deleted, because after the first deletion start
    // can no longer be asked for its successor.
    Cpp_DistributedLoadPoint* end = start->NextPoint();
    // The load's last point starts no segment, so nothing is removed and false is returned.
    if (!end) return false;
    // Taking two points from a load of three would leave one, which cannot form an interval. With
    // four points and the segment from 2 to 3 selected, points 1 and 4 remain and are joined by a
    // new interval.
    if (loads->Count() <= 3) {
        loads->DeleteAllPoints();
        return true;
    }
    DistributedLoadTool::DeletePoint(*loads, start);
    DistributedLoadTool::DeletePoint(*loads, end);
    return true;
}

bool DistributedLoadDeletePoint(const Cpp_Selection& item) {
    // The point is removed by its position in the load and not through ref1, so the item's
    // position has to be up to date.
    return DeleteLoadPointAt(item, item.GetItemPosition());
}

std::optional<bool> DistributedLoadNudge(Cpp_Selection& item, ToolDialogBars& /*bars*/,
                                         double /*dx*/, double /*dy*/, bool& /*repaint*/,
                                         s_tagTypePointXY& to) {
    // The target position arrives ready in to, so the separate steps dx and dy are not used. The
    // outcome of the move is not passed on; the empty optional gives no answer of its own.
    MoveLoadPoint(item, to.x, to.y);
    return std::nullopt;
}

// The bar's piezometric-line choice, or (a point) its point and stresses; a load taken from a
// piezometric line has no points left to select.
bool ApplyLoadBar(Cpp_Selection& item, const ToolContext& context, bool segment,
                  bool& clearSelection, bool& repaint, bool& modified) {
    ToolDialogBars& bars = context.Bars();
    auto* node = item.Ref1<Cpp_DistributedLoadPoint>();
    // Without an active load bar there are no values to apply: the flags stay as they are and the
    // call still returns true.
    if (!ActiveDistributedLoadBar(bars)) return true;
    // The item must have a data set and load data, as both are dereferenced. The flags are raised
    // only when the tool reports a change.
    if (context.Tool<DistributedLoadTool>().ApplyBarToSelectedPoint(
            bars, *item.GetDataSet(), *DistributedLoadsOf(item), node, segment, context.View()))
        modified = repaint = true;
    // This has to follow the call above, which may have removed the points. The index is therefore
    // asked for again and the node's own data is not read. The test runs whether or not a change
    // was reported, and a selection without a valid point is dropped.
    if (!node || LoadPointIndex(item) < 0) clearSelection = true;
    return true;
}

bool LoadPointApplyToolBarValues(Cpp_Selection& item, const ToolContext& context,
                                 bool& clearSelection, bool& repaint, bool& modified) {
    // False has the bar's point and stresses applied to the selected point.
    return ApplyLoadBar(item, context, false, clearSelection, repaint, modified);
}

bool LoadSegmentApplyToolBarValues(Cpp_Selection& item, const ToolContext& context,
                                   bool& clearSelection, bool& repaint, bool& modified) {
    // The same path as for a point, but with the segment flag set, so the tool knows that ref1
    // stands for an interval.
    return ApplyLoadBar(item, context, true, clearSelection, repaint, modified);
}

bool DistributedLoadWheelEdit(const Cpp_Selection& item, const ToolContext& context, int delta,
                              bool control, bool& repaint) {
    // The wheel step and the control state go to the tool unchanged, together with the point to
    // edit; the load data must exist.
    context.Tool<DistributedLoadTool>().WheelEditSelected(
        context, *DistributedLoadsOf(item), item.Ref1<Cpp_DistributedLoadPoint>(), delta, control);
    // A repaint is asked for after every wheel step, without checking whether the values changed.
    repaint = true;
    return true;
}

bool DistributedLoadStartAddPointAtEnd(const Cpp_Selection& item, const ToolContext& context) {
    // The tool is given the load data and the selected point, and carries on the adding from
    // there.
    context.Tool<DistributedLoadTool>().StartAddPointAtEnd(context, *DistributedLoadsOf(item),
                                                           item.Ref1<Cpp_DistributedLoadPoint>());
    return true;
}

// A point is inserted into a segment.
void LoadSegmentStartInsertPoint(const Cpp_Selection& item, const ToolContext& context) {
    // The first point of the segment tells the tool where the new one belongs in the order of the
    // load.
    context.Tool<DistributedLoadTool>().StartInsertPoint(context, *DistributedLoadsOf(item),
                                                         item.Ref1<Cpp_DistributedLoadPoint>());
    // The entry option is changed only while the load bar is active, and after the tool has
    // started. Construction lines differ here, as their bar is set in any state.
    if (ActiveDistributedLoadBar(context.Bars())) context.Bars().distributedLoad.SetEntryOption(4);
}

// A load point is dragged.
bool LoadPointStartLineDrag(const Cpp_Selection& item, const ToolContext& context, int x, int y) {
    // The start position is passed on as given; the load point tells the tool what is being
    // dragged.
    context.Tool<DistributedLoadTool>().StartDragPoint(context, *DistributedLoadsOf(item), x, y,
                                                       item.Ref1<Cpp_DistributedLoadPoint>());
    return true;
}

std::optional<bool> DistributedLoadMoveToLine(Cpp_Selection& item, const s_tagTypePointXY& p) {
    // The given point is the final position, already worked out by the caller. As with a nudge,
    // the result of the move is not returned.
    MoveLoadPoint(item, p.x, p.y);
    return std::nullopt;
}

bool DistributedLoadSnapToPickedItem(Cpp_Selection& item, const s_tagTypePointXY& point) {
    // Unlike the nudge and the move to a line, this returns whether the move succeeded.
    return MoveLoadPoint(item, point.x, point.y);
}

// No item is passed in: the scaling edited is the one for distributed loads in general, so the
// load point and both stress diagrams can share this function.
bool DistributedLoadScale() {
    return Cpp_Graphics::EditScaling(Cpp_Graphics::e_LoadScaling::DistributedLoads);
}

}  // namespace

using namespace family_rows;

// The name fields are null because names are built from nameFormat by the family's name function,
// so a new row needs a format with one %1ld. The load point alone sets its own page; the other
// three kinds fall back on the interval page. The two stress kinds are marked by the family and
// offer little beyond a prompt and scaling, while moving and bar edits stay with the point and
// segment kinds.
constexpr s_SelectionKind kKinds[] = {
    {.row = {.kind = SEL_LOAD_POINT,
             .family = F::DistributedLoad,
             .flags = kMoveablePoint | kKeep | kStageSuffix | kMovesToLine | kMovable | kSnaps |
                      kRefreshedOnDrop,
             .mark = M::Ref1,
             .point = P::LoadPoint,
             .position = At::Point,
             .display = V::LoadPoints,
             .deleteKey = D::Point,
             .dataChange = 0,
             .name = nullptr,
             .prompt = nullptr,
             .menu = Mn::LoadPoint,
             .promptEnd = Pe::Default,
             .nameFormat = "Distributed load pt. %1ld",
             .title = "Distributed Load Point"},
     .ops = {.prompt = LoadPointPrompt,
             .toolTip = LoadPointTip,
             .page = LoadPointPage,
             .bar = LoadPointBar,
             .targetExists = DistributedLoadTargetExists,
             .deletePoint = DistributedLoadDeletePoint,
             .wheelEdit = DistributedLoadWheelEdit,
             .nudge = DistributedLoadNudge,
             .applyToolBarValues = LoadPointApplyToolBarValues,
             .startAddPointAtEnd = DistributedLoadStartAddPointAtEnd,
             .startLineDrag = LoadPointStartLineDrag,
             .snapToPickedItem = DistributedLoadSnapToPickedItem,
             .moveToLine = DistributedLoadMoveToLine,
             .scale = DistributedLoadScale}},
    {.row = {.kind = SEL_LOAD_SEGMENT,
             .family = F::DistributedLoad,
             .flags = kStageSuffix,
             .mark = M::SegmentRef1,
             .point = P::None,
             .position = At::Point,
             .display = V::None,
             .deleteKey = D::None,
             .dataChange = 0,
             .name = nullptr,
             .prompt = nullptr,
             .menu = Mn::LoadSegment,
             .promptEnd = Pe::Default,
             .nameFormat = "Distributed load segment %1ld",
             .title = "Distributed Load Interval"},
     .ops = {.prompt = LoadSegmentPrompt,
             .bar = LoadSegmentBar,
             .targetExists = DistributedLoadTargetExists,
             .deleteSegment = DistributedLoadDeleteSegment,
             .applyToolBarValues = LoadSegmentApplyToolBarValues,
             .startInsertPoint = LoadSegmentStartInsertPoint}},
    {.row = {.kind = SEL_NORMAL_LOAD_INTERVAL,
             .family = F::DistributedLoad,
             .flags = kStageSuffix,
             .mark = M::ByFamily,
             .point = P::None,
             .position = At::Point,
             .display = V::LoadDiagram,
             .deleteKey = D::None,
             .dataChange = 0,
             .name = nullptr,
             .prompt = nullptr,
             .menu = Mn::None,
             .promptEnd = Pe::Default,
             .nameFormat = "Distributed normal load interval %1ld",
             .title = "Distributed Load Interval - Normal Stress Distribution"},
     .ops = {.prompt = NormalIntervalPrompt, .scale = DistributedLoadScale}},
    {.row = {.kind = SEL_SHEAR_LOAD_INTERVAL,
             .family = F::DistributedLoad,
             .flags = kStageSuffix,
             .mark = M::ByFamily,
             .point = P::None,
             .position = At::Point,
             .display = V::LoadShear,
             .deleteKey = D::None,
             .dataChange = 0,
             .name = nullptr,
             .prompt = nullptr,
             .menu = Mn::None,
             .promptEnd = Pe::Default,
             .nameFormat = "Distributed shear load interval %1ld",
             .title = "Distributed Load Interval - Shear Stress Distribution"},
     .ops = {.prompt = ShearIntervalPrompt, .scale = DistributedLoadScale}},
};

// The highlight serves the two kinds marked by the family. Information and deletion of all points
// are the same for every kind, so they are set once here.
constexpr s_SelectionFamily kFamily{
    .row = {.family = F::DistributedLoad, .highlight = DistributedLoadHighlight},
    .defaults = {.name = DistributedLoadName,
                 .page = LoadIntervalPage,
                 .information = DistributedLoadInformation,
                 .deleteAll = DistributedLoadDeleteAll},
    .kinds = kKinds,
};

}  // namespace distributed_load_family

const s_SelectionFamily& DistributedLoadFamily() { return distributed_load_family::kFamily; }
