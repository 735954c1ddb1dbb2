// "Individual Geogrids" driven through its widgets from the geogrid data's opener, over a slope
// face at x = 10 (a vertical face from y = 0 to 20) or a ridge that a level meets twice.

#include "dialogs/individual_geogrids_dialog.h"
#include "dialogs/list_box.h"
#include "dialogs/nail_geogrid_windows.h"
#include "graphics/line.h"
#include "loads/generation_dialogs.h"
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

using dialogs::IndividualGeogridsDialog;

// Answers "Choose an X value" with the second value.
class SecondValue : public Cpp_ReinforcementGenerationDialogs {
public:
    // The object answers for as long as it lives, so a test declares it before opening the dialog.
    SecondValue() { ReinforcementGenerationDialogsSlot().Set(this); }
    ~SecondValue() override { ReinforcementGenerationDialogsSlot().Reset(); }
    bool EditNailGenerationUnits(int&, int&) override { return false; }
    bool EditGeogridGenerationOptions(s_GeogridGenerationOptions&) override { return false; }
    // The index counts from 0, so 1 is the second value and at least two must be offered. The
    // values are copied so that the test can check them after the dialog has closed.
    bool ChooseXValue(const std::vector<double>& values, int& index) override {
        offered = values;
        index = 1;
        return true;
    }
    std::vector<double> offered;
};

// Each test opens the dialog on its own geogrid data through Run and then checks what the data
// hold. Dialog edits reach grids only when the dialog is accepted.
class IndividualGeogridsDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        NailGeogridDialogsSlot().Set(&windows_);
        Cpp_GeogridProperties type;
        type.name = "Grid A";
        grids.Properties().push_back(type);
        // The level y = 5 meets this line once, at x = 10 on the vertical part; a level above 20
        // meets nothing.
        for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 20.0}, {40.0, 20.0}})
            face.AddPoint(x, y);
    }
    void TearDown() override { NailGeogridDialogsSlot().Reset(); }
    bool Run(const Cpp_Line& slope, std::function<void(IndividualGeogridsDialog*)> action) {
        bool reached = false;
        testsupport::WhenModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<IndividualGeogridsDialog*>(modal);
            if (!dialog) {
                modal->close();
                return;
            }
            reached = true;
            action(dialog);
            // Closes a dialog the action left open, since EditIndividualGeogrids would otherwise
            // keep waiting.
            if (dialog->isVisible()) dialog->reject();
        });
        const bool ok = grids.EditIndividualGeogrids(slope);
        EXPECT_TRUE(reached);
        return ok;
    }
    static QLineEdit* Edit(QWidget* d, const char* name) { return d->findChild<QLineEdit*>(name); }
    // Fills the fields and presses Add, without checking that a row was added: the dialog may
    // refuse the values or ask for an x first, and the caller checks the outcome.
    static void AddGrid(QWidget* d, const char* y, const char* length, bool right = false) {
        testsupport::Retype(Edit(d, "y"), y);
        testsupport::Retype(Edit(d, "length"), length);
        d->findChild<QRadioButton*>(right ? "right" : "left")->click();
        QTest::mouseClick(d->findChild<QPushButton*>("add"), Qt::LeftButton);
    }

    // Records the message boxes raised. Being declared first, it is built before the other members
    // and destroyed after them.
    testsupport::FakeServices fakes;
    dialogs::QtNailGeogridDialogs windows_;
    Cpp_GeogridData grids;
    Cpp_Line face;
};

// The grids are added at 2, 8 and 5, so the third must go between the other two.
TEST_F(IndividualGeogridsDialogTest, GridsStartAtTheFaceInOrderOfElevation) {
    EXPECT_TRUE(Run(face, [](IndividualGeogridsDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Individual Geogrids");
        // An empty list still shows this placeholder row, so the tests count with DataRowCount.
        EXPECT_EQ(d->List()->RowText(0), "<No individual geogrids>");
        AddGrid(d, "2", "6");
        AddGrid(d, "8", "6", true);
        AddGrid(d, "5", "6");
        // The grid just added is selected at its sorted place, row 1, between 2 and 8.
        EXPECT_EQ(d->List()->CurSel(), 1);
        EXPECT_EQ(Edit(d, "xFace")->text(), "10");
        AddGrid(d, "25", "6");  // above the crest: refused
        EXPECT_EQ(d->List()->DataRowCount(), 3);
        d->accept();
    }));
    ASSERT_EQ(fakes.messageBoxes.requests.size(), 1u);
    EXPECT_EQ(fakes.messageBoxes.requests[0].caption, "ERROR");
    EXPECT_EQ(fakes.messageBoxes.requests[0].text,
              "A geogrid with y = 25.000 (2.500000e+01) does not intersect the slope face.  "
              "Unable to accept the input data.");
    const auto& list = grids.GetIndividualGeogridList().Geogrids();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->headY, 2.0);
    EXPECT_EQ(list[1]->headY, 5.0);
    // The end is one length from the face: 10 + 6 = 16 facing left, and 10 - 6 = 4 facing right.
    EXPECT_EQ(list[1]->endX, 16.0);  // facing left: into the slope toward +x
    EXPECT_EQ(list[1]->facing, 1);
    EXPECT_EQ(list[2]->headY, 8.0);
    EXPECT_EQ(list[2]->endX, 4.0);  // facing right
    EXPECT_EQ(list[2]->facing, 2);
}

// Regression: a geogrid length of -20 was taken and caught only at Generate. A length not above
// 0 is refused naming the field; nothing is added and the field keeps the focus.
TEST_F(IndividualGeogridsDialogTest, ALengthNotAboveZeroIsRefused) {
    EXPECT_TRUE(Run(face, [](IndividualGeogridsDialog* d) {
        AddGrid(d, "2", "-20");
        // Zero is the limit itself and is refused like a negative length.
        AddGrid(d, "3", "0");
        EXPECT_EQ(d->List()->DataRowCount(), 0);
        EXPECT_EQ(d->focusWidget(), Edit(d, "length"));
        // The same window takes a valid grid after two refusals.
        AddGrid(d, "4", "6");
        d->accept();
    }));
    EXPECT_EQ(fakes.messageBoxes.Texts(),
              (std::vector<std::string>{"Length of Grid must be greater than 0.",
                                        "Length of Grid must be greater than 0."}));
    // Stops the test here if the list is empty, before its first element is read.
    ASSERT_EQ(grids.GetIndividualGeogridList().Count(), 1);
    EXPECT_EQ(grids.GetIndividualGeogridList().Geogrids()[0]->length, 6.0);
}

// The ridge climbs to (10, 10) and falls to (20, 0), so the level y = 5 meets it at x = 5 and x =
// 15. The second is chosen, and a grid of length 3 facing right ends at 15 - 3 = 12.
TEST_F(IndividualGeogridsDialogTest, ALevelMeetingTheFaceTwiceAsksWhichX) {
    SecondValue choose;
    Cpp_Line ridge;
    for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 10.0}, {20.0, 0.0}}) ridge.AddPoint(x, y);
    EXPECT_TRUE(Run(ridge, [](IndividualGeogridsDialog* d) {
        AddGrid(d, "5", "3", true);
        d->accept();
    }));
    EXPECT_EQ(choose.offered, (std::vector<double>{5.0, 15.0}));
    ASSERT_EQ(grids.GetIndividualGeogridList().Count(), 1);
    EXPECT_EQ(grids.GetIndividualGeogridList().Geogrids()[0]->headX, 15.0);
    EXPECT_EQ(grids.GetIndividualGeogridList().Geogrids()[0]->endX, 12.0);
}

// A selected grid's edits are stored when another row is chosen, without reordering; deleting
// the last row selects the new last; Cancel keeps the data.
TEST_F(IndividualGeogridsDialogTest, EditsAreStoredOnChoosingAnotherRow) {
    // These grids bypass the dialog, so their geometry is set by hand: head at x = 10, end at 10 +
    // 6 = 16.
    grids.GetIndividualGeogridList().AddGeogrid(2, 6, 0, 1)->SetGeometry(10, 2, 16);
    grids.GetIndividualGeogridList().AddGeogrid(8, 6, 0, 1)->SetGeometry(10, 8, 16);
    grids.GetIndividualGeogridList().AddGeogrid(12, 6, 0, 1)->SetGeometry(10, 12, 16);
    EXPECT_FALSE(Run(face, [](IndividualGeogridsDialog* d) {
        EXPECT_EQ(Edit(d, "y")->text(), "2");
        testsupport::Retype(Edit(d, "y"), "9");
        d->List()->SetCurSel(2);
        // Grids() is the dialog's own copy. Sorting would have put 9 after 8, yet the edited grid
        // is still row 0.
        EXPECT_EQ(d->Grids()[0].headY, 9.0);  // not moved in the order
        EXPECT_EQ(Edit(d, "y")->text(), "12");
        // Row 2 was the last of three, so the selection falls back to row 1, the grid at 8.
        QTest::mouseClick(d->findChild<QPushButton*>("delete"), Qt::LeftButton);
        EXPECT_EQ(d->List()->CurSel(), 1);
        EXPECT_EQ(Edit(d, "y")->text(), "8");
        d->reject();
    }));
    // Both the edit and the deletion were made in the dialog's copy, so after Cancel the data
    // still have three grids and the first is at 2.
    EXPECT_EQ(grids.GetIndividualGeogridList().Count(), 3);
    EXPECT_EQ(grids.GetIndividualGeogridList().Geogrids()[0]->headY, 2.0);
}

}  // namespace
