// The piezometric line family: a point (ref2), segment (from ref2) or number label of a
// piezometric line (ref1) of the item's stage, with its texts, highlight, information, bar,
// deletes, edits and point tools. No line is marked as a phreatic surface.

#include "editing/kinds/families.h"

#include "core/format_text.h"
#include "core/point_xy.h"
#include "core/selection_kind_ids.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/base/cursor_modes.h"
#include "editing/input/pending_moves.h"
#include "editing/kinds/line_items.h"
#include "editing/kinds/numbered_line_ops.h"
#include "editing/selection/selection.h"
#include "editing/selection/selection_edit_support.h"
#include "editing/selection/selection_page.h"
#include "editing/selection/selection_texts.h"
#include "editing/tools/piezometric_tool.h"
#include "editing/tools/selection_item_edits.h"
#include "graphics/line.h"
#include "graphics/render_context.h"
#include "model/data_set.h"
#include "platform/device_context.h"
#include "porepressure/piezometric_drawing.h"
#include "porepressure/piezometric_line.h"

namespace piezometric_line_family {

namespace {

using selection_edit::LineListOf;
using selection_edit::LineOf;
using selection_edit::MoveLinePoint;
using selection_edit::PointOf;
using selection_texts::LineNumber;
using selection_texts::NodeNumber;

// The selected point, or for a segment the point it starts from. It can be null: the prompt, tips
// and pages test it before reading, while PiezometricLineInformation passes it on as it is.
const Cpp_PointXY* SelectedPoint(const Cpp_Selection& item) {
    return item.Ref2<const Cpp_PointXY>();
}

// Folds the stage to 1 or 2: 2 stays 2, and other values such as 0 or 3 become 1. It serves the
// look, the information and the add-point tool; the tips and pages print the item's stage
// unfolded.
int StageOf(const Cpp_Selection& item) { return item.GetStage() == 2 ? 2 : 1; }

void PiezometricPointName(const Cpp_Selection& item, std::string& text) {
    const s_SelectionReferences& r = item.GetItemReferences();
    text =
        FormatText("Piezometric line pt. %1ld (line %1ld)", NodeNumber(r.ref2), LineNumber(r.ref1));
}

// Names only the line, so all segments of one line have the same name; the tip and the page tell
// them apart by segment number.
void PiezometricSegmentName(const Cpp_Selection& item, std::string& text) {
    text = FormatText("Piezometric line %1ld", LineNumber(item.GetItemReferences().ref1));
}

void PiezometricLabelName(const Cpp_Selection& item, std::string& text) {
    text = FormatText("Number label for piezometric line %1ld",
                      LineNumber(item.GetItemReferences().ref1));
}

// Without a point the text is left untouched. The point's number is cast to long because the
// format has %ld for both numbers.
void PiezometricPointPrompt(const Cpp_Selection& item, std::string& text) {
    const s_SelectionReferences& r = item.GetItemReferences();
    if (const Cpp_PointXY* point = SelectedPoint(item))
        text = FormatText("Selected Point %1ld on Piezometric Line %1ld - X: %1.2f, Y: %1.2f",
                          static_cast<long>(point->Number()), LineNumber(r.ref1), point->X(),
                          point->Y());
}

void PiezometricSegmentPrompt(const Cpp_Selection& item, std::string& text) {
    text = FormatText("Selected Piezometric Line %1ld", LineNumber(item.GetItemReferences().ref1));
}

void PiezometricLabelPrompt(const Cpp_Selection& item, std::string& text) {
    text = FormatText("Selected Number Label for Piezometric Line %1ld",
                      LineNumber(item.GetItemReferences().ref1));
}

// False means there is no tip, and the text is then unchanged. Here the line number is cast down
// to int to suit %d. Coordinates have three decimals against two in the prompt: 12.5 shows as
// 12.500 here and 12.50 there.
bool PiezometricPointTip(const Cpp_Selection& item, std::string& text) {
    const Cpp_PointXY* point = SelectedPoint(item);
    if (!point) return false;
    text = FormatText("Piez. Pt. No. %1d\nLine No. %1d\nX: %1.3f, Y: %1.3f", point->Number(),
                      static_cast<int>(LineNumber(item.GetItemReferences().ref1)), point->X(),
                      point->Y());
    return true;
}

// Needs both line and point. A segment has no number of its own: it shows that of its starting
// point, so the segment that begins at point 3 is segment 3.
bool PiezometricSegmentTip(const Cpp_Selection& item, std::string& text) {
    const Cpp_PointXY* point = SelectedPoint(item);
    const auto* line = item.Ref1<const Cpp_PiezometricLine>();
    if (!line || !point) return false;
    // The stage line appears only for multi-stage data; an item without a data set gets the
    // shorter text.
    const bool multiStage = item.GetDataSet() && item.GetDataSet()->IsMultiStage();
    text = multiStage
               ? FormatText("Piezometric line no. %1d\nStage %1d\nSegment %1d\nFluid "
                            "unit weight: %1.2f",
                            line->GetNumber(), item.GetStage(), point->Number(), line->UnitWeight())
               : FormatText("Piezometric line no. %1d\nSegment %1d\nFluid unit weight: "
                            "%1.2f",
                            line->GetNumber(), point->Number(), line->UnitWeight());
    return true;
}

// The title and the stage row every piezometric page begins with; the line, or null.
const Cpp_PiezometricLine* PageHead(const Cpp_Selection& item, selection_page::Page& page,
                                    const char* title) {
    // Title and stage row are written before the line is looked at, so a page whose line is
    // missing still has its head. Callers must test the returned pointer before they read from it.
    page.Title(title);
    if (selection_page::StageRowS1(item.GetDataSet()))
        page.Int("Data are for stage:", item.GetStage());
    return item.Ref1<const Cpp_PiezometricLine>();
}

bool PiezometricPointPage(const Cpp_Selection& item, selection_page::Page& page,
                          Cpp_NameValueList&) {
    const Cpp_PiezometricLine* water = PageHead(item, page, "Piezometric Line Point");
    const Cpp_PointXY* point = SelectedPoint(item);
    // With the line or point gone the page ends after its head, yet still counts as filled, hence
    // true.
    if (!water || !point) return true;
    page.Int("Point number:", point->Number());
    page.Int("Line number:", water->GetNumber());
    page.XY("", point->X(), point->Y(), "%1.2f");
    page.Value("Unit weight of fluid:", "%1.2f", water->UnitWeight());
    return true;
}

bool PiezometricSegmentPage(const Cpp_Selection& item, selection_page::Page& page,
                            Cpp_NameValueList&) {
    const Cpp_PiezometricLine* water = PageHead(item, page, "Piezometric Line Segment");
    const Cpp_PointXY* point = SelectedPoint(item);
    // The end point is tested too, because Ends below dereferences it: the last point of a line
    // has no next one and so starts no segment.
    if (!water || !point || !point->Next()) return true;
    page.Int("Line number:", water->GetNumber());
    page.Int("Segment number:", point->Number());
    // The format comes from the page's own set, unlike the fixed two decimals of the point page.
    page.Value("Unit weight of fluid:", page.F().unitWeight, water->UnitWeight());
    page.Ends(*point, *point->Next());
    return true;
}

bool PiezometricLabelPage(const Cpp_Selection& item, selection_page::Page& page,
                          Cpp_NameValueList&) {
    const Cpp_PiezometricLine* water = PageHead(item, page, "Piezometric Line number (label)");
    if (water) page.Int("Line number:", water->GetNumber());
    return true;
}

// The number label, the family's one kind marked by its family.
void PiezometricLabelHighlight(const Cpp_Selection& item, const RenderContext& rc) {
    platform::DeviceContext& dc = rc.Dc();
    // The frame is a screen aid only, so nothing is drawn when the context renders elsewhere.
    if (!rc.OnScreen()) return;
    const auto* line = item.Ref1<const Cpp_Line>();
    if (!line) return;
    line_items::LabelFrameHighlight(dc, line, line->LabelFrame(), kPiezometricLabelFrame);
}

// Does nothing without a line. The last argument is true for multi-stage data, and also for
// single-stage data whose stage 2 list holds a line; a missing data set makes it false, as ds is
// tested first.
void PiezometricLineInformation(const Cpp_Selection& item, platform::InfoWindowService& info) {
    const s_SelectionReferences& r = item.GetItemReferences();
    const Cpp_Kliven4DataSet* ds = item.GetDataSet();
    if (r.ref1)
        AddPiezometricInformation(
            info, *r.ref1.Get<const Cpp_PiezometricLine>(), item.GetType(), SelectedPoint(item),
            StageOf(item), ds && (ds->IsMultiStage() || ds->PiezometricLines(2)->Count() > 0));
}

// Empties the whole list the item belongs to, not just the selected line. False means no list was
// found and nothing was cleared.
bool PiezometricLineDeleteAll(const Cpp_Selection& item) {
    if (Cpp_LineList* list = LineListOf(item)) {
        list->Clear();
        return true;
    }
    return false;
}

// What the piezometric line's point tools and bar differ in (numbered_line_ops.h); the look is
// that of the item's stage.
struct PiezometricLines {
    using Line = Cpp_PiezometricLine;
    using Value = double;
    static constexpr int kLineKind = LINEKIND_PIEZOMETRIC;
    static constexpr int kSplitMode = CursorModeSplitPiezometricLine;
    // The entry option set on the bar after a point is inserted or a split starts from the menu.
    // It differs from 2 and 3, with which Ops shows the bar for a selected point or segment.
    static constexpr int kEntryOption = 4;
    static constexpr e_ToolBar kBar = BarPiezometric;
    static constexpr const char* kName = "Piezometric";
    // Goes through StageOf, so the look asked for is that of stage 1 or 2, whatever the item
    // holds.
    static s_DrawAttributesType Attributes(const Cpp_Selection& item) {
        return GetPiezometricDisplayAttributes(StageOf(item));
    }
    static CmDialogBarPiezometricTool& Bar(ToolDialogBars& bars) { return bars.piezometric; }
    // May give null, and Ops tests for that: Insert Point then leaves the entry option alone, and
    // taking values back moves no point.
    static CmDialogBarPiezometricTool* ActiveBar(ToolDialogBars& bars) {
        return ActivePiezometricBar(bars);
    }
    // Never null, so a split from the menu sets the entry option even when ActiveBar would give no
    // bar.
    static CmDialogBarPiezometricTool* SplitBar(ToolDialogBars& bars) { return &bars.piezometric; }
    // Must read the same quantity SetValue writes: Ops fills the bar from this one and hands both
    // to the code that takes the bar's line data back.
    static double ValueOf(const Cpp_PiezometricLine& line) { return line.UnitWeight(); }
    static void SetValue(Cpp_PiezometricLine& line, double weight) {
        line.SetUnitWeightOfWater(weight);
    }
};
using Ops = NumberedLineOps<PiezometricLines>;

// Calls the piezometric tool directly, as NumberedLineOps has no operation for adding at an end.
// The stage is folded to 1 or 2 first, and the result is true in any case.
bool PiezometricLineStartAddPointAtEnd(const Cpp_Selection& item, const ToolContext& context) {
    Cpp_Line* line = LineOf(item);
    Cpp_PointXY* point = PointOf(item);
    context.Tool<PiezometricTool>().StartAddPointAtEnd(context, StageOf(item), line, point);
    return true;
}

}  // namespace

using namespace family_rows;

// The rows are filled by position, so their values must keep the order in which the row type
// declares its fields; the trailing ones left out, such as nameFormat, take their defaults. That
// is why each kind brings its own name function. Points can be moved, nudged, snapped and
// extended; segments can be split, and their drag goes to HoldSegment rather than to
// SegmentStartDrag of Ops; labels only have texts and a page, and the delete key does nothing for
// them.
constexpr s_SelectionKind kKinds[] = {
    {.row = {SEL_PIEZOMETRIC_POINT, F::PiezometricLine,
             kMoveablePoint | kPoint | kLine | kJoinable | kKeep | kStageSuffix | kLineRef |
                 kLinePoint | kMovesToLine | kMovable | kSnaps | kDistanceReference |
                 kRefreshedOnDrop,
             M::Ref2, P::NodeRef2, At::Point, V::PiezometricPoints, D::Point, 4, nullptr, nullptr,
             Mn::LinePointSplit, Pe::RightClickOrEnter},
     .ops = {.name = PiezometricPointName,
             .prompt = PiezometricPointPrompt,
             .toolTip = PiezometricPointTip,
             .page = PiezometricPointPage,
             .bar = Ops::PointBar,
             .deleteEntireLine = line_items::DeleteEntireLine,
             .deletePoint = line_items::DeletePoint,
             .moveToXY = line_items::MoveToXY,
             .setPointXY = line_items::SetPointXY,
             .nudge = sf::LinePointNudge,
             .applyToolBarValues = Ops::PointApplyToolBarValues,
             .startAddPointAtEnd = PiezometricLineStartAddPointAtEnd,
             .startLineDrag = Ops::PointStartDrag,
             .lineLook = Ops::Look,
             .moveByDistance = line_items::MoveByDistance,
             .snapToPickedItem = line_items::SnapToPickedItem,
             .moveToLine = line_items::MoveToLine}},
    {.row = {SEL_PIEZOMETRIC_SEGMENT, F::PiezometricLine,
             kSegment | kLine | kJoinable | kKeep | kStageSuffix | kLineRef | kLineSegment,
             M::SegmentRef2, P::None, At::Point, V::PiezometricLines, D::Segment, 4, nullptr,
             nullptr, Mn::LineSegmentSplit, Pe::RightClick},
     .ops = {.name = PiezometricSegmentName,
             .prompt = PiezometricSegmentPrompt,
             .toolTip = PiezometricSegmentTip,
             .page = PiezometricSegmentPage,
             .bar = Ops::SegmentBar,
             .deleteEntireLine = line_items::DeleteEntireLine,
             .deleteSegment = line_items::DeleteSegment,
             .applyToolBarValues = Ops::SegmentApplyToolBarValues,
             .startLineDrag = line_items::HoldSegment,
             .lineLook = Ops::Look,
             .startSplitLine = Ops::SegmentStartSplitLine}},
    {.row = {SEL_PIEZOMETRIC_LABEL, F::PiezometricLine, kKeep | kStageSuffix, M::ByFamily, P::None,
             At::Point, V::PiezometricNumbers, D::None, 4, nullptr, nullptr, Mn::None, Pe::Default},
     .ops = {.name = PiezometricLabelName,
             .prompt = PiezometricLabelPrompt,
             .page = PiezometricLabelPage}},
};

// The highlight serves the label, the one kind whose mark is ByFamily; points and segments are
// marked through ref2. Information, delete all and Insert Point are set as defaults because no
// kind has its own.
constexpr s_SelectionFamily kFamily{
    .row = {.family = F::PiezometricLine, .highlight = PiezometricLabelHighlight},
    .defaults = {.information = PiezometricLineInformation,
                 .deleteAll = PiezometricLineDeleteAll,
                 .startInsertPoint = Ops::StartInsertPoint},
    .kinds = kKinds,
};

}  // namespace piezometric_line_family

// The way in for other files, since kFamily is local to this one; the object is constant and lasts
// for the whole run.
const s_SelectionFamily& PiezometricLineFamily() { return piezometric_line_family::kFamily; }
