// The grid settings dialog driven through its widgets, opened the way the "Grid Settings ..."
// command opens it.

#include "core/units.h"
#include "dialogs/grid_settings_dialog.h"
#include "graphics/graphic_grid.h"
#include "platform/qt/modal_driver.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Checks that the dialog shows the model's grid settings, validates what is typed and writes it
// back only on OK. The settings are static state in Cpp_GraphicGrid, so SetUp resets them and puts
// window_ in the slot through which EditSettings reaches a dialog. A test passes Edit a lambda
// that runs while EditSettings is still waiting for the window to close, so the lambda has to end
// by pressing a button that closes it. The outcome is then read from CurrentSettings, not from the
// dialog.
class GridSettingsDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Cpp_GraphicGrid::Reset();
        Cpp_GraphicGrid::SettingsDialogSlot().Set(&window_);
    }
    // The slot holds the address of a fixture member, so it is emptied before the fixture is
    // destroyed.
    void TearDown() override { Cpp_GraphicGrid::SettingsDialogSlot().Reset(); }

    // Opens the dialog from the model and runs the action on the window once it is up.
    bool Edit(std::function<void(dialogs::GridSettingsDialog*)> action) {
        // Without this flag a lambda that never ran would skip its checks unnoticed.
        bool reached = false;
        // Registered before EditSettings, because that call does not return until the window is
        // closed.
        testsupport::WhenModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<dialogs::GridSettingsDialog*>(modal);
            if (!dialog) {
                // Some other modal window is closed so that EditSettings can return; reached stays
                // false and fails the test.
                modal->close();
                return;
            }
            reached = true;
            action(dialog);
        });
        const bool ok = Cpp_GraphicGrid::EditSettings();
        EXPECT_TRUE(reached);
        return ok;
    }

    // Shares its name with the opener above and is told apart by its arguments. findChild matches
    // the object name and gives null if there is none.
    static QLineEdit* Edit(QDialog* d, const char* name) { return d->findChild<QLineEdit*>(name); }
    static QCheckBox* Check(QDialog* d, const char* name) { return d->findChild<QCheckBox*>(name); }
    static void Type(QDialog* d, const char* name, const QString& text) {
        testsupport::Retype(Edit(d, name), text);
    }
    static void Press(QDialog* d, QDialogButtonBox::StandardButton which) {
        testsupport::PressButton(d, which);
    }

    // One check for each field, so that a failure names the setting that moved.
    static void ExpectSame(const s_GridSettingsType& a, const s_GridSettingsType& b) {
        EXPECT_EQ(a.spacing, b.spacing);
        EXPECT_EQ(a.horizontalZero, b.horizontalZero);
        EXPECT_EQ(a.verticalZero, b.verticalZero);
        EXPECT_EQ(a.pointsIncrement, b.pointsIncrement);
        EXPECT_EQ(a.linesIncrement, b.linesIncrement);
        EXPECT_EQ(a.displayPoints, b.displayPoints);
        EXPECT_EQ(a.displayLines, b.displayLines);
        EXPECT_EQ(a.snap, b.snap);
    }

    dialogs::QtGridSettings window_;
};

// The fields open on the current settings, the spacing and both grid zeros shown with the length
// unit after them; typed values and ticks come back on OK, after a bad number was refused and
// mended in the same window.
TEST_F(GridSettingsDialogTest, TypedValuesComeBackOnOk) {
    s_GridSettingsType start = Cpp_GraphicGrid::CurrentSettings();
    start.horizontalZero = 0.5;
    start.verticalZero = -1.25;
    ASSERT_TRUE(Cpp_GraphicGrid::ApplySettings(start));
    // Read again after applying, so the later comparisons start from what the model really holds.
    const s_GridSettingsType before = Cpp_GraphicGrid::CurrentSettings();
    ASSERT_TRUE(Edit([&](dialogs::GridSettingsDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Display Grid Information");
        // The two zeros differ in size and sign, so swapped fields would show up.
        const struct {
            const char *caption, *field, *unit;
            QString shown;
        } values[] = {
            {"Grid spacing increment:", "spacing", "spacingUnit", QString::number(before.spacing)},
            {"Horizontal (x) grid zero:", "horizontalZero", "horizontalZeroUnit", "0.5"},
            {"Vertical (y) grid zero:", "verticalZero", "verticalZeroUnit", "-1.25"},
        };
        for (const auto& v : values) {
            SCOPED_TRACE(v.field);
            EXPECT_TRUE(Edit(d, v.field)->isVisible());
            EXPECT_EQ(Edit(d, v.field)->text(), v.shown);
            auto* unit = d->findChild<QLabel*>(v.unit);
            EXPECT_TRUE(unit->isVisible());
            EXPECT_EQ(unit->text().toStdString(), CurrentLengthUnitWord());
            // The caption is searched for by its text among all the labels, and one visible match
            // is enough.
            bool captioned = false;
            for (const QLabel* label : d->findChildren<QLabel*>())
                captioned = captioned || (label->text() == v.caption && label->isVisible());
            EXPECT_TRUE(captioned);
        }
        EXPECT_EQ(Edit(d, "linesIncrement")->text(), QString::number(before.linesIncrement));
        EXPECT_EQ(Edit(d, "pointsIncrement")->text(), QString::number(before.pointsIncrement));
        EXPECT_EQ(Check(d, "displayPoints")->isChecked(), before.displayPoints);
        EXPECT_EQ(Check(d, "displayLines")->isChecked(), before.displayLines);
        EXPECT_EQ(Check(d, "snap")->isChecked(), before.snap);
        EXPECT_FALSE(Check(d, "applyToApplication")->isChecked());

        // A decimal comma is refused, and the message quotes the caption and the text as typed.
        Type(d, "spacing", "2,5");
        Press(d, QDialogButtonBox::Ok);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->ErrorLabel()->text(), "Grid spacing increment: \"2,5\" is not a number.");

        Type(d, "spacing", "2.5");
        Type(d, "linesIncrement", "4");
        Type(d, "pointsIncrement", "2");
        Type(d, "horizontalZero", "-7.25");
        // Exponent notation is accepted: 1e3 comes back as 1000.
        Type(d, "verticalZero", "1e3");
        // Space flips a tick whatever its state, so the expected value below is the opposite of
        // before.
        QTest::keyClick(Check(d, "snap"), Qt::Key_Space);
        QTest::keyClick(Check(d, "displayPoints"), Qt::Key_Space);
        Press(d, QDialogButtonBox::Ok);
    }));
    const s_GridSettingsType after = Cpp_GraphicGrid::CurrentSettings();
    // Exact comparison holds because 2.5, -7.25 and 1000 have exact binary forms.
    EXPECT_EQ(after.spacing, 2.5);
    EXPECT_EQ(after.linesIncrement, 4);
    EXPECT_EQ(after.pointsIncrement, 2);
    EXPECT_EQ(after.horizontalZero, -7.25);
    EXPECT_EQ(after.verticalZero, 1000.0);
    EXPECT_EQ(after.snap, !before.snap);
    EXPECT_EQ(after.displayPoints, !before.displayPoints);
    EXPECT_EQ(after.displayLines, before.displayLines);
    EXPECT_EQ(Cpp_GraphicGrid::Spacing(), 2.5);
}

// Cancel after typing, and Cancel after a refused number, both leave the settings as they were.
TEST_F(GridSettingsDialogTest, CancelAndRefusedNumbersChangeNothing) {
    struct Case {
        const char* field;
        QString typed;
        QString message;
    };
    // An empty message marks a valid entry that goes straight to Cancel. The two increments take
    // whole numbers only, so 4.5 and an empty text fail; 1e999 is beyond the range of a double and
    // is reported as not a number.
    const Case cases[] = {
        {"spacing", "10", ""},
        {"linesIncrement", "4.5", "Display lines every: \"4.5\" is not a whole number."},
        {"pointsIncrement", "", "Display points every: \"\" is not a whole number."},
        {"spacing", "1e999", "Grid spacing increment: \"1e999\" is not a number."},
        {"horizontalZero", "x", "Horizontal (x) grid zero: \"x\" is not a number."},
        {"verticalZero", "3 4", "Vertical (y) grid zero: \"3 4\" is not a number."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field + std::string(" ") + c.typed.toStdString());
        const s_GridSettingsType before = Cpp_GraphicGrid::CurrentSettings();
        EXPECT_FALSE(Edit([&](dialogs::GridSettingsDialog* d) {
            // A valid change beside the typed text, so that Cancel has something to drop even
            // where the number was refused.
            QTest::keyClick(Check(d, "snap"), Qt::Key_Space);
            Edit(d, c.field)->setText(c.typed);
            if (!c.message.isEmpty()) {
                Press(d, QDialogButtonBox::Ok);
                EXPECT_TRUE(d->isVisible());
                EXPECT_FALSE(d->ErrorLabel()->isHidden());
                EXPECT_EQ(d->ErrorLabel()->text(), c.message);
            }
            // Needed in the refused cases too, since the window is still open after OK.
            Press(d, QDialogButtonBox::Cancel);
        }));
        ExpectSame(Cpp_GraphicGrid::CurrentSettings(), before);
    }
}

}  // namespace
