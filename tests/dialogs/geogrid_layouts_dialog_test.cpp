// "Geo-Grid Layout" driven through its widgets from the geogrid data's opener.

#include "core/units.h"
#include "dialogs/geogrid_layouts_dialog.h"
#include "dialogs/list_box.h"
#include "dialogs/nail_geogrid_windows.h"
#include "loads/geogrid_data.h"
#include "loads/nail_geogrid_dialogs.h"
#include "platform/qt/modal_driver.h"
#include "support/fake_services.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

using dialogs::GeogridLayoutsDialog;

// Opens the layout window through Cpp_GeogridData::EditLayouts and works it by its widgets, then
// compares the layouts left in the data. The fixture puts the Qt windows in the slot that the data
// opens its dialogs from, and gives the data two geogrid types to choose between. Run queues the
// steps, opens the window and returns whether it was accepted. Message boxes go to the fake
// services, where tests set the answers beforehand and read the texts afterwards.
class GeogridLayoutsDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        NailGeogridDialogsSlot().Set(&windows_);
        Cpp_GeogridProperties type;
        type.name = "Grid A";
        grids.Properties().push_back(type);
        type.name = "Grid B";
        grids.Properties().push_back(type);
    }
    void TearDown() override {
        // The slot holds a pointer to a fixture member, so it is emptied before that member is
        // destroyed. The unit system is shared by the whole program and is put back as well,
        // because one test switches it to SI.
        NailGeogridDialogsSlot().Reset();
        SetUnitSystem(UnitSystemEnglish);
    }
    bool Run(std::function<void(GeogridLayoutsDialog*)> action) {
        bool reached = false;
        // Capturing by reference is sound here because EditLayouts blocks until the window closes,
        // so the locals of Run outlive the handler.
        testsupport::WhenModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<GeogridLayoutsDialog*>(modal);
            // An unexpected window is closed so that the call can return; reached then stays false
            // and the test fails instead of hanging.
            if (!dialog) {
                modal->close();
                return;
            }
            reached = true;
            action(dialog);
            // Steps that leave the window open, such as after a refused OK, would block
            // EditLayouts, so it is cancelled here.
            if (dialog->isVisible()) dialog->reject();
        });
        const bool ok = grids.EditLayouts();
        EXPECT_TRUE(reached);
        return ok;
    }
    static QLineEdit* Edit(QWidget* d, const char* name) { return d->findChild<QLineEdit*>(name); }
    static QComboBox* Combo(QWidget* d, const char* name) { return d->findChild<QComboBox*>(name); }
    static void Click(QWidget* d, const char* name) {
        QTest::mouseClick(d->findChild<QPushButton*>(name), Qt::LeftButton);
    }
    // Types the fields of one layout (lengths 6 and 8, spacing 0.5 unless given) and adds it.
    static void AddLayout(QWidget* d, int type, const char* elevation, const char* layers,
                          const char* low = "6", const char* high = "8",
                          const char* spacing = "0.5") {
        Combo(d, "type")->setCurrentIndex(type);
        testsupport::Retype(Edit(d, "elevation"), elevation);
        testsupport::Retype(Edit(d, "layers"), layers);
        testsupport::Retype(Edit(d, "lowLength"), low);
        testsupport::Retype(Edit(d, "highLength"), high);
        testsupport::Retype(Edit(d, "spacing"), spacing);
        Click(d, "addLayout");
    }

    testsupport::FakeServices fakes;
    dialogs::QtNailGeogridDialogs windows_;
    Cpp_GeogridData grids;
};

// OK with the chosen layout's fields changed but not stored (here its length unit) asks whether to
// keep them; Yes keeps them, No leaves the layout as it was. The fields of a layout just added
// are no change of the chosen one: OK asks nothing.
TEST_F(GeogridLayoutsDialogTest, OkAsksToKeepTheChosenLayoutsChangedFields) {
    const Cpp_GeogridLayout feet{
        0, {32, LengthFeet}, {40, LengthFeet}, {40, LengthFeet}, {4, LengthFeet}, 4};
    const struct {
        // When add is set, Add is clicked between the unit change and OK. The first layout then
        // has to keep its feet and the changed fields go into a second layout. The unit is the one
        // expected in the first layout afterwards, and asked lists the expected questions.
        bool add;
        platform::BoxResult answer;
        int unit;
        std::vector<std::string> asked;
    } cases[] = {
        {false,
         platform::BoxResult::Yes,
         LengthInches,
         {"Data for current layout have changed.  Do you want to accept the changes?"}},
        {false,
         platform::BoxResult::No,
         LengthFeet,
         {"Data for current layout have changed.  Do you want to accept the changes?"}},
        {true, platform::BoxResult::Yes, LengthFeet, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.asked) + (c.add ? " after Add" : ""));
        // Accepting the window changes the data, so each case starts again from the single layout
        // in feet.
        grids.Layouts() = {feet};
        fakes.messageBoxes.requests.clear();
        fakes.messageBoxes.answers = {c.answer};
        EXPECT_TRUE(Run([&](GeogridLayoutsDialog* d) {
            Combo(d, "lengthUnit")->setCurrentIndex(LengthInches);
            if (c.add) Click(d, "addLayout");
            d->accept();
        }));
        EXPECT_EQ(fakes.messageBoxes.Texts(), c.asked);
        // One unit list serves both lengths, so both must follow the answer together: inches after
        // Yes, feet after No or after Add.
        EXPECT_EQ(grids.Layouts()[0].lowestLength.unitIndex, c.unit);
        EXPECT_EQ(grids.Layouts()[0].highestLength.unitIndex, c.unit);
        EXPECT_EQ(grids.Layouts().size(), c.add ? 2u : 1u);
    }
}

TEST_F(GeogridLayoutsDialogTest, ANewSIProblemOpensInMetersAndLayoutsAreAdded) {
    // The system has to be set before Run, since the window picks its starting units when it
    // opens.
    SetUnitSystem(UnitSystemSI);
    EXPECT_TRUE(Run([](GeogridLayoutsDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Geo-Grid Layout");
        for (const char* unit : {"elevationUnit", "lengthUnit", "spacingUnit"})
            EXPECT_EQ(Combo(d, unit)->currentText(), "Meters") << unit;
        EXPECT_EQ(d->Layouts()->DataRowCount(), 0);
        // The placeholder occupies row 0 of an empty list but is not counted as data, hence a
        // count of 0 beside a readable row.
        EXPECT_EQ(d->Layouts()->RowText(0), "<No layout information>");
        AddLayout(d, 1, "2.5", "4");
        AddLayout(d, 0, "10", "3");
        EXPECT_EQ(d->Layouts()->DataRowCount(), 2);
        d->findChild<QRadioButton*>("right")->click();
        d->accept();
    }));
    ASSERT_EQ(grids.Layouts().size(), 2u);
    EXPECT_EQ(grids.Layouts()[0].geogridType, 1);
    EXPECT_EQ(grids.Layouts()[0].lowestElevation.value, 2.5);
    EXPECT_EQ(grids.Layouts()[0].lowestElevation.unitIndex, LengthMeters);
    EXPECT_EQ(grids.Layouts()[0].numberOfLayers, 4);
    EXPECT_EQ(grids.Layouts()[1].lowestElevation.value, 10.0);
    // Choosing "right" gives 2; the direction left untouched is 1, as the test that cancels shows.
    EXPECT_EQ(grids.layoutFacing, 2);
}

// Regression: a geogrid length of -20 was taken and caught only at Generate, with a message that
// blamed the number of increments. Lengths not above 0, and with more than one layer a spacing
// not above 0, are refused naming the field; one layer needs no spacing.
TEST_F(GeogridLayoutsDialogTest, LengthsAndSpacingNotAboveZeroAreRefused) {
    struct Case {
        const char* layers;
        const char* low;
        const char* high;
        const char* spacing;
        const char* message;  // "" when added
        // Object name of the field that must have the focus after the refusal, or null where the
        // layout is accepted and focus is not checked.
        const char* focused;
    } cases[] = {
        {"3", "-20", "8", "0.5", "Length of lowest grid must be greater than 0.", "lowLength"},
        {"3", "6", "0", "0.5", "Length of highest grid must be greater than 0.", "highLength"},
        {"3", "6", "8", "0", "Vertical spacing (if more than layer) must be greater than 0.",
         "spacing"},
        {"1", "6", "8", "0", "", nullptr},
    };
    for (const Case& c : cases) {
        fakes.messageBoxes.requests.clear();
        // Starts at -1, which no row count can be, so steps that did not run cannot pass for an
        // empty list.
        int rows = -1;
        QWidget* focused = nullptr;
        QWidget* expected = nullptr;
        Run([&](GeogridLayoutsDialog* d) {
            AddLayout(d, 0, "2", c.layers, c.low, c.high, c.spacing);
            rows = d->Layouts()->DataRowCount();
            // Focus must be read while the window is still open. After Run the two pointers are
            // merely compared as addresses and not followed.
            focused = d->focusWidget();
            if (c.focused) expected = Edit(d, c.focused);
            // Cancelling drops the added layout, so each case opens on an empty list and the
            // expected counts stay 0 or 1.
            d->reject();
        });
        if (*c.message) {
            EXPECT_EQ(rows, 0) << c.message;
            EXPECT_EQ(fakes.messageBoxes.Texts(), std::vector<std::string>{c.message});
            EXPECT_EQ(focused, expected) << c.message;
        } else {
            EXPECT_EQ(rows, 1);
            EXPECT_TRUE(fakes.messageBoxes.requests.empty());
        }
    }
}

// Deleting the last of three selects the second; Change with nothing changed does nothing;
// Cancel keeps the layouts and the direction.
TEST_F(GeogridLayoutsDialogTest, DeletingTheLastSelectsThePrevious) {
    for (int i = 0; i < 3; ++i) {
        Cpp_GeogridLayout layout;
        // The three layouts have 1, 2 and 3 layers, so the text of the "layers" field tells which
        // one is showing.
        layout.numberOfLayers = i + 1;
        layout.lowestElevation = {i * 5.0, 0};
        layout.lowestLength = layout.highestLength = {6.0, 0};
        layout.verticalSpacing = {0.5, 0};
        grids.Layouts().push_back(layout);
    }
    EXPECT_FALSE(Run([](GeogridLayoutsDialog* d) {
        EXPECT_EQ(Edit(d, "layers")->text(), "1");
        d->Layouts()->SetCurSel(2);
        EXPECT_EQ(Edit(d, "layers")->text(), "3");
        Click(d, "changeLayout");
        // Row 2 is the last of rows 0 to 2. Once it is gone the selection has to fall back to row
        // 1, whose layout has 2 layers.
        Click(d, "deleteLayout");
        EXPECT_EQ(d->Layouts()->DataRowCount(), 2);
        EXPECT_EQ(d->Layouts()->CurSel(), 1);
        EXPECT_EQ(Edit(d, "layers")->text(), "2");
        testsupport::Retype(Edit(d, "layers"), "7");
        Click(d, "changeLayout");
        // The change shows in the window's own working data at once, while the caller's layouts
        // are checked after the cancel and still hold 2 layers in that place.
        EXPECT_EQ(d->Data().layouts[1].numberOfLayers, 7);
        d->reject();
    }));
    EXPECT_EQ(grids.Layouts().size(), 3u);
    EXPECT_EQ(grids.Layouts()[1].numberOfLayers, 2);
    EXPECT_EQ(grids.layoutFacing, 1);
}

}  // namespace
