// What a table cell, a bar field or a dialog field shows of a stored number, and what it stores of
// a typed one: the column's decimals where they show the value exactly, else the value's shortest
// exact text, and always the whole text typed. Walked over every kind of window through its real
// widgets: the Data-menu tables on a problem read from a file, the tables of the material, analysis
// and pore-pressure windows, the tools' bars, a dialog's fields.

#include "analysis/analysis_computation_data.h"
#include "app/draw_view.h"
#include "app/drawing_view.h"
#include "app/frame_on_example.h"
#include "core/preferences.h"
#include "dialogs/data_exchange.h"
#include "dialogs/dialog_bar_widget.h"
#include "dialogs/interpolation_grid_dialog.h"
#include "dialogs/optional_analysis_sheet.h"
#include "dialogs/radius_group.h"
#include "editing/bars/interpolation_bar.h"
#include "editing/bars/line_entry_bars.h"
#include "editing/bars/load_bars.h"
#include "editing/bars/nail_geogrid_bars.h"
#include "editing/selection/selection_commands.h"
#include "editing/selection/selection_list.h"
#include "loads/distributed_load_data.h"
#include "loads/line_load.h"
#include "loads/nail_data.h"
#include "porepressure/interpolation_data.h"
#include "profile/material_properties.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// The example problem with distributed loads and a line load whose numbers the tables' decimals
// (stresses 1, coordinates 6, forces 2, angles 2) do not show exactly, as are a point of the first
// profile line and of the noncircular surface, and the shift direction of another.
const char* const kLoads = "DIStributed load data follow -\n"
                           "  0 40 250.25 0.04   20 40 250.25 0.04\n"
                           "\n"
                           "LINe load data follow -\n"
                           "  1 10.1234567 40 0 -2000.125 1\n"
                           "\n";

// Opens a copy of the example problem whose numbers need more decimals than the columns have, and
// offers the ways into its windows. OpenTable serves tables opened directly by a command,
// OpenAnalysisInput those behind the main analysis window; ShowAndType does the reading and typing
// in a grid.
class StoredNumbers : public testsupport::FrameOnExample {
protected:
    void SetUp() override {
        std::string text =
            testsupport::ReadFile(testsupport::ExamplesDir() / "embankment_noncircular_search"
                                                               ".preinput-kliven");
        // The loads go in just before the analysis section. If that heading were not found, insert
        // would throw std::out_of_range instead of building a wrong file.
        text.insert(text.find("ANAlysis"), kLoads);
        // Replace changes the first match only. The new x has seven decimals, one more than the
        // six of a coordinate column, so padding to the column's decimals would lose its last
        // digit.
        Replace(text, "20.000000           40.000000", "20.1234567 40");
        Replace(text, "30.000000        27.000000", "30.1234567 27");
        // A shift direction of 90.125 needs three decimals where the column has two.
        Replace(text, "22.000000       90.00", "22 90.125");
        // Pointing example at the changed copy matters later too: the save in the big test writes
        // to this path and the text is read back from it.
        example = dir.Path() / "loads.preinput-kliven";
        // The stream is a temporary, so it is closed at the end of this statement and the text is
        // on disk before FileOpen reads it.
        std::ofstream(example) << text;
        ASSERT_TRUE(frame.FileOpen(example));
        frame.Doc().SetModifiedFlag(false);
        dialogs::RegisterDialogWindows(&frame);
    }

    // The item selected on the shown frame and nudged right by 0.125 with the arrow key.
    void NudgeRight(const Cpp_Selection& item) {
        app::InitializeView(frame.View()->ViewWindow());
        frame.resize(900, 650);
        frame.show();
        // A failure here returns from this helper only. The tests notice it again, because they
        // assert the item's new position straight after the call.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        frame.EnterSelectMode();
        GetCurrentSelection().AddCopy(item);
        // The step of 0.125 is a binary fraction, so sums such as 10 + 0.125 are exact and the
        // tests can compare positions with ==.
        frame.Tools().Tool<SelectionNudge>().NudgeOptions() = {2, 0.125};
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        // sendEvent handles the key before returning and needs no keyboard focus, so the item has
        // moved by the time the helper ends.
        QApplication::sendEvent(frame.View(), &press);
    }
    // The texts of the bar's fields.
    std::vector<std::string> BarTexts(std::initializer_list<int> ids) {
        std::vector<std::string> texts;
        // The search covers the whole frame and takes the first match, so an id must name an
        // existing line edit and belong to one bar only; a missing one would dereference null.
        for (int id : ids)
            texts.push_back(
                frame.findChild<QLineEdit*>(QString("c%1").arg(id))->text().toStdString());
        return texts;
    }
    // Columns 1 to 4 of a row of the table the command opens.
    std::vector<std::string> TableRow(int command, int row) {
        std::vector<std::string> texts;
        // Closing with Cancel keeps this a pure reading: the data compared with the bar is not
        // rewritten by the table.
        RunCommand(command, [&](QDialog* d) {
            for (int col = 1; col <= 4; ++col) texts.push_back(Grid(d).GetCellText(row, col));
            Cancel(d);
        });
        return texts;
    }

    static void Replace(std::string& text, const std::string& from, const std::string& to) {
        const std::size_t at = text.find(from);
        // Without this check a missing text would make replace throw. The assertion leaves only
        // Replace, so SetUp carries on, but the failure names the text that was not found.
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    }

    // Runs the action on the modal window of that name once it is up (after any other).
    static void WhenNamed(const QString& name, const std::function<void(QDialog*)>& action) {
        // The callback runs after WhenNamed has returned, so timer, name and action are captured
        // by value.
        QTimer* timer = testsupport::NewModalTimer();
        QObject::connect(timer, &QTimer::timeout, [timer, name, action] {
            auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // Another modal window, or none yet, just means waiting for the next tick, 10 ms
            // later.
            if (!modal || modal->objectName() != name) return;
            // Stopped before the action runs, because the action may open further windows whose
            // event loops would let the timer fire again on the same dialog.
            timer->stop();
            // The timer cannot be deleted outright inside its own signal, so its deletion is left
            // to the event loop.
            timer->deleteLater();
            action(modal);
        });
        timer->start(10);
    }
    // Ctrl+A confirmed in its main window, then the action in the input window of that name.
    void OpenAnalysisInput(const QString& name, const std::function<void(QDialog*)>& action) {
        // Set by the inner action; without it, a window that did not appear would leave the
        // action's checks unrun and the test none the wiser.
        bool reached = false;
        WhenNamed("analysisMainDialog", [&](QDialog* d) {
            // Armed before OK is pressed, since that press is what brings up the input window.
            // Capturing by reference holds because OnCommand returns only after both windows are
            // done.
            WhenNamed(name, [&](QDialog* input) {
                reached = true;
                action(input);
            });
            testsupport::PressButton(d, QDialogButtonBox::Ok);
        });
        frame.OnCommand(ID_ANALYSIS_COMPUTATION);
        EXPECT_TRUE(reached) << name.toStdString();
    }
    // The texts of cells (row, column) of a table; then `typed` goes into its cells, and what they
    // show then goes to typedShown.
    struct Cell {
        // Rows and columns count from 1 for the data, so row 1 is the first stored point. In lists
        // of cells to read, the text is left empty and ignored.
        int row, col;
        QString text;
    };
    static std::vector<std::string> ShowAndType(gridctrl::GridCtrlWidget* widget,
                                                const std::vector<Cell>& shown,
                                                const std::vector<Cell>& typed,
                                                std::vector<std::string>* typedShown);

    // The same in the table the command opens; then OK is pressed.
    std::vector<std::string> OpenTable(int command, const std::vector<Cell>& shown,
                                       const std::vector<Cell>& typed,
                                       std::vector<std::string>* typedShown) {
        std::vector<std::string> texts;
        RunCommand(command, [&](QDialog* d) {
            // The texts are taken while the window is up; OK then stores the typed values, so the
            // caller can look at the model as soon as OpenTable returns.
            texts = ShowAndType(Table(d), shown, typed, typedShown);
            Ok(d);
        });
        return texts;
    }
};

// Reads the whole shown list before typing, so one cell may be in both lists: the noncircular
// table's cell (3, 3) is read as 90.125 and then overtyped with 45.125. Typed texts are appended
// to typedShown, which must not be null when there is something to type.
std::vector<std::string> StoredNumbers::ShowAndType(gridctrl::GridCtrlWidget* widget,
                                                    const std::vector<Cell>& shown,
                                                    const std::vector<Cell>& typed,
                                                    std::vector<std::string>* typedShown) {
    std::vector<std::string> texts;
    gridctrl::CGridCtrl& grid = widget->Grid();
    for (const Cell& c : shown) texts.push_back(grid.GetCellText(c.row, c.col));
    for (const Cell& c : typed) {
        testsupport::TypeIntoCell(widget, c.row, c.col, c.text);
        // Read back from the grid after the edit, so this is the cell's own rendering of the
        // entry, not the text that was sent.
        typedShown->push_back(grid.GetCellText(c.row, c.col));
    }
    return texts;
}

// The table of every kind of window: what each shows of the stored values, what each shows of the
// texts typed, and the values held after OK.
TEST_F(StoredNumbers, EveryCellAndFieldShowsAndStoresTheWholeNumber) {
    using Strings = std::vector<std::string>;
    // One window's results. The texts are compared with the table near the end of the test, while
    // held and expected are both filled here and compared with each other.
    struct Row {
        const char* window;
        Strings shownStored, shownTyped;
        std::vector<double> held, expected;
    };
    std::vector<Row> rows;

    // Distributed loads, stage 1: stresses with 1 decimal.
    {
        Strings typedShown;
        // Rows 1 and 2 are the points from the file, rows 3 and 4 new ones. One decimal cannot
        // show 250.25 or 12.34, and would turn 0.04 into 0.0, so these must appear whole; the x of
        // 20 fits and shows as 20.000000.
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
        // Gives normal and shear point by point, so two stored and two typed points make eight
        // numbers.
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
        // Column 3 is the horizontal force and column 4 the vertical one. Both 0.125 and -2000.125
        // have a third decimal that the column's two would drop.
        Strings shown = OpenTable(32788, {{1, 1, ""}, {1, 4, ""}}, {{1, 3, "0.125"}}, &typedShown);
        std::vector<double> held;
        for (const auto& load : DataSet().LineLoads(1)->Loads())
            held.insert(held.end(), {load->X(), load->horizontal, load->vertical});
        rows.push_back({"line loads", shown, typedShown, held, {10.1234567, 0.125, -2000.125}});
    }
    // The slope, from the profile lines: coordinates with 6 decimals.
    {
        Strings typedShown;
        // The same cell is read first, as 0.000000, and then overtyped with eight decimals.
        Strings shown = OpenTable(32792, {{1, 1, ""}}, {{1, 1, "0.12345678"}}, &typedShown);
        const auto points = testsupport::PointsOf(DataSet().SlopeGeometry().GetSlopeLine());
        rows.push_back({"slope", shown, typedShown, {points.at(0).first}, {0.12345678}});
    }
    // A profile line: coordinates with 6 decimals.
    {
        Strings typedShown;
        Strings shown =
            OpenTable(ID_PROFILE_LINES, {{2, 1, ""}}, {{3, 1, "45.12345678"}}, &typedShown);
        // Table row 2 is point index 1, which must still hold the 20.1234567 from the file after
        // OK; row 3 is index 2 and holds the typed number. The untouched point shows that OK does
        // not round what was merely displayed.
        const auto points = testsupport::PointsOf(*DataSet().ProfileLines().FindProfileLine(1));
        rows.push_back({"profile",
                        shown,
                        typedShown,
                        {points.at(1).first, points.at(2).first},
                        {20.1234567, 45.12345678}});
    }
    // A material's lateral unit weights: coordinates with 6 decimals, unit weights with 2.
    {
        Cpp_MaterialStageData& stage =
            DataSet().MaterialData().GetMaterialList().FindMaterial(1)->Stage(1);
        // Set in the model before the command, because the window takes its table from there when
        // it opens.
        stage.SetUnitWeightOption(Cpp_MaterialStageData::UnitWeightLateral);
        stage.SetLateralUnitWeights({{10.1234567, 125.125}, {50, 120}});
        Strings shown, typedShown;
        RunCommand(ID_MATERIALS_STAGE1, [&](QDialog* d) {
            shown = ShowAndType(d->findChild<gridctrl::GridCtrlWidget*>("unitWeightTable"),
                                {{1, 1, ""}, {1, 2, ""}},
                                {{2, 1, "50.12345678"}, {2, 2, "120.125"}}, &typedShown);
            Ok(d);
        });
        // The first pair was only shown and the second overtyped in both columns, so one row
        // covers keeping and storing.
        std::vector<double> held;
        for (const s_LateralUnitWeight& p : stage.GetLateralUnitWeights())
            held.insert(held.end(), {p.x, p.unitWeight});
        rows.push_back(
            {"material", shown, typedShown, held, {10.1234567, 125.125, 50.12345678, 120.125}});
    }
    // The noncircular surface: coordinates with 6 decimals, shift directions with 2.
    {
        Strings shown, typedShown;
        OpenAnalysisInput("noncircularSearchDialog", [&](QDialog* d) {
            // Cell (2, 1) is only read, (4, 1) only typed, and (3, 3) both. A table row is one
            // more than the index in Points(), which is why p.at(3) below is row 4.
            shown = ShowAndType(d->findChild<gridctrl::GridCtrlWidget*>("points"),
                                {{2, 1, ""}, {3, 3, ""}}, {{4, 1, "70.12345678"}, {3, 3, "45.125"}},
                                &typedShown);
            testsupport::PressButton(d, QDialogButtonBox::Ok);
        });
        const auto& p = DataSet().AnalysisComputationData()->GetNoncircularPointList().Points();
        rows.push_back({"noncircular",
                        shown,
                        typedShown,
                        {p.at(1).X(), p.at(2).GetShiftAngleDegrees(), p.at(3).X()},
                        {30.1234567, 45.125, 70.12345678}});
    }
    // The pore-pressure points to interpolate: coordinates with 6 decimals, pressures with 1.
    {
        s_InterpolationTable table;
        // The fields are x, y, pressure and material. The pressure 0.04 would read 0.0 with one
        // decimal; the last point supplies cells to overtype.
        table.points = {{10.1234567, 20, 100.25, 1}, {30, 20, 0.04, 1}, {20, 40, 50, 1}};
        // Built directly on a table instead of through a command, so the result is taken from
        // dialog.Table() after OK and no data set is involved.
        dialogs::InterpolationTableDialog dialog(table, nullptr);
        dialog.show();
        Strings typedShown;
        const Strings shown = ShowAndType(dialog.findChild<gridctrl::GridCtrlWidget*>("table"),
                                          {{1, 1, ""}, {1, 3, ""}, {2, 3, ""}},
                                          {{3, 1, "20.12345678"}, {3, 3, "12.34"}}, &typedShown);
        testsupport::PressButton(&dialog, QDialogButtonBox::Ok);
        std::vector<double> held;
        for (const InterpolationPtType& p : dialog.Table().points)
            held.insert(held.end(), {p.x, p.value});
        rows.push_back({"interpolation",
                        shown,
                        typedShown,
                        held,
                        {10.1234567, 100.25, 30, 0.04, 20.12345678, 12.34}});
    }
    // The analysis data's variable crack depths: coordinates and depths with 6 decimals.
    {
        s_CrackPageType page;
        page.option = 1;
        page.variable = true;
        // The depth 5.04 fits in six decimals and is shown padded as 5.040000, while 10.1234567
        // does not fit and is shown in its shortest form.
        page.points = {{10.1234567, 5.04}, {20, 5.25}};
        double unitWeightOfWater = 62.4;
        QWidget parent;
        // This is a page without an OK button of its own, so ReadForOk does the storing, into
        // page. The parent widget owns it and, being declared later than page, is destroyed first.
        auto* crack =
            new dialogs::CmSubcommandCrackAndWater(page, unitWeightOfWater, false, &parent);
        parent.show();
        Strings typedShown;
        const Strings shown =
            ShowAndType(crack->findChild<gridctrl::GridCtrlWidget*>("pointTable"),
                        {{1, 1, ""}, {1, 2, ""}}, {{2, 2, "5.12345678"}}, &typedShown);
        EXPECT_TRUE(crack->ReadForOk());
        std::vector<double> held;
        for (const s_tagTypePointXY& p : page.points) held.insert(held.end(), {p.x, p.y});
        rows.push_back(
            {"crack depths", shown, typedShown, held, {10.1234567, 5.04, 20, 5.12345678}});
    }

    // Saved, the file holds the numbers read and typed, whole.
    frame.OnCommand(ID_FILE_SAVE);
    // Read before the circle part below changes the shape, while the analysis section still
    // describes the noncircular surface whose lines are looked for.
    const std::string saved = testsupport::ReadFile(example);
    // The leading line break ties each match to the start of a line, and the spaces are part of
    // the check. Numbers that fit are padded, such as 40.000000; those that do not are written
    // whole, such as 20.1234567.
    for (const char* line : {"\n          30.000000      40.000000          12.34           0.25\n"
                             "          45.000000      25.000000          12.36           0.04\n",
                             "\n                    20.1234567           40.000000\n",
                             "\n                   45.12345678           25.000000\n",
                             "\n               30.1234567        27.000000",
                             "\n              70.12345678        24.000000"})
        EXPECT_NE(saved.find(line), std::string::npos) << line << " in\n" << saved;

    // The radius of an individual circle tangent to an irregular line: coordinates with 6
    // decimals.
    {
        Cpp_AnalysisComputationData& analysis = *DataSet().AnalysisComputationData();
        analysis.SetCircular(true);
        // Together with the circular shape, this mode makes the main analysis window lead on to
        // the individual-circle dialog awaited below.
        analysis.SetMode(Cpp_AnalysisComputationData::kIndividual);
        analysis.SetRadiusOption(2);
        const std::vector<s_tagTypePointXY> tangent = {{1.1234567, 2}, {30, 4.5}};
        // Takes a pointer and a count, so the 2 has to match the number of points in tangent.
        analysis.GetTangentLine()->SetIrregularPoints(tangent.data(), 2);
        Strings shown, typedShown;
        OpenAnalysisInput("individualCircleDialog", [&](QDialog* d) {
            testsupport::Retype(d->findChild<QLineEdit*>("centreX"), "5");
            testsupport::Retype(d->findChild<QLineEdit*>("centreY"), "40");
            // The grid is looked up inside the radius group, so another table in the dialog could
            // not be taken for it. Cell (1, 1) is the first point's x, cell (2, 2) the second
            // point's y.
            shown = ShowAndType(
                d->findChild<dialogs::RadiusGroup*>()->findChild<gridctrl::GridCtrlWidget*>(),
                {{1, 1, ""}}, {{2, 2, "4.12345678"}}, &typedShown);
            testsupport::PressButton(d, QDialogButtonBox::Ok);
        });
        const auto& points = analysis.GetTangentLine()->Points();
        rows.push_back({"radius",
                        shown,
                        typedShown,
                        {points.at(0).x, points.at(1).y},
                        {1.1234567, 4.12345678}});
    }

    // The line-load tool's bar.
    {
        // The bar is declared before the widget that works on it, so the widget is destroyed
        // first; the later blocks keep this order.
        CmDialogBarLineLoadTool bar;
        dialogs::DialogBarWidget window(bar, nullptr);
        bar.SetEntryOption(1);
        // The literal has more digits than a double holds. The shortest text that reads back as
        // the same value is 10.123456789012346, and that is what the field must show.
        bar.SetPoint(10.1234567890123456, 40);
        auto* x = window.findChild<QLineEdit*>("c1940");
        auto* y = window.findChild<QLineEdit*>("c1942");
        const std::string shownX = x->text().toStdString();
        // The typed text stays in the field with its surplus digits, while the stored number is
        // the double nearest to it, the same one the literal in the expected list gives.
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
    // The profile, pore-pressure point, distributed-load and nail tools' bars: what each shows of
    // a stored point, and what it reads of a value typed.
    {
        const auto texts = [](const QWidget& window, std::initializer_list<int> ids) {
            Strings texts;
            for (int id : ids)
                texts.push_back(
                    window.findChild<QLineEdit*>(QString("c%1").arg(id))->text().toStdString());
            return texts;
        };
        // Returns the text it was given rather than the field's, so for these bars the typed
        // number is judged by what the bar reads back into held.
        const auto retype = [](const QWidget& window, int id, const char* text) {
            testsupport::Retype(window.findChild<QLineEdit*>(QString("c%1").arg(id)), text);
            return Strings{text};
        };
        {
            using B = CmDialogBarProfileTool;
            B bar;
            dialogs::DialogBarWidget window(bar, nullptr);
            bar.SetEntryOption(1);
            bar.SetPoint(20.1234567, 40);
            // The whole number 40 is shown here without padding, unlike the 40.000000 of the
            // distributed-load bar.
            const Strings shown = texts(window, {B::IdX, B::IdY});
            const Strings typed = retype(window, B::IdY, "40.12345678");
            double x = 0, y = 0;
            EXPECT_TRUE(bar.GetPoint(x, y));
            rows.push_back({"profile bar", shown, typed, {x, y}, {20.1234567, 40.12345678}});
        }
        {
            using B = CmDialogBarInterpolationTool;
            B bar;
            dialogs::DialogBarWidget window(bar, nullptr);
            bar.SetEntryOption(1);
            // The arguments are point number, x, y, material and value, the order in which
            // GetPointData hands them back.
            bar.SetPointData(1, 10.1234567, 20, 1, 100.25);
            const Strings shown = texts(window, {B::IdX, B::IdY, B::IdValue});
            const Strings typed = retype(window, B::IdValue, "0.04123");
            int number = 0, material = 0;
            double x = 0, y = 0, value = 0;
            EXPECT_TRUE(bar.GetPointData(number, x, y, material, value));
            rows.push_back({"interpolation bar", shown, typed, {x, value}, {10.1234567, 0.04123}});
        }
        {
            using B = CmDialogBarDistributedLoad;
            B bar;
            dialogs::DialogBarWidget window(bar, nullptr);
            bar.SetEntryOption(1);
            bar.SetLoadData(10.1234567, 40, 250.25, 0.04);
            const Strings shown = texts(window, {B::IdX, B::IdY, B::IdNormal, B::IdShear});
            // Only the normal stress is retyped; x and shear must come back from their displayed
            // texts unchanged, which shows that displaying them lost nothing.
            const Strings typed = retype(window, B::IdNormal, "12.34");
            double x = 0, y = 0, normal = 0, shear = 0;
            EXPECT_TRUE(bar.GetLoadData(x, y, normal, shear));
            rows.push_back({"distributed-load bar",
                            shown,
                            typed,
                            {x, normal, shear},
                            {10.1234567, 12.34, 0.04}});
        }
        {
            using B = CmDialogBarNailsTool;
            B bar;
            dialogs::DialogBarWidget window(bar, nullptr);
            bar.SetEntryOption(1);
            Cpp_IndividualNail nail;
            nail.headY = 20.1234567;
            nail.length = 10;
            nail.inclination = 15.125;
            nail.horizontalSpacing = 1.5;
            bar.SetFromNail(nail);
            // Length 10 and spacing 1.5 show as 10.000 and 1.500, while the head's seven decimals
            // appear whole.
            const Strings shown =
                texts(window, {B::IdY, B::IdLength, B::IdInclination, B::IdSpacing});
            // Five decimals go into a field that showed three, and the length must be held as
            // 10.12345.
            const Strings typed = retype(window, B::IdLength, "10.12345");
            double y = 0, length = 0, inclination = 0, spacing = 0;
            int type = 0;
            bool left = false;
            EXPECT_TRUE(bar.GetNailData(y, length, inclination, type, left, spacing));
            rows.push_back({"nail bar",
                            shown,
                            typed,
                            {y, length, inclination},
                            {20.1234567, 10.12345, 15.125}});
        }
    }
    // A dialog's fields, with decimals and without.
    {
        // The sum 0.1 + 0.2 is not the double nearest to 0.3: its shortest exact text is
        // 0.30000000000000004, so a field that rounds would be caught.
        double withDecimals = 250.25, without = 0.1 + 0.2, typed = 0;
        QWidget dialog;
        auto* a = new QLineEdit(&dialog);
        auto* b = new QLineEdit(&dialog);
        auto* c = new QLineEdit(&dialog);
        dialogs::DataExchange dx(&dialog);
        dx.Number(a, withDecimals, Cpp_KlivenSettings::StressDecimals());
        dx.Number(b, without);
        dx.Number(c, typed, 1);
        // Must come before the retyping, because it writes the variables' values into the fields
        // and would put the starting 0 over the 12.34.
        dx.ToWidgets();
        testsupport::Retype(c, "12.34");
        const Strings shown = {a->text().toStdString(), b->text().toStdString()};
        // Reads all three fields back, including the two not retyped, so those variables also
        // prove that text and number convert both ways without loss.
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

    // Holds the texts alone; the two number lists stay empty because each measured row already
    // carries its own. Entries are matched by position, so they must follow the order of the
    // push_back calls above.
    const std::vector<Row> expected = {
        {"distributed loads",
         {"250.25", "0.04", "20.000000"},
         {"30.000000", "40.000000", "12.34", "0.25", "45.000000", "25.000000", "12.36", "0.04"},
         {},
         {}},
        {"line loads", {"10.1234567", "-2000.125"}, {"0.125"}, {}, {}},
        {"slope", {"0.000000"}, {"0.12345678"}, {}, {}},
        {"profile", {"20.1234567"}, {"45.12345678"}, {}, {}},
        {"material", {"10.1234567", "125.125"}, {"50.12345678", "120.125"}, {}, {}},
        {"noncircular", {"30.1234567", "90.125"}, {"70.12345678", "45.125"}, {}, {}},
        {"interpolation", {"10.1234567", "100.25", "0.04"}, {"20.12345678", "12.34"}, {}, {}},
        {"crack depths", {"10.1234567", "5.040000"}, {"5.12345678"}, {}, {}},
        {"radius", {"1.1234567"}, {"4.12345678"}, {}, {}},
        {"line-load bar", {"10.123456789012346"}, {"40.12345678901234567"}, {}, {}},
        {"profile bar", {"20.1234567", "40"}, {"40.12345678"}, {}, {}},
        {"interpolation bar", {"10.1234567", "20", "100.25"}, {"0.04123"}, {}, {}},
        {"distributed-load bar", {"10.1234567", "40.000000", "250.25", "0.04"}, {"12.34"}, {}, {}},
        {"nail bar", {"20.1234567", "10.000", "15.125", "1.500"}, {"10.12345"}, {}, {}},
        {"dialog fields", {"250.25", "0.30000000000000004"}, {"12.34"}, {}, {}},
    };
    // The loop indexes both lists with the same i, so a differing length has to stop the test
    // here.
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].shownStored, expected[i].shownStored) << rows[i].window;
        EXPECT_EQ(rows[i].shownTyped, expected[i].shownTyped) << rows[i].window;
        // Compared as exact doubles without tolerance, since a difference in the last digit is
        // just what this test looks for.
        EXPECT_EQ(rows[i].held, rows[i].expected) << rows[i].window;
    }
    // No window may have complained about a typed number or asked about its precision along the
    // way.
    EXPECT_TRUE(fakes.messageBoxes.requests.empty())
        << testing::PrintToString(fakes.messageBoxes.Texts());
}

// A selected line load nudged with an arrow key: its bar shows the values it moved to as the
// line-load table shows them, the coordinates with their 6 decimals, the forces with 2.
TEST_F(StoredNumbers, TheLineLoadBarShowsANudgedLoadAsTheTableDoes) {
    // Load number 1 comes from the file, so this is the second load and is found in row 2 of the
    // table.
    Cpp_LineLoad* load = DataSet().LineLoads(1)->AddByComponents(2, 10, 40, 0.5, -2000.125);
    Cpp_Selection item;
    item.SetLoadPointItem(&DataSet(), 1, SEL_LINE_LOAD, load);
    NudgeRight(item);
    // 10 + 0.125 is exact. Asserting it first keeps a nudge that did not happen from looking like
    // a display error.
    ASSERT_EQ(load->X(), 10.125);
    using B = CmDialogBarLineLoadTool;
    // Read before the table is opened, so the bar's texts are those the nudge alone produced.
    const std::vector<std::string> bar = BarTexts({B::IdX, B::IdY, B::IdFirst, B::IdSecond});
    const std::vector<std::string> table = TableRow(32788, 2);
    // 0.5 fits in two decimals and is padded to 0.50, whereas -2000.125 does not fit and is shown
    // whole.
    EXPECT_EQ(bar, (std::vector<std::string>{"10.125000", "40.000000", "0.50", "-2000.125"}));
    EXPECT_EQ(bar, table);
}

}  // namespace

namespace {

// A selected distributed-load point nudged with an arrow key: its bar shows the point it moved to
// as the distributed-load table shows it, the coordinates with their 6 decimals, the stresses
// with 1.
TEST_F(StoredNumbers, TheDistributedLoadBarShowsANudgedPointAsTheTableDoes) {
    // The first point of the inserted loads, at x 0 and y 40 with stresses 250.25 and 0.04.
    Cpp_DistributedLoadPoint* point = DataSet().DistributedLoads(1)->GetFirstListItem();
    Cpp_Selection item;
    // The item refers to the point itself along with its stage, so the nudge moves the model's
    // point and the pointer can be checked afterwards.
    item.SetLoadPointItem(&DataSet(), 1, SEL_LOAD_POINT, point);
    NudgeRight(item);
    ASSERT_EQ(point->X(), 0.125);
    using B = CmDialogBarDistributedLoad;
    const std::vector<std::string> bar = BarTexts({B::IdX, B::IdY, B::IdNormal, B::IdShear});
    // The first list item is row 1 of the table, whose four columns are x, y, normal and shear, in
    // the same order as the bar's ids above.
    const std::vector<std::string> table = TableRow(ID_DISTRIBUTED_LOADS_STAGE1, 1);
    EXPECT_EQ(bar, (std::vector<std::string>{"0.125000", "40.000000", "250.25", "0.04"}));
    // The literal texts pin the format, and this comparison ties the bar to the table.
    EXPECT_EQ(bar, table);
}

}  // namespace
