/*
 * Lets the user say how the radius of a slip circle is defined: by a value, by a point the circle
 * passes through, or by a tangent line. Depending on the analysis mode, a click or a bar entry
 * either overwrites the one setting of the analysis or adds a definition to its list. An irregular
 * tangent line takes a detour through the inherited line entry and is stored when that finishes.
 * An existing definition is changed with a rubber-band circle, whose state in rubberBand is shared
 * by the start, move, click, cancel and repaint methods; a null definition there means that no
 * change is under way.
 */
#include "editing/tools/radius_tool.h"
#include "editing/tools/tangent_line_tools.h"
#include "editing/tools/two_step_edits.h"
#include "editing/tools/view_load_steps.h"
#include "editing/tools/view_slip_surface_steps.h"
#include "editing/tools/view_tool_steps.h"

#include "analysis/analysis_computation_data.h"
#include "analysis/analysis_drawing.h"
#include "analysis/analysis_drawing_attributes.h"
#include "analysis/radius_definition.h"
#include "core/cursor_mode.h"
#include "core/preferences.h"
#include "core/text_formats.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/base/cursor_modes.h"
#include "editing/base/edit_modes.h"
#include "editing/input/line_entry_tool.h"
#include "editing/input/tool_table.h"
#include "editing/input/view_navigation.h"
#include "editing/input/view_overlay.h"
#include "editing/input/view_selection.h"
#include "editing/tools/circle_tool.h"
#include "graphics/graphic_grid.h"
#include "graphics/graphics.h"
#include "graphics/prompts.h"
#include "graphics/render_context.h"
#include "model/data_set.h"
#include "model/data_sets.h"
#include "model/program_state.h"
#include "registry/view_preparations.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// A bar that is not shown (entry option outside 1 to 4) is not read.
bool InUse(const CmDialogBar& bar) {
    // The functions that read the bar on behalf of other editing steps ask this first, so values
    // left in a bar that is not shown do not reach a definition.
    return bar.GetEntryOption() >= 1 && bar.GetEntryOption() <= 4;
}

using view_overlay::ToPixel;

// A new definition drawn about the current centre.
void DrawNewDefinition(ViewInputHost* view, const Cpp_AnalysisComputationData& analysis,
                       const Cpp_RadiusDefinition& definition) {
    const s_tagTypePointXY c = analysis.CurrentCenter();
    // The drawing gets the centre together with a flag telling whether it counts as defined, which
    // depends on the comparison of the fixed search grid.
    const bool centreDefined = !analysis.GetFixedSearchGrid().Compare();
    view_overlay::OnWholeView(view, [&](const RenderContext& rc) {
        DrawRadiusDefinition(rc, definition, c.x, c.y, centreDefined);
    });
}

// These two modes hold a single radius setting in the analysis itself, whereas kSearchType2 keeps
// a list of definitions. The methods below branch on this difference.
bool CircleOrFloatingGrid(int mode) {
    return mode == Cpp_AnalysisComputationData::kIndividual ||
           mode == Cpp_AnalysisComputationData::kSearchType1;
}

std::string Formatted(double value, int decimals) {
    std::string format;
    // The format is built at run time from the number of decimals. When it cannot be built the
    // result is an empty string, which the tooltip code takes as having nothing to show.
    if (!Cpp_Strings::MakeNumberFormat(1, 1, decimals, format)) return {};
    char text[96];
    std::snprintf(text, sizeof text, format.c_str(), value);
    return text;
}

// The tangent line is used without a null test, so the definition must have one. The callers ask
// this for option 2, the tangent-line definition.
bool Horizontal(const Cpp_RadiusDefinition& d) {
    return d.GetTangentLine()->GetOption() == Cpp_TangentLine::kHorizontal;
}

// The circle about the centre's pixel on the drawing's mapping.
void RubberBandOn(const RadiusTool::s_RubberBand& band, const RenderContext& rc) {
    if (!band.definition) return;
    // The centre is kept in world coordinates and turned into a pixel at each drawing, so it
    // follows the mapping of the context it is drawn on; the cursor is already a pixel.
    const int option = band.definition->GetOption();
    DrawRadiusBand(rc.Dc(), ToPixel(rc, band.centre.x, band.centre.y), band.cursor, option,
                   option == 2 && !Horizontal(*band.definition));
}
void RubberBand(const RadiusTool::s_RubberBand& band, ViewInputHost* view) {
    if (band.definition)
        view_overlay::OnWholeView(view, [&](const RenderContext& rc) { RubberBandOn(band, rc); });
}

void EndRubberBand(RadiusTool::s_RubberBand& band, const ToolContext& context) {
    // The pointer is cleared before the mode changes, so whatever the change of mode sets off
    // finds no band to draw. The other fields may keep old values, as the pointer alone tells
    // whether a change is under way.
    band.definition = nullptr;
    context.SetCursorMode(CursorModeNone);
    // The prompt of the mode the change was started in (the select mode).
    ShowPromptAtRest(context);
}

// The painting of the program's view.
void DrawRadiusFeedback(const RenderContext& rc, Cpp_Kliven4DataSet*) {
    // Painting has no tool context at hand, so the tool comes from the program's table and the
    // cursor mode from the program's state.
    FindTool<RadiusTool>(AllTools()).RepaintRubberBand(rc, ProgramCursorModes());
}

// The program's own tool starts each test and each new program state afresh.
void ResetProgramRadiusTool() {
    RadiusTool& tool = FindTool<RadiusTool>(AllTools());
    // Clearing the band drops its pointer to a definition that belongs to the former program state
    // and may not outlive it.
    tool.rubberBand = {};
    tool.workingLine.Reset();
}
// The comma expression registers the reset during static initialisation and then yields true; the
// variable is there to give the call a place at namespace scope.
const bool g_radiusToolResetAdded = (AddProgramStateReset(&ResetProgramRadiusTool), true);

}  // namespace

// ---------------------------------------------------------------------------------------------
// Radius tool

bool RadiusTool::RadiusToolClick(const ToolContext& context, Cpp_AnalysisComputationData& analysis,
                                 int px, int py, double x, double y, bool fromBar) {
    CmDialogBarRadiusTool& bar = context.Bars().radius;
    s_tagTypePointXY typed;
    // The answer is true even when the bar holds no readable values, and on the other paths too,
    // so callers cannot tell from it whether something was stored.
    if (!bar.GetRadiusPoint(typed)) return true;
    bool irregular = false;
    const int kind = bar.GetRadiusKind(irregular);
    const s_tagTypePointXY c = analysis.CurrentCenter();
    // The first bar field serves three purposes: radius, X of the through point and elevation of
    // the tangent. For a click the radius is the distance from the current centre: with the centre
    // at (10, 20), a click at (13, 24) gives hypot(3, 4) = 5.
    const double v = fromBar ? typed.x : std::hypot(x - c.x, y - c.y);
    const s_tagTypePointXY p = fromBar ? typed : s_tagTypePointXY{x, y};
    const double e = fromBar ? typed.x : y;
    // An irregular line waits for its points; nothing changes before it is stored.
    if (kind == 2 && irregular) {
        if (fromBar) {
            // For a typed point the pixel arguments do not belong to it, so they are worked out
            // from the mapping before the line entry starts there.
            px = context.Mapping().XToPixel(p.x);
            py = context.Mapping().YToPixel(p.y);
        }
        return RadiusToolStartTangentLine(context, px, py, p.x, p.y);
    }
    const int mode = analysis.GetMode();
    if (CircleOrFloatingGrid(mode)) {
        // The option is set before its value. A kind outside 0 to 2 ends in the default case,
        // which sets the option to -1 and stores no value.
        analysis.SetRadiusOption(kind);
        switch (kind) {
        case 0:
            analysis.SetDataDefined(true);
            analysis.SetRadius(v);
            // The value goes back to the bar, so that after a click it shows the radius that was
            // measured.
            bar.SetRadiusData(0, false, v, 0.0);
            break;
        case 1:
            analysis.SetDataDefined(true);
            analysis.SetThroughPoint(p.x, p.y);
            bar.SetRadiusData(1, false, p.x, p.y);
            break;
        case 2: {
            analysis.SetDataDefined(true);
            Cpp_TangentLine& tangent = *analysis.GetTangentLine();
            // The tangent line is turned into a horizontal one before it gets its elevation; one
            // that is horizontal already is not changed over again.
            if (tangent.GetOption() != Cpp_TangentLine::kHorizontal)
                tangent.ChangeOption(Cpp_TangentLine::kHorizontal);
            tangent.SetElevation(e);
            bar.SetRadiusData(2, false, e, 0.0);
            break;
        }
        default: analysis.SetRadiusOption(-1); break;
        }
        if (ViewInputHost* view = context.View()) view->InvalidateView();
    } else if (mode == Cpp_AnalysisComputationData::kSearchType2) {
        // Here a click adds one more definition and leaves the earlier ones alone. The values for
        // the bar are collected in first and second, so that the updating below is shared by the
        // three kinds.
        Cpp_RadiusDefinitionList& list = analysis.GetRadiusDefinitionList();
        Cpp_RadiusDefinition* added = nullptr;
        double first = 0.0, second = 0.0;
        switch (kind) {
        case 0:
            added = list.AddGivenRadius(v);
            first = v;
            break;
        case 1:
            added = list.AddFixedPoint(p.x, p.y);
            first = p.x;
            second = p.y;
            break;
        case 2:
            added = list.AddTangentLine();
            added->GetTangentLine()->ChangeOption(Cpp_TangentLine::kHorizontal);
            added->GetTangentLine()->SetElevation(e);
            first = e;
            break;
        default: break;
        }
        // Stays null for a kind outside 0 to 2, and then neither the analysis nor the bar changes.
        if (added) {
            analysis.SetDataDefined(true);
            bar.SetRadiusData(kind, false, first, second);
            // The criterion list is refreshed after the addition, so that it includes the new
            // definition. Only that definition is then drawn, without asking for the whole view
            // again.
            bar.RefreshCriterionList();
            DrawNewDefinition(context.View(), analysis, *added);
        }
    }
    return true;
}

bool RadiusTool::RadiusToolStartTangentLine(const ToolContext& context, int px, int py, double x,
                                            double y) {
    // No definition is touched here: the points gather in the line entry until
    // RadiusToolFinishTangentLine stores them.
    StartEnterPoints(context, px, py, x, y, analysis_look::TangentLineDisplayAttributes(),
                     CursorModeTangentLineEntry);
    return true;
}

bool RadiusTool::RadiusToolEnterTypedPoint(const ToolContext& context,
                                           Cpp_AnalysisComputationData& analysis, int px, int py,
                                           double x, double y, bool fromBar, bool& stored) {
    // Set first, so that every way out leaves a definite answer: true only when this point
    // finished the line and its points were stored. The return value is true in any case.
    stored = false;
    CmDialogBarRadiusTool& bar = context.Bars().radius;
    bool added = false;
    if (fromBar) {
        s_tagTypePointXY p;
        if (!bar.GetRadiusPoint(p)) return true;
        added = AddTypedPoint(p.x, p.y);
    } else {
        added = AddClickedPoint(px, py, x, y);
        // A clicked point is shown in the bar only when it was taken; a typed one is there
        // already.
        if (added) bar.SetRadiusData(2, true, x, y);
    }
    // A point that is not added repeats the last one and so finishes the line, as in the profile
    // tool.
    if (!added) stored = RadiusToolFinishTangentLine(context, analysis);
    return true;
}

bool RadiusTool::RadiusToolFinishTangentLine(const ToolContext& context,
                                             Cpp_AnalysisComputationData& analysis) {
    std::vector<s_tagTypePointXY> points;
    // Goes in as the least number of points and comes back as the number delivered; with fewer
    // than two nothing is stored.
    int count = 2;
    FinishEnterPoints(points, count);
    // The mode is left before the count is looked at, so the entry is over for a line that is too
    // short as well.
    context.SetCursorMode(CursorModeNone);
    if (count < 2) return false;
    const int mode = analysis.GetMode();
    // The single setting takes the points directly, while in kSearchType2 a new definition is
    // added to hold them. In any other mode the points are dropped and the answer is false.
    if (CircleOrFloatingGrid(mode)) {
        analysis.SetDataDefined(true);
        analysis.SetRadiusOption(2);
        analysis.GetTangentLine()->SetIrregularPoints(points.data(), count);
    } else if (mode == Cpp_AnalysisComputationData::kSearchType2) {
        analysis.SetDataDefined(true);
        Cpp_RadiusDefinition* added = analysis.GetRadiusDefinitionList().AddTangentLine();
        added->GetTangentLine()->SetIrregularPoints(points.data(), count);
        DrawNewDefinition(context.View(), analysis, *added);
    } else {
        return false;
    }
    CmDialogBarRadiusTool& bar = context.Bars().radius;
    bar.SetRadiusData(2, true, 0.0, 0.0);
    // Refreshed once the tangent line is stored, so the list can show it.
    bar.RefreshCriterionList();
    return true;
}

void RadiusTool::CancelTangentLine(const ToolContext& context) {
    CancelEnterPoints();
    context.SetCursorMode(CursorModeNone);
}

bool GetRadiusToolValues(const ViewInputHost* view, CmDialogBarRadiusTool& bar, int& kind,
                         bool& irregular, double& first, double& second) {
    // The bar counts only in the select mode and in the radius mode. The four results are written
    // after the last test, so on false the caller's variables are as they were.
    if (!view || (view->EditMode() != EditModeSelect && view->EditMode() != EditModeRadius))
        return false;
    s_tagTypePointXY typed;
    if (!InUse(bar) || !bar.GetRadiusPoint(typed)) return false;
    kind = bar.GetRadiusKind(irregular);
    first = typed.x;
    second = typed.y;
    return true;
}

bool RadiusToolApplyBarValues(CmDialogBarRadiusTool& bar, Cpp_AnalysisComputationData& analysis,
                              int pointIndex) {
    if (!CircleOrFloatingGrid(analysis.GetMode())) return false;
    s_tagTypePointXY typed;
    if (!InUse(bar) || !bar.GetRadiusPoint(typed)) return false;
    Cpp_TangentLine& tangent = *analysis.GetTangentLine();
    // The option stored in the analysis decides which value is overwritten, not the kind chosen in
    // the bar, so this edits the present definition without changing its type.
    switch (analysis.GetRadiusOption()) {
    case 0: analysis.SetRadius(typed.x); return true;
    case 1: analysis.SetThroughPoint(typed.x, typed.y); return true;
    case 2:
        if (tangent.GetOption() == Cpp_TangentLine::kHorizontal)
            return tangent.SetElevation(typed.x);
        // An irregular line is changed one point at a time, so the index must name one of its
        // points: with four points, 0 to 3 pass, while -1 and 4 return false.
        if (tangent.GetOption() != Cpp_TangentLine::kIrregular || pointIndex < 0 ||
            pointIndex >= tangent.NumberOfPoints())
            return false;
        tangent.Points()[static_cast<std::size_t>(pointIndex)] = typed;
        return true;
    default: return false;
    }
}

bool AssignDefinitionFromBar(const ViewInputHost* view, CmDialogBarRadiusTool& bar,
                             Cpp_RadiusDefinition& definition, int pointIndex) {
    int kind = 0;
    bool irregular = false;
    double first = 0.0, second = 0.0;
    if (!GetRadiusToolValues(view, bar, kind, irregular, first, second)) return false;
    // The kind and the irregular flag are not passed on: the definition receives the two values
    // and the index of the point concerned.
    return definition.AssignFromToolBar(first, second, pointIndex);
}

// ---------------------------------------------------------------------------------------------
// Rubber-band circle

bool RadiusTool::StartRubberBandChange(const ToolContext& context, Cpp_RadiusDefinition* definition,
                                       double centreX, double centreY, int px, int py) {
    // Tested before the state is cleared, so a call without a definition does not disturb a change
    // already under way.
    if (!definition) return false;
    rubberBand = s_RubberBand{};
    // The tool keeps a plain pointer and does not own the definition, which therefore has to stay
    // alive until the change is ended, cancelled or reset.
    rubberBand.definition = definition;
    rubberBand.centre = {centreX, centreY};
    // At the start the cursor and the raw position are the same pixel; later moves can set them
    // apart when the cursor is snapped to the grid.
    rubberBand.cursor = rubberBand.raw = {px, py};
    // On the mapping of the view the change runs on.
    rubberBand.world = context.Mapping().ToWorld({px, py});
    context.SetCursorMode(CursorModeChangeGivenRadius);
    const int option = definition->GetOption();
    SetStatusTextFromId(true, option == 0 ? 1364 : option == 1 ? 1365 : 1366);
    RubberBand(rubberBand, context.View());
    return true;
}

void RadiusTool::RubberBandMouseMove(ViewInputHost* view, int rawPx, int rawPy, int px, int py,
                                     double x, double y) {
    if (!rubberBand.definition) return;
    // The band is drawn once with the old position and once with the new, so this call has to come
    // before the fields change.
    RubberBand(rubberBand, view);
    // The raw pixel is kept beside the cursor because RepaintRubberBand works the position out
    // again from it.
    rubberBand.raw = {rawPx, rawPy};
    rubberBand.cursor = {px, py};
    rubberBand.world = {x, y};
    RubberBand(rubberBand, view);
    const std::string tip = RubberBandTooltipText(x, y);
    if (!tip.empty()) SetToolTipText(tip);
}

std::string RadiusTool::RubberBandTooltipText(double x, double y) const {
    if (!rubberBand.definition) return {};
    const std::string cx = Formatted(x, Cpp_KlivenSettings::CoordinateDecimals());
    const std::string cy = Formatted(y, Cpp_KlivenSettings::CoordinateDecimals());
    const std::string r = Formatted(std::hypot(x - rubberBand.centre.x, y - rubberBand.centre.y),
                                    Cpp_KlivenSettings::LengthDecimals());
    if (cx.empty() || r.empty()) return {};
    // The text follows the quantity being changed. For a horizontal tangent the radius is the
    // vertical distance to the centre, not the distance to the cursor: with the centre at Y 20 and
    // the cursor at Y 12.5 it is 7.5, wherever the cursor stands in X. An irregular tangent has no
    // such single value and gives no text.
    switch (rubberBand.definition->GetOption()) {
    case 0: return "Radius: " + r;
    case 1: return "X: " + cx + " , Y: " + cy + "\nRadius: " + r;
    case 2:
        if (!Horizontal(*rubberBand.definition)) return {};
        return "Y-tangent: " + cy + "\nRadius: " +
               Formatted(std::fabs(rubberBand.centre.y - y),
                         Cpp_KlivenSettings::CoordinateDecimals());
    default: return {};
    }
}

bool RadiusTool::ClickRubberBand(const ToolContext& context, double x, double y, bool fromToolBar) {
    if (!rubberBand.definition) return false;
    Cpp_RadiusDefinition& d = *rubberBand.definition;
    RubberBand(rubberBand, context.View());
    const int option = d.GetOption();
    const int tangent = d.GetTangentLine()->GetOption();
    if (option > 2 || (option == 2 && tangent == Cpp_TangentLine::kUndefined)) return false;
    if (fromToolBar) {
        // The bar is applied to a copy, so values it refuses leave the real definition untouched
        // and the change still under way. Afterwards just the value belonging to the present
        // option is taken over.
        Cpp_RadiusDefinition copy = d;
        if (!context.Bars().radius.ApplyToRadiusDefinition(copy)) return false;
        if (option == 0) d.SetGivenRadius(copy.GetGivenRadius());
        if (option == 1) d.SetFixedPoint(copy.GetFixedPoint().x, copy.GetFixedPoint().y);
        if (option == 2 && tangent == Cpp_TangentLine::kHorizontal)
            d.GetTangentLine()->SetElevation(copy.GetTangentLine()->GetElevation());
    } else {
        // The radius is the distance from the centre to the click: a centre at (10, 20) and a
        // click at (13, 16) give hypot(4, -3) = 5.
        if (option == 0)
            d.SetGivenRadius(std::hypot(rubberBand.centre.y - y, rubberBand.centre.x - x));
        if (option == 1) d.SetFixedPoint(x, y);
        if (option == 2 && tangent == Cpp_TangentLine::kHorizontal)
            d.GetTangentLine()->SetElevation(y);
    }
    EndRubberBand(rubberBand, context);
    return true;
}

void RadiusTool::CancelRubberBand(const ToolContext& context) {
    // Drawn while the definition is still set, since RubberBand does nothing once EndRubberBand
    // has cleared it. The definition itself keeps its former values.
    RubberBand(rubberBand, context.View());
    EndRubberBand(rubberBand, context);
}

bool RadiusTool::RepaintRubberBand(const RenderContext& rc, const CursorModeState& modes) {
    if (!rubberBand.definition || modes.Mode() != CursorModeChangeGivenRadius) return true;
    s_tagTypePointXY at;
    // After a scroll or zoom the same pixel lies over another world point. The position is
    // therefore taken again from the raw pixel on the mapping being painted, and snapped when the
    // grid asks for it.
    rc.PixelToWorldPoint(rubberBand.raw.x, rubberBand.raw.y, at.x, at.y);
    if (Cpp_GraphicGrid::SnapOn()) Cpp_GraphicGrid::SnapToGrid(at.x, at.y, true);
    // The position and the tip are renewed only when the world point differs, so an ordinary
    // repaint does not set the tooltip again.
    if (at.x != rubberBand.world.x || at.y != rubberBand.world.y) {
        rubberBand.world = at;
        rubberBand.cursor = ToPixel(rc, at.x, at.y);
        const std::string tip = RubberBandTooltipText(at.x, at.y);
        if (!tip.empty()) SetToolTipText(tip);
    }
    // Draws straight on the context being painted, whereas the mouse methods go through the view.
    RubberBandOn(rubberBand, rc);
    return true;
}

bool RadiusTool::IsRubberBandActive() const { return rubberBand.definition != nullptr; }

void RegisterRubberBandCircleDrawing() {
    // The band is registered for a step after the data, so it is painted over the drawing and not
    // under it.
    RegisterAfterDataDrawing(e_AfterDataStep::ToolFeedback, &DrawRadiusFeedback);
}

// ---------------------------------------------------------------------------------------------
// The tool object.

namespace {

using namespace tool_cells;
using namespace view_input_ops;
using namespace view_tool_steps;
using namespace view_slip_surface_steps;
using namespace view_load_ops;
using namespace view_edit_steps;

//                                 Left  Move  Enter Esc   Bksp  Right
const s_CursorModeRow kRadiusToolSteps[] = {
    {41,
     41,
     "Tangent line entry",
     {R(TangentPointClick), R(TangentPointMove), R(TangentPointEnter), R(TangentEscape),
      R(TangentUndo), R(TangentFinish)}},
    {88, 88, "Add Point at End", {N, D, R(TangentAddAtEndEnter), R(AddAtEndCancel), H, H}},
    {97,
     97,
     "Move (\"Drag\") Item",
     {R(TangentDrop), R(TangentDragMove), R(TangentDropFromBar), R(DragPointCancel), N, H}},
    {107,
     107,
     "Change radius",
     {R(RubberBandClick), R(RubberBandMove), R(RubberBandEnter), R(RubberBandCancel),
      R(RubberBandCancel), H}},
    {119,
     119,
     "Insert Point",
     {R(TangentInsertClick), R(TangentInsertMove), R(TangentInsertEnter), R(InsertCancel),
      R(InsertCancel), H}},
};

}  // namespace

// The button on the main tool bar: command, mode, place, image, name, tip, Shift, Ctrl.
const s_ToolButton kRadiusToolButton[] = {
    {ID_ENTER_RADIUS_INFORMATION, EditModeRadius, 160, "Rad", "Radius information",
     "Enter radius information\nRadius information"},
};

RadiusTool::RadiusTool()
    : Tool(EditModeRadius, EditModeRadius, "Radius", kRadiusToolButton),
      LineTool(LINEKIND_TANGENT) {}

// The cells used while no step is under way, in the order click, Enter, move and right click.
s_ToolInputs RadiusTool::Inputs(int) const {
    return {R(RadiusClick), R(RadiusEnter), R(RadiusMove), R(ShowViewMenu)};
}

// Row 107 drives the rubber-band change and row 41 the entry of an irregular tangent line; the
// other rows append, drag and insert points of such a line.
std::span<const s_CursorModeRow> RadiusTool::Steps() const { return kRadiusToolSteps; }

void RadiusTool::Reset(ToolContext& context) {
    DropEntry(context.Bars());
    // A radius definition being changed with the rubber-band circle is left as it is.
    const bool underWay = rubberBand.definition != nullptr;
    // Whether a change was under way is noted first, because this assignment wipes the pointer
    // that tells it. Without a change, the prompt, the tooltip and the view are left alone.
    rubberBand = s_RubberBand{};
    if (!underWay) return;
    ClearPromptBar();
    ClearToolTip();
    if (context.View()) context.View()->InvalidateView();
}

void RadiusTool::RegisterDrawing() const {
    RegisterLineEntryDrawing();
    RegisterRubberBandCircleDrawing();
}

void RadiusTool::Prompt(const s_ToolPrompt& prompt) const {
    const bool view = prompt.view;
    // The mode number was put into the prompt context by PromptContext; a value without a case of
    // its own gets the text for an unknown mode.
    switch (prompt.context.mode) {
    case 1: SetStatusText(view, "Enter how radius of circle defined"); break;
    case 3: SetStatusText(view, "Enter how radii defined for initial mode of search."); break;
    case 4: SetStatusText(view, "Enter a criterion for radii"); break;
    default: SetStatusText(view, "Unknown mode of computations"); break;
    }
}

int RadiusTool::Bar(int) const { return BarRadius; }

void RadiusTool::Chosen(ToolContext& context, int editMode) {
    // Filled each time the tool is chosen, so the bar starts with the definitions as they are now.
    context.Bars().radius.FillCriterionList();
    ShowToolPrompt(context, editMode);
}

s_ToolPromptContext RadiusTool::PromptContext(ToolContext& context, int) const {
    s_ToolPromptContext prompt;
    // Uses the data set only if there is one and does not make one just to show a prompt. Without
    // it, or without analysis data, the mode keeps its default.
    if (Cpp_Kliven4DataSet* dataSet = context.DataSet())
        if (const Cpp_AnalysisComputationData* analysis = dataSet->AnalysisComputationData())
            prompt.mode = analysis->GetMode();
    return prompt;
}
