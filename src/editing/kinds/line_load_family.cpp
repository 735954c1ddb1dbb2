// The line load family: its row, the operations its kinds share, and its kinds' rows; the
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
#include "editing/selection/selection_texts.h"
#include "editing/tools/line_load_tool.h"
#include "editing/tools/selection_item_edits.h"
#include "graphics/graphics.h"
#include "graphics/render_context.h"
#include "loads/line_load.h"
#include "model/data_set.h"

#include <cstdint>
#include <optional>

namespace line_load_family {

namespace {

using namespace selection_edit;
using platform::InfoWindowService;
using selection_names::Format;
using selection_page::Page;
using selection_texts::kDegreesPerRadian;

// Writes the pair of values the load was defined by. Without a load, or with an option that is
// neither of the two, text keeps what the caller had in it.
void LineLoadName(const Cpp_Selection& item, std::string& text) {
    const auto* load = item.Ref1<const Cpp_LineLoad>();
    if (!load) return;
    if (load->option == Cpp_LineLoad::ByComponents)
        Format(text, "Line load (Horiz.: %1.3e), (Vert.: %1.3e)", load->horizontal, load->vertical);
    else if (load->option == Cpp_LineLoad::ByResultant)
        Format(text, "Line load (Resultant: %1.3f, (Inclin.: %1.2f)", load->resultant,
               load->inclination);
}

// Picks the pair of values as LineLoadName does, but tests the option as the plain numbers 1 and
// 2. The tip and the page do the same, so a change to the option's values has to reach all of
// them.
void LineLoadPrompt(const Cpp_Selection& item, std::string& text) {
    const auto* load = item.Ref1<const Cpp_LineLoad>();
    if (!load) return;
    if (load->option == 1)
        text = FormatText("Line Load - X: %1.2f, Y: %1.2f, F(Horiz.): %1.2f, F(Vert.): %1.2f",
                          load->X(), load->Y(), load->horizontal, load->vertical);
    else if (load->option == 2)
        text = FormatText("Line Load - X: %1.2f, Y: %1.2f, Resultant: %1.2f, Inclination: "
                          "%1.2f (degs.)",
                          load->X(), load->Y(), load->resultant, load->inclination);
}

// False means only that there is no load. An option other than 1 or 2 still gives true, with text
// unchanged. The angle is divided by the degrees in a radian, so a stored 45 is shown as 0.785,
// while the prompt and the page show 45.
bool LineLoadTip(const Cpp_Selection& item, std::string& text) {
    const auto* load = item.Ref1<const Cpp_LineLoad>();
    if (!load) return false;
    if (load->option == 1)
        text = FormatText("Line Load\nX: %1.3f, Y: %1.3f\nHoriz: %1.3f\nVert: %1.3f", load->X(),
                          load->Y(), load->horizontal, load->vertical);
    else if (load->option == 2)  // the inclination is kept in degrees, shown in radians
        text = FormatText("Line Load\nX: %1.3f, Y: %1.3f\nForce: %1.3f\nAngle: %1.3f", load->X(),
                          load->Y(), load->resultant, load->inclination / kDegreesPerRadian);
    return true;
}

bool LineLoadPage(const Cpp_Selection& item, Page& page, Cpp_NameValueList&) {
    // This one format is used for every number on the page, the forces and the angle as well as
    // the coordinates.
    const std::string& c = page.F().coordinate;
    const auto* load = item.Ref1<const Cpp_LineLoad>();
    // Tested before the title is set, so an item without a load or with another option adds
    // nothing to the page, though the result is still true.
    if (!load || (load->option != 1 && load->option != 2)) return true;
    page.Title("Line Load");
    // Both ways of definition show the same four values; only the order changes. The pair that
    // defines the load comes first and the other pair follows, which is why the components are
    // written in two places.
    const bool components = load->option == 1;
    page.Text("Method of Definition:", components ? "By horizontal and vertical components"
                                                  : "By magnitude and inclination (direction)");
    page.XY("", load->X(), load->Y(), c);
    if (components) {
        page.Value("Horizontal component:", c, load->horizontal);
        page.Value("Vertical component:", c, load->vertical);
    }
    page.Value("Magnitude (resultant):", c, load->resultant);
    page.Value("Inclination from horizontal (degrees):", c, load->inclination);
    if (!components) {
        page.Value("Horizontal component:", c, load->horizontal);
        page.Value("Vertical component:", c, load->vertical);
    }
    return true;
}

// The text is written by the load list of the item's stage, which is told the selected load.
// Without a data set nothing is added.
void LineLoadInformation(const Cpp_Selection& item, InfoWindowService& info) {
    if (Cpp_Kliven4DataSet* ds = item.GetDataSet())
        ds->LineLoads(InfoStage(item))->AddInformation(info, item.Ref1<const Cpp_LineLoad>());
}

// The drawn load (64, the kind marked by the family); the point of application (62) is a plain
// mark.
void LineLoadHighlight(const Cpp_Selection& item, const RenderContext& rc) {
    if (const auto* load = item.Ref1<const Cpp_LineLoad>()) load->DrawHighlighted(rc);
}

// The bar is shown before it is filled. If the item refers to no load, the bar still appears, but
// its fields are not set from here.
bool LineLoadBar(const Cpp_Selection& item, ToolDialogBars& bars) {
    const s_SelectionReferences& r = item.GetItemReferences();
    bars.Show(BarLineLoad, true, 2);
    if (r.ref1) bars.lineLoad.SetFromLineLoad(*r.ref1.Get<const Cpp_LineLoad>());
    return true;
}

// The bar, wheel and drag operations below dereference the load list, and the bar also the data
// set, without a test. They need an item whose load can still be found.
bool LineLoadTargetExists(const Cpp_Selection& item) { return LineLoadOf(item) != nullptr; }

SelectionRef LineLoadTargetLine(const Cpp_Selection& item) { return item.GetItemReferences().ref1; }

// Empties the whole list the item belongs to, not just the selected load. The result says whether
// there was a list, so an already empty one also gives true.
bool LineLoadDeleteAll(const Cpp_Selection& item) {
    if (Cpp_LineLoadList* loads = LineLoadsOf(item)) {
        loads->DeleteAll();
        return true;
    }
    return false;
}

// The step dx, dy is not used: to already holds the position to go to, so adding the step again
// would move the load twice. The result of the move is dropped and no value is returned.
std::optional<bool> LineLoadNudge(Cpp_Selection& item, ToolDialogBars& /*bars*/, double /*dx*/,
                                  double /*dy*/, bool& /*repaint*/, s_tagTypePointXY& to) {
    MoveLineLoad(item, to.x, to.y);
    return std::nullopt;
}

bool LineLoadApplyToolBarValues(Cpp_Selection& item, const ToolContext& context,
                                bool& /*clearSelection*/, bool& repaint, bool& modified) {
    // The bar's point snapped to the slope, its option and forces; nothing when they are
    // the load's own.
    item.RedrawHighlighted();
    // The highlight is redrawn on both sides of this call, first with the load's old values and
    // then with the new ones. The flags are only ever raised here, so a true set earlier by the
    // caller survives when the bar changes nothing.
    if (context.Tool<LineLoadTool>().AssignFromBar(context.Bars(), *item.GetDataSet(),
                                                   *LineLoadsOf(item), LineLoadOf(item),
                                                   context.View()))
        modified = repaint = true;
    // Runs whether or not anything was assigned, so that the two redraws stay paired.
    item.RedrawHighlighted();
    return true;
}

// The tool's answer goes both to repaint and to the result. Unlike in the bar's function, repaint
// is overwritten, so an earlier true is lost when the wheel changes nothing.
bool LineLoadWheelEdit(const Cpp_Selection& item, const ToolContext& context, int delta,
                       bool control, bool& repaint) {
    // The delta is cut to 16 bits: a usual step such as 120 or -120 passes unchanged, but 40000
    // would arrive as -25536.
    repaint = context.Tool<LineLoadTool>().WheelEditSelected(
        context, *LineLoadsOf(item), LineLoadOf(item), static_cast<std::int16_t>(delta), control);
    return repaint;
}

// The drag of the load's force: from its point of application (62) or from its drawing (64).
bool LineLoadPointChangeValue(const Cpp_Selection& item, const ToolContext& context, int x, int y) {
    context.Tool<LineLoadTool>().DragForceTool(context, *LineLoadsOf(item), LineLoadOf(item), x, y,
                                               true);
    return true;
}

// Makes the same call as the point's function except for the last argument, which tells the tool
// where the drag began. Both return true without waiting for a result from the tool.
bool LineLoadDrawnChangeValue(const Cpp_Selection& item, const ToolContext& context, int x, int y) {
    context.Tool<LineLoadTool>().DragForceTool(context, *LineLoadsOf(item), LineLoadOf(item), x, y,
                                               false);
    return true;
}

bool LineLoadMoveByDistance(Cpp_Selection& /*item*/, const s_PendingMove& /*move*/,
                            bool& /*repaint*/) {
    return true;
}

// Passes on whether the move worked, whereas the nudge makes the same move and drops the answer.
bool LineLoadSnapToPickedItem(Cpp_Selection& item, const s_tagTypePointXY& point) {
    return MoveLineLoad(item, point.x, point.y);
}

// Takes no item because the scaling belongs to the line loads together, not to the selected one.
bool LineLoadScale() { return Cpp_Graphics::EditScaling(Cpp_Graphics::e_LoadScaling::LineLoads); }

}  // namespace

using namespace family_rows;

// One load can be selected in two ways. Its point of application can be nudged, snapped and edited
// by the wheel; its drawing offers only the force drag, with its own function so that the tool can
// tell the two apart.
constexpr s_SelectionKind kKinds[] = {
    {.row = {SEL_LINE_LOAD, F::LineLoad, kMoveablePoint | kSnaps | kRefreshedOnDrop, M::Ref1,
             P::None, At::LineLoad, V::LineLoads, D::LineLoad, 0, nullptr, nullptr,
             Mn::LineLoadPoint, Pe::Default},
     .ops = {.wheelEdit = LineLoadWheelEdit,
             .changeValue = LineLoadPointChangeValue,
             .nudge = LineLoadNudge,
             .moveByDistance = LineLoadMoveByDistance,
             .snapToPickedItem = LineLoadSnapToPickedItem}},
    {.row = {SEL_LINE_LOAD_DRAWN, F::LineLoad, kRefreshedOnDrop, M::ByFamily, P::None, At::Point,
             V::LineLoads, D::LineLoad, 0, nullptr, nullptr, Mn::LineLoad, Pe::Default},
     .ops = {.changeValue = LineLoadDrawnChangeValue}},
};

// What is the same for both kinds stands here once, since both refer to the same load: its texts,
// page, bar and delete. Only the handling by mouse and keys is left to the rows above.
constexpr s_SelectionFamily kFamily{
    .row = {.family = F::LineLoad, .highlight = LineLoadHighlight},
    .defaults = {.name = LineLoadName,
                 .prompt = LineLoadPrompt,
                 .toolTip = LineLoadTip,
                 .page = LineLoadPage,
                 .information = LineLoadInformation,
                 .bar = LineLoadBar,
                 .targetExists = LineLoadTargetExists,
                 .targetLine = LineLoadTargetLine,
                 .deleteAll = LineLoadDeleteAll,
                 .applyToolBarValues = LineLoadApplyToolBarValues,
                 .scale = LineLoadScale},
    .kinds = kKinds,
};

}  // namespace line_load_family

// Returns the constant itself, not a copy, so callers may keep the reference for as long as the
// program runs.
const s_SelectionFamily& LineLoadFamily() { return line_load_family::kFamily; }
