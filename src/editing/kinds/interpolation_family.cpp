// The interpolation family: the nodes, points and triangles of the interpolation data sets (c/p
// ratios, pore water pressures, r-sub-u, undrained strengths, unit weights). Its row, its kinds'
// rows and everything a selected item of the family does.

#include "core/format_text.h"
#include "core/point_xy.h"
#include "core/selection_kind_ids.h"
#include "editing/bars/dialog_bar.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/kinds/families.h"
#include "editing/selection/selection.h"
#include "editing/selection/selection_edit_support.h"
#include "editing/selection/selection_page.h"
#include "editing/tools/interpolation_tool.h"
#include "editing/tools/selection_item_edits.h"
#include "graphics/prompts.h"
#include "model/data_set.h"
#include "platform/info_window.h"
#include "porepressure/interpolation_data.h"
#include "porepressure/interpolation_drawing.h"
#include "porepressure/triangle.h"
#include "porepressure/vertex.h"

namespace interpolation_family {

using namespace family_rows;
using selection_page::Page;

// What the nodes and points of one kind of data set say: the prompt for any material (point
// number, value, x, y) and for one (point number, material, value, x, y), the tool tip naming
// the material (point number, material, x, y, value) and a point's tip for any material (point
// number, x, y, value), and the kind of data set "Delete All" removes.
struct s_SetTexts {
    const char* promptAny;
    const char* promptOne;
    const char* tipOne;
    const char* tipAny;
    int setKind;
};

constexpr s_SetTexts kCpTexts{
    "Selected Interpolation Point %1d for Any Material - C/P: %1.2f, X: %1.2f, Y: %1.2f",
    "Selected Interpolation Point %1d for Material %1d - C/P: %1.2f, X: %1.2f, Y: %1.2f",
    "c/p Interp. Pt. No. %1d\nMaterial No. %1d\nX: %1.3f, Y: %1.3f\nc/p: %1.2f",
    "c/p Interp. Pt. No. %1d\nMaterial No.: ALL\nX: %1.3f, Y: %1.3f\nc/p: %1.2f", 5};
constexpr s_SetTexts kPressureTexts{
    "Interpolation Pt. %1d for Any Mat'l - Pressure: %1.2f, X: %1.2f, Y: %1.2f",
    "Interpolation Pt. %1d for Mat/'l %1d - Pressure: %1.2f, X: %1.2f, Y: %1.2f",
    "PWP Interp. Pt. No. %1d\nMaterial No. %1d\nX: %1.3f, Y: %1.3f\nU: %1.2f",
    "PWP Interp. Pt. No. %1d\nMaterial No.: ALL\nX: %1.3f, Y: %1.3f\nU: %1.2f", 1};
constexpr s_SetTexts kRuTexts{
    "Interpolation Pt. %1d for Any Mat/'l - R-sub-U: %1.3f, X: %1.2f, Y: %1.2f",
    "Interpolation Pt. %1d for Mat/'l %1d - R-sub-U: %1.3f, X: %1.2f, Y: %1.2f",
    "Ru Interp. Pt. No. %1d\nMaterial No. %1d\nX: %1.3f, Y: %1.3f\nru: %1.2f",
    "Ru Interp. Pt. No. %1d\nMaterial No.: ALL\nX: %1.3f, Y: %1.3f\nru: %1.2f", 2};
constexpr s_SetTexts kStrengthTexts{
    "Selected Interpolation Point %1d for Any Material - Strength: %1.2f, X: %1.2f, Y: %1.2f",
    "Selected Interpolation Point %1d for Material %1d - Strength: %1.2f, X: %1.2f, Y: %1.2f",
    "Su Interp. Pt. No. %1d\nMaterial No. %1d\nX: %1.3f, Y: %1.3f\nSu: %1.2f",
    "Su Interp. Pt. No. %1d\nMaterial No.: ALL\nX: %1.3f, Y: %1.3f\nSu: %1.2f", 3};
// The unit weights' kinds have no prompt ("Unrecognized selection"), and a tip for the node only.
constexpr s_SetTexts kUnitWeightTexts{
    nullptr, nullptr,
    "Unit wt. Interp. Pt. No. %1d\nMaterial No. %1d\nX: %1.3f, Y: %1.3f\nUnit wt.: %1.2f", nullptr,
    0};

// The page of a node or point below its kind's title: what its usage row names (null: no usage
// row), the label of its value, and whether it is an interpolation point of its own (its
// material row first).
struct s_VertexPage {
    const char* usage;
    const char* value;
    bool ownPoint = false;
};

constexpr s_VertexPage kCpNodePage{"c/p ratios", "c/p ratio"};
constexpr s_VertexPage kPressurePage{"pore water pressures", "Pore water pressure:"};
constexpr s_VertexPage kRuNodePage{"pore water pressures", "Pore water pressure coefficient:"};
constexpr s_VertexPage kStrengthNodePage{"shear strengths", "Undrained shear strength"};
constexpr s_VertexPage kStrengthPointPage{nullptr, "Undrained shear strength:", true};
constexpr s_VertexPage kUnitWeightNodePage{"unit weights", "Unit weight:"};
constexpr s_VertexPage kUnitWeightPointPage{nullptr, "Unit weight:", true};

const Cpp_InterpolationDataSet* SetOf(const Cpp_Selection& item) {
    return item.GetItemReferences().ref1.Get<const Cpp_InterpolationDataSet>();
}
const Cpp_VERTEX* VertexOf(const Cpp_Selection& item) {
    return item.GetItemReferences().ref2.Get<const Cpp_VERTEX>();
}

// The kind's name format: the point and node kinds give the point and the material, the
// triangle kinds only the material.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
void Name(const Cpp_Selection& item, std::string& text) {
    const s_SelectionKindRow* row = FindSelectionKind(item.GetType());
    if (!row || !row->nameFormat) return;
    const Cpp_InterpolationDataSet* set = SetOf(item);
    const int material = set ? set->Material() : 0;
    const Cpp_VERTEX* vertex = VertexOf(item);
    if (row->flags & kTriangle)
        text = FormatText(row->nameFormat, material);
    else
        text = FormatText(row->nameFormat, vertex && set ? set->NumberOf(*vertex) : 0, material);
}

// The first text for any material (m = 0), the second for one. The texts give the value stored
// (a pressure point's pressure, while its set shows heads too), as the tip and the pages do.
template <const s_SetTexts& kTexts>
void Prompt(const Cpp_Selection& item, std::string& text) {
    const Cpp_InterpolationDataSet* set = SetOf(item);
    const Cpp_VERTEX* point = VertexOf(item);
    if (!set || !point) return;
    const int m = set->Material();
    text = m == 0 ? FormatText(kTexts.promptAny, set->NumberOf(*point), point->FirstValue(),
                               point->X(), point->Y())
                  : FormatText(kTexts.promptOne, set->NumberOf(*point), m, point->FirstValue(),
                               point->X(), point->Y());
}

// A node's tip always names the material; a point's says "ALL" for material 0.
template <const s_SetTexts& kTexts, bool kOfPoint>
bool Tip(const Cpp_Selection& item, std::string& text) {
    const Cpp_InterpolationDataSet* set = SetOf(item);
    const Cpp_VERTEX* point = VertexOf(item);
    if (!set || !point) return false;
    const int m = set->Material();
    if constexpr (kOfPoint) {
        if (m == 0) {
            text = FormatText(kTexts.tipAny, set->NumberOf(*point), point->X(), point->Y(),
                              point->FirstValue());
            return true;
        }
    }
    text = FormatText(kTexts.tipOne, set->NumberOf(*point), m, point->X(), point->Y(),
                      point->FirstValue());
    return true;
}
#pragma GCC diagnostic pop

void UsageRow(Page& page, const char* usage, int material) {
    page.Text("Usage:",
              material != 0
                  ? FormatText("Used to interpolate %s in material %1d ONLY", usage, material)
                  : FormatText("Used to interpolate %s in any/all materials", usage));
}

template <const s_VertexPage& kPage>
bool VertexPage(const Cpp_Selection& item, Page& page, Cpp_NameValueList&) {
    const Cpp_InterpolationDataSet* set = SetOf(item);
    const Cpp_VERTEX* vertex = VertexOf(item);
    const int material = set ? set->Material() : 0;
    page.Title(FindSelectionKind(item.GetType())->title);
    if (kPage.ownPoint)
        page.Text("Material number:",
                  material != 0 ? FormatText("%1d", material) : "Used for any material");
    if (vertex) page.Int("Point number:", set ? set->NumberOf(*vertex) : vertex->Number());
    if (kPage.usage) UsageRow(page, kPage.usage, material);
    if (!vertex) return true;
    page.XY("", vertex->X(), vertex->Y(), page.F().coordinate);
    page.Value(kPage.value, page.F().stress, vertex->FirstValue());
    return true;
}

bool TrianglePage(const Cpp_Selection& item, Page& page, Cpp_NameValueList&) {
    const Cpp_Kliven4DataSet* ds = item.GetDataSet();
    const Cpp_InterpolationDataSet* set = SetOf(item);
    page.Title(FindSelectionKind(item.GetType())->title);
    if (ds && (ds->IsMultiStage() || !ds->InterpolationData(2)->DataSets().empty()))
        page.Int("Data are for stage:", item.GetStage());
    UsageRow(page, "values", set ? set->Material() : 0);
    return true;
}

// The pressure, r-sub-u and strength points and triangles that keep their references.
void Information(const Cpp_Selection& item, platform::InfoWindowService& info) {
    const s_SelectionReferences& r = item.GetItemReferences();
    if (r.ref1)
        AddInterpolationInformation(info, *r.ref1.Get<Cpp_InterpolationDataSet>(),
                                    r.ref2.Get<const Cpp_VERTEX>(),
                                    r.ref3.Get<const Cpp_Triangle>());
}

bool PointBar(const Cpp_Selection& item, ToolDialogBars& bars) {
    const Cpp_InterpolationDataSet* set = SetOf(item);
    const Cpp_VERTEX* vertex = VertexOf(item);
    if (!set) return true;
    // The kind first, so that the bar labels its value for it.
    const bool head = set->Kind() == 1 && set->GetOptionFlag();
    bars.interpolation.SetInterpolationKind(set->Kind(), head);
    bars.Show(BarInterpolation, true, 2);
    if (vertex)
        bars.interpolation.SetPointData(set->NumberOf(*vertex), vertex->X(), vertex->Y(),
                                        set->Material(),
                                        head ? vertex->SecondValue() : vertex->FirstValue());
    return true;
}

bool NodeBar(const Cpp_Selection& /*item*/, ToolDialogBars& /*bars*/) { return false; }

bool PointTargetExists(const Cpp_Selection& item) {
    return selection_edit::InterpolationVertexHeld(item);
}

bool SetTargetExists(const Cpp_Selection& item) {
    return selection_edit::InterpolationSetOf(item) != nullptr;
}

template <const s_SetTexts& kTexts>
bool DeleteAll(const Cpp_Selection& item) {
    Cpp_InterpolationData* data = selection_edit::InterpolationOf(item);
    if (!data || !data->MayEditPoints(kTexts.setKind)) return false;
    data->DeleteDataSetsOfKind(kTexts.setKind);
    return true;
}

bool DeletePoint(const Cpp_Selection& item) {
    return selection_edit::DeleteInterpolationPointAt(item, item.GetItemPosition());
}

bool DeletePointAt(const Cpp_Selection& item, const s_tagTypePointXY& at) {
    return selection_edit::DeleteInterpolationPointAt(item, at);
}

bool MoveToXY(const Cpp_Selection& item, double x, double y) {
    return selection_edit::MoveInterpolationPoint(item, x, y);
}

bool WheelEdit(const Cpp_Selection& item, const ToolContext& context, int delta, bool /*control*/,
               bool& repaint) {
    // The interpolation tools' step: 10 for a pressure (1 for a head in head mode).
    Cpp_InterpolationDataSet* set = selection_edit::InterpolationSetOf(item);
    if (!set || !selection_edit::InterpolationVertexHeld(item)) return false;
    auto* vertex = item.Ref2<Cpp_VERTEX>();
    if (!context.Tool<InterpolationTool>().WheelChangeValue(*item.GetDataSet(), context.Bars(),
                                                            *set, vertex, delta))
        return false;
    repaint = true;
    return true;
}

// Why an arrow key left the point where it was, on the status line.
constexpr const char* kNudgeOntoAnotherPoint =
    "Point not moved: another interpolation point is at its new place.";
constexpr const char* kNudgeWouldInvert =
    "Point not moved: its triangles would become inverted (No to re-triangulating).";
constexpr const char* kNudgePointGone = "Point not moved: it is no longer in its data set.";

// The arrow-key step. In a dense set a step of a pixel often reaches past the neighbours: the
// user is asked about the inverted triangles, and a No keeps the point. A point that stays
// counts as no change, and the status line says why (the item's prompt would hide it).
std::optional<bool> Nudge(Cpp_Selection& item, ToolDialogBars& /*bars*/, double /*dx*/,
                          double /*dy*/, bool& /*repaint*/, s_tagTypePointXY& to) {
    Cpp_InterpolationDataSet* set = selection_edit::InterpolationSetOf(item);
    if (!set || !selection_edit::InterpolationVertexHeld(item)) {
        SetStatusText(true, kNudgePointGone);
        return false;
    }
    if (set->HasOtherVertexAt(to.x, to.y, item.Ref2<const Cpp_VERTEX>())) {
        SetStatusText(true, kNudgeOntoAnotherPoint);
        return false;
    }
    // Points that stay with their point file: the status line says so already.
    if (!InterpolationTool::MayChangePoints(*item.GetDataSet(), *set)) return false;
    // What counts is where the point is after: the answer is false as well when the set had
    // to be triangulated again and could not be (the point stands at its new place all the same).
    selection_edit::MoveInterpolationPoint(item, to.x, to.y);
    if (!selection_edit::InterpolationVertexHeld(item)) {
        SetStatusText(true, kNudgePointGone);
        return false;
    }
    const auto* vertex = item.Ref2<const Cpp_VERTEX>();
    if (vertex->X() != to.x || vertex->Y() != to.y) {
        SetStatusText(true, kNudgeWouldInvert);
        return false;
    }
    return std::nullopt;
}

bool ApplyToolBarValues(Cpp_Selection& item, const ToolContext& context, bool& /*clearSelection*/,
                        bool& repaint, bool& modified) {
    // The point moves to the bar's X and Y first, then takes its value (a total head in head
    // mode). A field left as the bar showed it is no change: Enter on an unchanged bar changes
    // nothing, and the point stays selected.
    Cpp_InterpolationDataSet* set = selection_edit::InterpolationSetOf(item);
    if (!set || !selection_edit::InterpolationVertexHeld(item)) return true;
    auto* vertex = item.Ref2<Cpp_VERTEX>();
    int number = 0, material = 0;
    double x = 0, y = 0, value = 0;
    if (!context.Bars().interpolation.GetPointData(number, x, y, material, value)) return true;
    const bool moved = !BarShowsValue(x, vertex->X()) || !BarShowsValue(y, vertex->Y());
    // Points that stay with their point file keep what they were, and the bar shows it again.
    if ((moved || !BarShowsValue(value, InterpolationTool::ShownValue(*set, *vertex))) &&
        !InterpolationTool::MayChangePoints(*item.GetDataSet(), *set)) {
        PointBar(item, context.Bars());
        return true;
    }
    if (moved) {
        // Not onto another point; No to the question about turned triangles keeps it.
        if (!selection_edit::MoveInterpolationPoint(item, x, y) || vertex->X() != x ||
            vertex->Y() != y)
            return true;
        modified = true;
    }
    if (!BarShowsValue(value, InterpolationTool::ShownValue(*set, *vertex))) {
        if (!InterpolationTool::StoreShownValue(*item.GetDataSet(), *set, *vertex, value))
            return true;
        modified = true;
    }
    repaint = modified;
    return true;
}

bool SnapToPickedItem(Cpp_Selection& item, const s_tagTypePointXY& point) {
    return selection_edit::MoveInterpolationPoint(item, point.x, point.y);
}

// The operations of the three shapes: a node, a point (with the label of its value, and of its
// total head where the set holds heads) and a triangle.
template <const s_SetTexts& kTexts>
constexpr s_SelectionKindOps NodeOps(SelectionPageOp page) {
    return {.prompt = Prompt<kTexts>,
            .toolTip = Tip<kTexts, false>,
            .page = page,
            .bar = NodeBar,
            .targetExists = SetTargetExists};
}

template <const s_SetTexts& kTexts>
constexpr s_SelectionKindOps PointOps(SelectionPageOp page, const char* valueLabel,
                                      const char* headValueLabel = nullptr) {
    return {.prompt = Prompt<kTexts>,
            .toolTip = Tip<kTexts, true>,
            .page = page,
            .information = Information,
            .bar = PointBar,
            .targetExists = PointTargetExists,
            .deleteAll = DeleteAll<kTexts>,
            .deletePoint = DeletePoint,
            .deletePointAt = DeletePointAt,
            .moveToXY = MoveToXY,
            .wheelEdit = WheelEdit,
            .nudge = Nudge,
            .applyToolBarValues = ApplyToolBarValues,
            .snapToPickedItem = SnapToPickedItem,
            .valueLabel = valueLabel,
            .headValueLabel = headValueLabel};
}

constexpr s_SelectionKindOps kTriangleOps{.prompt = sf::NoText,
                                          .page = TrianglePage,
                                          .information = Information,
                                          .targetExists = SetTargetExists};

// The c/p ratio's point and triangle have no information window, and its point no wheel edit.
constexpr s_SelectionKindOps WithoutInformation(s_SelectionKindOps ops) {
    ops.information = nullptr;
    ops.wheelEdit = nullptr;
    return ops;
}

constexpr s_SelectionKind kKinds[] = {
    {.row = WithTexts({SEL_CP_NODE, F::Interpolation, kMoveablePoint | kInterpolation, M::Ref2,
                       P::None, At::Point, V::OtherPoints, D::None, 0, nullptr, nullptr, Mn::None,
                       Pe::Default},
                      "C/P interpolation pt. %1d for mat'l %1d", "c/p Ratio Interpolation Point"),
     .ops = NodeOps<kCpTexts>(VertexPage<kCpNodePage>)},
    {.row = WithTexts({SEL_CP_POINT, F::Interpolation,
                       kMoveablePoint | kPoint | kInterpolation | kKeep | kSnaps, M::ByFamily,
                       P::Vertex, At::Point, V::OtherPoints, D::Point, 0, nullptr, nullptr,
                       Mn::InterpolationPoint, Pe::Default},
                      "C/P interpolation pt. %1d for mat'l %1d"),
     .ops = WithoutInformation(PointOps<kCpTexts>(nullptr, "c/p ratio"))},
    {.row = WithTexts({SEL_CP_TRIANGLE, F::Interpolation, kInterpolation | kKeep | kTriangle,
                       M::ByFamily, P::None, At::Point, V::Triangles, D::None, 0, nullptr, nullptr,
                       Mn::Information, Pe::Default},
                      "C/P interpolation triangle for mat'l %1d",
                      "Triangle for Interpolating c/p Ratios"),
     .ops = WithoutInformation(kTriangleOps)},
    {.row = WithTexts(
         {SEL_PRESSURE_NODE, F::Interpolation, kMoveablePoint | kInterpolation, M::Ref2, P::None,
          At::Point, V::PressurePoints, D::None, 0, nullptr, nullptr, Mn::None, Pe::Default},
         "Pressure interpolation pt. %1d for mat'l %1d", "Pressure Interpolation Point"),
     .ops = NodeOps<kPressureTexts>(VertexPage<kPressurePage>)},
    {.row = WithTexts({SEL_PRESSURE_TRIANGLE, F::Interpolation, kInterpolation | kKeep | kTriangle,
                       M::ByFamily, P::None, At::Point, V::Triangles, D::None, 0, nullptr, nullptr,
                       Mn::Information, Pe::Default},
                      "Pressure interpolation triangle for mat'l %1d",
                      "Triangle for Interpolating Pore Water Pressure Values"),
     .ops = kTriangleOps},
    {.row =
         WithTexts({SEL_PRESSURE_POINT, F::Interpolation,
                    kMoveablePoint | kPoint | kInterpolation | kKeep | kSnaps, M::ByFamily,
                    P::Vertex, At::Point, V::PressurePoints, D::Point, 0, nullptr, nullptr,
                    Mn::InterpolationHeads, Pe::Default},
                   "Pressure interpolation pt. %1d for mat'l %1d", "Pressure Interpolation Point"),
     .ops = PointOps<kPressureTexts>(VertexPage<kPressurePage>, "Pore water pressure",
                                     "Total hydraulic head")},
    {.row = WithTexts({SEL_RSUBU_NODE, F::Interpolation, kMoveablePoint | kInterpolation, M::Ref2,
                       P::None, At::Point, V::RuPoints, D::None, 0, nullptr, nullptr, Mn::None,
                       Pe::Default},
                      "R-sub-U interpolation pt. %1d for mat'l %1d",
                      "Pore Pressure Coefficient (ru) Interpolation Point"),
     .ops = NodeOps<kRuTexts>(VertexPage<kRuNodePage>)},
    {.row = WithTexts({SEL_RSUBU_POINT, F::Interpolation,
                       kMoveablePoint | kPoint | kInterpolation | kKeep | kSnaps, M::ByFamily,
                       P::Vertex, At::Point, V::RuPoints, D::Point, 0, nullptr, nullptr,
                       Mn::InterpolationPoint, Pe::Default},
                      "R-sub-U interpolation pt. %1d for mat'l %1d"),
     .ops = PointOps<kRuTexts>(nullptr, "Pore pressure coefficient (r-sub-u)")},
    {.row = WithTexts({SEL_RSUBU_TRIANGLE, F::Interpolation, kInterpolation | kKeep | kTriangle,
                       M::ByFamily, P::None, At::Point, V::Triangles, D::None, 0, nullptr, nullptr,
                       Mn::Information, Pe::Default},
                      "R-sub-U interpolation triangle for mat'l %1d",
                      "Triangle for Interpolating Pore Pressure Coefficient (ru) Values"),
     .ops = kTriangleOps},
    {.row = WithTexts({SEL_STRENGTH_NODE, F::Interpolation, kMoveablePoint | kInterpolation,
                       M::Ref2, P::None, At::Point, V::StrengthPoints, D::None, 0, nullptr, nullptr,
                       Mn::None, Pe::Default},
                      "Strength (Su) interpolation pt. %1d for mat'l %1d",
                      "Shear Strength (Su) Interpolation Point"),
     .ops = NodeOps<kStrengthTexts>(VertexPage<kStrengthNodePage>)},
    {.row = WithTexts({SEL_STRENGTH_POINT, F::Interpolation,
                       kMoveablePoint | kPoint | kInterpolation | kKeep | kSnaps, M::ByFamily,
                       P::Vertex, At::Point, V::StrengthPoints, D::Point, 0, nullptr, nullptr,
                       Mn::InterpolationPoint, Pe::Default},
                      "Strength (Su) interpolation pt. %1d for mat'l %1d",
                      "Undrained Shear Strength Interpolation Point"),
     .ops = PointOps<kStrengthTexts>(VertexPage<kStrengthPointPage>, "Undrained strength")},
    {.row = WithTexts({SEL_STRENGTH_TRIANGLE, F::Interpolation, kInterpolation | kKeep | kTriangle,
                       M::ByFamily, P::None, At::Point, V::Triangles, D::None, 0, nullptr, nullptr,
                       Mn::Information, Pe::Default},
                      "Strength (Su) interpolation triangle for mat'l %1d",
                      "Triangle for Interpolating Shear Strength (Su) Values"),
     .ops = kTriangleOps},
    // The unit weights' kinds have texts only.
    {.row = WithTexts({SEL_UNIT_WEIGHT_NODE, F::Interpolation, kMoveablePoint, M::Ref2, P::None,
                       At::Point, V::None, D::None, 0, nullptr, nullptr, Mn::None, Pe::Default},
                      "Unit weight interpolation pt. %1d for mat'l %1d",
                      "Unit Weight Interpolation Point"),
     .ops = {.toolTip = Tip<kUnitWeightTexts, false>, .page = VertexPage<kUnitWeightNodePage>}},
    {.row = WithTexts(
         {SEL_UNIT_WEIGHT_POINT, F::Interpolation, kMoveablePoint, M::ByFamily, P::None, At::Point,
          V::None, D::None, 0, nullptr, nullptr, Mn::None, Pe::Default},
         "Unit weight interpolation pt. %1d for mat'l %1d", "Unit Weight Interpolation Point"),
     .ops = {.page = VertexPage<kUnitWeightPointPage>}},
    {.row = WithTexts({SEL_UNIT_WEIGHT_TRIANGLE, F::Interpolation, kTriangle, M::ByFamily, P::None,
                       At::Point, V::None, D::None, 0, nullptr, nullptr, Mn::None, Pe::Default},
                      "Unit weight interpolation triangle for mat'l %1d",
                      "Triangle for Interpolating Unit Weights"),
     .ops = {.page = TrianglePage}},
};

constexpr s_SelectionFamily kFamily{
    .row = {.family = F::Interpolation},
    .defaults = {.name = Name},
    .kinds = kKinds,
};

}  // namespace interpolation_family

const s_SelectionFamily& InterpolationFamily() { return interpolation_family::kFamily; }
