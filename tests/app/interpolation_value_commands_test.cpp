// The edit menu on a selected interpolation point: "Edit Values" in the "Edit Value" window
// (pressures, or total heads once "Display / Edit Heads" switched the data set to heads), and
// the view's message that shows or hides the interpolation value labels.

#include "app/drawing_view.h"
#include "app/main_frame.h"
#include "core/command_ids.h"
#include "core/string_table.h"
#include "dialogs/dialog_bar_widget.h"
#include "dialogs/status_text.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/input/view_menus.h"
#include "editing/input/view_selection.h"
#include "editing/selection/selection.h"
#include "editing/selection/selection_information.h"
#include "editing/selection/selection_list.h"
#include "editing/tools/interpolation_tool.h"
#include "frame_on_example.h"
#include "model/data_set.h"
#include "porepressure/interpolation_data.h"
#include "porepressure/vertex.h"
#include "resources/string_table_resource.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {

class InterpolationValueCommands : public testsupport::FrameOnExample {
protected:
    // Selects the stage-1 pressure point at (x, y) of the example, opened afresh.
    void SelectPressurePoint(double x = 0.0, double y = 16.0) {
        if (example.empty()) {
            OpenExample("interpolated_pressures.preinput-kliven");
        } else {
            frame.Doc().SetModifiedFlag(false);
            ASSERT_TRUE(frame.FileOpen(example));
        }
        set = nullptr;
        vertex = nullptr;
        for (const auto& s : DataSet().InterpolationData(1)->DataSets())
            if (s->Kind() == 1) set = s.get();
        ASSERT_NE(set, nullptr);
        for (Cpp_VERTEX* v = set->GetVertexList().First(); v; v = v->Next())
            if (v->X() == x && v->Y() == y) vertex = v;
        ASSERT_NE(vertex, nullptr);
        s_SelectionReferences refs;
        refs.ref1 = set;
        refs.ref2 = vertex;
        refs.x = vertex->X();
        refs.y = vertex->Y();
        GetCurrentSelection().Clear();
        GetCurrentSelection().AddItem(&DataSet(), 1, SEL_PRESSURE_POINT, refs);
    }
    // "Edit Values": the window's caption and label; the text typed (none: the text left as
    // shown), then OK or Cancel.
    std::pair<QString, QString> EditValue(const QString& typed, bool ok, QString* shown = nullptr) {
        QString label;
        const QString caption = RunCommand(ID_EDIT_VALUES, [&](QDialog* d) {
            auto* text = d->findChild<QLabel*>("label");
            auto* edit = d->findChild<QLineEdit*>("value");
            if (!text || !edit) {
                ADD_FAILURE() << "no label or value field";
                Cancel(d);
                return;
            }
            label = text->text();
            if (shown) *shown = edit->text();
            if (!typed.isNull()) edit->setText(typed);
            if (ok)
                Ok(d);
            else
                Cancel(d);
        });
        return {caption, label};
    }
    // Enter in the select mode after the bar's fields were typed into (field id, text).
    void EnterInBar(const std::vector<std::pair<int, const char*>>& typed) {
        GetCurrentSelection().GetNth(1)->UpdateToolBars(TheToolBars());  // as a click on it does
        for (const auto& [field, text] : typed)
            TheToolBars().interpolation.Controls().SetText(field, text);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(frame.View(), &enter);
    }
    // The lines of the information window that hold the text (begin with it, when atStart).
    std::vector<std::string> InfoLinesWith(const std::string& part, bool atStart = false) const {
        std::vector<std::string> lines;
        std::istringstream dump(fakes.infoWindow.Dump());
        for (std::string line; std::getline(dump, line);) {
            const std::size_t at = line.find(part);
            if (at == 0 || (at != std::string::npos && !atStart)) lines.push_back(line);
        }
        return lines;
    }
    Cpp_InterpolationDataSet* set = nullptr;
    Cpp_VERTEX* vertex = nullptr;
};

TEST_F(InterpolationValueCommands, EditValuesTakesAPressureOrAHead) {
    SelectPressurePoint();
    const double gammaW = Cpp_InterpolationData::UnitWeightOfWater();

    // Cancel leaves the point and the document alone.
    EXPECT_EQ(EditValue("1", false),
              std::make_pair(QString("Edit Value"), QString("Pore water pressure (psf):")));
    EXPECT_EQ(vertex->FirstValue(), 748.8);
    EXPECT_FALSE(frame.Doc().IsModified());

    EditValue("500", true);
    EXPECT_EQ(vertex->FirstValue(), 500.0);
    EXPECT_DOUBLE_EQ(vertex->SecondValue(), 16.0 + 500.0 / gammaW);
    EXPECT_TRUE(frame.Doc().IsModified());

    // Heads: the same point is edited as its total head.
    frame.Doc().SetModifiedFlag(false);
    frame.OnCommand(ID_EDIT_HEADS);
    EXPECT_TRUE(set->GetOptionFlag());
    EXPECT_TRUE(frame.Doc().IsModified());
    QString shown;
    EXPECT_EQ(EditValue("30", true, &shown).second, "Total hydraulic head (ft.):");
    EXPECT_NEAR(shown.toDouble(), 16.0 + 500.0 / gammaW, 0.01);
    EXPECT_EQ(vertex->SecondValue(), 30.0);
    EXPECT_DOUBLE_EQ(vertex->FirstValue(), gammaW * (30.0 - 16.0));
    frame.OnCommand(ID_EDIT_HEADS);
    EXPECT_FALSE(set->GetOptionFlag());
}

TEST_F(InterpolationValueCommands, TheEditMenuOfAPressurePointOffersBoth) {
    SelectPressurePoint();
    std::vector<int> ids;
    for (const s_MenuEntry& e : EditContextMenu(GetCurrentSelection())) ids.push_back(e.id);
    EXPECT_NE(std::find(ids.begin(), ids.end(), ID_EDIT_VALUES), ids.end());
    EXPECT_NE(std::find(ids.begin(), ids.end(), ID_EDIT_HEADS), ids.end());
}

// Without a selected interpolation point neither command does anything.
TEST_F(InterpolationValueCommands, WithoutAnInterpolationPointNothingHappens) {
    OpenExample("interpolated_pressures.preinput-kliven");
    // A window that opened would be closed by this watch (and noted).
    bool opened = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened = true;
            modal->close();
        }
    });
    watch.start(10);
    frame.OnCommand(ID_EDIT_VALUES);
    frame.OnCommand(ID_EDIT_HEADS);
    watch.stop();
    EXPECT_FALSE(opened);
    EXPECT_FALSE(frame.Doc().IsModified());
}

// After "Edit Values" and "Display / Edit Heads" the point's bar, the status line and the
// information window show what the point now holds, and Enter in the select mode afterwards
// keeps it (it wrote the bar's old value back).
TEST_F(InterpolationValueCommands, TheBarTheStatusLineAndTheInformationShowTheNewValue) {
    // The select prompt ends with a text of the program's string table, as it does at start-up.
    std::string error;
    ASSERT_TRUE(resources::LoadStringTable(error)) << error;
    struct Unload {
        ~Unload() { ResetStringTable(); }
    } unload;
    SelectPressurePoint();
    frame.EnterSelectMode();
    const Cpp_Selection& point = *GetCurrentSelection().GetNth(1);
    point.UpdateToolBars(TheToolBars());  // as a click on it does
    ShowSelectionPrompt(GetCurrentSelection());
    CmDialogBarInterpolationTool& bar = TheToolBars().interpolation;
    const auto barValue = [&] {
        double value = 0;
        EXPECT_TRUE(bar.GetValue(value));
        return value;
    };
    const auto status = [&] { return fakes.statusLine.Text(); };
    const auto shows = [](const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    };
    ASSERT_EQ(barValue(), 748.8);
    ASSERT_TRUE(shows(status(), "748.8")) << status();

    EditValue("700", true);
    ASSERT_EQ(vertex->FirstValue(), 700.0);
    EXPECT_EQ(barValue(), 700.0);
    EXPECT_TRUE(shows(status(), "700")) << status();
    EXPECT_FALSE(shows(status(), "748.8")) << status();
    const std::string info = fakes.infoWindow.Dump();
    EXPECT_TRUE(shows(info, "Pressure: 700.0 - Selected point")) << info;

    // Heads: the bar's box is ticked, its label and value are the head's; and back.
    frame.OnCommand(ID_EDIT_HEADS);
    ASSERT_TRUE(set->GetOptionFlag());
    EXPECT_TRUE(bar.IsHeadChecked());
    EXPECT_EQ(frame.DialogBarWindow(BarInterpolation)->Text(bar.IdValueLabel), "Total head:");
    EXPECT_NEAR(barValue(), vertex->SecondValue(), 1e-9);  // as the box writes it
    frame.OnCommand(ID_EDIT_HEADS);
    ASSERT_FALSE(set->GetOptionFlag());
    EXPECT_FALSE(bar.IsHeadChecked());
    EXPECT_EQ(frame.DialogBarWindow(BarInterpolation)->Text(bar.IdValueLabel),
              "Pore water pressure:");
    EXPECT_EQ(barValue(), 700.0);

    // Enter takes the bar's values into the point: the new one.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(frame.View(), &enter);
    double stored = 0;
    for (const auto& p : set->Points())
        if (p.X() == 0.0 && p.Y() == 16.0) stored = p.Value();
    EXPECT_EQ(stored, 700.0);
}

// Enter in the select mode on a pressure point (point 23 at (100, 22), pressure 524.2) takes the
// bar's X, Y and value, the value a total head while the set shows heads. Fields left as the bar
// showed them change nothing: not the point, not the modified mark, not the triangulation, and
// the point stays selected.
TEST_F(InterpolationValueCommands, EnterStoresAHeadAsAHeadAndNothingWhenNothingChanged) {
    const double gammaW = Cpp_InterpolationData::UnitWeightOfWater();
    const double head = 22.0 + 524.2 / gammaW;
    struct Case {
        const char* name;
        bool heads;
        int field;  // the bar's field typed into (0: none)
        const char* typed;
        double x, y, pressure;
    };
    using Bar = CmDialogBarInterpolationTool;
    const Case cases[] = {
        {"heads, nothing typed", true, 0, "", 100, 22, 524.2},
        {"pressures, nothing typed", false, 0, "", 100, 22, 524.2},
        {"heads, a head typed", true, Bar::IdValue, "31", 100, 22, gammaW * (31 - 22)},
        {"pressures, a pressure typed", false, Bar::IdValue, "600", 100, 22, 600},
        {"heads, X typed", true, Bar::IdX, "101", 101, 22, 524.2},
        {"heads, Y typed", true, Bar::IdY, "23", 100, 23, gammaW * (head - 23)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SelectPressurePoint(100, 22);
        frame.EnterSelectMode();
        if (c.heads) frame.OnCommand(ID_EDIT_HEADS);
        ASSERT_EQ(set->GetOptionFlag(), c.heads);
        GetCurrentSelection().GetNth(1)->UpdateToolBars(TheToolBars());  // as a click on it does
        frame.Doc().SetModifiedFlag(false);
        CmDialogBarInterpolationTool& bar = TheToolBars().interpolation;
        if (c.field != 0) bar.Controls().SetText(c.field, c.typed);
        const std::uint64_t edits = triangulation_edits::Count();
        const std::vector<Cpp_InterpolationPoint> before = set->Points();

        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(frame.View(), &enter);

        const bool changed = c.field != 0;
        EXPECT_EQ(frame.Doc().IsModified(), changed);
        EXPECT_EQ(triangulation_edits::Count() != edits, changed);
        ASSERT_TRUE(GetCurrentSelection().HasOneItem());
        EXPECT_EQ(GetCurrentSelection().GetNth(1)->Ref2<Cpp_VERTEX>(), vertex);
        EXPECT_EQ(vertex->X(), c.x);
        EXPECT_EQ(vertex->Y(), c.y);
        const Cpp_InterpolationPoint* stored = nullptr;
        for (const auto& p : set->Points())
            if (p.X() == c.x && p.Y() == c.y) stored = &p;
        ASSERT_NE(stored, nullptr);
        EXPECT_NEAR(stored->Value(), c.pressure, 1e-9);
        if (!changed) {
            ASSERT_EQ(set->Points().size(), before.size());
            for (std::size_t i = 0; i < before.size(); ++i)
                EXPECT_EQ(set->Points()[i].Value(), before[i].Value()) << i;
        }
    }
}

// While the set shows heads, a head left as shown is no edit: OK in "Edit Values", Enter on a
// bar that only moved the point sideways and OK in the point table leave every pressure as it
// was read (point 23 at (100, 22) holds 524.2, whose head shows as 30.400641025641), the saved
// document the same but for the point moved, and the heads shown.
TEST_F(InterpolationValueCommands, AHeadLeftAsShownLeavesEveryPressureAsItWas) {
    SelectPressurePoint(100, 22);
    frame.EnterSelectMode();
    frame.OnCommand(ID_EDIT_HEADS);
    ASSERT_TRUE(frame.FileSave());
    const std::string saved = testsupport::ReadFile(example);
    const std::vector<Cpp_InterpolationPoint> read = set->Points();
    const auto pressuresAsRead = [&](Cpp_InterpolationDataSet* now) {
        ASSERT_EQ(now->Points().size(), read.size());
        for (std::size_t i = 0; i < read.size(); ++i)
            EXPECT_EQ(now->Points()[i].Value(), read[i].Value()) << "point " << i + 1;
    };

    QString shown;
    EditValue(QString(), true, &shown);
    EXPECT_EQ(shown, "30.400641025641");
    EXPECT_EQ(vertex->FirstValue(), 524.2);
    EXPECT_FALSE(frame.Doc().IsModified());
    ASSERT_TRUE(frame.FileSave());
    EXPECT_EQ(testsupport::ReadFile(example), saved);

    // Moved sideways: the points are made again from the vertices.
    EnterInBar({{CmDialogBarInterpolationTool::IdX, "101"}});
    ASSERT_EQ(vertex->X(), 101.0);
    EXPECT_TRUE(frame.Doc().IsModified());
    pressuresAsRead(set);

    std::vector<std::string> cells;
    RunCommand(32780, [&](QDialog* d) {
        for (int c = 1; c <= 3; ++c) cells.push_back(Grid(d).GetCellText(23, c));
        Ok(d);
    });
    EXPECT_EQ(cells, (std::vector<std::string>{"101.000000", "22.000000", "524.2"}));
    Cpp_InterpolationDataSet* again = DataSet().InterpolationData(1)->FindDataSet(1, 0);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->GetOptionFlag());
    pressuresAsRead(again);
    ASSERT_TRUE(frame.FileSave());
    std::string expected = saved;
    const std::string line = "100.000000      22.000000          524.2";
    ASSERT_NE(expected.find(line), std::string::npos) << saved;
    expected.replace(expected.find(line), line.size(), "101.000000      22.000000          524.2");
    EXPECT_EQ(testsupport::ReadFile(example), expected);
}

// Enter on a bar that moves a point up or down while the set shows heads keeps the head shown,
// and the pressure follows: the point list, the status line and the information window give
// the new pressure, also when the point is selected again, whole where the information window's
// decimals would round it. Point 23 at (100, 22) holds 524.2, point 22 at (100, 16) 1148.6.
TEST_F(InterpolationValueCommands, AfterAMoveEveryDisplayGivesThePressureStored) {
    std::string error;
    ASSERT_TRUE(resources::LoadStringTable(error)) << error;
    struct Unload {
        ~Unload() { ResetStringTable(); }
    } unload;
    using Bar = CmDialogBarInterpolationTool;
    struct Case {
        double x, y;
        std::vector<std::pair<int, const char*>> typed;
        double toX, toY, pressure;
        const char* status;
        const char* point;
        const char* line;
    };
    const Case cases[] = {
        {100,
         22,
         {{Bar::IdX, "105"}, {Bar::IdY, "20"}, {Bar::IdValue, "31.4"}},
         105,
         20,
         711.36,
         "Interpolation Pt. 23 for Any Mat'l - Pressure: 711.36, X: 105.00, Y: 20.00 - "
         "Right-click for edit options",
         "  Pt: 23, X: 105.000000, Y: 20.000000, Pressure: 711.36 - Selected point",
         "X: 105.000000, Y: 20.000000, Pressure: 711.36"},
        {100,
         16,
         {{Bar::IdY, "18"}},
         100,
         18,
         1023.8,
         "Interpolation Pt. 22 for Any Mat'l - Pressure: 1023.80, X: 100.00, Y: 18.00 - "
         "Right-click for edit options",
         "  Pt: 22, X: 100.000000, Y: 18.000000, Pressure: 1023.8 - Selected point",
         "X: 100.000000, Y: 18.000000, Pressure: 1023.8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        SelectPressurePoint(c.x, c.y);
        frame.EnterSelectMode();
        frame.OnCommand(ID_EDIT_HEADS);
        frame.Doc().SetModifiedFlag(false);
        EnterInBar(c.typed);
        ASSERT_EQ(std::make_pair(vertex->X(), vertex->Y()), std::make_pair(c.toX, c.toY));
        EXPECT_TRUE(frame.Doc().IsModified());
        // The pressure of the head typed, as written: 711.36, not 711.3599999999999.
        EXPECT_EQ(vertex->FirstValue(), c.pressure);
        for (const auto& p : set->Points()) {
            if (p.X() == c.toX && p.Y() == c.toY) {
                EXPECT_EQ(p.Value(), c.pressure);
            }
        }
        for (const bool selectedAgain : {false, true}) {
            SCOPED_TRACE(selectedAgain ? "selected again" : "after Enter");
            if (selectedAgain) {
                fakes.infoWindow.Clear();
                fakes.statusLine.SetText("");
                const Cpp_Selection& point = *GetCurrentSelection().GetNth(1);
                point.UpdateToolBars(TheToolBars());
                ShowSelectionPrompt(GetCurrentSelection());
                ASSERT_TRUE(ShowSelectionInformation(point));
            }
            EXPECT_EQ(fakes.statusLine.Text(), c.status);
            EXPECT_EQ(InfoLinesWith("Selected point"), std::vector<std::string>{c.point});
            EXPECT_EQ(InfoLinesWith("X: ", true), std::vector<std::string>{c.line});
        }
    }
}

// In head mode the edit menu of the point offers to go back to pressures, as the tool's menu does.
TEST_F(InterpolationValueCommands, TheEditMenuNamesPressuresWhileTheSetShowsHeads) {
    SelectPressurePoint();
    const auto headsEntry = [] {
        for (const s_MenuEntry& e : EditContextMenu(GetCurrentSelection()))
            if (e.id == ID_EDIT_HEADS) return e.text;
        return std::string();
    };
    EXPECT_EQ(headsEntry(), "Display / Edit Heads");
    frame.OnCommand(ID_EDIT_HEADS);
    ASSERT_TRUE(set->GetOptionFlag());
    EXPECT_EQ(headsEntry(), "Display / Edit Pressures");
    frame.OnCommand(ID_EDIT_HEADS);
    EXPECT_EQ(headsEntry(), "Display / Edit Heads");
}

// The Delete key on the selected point fills the information window again, and the list of
// points of the page before reads nothing of the set any more.
TEST_F(InterpolationValueCommands, AfterADeleteTheOldListOfPointsIsNotRead) {
    SelectPressurePoint();
    frame.EnterSelectMode();
    auto& info = fakes.infoWindow;
    ASSERT_TRUE(ShowSelectionInformation(*GetCurrentSelection().GetNth(1)));
    const int points = set->CountPoints();
    ASSERT_EQ(info.MadeOnDemand(info.FirstOnDemandParent()), points);
    const platform::InfoRowFunction old = info.lazy.front().rows;
    EXPECT_EQ(old(0).text.substr(0, 7), "Pt: 1, ");
    const int clears = info.clears;
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(frame.View(), &del);
    ASSERT_EQ(set->CountPoints(), points - 1);
    EXPECT_GT(info.clears, clears);
    EXPECT_EQ(info.FirstOnDemandParent(), platform::kInfoRoot) << info.Dump();
    for (const int row : {0, points / 2, points - 1}) EXPECT_EQ(old(row), platform::InfoRow{});
}

TEST_F(InterpolationValueCommands, TheDisplayMessageShowsAndHidesTheValueLabels) {
    OpenExample("interpolated_pressures.preinput-kliven");
    for (bool show : {true, true, false}) {
        frame.View()->OnInterpolationDisplayMessage(show);
        EXPECT_EQ(frame.Tools().Tool<InterpolationTool>().ShowPointValues(
                      *Cpp_Kliven4Data::CurrentDataSet()),
                  show);
    }
}

}  // namespace
