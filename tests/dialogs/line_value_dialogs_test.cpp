// The windows of the line editing tools in the running program, driven through their widgets:
// the length and slope windows opened by their tools, the move-distance window, "Edit Value"
// placed at the click, and the two split windows opened by splitting a line.

#include "dialogs/line_value_dialogs.h"

#include "core/cursor_mode.h"
#include "dialogs/running_program.h"
#include "editing/base/cursor_modes.h"
#include "editing/base/line_editing_dialogs.h"
#include "editing/input/line_point_tools.h"
#include "editing/input/tool_table.h"
#include "editing/input/view_navigation.h"
#include "editing/tools/piezometric_tool.h"
#include "editing/tools/profile_tool.h"
#include "model/data_set.h"
#include "model/data_sets.h"
#include "porepressure/piezometric_line.h"
#include "profile/profile_line.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <functional>

namespace {

// The point and editing tools of the program's profile tool.
LineTool& ProfileLines() { return FindTool<ProfileTool>(AllTools()); }

using testsupport::PressButton;
using testsupport::Retype;

// Drives the line editing windows the way a user would and checks what they show, what they refuse
// and what they leave in the model. A test builds its lines in the current data set, queues an
// action for the next modal window, and then makes the call that opens it. That call returns after
// the window has closed, so the action has to be queued first and has to end by closing the
// window. The test then checks the result of the call, the recorded message texts and the line's
// points. For length and slope the window only collects the value; a later click on the line
// applies it.
class LineValueDialogsTest : public testsupport::RunningProgram {
protected:
    // The action runs on the next modal window, which must be a D.
    template <class D>
    void Drive(std::function<void(D*)> action) {
        // The action is captured by value because it runs later, from inside the window's own
        // event loop, when Drive has already returned.
        testsupport::WhenModal([action](QWidget* modal) {
            auto* d = qobject_cast<D*>(modal);
            if (!d) {
                // A window of another type is reported and closed; left open, it would keep the
                // opening call from returning and the test would hang instead of failing.
                ADD_FAILURE() << "another window: " << modal->metaObject()->className();
                modal->close();
                return;
            }
            action(d);
        });
    }
    // A click on the button's indicator (the middle of a wide button may miss its text).
    static void ClickRadio(QRadioButton* button) {
        // Eight pixels from the left edge at half the height hits the indicator whatever the
        // button's width.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    }
    template <class W>
    static W* Child(QWidget* d, const char* name) {
        // The lookup goes by object name and type, so renaming a widget in a dialog breaks the
        // tests here. EXPECT is used because the ASSERT macros cannot stand in a function that
        // returns a value.
        W* w = d->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    Cpp_ProfileLineList& Profiles() { return Cpp_Kliven4Data::CurrentDataSet()->ProfileLines(); }
    // The segment from (0, 0) to (30, 40) is a 3-4-5 triangle scaled by ten: its length is 50 and
    // its dx/dy is 0.75. The expected numbers of the length and slope tests rest on these points.
    Cpp_ProfileLine* Segment(int number, int material) {
        Cpp_ProfileLine* line = Profiles().CreateLine(number, material, "line");
        line->AddPoint(0, 0);
        line->AddPoint(30, 40);
        return line;
    }
};

TEST_F(LineValueDialogsTest, TheLengthWindowShowsTheLengthAndTakesTheOneTyped) {
    Cpp_ProfileLine* line = Segment(1, 1);
    const s_DrawAttributesType attributes = ProfileTool::GetDisplayAttributes();
    Drive<dialogs::CmEnterLength>([](dialogs::CmEnterLength* d) {
        EXPECT_EQ(d->windowTitle(), "Enter length of line");
        QLineEdit* edit = Child<QLineEdit>(d, "length");
        // The window opens with the present length: the square root of 30² + 40² is 50.
        EXPECT_EQ(edit->text(), "50");
        Retype(edit, "ten");
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_TRUE(d->isVisible());  // refused
        // The same window takes the second entry, so a refused value costs the user nothing but
        // the correction.
        Retype(edit, "100");
        QTest::keyClick(edit, Qt::Key_Return);
    });
    // The window opens and closes within this call; true means that a length was accepted and the
    // tool now waits for a click.
    ASSERT_TRUE(ProfileLines().StartChangeLength(ToolContext(GetViewWindow()), line,
                                                 line->FirstPoint(), attributes));
    // Exactly one message, the one for "ten"; accepting "100" adds none.
    EXPECT_EQ(Fakes().messageBoxes.Texts(),
              std::vector<std::string>{
                  "Enter a number. The decimal separator is a point (1.5, not 1,5)."});
    EXPECT_EQ(GetCursorMode(), CursorModeChangeSegmentLength);
    // The click is on the end point (30, 40), and that end moves while (0, 0) stays. The direction
    // is kept, so going from 50 to 100 doubles both coordinates to (60, 80).
    ASSERT_TRUE(ProfileLines().ChangeLengthClick(30, 40));
    EXPECT_DOUBLE_EQ(line->LastPoint()->X(), 60.0);
    EXPECT_DOUBLE_EQ(line->LastPoint()->Y(), 80.0);

    // Escape cancels: no tool starts.
    Drive<dialogs::CmEnterLength>(
        [](dialogs::CmEnterLength* d) { QTest::keyClick(d, Qt::Key_Escape); });
    EXPECT_FALSE(ProfileLines().StartChangeLength(ToolContext(GetViewWindow()), line,
                                                  line->FirstPoint(), attributes));
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
}

TEST_F(LineValueDialogsTest, TheSlopeWindowOffersTheFormatsAndRulesAndMovesThePoint) {
    Cpp_ProfileLine* line = Segment(1, 1);
    Drive<dialogs::CmEnterSlopeAngle>([](dialogs::CmEnterSlopeAngle* d) {
        EXPECT_EQ(d->windowTitle(), "Enter slope of line");
        QComboBox* formats = Child<QComboBox>(d, "format");
        ASSERT_EQ(formats->count(), 3);
        EXPECT_EQ(formats->itemText(0), "Slope angle (degrees)");
        EXPECT_EQ(formats->itemText(1), "Slope ratio - Horizontal:Vertical  (dx/dy)");
        EXPECT_EQ(formats->itemText(2), "Slope ratio (dy/dx)");
        EXPECT_EQ(formats->currentIndex(), 1);
        // Format 1 is horizontal to vertical, so the segment shows 30 / 40 = 0.75; as dy/dx it
        // would be 1.33.
        EXPECT_EQ(Child<QLineEdit>(d, "value")->text(), "0.75");
        EXPECT_TRUE(Child<QRadioButton>(d, "rule0")->isChecked());
        EXPECT_EQ(Child<QRadioButton>(d, "rule1")->text(),
                  "Change x coordinate only (length changes)");
        // The format is switched before the value is typed, so the 0 is meant as dy/dx, a
        // horizontal line. Read as dx/dy it would mean a vertical one.
        formats->setCurrentIndex(2);
        Retype(Child<QLineEdit>(d, "value"), "0");
        PressButton(d, QDialogButtonBox::Ok);
    });
    ProfileLines().StartChangeSlope(ToolContext(GetViewWindow()), line, line->FirstPoint(),
                                    ProfileTool::GetDisplayAttributes(), false);
    ASSERT_TRUE(ProfileLines().ChangeSlopeClick(30, 40));
    // With rule0 still checked the length of 50 is kept: the end point swings from (30, 40) down
    // to (50, 0).
    EXPECT_DOUBLE_EQ(line->LastPoint()->X(), 50.0);
    EXPECT_DOUBLE_EQ(line->LastPoint()->Y(), 0.0);
}

TEST_F(LineValueDialogsTest, TheMoveDistanceWindowOpensWithOneAndTheKindsTexts) {
    Drive<dialogs::CmEnterMoveDistance>([](dialogs::CmEnterMoveDistance* d) {
        EXPECT_EQ(d->windowTitle(), "Enter distance to move");
        EXPECT_EQ(Child<QLabel>(d, "label")->text(), "Horizontal distance to move:");
        EXPECT_EQ(Child<QLabel>(d, "message")->text(),
                  "Positve value if point is to be moved to the right; negative if point is to "
                  "be moved to the left.");
        QLineEdit* edit = Child<QLineEdit>(d, "distance");
        EXPECT_EQ(edit->text(), "1");
        Retype(edit, "-2.5");
        QTest::keyClick(edit, Qt::Key_Return);
    });
    double distance = 0;
    // Kind 1 gives the horizontal texts checked above.
    ASSERT_TRUE(RunMoveDistanceDialog(1, distance));
    EXPECT_EQ(distance, -2.5);
    Drive<dialogs::CmEnterMoveDistance>(
        [](dialogs::CmEnterMoveDistance* d) { QTest::keyClick(d, Qt::Key_Escape); });
    EXPECT_FALSE(RunMoveDistanceDialog(2, distance));
    // The variable still holds the first run's result, which shows that a cancelled window does
    // not write to it.
    EXPECT_EQ(distance, -2.5);
}

TEST_F(LineValueDialogsTest, EditValueNearTheRightEdgeLandsFivePixelsInside) {
    s_EditValuePlacement placement;
    placement.screenWidth = 1000;
    placement.screenHeight = 800;
    placement.point = {900, 400};
    // The click is 10 pixels from the right edge of a 1000 pixel screen, too near for the window
    // to open there in full.
    placement.click = {990, 410};
    dialogs::CmEditValue dialog("Pore water pressure", placement, 12.5);
    // The dialog is a local of this test, so the action uses it directly and needs no cast through
    // Drive.
    testsupport::WhenModal([&](QWidget*) {
        EXPECT_EQ(dialog.windowTitle(), "Edit Value");
        EXPECT_EQ(Child<QLabel>(&dialog, "label")->text(), "Pore water pressure:");
        const QRect frame = dialog.frameGeometry();
        // x plus width gives the true edge, 995; QRect::right() would be one less.
        EXPECT_EQ(frame.x() + frame.width(), 1000 - 5);
        // Only x is shifted; the top of the window stays at the click's y.
        EXPECT_EQ(frame.y(), 410);
        QLineEdit* edit = Child<QLineEdit>(&dialog, "value");
        EXPECT_EQ(edit->text(), "12.5");
        Retype(edit, "20");
        PressButton(&dialog, QDialogButtonBox::Ok);
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(dialog.value, 20.0);
}

TEST_F(LineValueDialogsTest,
       TheProfileSplitWindowProposesANewMaterialAndTheTypedOneOnlyWhenChosen) {
    for (int n = 1; n <= 4; ++n) Segment(n, n);
    Cpp_ProfileLine* three = Profiles().FindProfileLine(3);
    Drive<dialogs::CmProfileSplitInput>([](dialogs::CmProfileSplitInput* d) {
        EXPECT_EQ(d->windowTitle(), "Information for New Profile Line");
        EXPECT_EQ(Child<QRadioButton>(d, "sameMaterial")->text(),
                  "Use same material for both lines - Material number = 3");
        QRadioButton* fresh = Child<QRadioButton>(d, "newMaterial");
        EXPECT_EQ(fresh->text(), "Use a new material for new line - Material number = 5");
        EXPECT_TRUE(fresh->isChecked());
        QLineEdit* material = Child<QLineEdit>(d, "materialNumber");
        EXPECT_FALSE(material->isEnabled());
        ClickRadio(Child<QRadioButton>(d, "specifiedMaterial"));
        EXPECT_TRUE(material->isEnabled());
        Retype(material, "0");
        PressButton(d, QDialogButtonBox::Ok);
        EXPECT_TRUE(d->isVisible());  // material 0 refused
        // A valid 7 is left in the edit before switching back, to prove that the choice of button
        // decides and not the text.
        Retype(material, "7");
        ClickRadio(fresh);
        EXPECT_FALSE(material->isEnabled());
        EXPECT_TRUE(Child<QRadioButton>(d, "rightPortion")->isChecked());
        ClickRadio(Child<QRadioButton>(d, "leftPortion"));
        QLineEdit* description = Child<QLineEdit>(d, "description");
        EXPECT_EQ(description->text(), "Profile line number 5");
        // An empty description falls back to the proposed text, as the check after the split
        // shows.
        Retype(description, "");
        PressButton(d, QDialogButtonBox::Ok);
    });
    // Splitting at the first point is the extreme case: the left portion is that single point, and
    // the right one keeps both, since the split point belongs to both portions.
    ASSERT_TRUE(
        ProfileTool::SplitLineAtPoint(GetViewWindow(), Profiles(), three, three->FirstPoint()));
    EXPECT_EQ(Fakes().messageBoxes.Texts(),
              std::vector<std::string>{
                  "Illegal material number - Material numbers must be greater than zero."});
    // The left portion became line 5 with the proposed material 5 (not the 7 typed) and the
    // description of its number; the old number keeps the right-hand points.
    const Cpp_ProfileLine* five = Profiles().FindProfileLine(5);
    ASSERT_NE(five, nullptr);
    // The original object is the one renumbered to 5, so a pointer held across the split now
    // refers to the new number, and number 3 must be looked up again.
    EXPECT_EQ(five, three);
    EXPECT_EQ(five->GetMaterialNumber(), 5);
    EXPECT_EQ(five->Description(), "Profile line number 5");
    EXPECT_EQ(five->NumberOfPoints(), 1);
    EXPECT_EQ(Profiles().FindProfileLine(3)->NumberOfPoints(), 2);
    EXPECT_EQ(Profiles().FindProfileLine(3)->GetMaterialNumber(), 3);
}

TEST_F(LineValueDialogsTest, ThePiezometricSplitWindowShowsTheNewNumberAndCancelKeepsTheLine) {
    Cpp_PiezometricLineList& lines =
        *Cpp_Kliven4Data::CurrentDataSet()->PiezometricLines(Cpp_Kliven4DataSet::CurrentStage());
    Cpp_PiezometricLine* line = lines.CreateLine(1, 9.81, "water");
    line->AddPoint(0, 0);
    line->AddPoint(10, 0);
    line->AddPoint(20, 0);
    Drive<dialogs::CmPiezometricSplitInput>([](dialogs::CmPiezometricSplitInput* d) {
        EXPECT_EQ(d->windowTitle(), "Information for New Piezometric Line");
        EXPECT_EQ(Child<QLabel>(d, "newNumber")->text(), "New line number 2");
        EXPECT_EQ(Child<QLineEdit>(d, "description")->text(), "Piezometric line number 2");
        EXPECT_EQ(Child<QRadioButton>(d, "leftPortion")->text(),
                  "Left portion of original line is the new line.");
        QTest::keyClick(d, Qt::Key_Escape);
    });
    // The split point is the middle one, (10, 0). Escape makes the call return false before the
    // list or the line is touched.
    EXPECT_FALSE(PiezometricTool::SplitLineAtPoint(GetViewWindow(), lines, line,
                                                   line->FirstPoint()->Next()));
    EXPECT_EQ(lines.Count(), 1);
    EXPECT_EQ(line->NumberOfPoints(), 3);
    Drive<dialogs::CmPiezometricSplitInput>([](dialogs::CmPiezometricSplitInput* d) {
        Retype(Child<QLineEdit>(d, "description"), "east");
        QTest::keyClick(Child<QLineEdit>(d, "description"), Qt::Key_Return);
    });
    ASSERT_TRUE(PiezometricTool::SplitLineAtPoint(GetViewWindow(), lines, line,
                                                  line->FirstPoint()->Next()));
    ASSERT_EQ(lines.Count(), 2);
    EXPECT_EQ(lines.FindLine(2)->Description(), "east");
    // The split point is shared, so three points become two lines of two points each, whichever
    // portion is the new line.
    EXPECT_EQ(lines.FindLine(2)->NumberOfPoints(), 2);
}

}  // namespace
