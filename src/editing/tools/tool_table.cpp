#include "editing/input/tool_table.h"

#include "core/cursor_mode.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/base/construction_items.h"
#include "editing/input/view_navigation.h"
#include "editing/input/view_selection.h"
#include "editing/selection/selection_list.h"
#include "editing/tools/circle_tool.h"
#include "editing/tools/construction_tool.h"
#include "editing/tools/crack_tool.h"
#include "editing/tools/distributed_load_tool.h"
#include "editing/tools/interpolation_tool.h"
#include "editing/tools/line_load_tool.h"
#include "editing/tools/nail_geogrid_tools.h"
#include "editing/tools/noncircular_tool.h"
#include "editing/tools/piezometric_tool.h"
#include "editing/tools/profile_tool.h"
#include "editing/tools/radius_tool.h"
#include "editing/tools/reinforcement_tool.h"
#include "editing/tools/select_tool.h"
#include "editing/tools/slope_tool.h"
#include "graphics/graphic_grid.h"
#include "graphics/graphics.h"
#include "model/data_set.h"
#include "model/data_sets.h"
#include "platform/services.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

template <class T>
std::unique_ptr<Tool> Make() {
    return std::make_unique<T>();
}

}  // namespace

// The tools whose class lives in their own .cpp alone.
std::unique_ptr<Tool> MakeMaterialTool();

namespace {

// One row per tool, in the order of their edit modes. Each tool brings its buttons on the main
// tool bar (Tool::Buttons), so a row is all the frame needs of a tool.
using ToolMaker = std::unique_ptr<Tool> (*)();
constexpr ToolMaker kTools[] = {
    Make<SelectTool>,           // 1
    Make<ConstructionTool>,     // 2
    Make<DistributedLoadTool>,  // 3
    Make<LineLoadTool>,         // 4
    MakeMaterialTool,           // 5
    Make<ProfileTool>,          // 6
    Make<PiezometricTool>,      // 7
    Make<InterpolationTool>,    // 8 to 11
    Make<SlopeTool>,            // 12
    Make<ReinforcementTool>,    // 13
    Make<CircleTool>,           // 14
    Make<NoncircularTool>,      // 15
    Make<RadiusTool>,           // 16
    Make<CrackTool>,            // 17, 18
    Make<NailTool>,             // 19
    Make<GeogridTool>,          // 20
};

struct ToolTable {
    std::vector<std::unique_ptr<Tool>> owned;
    std::vector<Tool*> tools;
    ToolTable() {
        for (ToolMaker make : kTools) {
            owned.push_back(make());
            tools.push_back(owned.back().get());
        }
    }
};

const ToolTable& Table() {
    static const ToolTable table;
    return table;
}

}  // namespace

std::span<Tool* const> AllTools() { return Table().tools; }

Tool* ToolForEditMode(int editMode) {
    for (Tool* tool : AllTools())
        if (tool->Serves(editMode)) return tool;
    return nullptr;
}

Tool* ToolForCursorMode(int cursorMode) {
    for (Tool* tool : AllTools())
        for (const s_CursorModeRow& row : tool->Steps())
            if (row.firstMode <= cursorMode && cursorMode <= row.lastMode) return tool;
    return nullptr;
}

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
    Tool* old = ToolForEditMode(from);
    Tool* next = ToolForEditMode(to);
    // A tool whose exit may refuse keeps its bar until it has left.
    const bool holdsBar = old && old->ExitMayRefuse();
    if (to == from || !holdsBar) context.Bars().HideCurrent();
    if (to == from) return false;
    if (old && !old->Exit(context, from)) return false;
    const int oldBar = old ? old->Bar(from) : BarNone;
    if (oldBar != BarNone) context.Bars().Show(oldBar, false, 0);
    if (holdsBar) context.Bars().HideCurrent();
    if (next && !next->Enter(context, to)) return false;
    const int newBar = next ? next->Bar(to) : BarNone;
    if (newBar != BarNone) context.Bars().Show(newBar, true, 1);
    for (Tool* tool : AllTools()) tool->Reset(context);
    return true;
}

void ResetTools(ToolContext& context) {
    for (Tool* tool : AllTools()) tool->Reset(context);
    if (ToolForCursorMode(GetCursorMode())) ResetCursorMode();
}

void RegisterToolDrawing() {
    RegisterNavigationDrawing();
    for (const Tool* tool : AllTools()) tool->RegisterDrawing();
    RegisterPickBandDrawing();
}

void SetToolPrompt(bool view, int editMode, const s_ToolPromptContext& context) {
    if (const Tool* tool = ToolForEditMode(editMode)) {
        tool->Prompt({view, editMode, context});
    } else {
        SetStatusText(view, "");
    }
}

void ShowToolPrompt(ToolContext& context, int editMode) {
    const Tool* tool = ToolForEditMode(editMode);
    SetToolPrompt(true, editMode, tool ? tool->PromptContext(context) : s_ToolPromptContext{});
}

int ToolBarForMode(int mode) {
    const Tool* tool = ToolForEditMode(mode);
    return tool ? tool->Bar(mode) : BarNone;
}

void Tool::Chosen(ToolContext& context, int editMode) { ShowToolPrompt(context, editMode); }
