// The load and reinforcement tools in the running frame: their buttons, the prompts they leave,
// leaving a tool, and the bars' "Options" windows driven through their real widgets.

#include "app/application.h"
#include "app/main_frame.h"
#include "core/command_ids.h"
#include "core/cursor_mode.h"
#include "core/units.h"
#include "dialogs/dialog_bar_widget.h"
#include "editing/bars/line_entry_bars.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/base/edit_modes.h"
#include "editing/tools/line_load_tool.h"
#include "editing/tools/reinforcement_tool.h"
#include "loads/distributed_load_data.h"
#include "loads/line_load.h"
#include "loads/load_drawing_support.h"
#include "loads/reinforcement_line.h"
#include "model/data_set.h"
#include "model/data_sets.h"
#include "platform/qt/modal_driver.h"
#include "support/fake_services.h"
#include "support/test_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <tuple>
#include <vector>

namespace {

class LoadToolsOnFrame : public ::testing::Test {
protected:
    // The body runs once config is built, so its path is valid here. The last argument 1 replaces
    // a value that is already set.
    LoadToolsOnFrame() { setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1); }
    // Removes the variable instead of restoring an earlier value.
    ~LoadToolsOnFrame() override { unsetenv("XDG_CONFIG_HOME"); }
    // The window is shown here and not in the constructor, because ASSERT macros cannot be used in
    // one. The simulated clicks and the isVisible checks need an exposed window, and a failure
    // here skips the test body.
    void SetUp() override {
        Frame().resize(900, 600);
        Frame().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame()));
    }
    // Runs after a failed ASSERT too. It undoes the piezometric line that the first test leaves
    // set in the current data set, which is reached through a static call.
    void TearDown() override {
        Cpp_Kliven4Data::CurrentDataSet()->DistributedLoads(1)->ClearPiezometricLine();
        Frame().Doc().SetModifiedFlag(false);
    }
    app::MainFrame& Frame() { return program.Frame(); }
    // Finds a control by its object name inside one bar: id 1929 becomes "c1929". The check is an
    // EXPECT because ASSERT returns void and would not compile in a function that returns a
    // pointer; after a miss the caller receives null.
    template <class T = QWidget>
    T* Control(int bar, int id) {
        T* w = Frame().DialogBarWindow(bar)->findChild<T*>(QString("c%1").arg(id));
        EXPECT_NE(w, nullptr) << id;
        return w;
    }
    // Selecting everything first makes the typed text replace the old. Key events, unlike setText,
    // pass through the field's validator and emit textEdited, as real typing does.
    void Type(QLineEdit* field, const QString& text) {
        field->selectAll();
        QTest::keyClicks(field, text);
    }
    std::string Status() { return fakes.statusLine.Text(); }

    // Members are built in this order and destroyed in reverse, so the temporary directory
    // outlasts the program, and the program outlasts the fakes.
    testsupport::TempDir config;
    app::Application program{{"dravonet"}};
    testsupport::FakeServices fakes;
};

TEST_F(LoadToolsOnFrame, TheDistributedLoadButtonPromptsAndALineZeroKeepsTheTool) {
    Frame().OnCommand(ID_ENTER_DISTRIBUTED_LOADS);
    EXPECT_EQ(Frame().GetEditMode(), EditModeDistributedLoads);
    EXPECT_EQ(Status(), "Left-click to enter distributed load point; Shift key to track x-y; "
                        "Wheel for normal stress; Ctrl-wheel for shear stress; Shift-ctrl to use "
                        "piezometric line.");
    // "Use piez. line:" ticked with line 0: leaving the tool is refused.
    QTest::mouseClick(Control<QCheckBox>(app::BarDistributedLoad, 1929), Qt::LeftButton);
    Type(Control<QLineEdit>(app::BarDistributedLoad, 1930), "0");
    // Selecting another tool is what makes the bar's entries be checked. The 0 typed above is
    // rejected at this point, not while it is typed.
    Frame().OnCommand(ID_SELECT_ITEMS);
    // Fatal, because the next two lines read back() of this list.
    ASSERT_FALSE(fakes.messageBoxes.requests.empty());
    EXPECT_EQ(fakes.messageBoxes.requests.back().caption, "ERROR");
    EXPECT_EQ(fakes.messageBoxes.requests.back().text,
              "Not a valid piezometric line number (= 0) for computing distributed loads.");
    // A refusal has to leave mode, bar and pressed button in agreement, so all three are checked.
    EXPECT_EQ(Frame().GetEditMode(), EditModeDistributedLoads);
    EXPECT_TRUE(Frame().DialogBar(app::BarDistributedLoad)->isVisible());
    EXPECT_TRUE(Frame().IsToolBarButtonPressed(ID_ENTER_DISTRIBUTED_LOADS));
    // The box is ticked on the bar, yet the data set does not know of it: the entries reach the
    // data only when leaving the tool succeeds.
    EXPECT_FALSE(Cpp_Kliven4Data::CurrentDataSet()->DistributedLoads(1)->UsesPiezometricLine());
    // Line 2 is taken over as the tool is left.
    Type(Control<QLineEdit>(app::BarDistributedLoad, 1930), "2");
    // The same command as before now goes through, and both the flag and the number 2 arrive in
    // the data set.
    Frame().OnCommand(ID_SELECT_ITEMS);
    EXPECT_EQ(Frame().GetEditMode(), EditModeSelect);
    const Cpp_DistributedLoadData& loads = *Cpp_Kliven4Data::CurrentDataSet()->DistributedLoads(1);
    EXPECT_TRUE(loads.UsesPiezometricLine());
    EXPECT_EQ(loads.PiezometricLineNumber(), 2);
}

// "Options" of the distributed-load bar: OK stores the snap and the step and, under a scale
// option that needs it, the maximum as the largest value; Cancel changes nothing.
TEST_F(LoadToolsOnFrame, TheDistributedLoadOptionsWindowStoresOnOkOnly) {
    loads::s_ArrowScaleState& scale = loads::DistributedLoadScale();
    // A copy of the record for the current unit system, taken before the test changes its kind
    // through the reference.
    const s_KindValueType saved = scale.Record(GetUnitSystem());
    Frame().OnCommand(ID_ENTER_DISTRIBUTED_LOADS);
    // Set before the window opens. Under this kind the maximum field c1935 is expected to be
    // enabled.
    scale.Record(GetUnitSystem()).kind = 4;
    QPushButton* options = Control<QPushButton>(app::BarDistributedLoad, 1931);
    std::vector<QString> titles;
    // Armed before the click, because mouseClick does not return until the modal window is closed;
    // the lambda runs inside that click.
    testsupport::WhenModal([&](QWidget* modal) {
        titles.push_back(modal->windowTitle());
        auto* maximum = modal->findChild<QLineEdit*>("c1935");
        EXPECT_TRUE(maximum->isEnabled());
        maximum->setText("50");
        modal->findChild<QLineEdit*>("c1988")->setText("5");
        auto* snap = modal->findChild<QComboBox*>("c1933");
        snap->setCurrentIndex(2);
        testsupport::PressButton(modal, QDialogButtonBox::Ok);
    });
    QTest::mouseClick(options, Qt::LeftButton);
    EXPECT_EQ(Cpp_DistributedLoadData::LargestValue(), 50.0);
    EXPECT_TRUE(scale.scaleSet);
    // Kept so that the check after Cancel covers the scaling itself as well as the stored largest
    // value.
    const double scaled = Cpp_DistributedLoadData::ScaleValue(50.0);

    // The second opening shows what OK stored (50, 5 and index 2), then types 500 and cancels. If
    // Cancel stored it, the largest value below would be 500 and not 50.
    testsupport::WhenModal([&](QWidget* modal) {
        titles.push_back(modal->windowTitle());
        EXPECT_EQ(modal->findChild<QLineEdit*>("c1935")->text().toDouble(), 50.0);
        EXPECT_EQ(modal->findChild<QLineEdit*>("c1988")->text().toDouble(), 5.0);
        EXPECT_EQ(modal->findChild<QComboBox*>("c1933")->currentIndex(), 2);
        modal->findChild<QLineEdit*>("c1935")->setText("500");
        testsupport::PressButton(modal, QDialogButtonBox::Cancel);
    });
    QTest::mouseClick(options, Qt::LeftButton);
    EXPECT_EQ(Cpp_DistributedLoadData::LargestValue(), 50.0);
    EXPECT_EQ(Cpp_DistributedLoadData::ScaleValue(50.0), scaled);
    // Two titles prove that both windows opened; otherwise the expectations inside the lambdas
    // could be skipped unnoticed.
    EXPECT_EQ(titles, (std::vector<QString>{"Distributed Load Data Entry Options",
                                            "Distributed Load Data Entry Options"}));
    // Puts back the record of the current unit system, the one whose kind was changed above.
    scale.Record(GetUnitSystem()) = saved;
}

// "Options" of the line-load bar: OK stores the maximum (under a scale option that uses it) and
// the wheel steps; Cancel changes nothing.
TEST_F(LoadToolsOnFrame, TheLineLoadOptionsWindowStoresOnOkOnly) {
    loads::s_ArrowScaleState& scale = loads::LineLoadScale();
    // The whole state is copied here, not one record, because the test also changes largest and
    // largestSet.
    const loads::s_ArrowScaleState saved = scale;
    // With the flag cleared, entering the tool is expected to set the largest load itself, which
    // the 10000 below checks.
    scale.largestSet = false;
    Frame().OnCommand(ID_ENTER_LINE_LOADS);
    EXPECT_EQ(scale.largest, 10000.0);
    scale.Record(GetUnitSystem()).kind = 5;
    QPushButton* options = Control<QPushButton>(app::BarLineLoad, 1948);
    testsupport::WhenModal([&](QWidget* modal) {
        EXPECT_EQ(modal->windowTitle(), "Line Load Data Entry Options");
        auto* maximum = modal->findChild<QLineEdit*>("c1964");
        EXPECT_TRUE(maximum->isEnabled());
        EXPECT_EQ(maximum->text().toDouble(), 10000.0);
        testsupport::Retype(maximum, "800");
        testsupport::Retype(modal->findChild<QLineEdit*>("c2235"), "50");
        testsupport::Retype(modal->findChild<QLineEdit*>("c2237"), "2");
        testsupport::PressButton(modal, QDialogButtonBox::Ok);
    });
    QTest::mouseClick(options, Qt::LeftButton);
    EXPECT_EQ(scale.largest, 800.0);
    // A delta of 120 is one notch of an ordinary wheel in Qt. The notch shows the stored step at
    // work: after 50 was typed into c2235, the first load on the bar reads 50.
    ASSERT_TRUE(FindTool<LineLoadTool>(AllTools()).WheelEditTool(TheToolBars(), false, 120));
    double x = 0, y = 0, first = 0, second = 0;
    int form = 0;
    ASSERT_TRUE(ActiveLineLoadBar(TheToolBars())->GetLineLoadData(x, y, first, second, form));
    EXPECT_EQ(first, 50.0);

    // Types 900 and 7, then cancels, so neither may have an effect on the checks that follow.
    testsupport::WhenModal([&](QWidget* modal) {
        testsupport::Retype(modal->findChild<QLineEdit*>("c1964"), "900");
        testsupport::Retype(modal->findChild<QLineEdit*>("c2235"), "7");
        testsupport::PressButton(modal, QDialogButtonBox::Cancel);
    });
    QTest::mouseClick(options, Qt::LeftButton);
    EXPECT_EQ(scale.largest, 800.0);
    ASSERT_TRUE(FindTool<LineLoadTool>(AllTools()).WheelEditTool(TheToolBars(), false, 120));
    ASSERT_TRUE(ActiveLineLoadBar(TheToolBars())->GetLineLoadData(x, y, first, second, form));
    // The second notch adds the step of 50 again: 50 + 50 = 100. Had Cancel stored the 7, this
    // would be 57.
    EXPECT_EQ(first, 100.0);
    scale = saved;
}

// The reinforcement bar on the frame: the tool's first use opens its options window; "Finish
// Line" adds the line entered so far with the bar's number; "Options" stores on OK only; leaving
// the tool drops a line being entered.
TEST_F(LoadToolsOnFrame, TheReinforcementBarsButtonsAndLeavingTheTool) {
    Cpp_ReinforcementLineList& lines = *Cpp_Kliven4Data::CurrentDataSet()->ReinforcementLines();
    std::vector<QString> titles;
    // Must be armed before the command, since entering the tool opens the window and OnCommand
    // waits for it.
    testsupport::WhenModal([&](QWidget* modal) {
        titles.push_back(modal->windowTitle());
        testsupport::Retype(modal->findChild<QLineEdit*>("c1807"), "400");
        testsupport::PressButton(modal, QDialogButtonBox::Ok);
    });
    Frame().OnCommand(ID_ENTER_REINFORCEMENT_LINES);
    ASSERT_EQ(Frame().GetEditMode(), EditModeReinforcement);
    EXPECT_EQ(Cpp_ReinforcementLineList::LargestForce(), 400.0);

    // Two points, then "Finish Line".
    auto* finish =
        Control<QPushButton>(app::BarReinforcement, CmDialogBarReinforcementTool::IdFinish);
    // No point has been entered yet, so there is no line to finish.
    EXPECT_FALSE(finish->isEnabled());
    // The force is typed before the points are entered; the finished line is expected to carry
    // this 100 at its second point.
    Type(Control<QLineEdit>(app::BarReinforcement, CmDialogBarReinforcementTool::IdLongForce),
         "100");
    ASSERT_TRUE(
        FindTool<ReinforcementTool>(AllTools()).EnterPointsClick(Frame().Tools(), 10, 20, false));
    EXPECT_TRUE(finish->isEnabled());
    // The false result does not mean the point was refused: the finished line below holds two
    // points, the second at (30, 20).
    EXPECT_FALSE(
        FindTool<ReinforcementTool>(AllTools()).EnterPointsTool(Frame().Tools(), 30, 20, false));
    // Cleared just before the click, so that the modified flag checked later can only come from
    // finishing the line.
    Frame().Doc().SetModifiedFlag(false);
    QTest::mouseClick(finish, Qt::LeftButton);
    // The list holds nothing but the new line. Fatal, because element 0 is read next.
    ASSERT_EQ(lines.Count(), 1);
    const Cpp_ReinforcementLine& line = *lines.ReinforcementLineAt(0);
    EXPECT_EQ(line.GetNumber(), 1);
    std::vector<s_ReinforcementLinePtType> points;
    line.CopyPointsToArray(points);
    ASSERT_EQ(points.size(), 2u);
    // The tuple checks position and force in one comparison: x and y come from the second call,
    // the force from the bar.
    EXPECT_EQ(std::tuple(points[1].x, points[1].y, points[1].longitudinalForce),
              std::tuple(30.0, 20.0, 100.0));
    EXPECT_TRUE(Frame().Doc().IsModified());
    // Finishing ends the entry, so the button is disabled again until new points are entered.
    EXPECT_FALSE(FindTool<ReinforcementTool>(AllTools()).IsEnteringPoints());
    EXPECT_FALSE(finish->isEnabled());
    // The largest force over the data sets now sets the scale.
    EXPECT_EQ(Cpp_ReinforcementLineList::LargestForce(), 100.0);

    // "Options": OK stores, Cancel changes nothing (the window shows what is stored).
    QPushButton* options =
        Control<QPushButton>(app::BarReinforcement, CmDialogBarReinforcementTool::IdOptions);
    testsupport::WhenModal([&](QWidget* modal) {
        titles.push_back(modal->windowTitle());
        // The window shows 100, the force of the line just added, and no longer the 400 stored at
        // the first use.
        EXPECT_EQ(modal->findChild<QLineEdit*>("c1807")->text().toDouble(), 100.0);
        testsupport::Retype(modal->findChild<QLineEdit*>("c1807"), "800");
        testsupport::Retype(modal->findChild<QLineEdit*>("c1809"), "5");
        testsupport::PressButton(modal, QDialogButtonBox::Ok);
    });
    QTest::mouseClick(options, Qt::LeftButton);
    EXPECT_EQ(Cpp_ReinforcementLineList::LargestForce(), 800.0);
    // The window first has to show the 5 stored by OK; then 900 and 7 are typed and cancelled.
    testsupport::WhenModal([&](QWidget* modal) {
        titles.push_back(modal->windowTitle());
        EXPECT_EQ(modal->findChild<QLineEdit*>("c1809")->text().toDouble(), 5.0);
        testsupport::Retype(modal->findChild<QLineEdit*>("c1807"), "900");
        testsupport::Retype(modal->findChild<QLineEdit*>("c1809"), "7");
        testsupport::PressButton(modal, QDialogButtonBox::Cancel);
    });
    QTest::mouseClick(options, Qt::LeftButton);
    EXPECT_EQ(Cpp_ReinforcementLineList::LargestForce(), 800.0);
    // A third opening is needed to see that c1809 kept its 5, because LargestForce covers only the
    // other field.
    testsupport::WhenModal([&](QWidget* modal) {
        titles.push_back(modal->windowTitle());
        EXPECT_EQ(modal->findChild<QLineEdit*>("c1807")->text().toDouble(), 800.0);
        EXPECT_EQ(modal->findChild<QLineEdit*>("c1809")->text().toDouble(), 5.0);
        testsupport::PressButton(modal, QDialogButtonBox::Cancel);
    });
    QTest::mouseClick(options, Qt::LeftButton);
    // Four titles: one from the tool's first use and three from the "Options" button.
    EXPECT_EQ(titles, std::vector<QString>(4, "Reinforcement Data Entry Options"));

    // A line being entered when the tool is left is dropped; nothing is added.
    ASSERT_TRUE(
        FindTool<ReinforcementTool>(AllTools()).EnterPointsClick(Frame().Tools(), 10, 40, false));
    // Two points are now entered, as many as made a complete line above, but "Finish Line" is not
    // pressed.
    EXPECT_FALSE(
        FindTool<ReinforcementTool>(AllTools()).EnterPointsTool(Frame().Tools(), 30, 40, false));
    Frame().OnCommand(ID_SELECT_ITEMS);
    EXPECT_EQ(Frame().GetEditMode(), EditModeSelect);
    EXPECT_FALSE(FindTool<ReinforcementTool>(AllTools()).IsEnteringPoints());
    // Still the one line finished earlier: leaving the tool does not finish the pending line on
    // the user's behalf.
    EXPECT_EQ(lines.Count(), 1);
    EXPECT_EQ(GetCursorMode(), 0);
}

}  // namespace
