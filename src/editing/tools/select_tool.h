#pragma once
// The select tool: items picked with the mouse or a band, edited through their bars, the
// edit commands and the point tools of their lines.

#include "editing/base/renumber_lines.h"
#include "editing/base/rescale_coordinates.h"
#include "editing/input/pending_moves.h"
#include "editing/input/tool.h"
#include "editing/selection/selection_commands.h"
#include "editing/tools/results_text_tool.h"

// The tool of edit mode 1 and the steps of the edit commands on selected items, with the move
// under way of "Move Point a Distance" and "Move to Line" (its PendingMoves); the
// factor-of-safety text, a selected item, is placed with its ResultsTextTool. It also holds the
// view's own steps on picked points and lines of any mode: "Rescale coordinates" and the
// renumbering of lines by clicks. It keeps the arrow keys' nudge options (its SelectionNudge).
class SelectTool final : public Tool,
                         public ResultsTextTool,
                         public PendingMoves,
                         public CoordinateRescaling,
                         public RenumberLines,
                         public SelectionNudge {
public:
    SelectTool();
    s_ToolInputs Inputs(int editMode) const override;
    std::span<const s_CursorModeRow> Steps() const override;
    void Reset(ToolContext& context) override;
    std::optional<bool> Delete(ToolContext& context, int cursorMode) override;
    void RegisterDrawing() const override;
    s_ToolPromptContext PromptContext(ToolContext& context, int editMode) const override;
    void Prompt(const s_ToolPrompt& prompt) const override;
    void EscapeAtRest(ToolContext& context) override;
    bool ShowsCoordinates() const override { return false; }
    bool Action(ToolContext& context) override;
};
