// The profile tool in the running program: the tool button, clicks and a right click on the
// real view, and the "Resolve Duplicate Line" window driven through its widgets.

#include "dialogs/line_editing_windows.h"

#include "app/drawing_view.h"
#include "core/command_ids.h"
#include "core/cursor_mode.h"
#include "dialogs/running_program.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/base/cursor_modes.h"
#include "editing/input/line_point_tools.h"
#include "editing/tools/profile_tool.h"
#include "model/data_set.h"
#include "model/data_sets.h"
#include "profile/profile_line.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTest>

#include <string>
#include <vector>

namespace {

using dialogs::CmDuplicateLineResolution;
using testsupport::PressButton;
using testsupport::Retype;

// Drives the profile tool by sending mouse events to the frame's view and reads the outcome from
// the current data set's profile lines, the cursor mode and the document's modified flag. A
// command starts an entry, left clicks add points and a right click ends it. If the number is
// already taken, that right click opens a modal window, so those tests set up the window's action
// before clicking. Each test gets its own program, and the lines it checks are either drawn
// through the view or put straight into the model.
class ProfileToolWindows : public testsupport::RunningProgram {
protected:
    // The base must run first because it creates the program that owns the frame. A failed
    // assertion here also keeps the test body from running against a window that never appeared.
    void SetUp() override {
        RunningProgram::SetUp();
        Frame().resize(900, 700);
        Frame().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame()));
    }
    Cpp_ProfileLineList& Lines() { return Cpp_Kliven4Data::CurrentDataSet()->ProfileLines(); }
    // The event is delivered before sendEvent returns, so a test can check the result on its next
    // line. Following Qt's convention, the held buttons include the pressed button during a press
    // but no longer include it on release.
    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button) {
        QWidget* view = Frame().View();
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
        QMouseEvent event(type, at, view->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(view, &event);
    }
    void Click(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        Mouse(QEvent::MouseMove, at, Qt::NoButton);
        Mouse(QEvent::MouseButtonPress, at, button);
        Mouse(QEvent::MouseButtonRelease, at, button);
    }
    // Three clicks and a right click on the view with the profile tool chosen.
    void DrawLine() {
        Frame().OnCommand(ID_ENTER_PROFILE_LINES);
        Click({100, 300});
        Click({300, 250});
        Click({500, 320});
        // The right click repeats the last position but adds no point: the finished line is
        // expected to have three points, not four.
        Click({500, 320}, Qt::RightButton);
    }
    // Lines made here bypass the tool and share the same two points, so tests tell them apart by
    // number or by the description "old".
    void AddExistingLines(std::vector<int> numbers) {
        for (int n : numbers) {
            Cpp_ProfileLine* line = Lines().CreateLine(n, n, "old");
            line->AddPoint(0, 0);
            line->AddPoint(10, 0);
        }
    }
    // Numbers come in list order, so comparing with {1, 2, 4, 7} also proves that the new line
    // went to the end.
    std::vector<int> Numbers() {
        std::vector<int> numbers;
        for (const auto& line : Lines().Lines()) numbers.push_back(line->GetNumber());
        return numbers;
    }
};

TEST_F(ProfileToolWindows, TheToolButtonPromptsAndClicksOnTheViewAddAModifiedLine) {
    Frame().OnCommand(ID_ENTER_PROFILE_LINES);
    EXPECT_EQ(Fakes().statusLine.Text(), "Left-click to enter first point on new profile line");
    DrawLine();
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
    ASSERT_EQ(Lines().Count(), 1);
    EXPECT_EQ(Lines().LineAt(0)->NumberOfPoints(), 3);
    EXPECT_TRUE(Frame().Doc().IsModified());
    // Another tool chosen in the middle of an entry drops it.
    Click({100, 300});
    // Two points are pending here, enough for a line, yet without the closing right click they
    // must not be kept.
    Click({300, 250});
    Frame().OnCommand(ID_SELECT_ITEMS);
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
    EXPECT_EQ(Lines().Count(), 1);
}

TEST_F(ProfileToolWindows, AUsedNumberIsRefusedAndAnotherGivesTheNewLineItsNumber) {
    // The gap at 3 matters: the window must suggest 3, the lowest free number, where one above the
    // highest would be 5.
    AddExistingLines({1, 2, 4});
    bool reached = false;
    testsupport::WhenModal([&](QWidget* modal) {
        auto* d = qobject_cast<CmDuplicateLineResolution*>(modal);
        // A failed assertion leaves only this lambda, not the test. The flag is set after it, so
        // the check on the flag at the end also fails if the wrong window opened.
        ASSERT_NE(d, nullptr);
        reached = true;
        EXPECT_EQ(d->windowTitle(), "Resolve Duplicate Line");
        EXPECT_EQ(d->findChild<QLabel*>("message")->text(),
                  "Profile Line number 2 already exists.");
        auto* newNumber = d->findChild<QLineEdit*>("newNumber");
        auto* existing = d->findChild<QLineEdit*>("existingNumber");
        EXPECT_EQ(newNumber->text(), "3");
        EXPECT_EQ(existing->text(), "3");
        EXPECT_TRUE(d->findChild<QRadioButton*>("choice1")->isChecked());
        EXPECT_TRUE(newNumber->isEnabled());
        EXPECT_FALSE(existing->isEnabled());
        // Number 2 is still taken, so OK must leave the window open, show one message and put the
        // suggestion 3 back in the field.
        Retype(newNumber, "2");
        PressButton(d, QDialogButtonBox::Ok);
        EXPECT_TRUE(d->isVisible());
        ASSERT_EQ(Fakes().messageBoxes.requests.size(), 1u);
        EXPECT_EQ(Fakes().messageBoxes.requests[0].caption, "Error in Line Number");
        EXPECT_EQ(Fakes().messageBoxes.requests[0].text,
                  "Line number 2 is used by another line.  Enter a different number.");
        EXPECT_EQ(newNumber->text(), "3");
        Retype(newNumber, "7");
        // Return in the field acts like OK; 7 is free, so this time the window closes.
        QTest::keyClick(newNumber, Qt::Key_Return);
    });
    Frame().OnCommand(ID_ENTER_PROFILE_LINES);
    // Number 2 clashes with an existing line and forces the window open. Material 5 must survive
    // the renumbering to 7.
    TheToolBars().profile.SetLineData(2, 5, "sand");
    Click({100, 300});
    Click({300, 250});
    Click({300, 250}, Qt::RightButton);
    EXPECT_TRUE(reached);
    EXPECT_EQ(Numbers(), (std::vector<int>{1, 2, 4, 7}));
    EXPECT_EQ(Lines().ProfileLineAt(3)->GetMaterialNumber(), 5);
}

TEST_F(ProfileToolWindows, EscapeInTheDuplicateWindowDropsTheNewLine) {
    AddExistingLines({1});
    bool reached = false;
    testsupport::WhenModal([&](QWidget* modal) {
        reached = true;
        // The first choice needs no number: both fields are disabled.
        QTest::mouseClick(modal->findChild<QRadioButton*>("choice0"), Qt::LeftButton);
        // Each choice enables only the field it needs, so the fields are checked after every
        // switch of the radio buttons.
        EXPECT_FALSE(modal->findChild<QLineEdit*>("newNumber")->isEnabled());
        EXPECT_FALSE(modal->findChild<QLineEdit*>("existingNumber")->isEnabled());
        QTest::mouseClick(modal->findChild<QRadioButton*>("choice2"), Qt::LeftButton);
        EXPECT_TRUE(modal->findChild<QLineEdit*>("existingNumber")->isEnabled());
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    Frame().OnCommand(ID_ENTER_PROFILE_LINES);
    TheToolBars().profile.SetLineData(1, 1, "again");
    Click({100, 300});
    Click({300, 250});
    Click({300, 250}, Qt::RightButton);
    EXPECT_TRUE(reached);
    EXPECT_EQ(Numbers(), (std::vector<int>{1}));
    EXPECT_EQ(Lines().LineAt(0)->Description(), "old");
}

// A point added at the end of a line with real mouse events on the view marks the document
// modified; a tool chosen while the point tool runs ends it and nothing is added.
TEST_F(ProfileToolWindows, APointAddedAtTheEndOnTheViewModifiesTheDocumentAndAnotherToolEndsIt) {
    DrawLine();
    // Drawing the line already marked the document modified; clearing the flag lets the later
    // check prove that the added point set it again.
    Frame().Doc().SetModifiedFlag(false);
    Cpp_Line* line = Lines().LineAt(0);
    ASSERT_TRUE(Frame().Tools().Tool<ProfileTool>().StartAddPointAtEnd(Frame().Tools(), line,
                                                                       line->LastPoint()));
    EXPECT_EQ(GetCursorMode(), CursorModeAddPointProfileLine);
    // One click is enough here: it adds the fourth point and ends the tool without a right click.
    Click({600, 350});
    EXPECT_EQ(line->NumberOfPoints(), 4);
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
    EXPECT_TRUE(Frame().Doc().IsModified());

    ASSERT_TRUE(Frame().Tools().Tool<ProfileTool>().StartAddPointAtEnd(Frame().Tools(), line,
                                                                       line->FirstPoint()));
    // Only a move is sent, so the tool is following the pointer with no point placed when the
    // other command arrives.
    Mouse(QEvent::MouseMove, {50, 300}, Qt::NoButton);
    Frame().OnCommand(ID_SELECT_ITEMS);
    EXPECT_EQ(RunningLineTool(Frame().Tools()), nullptr);
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
    // A click at the same place after the tool has ended must not reach it; the count stays at 4.
    Click({50, 300});
    EXPECT_EQ(line->NumberOfPoints(), 4);
}

}  // namespace
