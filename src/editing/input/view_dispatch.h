#pragma once
// What each input of the drawing view does, as data: one row per cursor mode (the step of a
// running tool) with a cell per input, and one row per edit mode (the active tool) for the
// inputs at cursor mode 0. The input functions (view_input.h) look the cell up and carry it
// out; tests walk the rows.

#include "editing/input/view_input.h"

#include <array>
#include <span>
#include <string>

class ToolContext;

// One call of an input function, as the operations of the tables see it: the view, and the
// services of the tools (editing/input/tool.h) the input function was given.
struct s_InputCall {
    ViewInputHost& view;
    ToolContext& context;
    s_ViewInput in;            // device: recomputed from the snapped point
    s_PixelPoint pickDevice;   // the device point as it came (picking)
    s_tagTypePointXY raw;      // the device point in world units
    s_tagTypePointXY snapped;  // snapped to the grid or a construction point
    s_tagTypePointXY rounded;  // snapped, or rounded to the coordinate decimals
    const char* what = "";     // the step or tool of the row
    bool& redraw;
    bool modified = false;  // the left button changed the document
    bool handled = true;
};
using InputOperation = void (*)(s_InputCall&);

enum class e_InputCell : unsigned char {
    Nothing,     // nothing happens; the input counts as handled
    Default,     // what the same input does at cursor mode 0
    NotHandled,  // nothing happens and the input is not handled (the view's default runs)
    Run,         // the operation
    Delete,      // what the Delete key does
};

struct s_InputCell {
    e_InputCell kind = e_InputCell::Nothing;
    InputOperation run = nullptr;
};

// The columns of a cursor-mode row.
enum e_InputColumn : int {
    InputLeft,
    InputMove,
    InputEnter,
    InputEscape,
    InputBackspace,
    InputRight,
    InputColumnCount,
};

struct s_CursorModeRow {
    int firstMode = 0;
    int lastMode = 0;  // rows for a run of modes (10 and 11, 104 to 106, ...)
    const char* step = "";
    std::array<s_InputCell, InputColumnCount> cells;
};

// The inputs at cursor mode 0 for one edit mode: the left button, Enter, the move (after the
// coordinate tool tip, before the drag check) and the right button.
struct s_EditModeRow {
    int firstMode = 0;
    int lastMode = 0;
    const char* tool = "";
    s_InputCell left, enter, move, right;
};

std::span<const s_CursorModeRow> CursorModeTable();
// The row of a mode, or null when no input handles it.
const s_CursorModeRow* FindCursorModeRow(int cursorMode);
const s_EditModeRow* FindEditModeRow(int editMode);

// Operations the tables share with the input functions (view_input.cpp).
namespace view_input_ops {
void EscapeAtModeZero(s_InputCall& call);
void ShowViewMenu(s_InputCall& call);
void ShowViewMenuWithStage(s_InputCall& call);
void SelectWithMouse(s_InputCall& call);
void SelectModeEnter(s_InputCall& call);
void SelectModeMove(s_InputCall& call);
void SelectModeRight(s_InputCall& call);
// The selection band or box (cursor mode 44).
void FinishBand(s_InputCall& call);
void BandMove(s_InputCall& call);
void EndBand(s_InputCall& call);
// The tools of the view whose steps are built: rescaling from two picked points (cursor modes
// 10 and 11), renumbering lines by clicking (160).
void RescalePointClick(s_InputCall& call);
// Escape in either rescaling step: nothing rescaled, the prompt bar and tool tip cleared and
// the prompt of the view back.
void RescaleEscape(s_InputCall& call);
void RenumberClick(s_InputCall& call);
void RenumberEscape(s_InputCall& call);
void MaterialToolClick(s_InputCall& call);
// The coordinates of the cursor as the tool tip of a move.
void CoordinateToolTip(s_InputCall& call);
// The tool tip a mouse move leaves on the view.
void SetMoveToolTip(const ToolContext& context, const std::string& text);
// The press does nothing on release (consume) and no longer starts a drag (disarm).
void ConsumePress(const ToolContext& context, bool disarm);
}  // namespace view_input_ops
