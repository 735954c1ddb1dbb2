// "Geo-Grid Properties" driven through its widgets, opened by the geogrid data's opener as its
// command opens it.

#include "dialogs/geogrid_properties_dialog.h"
#include "dialogs/list_box.h"
#include "dialogs/nail_geogrid_windows.h"
#include "loads/geogrid_data.h"
#include "loads/nail_geogrid_dialogs.h"
#include "platform/qt/modal_driver.h"
#include "support/fake_services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

using dialogs::GeogridPropertiesDialog;

// Opens the geogrid properties window through Cpp_GeogridData::EditProperties and checks both what
// its fields show and which types remain in the data. Tests that need existing types put them in
// the data first, because the window is filled as it opens. Run queues the steps for the modal
// window, makes the call and reports whether it was accepted. Changes made by Add and Change reach
// the data on OK and are dropped on Cancel. Questions and refusals are collected by the fake
// services and compared after the window has closed.
class GeogridPropertiesDialogTest : public ::testing::Test {
protected:
    void SetUp() override { NailGeogridDialogsSlot().Set(&windows_); }
    // Empties the slot while windows_ still exists; the fixture's members are destroyed after
    // TearDown.
    void TearDown() override { NailGeogridDialogsSlot().Reset(); }

    bool Run(std::function<void(GeogridPropertiesDialog*)> action) {
        bool reached = false;
        // The references stay valid because EditProperties does not return until the window has
        // closed. If another window appears it is closed and reached stays false, so the failure
        // is reported rather than blocking the run.
        testsupport::WhenModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<GeogridPropertiesDialog*>(modal);
            if (!dialog) {
                modal->close();
                return;
            }
            reached = true;
            action(dialog);
            // A window still open after the steps, for instance when a failed ASSERT left them
            // early, is cancelled so that EditProperties can return.
            if (dialog->isVisible()) dialog->reject();
        });
        const bool ok = grids.EditProperties();
        EXPECT_TRUE(reached);
        return ok;
    }
    static QLineEdit* Edit(QWidget* d, const char* name) { return d->findChild<QLineEdit*>(name); }
    static void Type(QWidget* d, const char* name, const QString& text) {
        QLineEdit* edit = Edit(d, name);
        testsupport::Retype(edit, text);
        // QLineEdit sends this signal on Return or when it loses focus, and neither is certain
        // after typing alone. Sending it here lets a test read a computed field, such as the
        // allowable strength, straight after the entry.
        emit edit->editingFinished();
    }
    static void Click(QWidget* d, const char* name) {
        QTest::mouseClick(d->findChild<QPushButton*>(name), Qt::LeftButton);
    }

    testsupport::FakeServices fakes;
    dialogs::QtNailGeogridDialogs windows_;
    Cpp_GeogridData grids;
};

TEST_F(GeogridPropertiesDialogTest, ANewTypeIsComputedFromTheUltimateStrength) {
    EXPECT_TRUE(Run([](GeogridPropertiesDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Geo-Grid Properties");
        EXPECT_EQ(Edit(d, "description")->text(), "Grid Type 1");
        auto* option = d->findChild<QComboBox*>("strengthOption");
        EXPECT_EQ(option->currentText(), "Computed from ultimate and factors of safety");
        // No standard geogrids: the standard list is not offered.
        EXPECT_EQ(option->count(), 2);
        EXPECT_EQ(Edit(d, "fsInstallation")->text(), "3");
        EXPECT_EQ(Edit(d, "fsCreep")->text(), "5");
        EXPECT_EQ(Edit(d, "fsBiological")->text(), "1.3");
        EXPECT_EQ(Edit(d, "fsChemical")->text(), "2");
        EXPECT_FALSE(Edit(d, "allowable")->isEnabled());
        EXPECT_TRUE(Edit(d, "fsCreep")->isVisible());
        EXPECT_FALSE(Edit(d, "fsStrength")->isVisible());
        Type(d, "ultimate", "100");
        // The four factors multiply to 3 x 5 x 1.3 x 2 = 39, and 100 / 39 = 2.564, shown as 2.56.
        EXPECT_EQ(Edit(d, "allowable")->text(), "2.56");
        d->findChild<QCheckBox*>("oneFactor")->click();
        EXPECT_TRUE(Edit(d, "fsStrength")->isVisible());
        EXPECT_FALSE(Edit(d, "fsCreep")->isVisible());
        // The single factor replaces the product of the four, so with an ultimate strength of 50
        // the allowable becomes 50 / 2 = 25.
        Type(d, "fsStrength", "2");
        Type(d, "ultimate", "50");
        EXPECT_EQ(Edit(d, "allowable")->text(), "25");
        Click(d, "addGrid");
        // After Add the fields already hold a proposal for the next type. It is not in the list,
        // and OK must not add it: one type is expected at the end.
        EXPECT_EQ(Edit(d, "description")->text(), "Grid Type 2");
        EXPECT_EQ(d->TypeList()->DataRowCount(), 1);
        QTest::keyClick(Edit(d, "alpha"), Qt::Key_Enter);
    }));
    ASSERT_EQ(grids.NumberOfPropertySets(), 1);
    const Cpp_GeogridProperties& added = grids.Properties()[0];
    EXPECT_EQ(added.name, "Grid Type 1");
    EXPECT_EQ(added.strengthOption, Cpp_GeogridProperties::FromUltimateAndFactors);
    EXPECT_TRUE(added.oneFactorOfSafety);
    EXPECT_EQ(added.ultimateStrength.value, 50.0);
    EXPECT_EQ(added.allowableStrength.value, 25.0);
}

// OK with the chosen type's fields changed but not stored (here the unit of its allowable
// strength) asks whether to keep them; Yes keeps them, No leaves the type as it was. The proposal
// for the next type after Add is no change of the chosen one: OK asks nothing.
TEST_F(GeogridPropertiesDialogTest, OkAsksToKeepTheChosenTypesChangedFields) {
    Cpp_GeogridProperties a;
    a.name = "Grid A";
    // The strength is entered directly, so its value is not recomputed when its unit changes.
    a.strengthOption = Cpp_GeogridProperties::SpecifiedDirectly;
    a.allowableStrength = {2000, 0};
    const struct {
        // With add set, the changed fields go into a new type before OK, and the first type must
        // keep unit 0. The unit is what the first type should hold afterwards: 1 after Yes, 0
        // otherwise.
        bool add;
        platform::BoxResult answer;
        int unit;
        std::vector<std::string> asked;
    } cases[] = {
        {false,
         platform::BoxResult::Yes,
         1,
         {"Data for current geogrid have changed.  Do you want to accept the changes?"}},
        {false,
         platform::BoxResult::No,
         0,
         {"Data for current geogrid have changed.  Do you want to accept the changes?"}},
        {true, platform::BoxResult::Yes, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.asked) + (c.add ? " after Add" : ""));
        // The list is rebuilt for each case because an accepted window leaves its changes in the
        // data.
        grids.Properties() = {a};
        fakes.messageBoxes.requests.clear();
        fakes.messageBoxes.answers = {c.answer};
        EXPECT_TRUE(Run([&](GeogridPropertiesDialog* d) {
            d->findChild<QComboBox*>("allowableUnit")->setCurrentIndex(1);
            if (c.add) Click(d, "addGrid");
            d->accept();
        }));
        EXPECT_EQ(fakes.messageBoxes.Texts(), c.asked);
        EXPECT_EQ(grids.Properties()[0].allowableStrength.unitIndex, c.unit);
        // Changing the unit does not convert the number: 2000 stays 2000 whether the new unit is
        // kept or not.
        EXPECT_EQ(grids.Properties()[0].allowableStrength.value, 2000.0);
    }
}

TEST_F(GeogridPropertiesDialogTest, OptionsAndTypesFollowTheChoices) {
    Cpp_GeogridProperties a;
    a.name = "Grid A";
    Cpp_GeogridProperties b;
    b.name = "Grid B";
    // The second type alone uses the equation, so selecting it must fill F* and lock the field: 1
    // x 0.5 + tan 30 degrees = 0.5 + 0.577 = 1.077.
    b.interactionOption = Cpp_GeogridProperties::InteractionFromEquation;
    b.rho = 30;
    b.fq = 1;
    b.alphaBeta = 0.5;
    grids.Properties() = {a, b};
    EXPECT_TRUE(Run([](GeogridPropertiesDialog* d) {
        EXPECT_EQ(d->TypeList()->DataRowCount(), 2);
        // Each type by its number and description, following Change and Add.
        EXPECT_EQ(d->TypeList()->RowText(0), "1 - Grid A");
        EXPECT_EQ(d->TypeList()->RowText(1), "2 - Grid B");
        EXPECT_EQ(Edit(d, "description")->text(), "Grid A");
        d->TypeList()->SetCurSel(1);
        EXPECT_EQ(Edit(d, "description")->text(), "Grid B");
        EXPECT_EQ(Edit(d, "fStar")->text().left(5), "1.077");
        EXPECT_FALSE(Edit(d, "fStar")->isEnabled());
        // Index 0 is the directly specified F*. Switching to it opens the field and sets the
        // equation's inputs to zero, as the rho field shows.
        d->findChild<QComboBox*>("pulloutOption")->setCurrentIndex(0);
        EXPECT_TRUE(Edit(d, "fStar")->isEnabled());
        EXPECT_EQ(Edit(d, "rho")->text(), "0");
        Type(d, "description", "Grid B2");
        // Change stores the fields in the chosen row 1, including the new pullout choice. The next
        // entry then goes through Add, which appends a row and leaves row 1 as it is.
        Click(d, "changeGrid");
        Type(d, "description", "Grid C");
        Click(d, "addGrid");
        // Three types exist by now, so the proposal takes number 4, whatever descriptions the
        // others carry.
        EXPECT_EQ(Edit(d, "description")->text(), "Grid Type 4");
        EXPECT_EQ(d->TypeList()->RowText(1), "2 - Grid B2");
        EXPECT_EQ(d->TypeList()->RowText(2), "3 - Grid C");
        d->accept();
    }));
    // Two types to begin with and one added make three; the "Grid Type 4" proposal is left out on
    // OK.
    ASSERT_EQ(grids.NumberOfPropertySets(), 3);
    EXPECT_EQ(grids.Properties()[1].name, "Grid B2");
    EXPECT_EQ(grids.Properties()[1].interactionOption, Cpp_GeogridProperties::InteractionSpecified);
    EXPECT_EQ(grids.Properties()[2].name, "Grid C");
}

// A type row clicked with the mouse is the chosen type: its fields show, Change Grid enabled.
TEST_F(GeogridPropertiesDialogTest, AClickedTypeRowIsTheChosenType) {
    Cpp_GeogridProperties a;
    a.name = "Grid A";
    // The copy differs in its name alone, so the description field is what tells the two rows
    // apart.
    Cpp_GeogridProperties b = a;
    b.name = "Grid B";
    grids.Properties() = {a, b};
    EXPECT_FALSE(Run([](GeogridPropertiesDialog* d) {
        dialogs::CmListBox* list = d->TypeList();
        // Row 0 is chosen when the window opens, so starting with 1 makes each click a real change
        // of selection, in both directions.
        for (const int row : {1, 0, 1}) {
            // A list widget receives its mouse events on the viewport, and visualItemRect gives
            // the row's place in the same coordinates.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(row)).center());
            EXPECT_EQ(Edit(d, "description")->text().toStdString(), row == 0 ? "Grid A" : "Grid B");
            EXPECT_TRUE(d->findChild<QPushButton*>("changeGrid")->isEnabled());
        }
        d->reject();
    }));
}

// A soil-reinforcement friction angle rho outside [0, 90) is refused naming the field while the
// equation uses it; the window stays open and the type keeps its angle.
TEST_F(GeogridPropertiesDialogTest, AFrictionAngleRhoOutsideZeroToNinetyIsRefused) {
    Cpp_GeogridProperties a;
    a.name = "Grid A";
    // The angle field is enabled and checked under this option, so the test depends on it.
    a.interactionOption = Cpp_GeogridProperties::InteractionFromEquation;
    a.rho = 30;
    grids.Properties() = {a};
    bool open = false;
    EXPECT_FALSE(Run([&](GeogridPropertiesDialog* d) {
        // A failed ASSERT leaves this lambda and not the test; Run then cancels the window.
        ASSERT_TRUE(Edit(d, "rho")->isEnabled());
        Type(d, "rho", "95");
        d->accept();
        // Visibility is noted before the cancel, which would hide the window and lose the evidence
        // that OK was refused.
        open = d->isVisible();
        d->reject();
    }));
    EXPECT_TRUE(open);
    EXPECT_EQ(fakes.messageBoxes.Texts(),
              std::vector<std::string>{"Soil -reinforcement interaction friction angle, rho "
                                       "(degrees) must be at least 0 and less than 90."});
    EXPECT_EQ(grids.Properties()[0].rho, 30.0);
}

TEST_F(GeogridPropertiesDialogTest, CancelAndBadNumbersKeepTheTypes) {
    Cpp_GeogridProperties a;
    a.name = "Grid A";
    grids.Properties() = {a};
    EXPECT_FALSE(Run([](GeogridPropertiesDialog* d) {
        Type(d, "description", "Changed");
        // This change succeeds within the window, which makes the last check meaningful: the
        // cancel must drop a stored change and not just unsaved text.
        Click(d, "changeGrid");
        Type(d, "alpha", "x");
        d->accept();
        EXPECT_TRUE(d->isVisible());
        d->reject();
    }));
    // Exactly one message is expected, from the OK with "x" in the alpha field; neither Change nor
    // Cancel may add another.
    ASSERT_EQ(fakes.messageBoxes.requests.size(), 1u);
    EXPECT_EQ(fakes.messageBoxes.requests[0].text,
              "Enter a number. The decimal separator is a point (1.5, not 1,5).");
    EXPECT_EQ(grids.Properties()[0].name, "Grid A");
}

}  // namespace
