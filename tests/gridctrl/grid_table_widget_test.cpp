// The data-entry grid in its widget, driven with QTest: automatic rows from the keyboard (the
// grid's own keys and its editor's) and the mouse, and the row commands of its pop-up menu.
#include "grid_test_support.h"

#include "gridctrl/grid_ctrl_kdx.h"
#include "gridctrl/grid_ctrl_widget.h"
#include "support/comma_locale.h"
#include "support/fake_services.h"
#include "support/test_support.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace gridtest;

struct TableWidget : ::testing::Test {
    TableWidget() {
        auto owned = std::make_unique<CGridCtrlKDX>();
        grid = owned.get();
        widget = std::make_unique<GridCtrlWidget>(nullptr, std::move(owned));
        widget->resize(420, 300);
        const std::vector<CGridColumnDescriptor> d = {
            {}, {kDoubleColumn, false, "%.2f"}, {kDoubleColumn, false, "%.2f"}};
        grid->SetupTable(3, 4, false, {"", "X", "Y"}, "Point", {}, d, 0, 60, -1, 10);
        widget->show();
        widget->activateWindow();
        [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(widget.get());
        widget->setFocus();
        QApplication::processEvents();
    }
    ~TableWidget() override {
        widget.reset();
        QApplication::processEvents();
    }
    QPoint Center(int r, int c) const {
        DeviceRect rect;
        grid->GetCellRect(r, c, rect);
        return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }
    void Type(int key) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : widget.get();
        QTest::keyClick(target, static_cast<Qt::Key>(key));
    }

    testsupport::FakeServices fakes;
    std::unique_ptr<GridCtrlWidget> widget;
    CGridCtrlKDX* grid = nullptr;
};

TEST_F(TableWidget, TabInTheLastCellAppendsRowsAlsoFromAnOpenEditorAndKeepsTheFocusInTheGrid) {
    grid->SetFocusCell(3, 2);
    Type(Qt::Key_Tab);
    EXPECT_EQ(grid->GetRowCount(), 14);
    EXPECT_EQ(grid->GetFocusCell(), CCellID(4, 1));
    EXPECT_EQ(widget->focusWidget(), widget.get());  // whether or not the window was activated
    // Typing into the last cell and leaving it with Tab.
    grid->SetFocusCell(13, 2);
    Type(Qt::Key_7);
    ASSERT_NE(qobject_cast<QLineEdit*>(widget->Editor()), nullptr);
    Type(Qt::Key_Tab);
    EXPECT_EQ(grid->GetCellText(13, 2), "7.00");  // in the column's format
    EXPECT_EQ(grid->GetRowCount(), 24);
    EXPECT_EQ(grid->GetCellText(23, 0), "Point: 23");
}

TEST_F(TableWidget, DownAppendsFromTheSecondToLastRowAndAClickInTheLastRowAppends) {
    grid->SetFocusCell(2, 1);
    Type(Qt::Key_Down);
    EXPECT_EQ(grid->GetRowCount(), 14);
    EXPECT_EQ(grid->GetFocusCell(), CCellID(3, 1));
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, Center(2, 1));
    EXPECT_EQ(grid->GetRowCount(), 14);
    grid->EnsureVisible(13, 1);
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, Center(13, 1));
    EXPECT_EQ(grid->GetRowCount(), 24);
}

TEST_F(TableWidget, TheRightButtonMenuAddsARowAboveTheClickedRow) {
    grid->SetCellText(2, 1, "2");
    QStringList shown;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            shown << "no menu";
            return;
        }
        for (QAction* a : menu->actions()) shown << a->text();
        menu->setActiveAction(menu->actions().at(0));
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QTest::mousePress(widget->viewport(), Qt::RightButton, {}, Center(2, 1));
    QTest::mouseRelease(widget->viewport(), Qt::RightButton, {}, Center(2, 1));
    EXPECT_EQ(shown, (QStringList{"Add rows above", "Add rows below", "Delete rows"}));
    ASSERT_EQ(grid->GetRowCount(), 5);
    EXPECT_EQ(grid->GetCellText(2, 1), "");
    EXPECT_EQ(grid->GetCellText(3, 1), "2");
    EXPECT_EQ(grid->GetCellText(4, 0), "Point: 4");
}

// Rows copied from a spreadsheet go in as rows: a table that may grow gets the rows they need
// and one empty row after them; a table of fixed size keeps its rows and says what was left.
TEST_F(TableWidget, PastedRowsGrowTheTableAndAFixedTableSaysWhatWasLeftOut) {
    fakes.clipboard.text = "1\t2\r\n3\t4\r\n5\t6\r\n7\t8\r\n9\t10\r\n";
    grid->SetFocusCell(2, 1);
    grid->SetSelectedRange(2, 1, 2, 1);
    QTest::keyClick(widget.get(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(grid->GetRowCount(), 8);  // rows 2 to 6 hold the data, row 7 is empty
    EXPECT_EQ(grid->GetCellText(2, 1), "1.00");
    EXPECT_EQ(grid->GetCellText(6, 2), "10.00");
    EXPECT_EQ(grid->GetCellText(7, 1), "");
    EXPECT_EQ(grid->GetCellText(7, 0), "Point: 7");
    EXPECT_TRUE(fakes.messageBoxes.requests.empty());

    const std::vector<CGridColumnDescriptor> d = {
        {}, {kDoubleColumn, false, "%.2f"}, {kDoubleColumn, false, "%.2f"}};
    grid->SetupTable(3, 4, true, {"", "X", "Y"}, "Point", {}, d, 0, 60, -1, 10);
    grid->SetFocusCell(2, 1);
    grid->SetSelectedRange(2, 1, 2, 1);
    QTest::keyClick(widget.get(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(grid->GetRowCount(), 4);
    EXPECT_EQ(grid->GetCellText(3, 2), "4.00");
    EXPECT_EQ(
        fakes.messageBoxes.Texts(),
        std::vector<std::string>{"6 pasted values did not fit into the table and were left out."});
}

}  // namespace

namespace {

using namespace gridtest;

// A table in a window with one other control, typed into as a user would.
struct TypedCell : ::testing::Test {
    TypedCell() {
        auto owned = std::make_unique<CGridCtrlKDX>();
        grid = owned.get();
        auto* layout = new QVBoxLayout(&window);
        widget = new GridCtrlWidget(&window, std::move(owned));
        layout->addWidget(widget);
        other = new QPushButton("OK", &window);
        layout->addWidget(other);
        const std::vector<CGridColumnDescriptor> d = {
            {}, {kDoubleColumn, false, "%.2f"}, {kDoubleColumn, false, "%.2f"}};
        grid->SetupTable(3, 4, false, {"", "X", "Y"}, "Point", {}, d, 0, 60, -1, 0);
        window.resize(420, 300);
        window.show();
        window.activateWindow();
        [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(&window);
        widget->setFocus();
        QApplication::processEvents();
    }
    QPoint Center(int r, int c) const {
        DeviceRect rect;
        grid->GetCellRect(r, c, rect);
        return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }
    QLineEdit* Editor() const { return qobject_cast<QLineEdit*>(widget->Editor()); }
    // Opens the editor of the cell by typing the text into it.
    void TypeInto(int r, int c, const QString& text) {
        grid->SetFocusCell(r, c);
        QTest::keyClicks(widget, text.left(1));
        ASSERT_NE(Editor(), nullptr);
        QTest::keyClicks(Editor(), text.mid(1));
    }
    std::vector<std::string> Boxes() const {
        std::vector<std::string> texts;
        for (const auto& r : fakes.messageBoxes.requests) texts.push_back(r.text);
        return texts;
    }

    testsupport::FakeServices fakes;
    QWidget window;
    GridCtrlWidget* widget = nullptr;
    QPushButton* other = nullptr;
    CGridCtrlKDX* grid = nullptr;
};

const std::string kCommaRefused = "Illegal floating point value in field (row 2, col 1). The "
                                  "decimal separator is a point (1.5, not 1,5).";

// "80,5" typed into a number cell was stored as 80 and the cell kept showing "80,5". Whatever
// ends the edit within the table, the text is refused with the cell named, the editor stays
// open with the text selected and the cell keeps what it held; so under a German locale too.
TEST_F(TypedCell, ACommaTypedIntoANumberCellIsRefusedAndTheEditorStaysOpen) {
    testsupport::TempDir scratch;
    for (const bool german : {false, true}) {
        std::unique_ptr<testsupport::CommaDecimalLocale> locale;
        if (german) locale = std::make_unique<testsupport::CommaDecimalLocale>(scratch.Path());
        const std::function<void()> exits[] = {
            [&] { QTest::keyClick(Editor(), Qt::Key_Return); },
            [&] { QTest::keyClick(Editor(), Qt::Key_Tab); },
            [&] { QTest::keyClick(Editor(), Qt::Key_Down); },
            [&] { QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, Center(3, 2)); },
        };
        for (std::size_t i = 0; i < std::size(exits); ++i) {
            SCOPED_TRACE((german ? "German, exit " : "exit ") + std::to_string(i));
            fakes.messageBoxes.requests.clear();
            grid->SetCellText(2, 1, "3.00");
            TypeInto(2, 1, "80,5");
            exits[i]();
            EXPECT_EQ(Boxes(), std::vector<std::string>{kCommaRefused});
            ASSERT_NE(Editor(), nullptr);
            EXPECT_EQ(Editor()->text(), "80,5");
            EXPECT_EQ(Editor()->selectedText(), "80,5");
            EXPECT_TRUE(Editor()->hasFocus());
            EXPECT_EQ(grid->GetCellText(2, 1), "3.00");
            EXPECT_EQ(grid->GetFocusCell(), CCellID(2, 1));
            // Mended, the number is taken.
            QTest::keyClicks(Editor(), "80.5");
            QTest::keyClick(Editor(), Qt::Key_Return);
            EXPECT_EQ(widget->Editor(), nullptr);
            EXPECT_EQ(grid->GetCellText(2, 1), "80.50");
            EXPECT_EQ(Boxes().size(), 1u);
        }
    }
}

// Escape puts the old text back without a word; the focus leaving the table (for the dialog's
// OK) closes the editor with the text in the cell, and reading the table refuses it by name.
TEST_F(TypedCell, EscapeAndLeavingTheTableCloseTheEditorAndTheReadingNamesTheCell) {
    grid->SetCellText(1, 1, "1.00");
    grid->SetCellText(1, 2, "2.00");
    grid->SetCellText(2, 2, "4.00");
    grid->SetCellText(2, 1, "3.00");
    TypeInto(2, 1, "80,5");
    QTest::keyClick(Editor(), Qt::Key_Escape);
    EXPECT_EQ(widget->Editor(), nullptr);
    EXPECT_EQ(grid->GetCellText(2, 1), "3.00");
    EXPECT_TRUE(Boxes().empty());

    TypeInto(2, 1, "80,5");
    other->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(widget->Editor(), nullptr);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(grid->GetCellText(2, 1), "80,5");
    TableValues values;
    EXPECT_FALSE(grid->GetTableValues(values, 1, -1));
    EXPECT_EQ(Boxes(), std::vector<std::string>{kCommaRefused});
}

}  // namespace
