// The reinforcement family: its row, the operations its kinds share, and its kinds' rows; the
// functions of its operations.

#include "editing/kinds/families.h"

#include "core/cursor_mode.h"
#include "core/format_text.h"
#include "core/selection_kind_ids.h"
#include "core/units.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/base/cursor_modes.h"
#include "editing/input/pending_moves.h"
#include "editing/input/view_navigation.h"
#include "editing/selection/selection.h"
#include "editing/selection/selection_edit_support.h"
#include "editing/selection/selection_names.h"
#include "editing/selection/selection_page.h"
#include "editing/selection/selection_texts.h"
#include "editing/tools/line_numbers.h"
#include "editing/tools/reinforcement_tool.h"
#include "editing/tools/selection_item_edits.h"
#include "graphics/graphics.h"
#include "graphics/render_context.h"
#include "loads/reinforcement_line.h"
#include "model/data_set.h"
#include "model/data_sets.h"

#include <cmath>
#include <optional>
#include <string>
#include <utility>

namespace reinforcement_family {

namespace {

using namespace selection_edit;
using namespace selection_names;
using namespace selection_texts;
using platform::InfoWindowService;
using selection_page::Page;
using selection_page::s_Formats;

// The names: the point with its values, the interval, and the force intervals from their
// kind's name format.
void ReinforcementPointName(const Cpp_Selection& item, std::string& text) {
    const s_SelectionReferences& r = item.GetItemReferences();
    const auto* point = r.ref2.Get<const Cpp_ReinforcementPoint>();
    // Without a point in ref2 the caller's text stays as it came in. The function has no return
    // value, so the unchanged text is the only sign.
    if (!point) return;
    Format(text,
           "Reinforce. point %1ld, Line %1ld - X: %1.2f, Y: %1.2f, F(Long): %1.2e, "
           "F(Trans): %1.2e",
           static_cast<long>(point->Number()), NumberOfLine(r.ref1), point->X(), point->Y(),
           point->longitudinalForce, point->transverseForce);
}

void ReinforcementIntervalName(const Cpp_Selection& item, std::string& text) {
    const s_SelectionReferences& r = item.GetItemReferences();
    Format(text, "Reinforce. line %1ld (interval %1ld)", NumberOfLine(r.ref1),
           NumberOfNode(r.ref2));
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
void ForceIntervalName(const Cpp_Selection& item, std::string& text) {
    Format(text, FindSelectionKind(item.GetType())->nameFormat,
           NumberOfLine(item.GetItemReferences().ref1));
}
#pragma GCC diagnostic pop

// The prompts: ref1 the line, ref2 the point (the interval's first).
void ReinforcementPointPrompt(const Cpp_Selection& item, std::string& text) {
    const s_SelectionReferences& r = item.GetItemReferences();
    // The text is assigned only when ref2 holds a point; otherwise the caller's text is kept.
    // Forces are in scientific form because of %1.2e, so 1250 shows as 1.25e+03.
    if (const auto* p = r.ref2.Get<const Cpp_ReinforcementPoint>())
        text = FormatText("Reinforcement Point %1ld, Line %1ld - X: %1.2f, Y: %1.2f, "
                          "F(Long): %1.2e, F(Trans): %1.2e",
                          static_cast<long>(p->Number()), LineNumber(r.ref1), p->X(), p->Y(),
                          p->longitudinalForce, p->transverseForce);
}

// Only ref1 is read, so each interval of one line gets the same prompt: the rotation and the force
// option belong to the line as a whole. Without a line the text is left alone.
void ReinforcementIntervalPrompt(const Cpp_Selection& item, std::string& text) {
    if (const auto* line = item.GetItemReferences().ref1.Get<const Cpp_ReinforcementLine>())
        text = FormatText("Reinforcement Line %1ld - Max. rotation (degs.): %1.2f, Option: %1d",
                          LineNumber(line), line->GetAngle(), line->GetForceOption());
}

// The interval's two points, or none when the interval has no second point.
std::pair<const Cpp_ReinforcementPoint*, const Cpp_ReinforcementPoint*>
IntervalOf(const Cpp_Selection& item) {
    const auto* p = item.GetItemReferences().ref2.Get<const Cpp_ReinforcementPoint>();
    // The test on p keeps NextPoint from being called on a null pointer. The last point of a line
    // has no next point, so it ends in the empty pair below.
    const Cpp_ReinforcementPoint* q = p ? p->NextPoint() : nullptr;
    // The result is both points or neither, never just the first. The two force prompts depend on
    // this: they test p alone and then read q as well.
    if (!q) return {nullptr, nullptr};
    return {p, q};
}

void LongitudinalForcePrompt(const Cpp_Selection& item, std::string& text) {
    // The pair is unpacked first, and the part after the semicolon is the condition. Testing p
    // covers q too, given what IntervalOf returns. When there is no interval the text is not
    // touched.
    if (const auto [p, q] = IntervalOf(item); p)
        text = FormatText("Reinforcement Line %1ld - Long. Force (1st Pt.): %1.2f, Long. "
                          "Force (2nd Pt.): %1.2f",
                          LineNumber(item.GetItemReferences().ref1), p->longitudinalForce,
                          q->longitudinalForce);
}

// Works as the longitudinal prompt does, with the transverse forces at the two ends of the
// interval. The forces are in fixed form here: 1250 shows as 1250.00, where the point's own prompt
// shows 1.25e+03.
void TransverseForcePrompt(const Cpp_Selection& item, std::string& text) {
    if (const auto [p, q] = IntervalOf(item); p)
        text = FormatText("Reinforcement Line %1ld - Trans. Force (1st Pt.): %1.2f, Trans. "
                          "Force (2nd Pt.): %1.2f",
                          LineNumber(item.GetItemReferences().ref1), p->transverseForce,
                          q->transverseForce);
}

// Builds the tip for the segment from p to q, numbered by its first point. From (0, 0) to (4, 3)
// the slope is 3 / 4 = 0.750 and the angle atan(0.75) = 36.87 degrees. The angle does not depend
// on the direction of the line: from (4, 3) to (0, 0) the quotient is -3 / -4, again 0.750.
std::string ReinforcementIntervalTip(const Cpp_ReinforcementLine* line, const Cpp_PointXY& p,
                                     const Cpp_PointXY& q) {
    const double dx = q.X() - p.X(), dy = q.Y() - p.Y();
    // The description is held in a named string so that the pointer from c_str() stays valid in
    // whichever FormatText call is made below.
    const std::string description = DescriptionLine(line);
    // The exact comparison with zero is enough to guard the division by dx. A nearly vertical
    // segment still gets numbers: dx = 0.001 with dy = 1 gives a slope of 1000.000 and 89.94
    // degrees.
    if (dx == 0)
        return FormatText("Reinf. line no. %1d\n%s\nSegment no. %1d\nSegment is vertical",
                          static_cast<int>(LineNumber(line)), description.c_str(), p.Number());
    return FormatText(
        "Reinf. line no. %1d\n%s\nSegment no. %1d\nSlope dy/dx: %1.3f\nSlope (degrees): %1.2f",
        static_cast<int>(LineNumber(line)), description.c_str(), p.Number(), dy / dx,
        std::atan(dy / dx) * kDegreesPerRadian);
}

bool ReinforcementPointTip(const Cpp_Selection& item, std::string& text) {
    const s_SelectionReferences& r = item.GetItemReferences();
    const auto* p = r.ref2.Get<const Cpp_ReinforcementPoint>();
    // False means that no tip was made and the text is as the caller passed it. The true at the
    // end means that the text holds the tip.
    if (!p) return false;
    text = FormatText("Reinf. point no. %1d\nLine No. %1d\nX: %1.3f, Y: %1.3f\nLong. force: "
                      "%1.2f\nTrans. force: %1.3f",
                      p->Number(), static_cast<int>(LineNumber(r.ref1)), p->X(), p->Y(),
                      p->longitudinalForce, p->transverseForce);
    return true;
}

// The interval and its forces: the segment from the point ref2.
bool ReinforcementSegmentTip(const Cpp_Selection& item, std::string& text) {
    // The point is read as a plain Cpp_PointXY, since the tip needs only coordinates and a number,
    // not forces. Next() is called only on a point that exists. The last point of a line starts no
    // segment, so it ends in the false below.
    const Cpp_PointXY* point = item.Ref2<const Cpp_PointXY>();
    const Cpp_PointXY* next = point ? point->Next() : nullptr;
    if (!point || !next) return false;
    text = ReinforcementIntervalTip(item.Ref1<const Cpp_ReinforcementLine>(), *point, *next);
    return true;
}

// The page's title (the kind's) and the line's rows, with the number of the point shown
// (none for an interval); the line of the record.
const Cpp_ReinforcementLine* LinePage(const Cpp_Selection& item, Page& page,
                                      const Cpp_ReinforcementPoint* shown) {
    const s_Formats& f = page.F();
    const auto* line = item.GetItemReferences().ref1.Get<const Cpp_ReinforcementLine>();
    // The title is set before the line is tested, so an item that has lost its line still gets a
    // page with its kind's title. The title comes from the kind's row, which lets one function
    // serve the point, the interval and the two force kinds.
    page.Title(FindSelectionKind(item.GetType())->title);
    // The null result tells the callers that no line rows were written, and they then add no rows
    // of their own.
    if (!line) return nullptr;
    page.Int("Line number:", line->GetNumber());
    if (shown) page.Int("Point number:", shown->Number());
    // A force option other than these two adds no row for the method; the rotation row follows in
    // any case.
    if (line->GetForceOption() == Cpp_ReinforcementLine::ForcesOnSidesAndBase)
        page.Text("Method of force application:", "To interslice boundaries and slip surface");
    else if (line->GetForceOption() == Cpp_ReinforcementLine::ForcesOnBaseOnly)
        page.Text("Method of force application:", "To slip surface only");
    page.Value("Maximum  rotation of reinforcement (degrees):", f.angle, line->GetAngle());
    return line;
}

bool ReinforcementPointPage(const Cpp_Selection& item, Page& page, Cpp_NameValueList&) {
    const s_Formats& f = page.F();
    const auto* point = item.GetItemReferences().ref2.Get<const Cpp_ReinforcementPoint>();
    // LinePage must be the left operand: it writes the title and the line's rows as it is
    // evaluated, so these appear even when the point is missing. With the operands swapped, a
    // missing point would leave the page without a title. The result is true in both cases.
    if (!LinePage(item, page, point) || !point) return true;
    page.XY("", point->X(), point->Y(), f.coordinate);
    page.Value("Longitudinal force:", f.force, point->longitudinalForce);
    page.Value("Transverse force:", f.force, point->transverseForce);
    return true;
}

// The family's default page, used by the interval and both force kinds, which set no page of their
// own. Each gets its own title through LinePage, and the rows below are the same for all three.
bool ReinforcementSegmentPage(const Cpp_Selection& item, Page& page, Cpp_NameValueList&) {
    const s_Formats& f = page.F();
    const auto* point = item.GetItemReferences().ref2.Get<const Cpp_ReinforcementPoint>();
    // The null in place of a point leaves out the row "Point number:", since an interval has two
    // points and both are listed below.
    if (!LinePage(item, page, nullptr) || !point) return true;
    const Cpp_ReinforcementPoint* second = point->NextPoint();
    // Both pairs must have one type to form the list. std::pair deduces const char* for the two
    // labels although the literals differ in length, and both points are const
    // Cpp_ReinforcementPoint pointers.
    for (const auto& [prefix, p] :
         {std::pair{"First point - ", point}, std::pair{"Second point - ", second}}) {
        // The first point was tested above, so only a missing second point can end the loop here.
        // The page then keeps the rows of the first point alone.
        if (!p) break;
        page.XY(prefix, p->X(), p->Y(), f.coordinate);
        // The prefix is made a std::string first because two character pointers can't be added.
        // The label becomes "First point - Longitudinal force:".
        page.Value(std::string(prefix) + "Longitudinal force:", f.force, p->longitudinalForce);
        page.Value(std::string(prefix) + "Transverse force:", f.force, p->transverseForce);
    }
    return true;
}

// The line writes its own information. It receives the point and the kind of the item, so it can
// tell which of its parts is selected. An item without a line adds nothing.
void ReinforcementInformation(const Cpp_Selection& item, InfoWindowService& info) {
    const s_SelectionReferences& r = item.GetItemReferences();
    if (r.ref1)
        r.ref1.Get<const Cpp_ReinforcementLine>()->AddInformation(
            info, r.ref2.Get<const Cpp_ReinforcementPoint>(), item.GetType());
}

// The longitudinal (102) or transverse (104) forces of an interval, the kinds marked by the
// family.
void ReinforcementHighlight(const Cpp_Selection& item, const RenderContext& rc) {
    // The flag is true for the longitudinal kind and false for any other. False can stand for
    // transverse because, of this family's kinds, only the two force kinds have the mark ByFamily;
    // a further kind with that mark would need its own case here.
    if (const auto* p = item.Ref2<const Cpp_ReinforcementPoint>())
        p->DrawHighlighted(rc, item.GetType() == SEL_LONGITUDINAL_FORCE);
}

// The bar shown with the entry option and the number of the item's line.
void ShowLineInBar(const Cpp_Selection& item, ToolDialogBars& bars, int option) {
    const auto* line = item.GetItemReferences().ref1.Get<const Cpp_Line>();
    // The bar is shown first and filled afterwards. The callers pass 2 for a point and 3 for an
    // interval, then set the point fields themselves. Without a line the number field is not
    // written.
    bars.Show(BarReinforcement, true, option);
    if (line) bars.reinforcement.SetLineNumber(line->GetNumber());
}

// An item without a point puts zeros in the fields, so that the values of a point selected earlier
// don't stay there as if they belonged to this item.
bool ReinforcementPointBar(const Cpp_Selection& item, ToolDialogBars& bars) {
    ShowLineInBar(item, bars, 2);
    if (const auto* p = item.GetItemReferences().ref2.Get<const Cpp_ReinforcementPoint>())
        bars.reinforcement.SetPointData(p->X(), p->Y(), p->longitudinalForce, p->transverseForce);
    else
        bars.reinforcement.SetPointData(0, 0, 0, 0);
    return true;
}

bool ReinforcementIntervalBar(const Cpp_Selection& item, ToolDialogBars& bars) {
    ShowLineInBar(item, bars, 3);
    // An interval has no single point to show, so its point fields are set to zero and only the
    // line number describes the item.
    bars.reinforcement.SetPointData(0, 0, 0, 0);
    return true;
}

// False means only that the item has no data set. With one, the result is true whatever the list
// held before.
bool ReinforcementDeleteAll(const Cpp_Selection& item) {
    Cpp_Kliven4DataSet* ds = item.GetDataSet();
    if (!ds) return false;
    ds->ReinforcementLines()->DeleteAllLines();
    return true;
}

bool ReinforcementDeleteEntireLine(const Cpp_Selection& item, bool& repaint) {
    Cpp_Kliven4DataSet* ds = item.GetDataSet();
    // The repaint is asked for before the deletion, so it is set even when DeleteLine returns
    // false.
    repaint = true;
    return ds->ReinforcementLines()->DeleteLine(LineOf(item));
}

// The segment is identified by its first point, the one in ref2, together with its line.
bool ReinforcementDeleteSegment(const Cpp_Selection& item) {
    return LineListOf(item)->DeleteSegment(LineOf(item), PointOf(item));
}

bool ReinforcementDeletePoint(const Cpp_Selection& item) {
    Cpp_Kliven4DataSet* ds = item.GetDataSet();
    return ds->ReinforcementLines()->DeletePoint(LineOf(item), PointOf(item));
}

// The result of MoveLinePoint is dropped and false is returned in every case. The snap and the
// move by distance below return that result instead, so the three are not interchangeable for a
// caller.
bool ReinforcementMoveToXY(const Cpp_Selection& item, double x, double y) {
    MoveLinePoint(item, x, y);
    return false;
}

void ReinforcementSetPointXY(const Cpp_Selection& item, double x, double y) {
    // The coordinates are written straight to the point, without MoveLinePoint. Nothing happens
    // when the item has no point.
    if (Cpp_PointXY* point = PointOf(item)) point->Set(x, y);
}

// The line number typed in the bar goes to the line, then assign (the point's values); a
// number another line has is refused with its message and the bar shows the line's own again
// (false). Nothing typed: true, nothing changed.
template <class Assign>
bool ApplyLineBar(Cpp_Selection& item, ToolDialogBars& bars, bool& repaint, bool& modified,
                  Assign assign) {
    Cpp_Kliven4DataSet* ds = item.GetDataSet();
    auto* line = LineOf<Cpp_ReinforcementLine>(item);
    CmDialogBarReinforcementTool* bar = ActiveReinforcementBar(bars);
    int number = 0;
    // Here repaint and modified keep the values the caller gave them. The true separates this case
    // from a refused number, which is the only one that returns false.
    if (!bar || !bar->GetLineNumber(number)) return true;
    if (line_numbers::NumberTakenByOther(*ds->ReinforcementLines(), line, number)) {
        line_numbers::ShowDuplicateNumber("Reinforcement", number);
        bar->SetLineNumber(line->GetNumber());
        return false;
    }
    assign(line, number);
    // This must come after assign, which sets modified through the reference its lambda captured.
    // The value is copied, not merged: a repaint that was true on entry becomes false when assign
    // leaves modified false.
    repaint = modified;
    return true;
}

bool ReinforcementPointApplyToolBarValues(Cpp_Selection& item, const ToolContext& context,
                                          bool& /*clearSelection*/, bool& repaint, bool& modified) {
    return ApplyLineBar(item, context.Bars(), repaint, modified,
                        [&](Cpp_ReinforcementLine* line, int) {
                            // The typed number is the lambda's unnamed parameter and is not used
                            // here, because the tool receives the bars themselves. The modified
                            // passed on is the same variable that ApplyLineBar copies into repaint
                            // afterwards.
                            context.Tool<ReinforcementTool>().AssignPointValues(
                                context.Bars(), context.View(), line,
                                PointOf<Cpp_ReinforcementPoint>(item), modified);
                            // The largest force over every data set sets the diagrams' scale again.
                            Cpp_ReinforcementLineList::SetLargestForce(
                                Cpp_Kliven4Data::MaximumReinforcementForce());
                            // The scale is computed after the largest force is stored, because it
                            // depends on it. Both calls are static, so the new scale holds for the
                            // lists of all data sets, not just this one.
                            Cpp_ReinforcementLineList::ComputeForceScale(GetUnitSystem());
                        });
}

bool ReinforcementIntervalApplyToolBarValues(Cpp_Selection& item, const ToolContext& context,
                                             bool& /*clearSelection*/, bool& repaint,
                                             bool& modified) {
    return ApplyLineBar(item, context.Bars(), repaint, modified,
                        [&](Cpp_ReinforcementLine* line, int number) {
                            modified = number != line->GetNumber();
                            line->SetNumber(number);
                        });
}

bool ReinforcementWheelEdit(const Cpp_Selection& item, const ToolContext& context, int delta,
                            bool control, bool& repaint) {
    // Ctrl turns the transverse force.
    if (!context.Tool<ReinforcementTool>().WheelChangeSelectedForce(
            context.Bars(), context.View(), LineOf<Cpp_ReinforcementLine>(item),
            PointOf<Cpp_ReinforcementPoint>(item), delta, control))
        return false;
    // Reached only when the tool changed a force. The maximum is asked for again rather than
    // compared with the new force, so it can fall as well as rise. The order is the same as for
    // the bar: largest force, then scale.
    Cpp_ReinforcementLineList::SetLargestForce(Cpp_Kliven4Data::MaximumReinforcementForce());
    Cpp_ReinforcementLineList::ComputeForceScale(GetUnitSystem());
    repaint = true;
    return true;
}

// This and the next function fix the type for the tool calls below, which work on reinforcement
// lines and points rather than on the general ones.
Cpp_ReinforcementLine* ReinforcementLineOf(const Cpp_Selection& item) {
    return LineOf<Cpp_ReinforcementLine>(item);
}

Cpp_ReinforcementPoint* ReinforcementPointOf(const Cpp_Selection& item) {
    return PointOf<Cpp_ReinforcementPoint>(item);
}

bool ReinforcementStartAddPointAtEnd(const Cpp_Selection& item, const ToolContext& context) {
    context.Tool<ReinforcementTool>().StartAddPointAtEnd(context, ReinforcementLineOf(item),
                                                         ReinforcementPointOf(item));
    return true;
}

void ReinforcementStartInsertPoint(const Cpp_Selection& item, const ToolContext& context) {
    // The family offers this operation to all its kinds as a default, so the test limits it to the
    // interval, the one kind with a place between two points to insert into.
    if (item.GetType() != SEL_REINFORCEMENT_INTERVAL) return;
    context.Tool<ReinforcementTool>().StartInsertPoint(context, ReinforcementLineOf(item),
                                                       ReinforcementPointOf(item));
}

bool ReinforcementStartLineDrag(const Cpp_Selection& item, const ToolContext& context, int x,
                                int y) {
    // Also a family default, so kinds other than the point are turned away here with false. For a
    // point the result is true even if its target no longer exists; in that case the drag is
    // simply not started.
    if (item.GetType() != SEL_REINFORCEMENT_POINT) return false;
    if (item.TargetExists())
        context.Tool<ReinforcementTool>().StartDragPoint(context, ReinforcementLineOf(item),
                                                         ReinforcementPointOf(item), x, y);
    return true;
}

bool ReinforcementMoveByDistance(Cpp_Selection& item, const s_PendingMove& move,
                                 bool& /*repaint*/) {
    // The position is a copy. The pending move is applied to it first, and the line's point is
    // moved only when that succeeds, so a false from ApplyPendingMoveToPoint leaves the model as
    // it was.
    s_tagTypePointXY p = item.GetItemPosition();
    if (!ApplyPendingMoveToPoint(move, p)) return false;
    return MoveLinePoint(item, p.x, p.y);
}

// The point is moved, but the caller gets an empty optional, which is neither true nor false. It
// is returned whatever MoveLinePoint reports.
std::optional<bool> ReinforcementMoveToLine(Cpp_Selection& item, const s_tagTypePointXY& p) {
    MoveLinePoint(item, p.x, p.y);
    return std::nullopt;
}

bool ReinforcementSnapToPickedItem(Cpp_Selection& item, const s_tagTypePointXY& point) {
    return MoveLinePoint(item, point.x, point.y);
}

// A reinforcement line is not split: the step only waits for the click that ends it.
void ReinforcementIntervalStartSplitLine(const Cpp_Selection& /*item*/, const ToolContext& context,
                                         bool /*splitter*/) {
    context.SetCursorMode(CursorModeSplitReinforcementLine);
}

bool ReinforcementForceScale() {
    return Cpp_Graphics::EditScaling(Cpp_Graphics::e_LoadScaling::ReinforcementForces);
}

}  // namespace

using namespace family_rows;

// The table is constant and ties each kind's data to its functions. Designated initializers must
// follow the order in which the members are declared, so a new entry has to go in its proper
// place. The point and the interval have neither a fixed name nor a name format, so they need a
// name function. The force kinds set only a prompt and take their name, tip and page from the
// family's defaults.
constexpr s_SelectionKind kKinds[] = {
    {.row = {.kind = SEL_REINFORCEMENT_POINT,
             .family = F::Reinforcement,
             .flags = kMoveablePoint | kPoint | kJoinable | kKeep | kLineRef | kLinePoint |
                      kMovesToLine | kMovable | kSnaps | kDistanceReference | kRefreshedOnDrop,
             .mark = M::Ref2,
             .point = P::NodeRef2,
             .position = At::Point,
             .display = V::ReinforcementPoints,
             .deleteKey = D::Point,
             .dataChange = 0,
             .name = nullptr,
             .prompt = nullptr,
             .menu = Mn::LinePointDeleteAll,
             .promptEnd = Pe::RightClickOrEnter,
             .nameFormat = nullptr,
             .title = "Point on Reinforcement Line"},
     .ops = {.name = ReinforcementPointName,
             .prompt = ReinforcementPointPrompt,
             .toolTip = ReinforcementPointTip,
             .page = ReinforcementPointPage,
             .bar = ReinforcementPointBar,
             .deleteEntireLine = ReinforcementDeleteEntireLine,
             .deletePoint = ReinforcementDeletePoint,
             .moveToXY = ReinforcementMoveToXY,
             .setPointXY = ReinforcementSetPointXY,
             .wheelEdit = ReinforcementWheelEdit,
             .nudge = sf::LinePointNudge,
             .applyToolBarValues = ReinforcementPointApplyToolBarValues,
             .startAddPointAtEnd = ReinforcementStartAddPointAtEnd,
             .moveByDistance = ReinforcementMoveByDistance,
             .snapToPickedItem = ReinforcementSnapToPickedItem,
             .moveToLine = ReinforcementMoveToLine}},
    {.row = {.kind = SEL_REINFORCEMENT_INTERVAL,
             .family = F::Reinforcement,
             .flags = kSegment | kJoinable | kKeep | kLineRef | kLineSegment,
             .mark = M::SegmentRef2,
             .point = P::None,
             .position = At::Point,
             .display = V::ReinforcementLines,
             .deleteKey = D::Segment,
             .dataChange = 0,
             .name = nullptr,
             .prompt = nullptr,
             .menu = Mn::LineSegmentDeleteAll,
             .promptEnd = Pe::RightClick,
             .nameFormat = nullptr,
             .title = "Reinforcement Line Segment"},
     .ops = {.name = ReinforcementIntervalName,
             .prompt = ReinforcementIntervalPrompt,
             .bar = ReinforcementIntervalBar,
             .deleteEntireLine = ReinforcementDeleteEntireLine,
             .deleteSegment = ReinforcementDeleteSegment,
             .applyToolBarValues = ReinforcementIntervalApplyToolBarValues,
             .startSplitLine = ReinforcementIntervalStartSplitLine}},
    {.row = {.kind = SEL_LONGITUDINAL_FORCE,
             .family = F::Reinforcement,
             .flags = 0,
             .mark = M::ByFamily,
             .point = P::None,
             .position = At::Point,
             .display = V::LongitudinalForces,
             .deleteKey = D::None,
             .dataChange = 0,
             .name = nullptr,
             .prompt = nullptr,
             .menu = Mn::None,
             .promptEnd = Pe::Default,
             .nameFormat = "Long. rein. force interval %1ld",
             .title = "Reinforcement Line Segment - Longitudinal Force Distribution"},
     .ops = {.prompt = LongitudinalForcePrompt}},
    {.row = {.kind = SEL_TRANSVERSE_FORCE,
             .family = F::Reinforcement,
             .flags = 0,
             .mark = M::ByFamily,
             .point = P::None,
             .position = At::Point,
             .display = V::TransverseForces,
             .deleteKey = D::None,
             .dataChange = 0,
             .name = nullptr,
             .prompt = nullptr,
             .menu = Mn::None,
             .promptEnd = Pe::Default,
             .nameFormat = "Trans. rein. force interval %1ld",
             .title = "Reinforcement Line Segment - TRansverse Force Distribution"},
     .ops = {.prompt = TransverseForcePrompt}},
};

// The defaults serve the kinds whose ops leave an operation out. The tip and page here describe a
// segment, which suits the interval and the force kinds; the point overrides both with its own.
// The defaults for inserting and dragging test the kind themselves, because they stand for the
// whole family.
constexpr s_SelectionFamily kFamily{
    .row = {.family = F::Reinforcement, .highlight = ReinforcementHighlight},
    .defaults = {.name = ForceIntervalName,
                 .toolTip = ReinforcementSegmentTip,
                 .page = ReinforcementSegmentPage,
                 .information = ReinforcementInformation,
                 .deleteAll = ReinforcementDeleteAll,
                 .startInsertPoint = ReinforcementStartInsertPoint,
                 .startLineDrag = ReinforcementStartLineDrag,
                 .scale = ReinforcementForceScale},
    .kinds = kKinds,
};

}  // namespace reinforcement_family

// The table has static storage, so the reference stays valid for the whole run. Being constexpr,
// it is local to its source file, and other files reach it through this function.
const s_SelectionFamily& ReinforcementFamily() { return reinforcement_family::kFamily; }
