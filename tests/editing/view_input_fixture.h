#pragma once
// A view and frame for the view input without a toolkit: it records what the input asked of
// them, answers menus with a chosen id and has a clock the test sets. Its rubber bands are
// drawn on a recording device context.

#include "core/cursor_mode.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/input/line_entry_tool.h"
#include "editing/input/tool.h"
#include "editing/input/view_input.h"
#include "editing/input/view_navigation.h"
#include "editing/selection/selection_list.h"
#include "editing/tools/profile_tool.h"
#include "graphics/graphics.h"
#include "graphics/label_areas.h"
#include "graphics/render_context.h"
#include "model/data_set.h"
#include "platform/recording_dc.h"
#include "support/fake_services.h"

#include <gtest/gtest.h>
#include <span>
#include <utility>
#include <vector>

// A data set of a test's own for a ToolContext (`ToolContext context(&host, bars, selection,
// sets);`): the tools find it as the current one.
class OwnDataSet final : public ToolDataSets {
public:
    Cpp_Kliven4DataSet* Current() const override { return &set; }
    Cpp_Kliven4DataSet& Made() const override { return set; }
    // 0: the program's stage.
    int Stage() const override { return stage != 0 ? stage : ToolDataSets::Stage(); }
    mutable Cpp_Kliven4DataSet set{7};
    int stage = 0;
};

// Services of a test's own for a context: bars, a selection, a data set and a cursor mode.
//
//     s_OwnServices services;
//     auto& [bars, selection, sets, modes] = services;
//     ToolContext context = services.Context(host, tools);
struct s_OwnServices {
    ToolDialogBars bars;
    Cpp_SelectionList selection;
    OwnDataSet sets;
    CursorModeState modes;
    // A context on the view with these services and the tools given.
    ToolContext Context(ViewInputHost& view, std::span<Tool* const> tools) {
        ToolContext context(&view, bars, selection, sets, tools);
        context.UseCursor(modes);
        return context;
    }
};

class FakeViewHost final : public ViewInputHost {
public:
    int EditMode() const override { return editMode; }
    const Cpp_Graphics::ViewMapping& Mapping() const override {
        return mapping != nullptr ? *mapping : ViewInputHost::Mapping();
    }
    CursorModeState& CursorModes() const override {
        return cursorModes != nullptr ? *cursorModes : ViewInputHost::CursorModes();
    }
    ViewInputState& InputState() const override {
        return inputState != nullptr ? *inputState : ViewInputHost::InputState();
    }
    void EnterSelectMode() override {
        ++selectModeEntered;
        editMode = 1;
    }
    void HideCurrentToolBar() override { ++barsHidden; }
    int PickKindIndex() const override { return pickKind; }
    bool WheelEditingOn() const override { return wheelEditing; }
    bool ConstructionPointSnapOn() const override { return constructionSnap; }
    void ShowCursorPosition(double x, double y) override { cursor = {x, y}; }
    void SetLongForceText(bool shown, const std::string& text) override {
        longForce = shown;
        longForceText = text;
    }
    void SetToolTip(const std::string& text) override { toolTip = text; }
    void RunCommand(int id) override { commands.push_back(id); }
    void DataChanged(int kind) override { dataChanges.push_back(kind); }
    void InvalidateView() override { ++invalidated; }
    void UpdateView() override { ++updated; }
    bool ScrollView(int horizontal, int vertical) override {
        scrolls.emplace_back(horizontal, vertical);
        return true;
    }
    void DrawOverlay(const platform::DeviceRect& touched,
                     const std::function<void(const RenderContext&)>& draw) override {
        touchedRects.push_back(touched);
        // As the view's host: a drawing of its own on the view's mapping, for the screen.
        const label_areas::OneDrawing labels;
        draw(RenderContext(overlay, Cpp_Graphics::ViewMappingInUse(), Cpp_Graphics::kOutputScreen));
    }
    platform::DeviceRect ClientRect() const override { return {0, 0, 400, 300}; }
    s_PixelPoint ScreenTopLeft() const override { return {100, 200}; }
    int TrackMenu(const MenuList& menu, s_PixelPoint screen) override {
        menus.push_back(menu);
        menuAt = screen;
        return chosen;
    }
    std::int64_t Milliseconds() const override { return now; }

    int editMode = 1;
    // A mapping of the view's own; null: the graphics' screen mapping.
    const Cpp_Graphics::ViewMapping* mapping = nullptr;
    // A cursor mode and an input state of the view's own; null: the program's.
    CursorModeState* cursorModes = nullptr;
    ViewInputState* inputState = nullptr;
    bool wheelEditing = false;
    bool constructionSnap = false;
    int selectModeEntered = 0, barsHidden = 0, invalidated = 0, updated = 0;
    s_tagTypePointXY cursor;
    bool longForce = false;
    std::string longForceText, toolTip;
    std::vector<int> commands;
    std::vector<int> dataChanges;
    std::vector<std::pair<int, int>> scrolls;
    std::vector<MenuList> menus;
    s_PixelPoint menuAt;
    int chosen = 0;
    int pickKind = 0;  // the "Select:" choice of the editing options bar
    std::int64_t now = 1000;
    platform::RecordingDeviceContext overlay;
    std::vector<platform::DeviceRect> touchedRects;
};

// A 400 x 300 view showing world x 0 to 400 and y 0 to 300 at one pixel a unit (y up).
class ViewInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Cpp_Graphics::Reset();
        Cpp_Graphics::SetScaleState(0, 400, 0, 300, 0, 1, 300, -1, 0, 400, 0, 300);
        SetViewWindow(&host);
    }

    static s_ViewInput At(int x, int y, bool shift = false, bool control = false) {
        s_ViewInput in;
        in.device = {x, y};
        Cpp_Graphics::PixelToWorldPoint(x, y, in.world.x, in.world.y);
        in.shift = shift;
        in.control = control;
        return in;
    }
    bool Click(int x, int y, bool shift = false) {
        bool redraw = false;
        return ViewLButtonDown(host, At(x, y, shift), redraw);
    }
    void Move(int x, int y, bool shift = false) { ViewMouseMove(host, At(x, y, shift)); }
    void Release(int x, int y) { ViewLButtonUp(host, At(x, y)); }
    bool Right(int x, int y) {
        bool redraw = false;
        return ViewRButtonDown(host, At(x, y), redraw);
    }
    void Key(int key, bool shift = false) {
        bool redraw = false;
        ViewKeyDown(host, key, shift, redraw);
    }
    std::string Status() { return fakes.statusLine.Text(); }
    // The program's services for the tools, on this view.
    ToolContext Tools() { return ToolContext(&host); }
    // The line entry under way among the program's tools (null when none runs), its points and
    // their number (0 when none runs).
    LineEntry* RunningEntry() { return RunningLineEntry(Tools()); }
    // The line tool of the program's profile tool, for the tests of the point and editing tools
    // on any line, and whether a line tool's step runs.
    static LineTool& ProfileLineTool() { return FindTool<ProfileTool>(AllTools()); }
    bool LineToolRuns() { return RunningLineTool(Tools()) != nullptr; }
    // The entry of the program's profile tool, for the tests of the entry itself.
    static LineEntry& ProfileEntry() { return FindTool<ProfileTool>(AllTools()); }
    bool EntryActive() { return RunningEntry() != nullptr; }
    int EnteredCount() { return EntryActive() ? RunningEntry()->EnteredCount() : 0; }
    const std::vector<s_ComboPoint>& EnteredPoints() { return RunningEntry()->EnteredPoints(); }

    testsupport::FakeServices fakes;
    FakeViewHost host;
};
