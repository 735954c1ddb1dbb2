/*
 * Builds the tools from the registered makers, finds them by edit mode, cursor mode or button
 * command, and carries out the switch from one to another. The source must be set first; the tool
 * objects, the row tables and the button list are then each built on first use and kept unchanged
 * in function-local statics. Lookups that take a span search the tools given, their overloads
 * without one the program's own.
 */
#include "editing/input/tool_table.h"

#include "core/cursor_mode.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/input/view_navigation.h"
#include "editing/input/view_selection.h"
#include "graphics/prompts.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

s_ToolTableSource& TableSource() {
    static s_ToolTableSource source;
    return source;
}

// The source, which must have been given before the table is first asked.
const s_ToolTableSource& GivenSource() {
    const s_ToolTableSource& source = TableSource();
    // An empty tool list stands for a source not yet given, so view steps alone do not count as
    // one.
    if (source.tools.empty()) {
        std::fprintf(stderr, "dravonet: the tool table was asked before RegisterTools\n");
        std::abort();
    }
    return source;
}

// The raw pointers in tools stay valid while owned grows, because only the unique_ptrs move, not
// the objects. They give AllTools a contiguous array of Tool* to hand out as a span.
struct ToolTable {
    std::vector<std::unique_ptr<Tool>> owned;
    std::vector<Tool*> tools;
    ToolTable() {
        for (ToolMaker make : GivenSource().tools) {
            owned.push_back(make());
            tools.push_back(owned.back().get());
        }
    }
};

const ToolTable& Table() {
    // The makers run inside this initialisation, so no tool's constructor may ask for the table:
    // re-entering it is undefined behaviour.
    static const ToolTable table;
    return table;
}

// The view's rows and every tool's steps, in the order of their cursor modes; built once.
const std::vector<s_CursorModeRow>& CursorModeRows() {
    static const std::vector<s_CursorModeRow> rows = [] {
        const std::span<const s_CursorModeRow> view = GivenSource().viewSteps;
        std::vector<s_CursorModeRow> all(view.begin(), view.end());
        for (const Tool* tool : AllTools())
            all.insert(all.end(), tool->Steps().begin(), tool->Steps().end());
        // The sort is not stable, so rows that start at the same cursor mode would end up in no
        // defined order.
        std::sort(all.begin(), all.end(), [](const s_CursorModeRow& a, const s_CursorModeRow& b) {
            return a.firstMode < b.firstMode;
        });
        return all;
    }();
    return rows;
}

// One row per edit mode, from the tool of the mode.
const std::vector<s_EditModeRow>& EditModeRows() {
    static const std::vector<s_EditModeRow> rows = [] {
        std::vector<s_EditModeRow> all;
        // A tool serving modes 4 to 6 gives three rows, 4-4, 5-5 and 6-6. Inputs is asked once per
        // mode here, so an answer that changes later does not reach these rows.
        for (const Tool* tool : AllTools())
            for (int mode = tool->FirstMode(); mode <= tool->LastMode(); ++mode) {
                const s_ToolInputs in = tool->Inputs(mode);
                all.push_back({mode, mode, tool->Name(), in.left, in.enter, in.move, in.right});
            }
        return all;
    }();
    return rows;
}

}  // namespace

void SetToolTableSource(const s_ToolTableSource& source) {
    // Copies the spans, not the arrays behind them, which must therefore live until the tables are
    // built.
    if (TableSource().tools.empty()) TableSource() = source;
}

std::span<Tool* const> AllTools() { return Table().tools; }

Tool* ToolForEditMode(std::span<Tool* const> tools, int editMode) {
    for (Tool* tool : tools)
        if (tool->Serves(editMode)) return tool;
    return nullptr;
}
Tool* ToolForEditMode(int editMode) { return ToolForEditMode(AllTools(), editMode); }

// Searches the tools' own Steps, not the merged rows, which hold the view's steps as well.
Tool* ToolForCursorMode(std::span<Tool* const> tools, int cursorMode) {
    for (Tool* tool : tools)
        for (const s_CursorModeRow& row : tool->Steps())
            if (row.firstMode <= cursorMode && cursorMode <= row.lastMode) return tool;
    return nullptr;
}
Tool* ToolForCursorMode(int cursorMode) { return ToolForCursorMode(AllTools(), cursorMode); }

// Matches only the plain command; a button's shift and control commands are not found.
const s_ToolButton* ToolButtonForCommand(int command) {
    for (const Tool* tool : AllTools())
        for (const s_ToolButton& button : tool->Buttons())
            if (button.command == command) return &button;
    return nullptr;
}

std::span<const s_ToolButton* const> AllToolButtons() {
    static const std::vector<const s_ToolButton*> buttons = [] {
        std::vector<const s_ToolButton*> all;
        for (const Tool* tool : AllTools())
            for (const s_ToolButton& button : tool->Buttons()) all.push_back(&button);
        return all;
    }();
    return buttons;
}

bool SwitchTool(ToolContext& context, int from, int to) {
    Tool* old = ToolForEditMode(context.Tools(), from);
    Tool* next = ToolForEditMode(context.Tools(), to);
    // A tool whose exit may refuse keeps its bar until it has left.
    const bool holdsBar = old && old->ExitMayRefuse();
    // Choosing the same mode again hides the bar and ends in false, with no Exit and no Reset.
    if (to == from || !holdsBar) context.Bars().HideCurrent();
    if (to == from) return false;
    // A tool whose Exit can return false must also answer true to ExitMayRefuse; otherwise its bar
    // is already hidden when it refuses and stays chosen.
    if (old && !old->Exit(context, from)) return false;
    const int oldBar = old ? old->Bar(from) : BarNone;
    if (oldBar != BarNone) context.Bars().Show(oldBar, false, 0);
    if (holdsBar) context.Bars().HideCurrent();
    if (next && !next->Enter(context, to)) return false;
    const int newBar = next ? next->Bar(to) : BarNone;
    if (newBar != BarNone) context.Bars().Show(newBar, true, 1);
    // Reached only when the switch went through: a refusal returns earlier and leaves the steps
    // under way alone.
    for (Tool* tool : context.Tools()) tool->Reset(context);
    return true;
}

void ResetTools(ToolContext& context) {
    for (Tool* tool : context.Tools()) tool->Reset(context);
    // The view's own steps, such as zoom or pan, belong to no tool, so their cursor mode is left
    // as it is.
    if (ToolForCursorMode(context.Tools(), context.CursorMode())) context.Cursor().Reset();
}

void RegisterToolDrawing() {
    RegisterNavigationDrawing();
    for (const Tool* tool : AllTools()) tool->RegisterDrawing();
    RegisterPickBandDrawing();
}

void SetToolPrompt(bool view, int editMode, const s_ToolPromptContext& context) {
    if (const Tool* tool = ToolForEditMode(editMode)) {
        // The s_ToolPrompt refers to the context without copying it, and ShowToolPrompt passes a
        // temporary, so a Prompt must copy any text it wants to keep.
        tool->Prompt({view, editMode, context});
    } else {
        SetStatusText(view, "");
    }
}

void ShowToolPrompt(ToolContext& context, int editMode) {
    const Tool* tool = ToolForEditMode(context.Tools(), editMode);
    SetToolPrompt(true, editMode,
                  tool ? tool->PromptContext(context, editMode) : s_ToolPromptContext{});
}

int ToolBarForMode(int mode) {
    const Tool* tool = ToolForEditMode(mode);
    return tool ? tool->Bar(mode) : BarNone;
}

// An override replaces the prompt too, so it has to show it itself if it is still wanted.
void Tool::Chosen(ToolContext& context, int editMode) { ShowToolPrompt(context, editMode); }

std::span<const s_CursorModeRow> CursorModeTable() { return CursorModeRows(); }

// Both ends of a row's range count: a row from 20 to 22 serves 20, 21 and 22. The pointer stays
// valid because the rows are not changed once built.
const s_CursorModeRow* FindCursorModeRow(int mode) {
    const auto& rows = CursorModeRows();
    const auto it = std::find_if(rows.begin(), rows.end(), [mode](const s_CursorModeRow& row) {
        return row.firstMode <= mode && mode <= row.lastMode;
    });
    return it == rows.end() ? nullptr : &*it;
}

const s_EditModeRow* FindEditModeRow(int mode) {
    const auto& rows = EditModeRows();
    const auto it = std::find_if(rows.begin(), rows.end(), [mode](const s_EditModeRow& row) {
        return row.firstMode <= mode && mode <= row.lastMode;
    });
    return it == rows.end() ? nullptr : &*it;
}
