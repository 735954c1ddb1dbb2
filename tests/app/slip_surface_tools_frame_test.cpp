// The circle and radius buttons in the running frame: the radius tool refuses noncircular data
// and keeps the tool that was active; the circle tool fills its bar, and leaving it keeps the
// bar's mode and radius kind with the analysis data.

#include "analysis/analysis_computation_data.h"
#include "app/application.h"
#include "app/main_frame.h"
#include "core/command_ids.h"
#include "core/cursor_mode.h"
#include "dialogs/dialog_bar_widget.h"
#include "editing/bars/noncircular_crack_bars.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/base/edit_modes.h"
#include "editing/tools/noncircular_tool.h"
#include "model/data_set.h"
#include "model/data_sets.h"
#include "platform/qt/modal_driver.h"
#include "support/fake_services.h"
#include "support/test_support.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Drives the main frame through OnCommand with the tool buttons' command ids, then reads back the
// edit mode, status line, message boxes and analysis data. The tests set up the current data set's
// analysis data before the command, because the tools decide from it whether to refuse or ask and
// fill their bars from it. Leaving a tool through EnterSelectMode writes the bar's choices back to
// that data. One fixture builds a bare frame over fake services, another uses the frame of a whole
// Application, and a third puts the fakes on top of that.
Cpp_AnalysisComputationData& Analysis() {
    return *Cpp_Kliven4Data::CurrentDataSet()->AnalysisComputationData();
}

// Members are constructed in the order written, so the fakes exist before the frame is built and
// are destroyed after it.
class SlipSurfaceButtons : public ::testing::Test {
protected:
    testsupport::FakeServices fakes;
    app::MainFrame frame;
};

TEST_F(SlipSurfaceButtons, TheRadiusToolRefusesNoncircularDataAndTheModeStays) {
    frame.EnterSelectMode();
    Analysis().SetCircular(false);
    Analysis().SetMode(1);
    Analysis().SetDataDefined(true);
    frame.OnCommand(ID_ENTER_RADIUS_INFORMATION);
    // ASSERT rather than EXPECT, since the next lines index requests[0] and the list could be
    // empty.
    ASSERT_EQ(fakes.messageBoxes.requests.size(), 1u);
    EXPECT_EQ(fakes.messageBoxes.requests[0].caption, "Notice");
    EXPECT_EQ(fakes.messageBoxes.requests[0].text,
              "Current data are for noncircular slip surfaces.  Enter data for circular slip "
              "surfaces (using the Circle Tool) before entering radius data.");
    EXPECT_EQ(frame.GetEditMode(), EditModeSelect);

    // The second half gives the same command circular data, showing that the shape alone caused
    // the refusal.
    Analysis().SetCircular(true);
    Analysis().SetMode(1);
    // Recorded requests pile up, so the list is emptied for the check below to speak of the second
    // command alone.
    fakes.messageBoxes.requests.clear();
    frame.OnCommand(ID_ENTER_RADIUS_INFORMATION);
    EXPECT_TRUE(fakes.messageBoxes.requests.empty());
    EXPECT_EQ(frame.GetEditMode(), EditModeRadius);
    EXPECT_EQ(fakes.statusLine.Text(), "Enter how radius of circle defined");
}

TEST_F(SlipSurfaceButtons, TheCircleToolFillsItsBarAndLeavingItKeepsTheBarsModeAndRadiusKind) {
    frame.EnterSelectMode();
    Analysis().SetMode(1);
    Analysis().SetDataDefined(true);
    // These values must come back through the bar: centre (12, 34), radius kind 0 and a first
    // radius value of 8.
    Analysis().SetCircleCenter(12, 34);
    Analysis().SetRadiusOption(0);
    Analysis().SetRadius(8);
    frame.OnCommand(ID_ENTER_CIRCULAR_SLIP_SURFACE);
    EXPECT_TRUE(fakes.messageBoxes.requests.empty());
    EXPECT_EQ(frame.GetEditMode(), EditModeCircle);
    EXPECT_EQ(fakes.statusLine.Text(), "Left-click to enter center point for circle");
    int mode = 0, kind = 0;
    bool irregular = false;
    double x = 0, y = 0, first = 0, second = 0;
    CmDialogBarCircleTool& bar = TheToolBars().circle;
    // The results arrive through the reference arguments, so a failed read would leave the
    // starting zeros and make the checks below meaningless.
    ASSERT_TRUE(bar.GetCircleData(mode, x, y, kind, irregular, first, second));
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(x, 12.0);
    EXPECT_EQ(y, 34.0);
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(first, 8.0);

    // A list index is not the stored mode: index 1 of the mode list ends up as mode 3 in the
    // analysis data, while index 1 of the radius list is stored as option 1.
    bar.Controls().SetIndex(CmDialogBarCircleTool::IdMode, 1);
    bar.Controls().SetIndex(CmDialogBarCircleTool::IdRadius, 1);
    // Leaving the tool is the step that carries the bar's choices to the analysis data, so both
    // are read after it.
    frame.EnterSelectMode();
    EXPECT_EQ(Analysis().GetMode(), 3);
    EXPECT_EQ(Analysis().GetRadiusOption(), 1);
}

class SlipSurfaceOptions : public ::testing::Test {
protected:
    SlipSurfaceOptions() { setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1); }
    ~SlipSurfaceOptions() override { unsetenv("XDG_CONFIG_HOME"); }
    // Declared before the program, so the directory is still there while the program is being
    // destroyed.
    testsupport::TempDir config;
    app::Application program{{"dravonet"}};
};

// "Options" of the circle bar in the fixed-grid mode: OK (Enter) keeps the typed counts, Cancel
// (Escape) changes nothing.
TEST_F(SlipSurfaceOptions, TheCircleBarsOptionsEditTheFixedGridCounts) {
    app::MainFrame& frame = program.Frame();
    frame.show();
    frame.InitialUpdate();
    Analysis().SetMode(4);
    Analysis().SetDataDefined(true);
    Cpp_AnalysisComputationData::ToolFlags()[1] = true;  // the first-use window was shown
    frame.OnCommand(ID_ENTER_CIRCULAR_SLIP_SURFACE);
    ASSERT_EQ(frame.GetEditMode(), EditModeCircle);
    EXPECT_EQ(Analysis().GetFixedSearchGrid().PointsAcross(), 7);
    // The bar's controls are child widgets named "c" followed by the control id; the fields of the
    // options window are looked up the same way below.
    auto* options =
        frame.DialogBarWindow(app::BarCircle)
            ->findChild<QPushButton*>(QString("c%1").arg(CmDialogBarCircleTool::IdOptions));
    ASSERT_NE(options, nullptr);
    QString title;
    // The action has to be in place before the click, because the click does not return until the
    // options window is closed.
    testsupport::WhenModal([&](QWidget* modal) {
        title = modal->windowTitle();
        auto* across = modal->findChild<QLineEdit*>("c2150");
        // Selecting the old text makes the typed digit replace it; otherwise the 5 would be added
        // to the count already there.
        across->selectAll();
        QTest::keyClicks(across, "5");
        auto* up = modal->findChild<QLineEdit*>("c2152");
        up->selectAll();
        QTest::keyClicks(up, "4");
        QTest::keyClick(up, Qt::Key_Return);
    });
    QTest::mouseClick(options, Qt::LeftButton);
    EXPECT_EQ(title, "Options for \"Fixed Grid\" Search with Circles");
    EXPECT_EQ(Analysis().GetFixedSearchGrid().PointsAcross(), 5);
    EXPECT_EQ(Analysis().GetFixedSearchGrid().PointsUp(), 4);

    // The second opening types 9 and escapes, so the 5 stored by the first opening must remain.
    testsupport::WhenModal([&](QWidget* modal) {
        auto* across = modal->findChild<QLineEdit*>("c2150");
        across->selectAll();
        QTest::keyClicks(across, "9");
        QTest::keyClick(across, Qt::Key_Escape);
    });
    QTest::mouseClick(options, Qt::LeftButton);
    EXPECT_EQ(Analysis().GetFixedSearchGrid().PointsAcross(), 5);
    // Cleared before close() so that the document counts as unmodified when the window goes.
    frame.Doc().SetModifiedFlag(false);
    frame.close();
}

// The string table is the program's: the prompts read from it need the application.
class SlipSurfaceOnProgram : public SlipSurfaceOptions {
protected:
    // A member of the derived class, so it is constructed after the program and takes over from
    // the services the program set up; it is also destroyed before the program.
    testsupport::FakeServices fakes;
};

// The noncircular button loads its bar from the analysis data; leaving the tool stores the bar's
// mode (individual surface or search) and drops a surface being entered.
TEST_F(SlipSurfaceOnProgram, LeavingTheNoncircularToolStoresTheBarsModeAndDropsAnEntry) {
    app::MainFrame& frame = program.Frame();
    frame.EnterSelectMode();
    Analysis().SetCircular(false);
    Analysis().SetMode(1);
    Analysis().SetDataDefined(true);
    // The tool's first use shows its options window.
    QString title;
    // Armed before the command, since the window opens while OnCommand is running. Rejecting it
    // cancels the options only: the tool is still entered, as the edit mode below shows.
    testsupport::WhenModal([&](QWidget* modal) {
        title = modal->windowTitle();
        static_cast<QDialog*>(modal)->reject();
    });
    frame.OnCommand(ID_ENTER_NONCIRCULAR_SLIP_SURFACE);
    EXPECT_EQ(title, "Noncircular Slip Surface Data Options");
    EXPECT_TRUE(fakes.messageBoxes.requests.empty());
    ASSERT_EQ(frame.GetEditMode(), EditModeNoncircular);
    EXPECT_EQ(fakes.statusLine.Text(),
              "Left-click to begin entering noncircular shear surface points");
    CmDialogBarNoncircularTool& bar = TheToolBars().noncircular;
    EXPECT_EQ(bar.GetMode(), 1);
    bar.Controls().SetIndex(CmDialogBarNoncircularTool::IdMode, 1);  // the search
    // A started entry gives the leaving step something to drop. Were the start to fail unnoticed,
    // the later IsEntering check would pass without proving anything.
    ASSERT_TRUE(frame.Tools().Tool<NoncircularTool>().StartNoncircularEntry(
        frame.Tools(), 10, 10, 5, 5, false, Cpp_Kliven4Data::CurrentDataSet()->SlopeGeometry()));
    EXPECT_EQ(fakes.statusLine.Text(),
              "Left-click or Enter key to enter points; Backspace to undo last; Right-click to "
              "finish; Escape to cancel.");
    frame.EnterSelectMode();
    EXPECT_EQ(frame.GetEditMode(), EditModeSelect);
    // Index 1 chosen in the bar is stored as mode 3, replacing the 1 set at the start.
    EXPECT_EQ(Analysis().GetMode(), 3);
    EXPECT_FALSE(frame.Tools().Tool<NoncircularTool>().IsEntering());
    EXPECT_FALSE(Analysis().GetNoncircularPointList().HasPoints());
    EXPECT_EQ(GetCursorMode(), 0);
    frame.Doc().SetModifiedFlag(false);
}

// A tool button whose tool is not switched to (its question declined, or refused) leaves the
// tool that stays saying what it does, in place of the button's own status text that pointing at
// the button put there.
TEST_F(SlipSurfaceOnProgram, AButtonThatSwitchesNothingLeavesTheStayingToolsPrompt) {
    app::MainFrame& frame = program.Frame();
    const struct {
        int command;
        bool primaryData;
        const char* pointedAt;
        const char* box;
    } cases[] = {
        {ID_ENTER_NONCIRCULAR_SLIP_SURFACE, true, "Enter noncircular slip surface",
         "Current shape of shear surfaces is circles.  Do you want to change this?"},
        {ID_ENTER_CIRCULAR_SLIP_SURFACE, true, "Enter circular slip surface",
         "Current shape of shear surfaces is noncircular.  Do you want to change this?"},
        {ID_ENTER_TENSION_CRACK, false, "Enter tension crack",
         "There are no primary Analysis/Computation data - Enter primary data first."},
    };
    for (const auto& c : cases) {
        frame.EnterSelectMode();
        // The shape is set against the button: noncircular for the circle button, circular for the
        // noncircular one, so both raise the question. The crack button is stopped by its missing
        // primary data instead.
        Analysis().SetCircular(c.command != ID_ENTER_CIRCULAR_SLIP_SURFACE);
        Analysis().SetMode(1);
        Analysis().SetDataDefined(c.primaryData);
        fakes.messageBoxes.requests.clear();
        fakes.messageBoxes.answers.push_back(platform::BoxResult::No);
        // Stands for pointing at the button. It also overwrites the prompt EnterSelectMode left,
        // so the final check passes only if the command itself puts the prompt back.
        fakes.statusLine.SetText(c.pointedAt);
        frame.OnCommand(c.command);
        ASSERT_EQ(fakes.messageBoxes.requests.size(), 1u) << c.command;
        EXPECT_EQ(fakes.messageBoxes.requests[0].text, c.box);
        EXPECT_EQ(frame.GetEditMode(), EditModeSelect) << c.command;
        EXPECT_EQ(fakes.statusLine.Text(), "Select item to modify, etc.") << c.command;
        // An answer that no box took must not be left over for the next case.
        fakes.messageBoxes.answers.clear();
    }
    frame.Doc().SetModifiedFlag(false);
}

}  // namespace
