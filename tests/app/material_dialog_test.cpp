// The material properties window driven through its widgets from the commands that open it
// (Ctrl+M, the stage-2 menu item, Shift and Ctrl on the material tool button).

#include "app/main_frame.h"
#include "core/command_ids.h"
#include "core/text_files.h"
#include "core/units.h"
#include "dialogs/dialog_registration.h"
#include "dialogs/material_dialog.h"
#include "gridctrl/grid_ctrl_kdx.h"
#include "gridctrl/grid_ctrl_widget.h"
#include "model/data_set.h"
#include "model/data_set_information.h"
#include "model/data_sets.h"
#include "platform/qt/modal_driver.h"
#include "platform/qt/qt_graph_window.h"
#include "platform/qt/screen_placement.h"
#include "platform/services.h"
#include "profile/material_properties.h"
#include "profile/profile_line.h"
#include "resources/string_table_resource.h"
#include "support/fake_services.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <QWindow>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using Dialog = dialogs::MaterialPropertiesDialog;

class MaterialDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(resources::LoadStringTable(error)) << error;
        dialogs::RegisterDialogWindows(&frame);
        auto* data = Cpp_Kliven4Data::CurrentDataSet();
        data->ProfileLines().CreateLine(4, 1, "Clay");
        data->ProfileLines().CreateLine(6, 3, "Sand");
        auto* m = data->MaterialData().GetMaterialList().Create(1);
        m->SetDescription("Clay");
        m->Stage(1).SetUnitWeight(120.0);
        m->GetShearStrengthRecord(1).SetStrengthOption(1);
        m->GetShearStrengthRecord(1).SetParameters({{200.0, 25.0}});
        m->GetPorePressureRecord(1).SetOption(2);
        frame.Doc().SetModifiedFlag(false);
    }
    void TearDown() override {
        dialogs::UnregisterDialogWindows();
        frame.Doc().SetModifiedFlag(false);
    }

    Cpp_MaterialPropertiesList& Materials() {
        return Cpp_Kliven4Data::CurrentDataSet()->MaterialData().GetMaterialList();
    }

    // Runs the command (a menu item, or a tool button with keys held) and the action on the
    // material window once it is up.
    void Open(const std::function<void()>& command, const std::function<void(Dialog*)>& action) {
        bool reached = false;
        testsupport::WhenModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<Dialog*>(modal);
            if (!dialog) {
                modal->close();
                return;
            }
            reached = true;
            action(dialog);
            if (dialog->isVisible()) dialog->reject();
        });
        command();
        EXPECT_TRUE(reached);
    }
    void CtrlM(const std::function<void(Dialog*)>& action) {
        Open([this] { frame.Action(ID_MATERIALS_STAGE1)->trigger(); }, action);
    }

    template <class W>
    static W* Find(Dialog* d, const char* name) {
        auto* w = d->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Chooses a combo entry with the keyboard, as a user would.
    static void Choose(QComboBox* combo, int index) {
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Home);
        for (int i = 0; i < index; ++i) QTest::keyClick(combo, Qt::Key_Down);
        ASSERT_EQ(combo->currentIndex(), index);
    }
    static QStringList Items(QComboBox* combo) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
        return items;
    }
    static void Type(Dialog* d, const char* name, const QString& text) {
        testsupport::Retype(Find<QLineEdit>(d, name), text);
    }
    // Clicks near the left end, where a check box has its box and text.
    static void Click(Dialog* d, const char* name) {
        auto* button = Find<QAbstractButton>(d, name);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    }
    static void Ok(Dialog* d) { testsupport::PressButton(d, QDialogButtonBox::Ok); }

    testsupport::FakeServices fakes;
    app::MainFrame frame;
};

TEST_F(MaterialDialogTest, CtrlMOffersTheStageOptionsAndStoresTypedCOverPStrength) {
    CtrlM([&](Dialog* d) {
        EXPECT_EQ(d->windowTitle(), "Material Properties - Stage 1");
        auto* strength = Find<QComboBox>(d, "strengthOption");
        EXPECT_EQ(Items(strength),
                  (QStringList{"Conventional linear Mohr-Coulomb envelope",
                               "Linear increase in undrained strength with depth below profile "
                               "line",
                               "Linear increase in undrained strength with depth below a "
                               "horizontal datum",
                               "Constant c/p ratio", "Anisotropic shear strength",
                               "General nonlinear Mohr failure envelope",
                               "Interpolate values of undrained strength, Su",
                               "Very strong material (infinite strength)"}));
        EXPECT_EQ(Items(Find<QComboBox>(d, "porePressureOption")).size(), 6);
        EXPECT_EQ(Find<QLabel>(d, "usageText")->text(), "Material used by profile line number 4.");
        EXPECT_EQ(Find<QLineEdit>(d, "strength1")->text(), "200");

        Choose(strength, 1);  // depth below the profile line
        auto* pressure = Find<QComboBox>(d, "porePressureOption");
        EXPECT_FALSE(pressure->isEnabled());
        EXPECT_EQ(pressure->currentIndex(), 0);
        Choose(strength, 3);  // c/p ratio
        EXPECT_TRUE(pressure->isEnabled());
        EXPECT_EQ(pressure->currentIndex(), 0);
        QStringList labels;
        for (auto* label : d->findChildren<QLabel*>())
            if (label->text().contains("c/p") || label->text().contains("shear strength:") ||
                label->text().contains("c-zero"))
                labels << label->text();
        EXPECT_EQ(labels, (QStringList{"\"c/p\" ratio:", "\"Intercept\" strength (c-zero)",
                                       "Minimum value of shear strength:",
                                       "Maxmum value of shear strength:"}));
        Type(d, "strength1", "0.25");
        Type(d, "strength2", "100");
        Type(d, "strength3", "50");
        Type(d, "strength4", "2000");
        Choose(pressure, 1);
        EXPECT_TRUE(Find<QLineEdit>(d, "porePressureValue")->isVisible());
        Type(d, "porePressureValue", "-5");
        Ok(d);
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_TRUE(frame.Doc().IsModified());
    auto* m = Materials().FindMaterial(1);
    ASSERT_NE(m, nullptr);
    double cp = 0, c0 = 0, lo = 0, hi = 0;
    m->GetShearStrengthRecord(1).GetCOverPParameters(cp, c0, lo, hi);
    EXPECT_EQ(cp, 0.25);
    EXPECT_EQ(hi, 2000.0);
    EXPECT_EQ(m->GetPorePressureRecord(1).GetValue(), -5.0);
    EXPECT_TRUE(m->GetPorePressureRecord(1).GetNegativeAllowed());

    // The written block reads back equal.
    OutputText out;
    ASSERT_TRUE(Cpp_Kliven4Data::CurrentDataSet()->MaterialData().WriteInputDataFile(out.get(), 1));
    Cpp_MaterialPropertyData again;
    const std::string text = out.Text();
    InputText in(text.substr(text.find('\n') + 1));  // after the block's command line
    OutputText listing;
    ASSERT_TRUE(again.ReadInput(in.get(), listing.get(), 1, false)) << text;
    auto* read = again.GetMaterialList().FindMaterial(1);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetShearStrengthRecord(1), m->GetShearStrengthRecord(1));
    EXPECT_EQ(read->GetPorePressureRecord(1), m->GetPorePressureRecord(1));
    EXPECT_EQ(read->GetConstantUnitWeight(1), 120.0);
}

TEST_F(MaterialDialogTest, ANegativeUnitWeightKeepsTheWindowOpenAndCancelChangesNothing) {
    CtrlM([&](Dialog* d) {
        Type(d, "unitWeight", "-1");
        Ok(d);
        EXPECT_TRUE(d->isVisible());
        ASSERT_EQ(fakes.messageBoxes.requests.size(), 1u);
        EXPECT_EQ(fakes.messageBoxes.requests[0].caption, "Material Property Error");
        EXPECT_EQ(fakes.messageBoxes.requests[0].text,
                  "Error: Unit weight is negative - Unit weights must be either positive or "
                  "zero.");
        EXPECT_EQ(fakes.messageBoxes.requests[0].icon, platform::BoxIcon::Stop);
        testsupport::PressButton(d, QDialogButtonBox::Cancel);
    });
    EXPECT_FALSE(frame.Doc().IsModified());
    EXPECT_EQ(Materials().FindMaterial(1)->GetConstantUnitWeight(1), 120.0);
}

TEST_F(MaterialDialogTest, TheListAddsMissingMaterialsAndTablesCarryLateralUnitWeights) {
    CtrlM([&](Dialog* d) {
        auto* list = Find<QListWidget>(d, "materialList");
        ASSERT_EQ(list->count(), 1);
        Click(d, "addMissing");
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(list->item(1)->text(), "3");
        // A keyboard selection shows the material (after the zero unit weight is accepted).
        fakes.messageBoxes.answers = {platform::BoxResult::Yes};
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(Find<QLineEdit>(d, "materialNumber")->text(), "3");
        EXPECT_EQ(Find<QLineEdit>(d, "description")->text(), "Material number 3");
        EXPECT_EQ(Find<QLabel>(d, "usageText")->text(), "Material used by profile line number 6.");

        Click(d, "variableUnitWeight");
        auto& grid = d->TableGrid(MaterialDialogState::UnitWeightTable);
        EXPECT_TRUE(Find<gridctrl::GridCtrlWidget>(d, "unitWeightTable")->isVisible());
        EXPECT_EQ(grid.GetRowCount(), 6);
        EXPECT_EQ(grid.GetCellText(1, 0), "Point: 1");
        grid.SetCellText(1, 1, "50");
        grid.SetCellText(1, 2, "110");
        grid.SetCellText(2, 1, "10");
        grid.SetCellText(2, 2, "115");
        Ok(d);
        EXPECT_FALSE(d->isVisible());
    });
    auto* m = Materials().FindMaterial(3);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Description(), "Material number 3");
    EXPECT_EQ(m->Stage(1).GetLateralUnitWeights(),
              (std::vector<s_LateralUnitWeight>{{10.0, 115.0}, {50.0, 110.0}}));
}

TEST_F(MaterialDialogTest, ModifiedToolPressesAndStageTwoOpenTheirStage) {
    struct Case {
        std::function<void()> command;
        QString title;
        int options;
    } cases[] = {
        {[this] { frame.Action(ID_MATERIALS_STAGE2)->trigger(); }, "Material Properties - Stage 2",
         10},
        {[this] {
             frame.show();
             QTest::mouseClick(
                 frame.MainToolBar()->widgetForAction(frame.Action(ID_ENTER_MATERIAL_PROPERTIES)),
                 Qt::LeftButton, Qt::ShiftModifier);
         },
         "Material Properties - Stage 1", 8},
        {[this] {
             QTest::mouseClick(
                 frame.MainToolBar()->widgetForAction(frame.Action(ID_ENTER_MATERIAL_PROPERTIES)),
                 Qt::LeftButton, Qt::ControlModifier);
         },
         "Material Properties - Stage 2", 10},
    };
    for (const auto& c : cases) {
        Open(c.command, [&](Dialog* d) {
            EXPECT_EQ(d->windowTitle(), c.title);
            EXPECT_EQ(Find<QComboBox>(d, "strengthOption")->count(), c.options);
        });
    }
    // A plain click leaves no key held for the tests after this one.
    QTest::mouseClick(frame.MainToolBar()->widgetForAction(frame.Action(ID_SELECT_ITEMS)),
                      Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::keyboardModifiers(), Qt::NoModifier);
    EXPECT_FALSE(frame.Doc().IsModified());
    frame.close();
}

// The stage-2 table starts blank: OK stores only what was typed, and writes it.
TEST_F(MaterialDialogTest, AStageTwoMaterialTypedIsStoredAndWritten) {
    Materials().Create(3)->SetDescription("Sand");
    Open([this] { frame.Action(ID_MATERIALS_STAGE2)->trigger(); },
         [&](Dialog* d) {
             EXPECT_EQ(Find<QLineEdit>(d, "strength1")->text(), "0");
             Type(d, "strength1", "300");
             Ok(d);
             EXPECT_FALSE(d->isVisible());
         });
    EXPECT_TRUE(frame.Doc().IsModified());
    auto* typed = Materials().FindMaterial(1);
    ASSERT_NE(typed, nullptr);
    EXPECT_TRUE(typed->HasStageData(2));
    EXPECT_EQ(typed->GetShearStrengthRecord(2).GetCohesion(), 300.0);
    EXPECT_FALSE(Materials().FindMaterial(3)->HasStageData(2));
    OutputText out;
    ASSERT_TRUE(Cpp_Kliven4Data::CurrentDataSet()->MaterialData().WriteInputDataFile(out.get(), 2));
    EXPECT_EQ(out.Text().rfind("MATerial property data follow -\n     1 Clay\n", 0), 0u)
        << out.Text();
    EXPECT_EQ(out.Text().find(" 3 Sand"), std::string::npos) << out.Text();
}

TEST_F(MaterialDialogTest, CopyStageOneToStageTwoMarksTheDocumentOnlyWhenItCopies) {
    for (int id : {ID_COPY_STAGE1_TO_STAGE2, ID_STAGE1_TO_STAGE2_PROPERTIES}) {
        frame.Doc().SetModifiedFlag(false);
        fakes.messageBoxes.answers = {platform::BoxResult::No};
        frame.OnCommand(id);
        EXPECT_FALSE(frame.Doc().IsModified()) << id;
        fakes.messageBoxes.answers = {platform::BoxResult::Yes};
        frame.OnCommand(id);
        EXPECT_TRUE(frame.Doc().IsModified()) << id;
        EXPECT_EQ(Materials().FindMaterial(1)->GetStrengthOption(2), 1);
    }
}

}  // namespace

namespace {

TEST_F(MaterialDialogTest, ANonlinearMaterialShowsItsGraphWhichTheCheckBoxHidesAndRemakes) {
    auto& s = Materials().FindMaterial(1)->GetShearStrengthRecord(1);
    s.SetStrengthOption(7);
    s.SetNonlinearEnvelope({{0, 100}, {500, 400}});
    CtrlM([&](Dialog* d) {
        auto* w = fakes.graphWindow.Open();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->title, "Nonlinear Mohr-Coulomb Shear Strength Envelope");
        EXPECT_TRUE(w->shown);
        QTRY_COMPARE(w->raised, 1);  // above the dialog once it is up

        // A cell edit redraws the graph from the table.
        auto& grid = d->TableGrid(MaterialDialogState::FirstStrengthTable);
        grid.SetCellTextAndNotify(2, 2, "450");
        EXPECT_EQ(w->data[std::pair(0, 0)],
                  (std::vector<platform::GraphPoint>{{0, 100}, {500, 450}}));

        auto* box = Find<QCheckBox>(d, "displayGraphs");
        Click(d, "displayGraphs");
        EXPECT_FALSE(box->isChecked());
        EXPECT_FALSE(w->shown);
        Click(d, "displayGraphs");
        EXPECT_EQ(fakes.graphWindow.windows.size(), 2u);
        EXPECT_TRUE(fakes.graphWindow.Open()->shown);

        Choose(Find<QComboBox>(d, "strengthOption"), 3);  // "Constant c/p ratio"
        EXPECT_FALSE(fakes.graphWindow.Open()->shown);
        EXPECT_FALSE(box->isEnabled());
    });
    // The window goes with the dialog.
    EXPECT_EQ(fakes.graphWindow.Open(), nullptr);
}

}  // namespace

namespace {

// The strength graph window in the running program: it belongs to the material window, so it
// stays above it and takes clicks; it stands beside it, clear of the envelope table; its axes
// name their unit; and it is shown whenever "Display graph(s)" is ticked, also when the
// material is shown again and when the window is opened again.
// A material row clicked with the mouse is the material shown.
TEST_F(MaterialDialogTest, AClickedMaterialRowIsTheMaterialShown) {
    Materials().Create(2)->Stage(1).SetUnitWeight(110.0);
    CtrlM([](Dialog* d) {
        auto* list = Find<QListWidget>(d, "materialList");
        for (const int row : {1, 0, 1}) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(row)).center());
            EXPECT_EQ(Find<QLineEdit>(d, "materialNumber")->text().toStdString(),
                      row == 0 ? "1" : "2");
            EXPECT_EQ(Find<QLineEdit>(d, "unitWeight")->text().toStdString(),
                      row == 0 ? "120" : "110");
        }
    });
}

TEST_F(MaterialDialogTest, TheStrengthGraphStandsBesideTheWindowAboveItWithUnitsOnItsAxes) {
    platform::qt::QtGraphWindow graphs(&frame);
    platform::Services().SetGraphWindow(&graphs);
    auto& s = Materials().FindMaterial(1)->GetShearStrengthRecord(1);
    s.SetStrengthOption(7);
    s.SetNonlinearEnvelope({{0, 100}, {500, 400}});
    Materials().Create(2)->Stage(1).SetUnitWeight(110.0);
    const auto graphWindow = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "graphWindow" && w->isVisible()) return w;
        return static_cast<QWidget*>(nullptr);
    };
    for (int opening = 0; opening < 2; ++opening) {
        CtrlM([&](Dialog* d) {
            QWidget* graph = nullptr;
            QTRY_VERIFY((graph = graphWindow()) != nullptr);
            EXPECT_EQ(graph->parentWidget(), d) << opening;
            // Clear of the envelope table where the screen leaves room beside the window
            // (the test screen may be too narrow for both).
            QWidget* table = d->findChild<QWidget*>("firstStrengthTable");
            ASSERT_NE(table, nullptr);
            const QRect tableOnScreen(table->mapToGlobal(QPoint(0, 0)), table->size());
            const QRect screen = d->screen()->availableGeometry();
            if (d->frameGeometry().width() + 4 + graph->frameGeometry().width() <= screen.width())
                EXPECT_FALSE(graph->frameGeometry().intersects(tableOnScreen)) << opening;
            else
                EXPECT_TRUE(screen.contains(graph->frameGeometry())) << opening;
            auto* widget =
                static_cast<platform::qt::GraphWidget*>(graph->findChild<QWidget*>("graphWidget"));
            ASSERT_NE(widget, nullptr);
            ASSERT_EQ(widget->Graphs().size(), 1u);
            EXPECT_EQ(widget->Graphs()[0].axes[0].title, "Normal Stress (psf)");
            EXPECT_EQ(widget->Graphs()[0].axes[1].title, "Shear Stress (psf)");

            // Another material and back: the graph again.
            auto* list = d->findChild<QListWidget*>("materialList");
            ASSERT_NE(list, nullptr);
            list->setCurrentRow(1);
            QApplication::processEvents();
            EXPECT_EQ(graphWindow(), nullptr);
            list->setCurrentRow(0);
            QTRY_VERIFY(graphWindow() != nullptr);
            Ok(d);
        });
    }
    platform::Services().SetGraphWindow(&fakes.graphWindow);
}

// The window follows its strength option. A point table shows in the room the window gives it,
// its columns across the table's whole width; the graph of the table stands beside the window,
// clear of its list and buttons, where the screen has room for the narrowest graph; a simpler
// option takes the window back to the height it opened with, no empty room under its fields.
TEST_F(MaterialDialogTest, TheWindowFollowsItsStrengthOptionWithItsGraphBesideIt) {
    platform::qt::QtGraphWindow graphs(&frame);
    platform::Services().SetGraphWindow(&graphs);
    CtrlM([&](Dialog* d) {
        QApplication::processEvents();
        const QSize opened = d->size();
        auto* strength = Find<QComboBox>(d, "strengthOption");
        auto* table = d->findChild<gridctrl::GridCtrlWidget*>("firstStrengthTable");
        ASSERT_NE(table, nullptr);
        for (const int option : {4, 5}) {  // anisotropic, nonlinear envelope
            const QString name = strength->itemText(option);
            Choose(strength, option);
            QApplication::processEvents();
            ASSERT_TRUE(table->isVisible()) << name.toStdString();
            const auto& grid = table->Grid();
            int columns = 0;
            for (int c = 0; c < grid.GetColumnCount(); ++c) columns += grid.GetColumnWidth(c);
            EXPECT_GE(columns, table->viewport()->width() - table->VScrollWidth() - 1);
            EXPECT_LE(columns, table->viewport()->width());

            QWidget* graph = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == "graphWindow" && w->isVisible()) graph = w;
            ASSERT_NE(graph, nullptr) << name.toStdString();
            const QRect screen = d->screen()->availableGeometry();
            const int narrowest = graph->minimumSizeHint().width();
            if (d->frameGeometry().width() + 4 + narrowest <= screen.width()) {
                EXPECT_FALSE(graph->frameGeometry().intersects(d->frameGeometry()))
                    << name.toStdString();
            }

            Choose(strength, 0);
            QApplication::processEvents();
            // The strength group ends under its check box, the window under its group.
            auto* box = Find<QCheckBox>(d, "displayGraphs");
            QWidget* group = box->parentWidget();
            const int margin = group->layout()->contentsMargins().bottom() + 6;
            EXPECT_LE(group->height() - box->geometry().bottom() - 1, margin) << name.toStdString();
            EXPECT_EQ(d->height(), opened.height()) << name.toStdString();
        }
    });
    platform::Services().SetGraphWindow(&fakes.graphWindow);
}

// A material clicked in the list, or an option chosen, that shows the strength table and its
// graph leaves the window where it stands, so that the row or list just clicked stays under the
// pointer: the window grows only as far as the screen goes below it, its fields scroll, and OK
// and Cancel stay in view.
TEST_F(MaterialDialogTest, TheWindowKeepsItsPlaceWhenAChoiceShowsTables) {
    platform::qt::WindowsOnScreen onScreen;
    platform::qt::QtGraphWindow graphs(&frame);
    platform::Services().SetGraphWindow(&graphs);
    auto* anisotropic = Materials().Create(2);
    anisotropic->Stage(1).SetUnitWeight(110.0);
    anisotropic->GetShearStrengthRecord(1).SetStrengthOption(5);
    for (const bool inTheList : {true, false}) {
        SCOPED_TRACE(inTheList ? "the anisotropic material clicked" : "anisotropic chosen");
        CtrlM([&](Dialog* d) {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
            const QRect area = d->screen()->availableGeometry();
            const QSize frame = d->frameGeometry().size();
            d->move(area.left() + std::max(0, (area.width() - frame.width()) / 2),
                    area.top() +
                        std::max(0, std::min(area.height() / 3, area.height() - frame.height())));
            QApplication::processEvents();
            const QRect before = d->frameGeometry();
            ASSERT_TRUE(area.contains(before));
            auto* list = Find<QListWidget>(d, "materialList");
            auto* strength = Find<QComboBox>(d, "strengthOption");
            QPoint pointer;
            if (inTheList) {
                const QPoint row = list->visualItemRect(list->item(1)).center();
                pointer = list->viewport()->mapToGlobal(row);
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row);
            } else {
                pointer = strength->mapToGlobal(strength->rect().center());
                Choose(strength, 4);  // "Anisotropic shear strength"
            }
            QTest::qWait(50);
            ASSERT_TRUE(Find<QWidget>(d, "firstStrengthTable")->isVisible());
            EXPECT_EQ(d->frameGeometry().topLeft(), before.topLeft());
            if (before.bottom() < area.bottom()) {
                EXPECT_GT(d->frameGeometry().height(), before.height());
            }
            EXPECT_TRUE(area.contains(d->frameGeometry()));
            if (inTheList)
                EXPECT_EQ(list->itemAt(list->viewport()->mapFromGlobal(pointer)), list->item(1));
            else
                EXPECT_EQ(d->childAt(d->mapFromGlobal(pointer)), strength);
            for (QAbstractButton* button : d->findChild<QDialogButtonBox*>()->buttons())
                EXPECT_EQ(button->visibleRegion().boundingRect(), button->rect());
        });
    }
    platform::Services().SetGraphWindow(&fakes.graphWindow);
}

// Until the windows and their layouts have followed a change: nothing posted is left to do, in
// as many rounds as there are steps that each post the next (nested layouts, the window's new
// size, the graph's new place).
void Settle() {
    for (int round = 0; round < 4; ++round) {
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents();
    }
}

// Where the window system puts the material window: centred on the screen (as over the main
// window that fills it).
void CentreOn(QWidget* window, const QRect& area) {
    const QSize frame = window->frameGeometry().size();
    window->move(area.left() + std::max(0, (area.width() - frame.width()) / 2),
                 area.top() + std::max(0, (area.height() - frame.height()) / 2));
    QApplication::processEvents();
}

// The anisotropic graph keeps every text whole on a screen of 1024 x 768 and one of 1400 x 900,
// where there is no room for it beside the window: its tick values apart, its axis captions
// and its title whole, on the screen, over a part of the window that leaves the list just
// clicked and OK and Cancel in view.
TEST_F(MaterialDialogTest, TheAnisotropicGraphKeepsEveryTextWholeOnSmallScreens) {
    platform::qt::WindowsOnScreen onScreen;
    platform::qt::QtGraphWindow graphs(&frame);
    platform::Services().SetGraphWindow(&graphs);
    SetUnitSystem(UnitSystemSI);
    auto* anisotropic = Materials().Create(2);
    anisotropic->Stage(1).SetUnitWeight(17000.0);
    auto& strength = anisotropic->GetShearStrengthRecord(1);
    strength.SetStrengthOption(5);
    strength.SetAnisotropicParameters(
        {{-90, 20000, 0}, {-45, 25000, 0}, {0, 30000, 0}, {45, 25000, 0}, {90, 20000, 0}});
    for (const QRect area : {QRect(0, 0, 1024, 768), QRect(0, 0, 1400, 900)}) {
        SCOPED_TRACE(area.width());
        const platform::qt::AvailableAreaOverride screen(area);
        CtrlM([&](Dialog* d) {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
            CentreOn(d, area);
            auto* list = Find<QListWidget>(d, "materialList");
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(1)).center());
            Settle();
            QWidget* graph = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == "graphWindow" && w->isVisible()) graph = w;
            ASSERT_NE(graph, nullptr);
            EXPECT_TRUE(area.contains(graph->frameGeometry()));
            // Over the window, it leaves the list just clicked and OK and Cancel in view, and of
            // the strength option and "Display graph(s)" both where the screen is tall enough
            // for the graph between them, else one.
            QList<QWidget*> kept = {list};
            for (QAbstractButton* button : d->findChild<QDialogButtonBox*>()->buttons())
                kept << button;
            const auto covers = [&](const QWidget* w) {
                return graph->frameGeometry().intersects(
                    QRect(w->mapToGlobal(QPoint(0, 0)), w->size()));
            };
            for (QWidget* w : kept) EXPECT_FALSE(covers(w)) << w->objectName().toStdString();
            const int optionsCovered = int(covers(Find<QWidget>(d, "strengthOption"))) +
                                       int(covers(Find<QWidget>(d, "displayGraphs")));
            EXPECT_EQ(optionsCovered, area.height() < 900 ? 1 : 0);
            auto* widget = graph->findChild<platform::qt::GraphWidget*>("graphWidget");
            ASSERT_NE(widget, nullptr);
            const std::vector<platform::qt::GraphText> texts = widget->Texts();
            QStringList words;
            for (size_t i = 0; i < texts.size(); ++i) {
                const auto& text = texts[i];
                words << text.text;
                EXPECT_TRUE(text.graph.contains(text.box)) << text.text.toStdString();
                EXPECT_TRUE(widget->rect().contains(text.box)) << text.text.toStdString();
                for (size_t j = i + 1; j < texts.size(); ++j)
                    EXPECT_FALSE(text.box.adjusted(-1, -1, 1, 1).intersects(texts[j].box))
                        << text.text.toStdString() << " touches " << texts[j].text.toStdString();
            }
            EXPECT_EQ(words.count("Failure Plane Angle (degrees)"), 2);
            EXPECT_TRUE(words.contains("Cohesion (Pa)"));
            EXPECT_TRUE(words.contains("-90"));
            // The title whole beside the title bar's icon and three buttons, a line wide each at
            // the least.
            QFont bold = graph->font();
            bold.setBold(true);
            const QFontMetrics title(bold);
            EXPECT_GE(graph->width(),
                      title.horizontalAdvance("Anisotropic Shear Strengths") + 4 * title.height());
        });
    }
    ResetUnits();
    platform::Services().SetGraphWindow(&fakes.graphWindow);
}

// The shown strength graph window, the material window's own.
QWidget* ShownGraph() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "graphWindow" && w->isVisible()) return w;
    return nullptr;
}

// A nonlinear graph made again where it stood keeps its place and size, however often: when
// "Display graph(s)" is ticked again, and when another material is shown and then this one.
TEST_F(MaterialDialogTest, ANonlinearGraphMadeAgainKeepsItsPlaceAndSize) {
    platform::qt::QtGraphWindow graphs(&frame);
    platform::Services().SetGraphWindow(&graphs);
    auto& s = Materials().FindMaterial(1)->GetShearStrengthRecord(1);
    s.SetStrengthOption(7);
    s.SetNonlinearEnvelope({{0, 100}, {500, 400}});
    Materials().Create(2)->Stage(1).SetUnitWeight(110.0);
    CtrlM([&](Dialog* d) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
        Settle();
        ASSERT_NE(ShownGraph(), nullptr);
        const QRect first = ShownGraph()->frameGeometry();
        auto* list = Find<QListWidget>(d, "materialList");
        for (int again = 0; again < 3; ++again) {
            if (again % 2 == 0) {
                Click(d, "displayGraphs");
                Click(d, "displayGraphs");
            } else {
                list->setCurrentRow(1);
                list->setCurrentRow(0);
            }
            Settle();
            ASSERT_NE(ShownGraph(), nullptr) << again;
            EXPECT_EQ(ShownGraph()->frameGeometry(), first) << again;
        }
    });
    platform::Services().SetGraphWindow(&fakes.graphWindow);
}

// A strength graph appears without taking the keys from the material window: after an option
// chosen with the arrow keys (in either stage), a material clicked in the list or "Display
// graph(s)" ticked again, what had the keys keeps them, and the arrow keys go on choosing.
TEST_F(MaterialDialogTest, AGraphAppearsWithoutTakingTheKeys) {
    platform::qt::QtGraphWindow graphs(&frame);
    platform::Services().SetGraphWindow(&graphs);
    Materials().Create(2)->GetShearStrengthRecord(1).SetStrengthOption(5);
    enum class Step { Option, Material, DisplayGraphs };
    // Each case: the stage's command, what the user does, and the option whose graph shows.
    const struct {
        int command;
        Step step;
        int option;
    } cases[] = {{ID_MATERIALS_STAGE1, Step::Option, 5},  // nonlinear envelope
                 {ID_MATERIALS_STAGE2, Step::Option, 8},  // two-stage envelopes
                 {ID_MATERIALS_STAGE1, Step::Material, 4},
                 {ID_MATERIALS_STAGE1, Step::DisplayGraphs, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.step) * 10 + c.option);
        Open([&] { frame.Action(c.command)->trigger(); },
             [&](Dialog* d) {
                 ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
                 auto* strength = Find<QComboBox>(d, "strengthOption");
                 QWidget* keys = strength;
                 if (c.step == Step::Option) {
                     Choose(strength, c.option);
                 } else {
                     auto* list = Find<QListWidget>(d, "materialList");
                     QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                       list->visualItemRect(list->item(1)).center());
                     keys = list;
                     if (c.step == Step::DisplayGraphs) {
                         Click(d, "displayGraphs");
                         Click(d, "displayGraphs");
                         keys = Find<QWidget>(d, "displayGraphs");
                     }
                 }
                 Settle();
                 ASSERT_NE(ShownGraph(), nullptr);
                 EXPECT_EQ(QApplication::activeWindow(), d);
                 ASSERT_EQ(QApplication::focusWidget(), keys);
                 if (keys != strength) return;
                 QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
                 EXPECT_EQ(strength->currentIndex(), c.option - 1);
             });
    }
    platform::Services().SetGraphWindow(&fakes.graphWindow);
}

// A click as a window system gives it: the window clicked gets the keys where it takes them (a
// window that takes no focus leaves them where they were), and the widget clicked the click.
void ClickAsTheWindowSystemDoes(QWidget* widget, const QPoint& at) {
    QWindow* window = widget->window()->windowHandle();
    if (window && !window->flags().testFlag(Qt::WindowDoesNotAcceptFocus)) {
        widget->window()->activateWindow();
        Settle();
    }
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    Settle();
}

// The strength graph is a tool window of the material window, for every option that draws one
// in either stage: it belongs to the material window and stays above it while that has the
// keys, also after a click in it, and takes no keys: a value typed after a click into a field
// and after a click into the graph goes into the field, and the arrow keys go on choosing
// strength options.
TEST_F(MaterialDialogTest, TheGraphIsAToolWindowOfTheMaterialWindowAndLeavesItTheKeys) {
    platform::qt::QtGraphWindow graphs(&frame);
    platform::Services().SetGraphWindow(&graphs);
    QWidget* const keys = nullptr;  // where the keyboard's keys go
    int drawn = 0;
    for (const int command : {ID_MATERIALS_STAGE1, ID_MATERIALS_STAGE2}) {
        SCOPED_TRACE(command);
        Open([&] { frame.Action(command)->trigger(); },
             [&](Dialog* d) {
                 ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
                 auto* strength = Find<QComboBox>(d, "strengthOption");
                 auto* weight = Find<QLineEdit>(d, "unitWeight");
                 Choose(strength, 0);
                 for (int option = 1; option < strength->count(); ++option) {
                     SCOPED_TRACE(strength->itemText(option).toStdString());
                     QTest::keyClick(strength, Qt::Key_Down);
                     ASSERT_EQ(strength->currentIndex(), option);
                     Settle();
                     if (!Find<QCheckBox>(d, "displayGraphs")->isEnabled()) continue;
                     ++drawn;
                     QWidget* graph = ShownGraph();
                     ASSERT_NE(graph, nullptr);
                     ASSERT_NE(graph->windowHandle(), nullptr);
                     EXPECT_EQ(graph->parentWidget(), d);
                     EXPECT_EQ(graph->windowType(), Qt::Tool);
                     EXPECT_EQ(graph->windowHandle()->transientParent(), d->windowHandle());
                     EXPECT_TRUE(
                         graph->windowHandle()->flags().testFlag(Qt::WindowDoesNotAcceptFocus));
                     auto* drawing = graph->findChild<QWidget*>("graphWidget");
                     ASSERT_NE(drawing, nullptr);
                     const QString typed = weight->text();
                     ClickAsTheWindowSystemDoes(weight,
                                                QPoint(weight->width() - 3, weight->height() / 2));
                     QTest::keyClicks(keys, "5");
                     ClickAsTheWindowSystemDoes(drawing, drawing->rect().center());
                     QTest::keyClicks(keys, "0");
                     EXPECT_EQ(weight->text(), typed + "50");
                     EXPECT_EQ(QApplication::activeWindow(), d);
                     EXPECT_TRUE(graph->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
                     testsupport::Retype(weight, typed);
                     strength->setFocus();
                     ClickAsTheWindowSystemDoes(drawing, QPoint(5, 5));
                     QTest::keyClick(keys, Qt::Key_Up);
                     EXPECT_EQ(strength->currentIndex(), option - 1);
                     QTest::keyClick(strength, Qt::Key_Down);
                 }
             });
    }
    EXPECT_GT(drawn, 0);
    platform::Services().SetGraphWindow(&fakes.graphWindow);
}

// A strength graph the user moved, over the material window's fields, is made again where the
// user left it, and the window's own moves leave it there: with new data for which it grows,
// for another option and back, with "Display graph(s)" ticked again, after another material,
// after its close button and the tick again, and in the material window opened again.
TEST_F(MaterialDialogTest, AGraphTheUserMovedIsMadeAgainWhereTheUserLeftIt) {
    auto& strength = Materials().FindMaterial(1)->GetShearStrengthRecord(1);
    strength.SetStrengthOption(5);
    strength.SetAnisotropicParameters({{-45, 200, 20}, {0, 300, 25}, {45, 250, 30}});
    Materials().Create(2)->Stage(1).SetUnitWeight(110.0);
    const QRect area(0, 0, 1024, 768);
    const platform::qt::AvailableAreaOverride screen(area);
    enum class Again { NewData, Option, DisplayGraphs, Material, Closed, WindowOpenedAgain };
    for (const Again again : {Again::NewData, Again::Option, Again::DisplayGraphs, Again::Material,
                              Again::Closed, Again::WindowOpenedAgain}) {
        SCOPED_TRACE(static_cast<int>(again));
        platform::qt::QtGraphWindow graphs(&frame);
        platform::Services().SetGraphWindow(&graphs);
        QPoint moved;
        const auto standsWhereMoved = [&](Dialog* d) {
            Settle();
            ASSERT_NE(ShownGraph(), nullptr);
            EXPECT_EQ(ShownGraph()->frameGeometry().topLeft(), moved);
            EXPECT_EQ(ShownGraph()->parentWidget(), d);
        };
        CtrlM([&](Dialog* d) {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
            CentreOn(d, area);
            Settle();
            ASSERT_NE(ShownGraph(), nullptr);
            // Dragged by its title bar over the fields.
            moved = d->frameGeometry().topLeft() + QPoint(30, 50);
            ShownGraph()->move(moved);
            Settle();
            auto* list = Find<QListWidget>(d, "materialList");
            auto* option = Find<QComboBox>(d, "strengthOption");
            const int anisotropic = option->currentIndex();
            switch (again) {
            case Again::NewData: {
                const int least = ShownGraph()->minimumSizeHint().width();
                d->TableGrid(MaterialDialogState::FirstStrengthTable)
                    .SetCellTextAndNotify(2, 2, "1000000000000000");
                Settle();
                ASSERT_GT(ShownGraph()->minimumSizeHint().width(), least);
                break;
            }
            case Again::Option:
                Choose(option, option->findText("General nonlinear Mohr failure envelope"));
                standsWhereMoved(d);
                Choose(option, anisotropic);
                break;
            case Again::DisplayGraphs:
                Click(d, "displayGraphs");
                Click(d, "displayGraphs");
                break;
            case Again::Material:
                list->setCurrentRow(1);
                list->setCurrentRow(0);
                break;
            case Again::Closed:
                ShownGraph()->close();
                Settle();
                ASSERT_EQ(ShownGraph(), nullptr);
                Click(d, "displayGraphs");
                Click(d, "displayGraphs");
                break;
            case Again::WindowOpenedAgain: return;
            }
            // The window moves, as the window system opens it again: the graph stays.
            CentreOn(d, area.adjusted(0, 0, -20, -20));
            standsWhereMoved(d);
        });
        if (again == Again::WindowOpenedAgain)
            CtrlM([&](Dialog* d) {
                ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
                CentreOn(d, area);
                standsWhereMoved(d);
            });
        platform::Services().SetGraphWindow(&fakes.graphWindow);
    }
}

// Every strength option of both stages, and every pore pressure option, shows its fields,
// captions and units in the width the window opens with, on a screen of 1024 x 768 and a larger
// one: nothing behind a sideways scroll bar, the window as wide as it opened.
TEST_F(MaterialDialogTest, EveryOptionShowsItsFieldsWholeAtTheOpeningWidth) {
    platform::qt::WindowsOnScreen onScreen;
    SetUnitSystem(UnitSystemSI);
    const struct {
        QRect area;
        int command;
        bool porePressures;
    } cases[] = {{{0, 0, 1024, 768}, ID_MATERIALS_STAGE1, true},
                 {{0, 0, 1024, 768}, ID_MATERIALS_STAGE2, false},
                 {{0, 0, 1400, 900}, ID_MATERIALS_STAGE2, false}};
    for (const auto& c : cases) {
        const platform::qt::AvailableAreaOverride screen(c.area);
        Open([&] { frame.Action(c.command)->trigger(); },
             [&](Dialog* d) {
                 ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
                 CentreOn(d, c.area);
                 const int opened = d->width();
                 auto* scroll = d->findChild<QScrollArea*>("materialFields");
                 ASSERT_NE(scroll, nullptr);
                 // What is not whole: a sideways scroll bar, a field out of the fields' view
                 // across, a caption narrower than its text, the window wider than it opened.
                 const auto cut = [&] {
                     QStringList cut;
                     if (scroll->horizontalScrollBar()->isVisible()) cut << "scroll bar";
                     if (d->width() != opened) cut << QString("width %1").arg(d->width());
                     for (QWidget* w : scroll->widget()->findChildren<QWidget*>()) {
                         auto* label = qobject_cast<QLabel*>(w);
                         if (!w->isVisible() ||
                             !(label || qobject_cast<QLineEdit*>(w) ||
                               qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractButton*>(w)))
                             continue;
                         const QRect r(w->mapTo(scroll->viewport(), QPoint(0, 0)), w->size());
                         if (r.left() < 0 || r.right() >= scroll->viewport()->width() ||
                             (label && label->width() < label->minimumSizeHint().width()))
                             cut << (label ? label->text() : w->objectName());
                     }
                     return cut;
                 };
                 // Each option in turn, chosen with the keyboard from the first on.
                 const auto walk = [&](QComboBox* combo) {
                     combo->setFocus();
                     QTest::keyClick(combo, Qt::Key_Home);
                     for (int i = 0; i < combo->count(); ++i) {
                         if (i > 0) QTest::keyClick(combo, Qt::Key_Down);
                         ASSERT_EQ(combo->currentIndex(), i);
                         Settle();
                         EXPECT_EQ(cut().join(", ").toStdString(), "")
                             << c.area.width() << " " << combo->itemText(i).toStdString();
                     }
                 };
                 auto* strength = Find<QComboBox>(d, "strengthOption");
                 walk(strength);
                 if (!c.porePressures) return;
                 Choose(strength, 0);
                 walk(Find<QComboBox>(d, "porePressureOption"));
             });
    }
    ResetUnits();
}

// On a screen too narrow for the graph beside its owner at full width, the owner stays where it
// is (what was just clicked in it stays under the pointer) and the graph takes the wider room
// beside it, narrower: it covers nothing of the owner.
// A graph stays on top of the window it belongs to only while that window has the keys: a
// message of that window's, or another program's window, which has them, it never covers.
TEST(StrengthGraphWindow, AGraphStaysOnTopOnlyWhileItsOwnerHasTheKeys) {
    testsupport::FakeServices fakes;
    platform::qt::QtGraphWindow graphs;
    QDialog owner;
    bool reached = false;
    testsupport::WhenModal([&](QWidget* modal) {
        reached = modal == &owner;
        auto window = graphs.Create();
        window->Initialize(1, 0, "Graph", std::nullopt);
        Settle();
        QWidget* graph = ShownGraph();
        ASSERT_NE(graph, nullptr);
        const auto onTop = [graph] {
            return graph->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
        };
        EXPECT_EQ(QApplication::activeWindow(), &owner);
        EXPECT_TRUE(onTop());
        QDialog message(&owner);
        message.show();
        message.activateWindow();
        Settle();
        ASSERT_EQ(QApplication::activeWindow(), &message);
        EXPECT_FALSE(onTop());
        message.close();
        owner.activateWindow();
        Settle();
        EXPECT_TRUE(onTop());
        window.reset();
        owner.reject();
    });
    owner.exec();
    EXPECT_TRUE(reached);
}

TEST(StrengthGraphWindow, ANarrowScreenNarrowsTheGraphBesideItsOwner) {
    testsupport::FakeServices fakes;
    platform::qt::QtGraphWindow graphs;
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_LT(screen.width(), 500 + 4 + 560);  // no room for the graph at its full width
    // The owner at the screen's left, and at its right.
    for (const int x : {screen.left() + 40, screen.left() + screen.width() - 540}) {
        SCOPED_TRACE(x);
        QDialog owner;
        bool reached = false;
        testsupport::WhenModal([&](QWidget* modal) {
            reached = modal == &owner;
            owner.setGeometry(x, 100, 500, 300);
            const QPoint at = owner.frameGeometry().topLeft();
            auto window = graphs.Create();
            window->Initialize(1, 0, "Graph", std::nullopt);
            QApplication::processEvents();
            QWidget* graph = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == "graphWindow" && w->isVisible()) graph = w;
            ASSERT_NE(graph, nullptr);
            EXPECT_EQ(owner.frameGeometry().topLeft(), at);
            EXPECT_FALSE(graph->frameGeometry().intersects(owner.frameGeometry()));
            EXPECT_TRUE(screen.contains(graph->frameGeometry()));
            EXPECT_LT(graph->frameGeometry().width(), 560);
            window.reset();
            owner.reject();
        });
        owner.exec();
        EXPECT_TRUE(reached);
    }
}

// Beside each dimensioned field stands the unit of the current unit system: in SI a unit
// weight is in N/cu.m., so 19000 and not 19 is what a soil of 19 kN/cu.m. needs.
TEST_F(MaterialDialogTest, DimensionedFieldsShowTheUnitOfTheUnitSystem) {
    const struct {
        int system;
        const char* unitWeight;
        const char* cohesion;
    } cases[] = {{UnitSystemEnglish, "lb/cu.ft.", "psf"}, {UnitSystemSI, "N/cu.m.", "Pa"}};
    for (const auto& c : cases) {
        SetUnitSystem(c.system);
        CtrlM([&](Dialog* d) {
            EXPECT_EQ(Find<QLabel>(d, "unitWeightUnit")->text(), c.unitWeight);
            EXPECT_EQ(Find<QLabel>(d, "strength1Unit")->text(), c.cohesion);
            EXPECT_EQ(Find<QLabel>(d, "strength2Unit")->text(), "degrees");
            EXPECT_FALSE(Find<QLabel>(d, "strength3Unit")->isVisible());
            // The anisotropic table names the unit of its cohesions.
            Choose(Find<QComboBox>(d, "strengthOption"), 4);  // "Anisotropic shear strength"
            auto& grid = d->TableGrid(MaterialDialogState::FirstStrengthTable);
            EXPECT_EQ(grid.GetCellText(0, 2),
                      "     Cohesion     \n(" + std::string(c.cohesion) + ")");
            EXPECT_EQ(grid.GetCellText(0, 3), "     Friction Angle     \n(degs.)");
        });
    }
    ResetUnits();
}

TEST(GraphTicks, TickValuesArePlainDecimalsWithTheDecimalsTheirStepNeeds) {
    using platform::qt::GraphWidget;
    EXPECT_EQ(GraphWidget::TickTexts(0, 500), (QStringList{"0", "125", "250", "375", "500"}));
    EXPECT_EQ(GraphWidget::TickTexts(0, 40000),
              (QStringList{"0", "10000", "20000", "30000", "40000"}));
    EXPECT_EQ(GraphWidget::TickTexts(-0.5, 0.5),
              (QStringList{"-0.50", "-0.25", "0.00", "0.25", "0.50"}));
    EXPECT_EQ(GraphWidget::TickTexts(0, 1e7).back(), "10000000");
}

}  // namespace

namespace {

// The material tool's click opens the narrowed window of one material.
TEST_F(MaterialDialogTest, TheMaterialToolOpensOneMaterialWithoutTheList) {
    auto* data = Cpp_Kliven4Data::CurrentDataSet();
    Cpp_ProfileLine* line = data->ProfileLines().FindProfileLine(4);
    line->AddPoint(0, 50);
    line->AddPoint(100, 50);
    Cpp_ProfileLine* sand = data->ProfileLines().FindProfileLine(6);
    sand->AddPoint(0, 20);
    sand->AddPoint(100, 20);
    bool ok = false;
    Open([&] { ok = EditMaterialAtPoint(*data, 50, 50, 0.5); },
         [&](Dialog* d) {
             EXPECT_EQ(d->windowTitle(), "Material Properties - Stage 1");
             EXPECT_EQ(Find<QLabel>(d, "usageText")->text(), "Used by Profile Line number 4.");
             EXPECT_EQ(d->findChild<QListWidget*>("materialList"), nullptr);
             Type(d, "description", "Soft clay");
             Type(d, "unitWeight", "118");
             Ok(d);
         });
    EXPECT_TRUE(ok);
    auto* m = Materials().FindMaterial(1);
    EXPECT_EQ(m->Description(), "Soft clay");
    EXPECT_EQ(m->GetConstantUnitWeight(1), 118.0);

    // Material 3 of line 6 does not exist: Cancel adds nothing.
    Open([&] { ok = EditMaterialAtPoint(*data, 50, 20, 0.5); },
         [&](Dialog* d) {
             EXPECT_EQ(Find<QLineEdit>(d, "description")->text(), "Mat'l for prof. line 6 (Sand)");
         });
    EXPECT_FALSE(ok);
    EXPECT_EQ(Materials().FindMaterial(3), nullptr);
}

}  // namespace

#include "app/draw_view.h"
#include "app/drawing_view.h"
#include "graphics/graphics.h"

#include <QApplication>
#include <QMouseEvent>

namespace {

// A left click of the material tool in the drawing view opens the material of the profile line
// under it; OK marks the document modified, Cancel leaves it as it was.
TEST_F(MaterialDialogTest, AClickOfTheMaterialToolInTheViewOpensTheLineAndOnlyOkMarksTheDocument) {
    app::InitializeView(frame.View()->ViewWindow());
    frame.resize(800, 600);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    QTest::mouseClick(
        frame.MainToolBar()->widgetForAction(frame.Action(ID_ENTER_MATERIAL_PROPERTIES)),
        Qt::LeftButton);
    ASSERT_EQ(frame.GetEditMode(), 5);

    const QPoint at(200, 150);
    const double x = Cpp_Graphics::PixelToX(at.x()), y = Cpp_Graphics::PixelToY(at.y());
    auto* data = Cpp_Kliven4Data::CurrentDataSet();
    Cpp_ProfileLine* clay = data->ProfileLines().FindProfileLine(4);
    clay->AddPoint(x - 1000, y);
    clay->AddPoint(x + 1000, y);
    Cpp_ProfileLine* sand = data->ProfileLines().FindProfileLine(6);
    sand->AddPoint(x - 1000, y - 500);
    sand->AddPoint(x + 1000, y - 500);
    frame.Doc().SetModifiedFlag(false);  // the lines as set up are the ones stored
    const auto click = [&] {
        QMouseEvent press(QEvent::MouseButtonPress, at, frame.View()->mapToGlobal(at),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(frame.View(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, frame.View()->mapToGlobal(at),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(frame.View(), &release);
    };

    Open(click, [&](Dialog* d) {
        EXPECT_EQ(Find<QLabel>(d, "usageText")->text(), "Used by Profile Line number 4.");
        Type(d, "unitWeight", "99");
        testsupport::PressButton(d, QDialogButtonBox::Cancel);
    });
    EXPECT_FALSE(frame.Doc().IsModified());
    EXPECT_EQ(Materials().FindMaterial(1)->GetConstantUnitWeight(1), 120.0);

    Open(click, [&](Dialog* d) {
        Type(d, "unitWeight", "99");
        Ok(d);
    });
    EXPECT_TRUE(frame.Doc().IsModified());
    EXPECT_EQ(Materials().FindMaterial(1)->GetConstantUnitWeight(1), 99.0);
    QTest::mouseClick(frame.MainToolBar()->widgetForAction(frame.Action(ID_SELECT_ITEMS)),
                      Qt::LeftButton);
    frame.close();
}

}  // namespace
