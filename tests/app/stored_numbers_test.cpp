// What a table cell, a bar field or a dialog field shows of a stored number, and what it stores of
// a typed one: the column's decimals where they show the value exactly, else the value's shortest
// exact text, and always the whole text typed. Walked over every kind of window through its real
// widgets: the Data-menu tables on a problem read from a file, a tool bar, a dialog's fields.

#include "app/draw_view.h"
#include "app/drawing_view.h"
#include "app/frame_on_example.h"
#include "core/preferences.h"
#include "dialogs/data_exchange.h"
#include "dialogs/dialog_bar_widget.h"
#include "editing/bars/load_bars.h"
#include "editing/selection/selection_commands.h"
#include "editing/selection/selection_list.h"
#include "loads/distributed_load_data.h"
#include "loads/line_load.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// The example problem with distributed loads and a line load whose numbers the tables' decimals
// (stresses 1, coordinates 6, forces 2) do not show exactly.
const char* const kLoads = "DIStributed load data follow -\n"
                           "  0 40 250.25 0.04   20 40 250.25 0.04\n"
                           "\n"
                           "LINe load data follow -\n"
                           "  1 10.1234567 40 0 -2000.125 1\n"
                           "\n";

class StoredNumbers : public testsupport::FrameOnExample {
protected:
    void SetUp() override {
        std::string text =
            testsupport::ReadFile(testsupport::ExamplesDir() / "embankment_noncircular_search"
                                                               ".preinput-kliven");
        text.insert(text.find("ANAlysis"), kLoads);
        example = dir.Path() / "loads.preinput-kliven";
        std::ofstream(example) << text;
        ASSERT_TRUE(frame.FileOpen(example));
        frame.Doc().SetModifiedFlag(false);
        dialogs::RegisterDialogWindows(&frame);
    }

    // The texts of cells (row, column) of the table the command opens; then `typed` goes into its
    // cells and OK is pressed.
    struct Cell {
        int row, col;
        QString text;
    };
    std::vector<std::string> OpenTable(int command, const std::vector<Cell>& shown,
                                       const std::vector<Cell>& typed,
                                       std::vector<std::string>* typedShown) {
        std::vector<std::string> texts;
        RunCommand(command, [&](QDialog* d) {
            for (const Cell& c : shown) texts.push_back(Grid(d).GetCellText(c.row, c.col));
            for (const Cell& c : typed) {
                Type(d, c.row, c.col, c.text);
                typedShown->push_back(Grid(d).GetCellText(c.row, c.col));
            }
            Ok(d);
        });
        return texts;
    }
};

// The table of every kind of window: what each shows of the stored values, what each shows of the
// texts typed, and the values held after OK.
TEST_F(StoredNumbers, EveryCellAndFieldShowsAndStoresTheWholeNumber) {
    using Strings = std::vector<std::string>;
    struct Row {
        const char* window;
        Strings shownStored, shownTyped;
        std::vector<double> held, expected;
    };
    std::vector<Row> rows;

    // Distributed loads, stage 1: stresses with 1 decimal.
    {
        Strings typedShown;
        Strings shown = OpenTable(32786, {{1, 3, ""}, {1, 4, ""}, {2, 1, ""}},
                                  {{3, 1, "30"},
                                   {3, 2, "40"},
                                   {3, 3, "12.34"},
                                   {3, 4, "0.25"},
                                   {4, 1, "45"},
                                   {4, 2, "25"},
                                   {4, 3, "12.36"},
                                   {4, 4, "0.04"}},
                                  &typedShown);
        std::vector<double> held;
        for (const auto& p : DataSet().DistributedLoads(1)->GetPoints())
            held.insert(held.end(), {p.normal, p.shear});
        rows.push_back({"distributed loads",
                        shown,
                        typedShown,
                        held,
                        {250.25, 0.04, 250.25, 0.04, 12.34, 0.25, 12.36, 0.04}});
    }
    // Line loads, stage 1: coordinates with 6 decimals, forces with 2.
    {
        Strings typedShown;
        Strings shown = OpenTable(32788, {{1, 1, ""}, {1, 4, ""}}, {{1, 3, "0.125"}}, &typedShown);
        std::vector<double> held;
        for (const auto& load : DataSet().LineLoads(1)->Loads())
            held.insert(held.end(), {load->X(), load->horizontal, load->vertical});
        rows.push_back({"line loads", shown, typedShown, held, {10.1234567, 0.125, -2000.125}});
    }
    // The slope, from the profile lines: coordinates with 6 decimals.
    {
        Strings typedShown;
        Strings shown = OpenTable(32792, {{1, 1, ""}}, {{1, 1, "0.12345678"}}, &typedShown);
        const auto points = testsupport::PointsOf(DataSet().SlopeGeometry().GetSlopeLine());
        rows.push_back({"slope", shown, typedShown, {points.at(0).first}, {0.12345678}});
    }
    // The line-load tool's bar.
    {
        CmDialogBarLineLoadTool bar;
        dialogs::DialogBarWidget window(bar, nullptr);
        bar.SetEntryOption(1);
        bar.SetPoint(10.1234567890123456, 40);
        auto* x = window.findChild<QLineEdit*>("c1940");
        auto* y = window.findChild<QLineEdit*>("c1942");
        const std::string shownX = x->text().toStdString();
        testsupport::Retype(y, "40.12345678901234567");
        double heldX = 0, heldY = 0, first = 0, second = 0;
        int form = 0;
        EXPECT_TRUE(bar.GetLineLoadData(heldX, heldY, first, second, form));
        rows.push_back({"line-load bar",
                        {shownX},
                        {y->text().toStdString()},
                        {bar.x_, bar.y_},
                        {10.1234567890123456, 40.12345678901234567}});
    }
    // A dialog's fields, with decimals and without.
    {
        double withDecimals = 250.25, without = 0.1 + 0.2, typed = 0;
        QWidget dialog;
        auto* a = new QLineEdit(&dialog);
        auto* b = new QLineEdit(&dialog);
        auto* c = new QLineEdit(&dialog);
        dialogs::DataExchange dx(&dialog);
        dx.Number(a, withDecimals, Cpp_KlivenSettings::StressDecimals());
        dx.Number(b, without);
        dx.Number(c, typed, 1);
        dx.ToWidgets();
        testsupport::Retype(c, "12.34");
        const Strings shown = {a->text().toStdString(), b->text().toStdString()};
        EXPECT_TRUE(dx.FromWidgets());
        rows.push_back({"dialog fields",
                        shown,
                        {c->text().toStdString()},
                        {withDecimals, without, typed},
                        {
                            250.25,
                            0.1 + 0.2,
                            12.34,
                        }});
    }

    const std::vector<Row> expected = {
        {"distributed loads",
         {"250.25", "0.04", "20.000000"},
         {"30.000000", "40.000000", "12.34", "0.25", "45.000000", "25.000000", "12.36", "0.04"},
         {},
         {}},
        {"line loads", {"10.1234567", "-2000.125"}, {"0.125"}, {}, {}},
        {"slope", {"0.000000"}, {"0.12345678"}, {}, {}},
        {"line-load bar", {"10.123456789012346"}, {"40.12345678901234567"}, {}, {}},
        {"dialog fields", {"250.25", "0.30000000000000004"}, {"12.34"}, {}, {}},
    };
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].shownStored, expected[i].shownStored) << rows[i].window;
        EXPECT_EQ(rows[i].shownTyped, expected[i].shownTyped) << rows[i].window;
        EXPECT_EQ(rows[i].held, rows[i].expected) << rows[i].window;
    }
    EXPECT_TRUE(fakes.messageBoxes.requests.empty());

    // Saved, the file holds the numbers typed, whole.
    frame.OnCommand(ID_FILE_SAVE);
    const std::string saved = testsupport::ReadFile(example);
    const std::string typedLines =
        "\n          30.000000      40.000000          12.34           0.25\n"
        "          45.000000      25.000000          12.36           0.04\n";
    EXPECT_NE(saved.find(typedLines), std::string::npos) << saved;
}

// A selected line load nudged with an arrow key: its bar shows the values it moved to as the
// line-load table shows them, the coordinates with their 6 decimals, the forces with 2.
TEST_F(StoredNumbers, TheLineLoadBarShowsANudgedLoadAsTheTableDoes) {
    Cpp_LineLoad* load = DataSet().LineLoads(1)->AddByComponents(2, 10, 40, 0.5, -2000.125);
    app::InitializeView(frame.View()->ViewWindow());
    frame.resize(900, 650);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    frame.EnterSelectMode();
    Cpp_Selection item;
    item.SetLoadPointItem(&DataSet(), 1, SEL_LINE_LOAD, load);
    GetCurrentSelection().AddCopy(item);
    NudgeOptions() = {2, 0.125};
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(frame.View(), &press);
    ASSERT_EQ(load->X(), 10.125);

    std::vector<std::string> bar;
    for (int id : {CmDialogBarLineLoadTool::IdX, CmDialogBarLineLoadTool::IdY,
                   CmDialogBarLineLoadTool::IdFirst, CmDialogBarLineLoadTool::IdSecond})
        bar.push_back(frame.findChild<QLineEdit*>(QString("c%1").arg(id))->text().toStdString());
    std::vector<std::string> table;
    RunCommand(32788, [&](QDialog* d) {
        for (int col = 1; col <= 4; ++col) table.push_back(Grid(d).GetCellText(2, col));
        Cancel(d);
    });
    EXPECT_EQ(bar, (std::vector<std::string>{"10.125000", "40.000000", "0.50", "-2000.125"}));
    EXPECT_EQ(bar, table);
}

}  // namespace
