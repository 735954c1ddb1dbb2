// "Set View", "Largest value for scaling" and "Units Selection" driven through their widgets,
// each opened by the operation its command runs; and the unit lists.

#include "core/units.h"
#include "dialogs/unit_lists.h"
#include "dialogs/view_units_dialogs.h"
#include "graphics/graphics.h"
#include "graphics/views.h"
#include "platform/qt/modal_driver.h"
#include "support/fake_services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs open(); once the dialog of type D is up, the action runs on it.
template <class D>
bool Drive(const std::function<bool()>& open, std::function<void(D*)> action) {
    // Separates "the dialog was cancelled" from "the dialog never appeared": both could make
    // open() answer false, but only the first sets this flag.
    bool reached = false;
    // The callback is set up before open() is called, since open() returns only after the modal
    // dialog has closed. The action must therefore close the dialog itself, with OK or Cancel.
    testsupport::WhenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<D*>(modal);
        // An unexpected dialog is closed to let open() return; the test then fails on reached and
        // does not hang.
        if (!dialog) {
            modal->close();
            return;
        }
        reached = true;
        action(dialog);
    });
    const bool ok = open();
    EXPECT_TRUE(reached);
    return ok;
}

// The widgets of these dialogs are found by object name. Only a QComboBox matches, so a widget of
// another type with the same name is not returned.
QComboBox* Combo(QDialog* d, const char* name) { return d->findChild<QComboBox*>(name); }

// Puts the three Qt dialogs into the slots the program calls through, so that the tests can start
// from SetViewsDialog, GetLargestValueForScaling and RunUnitsDialog and check their results as a
// caller would see them.
class ViewUnitsDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetViewsDialogSlot().Set(&setViews);
        Cpp_Graphics::LargestValueDialogSlot().Set(&largest);
        UnitsSelectionDialogSlot().Set(&units);
    }
    // The slots are shared by the whole test program and were given addresses of fixture members,
    // so they are emptied before the fixture goes away.
    void TearDown() override {
        SetViewsDialogSlot().Reset();
        Cpp_Graphics::LargestValueDialogSlot().Reset();
        UnitsSelectionDialogSlot().Reset();
    }

    testsupport::FakeServices fakes;
    dialogs::QtSetViews setViews;
    dialogs::QtLargestValue largest;
    dialogs::QtUnitsSelection units;
};

// Views count from 1 and list entries from 0, so entry 4 stands for view 5. With views 1 and 2
// assigned, the dialog proposes 3.
TEST_F(ViewUnitsDialogsTest, SetViewOpensOnTheFirstUndefinedViewAndStoresTheChoice) {
    ASSERT_TRUE(AssignView(1));
    ASSERT_TRUE(AssignView(2));
    ASSERT_TRUE(Drive<dialogs::CmSetViews>(&SetViewsDialog, [](dialogs::CmSetViews* d) {
        EXPECT_EQ(d->windowTitle(), "Set View");
        EXPECT_EQ(Combo(d, "view")->currentText(), "3");
        EXPECT_EQ(Combo(d, "view")->count(), 6);
        EXPECT_FALSE(d->findChild<QCheckBox*>("clearAll")->isChecked());
        Combo(d, "view")->setCurrentIndex(4);
        testsupport::PressButton(d, QDialogButtonBox::Ok);
    }));
    EXPECT_TRUE(GetView(5)->defined);
    // View 3 was only the proposal. It must stay undefined, which shows that OK stored the chosen
    // view and not the one the dialog opened on.
    EXPECT_FALSE(GetView(3)->defined);
    // Cancel changes nothing and says nothing.
    EXPECT_FALSE(Drive<dialogs::CmSetViews>(&SetViewsDialog, [](dialogs::CmSetViews* d) {
        Combo(d, "view")->setCurrentIndex(5);
        testsupport::PressButton(d, QDialogButtonBox::Cancel);
    }));
    EXPECT_FALSE(GetView(6)->defined);
    EXPECT_EQ(fakes.statusLine.Text(), "");
    // With all six defined it opens on "1"; "Clear all views" clears them.
    for (int n = 1; n <= 6; ++n) AssignView(n);
    ASSERT_TRUE(Drive<dialogs::CmSetViews>(&SetViewsDialog, [](dialogs::CmSetViews* d) {
        EXPECT_EQ(Combo(d, "view")->currentText(), "1");
        QTest::mouseClick(d->findChild<QCheckBox*>("clearAll"), Qt::LeftButton);
        testsupport::PressButton(d, QDialogButtonBox::Ok);
    }));
    // All six were defined just before, so this shows that the check box clears every view and not
    // only the "1" selected in the list.
    for (int n = 1; n <= 6; ++n) EXPECT_FALSE(GetView(n)->defined) << n;
}

// Runs three quantities through two unit systems. Kind 2 is shown as a stress (psf or Pa), while
// kinds 3 and 4 are forces per length (lbs/ft or N/m).
TEST_F(ViewUnitsDialogsTest, LargestValueShowsItsQuantityAndReturnsTheTypedValue) {
    struct Row {
        int system;
        int kind;
        const char* label;  // with the unit of the document's unit system
    };
    const Row rows[] = {{UnitSystemEnglish, 2, "Largest value for distributed load (psf)"},
                        {UnitSystemEnglish, 3, "Largest value for line load (lbs/ft)"},
                        {UnitSystemEnglish, 4, "Largest value for reinforcement force (lbs/ft)"},
                        {UnitSystemSI, 2, "Largest value for distributed load (Pa)"},
                        {UnitSystemSI, 3, "Largest value for line load (N/m)"},
                        {UnitSystemSI, 4, "Largest value for reinforcement force (N/m)"}};
    for (const Row& row : rows) {
        // The unit system is set before the dialog opens because the label is expected to carry
        // its unit: kind 2 reads "(psf)" in English units and "(Pa)" in SI.
        SetUnitSystem(row.system);
        // The variable goes in as the number to show and comes back as the result: the field opens
        // with "250" and OK replaces it with 1500.5.
        double value = 250;
        ASSERT_TRUE(Drive<dialogs::CmLargestValueForScaling>(
            [&] { return Cpp_Graphics::GetLargestValueForScaling(row.kind, value); },
            [&](dialogs::CmLargestValueForScaling* d) {
                EXPECT_EQ(d->windowTitle(), "Largest value for scaling");
                EXPECT_EQ(d->findChild<QLabel*>("label")->text().toStdString(), row.label);
                EXPECT_EQ(d->findChild<QLineEdit*>("value")->text(), "250");
                testsupport::Retype(d->findChild<QLineEdit*>("value"), "1500.5");
                testsupport::PressButton(d, QDialogButtonBox::Ok);
            }));
        EXPECT_EQ(value, 1500.5) << row.label;
    }
}

// A largest value that is no number, zero or negative would scale every arrow to nothing or
// turn it round: it is refused and the dialog stays open on the field.
TEST_F(ViewUnitsDialogsTest, ALargestValueThatIsNoNumberOrNotAboveZeroIsRefused) {
    // Two different checks are covered. "abc" and the empty text are not numbers at all; "0" and
    // "-12" are numbers but fail the limit, which excludes 0 itself.
    const std::pair<const char*, const char*> cases[] = {
        {"abc", "Enter a number. The decimal separator is a point (1.5, not 1,5)."},
        {"0", "Enter a value greater than 0."},
        {"-12", "Enter a value greater than 0."},
        {"", "Enter a number. The decimal separator is a point (1.5, not 1,5)."},
    };
    for (const auto& row : cases) {
        const char* const text = row.first;
        const char* const message = row.second;
        // The same fakes serve all four passes, so the requests are cleared to let each pass count
        // exactly one message.
        fakes.messageBoxes.requests.clear();
        double value = 80;
        EXPECT_FALSE(Drive<dialogs::CmLargestValueForScaling>(
            [&] { return Cpp_Graphics::GetLargestValueForScaling(3, value); },
            [&](dialogs::CmLargestValueForScaling* d) {
                QLineEdit* edit = d->findChild<QLineEdit*>("value");
                testsupport::Retype(edit, text);
                testsupport::PressButton(d, QDialogButtonBox::Ok);
                EXPECT_TRUE(d->isVisible()) << text;
                // The whole refused text is selected, so the next typing replaces it. For the
                // empty entry both sides are empty and the check holds trivially.
                EXPECT_EQ(edit->selectedText(), edit->text()) << text;
                // The refusal left the dialog open, so Cancel is needed to end the modal call; it
                // also gives the false answer that Drive is expected to return.
                testsupport::PressButton(d, QDialogButtonBox::Cancel);
            }));
        ASSERT_EQ(fakes.messageBoxes.requests.size(), 1u) << text;
        const platform::MessageBoxRequest& box = fakes.messageBoxes.requests[0];
        EXPECT_EQ(box.caption, "ERROR");
        EXPECT_EQ(box.text, message);
        EXPECT_EQ(box.icon, platform::BoxIcon::Stop);
        EXPECT_EQ(value, 80) << text;
    }
}

TEST_F(ViewUnitsDialogsTest, UnitsSelectionLocksTheUnitsOfEnglishAndSIAndStoresOtherUnits) {
    // Set explicitly because the unit system outlives a test: the scaling test above ends with SI.
    SetUnitSystem(UnitSystemEnglish);
    ASSERT_TRUE(Drive<dialogs::CmUnitsSelection>(&RunUnitsDialog, [](dialogs::CmUnitsSelection* d) {
        EXPECT_EQ(d->windowTitle(), "Units Selection");
        QComboBox* system = Combo(d, "units");
        QComboBox* force = Combo(d, "forceUnits");
        QComboBox* length = Combo(d, "lengthUnits");
        EXPECT_EQ(system->currentText(), "English");
        EXPECT_EQ(force->currentText(), "Pounds");
        EXPECT_EQ(length->currentText(), "Feet");
        EXPECT_FALSE(force->isEnabled());
        EXPECT_FALSE(length->isEnabled());
        system->setCurrentIndex(1);
        EXPECT_EQ(force->currentText(), "Newtons");
        EXPECT_EQ(length->currentText(), "Meters");
        EXPECT_FALSE(force->isEnabled());
        EXPECT_FALSE(length->isEnabled());
        // Switching to "Other" keeps the units of the system selected before, here Newtons and
        // Meters from SI, and only unlocks the two lists.
        system->setCurrentIndex(2);
        EXPECT_EQ(force->currentText(), "Newtons");
        EXPECT_EQ(length->currentText(), "Meters");
        EXPECT_TRUE(force->isEnabled());
        EXPECT_TRUE(length->isEnabled());
        force->setCurrentIndex(4);
        testsupport::PressButton(d, QDialogButtonBox::Ok);
    }));
    EXPECT_EQ(GetUnitSystem(), UnitSystemOther);
    // Starting from -1, which is no valid entry, shows that GetOtherUnits really filled in both
    // values. It takes the length first and the force second.
    int lengthIndex = -1, forceIndex = -1;
    ASSERT_TRUE(GetOtherUnits(lengthIndex, forceIndex));
    // The length was never chosen by hand; it is the Meters entry carried over from SI.
    EXPECT_EQ(lengthIndex, 4);  // Meters
    EXPECT_EQ(forceIndex, 4);   // KiloNewtons
    // Cancel keeps the units as they were.
    EXPECT_FALSE(
        Drive<dialogs::CmUnitsSelection>(&RunUnitsDialog, [](dialogs::CmUnitsSelection* d) {
            EXPECT_EQ(Combo(d, "units")->currentText(), "Other");
            EXPECT_EQ(Combo(d, "forceUnits")->currentText(), "KiloNewtons");
            // English is selected and then abandoned, so the system must still be "Other"
            // afterwards.
            Combo(d, "units")->setCurrentIndex(0);
            testsupport::PressButton(d, QDialogButtonBox::Cancel);
        }));
    EXPECT_EQ(GetUnitSystem(), UnitSystemOther);
}

TEST(UnitLists, EachListHoldsItsUnitsInCodeOrderWithNoneChosen) {
    const struct {
        dialogs::UnitsList* list;
        QStringList entries;
    } lists[] = {
        {new dialogs::CmLengthUnitsList,
         {"Feet", "Inches", "Millimeters", "Centimeters", "Meters"}},
        {new dialogs::CmForceUnitsList,
         {"Pounds", "Kips", "Kilograms force", "Newtons", "KiloNewtons"}},
        {new dialogs::CmForcePerLengthUnitsList,
         {"lbs./ft.", "lbs./in.", "kips/ft.", "kips/in.", "kgf/mm.", "kgf/cm.", "kgf/m", "N/mm.",
          "N/cm.", "N/m", "kN/mm.", "kN/cm.", "kN/m"}},
        {new dialogs::CmAreaUnitsList, {"sq. ft.", "sq. ins.", "sq. mm.", "sq. cm.", "sq. m."}},
        {new dialogs::CmStressUnitsList,
         {"lbs./sq.ft.", "lbs./sq.in.", "kips/sq.ft.", "kips/sq.in.", "pascal", "kilo-pascal"}},
    };
    // The table holds plain pointers, so each list is deleted at the end of its pass. The EXPECT
    // checks do not leave the loop on failure, so the delete is still reached.
    for (const auto& [list, entries] : lists) {
        QStringList shown;
        for (int i = 0; i < list->count(); ++i) shown << list->itemText(i);
        // Comparing the complete lists catches a missing, extra or misplaced entry; the position
        // matters because it serves as the unit's code.
        EXPECT_EQ(shown, entries);
        // A QComboBox selects its first entry by itself when it is filled, so -1 holds only if the
        // list clears that selection.
        EXPECT_EQ(list->currentIndex(), -1);
        delete list;
    }
}

}  // namespace
