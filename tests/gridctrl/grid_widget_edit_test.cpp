// The grid widget driven by keys: in-place editing, navigation out of an editor, option lists,
// and the clipboard keys.
#include "grid_widget_fixture.h"

#include "gridctrl/grid_cell_combo.h"

#include <QAbstractItemView>
#include <QMouseEvent>

namespace {

using namespace gridtest;

struct Editing : GridWidgetTest {
    Editing() {
        grid->SetCellText(2, 2, "12.5");
        grid->SetFocusCell(2, 2);
        grid->SetSelectedRange(2, 2, 2, 2);
        grid->SetModified(false);
    }
};

TEST_F(Editing, TheEditorOpensWithTheTypedCharacterOrTheCellText) {
    Type(Qt::Key_5);
    ASSERT_NE(Edit(), nullptr);
    EXPECT_EQ(Edit()->text(), "5");
    Type(Qt::Key_Escape);
    EXPECT_EQ(Edit(), nullptr);

    Type(Qt::Key_Backspace);
    ASSERT_NE(Edit(), nullptr);
    EXPECT_EQ(Edit()->text(), "12.");
    Type(Qt::Key_Escape);

    Click(Center(2, 2));  // a second click on the focus cell
    ASSERT_NE(Edit(), nullptr);
    EXPECT_EQ(Edit()->text(), "12.5");
    EXPECT_EQ(Edit()->selectedText(), "12.5");  // typing replaces it, as after a typed character
    Type(Qt::Key_Escape);

    Type(Qt::Key_F2);  // F2 keeps the text with the caret at its end
    ASSERT_NE(Edit(), nullptr);
    EXPECT_EQ(Edit()->text(), "12.5");
    EXPECT_EQ(Edit()->cursorPosition(), 4);
    EXPECT_FALSE(Edit()->hasSelectedText());
    Type(Qt::Key_Escape);
}

// Typing over a cell opened by a click stores what was typed, never the old text with the new
// characters added to it.
TEST_F(Editing, TypingAfterAClickOnTheFocusCellReplacesItsText) {
    Click(Center(2, 2));
    ASSERT_NE(Edit(), nullptr);
    Type(Qt::Key_2);
    Type(Qt::Key_0);
    Type(Qt::Key_Tab);
    EXPECT_EQ(grid->GetCellText(2, 2), "20");
    Type(Qt::Key_Escape);
}

TEST_F(Editing, EscapePutsTheOldTextBackAndEnterKeepsTheNewAndMovesDown) {
    Type(Qt::Key_7);
    Type(Qt::Key_Escape);
    EXPECT_EQ(grid->GetCellText(2, 2), "12.5");
    EXPECT_EQ(owner->Count(EndEdit), 0);
    EXPECT_FALSE(grid->GetModified());

    Type(Qt::Key_8);
    Type(Qt::Key_Return);
    EXPECT_EQ(Edit(), nullptr);
    EXPECT_EQ(grid->GetCellText(2, 2), "8");
    EXPECT_EQ(owner->Count(EndEdit), 1);
    EXPECT_EQ(grid->GetFocusCell(), CCellID(3, 2));
    EXPECT_EQ(Edit(), nullptr);  // the next cell opens when typed into

    Type(Qt::Key_9);
    Type(Qt::Key_Return);
    EXPECT_EQ(grid->GetCellText(3, 2), "9");
    EXPECT_EQ(grid->GetFocusCell(), CCellID(4, 2));
}

TEST_F(Editing, TabStoresMovesRightWrapsAndOpensTheEditorThere) {
    grid->SetFocusCell(2, 3);
    Type(Qt::Key_9);
    Type(Qt::Key_Tab);
    EXPECT_EQ(grid->GetCellText(2, 3), "9");
    EXPECT_EQ(grid->GetFocusCell(), CCellID(2, 4));
    ASSERT_NE(Edit(), nullptr);
    EXPECT_EQ(Edit()->selectedText(), "r2c4");  // the whole text, ready to be replaced
    Type(Qt::Key_Tab);
    EXPECT_EQ(grid->GetFocusCell(), CCellID(3, 1));  // wrapped to the next row's first data column
    ASSERT_NE(Edit(), nullptr);
    Type(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(grid->GetFocusCell(), CCellID(2, 4));
    Type(Qt::Key_Escape);
    EXPECT_EQ(grid->GetCellText(2, 4), "r2c4");
}

TEST_F(Editing, LeftEndsATypedEditButMovesTheCaretInAClickedOne) {
    Type(Qt::Key_3);
    Type(Qt::Key_Left);
    EXPECT_EQ(grid->GetCellText(2, 2), "3");
    EXPECT_EQ(grid->GetFocusCell(), CCellID(2, 1));
    Type(Qt::Key_Escape);

    grid->SetFocusCell(2, 2);
    Click(Center(2, 2));
    ASSERT_NE(Edit(), nullptr);
    Type(Qt::Key_Left);
    ASSERT_NE(Edit(), nullptr);
    EXPECT_EQ(Edit()->cursorPosition(), 0);  // "3" with the caret moved before it
    EXPECT_EQ(grid->GetFocusCell(), CCellID(2, 2));
    Type(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(grid->GetFocusCell(), CCellID(2, 1));
}

TEST_F(Editing, AReadOnlyCellOpensNoEditor) {
    grid->SetCellState(2, 2, grid->GetCellState(2, 2) | GVIS_READONLY);
    Type(Qt::Key_5);
    Type(Qt::Key_F2);
    Click(Center(2, 2));
    EXPECT_EQ(Edit(), nullptr);
    EXPECT_EQ(owner->Count(BeginEdit), 0);
}

TEST_F(Editing, AnOptionCellReportsTheChosenIndexThenEndsWithItsText) {
    ASSERT_TRUE(grid->SetCellType(2, 2, CellFactoryOf<CGridCellCombo>()));
    static_cast<CGridCellCombo*>(grid->GetCell(2, 2))
        ->SetOptions({"Linear", "Nonlinear", "Two-stage"});
    Type(Qt::Key_F2);
    InPlaceList* list = List();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 3);
    list->setCurrentIndex(2);
    QApplication::processEvents();
    EXPECT_EQ(List(), nullptr);
    EXPECT_EQ(grid->GetCellText(2, 2), "Two-stage");
    ASSERT_EQ(owner->Count(OptionChanged), 1);
    EXPECT_EQ(owner->Codes(), (std::vector<int>{BeginEdit, OptionChanged, EndEdit}));
    EXPECT_EQ(owner->notes.at(1).index, 2);
}

// An option cell opens its list at the first click, as a combo box does, while a text cell
// opens its editor only at a second click on the focus cell.
TEST_F(Editing, OneClickOnAnOptionCellOpensItsList) {
    ASSERT_TRUE(grid->SetCellType(3, 2, CellFactoryOf<CGridCellCombo>()));
    static_cast<CGridCellCombo*>(grid->GetCell(3, 2))->SetOptions({"Linear", "Nonlinear"});
    Click(Center(4, 3));
    EXPECT_EQ(widget->Editor(), nullptr);
    Click(Center(3, 2));
    InPlaceList* list = List();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(grid->GetFocusCell(), CCellID(3, 2));
    EXPECT_EQ(Selected(), (std::vector<CCellID>{{3, 2}}));
    list->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_EQ(List(), nullptr);
    EXPECT_EQ(grid->GetCellText(3, 2), "Nonlinear");
}

TEST_F(Editing, AListOfWideOptionsDropsDownAtMost200PixelsWide) {
    ASSERT_TRUE(grid->SetCellType(2, 2, CellFactoryOf<CGridCellCombo>()));
    static_cast<CGridCellCombo*>(grid->GetCell(2, 2))->SetOptions({"short", std::string(60, 'W')});
    Type(Qt::Key_F2);
    ASSERT_NE(List(), nullptr);
    EXPECT_EQ(List()->DroppedWidth(), InPlaceList::kMaxDroppedWidth);
    EXPECT_EQ(List()->view()->minimumWidth(), 200);
    List()->hidePopup();
    Type(Qt::Key_Escape);
}

TEST_F(Editing, CtrlCCopiesAndCtrlVPastesIntoAnOpenEditor) {
    grid->SetSelectedRange(1, 1, 2, 2);
    Type(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(fakes.clipboard.text, "r1c1\tr1c2\r\nr2c1\t12.5");

    Type(Qt::Key_1);
    fakes.clipboard.text = "abc";
    Type(Qt::Key_V, Qt::ControlModifier);
    ASSERT_NE(Edit(), nullptr);
    EXPECT_EQ(Edit()->text(), "1abc");
    EXPECT_EQ(grid->GetCellText(1, 1), "r1c1");
    Type(Qt::Key_Return);
    EXPECT_EQ(grid->GetCellText(2, 2), "1abc");
}

TEST_F(Editing, CtrlVPastesTheClipboardIntoTheGrid) {
    fakes.clipboard.text = "x\ty\r\n";
    Type(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(grid->GetCellText(2, 2), "x");
    EXPECT_EQ(grid->GetCellText(2, 3), "y");
    EXPECT_EQ(Selected(), (std::vector<CCellID>{{2, 2}, {2, 3}}));
}

}  // namespace

namespace {

using namespace gridtest;

// Regression: a second click on the cell whose editor the first click had opened put the caret
// where it landed, so "2400" typed over "2184.0" stored "24002184.0". A click on a selected cell
// opens (or keeps) its editor with the whole text selected, whichever cell was current before
// and however the clicks are timed; a double click places the caret where it was made.
TEST_F(Editing, ClickingASelectedCellTwiceThenTypingReplacesItsText) {
    struct Case {
        const char* what;
        CCellID cell;
    } cases[] = {{"the current cell", {2, 2}}, {"another cell", {4, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grid->SetCellText(c.cell.row, c.cell.col, "2184.0");
        grid->GetCell(c.cell.row, c.cell.col)->SetFormat(0x8826);          // numbers: right-aligned
        const QPoint at = Center(c.cell.row, c.cell.col) - QPoint(15, 0);  // left of the text
        // Each click reaches what lies at that point: the cell, or the editor open over it.
        for (int click = 0; click < 2; ++click) {
            QWidget* under = Viewport()->childAt(at);
            QWidget* target = under ? under : Viewport();
            QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(Viewport(), at));
        }
        ASSERT_NE(Edit(), nullptr);
        EXPECT_EQ(Edit()->selectedText(), "2184.0");
        QTest::keyClicks(Edit(), "2400");
        Type(Qt::Key_Return);
        EXPECT_EQ(grid->GetCellText(c.cell.row, c.cell.col), "2400");
    }
}

// The events of a double click as the window system delivers them: the second press comes as a
// press and then as the double click.
void DoubleClickAt(QWidget* target, QPoint at) {
    for (QEvent::Type type :
         {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonPress,
          QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
        QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton, held, {});
        QApplication::sendEvent(target, &event);
    }
}

TEST_F(Editing, ADoubleClickOnACellPlacesTheCaretWhereItWasMade) {
    grid->SetCellText(4, 3, "2184.0");
    grid->GetCell(4, 3)->SetFormat(0x8826);
    const QPoint at = Center(4, 3) + QPoint(20, 0);  // at the text's right end
    DoubleClickAt(Viewport(), at);
    ASSERT_NE(Edit(), nullptr);
    EXPECT_FALSE(Edit()->hasSelectedText());
    EXPECT_EQ(Edit()->cursorPosition(), Edit()->cursorPositionAt(Edit()->mapFrom(Viewport(), at)));
    Type(Qt::Key_Escape);

    // A double click inside an open editor places its caret too.
    Click(Center(4, 3));
    ASSERT_NE(Edit(), nullptr);
    ASSERT_EQ(Edit()->selectedText(), "2184.0");
    DoubleClickAt(Edit(), Edit()->mapFrom(Viewport(), at));
    EXPECT_FALSE(Edit()->hasSelectedText());
    EXPECT_EQ(Edit()->cursorPosition(), Edit()->cursorPositionAt(Edit()->mapFrom(Viewport(), at)));
    Type(Qt::Key_Escape);
}

}  // namespace
