// Nails and geogrids within the user's reach: the "Nails and Geogrids" submenu of Data with the
// windows, the placing tools and the two generations, and the two tool-bar buttons.

#include "app/main_frame.h"
#include "app/tool_bars.h"
#include "core/command_ids.h"
#include "core/units.h"
#include "dialogs/list_box.h"
#include "editing/base/edit_modes.h"
#include "frame_on_example.h"
#include "loads/geogrid_data.h"
#include "loads/loads_data.h"
#include "loads/loads_test_support.h"
#include "model/data_set.h"
#include "model/writer.h"

#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolTip>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

class NailsAndGeogridsMenu : public testsupport::FrameOnExample {
protected:
    QMenu* Submenu() const { return frame.findChild<QMenu*>("nailsAndGeogrids"); }
    QAction* Item(const QString& text) const {
        for (QAction* a : Submenu()->actions())
            if (a->text() == text) return a;
        ADD_FAILURE() << "no item " << text.toStdString();
        return nullptr;
    }
};

TEST_F(NailsAndGeogridsMenu, DataHoldsTheSubmenuWithItsCommandsInOrder) {
    QMenu* submenu = Submenu();
    ASSERT_NE(submenu, nullptr);
    QMenu* data = nullptr;
    for (QAction* a : frame.menuBar()->actions())
        if (a->text() == "Data") data = a->menu();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->actions().contains(submenu->menuAction()));
    EXPECT_EQ(submenu->title(), "Nails and Geogrids");
    QStringList items;
    std::vector<int> ids;
    for (QAction* a : submenu->actions())
        if (!a->isSeparator()) items << a->text();
    EXPECT_EQ(items, (QStringList{"Define Nail Properties", "Nail Layouts", "Enter Nail Data",
                                  "Generate Reinforcement for Nails", "Define Geogrid Properties",
                                  "Geogrid Layouts", "Individual Geogrids", "Enter Geogrid Data",
                                  "Generate Reinforcement for Geogrids"}));
    const int expected[] = {ID_DEFINE_NAIL_PROPERTIES,
                            ID_NAIL_LAYOUTS,
                            ID_ENTER_NAIL_DATA,
                            ID_GENERATE_NAIL_REINFORCEMENT,
                            ID_DEFINE_GEOGRID_PROPERTIES,
                            ID_GEOGRID_LAYOUTS,
                            ID_INDIVIDUAL_GEOGRIDS,
                            ID_ENTER_GEOGRID_DATA,
                            ID_GENERATE_GEOGRID_REINFORCEMENT};
    for (int id : expected) EXPECT_TRUE(submenu->actions().contains(frame.Action(id))) << id;
}

// Each window opens from its item; Cancel leaves the document as it was.
TEST_F(NailsAndGeogridsMenu, EachWindowOpensFromItsItem) {
    OpenExample("reinforced_embankment.preinput-kliven");
    for (const char* text : {"Define Nail Properties", "Nail Layouts", "Define Geogrid Properties",
                             "Geogrid Layouts", "Individual Geogrids"}) {
        SCOPED_TRACE(text);
        QAction* item = Item(text);
        ASSERT_NE(item, nullptr);
        bool opened = false;
        testsupport::WhenModal([&](QWidget* modal) {
            opened = qobject_cast<QDialog*>(modal) != nullptr;
            if (auto* d = qobject_cast<QDialog*>(modal))
                d->reject();
            else
                modal->close();
        });
        item->trigger();
        EXPECT_TRUE(opened);
        EXPECT_FALSE(frame.Doc().IsModified());
    }
}

// The two generations of the sample problem, each from its item: the nails' lines, then the
// geogrids' lines in place of all others.
TEST_F(NailsAndGeogridsMenu, TheGenerationsMakeTheReinforcementLines) {
    OpenExample("reinforced_embankment.preinput-kliven");
    ScriptedGenerationDialogs dialogs;
    dialogs.geogridOptions.stopIfNotDeveloped = false;
    const Cpp_ReinforcementLineList& lines = DataSet().Loads().reinforcement;

    fakes.messageBoxes.answers.push_back(platform::BoxResult::No);  // keep the file's line
    Item("Generate Reinforcement for Nails")->trigger();
    EXPECT_EQ(dialogs.nailUnitRuns, 1);
    ASSERT_EQ(lines.Count(), 5);
    EXPECT_EQ(lines.FindLine(5)->Description(), "Nail number 4");
    EXPECT_TRUE(frame.Doc().IsModified());

    frame.Doc().SetModifiedFlag(false);
    fakes.messageBoxes.answers.push_back(platform::BoxResult::Yes);  // replace them
    Item("Generate Reinforcement for Geogrids")->trigger();
    ASSERT_EQ(lines.Count(), 4);
    EXPECT_EQ(lines.FindLine(1)->Description(), "Goegrid number 1");
    EXPECT_TRUE(frame.Doc().IsModified());
}

// Regression: in an SI document the nails' units window opened with Meters and Pounds, a pair
// that never generates, so OK ended in "... are not compatible." It opens with Meters and
// Newtons, and OK as it opens generates the lines.
TEST_F(NailsAndGeogridsMenu, NailGenerationInAnSIDocumentGeneratesOnOk) {
    std::string text =
        testsupport::ReadFile(testsupport::ExamplesDir() / "reinforced_embankment.preinput-kliven");
    text.replace(text.find("ENGlish units"), 13, "SI units");
    example = dir.Path() / "si.preinput-kliven";
    testsupport::WriteFile(example, text);
    ASSERT_TRUE(frame.FileOpen(example));
    dialogs::RegisterDialogWindows(&frame);
    QStringList units;
    testsupport::WhenModal([&](QWidget* d) {
        for (const char* name : {"lengthUnit", "forceUnit"})
            units << d->findChild<QComboBox*>(name)->currentText();
        testsupport::PressButton(d, QDialogButtonBox::Ok);
    });
    fakes.messageBoxes.answers.push_back(platform::BoxResult::No);  // keep the file's line
    Item("Generate Reinforcement for Nails")->trigger();
    EXPECT_EQ(units, (QStringList{"Meters", "Newtons"}));
    EXPECT_EQ(DataSet().Loads().reinforcement.Count(), 5);
    EXPECT_EQ(fakes.messageBoxes.requests.size(), 1u)
        << testing::PrintToString(fakes.messageBoxes.Texts());
}

// The REI block of a file's text, from its command line to the blank line that ends it.
std::string ReinforcementBlock(const std::string& text) {
    const std::size_t start = text.find("REInforcement");
    if (start == std::string::npos) return {};
    const std::size_t end = text.find("\n\n\n", start);
    return text.substr(start, end == std::string::npos ? end : end + 3 - start);
}

// The numbers of the point lines of the block's first line.
std::vector<std::vector<double>> FirstLinePoints(const std::string& block) {
    std::istringstream in(block);
    std::string line;
    std::getline(in, line);  // the command
    std::getline(in, line);  // the first line's header
    std::vector<std::vector<double>> points;
    while (std::getline(in, line) && !line.empty()) {
        std::vector<double> values;
        for (const QString& word : QString::fromStdString(line).split(' ', Qt::SkipEmptyParts))
            values.push_back(word.toDouble());
        points.push_back(values);
    }
    return points;
}

// The lines a generation makes hold the numbers the computation input writes of them
// (coordinates with at least 9 decimals, forces with the force decimals): the Reinforcement
// table shows those numbers, and the saved document writes what the computation input writes
// (27.000000000, not 27.00000000000003).
TEST_F(NailsAndGeogridsMenu, GeneratedLinesHoldTheNumbersTheComputationInputWrites) {
    OpenExample("reinforced_embankment.preinput-kliven");
    ScriptedGenerationDialogs dialogs;
    dialogs.geogridOptions.stopIfNotDeveloped = false;
    for (const char* item :
         {"Generate Reinforcement for Nails", "Generate Reinforcement for Geogrids"}) {
        SCOPED_TRACE(item);
        fakes.messageBoxes.answers.push_back(platform::BoxResult::Yes);  // replace the lines
        Item(item)->trigger();
        ASSERT_TRUE(frame.FileSave());
        const std::filesystem::path input = dir.Path() / "computation.input-kliven";
        ASSERT_TRUE(WriteInputFileTo(DataSet(), false, input));
        const std::string written = ReinforcementBlock(testsupport::ReadFile(input));
        EXPECT_EQ(ReinforcementBlock(testsupport::ReadFile(example)), written);
        std::vector<std::vector<double>> shown;
        RunCommand(ID_REINFORCEMENT, [&](QDialog* d) {
            const auto& grid = Grid(d);
            for (int r = 1; r < grid.GetRowCount() && !grid.GetCellText(r, 1).empty(); ++r) {
                std::vector<double> values;
                for (int c = 1; c <= 4; ++c)
                    values.push_back(QString::fromStdString(grid.GetCellText(r, c)).toDouble());
                shown.push_back(values);
            }
            Cancel(d);
        });
        EXPECT_GE(shown.size(), 2u);
        EXPECT_EQ(shown, FirstLinePoints(written));
    }
}

// The placing tools: from the menu and from their tool-bar buttons, now shown.
TEST_F(NailsAndGeogridsMenu, ThePlacingToolsComeFromTheMenuAndTheButtons) {
    OpenExample("reinforced_embankment.preinput-kliven");
    frame.resize(1800, 800);  // every tool-bar button in view
    frame.show();
    for (int id : {ID_ENTER_NAIL_DATA, ID_ENTER_GEOGRID_DATA}) {
        EXPECT_TRUE(frame.Action(id)->isVisible()) << id;
        QWidget* button = frame.MainToolBar()->widgetForAction(frame.Action(id));
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isVisible()) << id;
    }
    Item("Enter Nail Data")->trigger();
    EXPECT_EQ(frame.GetEditMode(), EditModeNails);
    EXPECT_TRUE(frame.DialogBar(app::BarNails)->isVisible());
    EXPECT_TRUE(frame.Action(ID_ENTER_NAIL_DATA)->isChecked());

    QTest::mouseClick(frame.MainToolBar()->widgetForAction(frame.Action(ID_ENTER_GEOGRID_DATA)),
                      Qt::LeftButton);
    EXPECT_EQ(frame.GetEditMode(), EditModeGeogrids);
    EXPECT_TRUE(frame.DialogBar(app::BarGeogrids)->isVisible());
    EXPECT_FALSE(frame.DialogBar(app::BarNails)->isVisible());
    EXPECT_TRUE(frame.Action(ID_ENTER_GEOGRID_DATA)->isChecked());
    EXPECT_FALSE(frame.Action(ID_ENTER_NAIL_DATA)->isChecked());
}

// The cells of a row of a list, blanks trimmed; and whether each cell, drawn from its tab stop,
// ends before the next column's (the last before the list's edge).
std::vector<std::string> Cells(const dialogs::CmListBox* list, int row) {
    std::vector<std::string> cells;
    for (const QString& cell : QString::fromStdString(list->RowText(row)).split('\t'))
        cells.push_back(cell.trimmed().toStdString());
    return cells;
}
bool CellsInView(const dialogs::CmListBox* list, int row) {
    const QStringList cells = QString::fromStdString(list->RowText(row)).split('\t');
    std::vector<int> starts = list->TabStops();
    if (starts.size() + 1 != static_cast<std::size_t>(cells.size())) return false;
    starts.insert(starts.begin(), 2);
    const QFontMetrics metrics(list->font());
    for (int i = 0; i < cells.size(); ++i) {
        const int end = i + 1 < cells.size() ? starts[i + 1] : list->viewport()->width();
        if (starts[i] + metrics.horizontalAdvance(cells[i]) > end) return false;
    }
    return true;
}

// Every column of the row laid out whole: each cell drawn in a span that lies within its
// heading's rectangle (in the viewport), a blank character before the next heading, all inside
// the list, and showing its whole text; but for the column `elided`, whose cell ends in "..."
// and has its whole text as tool tip.
void ExpectColumnsWhole(const dialogs::CmListBox* list, int row, int elided = -1) {
    const QFontMetrics metrics(list->font());
    const std::vector<std::string> cells = Cells(list, row);
    ASSERT_EQ(static_cast<int>(cells.size()), list->ColumnCount());
    int previousRight = 0;
    for (int c = 0; c < list->ColumnCount(); ++c) {
        SCOPED_TRACE(c);
        const QWidget* heading = list->ColumnHeading(c);
        const QRect rect(list->viewport()->mapFromGlobal(heading->mapToGlobal(QPoint(0, 0))),
                         heading->size());
        const auto [left, width] = list->CellSpan(c);
        const std::string& whole = cells[static_cast<std::size_t>(c)];
        EXPECT_GE(rect.left(), previousRight);
        EXPECT_GE(left, rect.left());
        EXPECT_LE(left + width + metrics.averageCharWidth(), rect.left() + rect.width());
        EXPECT_LE(rect.left() + rect.width(), list->viewport()->width());
        if (c == elided) {
            EXPECT_TRUE(list->ShownCell(row, c).endsWith(QChar(0x2026)));
            EXPECT_EQ(list->CutCellTip(row, left).toStdString(), whole);
            const QPoint at(left + width / 2, list->visualItemRect(list->item(row)).center().y());
            QHelpEvent tip(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
            QApplication::sendEvent(list->viewport(), &tip);
            EXPECT_EQ(QToolTip::text().toStdString(), whole);
            QToolTip::hideText();
        } else {
            EXPECT_EQ(list->ShownCell(row, c).toStdString(), whole);
            EXPECT_LE(metrics.horizontalAdvance(QString::fromStdString(whole)), width);
            EXPECT_EQ(list->CutCellTip(row, left).toStdString(), "");
        }
        previousRight = rect.left() + rect.width();
    }
}

// Regression: with a long grid-type name and meters the layout list showed its last column as
// "...", values under the wrong headings and run into their units ("10.50Meters"), and the
// individual list ran two headings together ("Length (ft.)Type"). Now, for a long name in each
// length unit (the layout's own; the unit system's for the individual grids), every column of a
// row is whole under its heading at the windows' opening size; a name longer than a text column
// elides with its whole text as tool tip. X-Grid at Slope Face shows the x worked out from the
// face and takes neither the focus nor typing.
TEST_F(NailsAndGeogridsMenu, GeogridListsFitALongNameInEveryLengthUnit) {
    OpenExample("reinforced_embankment.preinput-kliven");
    const std::string name = "PET geogrid Tult 80 kN/m";
    const std::string longer =
        "Polyester geogrid, ultimate strength 80 kN/m, PVC coated, roll 5.2 m";
    struct Case {
        int unit;
        const std::string& name;
        const char* word;
        const char* heading;
    };
    const Case cases[] = {
        {LengthFeet, name, "Feet", "Elevation (Y) (ft.)"},
        {LengthInches, name, "Inches", "Elevation (Y) (in.)"},
        {LengthMillimeters, name, "Millimeters", "Elevation (Y) (mm.)"},
        {LengthCentimeters, name, "Centimeters", "Elevation (Y) (cm.)"},
        {LengthMeters, name, "Meters", "Elevation (Y) (m.)"},
        {LengthMeters, longer, "Meters", "Elevation (Y) (m.)"},
    };
    Cpp_GeogridData& grids = *DataSet().Geogrids();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word + (" " + c.name));
        const bool elides = c.name == longer;
        grids.Properties()[0].name = c.name;
        const int u = c.unit;
        grids.Layouts()[0] = {0, {10.5, u}, {12, u}, {12, u}, {1.2, u}, 5};
        SetUnitSystem(UnitSystemOther);
        SetOtherUnits(u, u <= LengthInches ? ForcePounds : ForceNewtons);
        int opened = 0;
        testsupport::WhenModal([&](QWidget* d) {
            ++opened;
            const auto* list = d->findChild<dialogs::CmListBox*>("layouts");
            EXPECT_EQ(Cells(list, 0),
                      (std::vector<std::string>{c.name, "10.50", c.word, "12.00", "12.00", c.word,
                                                "1.200", c.word, "5"}));
            ExpectColumnsWhole(list, 0, elides ? 0 : -1);
            static_cast<QDialog*>(d)->reject();
        });
        Item("Geogrid Layouts")->trigger();
        testsupport::WhenModal([&](QWidget* d) {
            ++opened;
            const auto* list = d->findChild<dialogs::CmListBox*>("geogrids");
            EXPECT_EQ(list->ColumnHeading(0)->property("text").toString().toStdString(), c.heading);
            // The face rises from (40, 30) to (80, 50).
            testsupport::Retype(d->findChild<QLineEdit*>("y"), "40");
            testsupport::Retype(d->findChild<QLineEdit*>("length"), "20");
            QTest::mouseClick(d->findChild<QPushButton*>("add"), Qt::LeftButton);
            EXPECT_EQ(Cells(list, 0),
                      (std::vector<std::string>{"40.00", "60.00", "20.00", c.name, "Left"}));
            ExpectColumnsWhole(list, 0, elides ? 3 : -1);
            auto* xFace = d->findChild<QLineEdit*>("xFace");
            xFace->setFocus();
            QTest::keyClicks(xFace, "7");
            EXPECT_NE(d->focusWidget(), xFace);
            EXPECT_EQ(xFace->text(), "60");
            static_cast<QDialog*>(d)->reject();
        });
        Item("Individual Geogrids")->trigger();
        EXPECT_EQ(opened, 2);
    }
}

// "Geo-Grid Layout" on the sample: every column of a row in view under its heading, the unit
// after each value; a row added and then clicked is the chosen layout, with Change Layout and
// Delete Layout enabled, also after Delete All.
TEST_F(NailsAndGeogridsMenu, GeogridLayoutRowsShowEveryColumnAndAClickedRowIsChosen) {
    OpenExample("reinforced_embankment.preinput-kliven");
    for (const bool deleteAllFirst : {false, true}) {
        SCOPED_TRACE(deleteAllFirst ? "after Delete All" : "after the sample's layout");
        bool opened = false;
        testsupport::WhenModal([&](QWidget* d) {
            opened = true;
            auto* list = d->findChild<dialogs::CmListBox*>("layouts");
            const auto press = [d](const char* name) {
                QTest::mouseClick(d->findChild<QPushButton*>(name), Qt::LeftButton);
            };
            const auto click = [list](int row) {
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualItemRect(list->item(row)).center());
            };
            const auto enabled = [d](const char* name) {
                return d->findChild<QPushButton*>(name)->isEnabled();
            };
            auto* low = d->findChild<QLineEdit*>("lowLength");
            EXPECT_EQ(Cells(list, 0),
                      (std::vector<std::string>{"Uniaxial grid", "32.00", "Feet", "40.00", "40.00",
                                                "Feet", "4.000", "Feet", "4"}));
            EXPECT_TRUE(CellsInView(list, 0));
            if (deleteAllFirst) press("deleteAll");
            const int added = list->DataRowCount();
            testsupport::Retype(low, "30");
            press("addLayout");
            ASSERT_EQ(list->DataRowCount(), added + 1);
            EXPECT_EQ(Cells(list, added)[3], "30.00");
            EXPECT_TRUE(CellsInView(list, added));
            click(added);
            EXPECT_TRUE(enabled("changeLayout"));
            EXPECT_TRUE(enabled("deleteLayout"));
            EXPECT_EQ(low->text(), "30");
            if (!deleteAllFirst) {
                click(0);
                EXPECT_EQ(low->text(), "40");
            }
            static_cast<QDialog*>(d)->reject();
        });
        Item("Geogrid Layouts")->trigger();
        EXPECT_TRUE(opened);
    }
}

// "Individual Geogrids" on the sample: the numbers' headings carry the length unit, every column
// of a row is in view under its heading, and a row clicked with the mouse is the chosen grid,
// its values in the fields and Delete enabled.
TEST_F(NailsAndGeogridsMenu, IndividualGeogridRowsShowEveryColumnAndAClickedRowIsChosen) {
    OpenExample("reinforced_embankment.preinput-kliven");
    bool opened = false;
    testsupport::WhenModal([&](QWidget* d) {
        opened = true;
        auto* list = d->findChild<dialogs::CmListBox*>("geogrids");
        auto* y = d->findChild<QLineEdit*>("y");
        QStringList headings;
        for (const QLabel* label : d->findChildren<QLabel*>()) headings << label->text();
        for (const char* heading : {"Elevation (Y) (ft.)", "X at Face (ft.)", "Length (ft.)"})
            EXPECT_TRUE(headings.contains(heading)) << heading;
        // The face rises from (40, 30) to (80, 50).
        for (const auto& [level, length] : {std::pair{"40", "20"}, {"34", "25"}}) {
            testsupport::Retype(y, level);
            testsupport::Retype(d->findChild<QLineEdit*>("length"), length);
            QTest::mouseClick(d->findChild<QPushButton*>("add"), Qt::LeftButton);
        }
        ASSERT_EQ(list->DataRowCount(), 2);
        EXPECT_EQ(Cells(list, 0),
                  (std::vector<std::string>{"34.00", "48.00", "25.00", "Uniaxial grid", "Left"}));
        EXPECT_EQ(Cells(list, 1),
                  (std::vector<std::string>{"40.00", "60.00", "20.00", "Uniaxial grid", "Left"}));
        for (const int row : {0, 1}) EXPECT_TRUE(CellsInView(list, row)) << row;
        for (const int row : {1, 0}) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(row)).center());
            EXPECT_EQ(y->text().toStdString(), row == 0 ? "34" : "40");
            EXPECT_TRUE(d->findChild<QPushButton*>("delete")->isEnabled());
        }
        static_cast<QDialog*>(d)->reject();
    });
    Item("Individual Geogrids")->trigger();
    EXPECT_TRUE(opened);
}

}  // namespace
