/*
 * Turns mouse clicks and typed coordinates into profile lines, and cuts, shortens or extends lines
 * that exist already. The first point starts the inherited line entry, further points go to it,
 * and AddLine ends it, settles the number and creates the line in the data set's list. While an
 * entry is under way its points live in the LineEntry base; the number, material and description
 * stay in the bar until AddLine reads them. The small functions near the end connect input events
 * to these methods through the tool's input cells and its step table.
 */
#include "editing/tools/profile_tool.h"
#include "editing/base/edit_modes.h"
#include "editing/input/tool_table.h"
#include "graphics/prompts.h"

#include "core/cursor_mode.h"
#include "core/message_boxes.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/base/cursor_modes.h"
#include "editing/base/display_bounds.h"
#include "editing/base/line_editing_dialogs.h"
#include "editing/input/line_entry_tool.h"
#include "editing/input/line_point_tools.h"
#include "editing/input/view_navigation.h"
#include "editing/tools/view_tool_steps.h"
#include "graphics/graphics.h"
#include "model/data_set.h"
#include "model/data_sets.h"
#include "profile/profile_drawing.h"
#include "profile/profile_line.h"

#include <string>
#include <vector>

namespace {

CmDialogBarProfileTool& ProfileBar(const ToolContext& context) { return context.Bars().profile; }
// Asking for the lines makes a data set when there is none, so merely choosing the tool is enough
// to create one.
Cpp_ProfileLineList& Lines(const ToolContext& context) {
    return context.DataSetMade().ProfileLines();
}

}  // namespace

// The line pen supplies the first two values and the point attributes the other four, so the point
// tools draw with the same settings as the profile drawing.
s_DrawAttributesType ProfileTool::GetDisplayAttributes() {
    const s_LinePenType& pen = ProfileLinePen();
    const s_SymbolAttributesType points = ProfilePointAttributes();
    return s_DrawAttributesType(pen.width, pen.colour, points.penWidth, points.markerSize,
                                points.style, points.colour);
}

void ProfileTool::StartEntryTool(const ToolContext& context) {
    const Cpp_ProfileLineList& lines = Lines(context);
    const int number = lines.FirstUnusedNumber();
    ProfileBar(context).SetLineData(number, lines.FirstUnusedMaterialNumber(),
                                    NumberedText("Profile Line No. %d", number));
    ProfileBar(context).FocusNumberEdit();
}

bool ProfileTool::StartLineEntry(const ToolContext& context, int px, int py, double x, double y,
                                 bool fromBar) {
    // With fromBar the caller passes zeros for the coordinates, and this call puts the bar's point
    // in their place. It has to come before the entry starts, so that a bar without a point leaves
    // no half-started entry behind.
    if (!ChooseEntryPoint(context.Mapping(), ProfileBar(context), px, py, x, y, fromBar))
        return false;
    StartEnterPoints(context, px, py, x, y, GetDisplayAttributes(), CursorModeProfileLineEntry);
    // The finish button is of use only while an entry runs: it is enabled here, and AddLine and
    // CancelEntryTool disable it again.
    ProfileBar(context).EnableFinishButton(true);
    return true;
}

bool ProfileTool::EnterPointFromTool(const ToolContext& context, int px, int py, double x, double y,
                                     bool fromBar) {
    if (!ChooseEntryPoint(context.Mapping(), ProfileBar(context), px, py, x, y, fromBar))
        return false;
    LineEntry& entry = *this;
    // Typed points have no pixel position of their own, so they take a separate path into the
    // entry. Either path answers false when the point repeats the last one, which is the signal to
    // finish.
    const bool added = fromBar ? entry.AddTypedPoint(x, y) : entry.AddClickedPoint(px, py, x, y);
    if (added) return false;
    // The last point again: the line is finished.
    return AddLine(context);
}

bool ProfileTool::AddLine(const ToolContext& context) {
    // Without an entry under way a finish command does nothing and shows no message.
    if (!IsActive()) return false;
    // The bar is read first: a field that holds no number keeps the entry going.
    int number = 0, material = 0;
    std::string description;
    if (!ProfileBar(context).GetLineData(number, material, description)) return false;
    // Reached only once the bar could be read, so after an unreadable field the button stays
    // enabled and the user can correct the value and finish again.
    ProfileBar(context).EnableFinishButton(false);
    std::vector<s_tagTypePointXY> points;
    // The count goes in as the least number of points a line needs and comes back as 0 when the
    // entry had fewer. One point, for example, leads to the error message below.
    int count = 2;
    FinishEnterPoints(points, count);
    // Done before the count is tested, so that the view is drawn again for a rejected line as
    // well.
    if (context.View()) context.View()->InvalidateView();
    if (count == 0) {
        ShowErrorMessage("Profile Line Error", "Line had fewer than 2 points and was rejected.");
        return false;
    }
    Cpp_ProfileLineList& lines = Lines(context);
    // The number is settled before CreateLine, so a false answer leaves the list without a new
    // line.
    if (!SettleNewLineNumber(lines, LINEKIND_PROFILE, number)) return false;
    Cpp_ProfileLine* line = lines.CreateLine(number, material, description);
    for (const s_tagTypePointXY& p : points) line->AddPoint(p.x, p.y);
    // Numbering the points waits until the last one is in the line.
    line->NumberPoints();
    // Asked for after CreateLine, so that the line just added counts as used: with 1 to 3 in the
    // list after the addition, the bar moves on to 4.
    const int next = lines.FirstUnusedNumber();
    ProfileBar(context).SetLineData(next, lines.FirstUnusedMaterialNumber(),
                                    NumberedText("Profile line #%1d", next));
    ProfileBar(context).FocusNumberEdit();
    // The display bounds come from the geometry, which now includes the new line.
    UpdateDisplayBoundsFromGeometry();
    return true;
}

void ProfileTool::CancelEntryTool(const ToolContext& context) {
    ProfileBar(context).EnableFinishButton(false);
    CancelEnterPoints();
}

bool ProfileTool::StartAddPointAtEnd(const ToolContext& context, Cpp_Line* line,
                                     Cpp_PointXY* endPoint) {
    // The shared point tool starts first; when it refuses, the bar keeps the fields it was
    // showing.
    if (!LineTool::StartAddPointAtEnd(context, line, endPoint, LINEKIND_PROFILE,
                                      GetDisplayAttributes()))
        return false;
    ProfileBar(context).SetEntryOption(4);
    return true;
}

bool ProfileTool::DeletePoint(ViewInputHost* view, Cpp_ProfileLineList& lines, Cpp_Line* line,
                              Cpp_PointXY* point) {
    // The static method can be handed a line from elsewhere, so membership in this list is tested
    // before the line is touched.
    if (lines.IndexOf(line) < 0) return false;
    if (line->NumberOfPoints() <= 1) {
        // The line is erased from the view while it is still in the list, since the drawing needs
        // its points. A line of one point is removed as a whole, so no empty line stays behind; a
        // line of two points goes on to the ordinary deletion below.
        LineTool::EraseInWindow(view, GetDisplayAttributes(), line);
        return lines.RemoveLine(line);
    }
    return LineTool::DeletePoint(view, GetDisplayAttributes(), line, point);
}

namespace {

// The new line's number, material and description as the user chooses them; false on Cancel.
struct s_NewProfileLine {
    // Filled by AskSplitInformation just before it returns true; after Cancel these defaults are
    // still in place.
    int number = 0;
    int material = 0;
    // Tells which half takes the new number, material and description: the left one when true, the
    // right one when false.
    bool leftPortionNew = false;
    std::string description;
};
bool AskSplitInformation(const Cpp_ProfileLineList& lines, const Cpp_ProfileLine& line,
                         s_NewProfileLine& out) {
    // The dialog data has no field for the number: the new line gets the first unused one,
    // whatever else the user chooses.
    const int number = lines.FirstUnusedNumber();
    const int proposed = lines.FirstUnusedMaterialNumber();
    const std::string description = NumberedText("Profile line number %1d", number);
    s_ProfileSplitInformation information;
    information.splitLineMaterial = line.GetMaterialNumber();
    information.newMaterial = proposed;
    information.materialChoice = 1;
    information.leftPortionNew = false;
    information.description = description;
    if (!LineEditingDialogsSlot().Get().ProfileSplit(information)) return false;
    out.number = number;
    // Choice 0 keeps the material of the split line and 2 takes the one entered in the dialog; any
    // other value, including the preset 1, gives the unused material proposed. With material 4 on
    // the line and 6 proposed, choice 0 gives 4 and choice 1 gives 6.
    switch (information.materialChoice) {
    case 0: out.material = line.GetMaterialNumber(); break;
    case 2: out.material = information.newMaterial; break;
    default: out.material = proposed; break;
    }
    out.leftPortionNew = information.leftPortionNew;
    // An emptied description falls back to the proposed text, so the new line is not left without
    // one.
    out.description = information.description.empty() ? description : information.description;
    return true;
}

// Cuts the line after the point and makes the new line as chosen.
void SplitAfter(ViewInputHost* view, Cpp_ProfileLineList& lines, Cpp_ProfileLine& line,
                Cpp_PointXY* point, const s_NewProfileLine& chosen) {
    // The existing object keeps the left part, and the right part comes back as coordinates with
    // the cut point as its first. Cutting A, B, C, D after B leaves A, B in the line and returns
    // B, C, D.
    const std::vector<s_tagTypePointXY> right = CutLineAfter(line, point);
    Cpp_ProfileLine* made = nullptr;
    if (chosen.leftPortionNew) {
        const std::string former = line.Description();
        made = lines.CreateLine(line.GetNumber(), line.GetMaterialNumber(), former);
        line.SetNumber(chosen.number);
        line.SetMaterialNumber(chosen.material);
        line.SetDescription(chosen.description);
    } else {
        made = lines.CreateLine(chosen.number, chosen.material, chosen.description);
    }
    for (const s_tagTypePointXY& p : right) made->AddPoint(p.x, p.y);
    // Both halves are numbered afresh, because the cut changed the points of each.
    line.NumberPoints();
    made->NumberPoints();
    if (view) view->InvalidateView();
}

Cpp_ProfileLine* ListedProfileLine(const Cpp_ProfileLineList& lines, Cpp_Line* line) {
    // The cast to a profile line rests on the list test: a line found in a list of profile lines
    // is one.
    return lines.IndexOf(line) < 0 ? nullptr : static_cast<Cpp_ProfileLine*>(line);
}

}  // namespace

bool ProfileTool::SplitLineAtPoint(ViewInputHost* view, Cpp_ProfileLineList& lines, Cpp_Line* line,
                                   Cpp_PointXY* point) {
    Cpp_ProfileLine* profile = ListedProfileLine(lines, line);
    if (!profile || !point || !profile->ContainsPoint(point)) return false;
    s_NewProfileLine chosen;
    // The question comes before the cut, so Cancel leaves the line whole.
    if (!AskSplitInformation(lines, *profile, chosen)) return false;
    SplitAfter(view, lines, *profile, point, chosen);
    return true;
}

bool ProfileTool::SplitLineAtSegment(const ToolContext& context, Cpp_Line* line,
                                     Cpp_PointXY* segmentStart, bool fromBar) {
    Cpp_ProfileLineList& lines = Lines(context);
    Cpp_ProfileLine* profile = ListedProfileLine(lines, line);
    if (!profile || !segmentStart || !profile->ContainsPoint(segmentStart)) return false;
    s_tagTypePointXY at;
    // The split position is settled before the dialog opens; when there is none yet, the method
    // ends without asking anything.
    if (!CompleteSplitFromBar(*this, ProfileBar(context), fromBar, at)) return false;
    s_NewProfileLine chosen;
    if (!AskSplitInformation(lines, *profile, chosen)) {
        // The split point drawn is taken away.
        if (context.View()) context.View()->InvalidateView();
        return false;
    }
    // The new point enters the line only after the dialog was accepted. From here on a split on a
    // segment is a split at a point, the inserted one.
    Cpp_PointXY* cut = profile->InsertPointAfter(segmentStart, at.x, at.y);
    SplitAfter(context.View(), lines, *profile, cut, chosen);
    return true;
}

// ---------------------------------------------------------------------------------------------
// The tool object.

namespace {

using namespace tool_cells;
using namespace view_input_ops;

// With Shift held the cursor's point goes into the bar's X and Y.
void ProfileShiftMove(s_InputCall& c) {
    // The rounded point is used, as for a click, so the bar shows the coordinates a click at this
    // place would enter.
    if (c.in.shift) c.context.Bars().profile.SetPoint(c.rounded.x, c.rounded.y);
}
void ProfileEntryMove(s_InputCall& c) {
    ProfileShiftMove(c);
    LineEntryPointMove(c);
}
void ProfileFirstPoint(s_InputCall& c) {
    c.context.Tool<ProfileTool>().StartLineEntry(c.context, c.in.device.x, c.in.device.y,
                                                 c.rounded.x, c.rounded.y, false);
}
void ProfileFirstPointFromBar(s_InputCall& c) {
    // The zeros are placeholders: with fromBar true the point is read from the bar.
    c.context.Tool<ProfileTool>().StartLineEntry(c.context, 0, 0, 0, 0, true);
}
void ProfilePoint(s_InputCall& c) {
    // True comes back only when this point finished the line and the line was added; an ordinary
    // further point does not report an added line.
    if (c.context.Tool<ProfileTool>().EnterPointFromTool(c.context, c.in.device.x, c.in.device.y,
                                                         c.rounded.x, c.rounded.y, false))
        LineKindAdded(c, 2);
}
void ProfilePointFromBar(s_InputCall& c) {
    if (c.context.Tool<ProfileTool>().EnterPointFromTool(c.context, 0, 0, 0, 0, true))
        LineKindAdded(c, 2);
}
void ProfileFinish(s_InputCall& c) {
    if (c.context.Tool<ProfileTool>().AddLine(c.context)) LineKindAdded(c, 2);
}
void ProfileEscape(s_InputCall& c) {
    // Shift+Escape takes back one point and keeps the entry going, while Escape alone drops the
    // whole entry.
    if (c.in.shift) {
        c.context.Tool<ProfileTool>().UndoLastEnteredPoint();
    } else {
        c.context.Tool<ProfileTool>().CancelEntryTool(c.context);
    }
}

//                                 Left  Move  Enter Esc   Bksp  Right
const s_CursorModeRow kProfileToolSteps[] = {
    {18,
     18,
     "Profile line entry",
     {R(ProfilePoint), R(ProfileEntryMove), R(ProfilePointFromBar), R(ProfileEscape), X,
      R(ProfileFinish)}},
};

}  // namespace

// The button on the main tool bar: command, mode, place, image, name, tip, Shift, Ctrl.
const s_ToolButton kProfileToolButton[] = {
    {ID_ENTER_PROFILE_LINES, EditModeProfileLines, 40, "PL", "Profile lines",
     "Enter profile lines\nProfile lines", ID_PROFILE_LINES, 0},
};

ProfileTool::ProfileTool()
    : Tool(EditModeProfileLines, EditModeProfileLines, "Profile Lines", kProfileToolButton),
      LineTool(LINEKIND_PROFILE) {}

// These cells start an entry, and the row for mode 18 takes over once it runs. They stand in the
// order click, Enter, move, right click, which differs from the Left, Move, Enter order of the
// step rows.
s_ToolInputs ProfileTool::Inputs(int) const {
    return {R(ProfileFirstPoint), R(ProfileFirstPointFromBar), R(ProfileShiftMove),
            R(ShowViewMenu)};
}

std::span<const s_CursorModeRow> ProfileTool::Steps() const { return kProfileToolSteps; }

void ProfileTool::Reset(ToolContext& context) { DropEntry(context.Bars()); }

std::optional<bool> ProfileTool::Delete(ToolContext& context, int cursorMode) {
    (void)context;
    (void)cursorMode;
    // Takes the last entered point back, as Shift+Escape does.
    UndoLastEnteredPoint();
    return std::nullopt;
}

void ProfileTool::EntryPointToBar(ToolContext& context, const s_tagTypePointXY& point) {
    context.Bars().profile.SetPoint(point.x, point.y);
}

// Enter takes the point typed in the bar.
void ProfileTool::EntryEnter(s_InputCall& call) {
    double x = 0.0, y = 0.0;
    if (call.context.Bars().profile.GetPoint(x, y)) AddTypedPoint(x, y);
}

void ProfileTool::EntryFinish(s_InputCall& call) { ProfileFinish(call); }

bool ProfileTool::PauseForZoom(ToolContext&, int cursorMode) {
    // Only the line entry has a rubber band of this tool to take away before a zoom; for other
    // cursor modes the answer is false and nothing is touched.
    if (cursorMode != CursorModeProfileLineEntry) return false;
    EraseEnterRubberBand();
    return true;
}

void ProfileTool::RegisterDrawing() const { RegisterLineEntryDrawing(); }

void ProfileTool::Prompt(const s_ToolPrompt& prompt) const {
    SetStatusTextFromId(prompt.view, 1311);
}

int ProfileTool::Bar(int) const { return BarProfile; }

void ProfileTool::Chosen(ToolContext& context, int editMode) {
    // The bar is prepared first, then the prompt is shown.
    StartEntryTool(context);
    ShowToolPrompt(context, editMode);
}
