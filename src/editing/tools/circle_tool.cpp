/*
 * Enters a circular slip surface by mouse or from the circle bar, and lets its centre and radius
 * rule be dragged afterwards. CircleToolClick fixes the centre and opens a radius step, mouse
 * moves shift its tip, and FinishCircleTool writes mode, centre and rule to the analysis data.
 * radiusStep carries this state between calls and serves both kinds of drag as well. The band is
 * drawn with XOR, so drawing it again unchanged erases it: the tip or centre may change only
 * between two CircleBand calls, and the last erase must come before active is cleared.
 */
#include "editing/tools/circle_tool.h"
#include "editing/tools/two_step_edits.h"
#include "editing/tools/view_load_steps.h"
#include "editing/tools/view_slip_surface_steps.h"
#include "editing/tools/view_tool_steps.h"

#include "analysis/analysis_computation_data.h"
#include "core/cursor_mode.h"
#include "core/message_boxes.h"
#include "core/preferences.h"
#include "core/text_formats.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/base/cursor_modes.h"
#include "editing/base/edit_modes.h"
#include "editing/input/shift_direction_tool.h"
#include "editing/input/tool_table.h"
#include "editing/input/view_navigation.h"
#include "editing/input/view_overlay.h"
#include "editing/input/view_selection.h"
#include "editing/tools/noncircular_tool.h"
#include "editing/tools/radius_tool.h"
#include "editing/tools/search_grid_tool.h"
#include "graphics/graphics.h"
#include "graphics/prompts.h"
#include "graphics/render_context.h"
#include "model/data_set.h"
#include "model/data_sets.h"
#include "model/program_state.h"
#include "registry/view_preparations.h"

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

namespace {

using view_overlay::ToPixel;

// Works wholly in pixels. With the centre at (200, 150) and a pixel radius of 40 or -40 the
// ellipse fills the box from (160, 110) to (240, 190). The hollow brush keeps the inside out of
// the XOR, and the old pen, brush and raster operation are put back for whoever draws next on this
// context.
void CentreCircleOn(CircleTool& tool, platform::DeviceContext& dc) {
    const int r = std::abs(tool.radiusStep.pixelRadius);
    const s_PixelPoint c = tool.radiusStep.centrePixel;
    const platform::Pen oldPen =
        dc.SetPen(platform::Pen{platform::PenStyle::Solid, 1, kCircleBandColor});
    const platform::Brush oldBrush = dc.SetBrush(platform::Brush{platform::BrushKind::Hollow});
    const platform::RasterOp oldOp = dc.SetRop2(platform::RasterOp::XorPen);
    dc.Ellipse(c.x - r, c.y - r, c.x + r, c.y + r);
    dc.SetRop2(oldOp);
    dc.SetBrush(oldBrush);
    dc.SetPen(oldPen);
}

// A centre drag has its own circle in pixels. In the other steps the centre is held in world
// coordinates and mapped at each drawing, while the tip stays the pixel last seen under the mouse.
void CircleBandOn(CircleTool& tool, const RenderContext& rc) {
    platform::DeviceContext& dc = rc.Dc();
    if (tool.radiusStep.centreDrag) {
        CentreCircleOn(tool, dc);
        return;
    }
    DrawRadiusBand(dc, ToPixel(rc, tool.radiusStep.centre.x, tool.radiusStep.centre.y),
                   tool.radiusStep.tip, tool.radiusStep.kind, tool.radiusStep.tangent == 1);
}
// Toggles the band: the first call shows it, the next with the same state removes it. Nothing is
// drawn unless active is set, so starts set the flag before calling this and ends clear it
// afterwards.
void CircleBand(CircleTool& tool, ViewInputHost* view) {
    if (tool.radiusStep.active)
        view_overlay::OnWholeView(view, [&](const RenderContext& rc) { CircleBandOn(tool, rc); });
}

// Expects the band to be off the screen already, because once active is false CircleBand can no
// longer erase it.
void EndRadiusStep(CircleTool& tool, const ToolContext& context) {
    tool.radiusStep.active = false;
    context.SetCursorMode(CursorModeNone);
    ShowPromptAtRest(context);
}

// "%1.<d>f" of the decimals, "%1.2f" when it cannot be built.
std::string Formatted(double value, int decimals) {
    std::string format;
    // With the fallback format 12.5 becomes "12.50". A text too long for the buffer is cut by
    // snprintf rather than written past its end.
    if (!Cpp_Strings::MakeNumberFormat(1, 1, decimals, format)) format = "%1.2f";
    char text[96];
    std::snprintf(text, sizeof text, format.c_str(), value);
    return text;
}
std::string Coordinate(double v) { return Formatted(v, Cpp_KlivenSettings::CoordinateDecimals()); }
std::string Length(double v) { return Formatted(v, Cpp_KlivenSettings::LengthDecimals()); }

// The painting of the program's view, in the program's cursor mode.
void DrawCircleFeedback(const RenderContext& rc, Cpp_Kliven4DataSet*) {
    FindTool<CircleTool>(AllTools()).Repaint(rc, ProgramCursorModes());
}

// The program's own tool starts each test and each new program state afresh.
void ResetProgramCircleTool() { FindTool<CircleTool>(AllTools()).radiusStep = {}; }
// Evaluated for its effect during static initialization: it puts the reset function on the list,
// and the constant only gives the call a place to stand.
const bool g_circleToolResetAdded = (AddProgramStateReset(&ResetProgramCircleTool), true);

}  // namespace

// Kind 0 takes the distance from centre to tip as radius and adds the line between them; kind 1
// takes the same distance and marks the tip with a small circle; kind 2 takes the vertical
// distance and, for a horizontal tangent, adds a level line through the tip. For centre (100, 100)
// and tip (130, 140), kinds 0 and 1 give radius 50 and kind 2 gives 40. Another kind draws nothing
// and returns before the context is touched.
void DrawRadiusBand(platform::DeviceContext& dc, s_PixelPoint centre, s_PixelPoint tip, int kind,
                    bool irregular) {
    int r = 0;
    switch (kind) {
    case 0:
    case 1: r = static_cast<int>(std::hypot(tip.x - centre.x, tip.y - centre.y)); break;
    case 2: r = tip.y - centre.y; break;
    default: return;
    }
    r = std::abs(r);
    const platform::Pen oldPen =
        dc.SetPen(platform::Pen{platform::PenStyle::Solid, 1, kCircleBandColor});
    const platform::Brush oldBrush = dc.SetBrush(platform::Brush{platform::BrushKind::Hollow});
    const platform::RasterOp oldOp = dc.SetRop2(platform::RasterOp::XorPen);
    dc.Ellipse(centre.x - r, centre.y - r, centre.x + r, centre.y + r);
    if (kind == 0) {
        dc.MoveTo(centre.x, centre.y);
        dc.LineTo(tip.x, tip.y);
    } else if (kind == 1) {
        dc.Ellipse(tip.x - 5, tip.y - 5, tip.x + 5, tip.y + 5);
    } else if (!irregular) {
        dc.MoveTo(0, tip.y);
        dc.LineTo(2000, tip.y);
    }
    dc.SetRop2(oldOp);
    dc.SetBrush(oldBrush);
    dc.SetPen(oldPen);
}

// Fills in what the tool needs before its first use: an unset radius option (-1) becomes 0, and an
// undefined tangent line becomes horizontal at elevation 0. Values already chosen are kept, apart
// from the grid counts, which go back to their defaults at each call. The result is false on every
// path, so it tells a caller nothing about success.
bool StartCircleTool(Cpp_AnalysisComputationData& analysis) {
    analysis.GetFixedSearchGrid().SetDefaultCounts();
    if (analysis.GetRadiusOption() == -1) analysis.SetRadiusOption(0);
    Cpp_TangentLine& tangent = *analysis.GetTangentLine();
    if (tangent.GetOption() == Cpp_TangentLine::kUndefined) {
        tangent.ChangeOption(Cpp_TangentLine::kHorizontal);
        tangent.SetElevation(0.0);
    }
    // The options windows the first time the tool is used in a search mode.
    auto& shown = Cpp_AnalysisComputationData::ToolFlags();
    // The flags are reached through the class and not through this analysis, so each of the two
    // windows opens once for its search mode and not once per data set.
    if (analysis.GetMode() == Cpp_AnalysisComputationData::kSearchType1 && !shown[0]) {
        analysis.EditCircleSearch1ToolOptions();
        shown[0] = true;
    } else if (analysis.GetMode() == Cpp_AnalysisComputationData::kSearchType2 && !shown[1]) {
        analysis.EditFixedGridToolOptions();
        shown[1] = true;
    }
    return false;
}

bool FillCircleToolBar(CmDialogBarCircleTool& bar, Cpp_AnalysisComputationData& analysis) {
    // The handlers keep references to the bar and the analysis, so both must outlive them. Calling
    // this again for another analysis replaces the handlers along with the values shown.
    bar.onModeChanged = [&analysis](int mode) { CircleToolModeChanged(analysis, mode); };
    bar.onRadiusOptionChanged = [&bar, &analysis](int kind, bool irregular) {
        CircleToolRadiusOptionChanged(bar, analysis, kind, irregular);
    };
    int mode = 0, kind = 0;
    bool irregular = false;
    double x = 0, y = 0, first = 0, second = 0;
    // For a radius option outside 0 to 3 the bar keeps its old contents, but the new handlers are
    // in place all the same.
    if (GetCircleToolData(analysis, 0, mode, x, y, kind, irregular, first, second))
        bar.SetCircleData(mode, x, y, kind, irregular, first, second);
    return false;
}

namespace {
// The two values of the radius option in force (radius; point; elevation of a horizontal
// tangent) and whether its tangent line is irregular; false for an option outside 0 to 3.
bool RuleValues(const Cpp_AnalysisComputationData& analysis, double& first, double& second,
                bool& irregular) {
    irregular = false;
    first = second = 0.0;
    switch (analysis.GetRadiusOption()) {
    case 0: first = analysis.GetRadius(); return true;
    case 1:
        first = analysis.GetThroughPointX();
        second = analysis.GetThroughPointY();
        return true;
    case 2:
        if (analysis.GetTangentLine()->GetOption() == Cpp_TangentLine::kIrregular)
            irregular = true;
        else
            first = analysis.GetTangentLine()->GetElevation();
        return true;
    case 3: return true;
    default: return false;
    }
}
}  // namespace

// Collects what the bar shows: the mode, the centre that belongs to this mode, and the radius
// rule. The return value speaks of the radius option alone; mode, centre and kind are filled in
// even when it is false.
bool GetCircleToolData(const Cpp_AnalysisComputationData& analysis, int cornerIndex, int& mode,
                       double& x, double& y, int& kind, bool& irregular, double& first,
                       double& second) {
    mode = analysis.GetMode();
    s_tagTypePointXY centre;
    switch (mode) {
    case Cpp_AnalysisComputationData::kIndividual: centre = analysis.GetCircleCenter(); break;
    case Cpp_AnalysisComputationData::kSearchType1: centre = analysis.GetStartCenter(); break;
    case Cpp_AnalysisComputationData::kSearchType2:
        // cornerIndex counts from 0 and the grid's corners from 1, so index 0 reads corner 1.
        centre = analysis.GetFixedSearchGrid().Corner(cornerIndex + 1);
        break;
    default: break;
    }
    x = centre.x;
    y = centre.y;
    kind = analysis.GetRadiusOption();
    return RuleValues(analysis, first, second, irregular);
}

namespace {
// The tangent line's option, keeping what the line had: switched back and forth it loses
// neither its elevation nor its points.
void SetTangentOption(Cpp_TangentLine& tangent, int option) { tangent.SwitchOption(option); }
}  // namespace

// Stores a rule of kind 0 to 2 and switches the option to it. Any other kind returns false with
// the analysis unchanged, including 3, which RuleValues does accept when reading.
bool SetRadiusRule(Cpp_AnalysisComputationData& analysis, int kind, double first, double second,
                   bool irregular) {
    switch (kind) {
    case 0:
        analysis.SetRadiusOption(kind);
        analysis.SetRadius(first);
        return true;
    case 1:
        analysis.SetRadiusOption(kind);
        analysis.SetThroughPoint(first, second);
        return true;
    case 2: {
        analysis.SetRadiusOption(kind);
        Cpp_TangentLine& tangent = *analysis.GetTangentLine();
        SetTangentOption(tangent,
                         irregular ? Cpp_TangentLine::kIrregular : Cpp_TangentLine::kHorizontal);
        // An irregular line takes no elevation, so first is left unused and the stored elevation
        // is not overwritten.
        if (!irregular) tangent.SetElevation(first);
        return true;
    }
    default: return false;
    }
}

namespace {
// The data as they would be written were they defined.
std::string TextAsDefined(Cpp_AnalysisComputationData& analysis) {
    // The flag is raised only for the writing and then put back, so the caller sees the data as
    // defined or undefined as before.
    const bool defined = analysis.HasData();
    analysis.SetDataDefined(true);
    std::ostringstream out;
    analysis.WriteKLIVEN4InputDataFile(out, true);
    analysis.SetDataDefined(defined);
    return out.str();
}

// A choice of the circle bar on data never entered: they are remembered as they stand, so that
// the choice set back leaves them as they were, undefined, and the problem writes what it wrote.
class s_BarChoiceOnAnalysis {
public:
    // The text is taken only once, before the first choice on undefined data. Later choices
    // compare with that first state and not with the one just before them.
    explicit s_BarChoiceOnAnalysis(Cpp_AnalysisComputationData& analysis) : analysis_(analysis) {
        if (!analysis.HasData() && analysis.TextBeforeBarChoice().empty())
            analysis.TextBeforeBarChoice() = TextAsDefined(analysis);
    }
    // Runs after the choice has been applied. If the mode goes from 1 to 3, the texts differ and
    // the data stay defined; if it then goes back to 1 with all else equal, the text matches the
    // remembered one and the data become undefined again.
    ~s_BarChoiceOnAnalysis() {
        std::string& before = analysis_.TextBeforeBarChoice();
        if (before.empty() || !analysis_.HasData()) return;
        if (TextAsDefined(analysis_) == before) analysis_.SetDataDefined(false);
    }
    s_BarChoiceOnAnalysis(const s_BarChoiceOnAnalysis&) = delete;
    s_BarChoiceOnAnalysis& operator=(const s_BarChoiceOnAnalysis&) = delete;

private:
    Cpp_AnalysisComputationData& analysis_;
};
}  // namespace

void CircleToolModeChanged(Cpp_AnalysisComputationData& analysis, int mode) {
    // Must be a named object declared before the changes: its constructor records the state ahead
    // of them and its destructor compares when the function ends. An unnamed temporary would do
    // both before SetMode.
    const s_BarChoiceOnAnalysis choice(analysis);
    analysis.SetMode(mode);
    analysis.SetDataDefined(true);
    if (mode == Cpp_AnalysisComputationData::kSearchType2)
        analysis.GetFixedSearchGrid().SetDefaultCounts();
}

// The option, and for kind 2 the tangent line's own option, are switched first, so that RuleValues
// reads the values stored for the new choice. The bar then shows those instead of the numbers of
// the previous option. An option RuleValues does not know shows as two zeros.
void CircleToolRadiusOptionChanged(CmDialogBarCircleTool& bar,
                                   Cpp_AnalysisComputationData& analysis, int kind,
                                   bool irregular) {
    const s_BarChoiceOnAnalysis choice(analysis);
    analysis.SetRadiusOption(kind);
    if (kind == 2)
        SetTangentOption(*analysis.GetTangentLine(),
                         irregular ? Cpp_TangentLine::kIrregular : Cpp_TangentLine::kHorizontal);
    double first = 0.0, second = 0.0;
    bool isIrregular = false;
    RuleValues(analysis, first, second, isIrregular);
    bar.SetRadiusValues(first, second);
}

// Lets the bar follow the mouse in modes 1 and 3. A through-point rule shows both coordinates, a
// horizontal tangent shows y as its elevation, and the other rules leave the bar's numbers alone,
// as the position says nothing about them.
void CircleToolMouseMove(CmDialogBarCircleTool& bar, double x, double y) {
    const int mode = bar.GetMode();
    if (mode != 1 && mode != 3) return;
    bool irregular = false;
    const int kind = bar.GetRadiusKind(irregular);
    if (kind == 1)
        bar.SetRadiusValues(x, y);
    else if (kind == 2 && !irregular)
        bar.SetRadiusValues(y, 0.0);
}

// Returns false only for the grid mode, with radiusStep untouched, so that the caller can treat
// the click as a grid corner. An unreadable bar returns true: the click is used up but starts
// nothing.
bool CircleTool::CircleToolClick(const ToolContext& context, Cpp_AnalysisComputationData& analysis,
                                 int px, int py, double x, double y) {
    int mode = 0, kind = 0;
    bool irregular = false;
    double bx = 0, by = 0, first = 0, second = 0;
    if (!context.Bars().circle.GetCircleData(mode, bx, by, kind, irregular, first, second))
        return true;
    if (mode == Cpp_AnalysisComputationData::kSearchType2) return false;
    radiusStep.kind = kind;
    // The tangent field is 1 for an irregular line, 0 for a horizontal one and -1 when the rule is
    // not a tangent; later calls tell the cases apart by it.
    radiusStep.tangent = kind == 2 ? (irregular ? 1 : 0) : -1;
    radiusStep.centre = {x, y};
    radiusStep.tip = {px, py};
    radiusStep.active = true;
    CircleBand(*this, context.View());
    switch (kind) {
    case 1: SetStatusTextFromId(true, 1401); break;
    case 2:
        if (irregular) {
            // An irregular tangent line needs no second point, so the circle is completed by the
            // centre click. Returning here also keeps the radius cursor mode from being set for a
            // step that has ended.
            FinishCircleTool(context, analysis, x, y, false);
            if (ViewInputHost* view = context.View()) view->InvalidateView();
            return true;
        }
        SetStatusTextFromId(true, 1402);
        break;
    default: SetStatusTextFromId(true, 1400); break;
    }
    context.SetCursorMode(CursorModeCircleRadius);
    return true;
}

// Moves the band to the new tip and returns the text to show beside the cursor. With Shift held
// the bar follows too: the radius for kind 0, the point for kind 1, the elevation for a horizontal
// tangent. For kind 0 with centre (3, 4) and the mouse at (0, 0) the radius is 5.
std::string CircleTool::CircleToolRadiusMouseMove(const ToolContext& context, int px, int py,
                                                  double x, double y, bool shift) {
    if (!radiusStep.active) return {};
    const bool horizontal = radiusStep.kind == 2 && radiusStep.tangent == 0;
    const double r = radiusStep.kind == 2
                         ? radiusStep.centre.y - y
                         : std::hypot(x - radiusStep.centre.x, y - radiusStep.centre.y);
    CmDialogBarCircleTool& bar = context.Bars().circle;
    if (shift) {
        if (radiusStep.kind == 0)
            bar.SetRadiusValues(r, 0.0);
        else if (radiusStep.kind == 1)
            bar.SetRadiusValues(x, y);
        else if (horizontal)
            bar.SetRadiusValues(y, 0.0);
    }
    // The first call erases the band at the old tip and the second draws it at the new one.
    // Setting the tip before the erase would leave the old band on the screen.
    CircleBand(*this, context.View());
    radiusStep.tip = {px, py};
    CircleBand(*this, context.View());
    double cx = 0, cy = 0;
    // The centre read here serves only as a check, the coordinates are not used. With an
    // unreadable centre in the bar the band has still moved, but no text is returned.
    if (!bar.GetCenter(cx, cy)) return {};
    switch (radiusStep.kind) {
    case 0: return "Radius: " + Length(r);
    case 1: return "X: " + Coordinate(x) + ", Y: " + Coordinate(y) + "\nRadius: " + Length(r);
    case 2:
        if (horizontal) return "Tangent elev (y): " + Coordinate(y) + "\nRadius: " + Length(r);
        return {};
    default: return {};
    }
}

// Stores the circle and ends the step. With fromBar the rule's values come from the bar, otherwise
// from x and y; the centre comes from the click that opened the step in both cases. On false
// nothing has been written to the analysis, the band is back on the screen and the step is still
// active.
bool CircleTool::FinishCircleTool(const ToolContext& context, Cpp_AnalysisComputationData& analysis,
                                  double x, double y, bool fromBar) {
    CircleBand(*this, context.View());
    CmDialogBarCircleTool& bar = context.Bars().circle;
    int mode = 0, kind = 0;
    bool irregular = false;
    double bx = 0, by = 0, first = 0, second = 0;
    if (!bar.GetCircleData(mode, bx, by, kind, irregular, first, second)) {
        CircleBand(*this, context.View());  // the step goes on with the bar mended
        return false;
    }
    // The kind was fixed by the centre click, so the bar's kind read above does not replace it;
    // the bar still decides the mode.
    const int kindNow = radiusStep.kind;
    if (kindNow == 2 && radiusStep.tangent != 0 && radiusStep.tangent != 1) {
        CircleBand(*this, context.View());
        return false;
    }
    analysis.SetMode(mode);
    analysis.SetRadiusOption(kindNow);
    Cpp_TangentLine& tangent = *analysis.GetTangentLine();
    SetTangentOption(tangent, radiusStep.tangent);
    const s_tagTypePointXY c = radiusStep.centre;
    // Both centres are set whatever the mode, so a later change between a single circle and a
    // search starts from the same point.
    analysis.SetStartCenter(c.x, c.y);
    analysis.SetCircleCenter(c.x, c.y);
    switch (kindNow) {
    case 0: {
        const double r = fromBar ? first : std::hypot(x - c.x, y - c.y);
        analysis.SetRadius(r);
        bar.SetCircleData(mode, c.x, c.y, 0, false, r, 0.0);
        break;
    }
    case 1: {
        const s_tagTypePointXY p =
            fromBar ? s_tagTypePointXY{first, second} : s_tagTypePointXY{x, y};
        analysis.SetThroughPoint(p.x, p.y);
        // The radius is stored beside the point it follows from: centre (0, 0) and point (3, 4)
        // give 5.
        analysis.SetRadius(std::hypot(p.x - c.x, p.y - c.y));
        bar.SetCircleData(mode, c.x, c.y, 1, false, p.x, p.y);
        break;
    }
    default:
        analysis.SetRadius(0.0);
        if (radiusStep.tangent == 0) {
            const double elevation = fromBar ? first : y;
            tangent.SetElevation(elevation);
            bar.SetCircleData(mode, c.x, c.y, 2, false, elevation, 0.0);
        } else {
            bar.SetCircleData(mode, c.x, c.y, 2, true, 0.0, 0.0);
            // Fewer than two points make no line. The choice is stored nevertheless and the step
            // ends as usual; the message only says what has to be entered next.
            if (tangent.NumberOfPoints() < 2)
                ShowMessageByKind("Notice",
                                  "OK, but the irregular tangent line does not yet exist.\nUse "
                                  "the Radius Tool to enter the irregular tangent line next.",
                                  6);
        }
        break;
    }
    analysis.SetDataDefined(true);
    EndRadiusStep(*this, context);
    return true;
}

// The erase comes first because it needs active still set. The analysis is not touched, so what
// was stored before the centre click remains.
void CircleTool::CancelCircleToolRadius(const ToolContext& context) {
    CircleBand(*this, context.View());
    radiusStep.active = false;
    context.SetCursorMode(CursorModeNone);
    ShowPromptAtRest(context);
}

// Takes the circle from the bar without a radius step. Unlike FinishCircleTool it sets only the
// centre that belongs to the mode. In the grid mode it starts the corner entry and returns false,
// leaving the radius rule alone. Mode and centre are stored before the rule, so a false from
// SetRadiusRule does not undo them.
bool CircleTool::CircleToolEnter(const ToolContext& context,
                                 Cpp_AnalysisComputationData& analysis) {
    int mode = 0, kind = 0;
    bool irregular = false;
    double x = 0, y = 0, first = 0, second = 0;
    if (!context.Bars().circle.GetCircleData(mode, x, y, kind, irregular, first, second))
        return false;
    analysis.SetMode(mode);
    analysis.SetDataDefined(true);
    switch (mode) {
    case Cpp_AnalysisComputationData::kIndividual: analysis.SetCircleCenter(x, y); break;
    case Cpp_AnalysisComputationData::kSearchType1: analysis.SetStartCenter(x, y); break;
    case Cpp_AnalysisComputationData::kSearchType2:
        StartEntry(context, analysis.GetFixedSearchGrid(), 0, 0, 0, 0, false, true);
        return false;
    default: break;
    }
    return SetRadiusRule(analysis, kind, first, second, irregular);
}

// The bar's mode and radius kind are copied to the analysis only after EnterCornersClick has
// returned true; until then the analysis keeps its own.
bool CircleTool::GridCornerClick(const ToolContext& context, Cpp_AnalysisComputationData& analysis,
                                 int px, int py, double x, double y, bool fromBar) {
    if (!EnterCornersClick(context, analysis.GetFixedSearchGrid(), px, py, x, y, fromBar))
        return false;
    CircleToolBarData(context.Bars().circle, analysis);
    return true;
}

// The cursor mode and the prompt are cleared whether or not a rectangle was completed, so
// releasing the button ends the drag in either case.
bool CircleTool::CircleToolButtonUp(const ToolContext& context,
                                    Cpp_AnalysisComputationData& analysis, double x, double y) {
    if (FinishRectangleEntry(context, analysis.GetFixedSearchGrid(), x, y))
        CircleToolBarData(context.Bars().circle, analysis);
    context.SetCursorMode(CursorModeNone);
    ClearPromptBar();
    return true;
}

// Copies the bar's mode and radius kind, but none of its numbers. A non-circular analysis is left
// alone, so leaving the tool does not turn it into a circular one. The result is false on both
// paths and carries no information.
bool CircleToolBarData(CmDialogBarCircleTool& bar, Cpp_AnalysisComputationData& analysis) {
    if (!analysis.IsCircular()) return false;
    bool irregular = false;
    const int kind = bar.GetRadiusKind(irregular);
    analysis.SetMode(bar.GetMode());
    analysis.SetDataDefined(true);
    // A negative kind means that the bar has none to give; the option stored before is kept.
    if (kind >= 0) analysis.SetRadiusOption(kind);
    return false;
}

// Stores one half of the bar: the radius rule when centre is false, otherwise the centre or, in
// the grid mode, the corner that cornerIndex names. It is the counterpart of GetCircleToolData,
// with the same shift of the index: 0 to 3 become corners 1 to 4, and others are refused.
bool SetGridCornerFromBar(CmDialogBarCircleTool& bar, Cpp_AnalysisComputationData& analysis,
                          bool centre, int cornerIndex) {
    int mode = 0, kind = 0;
    bool irregular = false;
    double x = 0, y = 0, first = 0, second = 0;
    if (!bar.GetCircleData(mode, x, y, kind, irregular, first, second)) return false;
    if (!centre) return SetRadiusRule(analysis, kind, first, second, irregular);
    switch (mode) {
    case Cpp_AnalysisComputationData::kIndividual: analysis.SetCircleCenter(x, y); break;
    case Cpp_AnalysisComputationData::kSearchType1: analysis.SetStartCenter(x, y); break;
    case Cpp_AnalysisComputationData::kSearchType2:
        if (cornerIndex < 0 || cornerIndex > 3) return false;
        analysis.GetFixedSearchGrid().SetCorner(cornerIndex + 1, x, y);
        break;
    default: return false;
    }
    // Set last, so a refused corner or an unknown mode leaves the stored mode as it was.
    analysis.SetMode(mode);
    return true;
}

namespace {
// The radius in pixels of the circle the radius rule gives about a centre pixel.
int PixelRadiusAt(const ToolMapping& mapping, const Cpp_AnalysisComputationData& analysis,
                  s_PixelPoint pixel) {
    const s_tagTypePointXY centre = mapping.ToWorld(pixel);
    double radius = 0.0;
    // A centre for which the rule gives no radius shows as a circle of pixel radius 0, and the
    // drag can go on from there.
    if (!analysis.RadiusForCenter(centre, radius)) return 0;
    return mapping.WorldLengthToPixelsY(radius);
}

// The drags start from a selected item: the prompt of the mode they were started in (the
// select mode) comes back.
void EndDrag(CircleTool& tool, const ToolContext& context) {
    // Clears the whole step, including active and centreDrag, so the band must have been erased
    // before this call.
    tool.radiusStep = CircleTool::s_RadiusStep{};
    context.SetCursorMode(CursorModeNone);
    ShowPromptAtRest(context);
}
}  // namespace

// Starts dragging the centre. The step is emptied first so that no kind or tip of an earlier one
// survives, and centre pixel and radius are set before the band is first drawn. The analysis is
// only read here; CenterToolClick is what stores the new centre.
bool CircleTool::StartCenterChange(const ToolContext& context,
                                   const Cpp_AnalysisComputationData& analysis, int px, int py) {
    radiusStep = CircleTool::s_RadiusStep{};
    radiusStep.centreDrag = true;
    radiusStep.centrePixel = {px, py};
    radiusStep.pixelRadius = PixelRadiusAt(context.Mapping(), analysis, radiusStep.centrePixel);
    radiusStep.active = true;
    CircleBand(*this, context.View());
    context.SetCursorMode(CursorModeMoveCircleCentre);
    SetStatusTextFromId(true, 1363);
    return true;
}

void CircleTool::CenterToolMouseMove(const ToolContext& context,
                                     const Cpp_AnalysisComputationData& analysis, int px, int py) {
    if (!radiusStep.active || !radiusStep.centreDrag) return;
    CircleBand(*this, context.View());
    radiusStep.centrePixel = {px, py};
    // Worked out afresh at each move because the radius can depend on the centre: with a fixed
    // through point the circle grows as the centre moves away from it.
    radiusStep.pixelRadius = PixelRadiusAt(context.Mapping(), analysis, radiusStep.centrePixel);
    CircleBand(*this, context.View());
}

// Stores the centre in the field that belongs to the mode. In any other mode no centre is changed,
// yet the drag ends and true is returned. False means that no centre drag was active.
bool CircleTool::CenterToolClick(const ToolContext& context, Cpp_AnalysisComputationData& analysis,
                                 double x, double y) {
    if (!radiusStep.active || !radiusStep.centreDrag) return false;
    CircleBand(*this, context.View());
    if (analysis.GetMode() == Cpp_AnalysisComputationData::kIndividual)
        analysis.SetCircleCenter(x, y);
    else if (analysis.GetMode() == Cpp_AnalysisComputationData::kSearchType1)
        analysis.SetStartCenter(x, y);
    EndDrag(*this, context);
    return true;
}

void CircleTool::CancelCenterTool(const ToolContext& context) {
    CircleBand(*this, context.View());
    EndDrag(*this, context);
}

// Starts dragging what defines the radius: the tip, the through point or the horizontal tangent.
// The centre stays fixed at the analysis' initial centre, and the band starts at the mouse pixel.
bool CircleTool::StartRadiusRuleDrag(const ToolContext& context,
                                     const Cpp_AnalysisComputationData& analysis, int px, int py) {
    const int option = analysis.GetRadiusOption();
    const int tangent = analysis.GetTangentLine()->GetOption();
    static constexpr int modes[] = {CursorModeDragRadiusTip, CursorModeDragFixedPoint,
                                    CursorModeDragHorizontalTangent};
    static constexpr int texts[] = {1364, 1365, 1366};
    // The range check also protects the two tables below, which are indexed by the option. An
    // irregular tangent line has no single elevation to drag and is refused.
    if (option < 0 || option > 2 || (option == 2 && tangent != Cpp_TangentLine::kHorizontal))
        return false;
    radiusStep = CircleTool::s_RadiusStep{};
    radiusStep.kind = option;
    radiusStep.tangent = tangent;
    radiusStep.centre = analysis.InitialCenter();
    radiusStep.tip = {px, py};
    radiusStep.active = true;
    context.SetCursorMode(modes[option]);
    SetStatusTextFromId(true, texts[option]);
    CircleBand(*this, context.View());
    return true;
}

// Redraws the band between the old and the new tip and returns the text for the cursor. A centre
// drag shares radiusStep, so it is turned away here, just as CenterToolMouseMove turns away a rule
// drag.
std::string CircleTool::RadiusRuleDragMouseMove(ViewInputHost* view, int px, int py, double x,
                                                double y) {
    if (!radiusStep.active || radiusStep.centreDrag) return {};
    CircleBand(*this, view);
    radiusStep.tip = {px, py};
    CircleBand(*this, view);
    const double r = std::hypot(x - radiusStep.centre.x, y - radiusStep.centre.y);
    switch (radiusStep.kind) {
    case 0: return "Radius: " + Length(r);
    case 1: return "X: " + Coordinate(x) + " , Y: " + Coordinate(y) + "\nRadius: " + Length(r);
    case 2:
        return "Y-tangent: " + Coordinate(y) +
               "\nRadius: " + Coordinate(std::fabs(radiusStep.centre.y - y));
    default: return {};
    }
}

// Writes the dragged rule to the analysis. Its current radius option decides what is stored, and
// not the kind noted at the start. A through point also gets its radius, while a tangent stores
// its elevation and a radius of 0.
bool CircleTool::RadiusRuleDragClick(const ToolContext& context,
                                     Cpp_AnalysisComputationData& analysis, double x, double y) {
    if (!radiusStep.active || radiusStep.centreDrag) return false;
    CircleBand(*this, context.View());
    const s_tagTypePointXY c = radiusStep.centre;
    switch (analysis.GetRadiusOption()) {
    case 0: analysis.SetRadius(std::hypot(x - c.x, y - c.y)); break;
    case 1:
        analysis.SetThroughPoint(x, y);
        analysis.SetRadius(std::hypot(x - c.x, y - c.y));
        break;
    case 2:
        analysis.SetRadius(0.0);
        if (analysis.GetTangentLine()->GetOption() == Cpp_TangentLine::kHorizontal)
            analysis.GetTangentLine()->SetElevation(y);
        break;
    // The second toggle brings the band back, since the drag stays active when nothing was stored.
    default: CircleBand(*this, context.View()); return false;
    }
    EndDrag(*this, context);
    return true;
}

// Erase first, then clear: EndDrag empties the state that the erase draws from.
void CircleTool::CancelRadiusRuleDrag(const ToolContext& context) {
    CircleBand(*this, context.View());
    EndDrag(*this, context);
}

s_ToolPromptContext CirclePromptContext(const Cpp_AnalysisComputationData& analysis) {
    s_ToolPromptContext context;
    context.mode = analysis.GetMode();
    context.alternative = analysis.GetFixedSearchGrid().IsLine();
    return context;
}

bool CircleTool::IsActive() const { return radiusStep.active; }

// Puts the band on a freshly painted view. Without it the next CircleBand call, meant to erase,
// would draw the band instead and leave it behind. The cursor mode is checked as well, so a step
// does not show in a mode that is not its own.
void CircleTool::Repaint(const RenderContext& rc, const CursorModeState& modes) {
    const int mode = modes.Mode();
    if (radiusStep.active &&
        (mode == CursorModeCircleRadius || mode == CursorModeMoveCircleCentre ||
         (mode >= CursorModeDragRadiusTip && mode <= CursorModeDragFixedPoint)))
        CircleBandOn(*this, rc);
}

// Besides the radius band this registers the drawings of the search grid, the rubber-band circle,
// the noncircular entry and the shift direction, so they depend on this tool's registration being
// run.
void CircleTool::RegisterDrawing() const {
    RegisterAfterDataDrawing(e_AfterDataStep::ToolFeedback, &DrawCircleFeedback);
    RegisterFixedSearchGridDrawing();
    RegisterRubberBandCircleDrawing();
    RegisterNoncircularEntryDrawing();
    RegisterShiftDirectionDrawing();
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
const s_CursorModeRow kCircleToolSteps[] = {
    {37,
     37,
     "Circle radius",
     {R(CircleRadiusClick), R(CircleRadiusMove), R(CircleRadiusEnter), R(CircleRadiusCancel),
      R(CircleRadiusCancel), H}},
    {38,
     38,
     "Fixed search grid entry",
     {R(GridCornerClick), R(GridCornerMove), R(GridCornerEnter), R(GridEntryEscape), N, H}},
    {39, 39, "Fixed search grid entry", {N, R(GridRectangleMove), D, N, N, H}},
    {99,
     99,
     "Move (\"Drag\") Item",
     {R(GridCornerDrop), R(GridCornerDragMove), R(GridCornerDropFromBar), R(GridCornerMoveCancel),
      N, H}},
    {103,
     103,
     "Move (\"Drag\") Item",
     {R(CentreClick), R(CentreMove), D, R(CentreCancel), R(CentreCancel), H}},
    {104,
     106,
     "Move (\"Drag\") Item",
     {R(RadiusRuleClick), R(RadiusRuleMove), D, R(RadiusRuleCancel), R(RadiusRuleCancel), H}},
};

}  // namespace

// The button on the main tool bar: command, mode, place, image, name, tip, Shift, Ctrl.
const s_ToolButton kCircleToolButton[] = {
    {ID_ENTER_CIRCULAR_SLIP_SURFACE, EditModeCircle, 140, "Cir", "Circular slip surface",
     "Enter circular slip surface\nCircular slip surface", ID_ANALYSIS_COMPUTATION,
     ID_OPTIONAL_ANALYSIS_DATA},
};

CircleTool::CircleTool() : Tool(EditModeCircle, EditModeCircle, "Circle", kCircleToolButton) {}

s_ToolInputs CircleTool::Inputs(int) const {
    return {R(CircleClick), R(CircleEnter), R(CircleMove), R(ShowViewMenu)};
}

std::span<const s_CursorModeRow> CircleTool::Steps() const { return kCircleToolSteps; }

void CircleTool::Reset(ToolContext& context) {
    // A radius step or a search-grid entry or move under way is dropped.
    const bool underWay = radiusStep.active || searchGrid.tool != s_SearchGridStep::e_Kind::None;
    // What was under way has been noted just above, because these two lines wipe the evidence. The
    // band is not toggled off here: the whole view is invalidated instead, and the prompt is
    // cleared only if a step was dropped.
    radiusStep = s_RadiusStep{};
    searchGrid = s_SearchGridStep{};
    if (!underWay) return;
    ClearPromptBar();
    if (context.View()) context.View()->InvalidateView();
}

// Leaving is never refused: without a data set or analysis data there is simply nothing to copy,
// and the result is true all the same.
bool CircleTool::Exit(ToolContext& context, int) {
    // The circle bar's mode and radius kind stay with the data.
    if (Cpp_Kliven4DataSet* dataSet = context.DataSet())
        if (Cpp_AnalysisComputationData* analysis = dataSet->AnalysisComputationData())
            CircleToolBarData(context.Bars().circle, *analysis);
    return true;
}

// Without analysis data the default context is returned, so a prompt can still be asked for before
// any data exist.
s_ToolPromptContext CircleTool::PromptContext(ToolContext& context, int) const {
    Cpp_Kliven4DataSet* dataSet = context.DataSet();
    const Cpp_AnalysisComputationData* analysis =
        dataSet ? dataSet->AnalysisComputationData() : nullptr;
    return analysis ? CirclePromptContext(*analysis) : s_ToolPromptContext{};
}

// The alternative flag matters in mode 4 only, where a grid reduced to a line asks for a point on
// the line instead of a corner.
void CircleTool::Prompt(const s_ToolPrompt& prompt) const {
    const s_ToolPromptContext& c = prompt.context;
    const bool view = prompt.view;
    switch (c.mode) {
    case 1: SetStatusText(view, "Left-click to enter center point for circle"); break;
    case 3: SetStatusText(view, "Left-click to enter center point for initial trial circle"); break;
    case 4:
        SetStatusText(view, c.alternative ? "Left-click to enter first point on search line"
                                          : "Left-click to enter first corner point of grid");
        break;
    default: SetStatusText(view, "Unknown mode of computations"); break;
    }
}

int CircleTool::Bar(int) const { return BarCircle; }

// Releases in other cursor modes are ignored, so letting go of the button after the centre click
// does not end the radius step. The view is tested before it is dereferenced.
void CircleTool::ButtonUp(ToolContext& context, int cursorMode, const s_ViewInput& in) {
    // A fixed grid dragged with the button held ends; at rest the circle tool's own release.
    if ((cursorMode == CursorModeSearchGridDrag || cursorMode == CursorModeNone) && context.View())
        CircleButtonUp(*context.View(), context, in);
}

void CircleTool::Chosen(ToolContext& context, int editMode) {
    // The circle bar filled from the data, the prompt of its mode.
    Cpp_Kliven4DataSet* dataSet = context.DataSet();
    Cpp_AnalysisComputationData* analysis = dataSet ? dataSet->AnalysisComputationData() : nullptr;
    // Without analysis data the bar keeps its contents and handlers, and no prompt is shown.
    if (!analysis) return;
    FillCircleToolBar(context.Bars().circle, *analysis);
    ShowToolPrompt(context, editMode);
}
