// The tables of the profile, piezometric and reinforcement lines, opened from their commands and
// tool buttons on the sample embankment and driven through their real widgets: the line list
// (items chosen by mouse and keys, numbers typed over items), the buttons, the fields and the
// cells; OK or Cancel, then the data read back.

#include "app/commands/tool_commands.h"
#include "app/frame_on_example.h"
#include "app/main_frame.h"
#include "core/command_ids.h"
#include "core/file_io.h"
#include "core/string_table.h"
#include "dialogs/dialog_registration.h"
#include "graphics/graphics.h"
#include "gridctrl/grid_ctrl_kdx.h"
#include "loads/distributed_load_data.h"
#include "loads/reinforcement_line.h"
#include "model/data_sets.h"
#include "model/derived_data.h"
#include "platform/qt/grid_driver.h"
#include "platform/qt/modal_driver.h"
#include "porepressure/piezometric_line.h"
#include "resources/string_table_resource.h"
#include "support/fake_services.h"
#include "support/test_support.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>

namespace fs = std::filesystem;

namespace {

using gridctrl::GridCtrlWidget;
using LinePoints = std::vector<std::pair<double, double>>;
using testsupport::PointsOf;

// Numbers come back in list order, unsorted, so comparing the result checks the order of the lines
// as well as which ones exist: a list holding 1, 2, 4 and then a new 3 gives {1, 2, 4, 3}.
std::vector<int> NumbersOf(const Cpp_LineList& list) {
    std::vector<int> numbers;
    for (int i = 0; i < list.Count(); ++i) numbers.push_back(list.LineAt(i)->GetNumber());
    return numbers;
}

// The whole text of the notice for a cell edit made while the family has no line. It is compared
// literally, so a change to the wording in the program has to be repeated here.
const char* const kNoLine =
    "No line currently exists - create/select a line before entering coordinates";

// Every test starts from the embankment example opened in SetUp. Widgets are reached by object
// name and used without a null check, so renaming a widget in the dialog crashes the test rather
// than failing an expectation. Checks inside the RunCommand callback see the open window; those
// after it see what the data set kept.
class LineTables : public testsupport::FrameOnExample {
protected:
    // The strings are loaded before the example is opened. If loading fails, the ASSERT leaves
    // SetUp at once, and GoogleTest then skips the test body but still calls TearDown.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(resources::LoadStringTable(error)) << error;
        OpenExample("embankment.preinput-kliven");
    }
    void TearDown() override {
        // The base class is torn down first, while the strings are still loaded; the table is
        // reset last so that nothing carries over into the next test.
        testsupport::FrameOnExample::TearDown();
        ResetStringTable();
    }

    static QTreeWidget* List(QDialog* d) { return d->findChild<QTreeWidget*>("lineList"); }
    // Reads column 0 from top to bottom. The placeholder of an empty family counts as an item, so
    // a family without lines gives {"<None>"} and not an empty vector.
    static std::vector<std::string> ListTexts(QDialog* d) {
        std::vector<std::string> texts;
        for (int i = 0; i < List(d)->topLevelItemCount(); ++i)
            texts.push_back(List(d)->topLevelItem(i)->text(0).toStdString());
        return texts;
    }
    static int Highlighted(QDialog* d) {
        return List(d)->indexOfTopLevelItem(List(d)->currentItem());
    }
    static QString Field(QDialog* d, const char* name) {
        return d->findChild<QLineEdit*>(name)->text();
    }
    static void SetField(QDialog* d, const char* name, const QString& text) {
        testsupport::Retype(d->findChild<QLineEdit*>(name), text);
    }
    static void Click(QDialog* d, const char* button) {
        QTest::mouseClick(d->findChild<QPushButton*>(button), Qt::LeftButton);
    }
    // A click on an item of the line list.
    static void ClickItem(QDialog* d, int item) {
        // visualItemRect gives viewport coordinates, which is why the click goes to the viewport
        // and not to the tree widget itself.
        QTreeWidget* list = List(d);
        const QRect r = list->visualItemRect(list->topLevelItem(item));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    }
    // Types a number over an item of the line list as a user would (the item's editor, Enter);
    // its check runs once the editor has closed.
    static void TypeOverItem(QDialog* d, int item, const QString& text) {
        // The editor is a child of the viewport that exists only while the item is being edited,
        // so it has to be looked up after editItem. A failed ASSERT here leaves this helper only;
        // the calling test goes on.
        QTreeWidget* list = List(d);
        list->editItem(list->topLevelItem(item), 0);
        auto* editor = list->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        // The old number is deleted as a step of its own, so that an empty text really leaves the
        // editor blank; keyClicks with "" types nothing and would otherwise keep the old number.
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The editor stores its text after the key, and the number is checked after that.
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
    // Asks for the data set on each call instead of keeping a reference, so it can also be used
    // after a test has reopened the document.
    Cpp_ProfileLineList& Profile() { return DataSet().ProfileLines(); }
};

// ---- Profile lines

TEST_F(LineTables, ProfileTableShowsTheFirstLineAndAnEditedPointSurvivesSaveAndReopen) {
    // Filled while the window is open and compared after it has closed, as the widgets can be read
    // only inside the callback.
    std::vector<std::string> titles, texts;
    const QString caption = RunCommand(ID_PROFILE_LINES, [&](QDialog* d) {
        for (int c = 0; c < 3; ++c) titles.push_back(Grid(d).GetCellText(0, c));
        texts = ListTexts(d);
        EXPECT_EQ(d->findChild<QGroupBox*>("displaySelections")->title(),
                  "Display Selections for Profile Lines");
        // Row 0 holds the titles and column 0 the point labels, so point n is in row n with X in
        // column 1 and Y in column 2. Cell (2, 2) is therefore the Y of the second point.
        EXPECT_EQ(Grid(d).GetCellText(1, 0), "Point: 1");
        EXPECT_EQ(Grid(d).GetCellText(2, 2), "50.000000");
        EXPECT_EQ(Field(d, "lineNumber"), "1");
        EXPECT_EQ(Field(d, "materialNumber"), "1");
        EXPECT_EQ(Field(d, "description"), "Embankment fill");
        EXPECT_EQ(Field(d, "numberOfLines"), "3");
        EXPECT_EQ(Highlighted(d), 0);
        Type(d, 2, 2, "55");
        Ok(d);
    });
    EXPECT_EQ(caption, "Profile Lines");
    EXPECT_EQ(titles, (std::vector<std::string>{"Item", "X", "Y"}));
    EXPECT_EQ(texts, (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_TRUE(frame.Doc().IsModified());
    // Typing 55 into cell (2, 2) changes the second point from (80, 50) to (80, 55); its
    // neighbours must come through OK unchanged.
    const LinePoints expected{{40, 30}, {80, 55}, {160, 50}};
    EXPECT_EQ(PointsOf(*Profile().FindProfileLine(1)), expected);
    // The generated slope follows the new profile.
    EXPECT_FALSE(DataSet().SlopeGeometry().IsEntered());
    // The slope was not entered by hand, so it is derived from the profile lines and must now pass
    // through the edited point (80, 55).
    const LinePoints slope = PointsOf(DataSet().SlopeGeometry().GetSlopeLine());
    EXPECT_NE(std::find(slope.begin(), slope.end(), std::pair<double, double>{80, 55}),
              slope.end());

    // Saving and opening the same path again replaces the data in memory by what the file holds,
    // so the next check covers writing and reading of the point.
    ASSERT_TRUE(frame.FileSave());
    ASSERT_TRUE(frame.FileOpen(example));
    EXPECT_EQ(PointsOf(*Profile().FindProfileLine(1)), expected);
}

TEST_F(LineTables, CancelChangesNoLineAndLeavesTheDocumentUnmodified) {
    const LinePoints before = PointsOf(*Profile().FindProfileLine(2));
    RunCommand(ID_PROFILE_LINES, [&](QDialog* d) {
        Type(d, 1, 1, "7");
        ClickItem(d, 1);
        Click(d, "deleteLine");
        Click(d, "newLine");
        Cancel(d);
    });
    EXPECT_EQ(NumbersOf(Profile()), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(PointsOf(*Profile().FindProfileLine(2)), before);
    // The 7 typed into cell (1, 1) would show up here as the X of the first point.
    EXPECT_EQ(PointsOf(*Profile().FindProfileLine(1)).front().first, 40);
    EXPECT_FALSE(frame.Doc().IsModified());
}

TEST_F(LineTables, NewLineTakesTheSmallestFreeNumberAndMaterialAndClearsTheGridWhenAsked) {
    RunCommand(ID_PROFILE_LINES, [&](QDialog* d) {
        // Lines 1, 2 and 4 (materials 1, 2, 3): the new line is 3 with material 4.
        TypeOverItem(d, 2, "4");
        Click(d, "newLine");
        EXPECT_EQ(ListTexts(d), (std::vector<std::string>{"1", "2", "4", "3"}));
        EXPECT_EQ(Highlighted(d), 3);
        EXPECT_EQ(Field(d, "lineNumber"), "3");
        EXPECT_EQ(Field(d, "materialNumber"), "4");
        EXPECT_EQ(Field(d, "description"), "Profile line 3");
        EXPECT_EQ(Field(d, "numberOfLines"), "4");
        EXPECT_EQ(Grid(d).GetCellText(1, 1), "");
        Type(d, 1, 1, "0");
        Type(d, 1, 2, "5");
        Type(d, 2, 1, "160");
        Type(d, 2, 2, "5");
        // Without clearing, the next line starts with the points of this one.
        QTest::mouseClick(d->findChild<QCheckBox*>("clearCoordinates"), Qt::LeftButton, {},
                          QPoint(6, 6));
        Click(d, "newLine");
        EXPECT_EQ(Field(d, "lineNumber"), "5");
        EXPECT_EQ(Field(d, "materialNumber"), "5");
        EXPECT_EQ(Grid(d).GetCellText(2, 1), "160.000000");  // in the column's format
        Ok(d);
    });
    // The data set keeps the order of the window's list; OK does not sort the lines by number.
    EXPECT_EQ(NumbersOf(Profile()), (std::vector<int>{1, 2, 4, 3, 5}));
    EXPECT_EQ(Profile().FindProfileLine(3)->GetMaterialNumber(), 4);
    EXPECT_EQ(Profile().FindProfileLine(3)->Description(), "Profile line 3");
    EXPECT_EQ(PointsOf(*Profile().FindProfileLine(5)), (LinePoints{{0, 5}, {160, 5}}));
    EXPECT_EQ(Profile().FindProfileLine(4)->GetMaterialNumber(), 3);
}

TEST_F(LineTables, AnEmptyFamilyShowsNoneRefusesCellEditsOncePerActionAndNewLineMakesLineOne) {
    RunCommand(ID_PROFILE_LINES, [&](QDialog* d) {
        Click(d, "deleteAllLines");
        EXPECT_EQ(ListTexts(d), std::vector<std::string>{"<None>"});
        EXPECT_EQ(Field(d, "numberOfLines"), "0");
        EXPECT_EQ(Grid(d).GetCellText(1, 1), "");
        // A key typed into a cell and a paste of four cells: one notice each, nothing written.
        Grid(d).SetFocusCell(1, 1);
        // Key events go to the table widget, so it takes the focus first; the typed "5" is then an
        // attempt to edit the focus cell (1, 1).
        Table(d)->setFocus();
        QTest::keyClicks(Table(d), "5");
        // Tabs separate columns and line ends separate rows, so this text covers cells (1, 1) to
        // (2, 2) when pasted at (1, 1).
        fakes.clipboard.text = "1\t2\n3\t4\n";
        Grid(d).SetFocusCell(1, 1);
        Grid(d).SetSelectedRange(1, 1, 1, 1);
        QTest::keyClick(Table(d), Qt::Key_V, Qt::ControlModifier);
        // Two notices in total, one for the key and one for the paste. A check made cell by cell
        // would give five: one for the key and four for the pasted cells.
        EXPECT_EQ(fakes.messageBoxes.Texts(), (std::vector<std::string>{kNoLine, kNoLine}));
        EXPECT_EQ(fakes.messageBoxes.requests[0].caption, "Notice");
        EXPECT_EQ(fakes.messageBoxes.requests[0].icon, platform::BoxIcon::Information);
        for (int r = 1; r <= 2; ++r)
            for (int c = 1; c <= 2; ++c) EXPECT_EQ(Grid(d).GetCellText(r, c), "") << r << c;
        // Creating a line lifts the refusal, so the same cells that rejected the key and the paste
        // accept the values typed below. With nothing left in the family, number and material
        // start again at 1.
        Click(d, "newLine");
        EXPECT_EQ(ListTexts(d), std::vector<std::string>{"1"});
        EXPECT_EQ(Field(d, "lineNumber"), "1");
        EXPECT_EQ(Field(d, "materialNumber"), "1");
        EXPECT_EQ(Field(d, "description"), "Profile line 1");
        Type(d, 1, 1, "0");
        Type(d, 1, 2, "1");
        Type(d, 2, 1, "9");
        Type(d, 2, 2, "1");
        Ok(d);
    });
    EXPECT_EQ(NumbersOf(Profile()), std::vector<int>{1});
    EXPECT_EQ(Profile().FindProfileLine(1)->GetMaterialNumber(), 1);
    EXPECT_EQ(PointsOf(*Profile().FindProfileLine(1)), (LinePoints{{0, 1}, {9, 1}}));
}

TEST_F(LineTables, ATypedLineNumberIsCheckedAndOnlyTheEditedItemIsRenumbered) {
    // The order matters: a refused number leaves the list at 1, 2, 3, so the next case starts from
    // the same state, while the accepted 7 changes the list and has to come last. The long number,
    // 99999999999, is beyond the 2147483647 a 32-bit int can hold.
    const struct {
        const char* text;
        std::string notice;  // empty: accepted
    } cases[] = {
        {"12a", "Line number cannot contain \"a\" - enter the digits 0 to 9 only"},
        {"-3", "Line number cannot contain \"-\" - enter the digits 0 to 9 only"},
        {"", "Line number cannot be blank"},
        {"2", "Line number 2 already exists"},
        {"99999999999", "Line number 99999999999 is too large"},
        {"7", ""},
    };
    RunCommand(ID_PROFILE_LINES, [&](QDialog* d) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.text);
            // Cleared for each case, so the box checked below belongs to this case and an accepted
            // number is seen to raise none.
            fakes.messageBoxes.requests.clear();
            // Item 2 (line 3) while line 1 is current.
            TypeOverItem(d, 2, c.text);
            if (c.notice.empty()) {
                EXPECT_TRUE(fakes.messageBoxes.requests.empty());
                EXPECT_EQ(ListTexts(d), (std::vector<std::string>{"1", "2", c.text}));
            } else {
                ASSERT_EQ(fakes.messageBoxes.Texts(), std::vector<std::string>{c.notice});
                EXPECT_EQ(fakes.messageBoxes.requests[0].caption, "Notice");
                EXPECT_EQ(ListTexts(d), (std::vector<std::string>{"1", "2", "3"}));
            }
            EXPECT_EQ(Field(d, "lineNumber"), "1");
            EXPECT_EQ(Highlighted(d), 0);
        }
        Ok(d);
    });
    EXPECT_EQ(NumbersOf(Profile()), (std::vector<int>{1, 2, 7}));
    EXPECT_EQ(Profile().FindProfileLine(7)->Description(), "Firm sand");
}

// Zero passes the check made while typing, since it consists of digits and is not yet used. It is
// refused later, when the line is stored, and the test covers both moments of storing: New Line
// and OK.
TEST_F(LineTables, LineNumberZeroIsRefusedWhenStoredAndNothingIsLost) {
    RunCommand(ID_PROFILE_LINES, [&](QDialog* d) {
        // The current line numbered 0: New Line reports it and makes no line; the edits stay.
        Type(d, 1, 1, "41");
        TypeOverItem(d, 0, "0");
        // The item renumbered here is the current line, so the number field follows it.
        EXPECT_EQ(Field(d, "lineNumber"), "0");
        fakes.messageBoxes.requests.clear();
        Click(d, "newLine");
        EXPECT_EQ(fakes.messageBoxes.Texts(),
                  std::vector<std::string>{
                      "Illegal line number - Line numbers must be greater than zero."});
        EXPECT_EQ(fakes.messageBoxes.requests[0].caption, "Profile Line Error");
        EXPECT_EQ(fakes.messageBoxes.requests[0].icon, platform::BoxIcon::Stop);
        // The refused New Line added no item, and the next check finds the typed 41 still in the
        // grid.
        EXPECT_EQ(ListTexts(d), (std::vector<std::string>{"0", "2", "3"}));
        EXPECT_EQ(Grid(d).GetCellText(1, 1), "41.000000");
        TypeOverItem(d, 0, "1");
        // A line never current numbered 0: OK shows it and stays open.
        TypeOverItem(d, 2, "0");
        fakes.messageBoxes.requests.clear();
        // The button is pressed directly because the window is expected to stay open after this
        // OK.
        testsupport::PressButton(d, QDialogButtonBox::Ok);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(fakes.messageBoxes.Texts(),
                  std::vector<std::string>{
                      "Illegal line number - Line numbers must be greater than zero."});
        EXPECT_EQ(Highlighted(d), 2);
        EXPECT_EQ(Field(d, "lineNumber"), "0");
        EXPECT_EQ(Field(d, "description"), "Firm sand");
        TypeOverItem(d, 2, "3");
        Ok(d);
    });
    EXPECT_EQ(NumbersOf(Profile()), (std::vector<int>{1, 2, 3}));
    // The 41 typed at the start has come through both refusals; Y is still the 30 of the example.
    EXPECT_EQ(PointsOf(*Profile().FindProfileLine(1)).front(), (std::pair<double, double>{41, 30}));
}

TEST_F(LineTables, EveryChangeOfTheHighlightedItemSwitchesLinesUnlessTheLineCannotBeStored) {
    RunCommand(ID_PROFILE_LINES, [&](QDialog* d) {
        // One change in a field and one in a cell, so that leaving the line has to store both;
        // they are checked after OK as material 6 and first point (40, 31).
        SetField(d, "materialNumber", "6");
        Type(d, 1, 2, "31");
        // Down in the list stores line 1 and shows line 2.
        List(d)->setFocus();
        QTest::keyClick(List(d), Qt::Key_Down);
        EXPECT_EQ(Field(d, "lineNumber"), "2");
        EXPECT_EQ(Field(d, "materialNumber"), "2");
        EXPECT_EQ(Grid(d).GetCellText(1, 2), "30.000000");
        // Line 2 with a single point cannot be stored: the click on item 3 leaves it current.
        Type(d, 2, 1, "");
        // With both cells of the second row blank the row no longer counts as a point. One point
        // remains, and a line needs two.
        Type(d, 2, 2, "");
        fakes.messageBoxes.requests.clear();
        ClickItem(d, 2);
        EXPECT_EQ(fakes.messageBoxes.Texts(),
                  std::vector<std::string>{"Not enough values (rows of data): 1 values entered, "
                                           "minimum number required = 2"});
        EXPECT_EQ(Field(d, "lineNumber"), "2");
        EXPECT_EQ(Highlighted(d), 1);
        Type(d, 2, 1, "160");
        Type(d, 2, 2, "29");
        ClickItem(d, 2);
        EXPECT_EQ(Field(d, "lineNumber"), "3");
        Ok(d);
    });
    EXPECT_EQ(Profile().FindProfileLine(1)->GetMaterialNumber(), 6);
    EXPECT_EQ(PointsOf(*Profile().FindProfileLine(1)).front(), (std::pair<double, double>{40, 31}));
    EXPECT_EQ(PointsOf(*Profile().FindProfileLine(2)), (LinePoints{{0, 30}, {160, 29}}));
}

TEST_F(LineTables, DeletingTheCurrentLineShowsTheNextOrTheNewLastAndTheLastLeavesNone) {
    RunCommand(ID_PROFILE_LINES, [&](QDialog* d) {
        // Deleting at position 0 lets the following line move up into its place and become
        // current.
        Click(d, "deleteLine");  // line 1
        EXPECT_EQ(ListTexts(d), (std::vector<std::string>{"2", "3"}));
        EXPECT_EQ(Field(d, "lineNumber"), "2");
        ClickItem(d, 1);
        Click(d, "deleteLine");  // line 3, the last
        EXPECT_EQ(Field(d, "lineNumber"), "2");
        EXPECT_EQ(Highlighted(d), 0);
        Click(d, "deleteLine");
        EXPECT_EQ(ListTexts(d), std::vector<std::string>{"<None>"});
        EXPECT_EQ(Grid(d).GetCellText(1, 1), "");
        Cancel(d);
    });
    // Even after the family was emptied in the window, Cancel leaves the three lines of the
    // example in the data set.
    EXPECT_EQ(NumbersOf(Profile()), (std::vector<int>{1, 2, 3}));
}

TEST_F(LineTables, ALineOfFifteenHundredPointsOpensWithEveryRow) {
    // X runs from 0 in steps of 0.1, so the last point, i = 1499, lies at 149.9. It is expected in
    // row 1500 because the title row takes row 0, and for the same reason the grid needs at least
    // 1501 rows.
    std::vector<s_tagTypePointXY> points;
    for (int i = 0; i < 1500; ++i) points.push_back({i * 0.1, 10});
    Profile().FindProfileLine(3)->SetPointsFromXYArray(points, 1500);
    RunCommand(ID_PROFILE_LINES, [&](QDialog* d) {
        ClickItem(d, 2);
        EXPECT_GE(Grid(d).GetRowCount(), 1501);
        EXPECT_EQ(Grid(d).GetCellText(1500, 1), "149.900000");
        Ok(d);
    });
    // OK reads the points back from the grid, so a row dropped on the way in or out would lower
    // this count.
    EXPECT_EQ(Profile().FindProfileLine(3)->NumberOfPoints(), 1500);
}

// ---- Piezometric lines

TEST_F(LineTables, AnEmptyStageTwoStartsWithLineOneAndTheUnitWeightOfWaterWhichMustBePositive) {
    std::string group;
    const QString caption = RunCommand(ID_PIEZOMETRIC_LINES_STAGE2, [&](QDialog* d) {
        group = d->findChild<QGroupBox*>("displaySelections")->title().toStdString();
        EXPECT_EQ(ListTexts(d), std::vector<std::string>{"<None>"});
        // These fields are filled although there is no line yet: 1 is the number a new line will
        // take, and 62.4 is the unit weight it starts with.
        EXPECT_EQ(Field(d, "lineNumber"), "1");
        EXPECT_EQ(Field(d, "unitWeight"), "62.4");
        // Piezometric lines have no material number, so this field must be absent from their
        // window.
        EXPECT_EQ(d->findChild<QLineEdit*>("materialNumber"), nullptr);
        Click(d, "newLine");
        EXPECT_EQ(Field(d, "description"), "Piezometric line 1");
        Type(d, 1, 1, "0");
        Type(d, 1, 2, "20");
        Type(d, 2, 1, "160");
        Type(d, 2, 2, "25");
        // Zero is refused on OK and the window stays open; the corrected 62.5 then goes through.
        // That makes exactly one message box for the whole test.
        SetField(d, "unitWeight", "0");
        testsupport::PressButton(d, QDialogButtonBox::Ok);
        EXPECT_TRUE(d->isVisible());
        SetField(d, "unitWeight", "62.5");
        Ok(d);
    });
    EXPECT_EQ(caption, "Piezometric Lines - Stage 2");
    EXPECT_EQ(group, "Display Selections for Piezometric Lines - Stage 2");
    ASSERT_EQ(fakes.messageBoxes.requests.size(), 1u);
    EXPECT_EQ(fakes.messageBoxes.requests[0].caption, "Piezometric Line Error");
    EXPECT_EQ(fakes.messageBoxes.requests[0].text,
              "Error: Bad unit weight of fluid.  Zero or negative values are not allowed for the "
              "unit weight of fluid.");
    EXPECT_EQ(Cpp_Kliven4DataSet::CurrentStage(), 2);
    const Cpp_PiezometricLine* line = DataSet().PiezometricLines(2)->FindLine(1);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->UnitWeight(), 62.5);
    EXPECT_EQ(PointsOf(*line), (LinePoints{{0, 20}, {160, 25}}));
    EXPECT_EQ(NumbersOf(*DataSet().PiezometricLines(1)), std::vector<int>{1});
}

TEST_F(LineTables, OkOnThePiezometricLinesRegeneratesTheWaterLoads) {
    Cpp_DistributedLoadData& loads = *DataSet().DistributedLoads(1);
    loads.DeleteAllPoints();
    ASSERT_TRUE(loads.SetPiezometricLine(1));
    ASSERT_TRUE(GenerateWaterLoads(DataSet(), 1, nullptr));
    const auto stresses = [&] {
        std::vector<std::pair<double, double>> values;
        for (const s_DistributedLoadPoint& p : loads.GetPoints()) values.push_back({p.x, p.normal});
        return values;
    };
    // The water table lies below the ground: no water load yet.
    ASSERT_TRUE(stresses().empty());
    RunCommand(ID_PIEZOMETRIC_LINES_STAGE1, [&](QDialog* d) {
        // Raises both points of the water line to elevation 35, above the ground at the toe.
        Type(d, 1, 2, "35");
        Type(d, 2, 2, "35");
        Ok(d);
    });
    // Ponded over the toe: 5 ft of water at 62.4.
    const auto after = stresses();
    ASSERT_FALSE(after.empty());
    // The ground at x = 0 is at 30 and the water at 35, so the pressure is 5 * 62.4 = 312.
    EXPECT_EQ(after.front(), (std::pair<double, double>{0, 5 * 62.4}));
    EXPECT_TRUE(loads.UsesPiezometricLine());
}

// ---- Reinforcement lines

TEST_F(LineTables, ReinforcementTableCarriesTheForcesAndMakesTheLargestForceTheScalesValue) {
    std::vector<std::string> titles;
    const QString caption = RunCommand(ID_REINFORCEMENT, [&](QDialog* d) {
        // Five columns instead of the three of a profile line: the longitudinal force is in column
        // 3 and the transverse force in column 4.
        for (int c = 0; c < 5; ++c) titles.push_back(Grid(d).GetCellText(0, c));
        EXPECT_EQ(d->findChild<QGroupBox*>("displaySelections")->title(),
                  "Display Selections for Reinforcement Lines");
        EXPECT_NE(d->findChild<QCheckBox*>("displayTransverseForce"), nullptr);
        EXPECT_EQ(Field(d, "maximumRotation"), "0");
        EXPECT_EQ(Grid(d).GetCellText(1, 3), "2000");
        // Raises the force at the second point above the 2000 of the first, so 3000 becomes the
        // largest force of the family.
        Type(d, 2, 3, "3000");
        SetField(d, "maximumRotation", "15");
        d->findChild<QComboBox*>("forceOption")->setCurrentIndex(1);
        Ok(d);
    });
    EXPECT_EQ(caption, "Reinforcement Lines");
    EXPECT_EQ(titles,
              (std::vector<std::string>{"Item", "X\n(ft.)", "Y\n(ft.)", "Long. Force\n(lbs/ft)",
                                        "Trans. Force\n(lbs/ft)"}));
    const Cpp_ReinforcementLine* line = DataSet().ReinforcementLines()->FindReinforcementLine(1);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetAngle(), 15);
    // The combo box counts from 0 and the stored option from 1, so index 1 is kept as option 2.
    EXPECT_EQ(line->GetForceOption(), 2);
    EXPECT_EQ(line->Description(), "Geogrid");
    EXPECT_EQ(line->GetLastPoint()->longitudinalForce, 3000);
    EXPECT_EQ(Cpp_ReinforcementLineList::LargestForce(), 3000);
    EXPECT_TRUE(Cpp_Graphics::ScaleIsStale());
    EXPECT_TRUE(frame.Doc().IsModified());
}

// ---- Every family

// With no line, what is typed into the fields is for the new line: New Line keeps a typed
// description, unit weight, material number or rotation, also after the "<None>" item is
// clicked; an untouched field left from a deleted line gives way to the new line's own values.
TEST_F(LineTables, NewLineKeepsWhatWasTypedWhileNoLineExisted) {
    // The cases share one document and run in this order. The third depends on the second, which
    // left stage 1 with a line of unit weight 63: deleting that line leaves 63 in the field, and
    // the new line takes it over. The second profile case starts from a line with material 7, yet
    // gets material 1 and its own description.
    const struct {
        int command;
        const char* field;  // the kind's attribute field typed, nullptr for none
        const char* value;
        const char* description;  // typed, nullptr for none
        const char* kept;         // the new line's description
        const char* shown;        // the attribute field after New Line
    } cases[] = {
        {ID_PIEZOMETRIC_LINES_STAGE2, "unitWeight", "62.5", "Perched water", "Perched water",
         "62.5"},
        {ID_PIEZOMETRIC_LINES_STAGE1, "unitWeight", "63", "Upper water table", "Upper water table",
         "63"},
        // The unit weight of the line deleted stays, the description does not.
        {ID_PIEZOMETRIC_LINES_STAGE1, nullptr, nullptr, nullptr, "Piezometric line 1", "63"},
        {ID_PROFILE_LINES, "materialNumber", "7", "Soft clay", "Soft clay", "7"},
        {ID_PROFILE_LINES, nullptr, nullptr, nullptr, "Profile line 1", "1"},
        {ID_REINFORCEMENT, "maximumRotation", "5", "Geotextile", "Geotextile", "5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.command << " " << (c.description ? c.description : ""));
        RunCommand(c.command, [&](QDialog* d) {
            Click(d, "deleteAllLines");
            // Inside the callback a failed ASSERT leaves the callback only, not the test.
            ASSERT_EQ(ListTexts(d), std::vector<std::string>{"<None>"});
            if (c.field) SetField(d, c.field, c.value);
            if (c.description) SetField(d, "description", c.description);
            // Clicking the placeholder changes no line, and it must not reset the fields typed
            // just before.
            ClickItem(d, 0);
            Click(d, "newLine");
            EXPECT_EQ(ListTexts(d), std::vector<std::string>{"1"});
            EXPECT_EQ(Field(d, "description").toStdString(), c.kept);
            // A case that types no attribute still checks one: the material number for profile
            // lines, otherwise the unit weight. No reinforcement case comes without a field, so
            // the fallback does not need its rotation.
            const char* attribute = c.field                         ? c.field
                                    : c.command == ID_PROFILE_LINES ? "materialNumber"
                                                                    : "unitWeight";
            EXPECT_EQ(Field(d, attribute).toStdString(), c.shown);
            // Two points are the minimum for a line to be stored, so OK can close the window.
            Type(d, 1, 1, "0");
            Type(d, 1, 2, "20");
            Type(d, 2, 1, "160");
            Type(d, 2, 2, "25");
            // Reinforcement rows also have the two force columns, which are filled with zeros for
            // both points.
            if (c.command == ID_REINFORCEMENT)
                for (int row = 1; row <= 2; ++row)
                    for (int col = 3; col <= 4; ++col) Type(d, row, col, "0");
            Ok(d);
        });
        // The kinds of line are looked up in different lists, but the description can be read
        // through their common base class.
        const Cpp_Line* line = nullptr;
        if (c.command == ID_PROFILE_LINES)
            line = Profile().FindProfileLine(1);
        else if (c.command == ID_REINFORCEMENT)
            line = DataSet().ReinforcementLines()->FindReinforcementLine(1);
        else
            line = DataSet()
                       .PiezometricLines(c.command == ID_PIEZOMETRIC_LINES_STAGE2 ? 2 : 1)
                       ->FindLine(1);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->Description(), c.kept);
    }
}

// ---- Tool buttons

TEST_F(LineTables, ShiftAndCtrlOnTheLineToolsOpenTheirTablesOnTheirStages) {
    const struct {
        int tool;
        Qt::KeyboardModifiers keys;
        const char* caption;  // the window shown, "" for none
        bool switched;        // the tool is switched
    } cases[] = {
        {ID_ENTER_PROFILE_LINES, Qt::ShiftModifier, "Profile Lines", false},
        {ID_ENTER_PROFILE_LINES, Qt::ControlModifier, "", true},
        {ID_ENTER_PIEZOMETRIC_LINES, Qt::ShiftModifier, "Piezometric Lines - Stage 1", false},
        {ID_ENTER_PIEZOMETRIC_LINES, Qt::ControlModifier, "Piezometric Lines - Stage 2", false},
        {ID_ENTER_REINFORCEMENT_LINES, Qt::ShiftModifier, "Reinforcement Lines", false},
        // The tool's first use shows its options window.
        {ID_ENTER_REINFORCEMENT_LINES, Qt::ControlModifier, "Reinforcement Data Entry Options",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        // Stays empty when no window opens, which is what a case with the caption "" expects.
        QString caption;
        // The handler has to be in place before the click: a modal window keeps the click from
        // returning until it is closed, and the handler closes it by Cancel.
        if (*c.caption)
            testsupport::WhenModal([&](QWidget* modal) {
                caption = modal->windowTitle();
                Cancel(static_cast<QDialog*>(modal));
            });
        frame.show();
        // Read before the click, so a case that does not switch tools can be compared with the
        // mode it started from.
        const int before = frame.GetEditMode();
        QTest::mouseClick(frame.MainToolBar()->widgetForAction(frame.Action(c.tool)),
                          Qt::LeftButton, c.keys);
        EXPECT_EQ(caption.toStdString(), c.caption);
        EXPECT_EQ(frame.GetEditMode(), c.switched ? app::EditModeForCommand(c.tool) : before);
        // A plain click on the selection tool, so no key stays held for what follows.
        QTest::mouseClick(frame.MainToolBar()->widgetForAction(frame.Action(ID_SELECT_ITEMS)),
                          Qt::LeftButton);
    }
    // The windows were cancelled and changing tools is not an edit, so the document must still
    // count as unmodified.
    EXPECT_FALSE(frame.Doc().IsModified());
}

}  // namespace
