// The "Options" windows of the slip-surface tools' bars in the running frame, on the examples: an
// option set and set back (OK each time) leaves what Save As writes and what the view shows as
// they were; each OK marks the problem changed exactly when it changed what Save As writes, and
// Cancel changes nothing. Switching the fixed grid to a search line and back keeps the grid the
// user entered.

#include "analysis/analysis_computation_data.h"
#include "analysis/fixed_search_grid.h"
#include "app/draw_view.h"
#include "app/drawing_view.h"
#include "app/tool_bar_buttons.h"
#include "dialogs/dialog_bar_widget.h"
#include "editing/bars/circle_bars.h"
#include "editing/bars/noncircular_crack_bars.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/input/tool.h"
#include "editing/input/tool_table.h"
#include "frame_on_example.h"
#include "model/data_set.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

Cpp_AnalysisComputationData& GridAnalysis() {
    return *Cpp_Kliven4Data::CurrentDataSet()->AnalysisComputationData();
}

// The examples of the program's folder, by file name.
std::vector<std::string> ExampleNames() {
    std::vector<std::string> names;
    for (const fs::path& file : testsupport::ExampleFiles())
        names.push_back(file.filename().string());
    return names;
}

// One change of a window's widget: "set" changes it, "back" sets it back as it was.
struct Change {
    std::string name;
    std::function<void(QDialog*)> set, back;
};

// What can be set in an options window, found from its widgets: each check box ticked or
// cleared, each radio button not chosen chosen, each other entry of each list.
std::vector<Change> ChangesOf(QDialog* window) {
    std::vector<Change> changes;
    for (QCheckBox* box : window->findChildren<QCheckBox*>()) {
        if (!box->isEnabled()) continue;
        const auto toggle = [name = box->objectName()](QDialog* d) {
            d->findChild<QCheckBox*>(name)->click();
        };
        changes.push_back({box->objectName().toStdString(), toggle, toggle});
    }
    for (QRadioButton* radio : window->findChildren<QRadioButton*>()) {
        if (radio->isChecked() || !radio->isEnabled()) continue;
        const QRadioButton* chosen = nullptr;
        for (QRadioButton* other : window->findChildren<QRadioButton*>())
            if (other->isChecked() && other->group() == radio->group()) chosen = other;
        if (!chosen) continue;
        changes.push_back({radio->objectName().toStdString(),
                           [name = radio->objectName()](QDialog* d) {
                               d->findChild<QRadioButton*>(name)->click();
                           },
                           [name = chosen->objectName()](QDialog* d) {
                               d->findChild<QRadioButton*>(name)->click();
                           }});
    }
    for (QComboBox* list : window->findChildren<QComboBox*>()) {
        if (!list->isEnabled()) continue;
        const int shown = list->currentIndex();
        for (int i = 0; i < list->count(); ++i) {
            if (i == shown) continue;
            const QString name = list->objectName();
            const auto choose = [name](int index) {
                return [name, index](QDialog* d) {
                    d->findChild<QComboBox*>(name)->setCurrentIndex(index);
                };
            };
            changes.push_back(
                {name.toStdString() + " " + std::to_string(i), choose(i), choose(shown)});
        }
    }
    return changes;
}

template <class Base>
class SlipSurfaceOptionsOn : public testsupport::FrameOn<Base> {
protected:
    using testsupport::FrameOn<Base>::frame;
    using testsupport::FrameOn<Base>::fakes;
    using testsupport::FrameOn<Base>::dir;

    void Open(const char* example) {
        app::InitializeView(frame.View()->ViewWindow());
        this->OpenExample(example);
        frame.EnterSelectMode();
        frame.resize(900, 650);
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    }
    void TearDown() override {
        frame.EnterSelectMode();
        testsupport::FrameOn<Base>::TearDown();
    }
    // The tool's button on the main tool bar clicked.
    void Click(int command) {
        QTest::mouseClick(frame.MainToolBar()->widgetForAction(frame.Action(command)),
                          Qt::LeftButton);
    }
    // The bar of the tool in use.
    dialogs::DialogBarWidget* Bar() {
        const Tool* tool = ToolForEditMode(frame.GetEditMode());
        return tool ? frame.DialogBarWindow(tool->Bar(frame.GetEditMode())) : nullptr;
    }
    QString FieldOfBar(int id) {
        QWidget* bar = Bar();
        return bar->findChild<QLineEdit*>(QString("c%1").arg(id))->text();
    }
    // The bar's "Options" buttons that can be pressed now, from the frame's table of the bars'
    // buttons.
    std::vector<QPushButton*> OptionsButtons() {
        std::vector<QPushButton*> buttons;
        const Tool* tool = ToolForEditMode(frame.GetEditMode());
        QWidget* bar = Bar();
        for (const app::s_BarButtonOpener& opener : app::ToolBarButtonOpeners()) {
            if (!tool || opener.bar != tool->Bar(frame.GetEditMode())) continue;
            auto* button = bar->findChild<QPushButton*>(QString("c%1").arg(opener.id));
            if (button && button->text() == "Options" && button->isEnabled())
                buttons.push_back(button);
        }
        return buttons;
    }
    // The options window of the button, acted on; then OK or Cancel.
    void RunOptions(QPushButton* button, const std::function<void(QDialog*)>& act, bool ok) {
        testsupport::WhenModal([&](QWidget* modal) {
            auto* window = qobject_cast<QDialog*>(modal);
            if (!window) {
                modal->close();
                return;
            }
            act(window);
            if (ok)
                this->Ok(window);
            else
                this->Cancel(window);
        });
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // What Save As writes now (each time into a file of its own); the modified mark goes.
    std::string SavedAs() {
        saved = dir.Path() / ("saved" + std::to_string(++saves) + ".preinput-kliven");
        fakes.fileDialogs.saveAnswers = {saved};
        frame.OnCommand(ID_FILE_SAVE_AS);
        EXPECT_FALSE(frame.Doc().IsModified()) << "not saved";
        return testsupport::ReadFile(saved);
    }
    QImage Redrawn() {
        frame.View()->Redraw();
        frame.View()->repaint();
        return frame.View()->Image().copy();
    }
    // Runs the options window with act and OK; the mark it leaves is the truth: set exactly when
    // what Save As writes changed.
    void OkAndCompare(QPushButton* button, const std::function<void(QDialog*)>& act,
                      std::string& text) {
        RunOptions(button, act, true);
        const bool marked = frame.Doc().IsModified();
        const std::string now = SavedAs();
        EXPECT_EQ(marked, now != text) << "the modified mark after OK";
        text = now;
    }

    fs::path saved;
    int saves = 0;
};

using SlipSurfaceOptionsOnExamples = SlipSurfaceOptionsOn<::testing::TestWithParam<std::string>>;

// On each example with analysis data, its slip-surface tool, in each mode of its bar's list whose
// "Options" can be pressed: every option of the window set and set back.
TEST_P(SlipSurfaceOptionsOnExamples, AnOptionSetAndSetBackLeavesTheProblemAsItWas) {
    Open(GetParam().c_str());
    if (!GridAnalysis().HasData()) return;
    Cpp_AnalysisComputationData::ToolFlags().fill(true);  // no window of a first use
    Click(GridAnalysis().IsCircular() ? ID_ENTER_CIRCULAR_SLIP_SURFACE
                                      : ID_ENTER_NONCIRCULAR_SLIP_SURFACE);
    ASSERT_NE(Bar(), nullptr);
    const int modeList = GridAnalysis().IsCircular() ? int(CmDialogBarCircleTool::IdMode)
                                                     : int(CmDialogBarNoncircularTool::IdMode);
    auto* modes = Bar()->findChild<QComboBox*>(QString("c%1").arg(modeList));
    ASSERT_NE(modes, nullptr);
    int walked = 0;
    for (int mode = 0; mode < modes->count(); ++mode) {
        modes->setCurrentIndex(mode);
        emit modes->activated(mode);
        for (QPushButton* options : OptionsButtons()) {
            SCOPED_TRACE(modes->itemText(mode).toStdString());
            std::string text = SavedAs();
            const std::string first = text;
            const QImage picture = Redrawn();
            std::vector<Change> changes;
            RunOptions(
                options, [&](QDialog* d) { changes = ChangesOf(d); }, false);
            ASSERT_FALSE(changes.empty());
            for (const Change& change : changes) {
                SCOPED_TRACE(change.name);
                RunOptions(options, change.set, false);
                EXPECT_FALSE(frame.Doc().IsModified()) << "after Cancel";
                EXPECT_EQ(SavedAs(), first) << "after Cancel";
                OkAndCompare(options, change.set, text);
                OkAndCompare(options, change.back, text);
                EXPECT_EQ(text, first);
                EXPECT_TRUE(Redrawn() == picture) << "the view shows another picture";
                ++walked;
            }
        }
    }
    EXPECT_GT(walked, 0);
}

// The lists of the tool's bar (its mode, the circle's radius kind), each entry chosen and the one
// shown chosen again: each choice marks the problem changed exactly when it changed what Save As
// writes, and the problem comes back as it was.
TEST_P(SlipSurfaceOptionsOnExamples, ABarsListChoiceMarksTheChangeItMadeAndChosenBackLosesNothing) {
    Open(GetParam().c_str());
    if (!GridAnalysis().HasData()) return;
    Cpp_AnalysisComputationData::ToolFlags().fill(true);  // no window of a first use
    Click(GridAnalysis().IsCircular() ? ID_ENTER_CIRCULAR_SLIP_SURFACE
                                      : ID_ENTER_NONCIRCULAR_SLIP_SURFACE);
    ASSERT_NE(Bar(), nullptr);
    const std::string first = SavedAs();
    int walked = 0;
    QWidget* bar = Bar();
    for (QComboBox* list : bar->findChildren<QComboBox*>()) {
        if (!list->isVisible() || !list->isEnabled()) continue;
        const int shown = list->currentIndex();
        const auto choose = [list](int index) {
            list->setCurrentIndex(index);
            emit list->activated(index);
        };
        for (int i = 0; i < list->count(); ++i) {
            if (i == shown) continue;
            SCOPED_TRACE(list->objectName().toStdString() + " " + std::to_string(i));
            std::string text = SavedAs();
            for (const int index : {i, shown}) {
                choose(index);
                const bool marked = frame.Doc().IsModified();
                const std::string now = SavedAs();
                EXPECT_EQ(marked, now != text) << "the modified mark after choosing " << index;
                text = now;
            }
            EXPECT_EQ(text, first);
            ++walked;
        }
    }
    EXPECT_GT(walked, 0);
}

INSTANTIATE_TEST_SUITE_P(Examples, SlipSurfaceOptionsOnExamples,
                         ::testing::ValuesIn(ExampleNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param.substr(0, info.param.find('.'));
                             return name;
                         });

using SlipSurfaceOptionsOnExample = SlipSurfaceOptionsOn<::testing::Test>;

// Regression: on the fixed grid, ticking "Search along a straight line" and unticking it again
// lost the grid (its corners became 0 0, nothing drawn) while the bar still showed corner 1. The
// grid the user entered comes back, as the file and the drawing had it.
TEST_F(SlipSurfaceOptionsOnExample, TheFixedGridMadeALineAndAGridAgainIsTheGridEntered) {
    Open("embankment_fixed_grid.preinput-kliven");
    const std::string first = SavedAs();
    // The tool's first use shows the fixed grid's options: OK as they stand changes nothing.
    testsupport::WhenModal([&](QWidget* modal) { Ok(qobject_cast<QDialog*>(modal)); });
    Click(ID_ENTER_CIRCULAR_SLIP_SURFACE);
    EXPECT_FALSE(frame.Doc().IsModified());
    const QImage picture = Redrawn();
    const std::vector<QPushButton*> options = OptionsButtons();
    ASSERT_EQ(options.size(), 1u);
    const auto line = [](QDialog* d) { d->findChild<QCheckBox*>("c2153")->click(); };
    RunOptions(options[0], line, true);
    EXPECT_TRUE(frame.Doc().IsModified());
    EXPECT_TRUE(GridAnalysis().GetFixedSearchGrid().IsLine());
    RunOptions(options[0], line, true);
    EXPECT_FALSE(GridAnalysis().GetFixedSearchGrid().IsLine());
    EXPECT_EQ(FieldOfBar(CmDialogBarCircleTool::IdX), "55");
    EXPECT_EQ(FieldOfBar(CmDialogBarCircleTool::IdY), "55");
    EXPECT_TRUE(Redrawn() == picture) << "the grid is not drawn as it was";
    EXPECT_EQ(SavedAs(), first);

    frame.EnterSelectMode();
    ASSERT_TRUE(frame.FileOpen(saved));
    const Cpp_FixedSearchGrid& grid = GridAnalysis().GetFixedSearchGrid();
    EXPECT_FALSE(grid.IsLine());
    const std::vector<std::pair<double, double>> corners = {{grid.Corner(1).x, grid.Corner(1).y},
                                                            {grid.Corner(2).x, grid.Corner(2).y},
                                                            {grid.Corner(3).x, grid.Corner(3).y},
                                                            {grid.Corner(4).x, grid.Corner(4).y}};
    EXPECT_EQ(corners,
              (std::vector<std::pair<double, double>>{{55, 55}, {75, 55}, {75, 70}, {55, 70}}));
}

// The options window of a tool's first use changes the problem like the bar's: its OK marks the
// problem changed exactly when it changed what Save As writes.
TEST_F(SlipSurfaceOptionsOnExample, TheFirstUsesOptionsWindowMarksTheChangeItMade) {
    const struct {
        const char* example;
        int button;
        const char* field;  // a check box clicked, or a field given "2"
        bool changed;
    } cases[] = {
        {"embankment_fixed_grid.preinput-kliven", ID_ENTER_CIRCULAR_SLIP_SURFACE, "c2153", true},
        {"embankment_circle_search.preinput-kliven", ID_ENTER_CIRCULAR_SLIP_SURFACE, "c2128", true},
        {"embankment_circle_search.preinput-kliven", ID_ENTER_CIRCULAR_SLIP_SURFACE, nullptr,
         false},
        {"embankment_noncircular_search.preinput-kliven", ID_ENTER_NONCIRCULAR_SLIP_SURFACE,
         "c2012", true},
        {"embankment_noncircular_search.preinput-kliven", ID_ENTER_NONCIRCULAR_SLIP_SURFACE,
         "c2190", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.example) + " " + (c.field ? c.field : "-"));
        frame.EnterSelectMode();
        fs::remove(dir.Path() / c.example);
        Open(c.example);
        const std::string first = SavedAs();
        Cpp_AnalysisComputationData::ToolFlags().fill(false);
        testsupport::WhenModal([&](QWidget* modal) {
            auto* window = qobject_cast<QDialog*>(modal);
            if (c.field) {
                if (auto* box = window->findChild<QCheckBox*>(c.field)) box->click();
                if (auto* edit = window->findChild<QLineEdit*>(c.field)) edit->setText("2");
            }
            Ok(window);
        });
        Click(c.button);
        const bool marked = frame.Doc().IsModified();
        const std::string now = SavedAs();
        EXPECT_EQ(now != first, c.changed);
        EXPECT_EQ(marked, c.changed);
    }
}

}  // namespace
