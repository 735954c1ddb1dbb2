// The variable crack family: the points and segments of the crack's bottom and of the water in
// it, entered point by point. Its row, its kinds' rows and everything a selected item of the
// family does. The bottom's kinds carry kCrackBottom, the points kPoint.

#include "analysis/analysis_computation_data.h"
#include "core/point_xy.h"
#include "core/selection_kind_ids.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/base/display_bounds.h"
#include "editing/kinds/families.h"
#include "editing/selection/selection.h"
#include "editing/selection/selection_edit_support.h"
#include "editing/selection/selection_information.h"
#include "editing/selection/selection_page.h"
#include "editing/tools/crack_tool.h"
#include "editing/tools/selection_item_edits.h"
#include "graphics/point_symbols.h"
#include "model/data_set.h"
#include "model/derived_data.h"
#include "profile/crack.h"

namespace variable_crack_family {

using namespace family_rows;
using selection_edit::CrackListOf;
using selection_edit::CrackPointOf;
using selection_edit::MoveCrackPoint;
using selection_page::Page;

// Decides by the kind's flag and not by its number. The answer picks between the crack's and the
// water's option, constant and point list, so a new bottom kind must carry the flag.
bool OfBottom(const Cpp_Selection& item) { return SelectionKindHas(item.GetType(), kCrackBottom); }
bool IsPoint(const Cpp_Selection& item) { return SelectionKindHas(item.GetType(), kPoint); }

// A point gets one mark and a segment gets one at each end. A segment item on the last point has
// no successor and is marked once.
void Highlight(const Cpp_Selection& item, const RenderContext& rc) {
    const auto* p = item.Ref1<const Cpp_CrackPoint>();
    if (!p) return;
    DrawPointMark(rc, p->X(), p->Value());
    if (const Cpp_CrackPoint* q = IsPoint(item) ? nullptr : p->Next())
        DrawPointMark(rc, q->X(), q->Value());
}

// The kind's title, then the point (both points of a segment) with the depth or elevation the
// crack's (or its water's) option enters.
bool InformationPage(const Cpp_Selection& item, Page& page, Cpp_NameValueList&) {
    page.Title(FindSelectionKind(item.GetType())->title);
    const Cpp_Kliven4DataSet* ds = item.GetDataSet();
    const auto* p = item.Ref1<const Cpp_CrackPoint>();
    // Without a data set or a point the page keeps its title and still counts as filled.
    if (!ds || !p) return true;
    const Cpp_Crack& crack = ds->Analysis().GetCrack();
    const int option = OfBottom(item) ? crack.GetCrackOption() : crack.GetWaterOption();
    // Options 3 and 4 have their own label, and any other option falls to the last one. The
    // escaped question mark keeps the characters before the closing bracket from forming a
    // trigraph.
    const char* depth = option == 3 ? "Depth:" : option == 4 ? "Elevation (Y):" : "Y (????\?):";
    const Cpp_CrackPoint* second = IsPoint(item) ? nullptr : p->Next();
    // The second pointer is null for a point or at the end of the list, which ends the loop after
    // one pass. With option 3, a segment from (10, 3) to (20, 5) gives X 10, Depth 3, X 20, Depth
    // 5.
    for (const Cpp_CrackPoint* q : {p, second}) {
        if (!q) break;
        page.Value("X:", page.F().coordinate, q->X());
        page.Value(depth, page.F().coordinate, q->Value());
    }
    return true;
}

// The crack bar for the crack's bottom or its water, with the selected point's values.
bool Bar(const Cpp_Selection& item, ToolDialogBars& bars) {
    Cpp_Kliven4DataSet* ds = item.GetDataSet();
    Cpp_AnalysisComputationData* analysis = ds ? ds->AnalysisComputationData() : nullptr;
    // Without analysis data the bar is neither shown nor changed, yet the request counts as
    // handled.
    if (!analysis) return true;
    const bool crackList = OfBottom(item);
    const Cpp_CrackPoint* point =
        IsPoint(item) ? item.GetItemReferences().ref1.Get<const Cpp_CrackPoint>() : nullptr;
    const Cpp_Crack& crack = analysis->GetCrack();
    CmDialogBarCrackTool& bar = bars.crack;
    const int option = crackList ? crack.GetCrackOption() : crack.GetWaterOption();
    // Options 1 and 2 stand for one constant value, the others for points. Options 1 and 3 share
    // the second argument of SetCrackData below: option 3 passes true for it, false for constant
    // and 0.0 as the value.
    const bool constant = option == 1 || option == 2;
    // The radios first: the entry option of a selected point enables the kind for a constant
    // crack only.
    bar.variable_ = constant ? 0 : 1;
    bar.UpdateData(false);
    bars.Show(BarCrack, true, point ? 2 : 3);
    bar.SetCrackOrWaterMode(crackList);
    const double value =
        constant ? (crackList ? crack.GetCrackConstant() : crack.GetWaterConstant()) : 0.0;
    bar.SetCrackData(crackList, option == 1 || option == 3, constant, value,
                     crack.GetUnitWeightOfWater());
    // The point's values go in last, after the mode and the crack's data have been set. A segment
    // leaves point null and skips this step.
    if (point) bar.SetXAndValue(point->X(), point->Value());
    return true;
}

// The edits of this family use the result of CrackPointOf without testing it, so this check tells
// whether they have a point to work on.
bool TargetExists(const Cpp_Selection& item) { return CrackPointOf(item) != nullptr; }

// A point of the bottom: the crack bottom and the water levels follow.
bool BottomDeletePoint(const Cpp_Selection& item) {
    Cpp_Kliven4DataSet* ds = item.GetDataSet();
    CrackListOf(item)->DeletePoint(CrackPointOf(item));
    // From here on nothing may read the point through the item, because it has just been deleted.
    // The bottom is computed before the water levels.
    ComputeCrackBottom(*ds, nullptr);
    ComputeCrackWaterLevels(*ds);
    return true;
}

// Deleting a water point leaves the points of the crack bottom alone, so only the water levels are
// computed again.
bool WaterDeletePoint(const Cpp_Selection& item) {
    Cpp_Kliven4DataSet* ds = item.GetDataSet();
    CrackListOf(item)->DeletePoint(CrackPointOf(item));
    ComputeCrackWaterLevels(*ds);
    return true;
}

bool MoveToXY(const Cpp_Selection& item, double x, double y) {
    MoveCrackPoint(item, x, y);
    return true;
}

bool WheelEdit(const Cpp_Selection& item, const ToolContext& context, int delta, bool /*control*/,
               bool& repaint) {
    // The crack tool's wheel step: below 1 the delta subtracts it.
    Cpp_CrackPoint* point = CrackPointOf(item);
    const double step = context.Tool<CrackTool>().WheelStep();
    // With a value of 5 and a step of 0.5, a positive delta gives 5.5 and a negative one 4.5. The
    // size of delta does not matter, and zero counts as downward.
    const double value = point->Value() + (delta < 1 ? -step : step);
    // X is passed unchanged, so the wheel alters only the value. A refused move returns before the
    // display bounds, the repaint flag or the bars are touched.
    if (!MoveCrackPoint(item, point->X(), value)) return false;
    UpdateDisplayBoundsFromGeometry();
    repaint = true;
    // The bars are updated after the move so that they read the point's new value.
    item.UpdateToolBars(context.Bars());
    return true;
}

// Works from the absolute target in to and ignores the distances. The empty result is neither
// success nor refusal; the repaint flag tells the caller that the view is out of date.
std::optional<bool> Nudge(Cpp_Selection& item, ToolDialogBars& /*bars*/, double /*dx*/,
                          double /*dy*/, bool& repaint, s_tagTypePointXY& to) {
    Cpp_Kliven4DataSet* ds = item.GetDataSet();
    MoveCrackPoint(item, to.x, to.y);
    ds->SlopeGeometry().SetEnteredFlag(true);
    ComputeCrackWaterLevels(*ds);
    repaint = true;
    return std::nullopt;
}

bool ApplyToolBarValues(Cpp_Selection& item, const ToolContext& context, bool& /*clearSelection*/,
                        bool& repaint, bool& modified) {
    double x = 0;
    double value = 0;
    // If the bar gives no usable point, nothing moves and the flags keep the caller's values, but
    // the call still counts as handled.
    if (!context.Bars().crack.GetPoint(x, value)) return true;
    MoveCrackPoint(item, x, value);
    modified = repaint = true;
    return true;
}

// "Insert Point" on a segment.
void StartInsertPoint(const Cpp_Selection& item, const ToolContext& context) {
    // The crack, the point and the bottom flag must belong together: the flag tells the tool which
    // of the crack's two lists the point is in. The item needs a data set with analysis data.
    context.Tool<CrackTool>().StartInsertPoint(
        context, item.GetDataSet()->AnalysisComputationData()->GetCrack(), CrackPointOf(item),
        OfBottom(item));
    context.Bars().crack.SetEntryOption(4);
}

// The drag of a point.
bool StartLineDrag(const Cpp_Selection& item, const ToolContext& context, int x, int y) {
    // Hands the tool the same crack, point and bottom flag as an insertion, with the starting
    // position added.
    context.Tool<CrackTool>().StartDragPoint(
        context, item.GetDataSet()->AnalysisComputationData()->GetCrack(), CrackPointOf(item),
        OfBottom(item), x, y);
    return true;
}

bool SnapToPickedItem(Cpp_Selection& item, const s_tagTypePointXY& point) {
    // The display bounds are renewed only after an accepted move; a refused one leaves them as
    // they are and still returns true.
    if (MoveCrackPoint(item, point.x, point.y)) UpdateDisplayBoundsFromGeometry();
    return true;
}

// Holds what bottom and water points do alike. The delete and the nudge are missing because they
// differ between the two, and PointOps fills them in.
constexpr s_SelectionKindOps kPointOps{.moveToXY = MoveToXY,
                                       .wheelEdit = WheelEdit,
                                       .applyToolBarValues = ApplyToolBarValues,
                                       .startLineDrag = StartLineDrag,
                                       .snapToPickedItem = SnapToPickedItem};

// Works on a copy, so the shared set stays unchanged, and being constexpr it can be used in the
// constant table below. A null argument leaves that operation empty, as with the nudge of the
// water point.
constexpr s_SelectionKindOps PointOps(SelectionDeletePointOp deletePoint, SelectionNudgeOp nudge) {
    s_SelectionKindOps ops = kPointOps;
    ops.deletePoint = deletePoint;
    ops.nudge = nudge;
    return ops;
}

// Bottom and water rows are told apart by kCrackBottom, points and segments by kPoint. The
// functions above rely on these flags, so changing one in a row also changes the list, the labels
// and the marks used. The segments have a single operation of their own, the insertion of a point.
constexpr s_SelectionKind kKinds[] = {
    {.row = WithTexts({SEL_VARIABLE_CRACK_POINT, F::VariableCrack,
                       kMoveablePoint | kPoint | kKeep | kSnaps | kCrackBottom | kRefreshedOnDrop,
                       M::ByFamily, P::CrackPoint, At::Point, V::None, D::Point, 0,
                       "Variable crack bottom point", "Point defining bottom elevation of crack.",
                       Mn::LinePoint, Pe::Default},
                      nullptr, "Point Defining Irregular Crack Depth"),
     .ops = PointOps(BottomDeletePoint, Nudge)},
    {.row =
         WithTexts({SEL_VARIABLE_CRACK_SEGMENT, F::VariableCrack, kKeep | kCrackBottom, M::ByFamily,
                    P::None, At::Point, V::None, D::None, 0, "Variable crack bottom segment",
                    "Segment defining bottom elevation of crack.", Mn::LineSegment, Pe::Default},
                   nullptr, "Segment of Line Defining Irregular Crack Depth"),
     .ops = {.startInsertPoint = StartInsertPoint}},
    {.row = WithTexts(
         {SEL_VARIABLE_WATER_POINT, F::VariableCrack,
          kMoveablePoint | kPoint | kKeep | kSnaps | kRefreshedOnDrop, M::ByFamily, P::CrackPoint,
          At::Point, V::None, D::Point, 0, "Variable crack water surface point",
          "Point defining surface elevation of water in crack.", Mn::LinePoint, Pe::Default},
         nullptr, "Point Defining Irregular Crack Water Depth"),
     .ops = PointOps(WaterDeletePoint, nullptr)},
    {.row = WithTexts({SEL_VARIABLE_WATER_SEGMENT, F::VariableCrack, kKeep, M::ByFamily, P::None,
                       At::Point, V::None, D::None, 0, "Variable crack water surface segment",
                       "Segment defining surface elevation of water in crack.", Mn::LineSegment,
                       Pe::Default},
                      nullptr, "Segment of Line Defining Irregular Crack Water Depth"),
     .ops = {.startInsertPoint = StartInsertPoint}},
};

// Page, information, bar and target check are shared by the four kinds and work out the
// differences from the item's flags. The highlight belongs to the family's row, not to the
// defaults.
constexpr s_SelectionFamily kFamily{
    .row = {.family = F::VariableCrack, .highlight = Highlight},
    .defaults = {.page = InformationPage,
                 .information = sf::AnalysisInformation,
                 .bar = Bar,
                 .targetExists = TargetExists},
    .kinds = kKinds,
};

}  // namespace variable_crack_family

// Refers to a constant with static storage, so callers may keep the reference.
const s_SelectionFamily& VariableCrackFamily() { return variable_crack_family::kFamily; }
