// The circle definition family: the circle's own definitions (the radius tip, the fixed point, the
// horizontal tangent line), the search grid and its corners, and the centre of the initial circle.
// Everything a selected item of the family does: its texts, page, highlight, bar and edits, and
// its kinds' rows.

#include "editing/kinds/families.h"

#include "analysis/analysis_computation_data.h"
#include "analysis/analysis_drawing.h"
#include "analysis/analysis_picking.h"
#include "analysis/circle.h"
#include "analysis/fixed_search_grid.h"
#include "core/format_text.h"
#include "core/preferences.h"
#include "core/selection_kind_ids.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/input/pending_moves.h"
#include "editing/kinds/analysis_items.h"
#include "editing/selection/selection.h"
#include "editing/selection/selection_edit_support.h"
#include "editing/selection/selection_information.h"
#include "editing/selection/selection_page.h"
#include "editing/selection/selection_texts.h"
#include "editing/tools/circle_tool.h"
#include "editing/tools/radius_tool.h"
#include "editing/tools/search_grid_tool.h"
#include "editing/tools/selection_item_edits.h"
#include "graphics/render_context.h"
#include "model/data_set.h"
#include "platform/device_context.h"

namespace circle_definition_family {

using namespace family_rows;

namespace {

using namespace selection_edit;
using namespace selection_texts;
using selection_page::Page;
using selection_page::s_Formats;

// Supplies the functions and table rows through which a selected circle definition is named,
// described, drawn and edited. The text and page functions read either the item's references (the
// selected point) or the analysis data, and many of them pick their wording by the analysis mode:
// 1 for an individual circle, 3 for a search from an initial circle, 4 for a fixed grid. The
// direct point edits write the analysis data and copy the new position into the item's references,
// because later texts and steps start from there. The tables at the end bind the functions to the
// selection kinds. AnalysisOf gives null for an item without a data set, and its callers test for
// that before they read.
const Cpp_AnalysisComputationData* AnalysisOf(const Cpp_Selection& item) {
    const Cpp_Kliven4DataSet* ds = item.GetDataSet();
    return ds ? &ds->Analysis() : nullptr;
}

// The names of the kinds without a fixed name, by the analysis mode.
void CircleCentreName(const Cpp_Selection& item, std::string& text) {
    // In modes other than 1 and 3 the text stays as the caller passed it, so the caller's own text
    // acts as the fallback.
    const int mode = AnalysisMode(item);
    if (mode == 1)
        text = "Center of individual circle";
    else if (mode == 3)
        text = "Center of initial trial circle";
}

// Writes a name in mode 4 alone, where the grid is given by its corners; in other modes the
// caller's text is left untouched.
void GridCornerName(const Cpp_Selection& item, std::string& text) {
    if (AnalysisMode(item) == 4) text = "Grid corner point";
}

// The prompts.
void FixedPointPrompt(const Cpp_Selection& item, std::string& text) {
    // The position is taken from the item's references and not from the analysis. An edit that
    // moved the through point without updating the references would leave this prompt showing the
    // old place.
    const s_SelectionReferences& r = item.GetItemReferences();
    text = FormatText("Fixed point through which circles pass - X: %1.2f, Y: %1.2f", r.x, r.y);
}

// Only y is read, since a horizontal line is fixed by its elevation; the x of the references has
// no part in the text.
void HorizontalTangentPrompt(const Cpp_Selection& item, std::string& text) {
    const s_SelectionReferences& r = item.GetItemReferences();
    text = FormatText("Horizontal line to which circles are tangent - Y(elevation): %1.2f", r.y);
}

// Shows the x and y held in the item's references, rounded to two decimals, whereas
// PrescribedRadiusPage formats the same pair with the page's coordinate format.
void PrescribedRadiusPrompt(const Cpp_Selection& item, std::string& text) {
    const s_SelectionReferences& r = item.GetItemReferences();
    text = FormatText("Tip of radius located at - X: %1.2f, Y: %1.2f", r.x, r.y);
}

// Two conditions must hold before the text is replaced: there is analysis data, and its mode is 4.
// Otherwise the caller's text stands.
void GridCornerPrompt(const Cpp_Selection& item, std::string& text) {
    const Cpp_AnalysisComputationData* analysis = AnalysisOf(item);
    if (analysis && analysis->GetMode() == 4) text = "Fixed grid corner";
}

// The fixed grid of the fixed-grid search (mode 4) is given by its corners and its numbers of
// points; the floating grid of the other searches by its centre and its minimum spacing.
// Its numbers of points come first (across by up), then the corners in their order; a grid
// that is a line gives its number of points along it and its two ends (corners 1 and 2).
void FixedSearchGridPrompt(const Cpp_FixedSearchGrid& grid, std::string& text) {
    // For a line from (0, 10) to (20, 10) with 5 points across, corners is 2 and the text becomes
    // "Selected Search Grid - Points along line: 5, Ends: (0.00, 10.00), (20.00, 10.00)". A grid
    // of 5 by 4 points gives "Points: 5 x 4, Corners:" and four pairs.
    const int corners = grid.IsLine() ? 2 : 4;
    text = grid.IsLine() ? FormatText("Selected Search Grid - Points along line: %1d, Ends:",
                                      grid.PointsAcross())
                         : FormatText("Selected Search Grid - Points: %1d x %1d, Corners:",
                                      grid.PointsAcross(), grid.PointsUp());
    // Corners are numbered from 1, so the loop runs from 1 up to and including the last one.
    for (int i = 1; i <= corners; ++i) {
        const s_tagTypePointXY c = grid.Corner(i);
        // The first pair follows the colon after a space, and later pairs bring their own comma,
        // so no separator is left over at the end.
        text += FormatText(i == 1 ? " (%1.2f, %1.2f)" : ", (%1.2f, %1.2f)", c.x, c.y);
    }
}

// Chooses between two descriptions: a fixed grid goes to FixedSearchGridPrompt and its corners,
// while any other mode, or an item without analysis data, gets the centre and spacing text.
void SearchGridPrompt(const Cpp_Selection& item, std::string& text) {
    const Cpp_AnalysisComputationData* analysis = AnalysisOf(item);
    if (analysis && analysis->GetMode() == Cpp_AnalysisComputationData::kSearchType2)
        return FixedSearchGridPrompt(analysis->GetFixedSearchGrid(), text);
    // The zeros are what the prompt shows when there is no analysis data; the spacing below falls
    // back to 0.0 in the same way, so the text is still complete.
    double cx = 0, cy = 0, radius = 0;
    if (analysis) analysis->GetInitialCircleValue(cx, cy, radius);
    // The strings made by Coordinate and Fixed are temporaries that live until the end of this
    // whole statement, so their c_str pointers stay valid during the call. Keeping such a pointer
    // for a later statement would leave it dangling.
    text = FormatText("Selected Search Grid - Xc: %s, Yc: %s, Min. spacing: %s",
                      Coordinate(cx).c_str(), Coordinate(cy).c_str(),
                      Fixed(analysis ? analysis->GetMinimumGridSpacing() : 0.0,
                            Cpp_KlivenSettings::LengthDecimals())
                          .c_str());
}

// Covers both circles that have an initial centre, the individual one and the first trial one,
// with the same three values under different words.
void CircleCentrePrompt(const Cpp_Selection& item, std::string& text) {
    const Cpp_AnalysisComputationData* analysis = AnalysisOf(item);
    const int mode = analysis ? analysis->GetMode() : 0;
    // This test also guards the pointer: without analysis data the mode is 0, so the function
    // returns here and the dereference below is reached with a valid pointer.
    if (mode != 1 && mode != 3) return;
    double cx = 0, cy = 0, radius = 0;
    analysis->GetInitialCircleValue(cx, cy, radius);
    // Both formats take the same three strings in the same order, centre x, centre y and radius,
    // so a change to one must be matched in the other.
    text = FormatText(mode == 1 ? "Center of individual circle - Xc: %s, Yc: %s, Radius: %s"
                                : "Center of initial trial circle - Xc: %s, Yc: %s, "
                                  "Radius: %s",
                      Coordinate(cx).c_str(), Coordinate(cy).c_str(), Coordinate(radius).c_str());
}

// The tips: the grid corner and the centre; the fixed definitions have none.
bool GridCornerTip(const Cpp_Selection& item, std::string& text) {
    const s_SelectionReferences& r = item.GetItemReferences();
    // The number and position come from the item's references, with three decimals here. Outside
    // mode 4 the text is not changed, yet the function still returns true.
    if (AnalysisMode(item) == 4)
        text = FormatText("Fixed Grid Corner  No. %1d\nX: %1.3f, Y: %1.3f", r.index, r.x, r.y);
    return true;
}

bool CircleCentreTip(const Cpp_Selection& item, std::string& text) {
    const int mode = AnalysisMode(item);
    // The values start at zero, so an item without a data set never leads to uninitialised numbers
    // being formatted.
    double x = 0, y = 0, radius = 0;
    if (item.GetDataSet()) item.GetDataSet()->Analysis().GetInitialCircleValue(x, y, radius);
    if (mode == 1)
        text = FormatText(
            "Individual circle analyzed\nX-center: %1.2f\nY-center: %1.2f\nRadius: %1.2f", x, y,
            radius);
    else if (mode == 3)
        text = FormatText("Center of initial grid\nX-center: %1.2f\nY-center: %1.2f\nRadius: %1.2f",
                          x, y, radius);
    // The result is true in each mode, even when neither branch has written a tip.
    return true;
}

// The information pages.
bool PrescribedRadiusPage(const Cpp_Selection& item, Page& page, Cpp_NameValueList&) {
    const s_Formats& f = page.F();
    const s_SelectionReferences& r = item.GetItemReferences();
    page.Title("Tip of Constant Radius for Circles");
    page.Value("X - radius tip:", f.coordinate, r.x);
    page.Value("Y - radius tip:", f.coordinate, r.y);
    return true;
}

// Writes both coordinates with one XY call under an empty label, where PrescribedRadiusPage uses
// two labelled values.
bool FixedPointPage(const Cpp_Selection& item, Page& page, Cpp_NameValueList&) {
    const s_Formats& f = page.F();
    const s_SelectionReferences& r = item.GetItemReferences();
    page.Title("Fixed Point for Circles");
    page.XY("", r.x, r.y, f.coordinate);
    return true;
}

// Gives the elevation with six decimals by a format of its own instead of one taken from the page,
// so the page's coordinate format has no effect on it.
bool HorizontalTangentPage(const Cpp_Selection& item, Page& page, Cpp_NameValueList&) {
    const s_SelectionReferences& r = item.GetItemReferences();
    page.Title("Horizontal Tangent Line for Circles");
    page.Value("Elevation, Y:", "%1.6f", r.y);
    return true;
}

// The title depends on the mode, but the three values do not: with a data set they are written in
// modes other than 1 and 3 too, under no title from here.
bool CircleCentrePage(const Cpp_Selection& item, Page& page, Cpp_NameValueList&) {
    const Cpp_Kliven4DataSet* ds = item.GetDataSet();
    const s_Formats& f = page.F();
    const int mode = AnalysisMode(item);
    if (mode == 1) page.Title("Center of Individually Specified Circle");
    if (mode == 3) page.Title("Center of Initial Trial Slip Circle");
    if (!ds) return true;
    double x = 0, y = 0, radius = 0;
    ds->Analysis().GetInitialCircleValue(x, y, radius);
    page.Value("X - Center:", f.coordinate, x);
    page.Value("Y - Center:", f.coordinate, y);
    page.Value("Radius:", f.length, radius);
    return true;
}

// Reads the corner number from the references and the position from the grid itself, so the page
// shows where the corner stands now even if the references hold an older x and y.
bool GridCornerPage(const Cpp_Selection& item, Page& page, Cpp_NameValueList&) {
    const Cpp_Kliven4DataSet* ds = item.GetDataSet();
    const s_Formats& f = page.F();
    const s_SelectionReferences& r = item.GetItemReferences();
    const int mode = AnalysisMode(item);
    // The page is left empty outside mode 4 or without a data set, and the result is still true.
    if (mode != 4 || !ds) return true;
    page.Title("\"Floating\" Grid Corner Automatic Search with Circles");
    // The number is converted to int once, because it serves as the grid index and also appears in
    // the labels: for number1 = 3 they read "Corner 3 - X" and "Corner 3 - Y".
    const int corner = static_cast<int>(r.number1);
    page.Int("Selected corner number:", corner);
    const s_tagTypePointXY c = ds->Analysis().GetFixedSearchGrid().Corner(corner);
    page.Value(FormatText("Corner %1d - X", corner), f.coordinate, c.x);
    page.Value(FormatText("Corner %1d - Y", corner), f.coordinate, c.y);
    return true;
}

// Describes the grid by how the mode defines it, and adds nothing to the page in modes other than
// 3 and 4.
bool SearchGridPage(const Cpp_Selection& item, Page& page, Cpp_NameValueList&) {
    const Cpp_Kliven4DataSet* ds = item.GetDataSet();
    const s_Formats& f = page.F();
    const int mode = AnalysisMode(item);
    if (!ds) return true;
    const Cpp_AnalysisComputationData& a = ds->Analysis();
    if (mode == 3) {
        page.Title("\"Floating\" Grid for Automatic Search with Circles");
        // The floating grid has no centre of its own here: the centre of the initial circle is
        // shown as the grid's centre, and the radius is fetched but not shown.
        double x = 0, y = 0, radius = 0;
        a.GetInitialCircleValue(x, y, radius);
        page.Value("X - Center of grid:", f.coordinate, x);
        page.Value("Y - Center of grid:", f.coordinate, y);
        page.Value("Minimum spacing between grid points:", f.length, a.GetMinimumGridSpacing());
    } else if (mode == 4) {
        page.Title("\"Fixed\" Grid for Automatic Search with Circles");
        const Cpp_FixedSearchGrid& grid = a.GetFixedSearchGrid();
        // All four corners are listed even when the grid is a line, unlike the prompt, which then
        // names just the two ends.
        for (int i = 1; i <= 4; ++i) {
            const s_tagTypePointXY c = grid.Corner(i);
            page.XY(FormatText("Corner %1d - ", i), c.x, c.y, f.coordinate);
        }
        page.Int("Number of points across:", grid.PointsAcross());
        page.Int("Number of points up:", grid.PointsUp());
    }
    return true;
}

// The highlight of the kinds marked by their family: the initial circle and the search grid.
void CircleDefinitionHighlight(const Cpp_Selection& item, const RenderContext& rc) {
    platform::DeviceContext& dc = rc.Dc();
    Cpp_Kliven4DataSet* ds = item.GetDataSet();
    // Everything that is drawn belongs to the data set, so an item without one has no highlight.
    if (!ds) return;
    // A selected centre highlights the initial circle through the circle's own drawing, and a
    // selected grid goes to the analysis drawing. Other types of the family draw nothing here.
    if (item.GetType() == SEL_CIRCLE_CENTRE)
        ds->Analysis().InitialCircle().DrawHighlighted(rc);
    else if (item.GetType() == SEL_SEARCH_GRID)
        DrawSelectedItemA(rc, ds->Analysis(), dc);
}

// The circle bar: a selected circle centre or grid corner (its corner number in the grid, the
// centre's 0). Modes 1 and 3 show the bar for a selected centre, mode 4 for a selected grid.
bool UpdateCircleToolBar(const Cpp_AnalysisComputationData& a, ToolDialogBars& bars, int corner) {
    int mode = 0, kind = 0;
    bool irregular = false;
    double x = 0, y = 0, first = 0, second = 0;
    // The order of the two tests matters: the tool data is asked for only when the analysis is
    // circular. A failure of either leaves the bar as it was and still counts as handled.
    if (!a.IsCircular() ||
        !GetCircleToolData(a, corner, mode, x, y, kind, irregular, first, second))
        return true;
    // The mode becomes the bar's entry option: modes 1 and 3 both give 2, mode 4 gives 3, and the
    // rest give 0, which ends the function before the bar is touched.
    const int option = mode == 1 || mode == 3 ? 2 : mode == 4 ? 3 : 0;
    if (option == 0) return true;
    CmDialogBarCircleTool& bar = bars.circle;
    bars.Show(BarCircle, true, option);
    // All values come from the single GetCircleToolData call above, so the bar shows one
    // consistent state of the analysis.
    bar.SetCircleData(mode, x, y, kind, irregular, first, second);
    bar.SetEntryOption(option);
    return true;
}

// The references count corners from 1 while the bar's corner index starts at 0, hence the
// subtraction: corner 3 is passed on as 2. Without analysis data there is nothing to show and the
// result is true.
bool GridCornerBar(const Cpp_Selection& item, ToolDialogBars& bars) {
    const s_SelectionReferences& r = item.GetItemReferences();
    Cpp_Kliven4DataSet* ds = item.GetDataSet();
    Cpp_AnalysisComputationData* analysis = ds ? ds->AnalysisComputationData() : nullptr;
    return analysis ? UpdateCircleToolBar(*analysis, bars, static_cast<int>(r.number1) - 1) : true;
}

// Shares UpdateCircleToolBar with the grid corner and passes index 0, since a centre has no corner
// number.
bool CircleCentreBar(const Cpp_Selection& item, ToolDialogBars& bars) {
    Cpp_Kliven4DataSet* ds = item.GetDataSet();
    Cpp_AnalysisComputationData* analysis = ds ? ds->AnalysisComputationData() : nullptr;
    return analysis ? UpdateCircleToolBar(*analysis, bars, 0) : true;
}

// The circle bar's values for the grid corner (its corner number in the grid) or for the centre
// (corner 0, the circle recomputed after).
bool CircleBarApply(Cpp_Selection& item, ToolDialogBars& bars, int corner, bool recompute,
                    bool& repaint, bool& modified) {
    Cpp_Kliven4DataSet* ds = item.GetDataSet();
    double x = 0, y = 0;
    // If the bar's values are not taken, the function stops before either flag is set, so the
    // caller sees no change to repaint or record.
    if (!SetGridCornerFromBar(bars.circle, *ds->AnalysisComputationData(), true, corner))
        return true;
    // The references are moved only when the bar yields a centre. They are copied after the
    // analysis has taken the values, which keeps the selected point and the stored one together.
    if (bars.circle.GetCenter(x, y)) {
        item.EditItemReferences().x = x;
        item.EditItemReferences().y = y;
    }
    // Must follow the transfer from the bar, so that the circle is computed from the new values
    // and not the previous ones.
    if (recompute) RecomputeCircle(ds);
    modified = repaint = true;
    return true;
}

// Turns the 1-based corner number into the bar's 0-based index, as GridCornerBar does; the two
// must agree or the values shown for one corner would be written to another. No recomputation is
// asked for.
bool GridCornerApplyToolBarValues(Cpp_Selection& item, const ToolContext& context,
                                  bool& /*clearSelection*/, bool& repaint, bool& modified) {
    return CircleBarApply(item, context.Bars(),
                          static_cast<int>(item.GetItemReferences().number1) - 1, false, repaint,
                          modified);
}

// Uses index 0, matching CircleCentreBar, and asks for the recomputation that a grid corner goes
// without.
bool CircleCentreApplyToolBarValues(Cpp_Selection& item, const ToolContext& context,
                                    bool& /*clearSelection*/, bool& repaint, bool& modified) {
    return CircleBarApply(item, context.Bars(), 0, true, repaint, modified);
}

// The radius bar's values: the radius rule of the circles.
bool RadiusBarApplyToolBarValues(Cpp_Selection& item, const ToolContext& context,
                                 bool& /*clearSelection*/, bool& repaint, bool& modified) {
    // The clearSelection flag is not passed on, so applying the bar cannot drop the selection from
    // here; repaint and modified are left to the called function.
    return analysis_items::RadiusBarApply(item, context.Bars(), -1, repaint, modified);
}

// The value edits that follow the cursor.
bool GridCornerChangeValue(const Cpp_Selection& item, const ToolContext& context, int x, int y) {
    // Leaves before any tool is started when there is no data set or the mode is not 4. The data
    // set is tested first because the mode is read through it.
    if (!item.GetDataSet() || item.GetDataSet()->AnalysisMode() != 4) return true;
    // The tool receives the corner number as it stands, counted from 1, unlike the circle bar,
    // which is given the number less 1.
    context.Tool<FixedSearchGridTool>().MovePointTool(
        context, item.GetDataSet()->AnalysisComputationData()->GetFixedSearchGrid(), x, y,
        static_cast<int>(item.GetItemReferences().number1));
    return true;
}

// Starts the circle tool's centre change for modes 1 and 3 only, the two in which the initial
// centre is a selectable definition; otherwise it returns true without starting anything.
bool CircleCentreChangeValue(const Cpp_Selection& item, const ToolContext& context, int x, int y) {
    if (!item.GetDataSet() ||
        (item.GetDataSet()->AnalysisMode() != 1 && item.GetDataSet()->AnalysisMode() != 3))
        return true;
    context.Tool<CircleTool>().StartCenterChange(
        context, *item.GetDataSet()->AnalysisComputationData(), x, y);
    return true;
}

// Shared by the prescribed radius, fixed point and horizontal tangent rows. It does not look at
// the item's type; the analysis data passed to the tool decides which rule is dragged.
bool PrescribedRadiusChangeValue(const Cpp_Selection& item, const ToolContext& context, int x,
                                 int y) {
    // The circle's radius rule by its option: the radius tip, the fixed point or the
    // horizontal tangent line follows the cursor about the circle's initial centre.
    {
        // Only a circle with an initial centre has a radius rule of its own to drag.
        if (!item.GetDataSet()) return true;
        const Cpp_AnalysisComputationData& a = *item.GetDataSet()->AnalysisComputationData();
        const int mode = a.GetMode();
        // Both conditions are needed: the analysis must be circular and its mode must be one of
        // these three. If not, the drag is quietly left out.
        if (a.IsCircular() && (mode == Cpp_AnalysisComputationData::kIndividual ||
                               mode == Cpp_AnalysisComputationData::kSearchType1 ||
                               mode == Cpp_AnalysisComputationData::kSearch6))
            context.Tool<CircleTool>().StartRadiusRuleDrag(context, a, x, y);
        return true;
    }
}

// The arrow-key steps.
std::optional<bool> FixedPointNudge(Cpp_Selection& item, ToolDialogBars& /*bars*/, double dx,
                                    double dy, bool& repaint, s_tagTypePointXY& to) {
    Cpp_Kliven4DataSet* ds = item.GetDataSet();
    Cpp_AnalysisComputationData* a = ds ? ds->AnalysisComputationData() : nullptr;
    // The step starts from the references, so repeated key presses add up only because x and y are
    // written back below. From (10, 5), two steps of dx = 1 give 11 and then 12.
    to = {item.GetItemReferences().x + dx, item.GetItemReferences().y + dy};
    a->SetThroughPoint(to.x, to.y);
    item.EditItemReferences().x = to.x;
    item.EditItemReferences().y = to.y;
    repaint = true;
    // The empty result goes with a filled "to", the new position of the point; SearchGridNudge,
    // which moves no single point, returns true instead.
    return std::nullopt;
}

// Works like FixedPointNudge, but the new position goes through SetCentre, the same function the
// snap, the move by a distance and the move to a line use.
std::optional<bool> CircleCentreNudge(Cpp_Selection& item, ToolDialogBars& /*bars*/, double dx,
                                      double dy, bool& repaint, s_tagTypePointXY& to) {
    Cpp_Kliven4DataSet* ds = item.GetDataSet();
    to = {item.GetItemReferences().x + dx, item.GetItemReferences().y + dy};
    SetCentre(*ds, to.x, to.y);
    item.EditItemReferences().x = to.x;
    item.EditItemReferences().y = to.y;
    repaint = true;
    return std::nullopt;
}

// Moves one corner by the step and reports its new position in "to".
std::optional<bool> GridCornerNudge(Cpp_Selection& item, ToolDialogBars& /*bars*/, double dx,
                                    double dy, bool& repaint, s_tagTypePointXY& to) {
    Cpp_Kliven4DataSet* ds = item.GetDataSet();
    Cpp_AnalysisComputationData* a = ds ? ds->AnalysisComputationData() : nullptr;
    Cpp_FixedSearchGrid& grid = a->GetFixedSearchGrid();
    const int corner = static_cast<int>(item.GetItemReferences().number1);
    // The start is the corner stored in the grid and not the references, so the step is right even
    // if the two had drifted apart; afterwards both hold the same point.
    const s_tagTypePointXY c = grid.Corner(corner);
    to = {c.x + dx, c.y + dy};
    grid.SetCorner(corner, to.x, to.y);
    item.EditItemReferences().x = to.x;
    item.EditItemReferences().y = to.y;
    repaint = true;
    return std::nullopt;
}

// Shifts the whole grid by adding the same step to each corner, which keeps its size and shape. It
// leaves "to" and the item's references alone.
std::optional<bool> SearchGridNudge(Cpp_Selection& item, ToolDialogBars& /*bars*/, double dx,
                                    double dy, bool& repaint, s_tagTypePointXY& /*to*/) {
    Cpp_Kliven4DataSet* ds = item.GetDataSet();
    Cpp_AnalysisComputationData* a = ds ? ds->AnalysisComputationData() : nullptr;
    // Only the fixed grid has corners to move. In other modes the key is reported as handled,
    // without a repaint.
    if (a->GetMode() != 4) return true;
    Cpp_FixedSearchGrid& grid = a->GetFixedSearchGrid();
    // Each corner is read just before it is written. With dx = 2 and dy = 0, a corner at (1, 4)
    // goes to (3, 4).
    for (int i = 1; i <= 4; ++i) {
        const s_tagTypePointXY c = grid.Corner(i);
        grid.SetCorner(i, c.x + dx, c.y + dy);
    }
    repaint = true;
    return true;
}

// The two-step edits: a move by a distance, a snap to a picked item, "Move to Line".
bool CircleDefinitionMoveByDistance(Cpp_Selection& item, const s_PendingMove& move, bool& repaint) {
    const int mode = item.GetDataSet() ? item.GetDataSet()->AnalysisMode() : 0;
    if (mode == 1 || mode == 3) {
        s_tagTypePointXY p{item.GetItemReferences().x, item.GetItemReferences().y};
        // The pending move works on the local copy p, so when it does not apply, neither the data
        // set nor the references have been changed.
        if (ApplyPendingMoveToPoint(move, p)) {
            SetCentre(*item.GetDataSet(), p.x, p.y);
            item.EditItemReferences().x = p.x;
            item.EditItemReferences().y = p.y;
        }
        // A repaint is asked for in modes 1 and 3 even when the move was not applied.
        repaint = true;
    }
    return true;
}

// Takes the point p as already worked out by the caller, makes it the centre and updates the
// references to match.
std::optional<bool> CircleDefinitionMoveToLine(Cpp_Selection& item, const s_tagTypePointXY& p) {
    SetCentre(*item.GetDataSet(), p.x, p.y);
    item.EditItemReferences().x = p.x;
    item.EditItemReferences().y = p.y;
    return true;
}

// Makes the picked point the new through point of the circles, replacing the old one outright
// rather than shifting it.
bool FixedPointSnapToPickedItem(Cpp_Selection& item, const s_tagTypePointXY& point) {
    Cpp_AnalysisComputationData* a =
        item.GetDataSet() ? item.GetDataSet()->AnalysisComputationData() : nullptr;
    a->SetThroughPoint(point.x, point.y);
    // Comes after SetThroughPoint because the circle has to be recomputed with the new point in
    // place.
    RecomputeCircle(item.GetDataSet());
    item.EditItemReferences().x = point.x;
    item.EditItemReferences().y = point.y;
    return true;
}

// Puts the centre exactly on the picked point; the copy into the references lets the next
// arrow-key step start from there.
bool CircleCentreSnapToPickedItem(Cpp_Selection& item, const s_tagTypePointXY& point) {
    SetCentre(*item.GetDataSet(), point.x, point.y);
    item.EditItemReferences().x = point.x;
    item.EditItemReferences().y = point.y;
    return true;
}

// The corner to move is the one whose number the search stored in number1, counted from 1. The
// references then take the same point, so prompt, tip and grid agree.
bool GridCornerSnapToPickedItem(Cpp_Selection& item, const s_tagTypePointXY& point) {
    Cpp_AnalysisComputationData* a =
        item.GetDataSet() ? item.GetDataSet()->AnalysisComputationData() : nullptr;
    a->GetFixedSearchGrid().SetCorner(static_cast<int>(item.GetItemReferences().number1), point.x,
                                      point.y);
    item.EditItemReferences().x = point.x;
    item.EditItemReferences().y = point.y;
    return true;
}

// The references of a candidate found by the analysis search: the fixed definitions and the grid
// keep the found point alone; the initial circle's centre takes its radius, a grid corner its
// number.
void FoundPointAnalysisRecord(Cpp_AnalysisComputationData&, const s_AnalysisHit&,
                              s_SelectionReferences&) {}

// Ignores the hit and takes the centre from the analysis, so the selected point is the exact
// centre and not the place that was picked.
void CircleCentreAnalysisRecord(Cpp_AnalysisComputationData& a, const s_AnalysisHit&,
                                s_SelectionReferences& r) {
    double x = 0, y = 0, radius = 0;
    // The whole record is replaced, which also clears the pointers and numbers it held before. If
    // there is no initial circle to read, the record stays as it came.
    if (a.GetInitialCircleValue(x, y, radius))
        r = {nullptr, nullptr, nullptr, 0, 0, 0, x, y, radius, 0};
}

// Adds only the corner number and keeps the found point already in the record. The page, bar,
// drag, arrow-key and snap functions all rely on this number to address the corner.
void GridCornerAnalysisRecord(Cpp_AnalysisComputationData&, const s_AnalysisHit& hit,
                              s_SelectionReferences& r) {
    r.number1 = hit.number;
}

}  // namespace

// One row for each kind, with its fixed data in row and its functions in ops. The two kinds whose
// name depends on the mode have a null name and a name function instead. Flags and functions go
// together: the kSnaps rows give snapToPickedItem, and the centre, with kMovesToLine and kMovable,
// gives moveToLine and moveByDistance. C++ requires the designated members to keep the order of
// their declaration.
constexpr s_SelectionKind kKinds[] = {
    {.row = {SEL_PRESCRIBED_RADIUS, F::CircleDefinition, kKeep, M::PointXY, P::None, At::Point,
             V::None, D::None, 9, "Prescribed radius for circles", nullptr, Mn::CircleRadius,
             Pe::Default, e_PickClass::Other, &Cpp_AnalysisComputationData::GetSelectionFilterC},
     .ops = {.prompt = PrescribedRadiusPrompt,
             .page = PrescribedRadiusPage,
             .bar = analysis_items::RadiusToolBar,
             .changeValue = PrescribedRadiusChangeValue,
             .applyToolBarValues = RadiusBarApplyToolBarValues}},
    {.row = {SEL_FIXED_POINT, F::CircleDefinition, kMoveablePoint | kKeep | kSnaps, M::PointXY,
             P::RecordXY, At::Point, V::None, D::None, 9, "Fixed point for circles", nullptr,
             Mn::CirclePoint, Pe::Default, e_PickClass::Point,
             &Cpp_AnalysisComputationData::GetSelectionFilterD},
     .ops = {.prompt = FixedPointPrompt,
             .page = FixedPointPage,
             .bar = analysis_items::RadiusToolBar,
             .changeValue = PrescribedRadiusChangeValue,
             .nudge = FixedPointNudge,
             .applyToolBarValues = RadiusBarApplyToolBarValues,
             .snapToPickedItem = FixedPointSnapToPickedItem}},
    {.row = {SEL_GRID_CORNER, F::CircleDefinition,
             kMoveablePoint | kKeep | kSnaps | kRefreshedOnDrop, M::ByFamily, P::None, At::RecordXY,
             V::SearchGrid, D::None, 9, nullptr, nullptr, Mn::SearchGridCentre, Pe::Default,
             e_PickClass::Point, &Cpp_AnalysisComputationData::GetSelectionFilterE},
     .ops = {.name = GridCornerName,
             .prompt = GridCornerPrompt,
             .toolTip = GridCornerTip,
             .page = GridCornerPage,
             .bar = GridCornerBar,
             .changeValue = GridCornerChangeValue,
             .nudge = GridCornerNudge,
             .applyToolBarValues = GridCornerApplyToolBarValues,
             .snapToPickedItem = GridCornerSnapToPickedItem,
             .analysisRecord = GridCornerAnalysisRecord}},
    {.row = {SEL_SEARCH_GRID, F::CircleDefinition, kKeep, M::ByFamily, P::None, At::Point,
             V::SearchGrid, D::None, 9, "Grid for Search", nullptr, Mn::None, Pe::Default,
             e_PickClass::Other, &Cpp_AnalysisComputationData::GetSelectionFilterE},
     .ops = {.prompt = SearchGridPrompt, .page = SearchGridPage, .nudge = SearchGridNudge}},
    {.row = {SEL_HORIZONTAL_TANGENT, F::CircleDefinition, kKeep, M::ByFamily, P::None, At::Point,
             V::None, D::None, 9, "Horizontal tangent line for circles", nullptr, Mn::TangentLine,
             Pe::Default, e_PickClass::Segment, &Cpp_AnalysisComputationData::GetSelectionFilterC},
     .ops = {.prompt = HorizontalTangentPrompt,
             .page = HorizontalTangentPage,
             .bar = analysis_items::RadiusToolBar,
             .changeValue = PrescribedRadiusChangeValue,
             .applyToolBarValues = RadiusBarApplyToolBarValues}},
    {.row = {SEL_CIRCLE_CENTRE, F::CircleDefinition,
             kMoveablePoint | kKeep | kMovesToLine | kMovable | kSnaps, M::ByFamily, P::None,
             At::RecordXY, V::InitialCentre, D::None, 9, nullptr, nullptr, Mn::CirclePoint,
             Pe::Default, e_PickClass::Point, &Cpp_AnalysisComputationData::GetSelectionFilterB},
     .ops = {.name = CircleCentreName,
             .prompt = CircleCentrePrompt,
             .toolTip = CircleCentreTip,
             .page = CircleCentrePage,
             .bar = CircleCentreBar,
             .changeValue = CircleCentreChangeValue,
             .nudge = CircleCentreNudge,
             .applyToolBarValues = CircleCentreApplyToolBarValues,
             .moveByDistance = CircleDefinitionMoveByDistance,
             .snapToPickedItem = CircleCentreSnapToPickedItem,
             .moveToLine = CircleDefinitionMoveToLine,
             .analysisRecord = CircleCentreAnalysisRecord}},
};

// The defaults serve the kinds that give no function of their own: only the grid corner and the
// circle centre bring an analysisRecord, so the others are left with the one that changes nothing.
constexpr s_SelectionFamily kFamily{
    .row = {.family = F::CircleDefinition, .highlight = CircleDefinitionHighlight},
    .defaults = {.information = sf::AnalysisInformation,
                 .analysisRecord = FoundPointAnalysisRecord},
    .kinds = kKinds,
};

}  // namespace circle_definition_family

// The table is constexpr and so has internal linkage; this function is how other code reaches it.
// The reference stays valid for the whole run because the object has static storage.
const s_SelectionFamily& CircleDefinitionFamily() { return circle_definition_family::kFamily; }
