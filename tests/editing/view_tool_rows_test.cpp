// The rows of the view input whose tools are built answer their clicks: rescaling from two
// picked points (cursor modes 10 and 11, also through the candidate menu), renumbering lines by
// clicking (160, Escape ends it).

#include "core/string_table.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/base/cursor_modes.h"
#include "editing/base/renumber_lines.h"
#include "editing/base/rescale_coordinates.h"
#include "editing/input/view_dispatch.h"
#include "editing/selection/selection_list.h"
#include "editing/tools/select_tool.h"
#include "editing/view_input_fixture.h"
#include "model/data_set.h"
#include "model/data_sets.h"
#include "profile/profile_line.h"
#include "support/fake_services.h"

#include <string>
#include <vector>

namespace {

struct ScriptedRescale : Cpp_RescaleDialog {
    std::vector<s_RescaleValues> seen;
    bool Run(s_RescaleValues& values) override {
        seen.push_back(values);
        values.new1 = {values.old1.x * 2, values.old1.y * 2};
        values.new2 = {values.old2.x * 2, values.old2.y * 2};
        return true;
    }
};

// Line 1 from (100, 100) to (200, 150), line 2 from (100, 200) to (200, 250); one pixel a unit,
// pixel y = 300 - world y.
class ViewToolRowsTest : public ViewInputTest {
protected:
    void SetUp() override {
        ViewInputTest::SetUp();
        RescaleDialogSlot().Set(&dialog);
        ds = Cpp_Kliven4Data::CurrentDataSet();
        for (int n : {1, 2}) {
            Cpp_ProfileLine* line = ds->ProfileLines().CreateLine(n, n, "");
            line->AddPoint(100, 100 * n);
            line->AddPoint(200, 100 * n + 50);
            line->NumberPoints();
        }
    }
    void TearDown() override {
        RescaleDialogSlot().Reset();
        Renumbering().ResetRenumbering();
        SetCursorMode(0);
    }
    Cpp_Line* Line(int index) { return ds->ProfileLines().Lines()[index].get(); }
    // The program's, which the view's input drives.
    static RenumberLines& Renumbering() { return FindTool<RenumberLines>(AllTools()); }

    ScriptedRescale dialog;
    Cpp_Kliven4DataSet* ds = nullptr;
};

TEST_F(ViewToolRowsTest, RescalingTakesTheTwoPickedPoints) {
    FindTool<CoordinateRescaling>(AllTools()).Start(ProgramCursorModes());
    ASSERT_EQ(GetCursorMode(), CursorModeRescaleFirstPoint);
    Click(150, 150);  // nothing there: the tool waits
    EXPECT_EQ(GetCursorMode(), CursorModeRescaleFirstPoint);
    Click(100, 200);  // point 1 of line 1
    EXPECT_EQ(GetCursorMode(), CursorModeRescaleSecondPoint);
    ASSERT_EQ(GetCurrentSelection().Count(), 1);
    EXPECT_EQ(GetCurrentSelection().GetNth(1)->GetType(), SEL_PROFILE_POINT);
    bool redraw = false;
    ViewLButtonDown(host, At(200, 50), redraw);  // point 2 of line 2
    EXPECT_TRUE(redraw);
    EXPECT_EQ(GetCursorMode(), 0);
    ASSERT_EQ(dialog.seen.size(), 1u);
    EXPECT_EQ(dialog.seen[0].old1.x, 100);
    EXPECT_EQ(dialog.seen[0].old2.y, 250);
    EXPECT_EQ(Line(0)->FirstPoint()->X(), 200);  // every coordinate doubled
    EXPECT_EQ(Status().find("not available"), std::string::npos);
}

// Escape in either step ends the rescaling: its prompt and tool tip go, the select mode's prompt
// comes back, and the next click selects without rescaling.
TEST_F(ViewToolRowsTest, EscapeEndsTheRescalingAndTakesItsPromptAway) {
    testsupport::FakePromptBar promptBar;
    platform::Services().SetPromptBar(&promptBar);
    FillStringTable({{1302, "Choose first point to be used for rescaling."},
                     {1303, "Choose second point to be used for rescaling."},
                     {1308, "Select item to modify, etc."}});
    for (const bool firstPicked : {false, true}) {
        SCOPED_TRACE(firstPicked);
        GetCurrentSelection().Clear();
        FindTool<CoordinateRescaling>(AllTools()).Start(ProgramCursorModes());
        if (firstPicked) Click(100, 200);  // point 1 of line 1
        ASSERT_EQ(promptBar.text, firstPicked ? "Choose second point to be used for rescaling."
                                              : "Choose first point to be used for rescaling.");
        Key(ViewKeyEscape);
        EXPECT_EQ(GetCursorMode(), CursorModeNone);
        EXPECT_EQ(promptBar.text, "");
        EXPECT_EQ(host.toolTip, "");
        if (!firstPicked) {
            EXPECT_EQ(Status(), "Select item to modify, etc.");
        }
        Click(200, 50);  // point 2 of line 2
        EXPECT_EQ(GetCursorMode(), CursorModeNone);
        EXPECT_TRUE(dialog.seen.empty());
    }
}

TEST_F(ViewToolRowsTest, RenumberingNumbersTheLinesInClickOrderAndEscapeKeepsThem) {
    Renumbering().Start(ProgramCursorModes(), ds, RenumberLines::ProfileLines, 1);
    Click(150, 75);  // line 2 first
    Release(150, 75);
    EXPECT_EQ(GetCursorMode(), CursorModeRenumberLines);
    EXPECT_EQ(host.invalidated, 0);
    EXPECT_FALSE(host.touchedRects.empty());  // the disc with number 1
    Click(150, 175);
    Release(150, 175);
    EXPECT_EQ(GetCursorMode(), 0);
    EXPECT_EQ(host.invalidated, 1);
    EXPECT_EQ(Line(0)->GetNumber(), 2);
    EXPECT_EQ(Line(1)->GetNumber(), 1);

    Renumbering().Start(ProgramCursorModes(), ds, RenumberLines::ProfileLines, 1);
    Click(150, 175);
    bool redraw = false;
    const int barsHidden = host.barsHidden;
    EXPECT_TRUE(EscapeKey(host, false, redraw));
    EXPECT_TRUE(redraw);
    EXPECT_EQ(host.barsHidden, barsHidden + 1);  // nothing selected: no item bar stays
    EXPECT_EQ(GetCursorMode(), 0);
    EXPECT_EQ(Line(0)->GetNumber(), 2);  // nothing changed
}

// A select tool of the test's own renumbers and rescales through its own context: its clicks,
// its points and its cursor mode; the program's tool and mode stay idle.
TEST_F(ViewToolRowsTest, TheStepsOnAContextOfItsOwnKeepTheirOwnClicksAndMode) {
    SelectTool own;
    Tool* tools[] = {&own};
    ToolDialogBars bars;
    Cpp_SelectionList selection;
    CursorModeState modes;
    ToolContext context(&host, bars, selection, ProgramDataSets(), tools);
    context.UseCursor(modes);
    RenumberLines& renumber = own;
    renumber.Start(modes, ds, RenumberLines::ProfileLines, 1);
    EXPECT_EQ(modes.Mode(), CursorModeRenumberLines);
    bool redraw = false;
    const s_ViewInput line2 = At(150, 75);
    s_InputCall call{host,        context,     line2, {150, 75}, line2.world,
                     line2.world, line2.world, "",    redraw};
    FindCursorModeRow(CursorModeRenumberLines)->cells[InputLeft].run(call);
    EXPECT_EQ(renumber.ClickedCount(), 1);
    EXPECT_EQ(Renumbering().ClickedCount(), 0);
    EXPECT_FALSE(Renumbering().IsActive());
    FindCursorModeRow(CursorModeRenumberLines)->cells[InputEscape].run(call);
    EXPECT_FALSE(renumber.IsActive());
    EXPECT_EQ(modes.Mode(), 0);

    CoordinateRescaling& rescale = own;
    EXPECT_TRUE(rescale.Start(modes));
    EXPECT_EQ(modes.Mode(), CursorModeRescaleFirstPoint);
    EXPECT_EQ(GetCursorMode(), 0);
}

}  // namespace
