#pragma once
// The tension-crack and crack-water tools (edit modes 17 and 18): a constant depth or
// elevation typed in the crack bar and stored with Enter, or a crack or water profile entered
// point by point with clicks or typed values (cursor modes 42 and 43), finished with a right
// click or a repeated point. Each operation takes crackMode: true for the crack, false for the
// water in it.
//
//     CrackTool& tool = context.Tool<CrackTool>();          // the context's tool
//     CmDialogBarCrackTool& bar = context.Bars().crack;    // the bar of the caller's context
//     tool.StartTool(bar, crack, true);                    // the tool chosen: bar filled
//     tool.OnToolInput(bar, crack, px, py, x, y, true, false);   // first click
//     bool finished = false;
//     tool.EnterPoints(bar, crack, px, py, x, y, true, false, finished);
//     tool.FinishEntry(crack, true);                       // true: points stored
//
// After a stored change the caller recomputes the crack bottom or the crack-water levels of the
// data set.

#include "editing/input/tool.h"
#include "graphics/render_context.h"
#include "platform/device_context.h"
#include "profile/crack.h"

#include <string>
#include <vector>

class CmDialogBarCrackTool;
class Cpp_Crack;
class Cpp_CrackPoint;

// The tool of edit modes 17 (the crack) and 18 (the water in it): points entered (cursor
// modes 42, 43), dragged (98) and inserted (120, 121).
class CrackTool final : public Tool {
public:
    // A crack or water profile entered point by point (cursor modes 42, 43).
    struct s_Entry {
        bool active = false;
        bool crackMode = true;
        int kind = 3;  // 3 depths, 4 elevations
        std::vector<Cpp_CrackPoint> points;
        s_PixelPoint anchor, bandEnd, mouse;
        s_tagTypePointXY world;
        // The view the entry started from: its band is drawn on it.
        ViewInputHost* view = nullptr;
    };
    // A drag or an insertion: the list, the points around the band and the band's middle.
    struct s_PointEdit {
        bool active = false;
        Cpp_Crack* crack = nullptr;
        bool crackMode = true;
        Cpp_CrackPoint* point = nullptr;   // dragged point, or start of the split segment
        Cpp_CrackPoint* before = nullptr;  // drag: the point before (null for the first)
        s_PixelPoint band;
        s_tagTypePointXY world;
        platform::ColorRef colour = 0;
        bool drag = true;
    };
    s_Entry entry;
    s_PointEdit edit;
    double wheelStep = 1.0;  // of the wheel and of "Crack Tool Options"

    // The bar's entry option 1, then its values from the crack.
    void StartTool(CmDialogBarCrackTool& bar, Cpp_Crack& crack, bool crackMode);
    // The bar shows the crack's (or the water's) current setting.
    void UpdateToolBarValues(CmDialogBarCrackTool& bar, const Cpp_Crack& crack, bool crackMode);
    // The tool's prompt by the bar's kind.
    std::string GetToolPrompt(CmDialogBarCrackTool& bar, bool crackMode) const;

    // Enter with the tool idle: a constant kind stores the bar's value (true); a point kind
    // starts an entry at the typed point (false).
    bool OnEnterKey(const ToolContext& context, Cpp_Crack& crack, bool crackMode);
    // Starts a point entry; a constant kind says how to enter it ("Notice") and starts nothing.
    bool OnToolInput(const ToolContext& context, Cpp_Crack& crack, int px, int py, double x,
                     double y, bool crackMode, bool typed);
    // A further point; the last point again finishes the entry (finished: its result).
    bool EnterPoints(const ToolContext& context, Cpp_Crack& crack, int px, int py, double x,
                     double y, bool crackMode, bool typed, bool& finished);
    void EntryMouseMove(int px, int py, double x, double y);
    // Two or more points replace the list and its option becomes the entry kind (true); fewer
    // change nothing.
    bool FinishEntry(const ToolContext& context, Cpp_Crack& crack, bool crackMode);
    void CancelEntry(const ToolContext& context);
    // Backspace or Shift+Escape: the last point taken back (its segment goes with the next
    // paint of the context's view); with one point left the entry ends.
    void UndoLastEnteredPoint(const ToolContext& context);
    // After a full paint of the view: the entry at the current scale (a step paused for a zoom
    // taken back in the view's cursor mode).
    void DrawToolPoints(const RenderContext& rc, CursorModeState& modes);

    // The mouse wheel: during a depth entry the bar's value (true), with the tool idle the
    // bar's value too; a delta below 1 subtracts the step.
    bool WheelEditToolValue(CmDialogBarCrackTool& bar, int delta);
    bool WheelMoveToolPoint(CmDialogBarCrackTool& bar, int delta);
    // "Crack Tool Options": the wheel step; true after OK.
    bool ShowToolOptionsDialog();
    double WheelStep() const;

    // The points of a crack or water profile (elevations by points), as the selection edits
    // them, drawn again on the context's view. MovePoint: false when the point is not in the
    // list.
    bool MovePoint(const ToolContext& context, Cpp_Crack& crack, Cpp_CrackPoint* point, double x,
                   double value, bool crackMode);
    // Dragging a point (cursor mode 98) in the context's cursor mode and on its view: a grey
    // band from the point before over the cursor to the point after; the drop moves the point to
    // the cursor or (fromBar) to the bar's X and value; Escape leaves it.
    bool StartDragPoint(const ToolContext& context, Cpp_Crack& crack, Cpp_CrackPoint* point,
                        bool crackMode, int px, int py);
    void DragPointMouseMove(const ToolContext& context, int px, int py, double x, double y);
    bool EndDragPoint(const ToolContext& context, bool fromBar);
    void CancelDrag(const ToolContext& context);
    // Inserting a point on the segment that starts at a point (cursor mode 120 crack, 121
    // water; the context's): a green band over the cursor; the click links the new point in.
    bool StartInsertPoint(const ToolContext& context, Cpp_Crack& crack,
                          Cpp_CrackPoint* segmentStart, bool crackMode);
    void InsertMouseMove(const ToolContext& context, int px, int py, double x, double y);
    // The tool's prompt comes back by the kind of the context's bar.
    bool InsertPointAtCursor(const ToolContext& context, double x, double y);
    void CancelInsert(const ToolContext& context);
    // Whether the drag or insertion under way works on the crack (true) or the water.
    bool EditedCrackMode() const;
    // The wheel on a selected point: its value by the step (down for a delta below 1), shown in
    // the context's crack bar.
    bool WheelMovePoint(const ToolContext& context, Cpp_Crack& crack, Cpp_CrackPoint* point,
                        bool crackMode, int delta);

    bool IsEntering() const;
    int EnteredCount() const;
    // The entry prompt with the count, by the crack mode and entry kind.
    std::string EntryPrompt(bool crackMode, int kind, int count) const;

    CrackTool();
    void Reset(ToolContext& context) override;
    s_ToolInputs Inputs(int editMode) const override;
    std::span<const s_CursorModeRow> Steps() const override;
    std::optional<bool> Wheel(ToolContext& context, int cursorMode, int delta, bool shift,
                              bool control) override;
    void RegisterDrawing() const override;
    // text: the prompt of the kind the context's crack bar shows (GetToolPrompt).
    s_ToolPromptContext PromptContext(ToolContext& context, int editMode) const override;
    void Prompt(const s_ToolPrompt& prompt) const override;
    int Bar(int editMode) const override;
    void Chosen(ToolContext& context, int editMode) override;
};
