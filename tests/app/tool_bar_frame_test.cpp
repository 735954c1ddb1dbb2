// The tool dialog bars and the prompt window in the running frame.

#include "analysis/analysis_dialogs.h"
#include "app/application.h"
#include "app/bar_choices.h"
#include "app/draw_view.h"
#include "app/drawing_view.h"
#include "app/main_frame.h"
#include "app/side_windows.h"
#include "core/command_ids.h"
#include "core/cursor_mode.h"
#include "core/selection_kind_ids.h"
#include "core/tool_option_dialogs.h"
#include "dialogs/dialog_bar_widget.h"
#include "dialogs/status_text.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/base/cursor_modes.h"
#include "editing/base/line_editing_dialogs.h"
#include "editing/input/tool.h"
#include "editing/input/tool_table.h"
#include "editing/input/view_selection.h"
#include "editing/selection/selection.h"
#include "editing/selection/selection_list.h"
#include "graphics/data_entry_options.h"
#include "graphics/prompts.h"
#include "platform/qt/modal_driver.h"
#include "resources/string_table_resource.h"
#include "support/fake_services.h"
#include "support/test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyleHints>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// What the status line shows: the prompt window while it is up, else the status text.
std::string ShownPrompt(app::MainFrame& frame) {
    const dialogs::CmStatusText* prompt = frame.PromptWindow();
    return prompt->isVisible() ? prompt->Text().toStdString()
                               : platform::Services().StatusLine().Text();
}

// Where the keys go: the widget with the focus, else the view.
QWidget* KeysOf(app::MainFrame& frame) {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus : frame.View();
}

class ToolBarFrame : public ::testing::Test {
protected:
    ToolBarFrame() { setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1); }
    ~ToolBarFrame() override { unsetenv("XDG_CONFIG_HOME"); }
    QString FieldText(int bar, int id) {
        return program.Frame()
            .DialogBarWindow(bar)
            ->findChild<QLineEdit*>(QString("c%1").arg(id))
            ->text();
    }
    // The program's frame shown at a size of its own, set up as at the start, and active.
    app::MainFrame& ShownFrame() {
        app::MainFrame& frame = program.Frame();
        frame.resize(1000, 700);
        frame.show();
        frame.InitialUpdate();
        app::ArrangeSideWindows(frame);
        QApplication::setActiveWindow(&frame);
        return frame;
    }
    testsupport::TempDir config;
    app::Application program{{"dravonet"}};
};

// Every menu and window that comes up is closed as the user would close it, while it lives.
class ClosingEveryWindow {
public:
    ClosingEveryWindow() {
        QObject::connect(&timer_, &QTimer::timeout, [] {
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
            else if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        timer_.start(20);
    }
    void Stop() { timer_.stop(); }

private:
    QTimer timer_;
};

TEST_F(ToolBarFrame, BarsStartWithTheirValuesAndShowUnderTheToolBar) {
    app::MainFrame& frame = program.Frame();
    frame.show();
    frame.InitialUpdate();
    EXPECT_EQ(FieldText(app::BarProfile, 1785), "1");
    EXPECT_EQ(FieldText(app::BarProfile, 1787), "1");
    EXPECT_EQ(FieldText(app::BarProfile, 1793), "Profile Line #1");
    EXPECT_EQ(FieldText(app::BarPiezometric, 1815), "Piezometric Line #1");
    EXPECT_EQ(FieldText(app::BarReinforcement, 1797), "1000");
    EXPECT_EQ(frame.dockWidgetArea(frame.DialogBar(app::BarEditingMain)), Qt::TopDockWidgetArea);
    frame.OnCommand(32829);  // profile lines
    QDockWidget* dock = frame.DialogBar(app::BarProfile);
    EXPECT_TRUE(dock->isVisible());
    EXPECT_EQ(frame.dockWidgetArea(dock), Qt::TopDockWidgetArea);
    EXPECT_EQ(dock->windowTitle(), "Profile Line Data Entry");
    EXPECT_EQ(frame.ToolBarOption(app::BarProfile), 1);
    frame.OnCommand(32886);  // slope: the profile bar goes, option 0
    EXPECT_FALSE(dock->isVisible());
    EXPECT_EQ(frame.ToolBarOption(app::BarProfile), 0);
    EXPECT_TRUE(frame.DialogBar(app::BarSlope)->isVisible());
    frame.Doc().SetModifiedFlag(false);
    frame.close();
}

// Regression: with the information window docked at the bottom (a screen too small to stand it
// beside the main window), every tool's bar was docked beside it, as tall as it (about 200
// pixels) with an empty band over its fields, and the drawing lost that height. Each bar stands
// under the tool bar and the edit options, over the drawing, as tall as its fields; once it goes,
// the edit options did not stretch into its place: the drawing gets its height back. Run under
// CTest on screens of 1400 x 900 and 1024 x 768 too.
TEST_F(ToolBarFrame, EveryToolsBarStandsUnderTheToolBarAsTallAsItsFields) {
    app::MainFrame& frame = program.Frame();
    frame.show();
    frame.InitialUpdate();
    app::ArrangeSideWindows(frame);
    QApplication::processEvents();
    const auto global = [](const QWidget& w) {
        return QRect(w.mapToGlobal(QPoint(0, 0)), w.size());
    };
    const QRect options = global(*frame.DialogBar(app::BarEditingMain));
    const QRect view = global(*frame.View());
    EXPECT_GE(options.top(), global(*frame.MainToolBar()).bottom());
    for (int bar = 0; bar < app::BarEditingMain; ++bar) {
        SCOPED_TRACE(app::ToolBarCaption(bar));
        ASSERT_TRUE(frame.ShowToolBar(bar, true, 1));
        QApplication::processEvents();
        QDockWidget* dock = frame.DialogBar(bar);
        const QWidget* fields = dock->widget();
        ASSERT_TRUE(dock->isVisible());
        EXPECT_EQ(frame.dockWidgetArea(dock), Qt::TopDockWidgetArea);
        EXPECT_EQ(fields->height(), fields->sizeHint().height());
        EXPECT_EQ(dock->height(), dock->sizeHint().height());
        const QRect place = global(*dock);
        EXPECT_GT(place.top(), options.bottom());
        EXPECT_LE(place.bottom(), global(*frame.View()).top());
        EXPECT_EQ(place.left(), options.left());
        // The bar that goes gives the drawing its height back; the edit options keep theirs. (A
        // bar wider than the frame may have widened it: the widths are not compared.)
        frame.ShowToolBar(bar, false, 0);
        QApplication::processEvents();
        const auto rows = [](const QRect& r) { return std::pair(r.top(), r.bottom()); };
        EXPECT_EQ(rows(global(*frame.DialogBar(app::BarEditingMain))), rows(options));
        EXPECT_EQ(rows(global(*frame.View())), rows(view));
    }
    frame.Doc().SetModifiedFlag(false);
    frame.close();
}

// The widgets painted while it lives, and how often.
class PaintCounter final : public QObject {
public:
    PaintCounter() { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++painted[watched];
        return false;
    }
    // The windows behind `field` (its parents) that were painted, by class and name.
    std::map<std::string, int> Behind(const QWidget& field) const {
        std::map<std::string, int> behind;
        for (const QWidget* w = field.parentWidget(); w; w = w->parentWidget())
            if (auto it = painted.find(w); it != painted.end())
                behind[std::string(w->metaObject()->className()) + " " +
                       w->objectName().toStdString()] += it->second;
        return behind;
    }
    std::map<const QObject*, int> painted;
};

// Regression: each blink of the caret in a bar's field painted the frame behind it, the dock
// with its title and the bar (about 2 ms of processor time a second in an idle program). A
// blink repaints the field alone (the caret blinks every 20 ms here).
TEST_F(ToolBarFrame, ACaretBlinkRepaintsTheFieldAlone) {
    app::MainFrame& frame = program.Frame();
    frame.show();
    frame.InitialUpdate();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    frame.OnCommand(ID_ENTER_PROFILE_LINES);
    auto* field = frame.DialogBarWindow(app::BarProfile)->findChild<QLineEdit*>("c1785");
    ASSERT_NE(field, nullptr);
    QStyleHints& hints = *QGuiApplication::styleHints();
    const int flashTime = hints.cursorFlashTime();
    hints.setCursorFlashTime(40);
    field->setFocus();
    QTest::qWait(100);
    // What the bar's coming left to paint is painted before the count (late on a busy machine).
    QApplication::processEvents();
    frame.repaint();
    {
        // Ten blinks, 200 ms on an idle machine; counted, not timed, so that busy cores do not
        // leave too few (the caret rests only 5 s after the focus came).
        PaintCounter counter;
        EXPECT_TRUE(QTest::qWaitFor([&] { return counter.painted[field] >= 10; }, 4000));
        EXPECT_EQ(counter.Behind(*field), (std::map<std::string, int>{}));
    }
    hints.setCursorFlashTime(flashTime);
    frame.Doc().SetModifiedFlag(false);
    frame.close();
}

// Each interpolation tool tells the bar its kind before the bar is shown.
TEST_F(ToolBarFrame, InterpolationToolsLabelTheValue) {
    app::MainFrame& frame = program.Frame();
    frame.show();
    frame.InitialUpdate();
    QWidget* bar = frame.DialogBarWindow(app::BarInterpolation);
    QLabel* label = bar->findChild<QLabel*>("c1821");
    QWidget* head = bar->findChild<QWidget*>("c1997");
    const std::vector<std::pair<int, QString>> cases = {{32907, "Pore water pressure:"},
                                                        {32908, "Pore pressure coefficient (ru):"},
                                                        {32910, "Undrained shear strength (Su):"}};
    for (const auto& [command, text] : cases) {
        frame.OnCommand(command);
        EXPECT_TRUE(frame.DialogBar(app::BarInterpolation)->isVisible());
        EXPECT_EQ(label->text(), text);
        EXPECT_EQ(head->isVisible(), command == 32907);
        EXPECT_FALSE(bar->findChild<QWidget*>("c1820")->isEnabled());
    }
    frame.OnCommand(32833);
    EXPECT_EQ(TheToolBars().interpolation.GetInterpolationKind(), 0);
    // The edit-options bar's filter returns to "All" when the bar is hidden and shown again.
    CmDialogBarEditingMain& options = TheToolBars().editingMain;
    options.Controls().SetIndex(1450, 4);
    frame.ShowToolBar(app::BarEditingMain, false, 0);
    frame.ShowToolBar(app::BarEditingMain, true, 0);
    EXPECT_EQ(options.GetComboSelection(), 0);
    EXPECT_TRUE(frame.DialogBar(app::BarEditingMain)->isVisible());
    frame.Doc().SetModifiedFlag(false);
    frame.close();
}

int RedPixels(const QImage& image, int fromX = 0) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = fromX; x < image.width(); ++x)
            if (qRed(image.pixel(x, y)) > 200 && qGreen(image.pixel(x, y)) < 140) ++n;
    return n;
}

// Prompts from model code: red on white over the first status pane, cut at its edge; an empty
// one paints nothing; clearing hides the window.
TEST_F(ToolBarFrame, PromptsShowOverTheFirstPane) {
    app::MainFrame& frame = program.Frame();
    frame.resize(700, 500);
    frame.show();
    frame.InitialUpdate();
    dialogs::CmStatusText* prompt = frame.PromptWindow();
    EXPECT_FALSE(prompt->isVisible());
    ShowPrompt("Click on first point of profile line");
    QApplication::processEvents();
    EXPECT_TRUE(prompt->isVisible());
    EXPECT_EQ(prompt->Text(), "Click on first point of profile line");
    EXPECT_EQ(prompt->parentWidget(), frame.statusBar());
    EXPECT_EQ(prompt->geometry().left(), 0);
    const QWidget* paneX = frame.findChild<QWidget*>("pane101");
    EXPECT_LE(prompt->geometry().right(), paneX->geometry().left());
    QImage image = prompt->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_GT(RedPixels(image), 20);
    EXPECT_EQ(image.pixel(image.width() - 1, image.height() - 1), qRgb(255, 255, 255));

    ShowPrompt(std::string(400, 'W'));
    image = prompt->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_GT(RedPixels(image, image.width() - 8), 0);  // the text runs to the pane's edge

    ShowPrompt("");
    EXPECT_TRUE(prompt->isVisible());
    QImage blank(prompt->size(), QImage::Format_RGB32);
    blank.fill(qRgb(1, 2, 3));
    prompt->render(&blank, QPoint(), QRegion(), QWidget::RenderFlags());
    EXPECT_EQ(RedPixels(blank), 0);
    EXPECT_NE(blank.pixel(0, 0), qRgb(255, 255, 255));

    ClearPromptBar();
    EXPECT_FALSE(prompt->isVisible());
    frame.Doc().SetModifiedFlag(false);
    frame.close();
}

// "Data Entry Options" and "Selected Item Options" of the Settings menu open their windows.
TEST_F(ToolBarFrame, SettingsMenuOpensTheEntryAndSelectionOptions) {
    app::MainFrame& frame = program.Frame();
    frame.show();
    frame.InitialUpdate();
    ASSERT_EQ(RubberBandLinesOption(), 1);
    std::vector<QString> titles;
    testsupport::WhenModal([&](QWidget* modal) {
        titles.push_back(modal->windowTitle());
        modal->findChild<QCheckBox*>("c1983")->click();
        testsupport::PressButton(modal, QDialogButtonBox::Ok);
    });
    frame.OnCommand(ID_DATA_ENTRY_OPTIONS);
    EXPECT_EQ(RubberBandLinesOption(), 0);
    testsupport::WhenModal([&](QWidget* modal) {
        titles.push_back(modal->windowTitle());
        testsupport::PressButton(modal, QDialogButtonBox::Cancel);
    });
    frame.OnCommand(ID_SELECTED_ITEM_OPTIONS);
    EXPECT_EQ(titles, (std::vector<QString>{"Data Entry Options", "Selection Options"}));
    frame.Doc().SetModifiedFlag(false);
    frame.close();
}

}  // namespace

namespace {

// The frame with recording services: the bars' keys and buttons.
class BarKeysOnFrame : public ::testing::Test {
protected:
    void SetUp() override {
        // The prompts at rest come from the string table, as in the program.
        std::string error;
        ASSERT_TRUE(resources::LoadStringTable(error)) << error;
        frame.EnterSelectMode();
        app::InitializeView(frame.View()->ViewWindow());
        frame.resize(800, 600);
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    }
    void TearDown() override {
        SetCursorModeHooks({});
        RadiusDefinitionsDialogSlot().Reset();
    }
    template <class T = QWidget>
    T* Control(int bar, int id) {
        T* w = frame.DialogBarWindow(bar)->findChild<T*>(QString("c%1").arg(id));
        EXPECT_NE(w, nullptr) << id;
        return w;
    }
    std::string Status() { return fakes.statusLine.Text(); }

    testsupport::FakeServices fakes;
    app::MainFrame frame;
};

// Enter typed into the profile bar's X field reaches the view's Enter key through the frame
// while the bar holds the typed point; the tool reads it there.
TEST_F(BarKeysOnFrame, EnterInTheProfileBarReachesTheViewWithTheTypedPoint) {
    frame.OnCommand(32829);  // the profile-line tool
    QLineEdit* x = Control<QLineEdit>(app::BarProfile, 1789);
    x->clear();
    QTest::keyClicks(x, "12.5");
    // The stand-in tool: a zoom step, whose Enter returns to cursor mode 0 and with it
    // restores the prompt; it reads the bar at that moment.
    int calls = 0;
    double seenX = -1, seenY = -1;
    SetCursorMode(CursorModeZoomIn);
    s_CursorModeHooks hooks;
    hooks.restorePromptText = [&] {
        ++calls;
        ASSERT_NE(ActiveProfileBar(TheToolBars()), nullptr);
        EXPECT_TRUE(ActiveProfileBar(TheToolBars())->GetPoint(seenX, seenY));
    };
    SetCursorModeHooks(hooks);
    QTest::keyClick(x, Qt::Key_Return);
    EXPECT_EQ(calls, 0);  // posted, not sent
    QApplication::processEvents();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seenX, 12.5);
    EXPECT_EQ(seenY, 0);
    EXPECT_EQ(GetCursorMode(), 0);
    SetCursorModeHooks({});
    // With no step under way Enter goes to the profile tool itself: the typed point starts a
    // line, and "Finish Line" with one point rejects it.
    QTest::keyClick(x, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(GetCursorMode(), CursorModeProfileLineEntry);
    QPushButton* finish = Control<QPushButton>(app::BarProfile, 1994);
    ASSERT_TRUE(finish->isEnabled());
    QTest::mouseClick(finish, Qt::LeftButton);
    EXPECT_EQ(GetCursorMode(), 0);
    EXPECT_EQ(fakes.messageBoxes.Texts().back(), "Line had fewer than 2 points and was rejected.");
}

// Regression: the first point of a line typed into the bar was drawn only once the mouse
// moved. Its symbol shows at once, at the typed point, with no mouse over the view.
TEST_F(BarKeysOnFrame, TheFirstTypedPointOfALineIsDrawnAtOnce) {
    frame.View()->repaint();
    frame.OnCommand(32829);  // the profile-line tool
    QApplication::processEvents();
    frame.View()->repaint();
    const double wx = Cpp_Graphics::PixelToX(frame.View()->width() / 2);
    const double wy = Cpp_Graphics::PixelToY(frame.View()->height() / 2);
    const int px = Cpp_Graphics::XToPixel(wx), py = Cpp_Graphics::YToPixel(wy);
    const QImage before = frame.View()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QLineEdit* x = Control<QLineEdit>(app::BarProfile, 1789);
    QLineEdit* y = Control<QLineEdit>(app::BarProfile, 1791);
    x->setText(QString::number(wx, 'f', 6));
    y->setText(QString::number(wy, 'f', 6));
    QTest::keyClick(x, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(GetCursorMode(), CursorModeProfileLineEntry);
    const QImage after = frame.View()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int changed = 0;
    for (int dy = -6; dy <= 6; ++dy)
        for (int dx = -6; dx <= 6; ++dx)
            if (after.pixel(px + dx, py + dy) != before.pixel(px + dx, py + dy)) ++changed;
    EXPECT_GT(changed, 4);
    // The next full repaint shows it too.
    frame.View()->Redraw();
    const QImage repainted = frame.View()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int shown = 0;
    for (int dy = -6; dy <= 6; ++dy)
        for (int dx = -6; dx <= 6; ++dx)
            if (repainted.pixel(px + dx, py + dy) != before.pixel(px + dx, py + dy)) ++shown;
    EXPECT_GT(shown, 4);
}

class RecordingRadiusDefinitions final : public RadiusDefinitionsDialog {
public:
    bool Run(s_RadiusCriteriaType&) override {
        ++runs;
        return true;
    }
    int runs = 0;
};

// The bars' push buttons: one whose window is not registered does nothing (the status line
// says what it says at rest); "Radius Def's" edits the radius definitions of the fixed-grid
// search (OK without a change leaves the document unmodified).
TEST_F(BarKeysOnFrame, BarButtonsRunTheirOpenersOrDoNothingWithoutAWindow) {
    const std::string atRest = "Select item to modify, etc.";
    frame.ShowToolBar(app::BarLineLoad, true, 1);
    frame.Doc().SetModifiedFlag(false);
    fakes.statusLine.SetText("");
    QTest::mouseClick(Control<QPushButton>(app::BarLineLoad, 1948), Qt::LeftButton);
    EXPECT_EQ(Status(), atRest);
    EXPECT_FALSE(frame.Doc().IsModified());

    frame.ShowToolBar(app::BarCircle, true, 1);
    auto* mode = Control<QComboBox>(app::BarCircle, 1876);
    QPushButton* definitions = Control<QPushButton>(app::BarCircle, 1886);
    EXPECT_TRUE(definitions->isHidden());
    mode->setCurrentIndex(2);
    emit mode->activated(2);  // "Search - Fixed Grid"
    ASSERT_FALSE(definitions->isHidden());
    ASSERT_TRUE(definitions->isEnabled());
    fakes.statusLine.SetText("");
    frame.Doc().SetModifiedFlag(false);
    QTest::mouseClick(definitions, Qt::LeftButton);  // no window yet
    EXPECT_EQ(Status(), atRest);
    EXPECT_FALSE(frame.Doc().IsModified());
    RecordingRadiusDefinitions window;
    RadiusDefinitionsDialogSlot().Set(&window);
    frame.Doc().SetModifiedFlag(false);
    QTest::mouseClick(definitions, Qt::LeftButton);
    EXPECT_EQ(window.runs, 1);
    EXPECT_FALSE(frame.Doc().IsModified());  // OK on the definitions as they were
    frame.Doc().SetModifiedFlag(false);
}

}  // namespace

namespace {

// "Wheel Editing:" of the edit-options bar: off, the wheel over the distributed-load bar edits
// nothing; on, it changes the bar's normal stress by the tool's step, as does the wheel over the
// drawing.
TEST_F(BarKeysOnFrame, TheWheelEditsOnlyWithWheelEditingTicked) {
    frame.OnCommand(ID_ENTER_DISTRIBUTED_LOADS);
    ASSERT_TRUE(frame.DialogBar(app::BarDistributedLoad)->isVisible());
    auto wheel = [](QWidget* target) {
        QWheelEvent event(QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)), QPoint(),
                          QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
        QApplication::processEvents();
    };
    QWidget* stress = Control(app::BarDistributedLoad, 1925);
    fakes.statusLine.SetText("");
    wheel(stress);
    EXPECT_EQ(Status(), "");
    double unchanged = -1;
    ASSERT_TRUE(ActiveDistributedLoadBar(TheToolBars())->GetStress(unchanged, true));
    EXPECT_EQ(unchanged, 0.0);
    auto* switchBox = Control<QCheckBox>(app::BarEditingMain, 1986);
    QTest::mouseClick(switchBox, Qt::LeftButton);
    ASSERT_TRUE(switchBox->isChecked());
    fakes.statusLine.SetText("");
    wheel(stress);
    EXPECT_EQ(Status(), "");
    double normal = 0;
    ASSERT_TRUE(ActiveDistributedLoadBar(TheToolBars())->GetStress(normal, true));
    EXPECT_EQ(normal, 25.0);
    wheel(frame.View());
    ASSERT_TRUE(ActiveDistributedLoadBar(TheToolBars())->GetStress(normal, true));
    EXPECT_EQ(normal, 50.0);
}

}  // namespace

namespace {

// "Enter length of line" answered with the length as it stands; every other window cancelled.
class LengthAsItStands final : public LineEditingDialogs {
public:
    bool EnterLength(double&) override { return true; }
    bool EnterSlope(int&, double&, int&) override { return false; }
    bool EnterMoveDistance(const std::string&, const std::string&, double&) override {
        return false;
    }
    bool EditValue(const std::string&, const s_EditValuePlacement&, double&) override {
        return false;
    }
    bool ProfileSplit(s_ProfileSplitInformation&) override { return false; }
    bool PiezometricSplit(s_PiezometricSplitInformation&) override { return false; }
};

// Regression: in a freshly opened window the keys stayed where the window had put them (the
// palette's side window) when Edit > Rescale coordinates or Edit > Renumber started its step on
// the drawing, so Escape never reached the step and its red prompt stayed until a click in the
// drawing; and the Escape of other steps started from a menu left their prompt, or the text of
// another tool, or did not end the step at all. Escape ends each step, with the keys wherever
// they were before, and the status line says what it says at rest: the select tool's prompt,
// for the selected item when there is one.
TEST_F(ToolBarFrame, EscapeEndsAStepStartedFromAMenuAndTakesItsPromptAway) {
    const std::string profilePoint = "Selected Point 2 on Profile Line 1 - X: 80.00, Y: 50.00 - "
                                     "Right-click for edit options; Press enter key to change "
                                     "point values.";
    const std::string profileSegment =
        "Profile Line 1, Segment no. 1: Slope (dy/dx): 0.500, Ratio (dx/dy): 2.000, Slope "
        "(degrees): 26.57 - Right-click for edit options.";
    const std::string nothing = "Select item to modify, etc.";
    const std::string unnamed = "Unrecognized selection - Right-click for edit options";
    const std::string loadInterval = "Distributed Load Interval - 1st Pt. X: 100.00, Y: 50.00;  "
                                     "2nd Pt. X: 140.00, Y: 50.00 - Right-click for edit options";
    const std::string tangentPoint = "Radius definition 2 - Irreg. tangent pt., X: 0.00, Y: 12.00 "
                                     "- Right-click for edit options";
    const std::string gridCorner = "Fixed grid corner - Right-click for edit options";
    const std::string slipPoint = "Initial Trial Noncircular Shear Surface Point 1 - X: 12.00, Y: "
                                  "40.00 - Right-click for edit options";
    const char* const fixedGrid = "embankment_fixed_grid";
    const char* const slipSurface = "embankment_noncircular_search";
    const struct {
        const char* example;
        int kind;  // the item selected at (x, y) first; 0 none
        double x, y;
        int command;
        std::optional<s_tagTypePointXY> click;  // a click of the step before Escape
        std::string status;
    } cases[] = {
        {"embankment", 0, 0, 0, ID_RESCALE_COORDINATES, {}, nothing},
        {"embankment", 0, 0, 0, ID_RENUMBER_PROFILE_LINES, {}, nothing},
        {"embankment", 0, 0, 0, ID_ZOOM_WINDOW, {}, nothing},
        {"embankment", SEL_PROFILE_POINT, 80, 50, ID_COMPUTE_DISTANCE, {}, profilePoint},
        {"embankment", SEL_PROFILE_POINT, 80, 50, ID_MOVE_HORIZONTALLY_FROM_LINE, {}, profilePoint},
        {"embankment", SEL_PROFILE_POINT, 80, 50, ID_MOVE_TO_LINE_PARALLEL, {}, profilePoint},
        {"embankment", SEL_PROFILE_POINT, 80, 50, ID_MOVE_ITEM, {}, profilePoint},
        {"embankment", SEL_PROFILE_SEGMENT, 60, 40, ID_CHANGE_SEGMENT_LENGTH, {}, profileSegment},
        // Make Parallel to Line, the line chosen: the end to adjust.
        {"embankment", SEL_PROFILE_SEGMENT, 60, 40, ID_MAKE_PARALLEL, s_tagTypePointXY{120, 10},
         profileSegment},
        {"embankment", SEL_LOAD_SEGMENT, 120, 50, ID_INSERT_POINT, {}, loadInterval},
        {"loaded_embankment", SEL_NAIL_HEAD, 40, 28, ID_MOVE_ITEM, {}, unnamed},
        {"loaded_embankment", SEL_GEOGRID_HEAD, 38, 29.2, ID_MOVE_ITEM, {}, unnamed},
        {fixedGrid, SEL_DEFINITION_TANGENT_POINT, 0, 12, ID_ADD_POINT_AT_END, {}, tangentPoint},
        {fixedGrid, SEL_GRID_CORNER, 55, 70, ID_MOVE_ITEM, {}, gridCorner},
        {slipSurface, SEL_NONCIRCULAR_POINT, 12, 40, ID_CONSTRAINT_SET_DIRECTION, {}, slipPoint},
    };
    app::MainFrame& frame = program.Frame();
    frame.resize(1000, 700);
    frame.show();
    frame.InitialUpdate();
    app::ArrangeSideWindows(frame);
    testsupport::FakeServices fakes;  // a missed pick would say so in a box
    LengthAsItStands lengths;
    LineEditingDialogsSlot().Set(&lengths);
    QApplication::setActiveWindow(&frame);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    // Where a freshly opened window keeps the keys.
    QWidget* keys = frame.findChild<QDockWidget*>("paletteDock")->findChild<QScrollArea*>();
    ASSERT_NE(keys, nullptr);
    const auto statusLine = [&] { return ShownPrompt(frame); };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.example) + " " + std::to_string(c.command));
        const std::filesystem::path file = config.Path() / "problem.preinput-kliven";
        std::filesystem::copy_file(testsupport::ExamplesDir() /
                                       (std::string(c.example) + ".preinput-kliven"),
                                   file, std::filesystem::copy_options::overwrite_existing);
        ASSERT_TRUE(frame.FileOpen(file));
        frame.OnCommand(ID_SELECT_ITEMS);
        frame.View()->Redraw();
        frame.View()->repaint();
        ToolContext tools = frame.Tools();
        if (c.kind != 0) {
            Cpp_SelectionList& picks = GetPickList();
            picks.SelectItemAtPoint(tools.Mapping().Conversions(), tools.DataSet(), c.x, c.y, false,
                                    false, false);
            for (int n = 1; const Cpp_Selection* s = picks.GetNth(n); ++n)
                if (s->GetType() == c.kind) {
                    tools.Selection().AddCopy(*s);
                    break;
                }
            picks.Clear();
            ASSERT_EQ(tools.Selection().Count(), 1);
        }
        ShowSelectionPrompt(tools.Selection());  // as after the click that selected
        if (QAction* entry = frame.Action(c.command)) {
            keys->setFocus();
            entry->trigger();  // an entry of the menu bar
        } else {
            frame.View()->setFocus(Qt::MouseFocusReason);  // the right click on the drawing
            frame.OnCommand(c.command);  // the edit menu's entry, as the view runs it
        }
        if (c.click) {
            const s_PixelPoint at = tools.Mapping().ToDevice(*c.click);
            QTest::mouseClick(frame.View(), Qt::LeftButton, {}, QPoint(at.x, at.y));
        }
        ASSERT_NE(tools.CursorMode(), CursorModeNone);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_EQ(tools.CursorMode(), CursorModeNone);
        EXPECT_EQ(statusLine(), c.status);
        EXPECT_EQ(fakes.messageBoxes.Texts(), std::vector<std::string>{});
        frame.Doc().SetModifiedFlag(false);
    }
    LineEditingDialogsSlot().Reset();
    frame.close();
}

}  // namespace

namespace {

// The search-grid options windows answered with OK as they stand.
class SearchOptionsAsTheyStand final : public ToolOptionDialogs {
public:
    bool CircleSearch1(s_CircleSearch1ToolOptions&) override { return true; }
    bool CircleSearch2(s_CircleSearch2ToolOptions&) override { return true; }
};

using testsupport::BarChoice;
using testsupport::ChoicesOf;

// Regression: Escape in the first step of the circle tool (a fixed grid's first corner, a
// floating grid's radius after its centre) left "Unknown mode of computations" on the status
// line, and in the tension-crack tool with "Variable" an empty one, because those tools gave
// their prompt no context once a step had ended. Every tool of the tool table, in each edit
// mode its buttons set and each setting of its bar's choices that changes its prompt, is walked
// through the steps that clicks on the drawing and Enter start from rest; Escape in each step
// leaves the status line with the prompt the tool showed when chosen, never empty. A check box
// is a choice too, and a choice another's setting shows (the construction tool's circle type
// once "Circle" is ticked) is set after it, so the construction circle's entry is walked; no
// step of a tool's table is left unwalked but those of a selected item in select mode and one
// Escape does not end.
TEST_F(ToolBarFrame, EscapeInEveryStepOfEveryToolLeavesItsOwnPromptAtRest) {
    app::MainFrame& frame = ShownFrame();
    testsupport::FakeServices fakes;
    SearchOptionsAsTheyStand options;
    ToolOptionDialogsSlot().Set(&options);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    // A window a click opens (a material's, a candidate list) is closed as the user would.
    ClosingEveryWindow closer;
    const auto statusLine = [&] { return ShownPrompt(frame); };
    const auto keys = [&] { return KeysOf(frame); };
    // Clicked in turn: the slope's face, the air over its crest, the air beyond.
    const s_tagTypePointXY points[] = {{60, 40}, {100, 65}, {130, 72}};
    const std::filesystem::path file = config.Path() / "problem.preinput-kliven";
    std::set<int> reached;  // the steps of every walk
    for (Tool* tool : AllTools()) {
        std::filesystem::copy_file(testsupport::ExamplesDir() /
                                       "reinforced_embankment.preinput-kliven",
                                   file, std::filesystem::copy_options::overwrite_existing);
        ASSERT_TRUE(frame.FileOpen(file));
        for (const s_ToolButton& button : tool->Buttons()) {
            SCOPED_TRACE(button.name);
            const s_ToolButton* other = nullptr;
            for (const s_ToolButton* b : AllToolButtons())
                if (!other && b->editMode != button.editMode) other = b;
            // The tool chosen afresh with its bar's choices set; what the status line says then.
            std::vector<BarChoice> choices;
            const auto choose = [&](const std::vector<std::pair<int, int>>& setting) {
                if (frame.Tools().CursorMode() != CursorModeNone)
                    QTest::keyClick(keys(), Qt::Key_Escape);
                frame.Action(other->command)->trigger();
                frame.Action(button.command)->trigger();
                QApplication::processEvents();
                for (const auto& [choice, index] : setting) choices[choice].Set(index);
                return statusLine();
            };
            const std::string first = choose({});
            ASSERT_EQ(frame.GetEditMode(), button.editMode);
            // Every combination of the settings of the choices that change the prompt; each
            // setting of another choice (which may change the steps) on its own.
            // A choice a setting of another shows (the circle's type once "Circle" is ticked) is
            // walked with that setting before it.
            QWidget* bar = frame.DialogBarWindow(tool->Bar(button.editMode));
            choices = ChoicesOf(bar);
            std::vector<std::pair<int, int>> shownBy(choices.size(), {-1, 0});
            std::vector<std::vector<std::pair<int, int>>> settings{{}}, others;
            for (int c = 0; c < static_cast<int>(choices.size()); ++c) {
                // Copies: the lambda below takes them, and shownBy grows meanwhile.
                const int parent = shownBy[c].first;
                const int parentSetting = shownBy[c].second;
                const int parentWas = parent < 0 ? 0 : choices[parent].Current();
                if (parent >= 0) choices[parent].Set(parentSetting);
                const int was = choices[c].Current();
                bool prompts = false;
                for (int i = 0; i < choices[c].Count(); ++i) {
                    choices[c].Set(i);
                    prompts = prompts || statusLine() != first;
                    for (const BarChoice& shown : ChoicesOf(bar))
                        if (std::find(choices.begin(), choices.end(), shown) == choices.end()) {
                            choices.push_back(shown);
                            shownBy.emplace_back(c, i);
                        }
                }
                choices[c].Set(was);
                if (parent >= 0) choices[parent].Set(parentWas);
                const auto withParent = [&](std::vector<std::pair<int, int>> setting) {
                    if (parent >= 0 &&
                        std::find(setting.begin(), setting.end(), shownBy[c]) == setting.end())
                        setting.push_back(shownBy[c]);
                    return setting;
                };
                std::vector<std::vector<std::pair<int, int>>> more;
                if (prompts)
                    for (const auto& setting : settings) {
                        const bool apart =
                            parent >= 0 &&
                            std::any_of(setting.begin(), setting.end(), [&](const auto& s) {
                                return s.first == parent && s.second != parentSetting;
                            });
                        if (apart || (parent >= 0 && withParent(setting) != setting))
                            more.push_back(setting);
                        if (apart) continue;
                        for (int i = 0; i < choices[c].Count(); ++i) {
                            more.push_back(withParent(setting));
                            more.back().emplace_back(c, i);
                        }
                    }
                for (int i = 0; !prompts && i < choices[c].Count(); ++i)
                    if (i != was) {
                        others.push_back(withParent({}));
                        others.back().emplace_back(c, i);
                    }
                if (prompts) settings = std::move(more);
            }
            settings.insert(settings.end(), others.begin(), others.end());
            for (const auto& setting : settings) {
                const std::string fresh = choose(setting);
                SCOPED_TRACE(fresh);
                EXPECT_NE(fresh, "");
                EXPECT_NE(fresh, "Unknown mode of computations");
                // Each walk of clicks ('c'), Enter ('e') and, from rest, a step of the view a
                // menu starts ('m', Edit > Rescale coordinates) that ends in a step not seen yet,
                // ended by Escape, and walked further.
                std::set<int> steps;
                std::vector<std::string> walks{"c", "e", "m"};
                while (!walks.empty()) {
                    const std::string walk = walks.back();
                    walks.pop_back();
                    choose(setting);
                    std::size_t clicks = 0;
                    for (const char input : walk) {
                        if (input == 'e') {
                            QTest::keyClick(keys(), Qt::Key_Return);
                            continue;
                        }
                        if (input == 'm') {
                            frame.Action(ID_RESCALE_COORDINATES)->trigger();
                            continue;
                        }
                        const s_PixelPoint at =
                            frame.Tools().Mapping().ToDevice(points[clicks++ % std::size(points)]);
                        QTest::mouseClick(frame.View(), Qt::LeftButton, {}, QPoint(at.x, at.y));
                    }
                    const int step = frame.Tools().CursorMode();
                    reached.insert(step);
                    if (step == CursorModeNone || !steps.insert(step).second) continue;
                    SCOPED_TRACE("step " + std::to_string(step) + " after " + walk);
                    QTest::keyClick(keys(), Qt::Key_Escape);
                    QApplication::processEvents();
                    EXPECT_EQ(frame.Tools().CursorMode(), CursorModeNone);
                    EXPECT_EQ(statusLine(), fresh);
                    if (walk.size() < 3) {
                        walks.push_back(walk + "c");
                        walks.push_back(walk + "e");
                    }
                }
            }
        }
        frame.Doc().SetModifiedFlag(false);
    }
    closer.Stop();
    ToolOptionDialogsSlot().Reset();
    frame.close();
    // Every step of a tool is reached, or is one the view enters only in select mode from a
    // selected item: a step of the select tool, a step of another tool named as one of them
    // (the item's "Add Point at End", "Insert Point", ...), the change of a radius and the
    // shift direction of a noncircular point (entries of the item's edit menu); or one Escape
    // does not end (the fixed grid's rectangle, dragged with the button held).
    const Tool* select = ToolForEditMode(EditModeSelect);
    ASSERT_NE(select, nullptr);
    std::set<std::string> selectSteps;
    for (const s_CursorModeRow& row : select->Steps()) selectSteps.insert(row.step);
    const std::set<int> itemMenuSteps{CursorModeChangeGivenRadius, CursorModeShiftDirection,
                                      CursorModeShiftParallelToLine};
    std::vector<int> missed;
    for (Tool* tool : AllTools())
        for (const s_CursorModeRow& row : tool->Steps())
            for (int m = row.firstMode; m <= row.lastMode; ++m)
                if (!reached.count(m) && tool != select && !selectSteps.count(row.step) &&
                    !itemMenuSteps.count(m) && row.cells[InputEscape].kind != e_InputCell::Nothing)
                    missed.push_back(m);
    EXPECT_EQ(missed, std::vector<int>{});
}

}  // namespace

namespace {

using testsupport::NameOf;
using testsupport::WindowSetting;

// A setting of a bar: its choices (by their place in the bar's list of choices) and the index
// each is set to, in that order.
using BarSetting = std::vector<std::pair<int, int>>;

// The settings of a bar: none, then each setting of each of its choices, a choice another's
// setting shows after that setting. `choices` gets the bar's choices, those shown by a setting
// of another after it; `fresh` puts the tool back at rest before each setting is tried. The bar
// is left as it stood.
std::vector<BarSetting> SettingsOf(QWidget* bar, std::vector<BarChoice>& choices,
                                   const std::function<void()>& fresh) {
    choices = ChoicesOf(bar);
    std::vector<BarSetting> settings{{}};
    std::vector<std::pair<int, int>> shownBy(choices.size(), {-1, 0});
    std::vector<int> first;
    for (const BarChoice& choice : choices) first.push_back(choice.Current());
    for (int c = 0; c < static_cast<int>(choices.size()); ++c) {
        const std::pair<int, int> parent = shownBy[static_cast<std::size_t>(c)];
        for (int i = 0; i < choices[static_cast<std::size_t>(c)].Count(); ++i) {
            fresh();
            BarSetting setting;
            if (parent.first >= 0) setting.push_back(parent);
            setting.emplace_back(c, i);
            for (const auto& [choice, index] : setting)
                choices[static_cast<std::size_t>(choice)].Set(index);
            settings.push_back(setting);
            for (const BarChoice& shown : ChoicesOf(bar))
                if (std::find(choices.begin(), choices.end(), shown) == choices.end()) {
                    choices.push_back(shown);
                    shownBy.emplace_back(c, i);
                    first.push_back(shown.Current());
                }
        }
    }
    fresh();
    for (std::size_t c = choices.size(); c-- > 0;)
        if (choices[c].Current() != first[c]) choices[c].Set(first[c]);
    return settings;
}

// Regression: with "Search along a straight line" ticked in the options of the circle tool's
// fixed grid, the status line still said "Left-click to enter first corner point of grid" while
// a click started a line ("Enter opposite end point of line"), and the other way round once it
// was cleared; with "Circle" ticked the construction tool said it entered a construction line
// while a click started a circle. Every tool of the tool table, in each edit mode its buttons
// set, is given each setting of each choice of its bar (a choice another's setting shows after
// that setting) and each setting of each choice of the options window its bar's "Options" opens
// in those settings, through their widgets and OK. After each, the status line says what the
// tool says at rest as it now stands, a click that starts a step leaves with Escape the same
// text, and one text of a tool never stands for two steps that a click starts.
TEST_F(ToolBarFrame, ThePromptAtRestFollowsEveryChoiceOfTheBarsAndNamesTheStepAClickStarts) {
    app::MainFrame& frame = program.Frame();
    frame.resize(1000, 700);
    frame.show();
    frame.InitialUpdate();
    app::ArrangeSideWindows(frame);
    testsupport::FakeServices fakes;
    QApplication::setActiveWindow(&frame);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    // What the next window to open is given; any other window a click or a choice opens (a
    // material's, a tool's options on its first use, a message) is closed as the user would.
    std::function<void(QWidget*)> next;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
        } else if (QWidget* modal = QApplication::activeModalWidget()) {
            if (!next) {
                modal->close();
                return;
            }
            auto action = std::move(next);
            next = nullptr;
            action(modal);
        }
    });
    closer.start(20);
    const auto statusLine = [&] { return ShownPrompt(frame); };
    const auto keys = [&] { return KeysOf(frame); };
    const std::filesystem::path file = config.Path() / "problem.preinput-kliven";
    for (Tool* tool : AllTools()) {
        std::filesystem::copy_file(testsupport::ExamplesDir() /
                                       "reinforced_embankment.preinput-kliven",
                                   file, std::filesystem::copy_options::overwrite_existing);
        ASSERT_TRUE(frame.FileOpen(file));
        for (const s_ToolButton& button : tool->Buttons()) {
            SCOPED_TRACE(button.name);
            QWidget* bar = frame.DialogBarWindow(tool->Bar(button.editMode));
            if (!bar) continue;
            const s_ToolButton* other = nullptr;
            for (const s_ToolButton* b : AllToolButtons())
                if (!other && b->editMode != button.editMode) other = b;
            const auto choose = [&] {
                if (frame.Tools().CursorMode() != CursorModeNone)
                    QTest::keyClick(keys(), Qt::Key_Escape);
                frame.Action(other->command)->trigger();
                frame.Action(button.command)->trigger();
                QApplication::processEvents();
            };
            choose();
            ASSERT_EQ(frame.GetEditMode(), button.editMode);
            std::vector<BarChoice> choices;
            const std::vector<BarSetting> settings = SettingsOf(bar, choices, choose);
            QPushButton* options = nullptr;
            for (QPushButton* b : bar->findChildren<QPushButton*>())
                if (b->text() == "Options") options = b;
            // A change: a setting of the bar, then the options window with one of its choices set
            // (an empty name: as it stands), closed with OK.
            struct Change {
                std::vector<std::pair<int, int>> bar;
                std::optional<WindowSetting> window;
            };
            const auto apply = [&](const Change& change) {
                choose();
                for (const auto& [choice, index] : change.bar)
                    choices[static_cast<std::size_t>(choice)].Set(index);
                if (!change.window || !options->isVisible() || !options->isEnabled()) return;
                next = [&, setting = *change.window](QWidget* window) {
                    for (const BarChoice& choice : ChoicesOf(window))
                        if (NameOf(choice) == setting.choice) choice.Set(setting.index);
                    testsupport::PressButton(window, QDialogButtonBox::Ok);
                };
                QTest::mouseClick(options, Qt::LeftButton);
                next = nullptr;
            };
            std::vector<Change> changes;
            std::set<std::pair<QString, std::vector<QString>>> windowsSeen;
            for (const auto& setting : settings) {
                changes.push_back({setting, {}});
                if (!options) continue;
                apply({setting, {}});
                if (!options->isVisible() || !options->isEnabled()) continue;
                // The window the button opens in this setting, its choices; each window once.
                QString title;
                std::vector<QString> names;
                std::vector<int> counts;
                next = [&](QWidget* window) {
                    title = window->windowTitle();
                    for (const BarChoice& choice : ChoicesOf(window)) {
                        names.push_back(NameOf(choice));
                        counts.push_back(choice.Count());
                    }
                    testsupport::PressButton(window, QDialogButtonBox::Cancel);
                };
                QTest::mouseClick(options, Qt::LeftButton);
                next = nullptr;
                if (title.isEmpty() || !windowsSeen.insert({title, names}).second) continue;
                changes.push_back({setting, WindowSetting{}});
                for (std::size_t n = 0; n < names.size(); ++n)
                    for (int i = 0; i < counts[n]; ++i)
                        changes.push_back({setting, WindowSetting{names[n], i}});
            }
            // The steps a click at rest starts, by what the status line said before it.
            std::map<std::string, std::set<int>> stepsByPrompt;
            for (const Change& change : changes) {
                apply(change);
                const std::string atRest = statusLine();
                SCOPED_TRACE(atRest);
                const ToolContext tools = frame.Tools();
                ToolContext asItStands = tools;
                tool->Prompt(
                    {false, button.editMode, tool->PromptContext(asItStands, button.editMode)});
                EXPECT_EQ(atRest, GetStatusText());
                const s_PixelPoint at = tools.Mapping().ToDevice({60, 40});
                QTest::mouseClick(frame.View(), Qt::LeftButton, {}, QPoint(at.x, at.y));
                const int step = frame.Tools().CursorMode();
                if (step == CursorModeNone) continue;
                stepsByPrompt[atRest].insert(step);
                QTest::keyClick(keys(), Qt::Key_Escape);
                QApplication::processEvents();
                EXPECT_EQ(frame.Tools().CursorMode(), CursorModeNone);
                EXPECT_EQ(statusLine(), atRest);
            }
            for (const auto& [prompt, steps] : stepsByPrompt) EXPECT_EQ(steps.size(), 1u) << prompt;
        }
        frame.Doc().SetModifiedFlag(false);
    }
    closer.stop();
    frame.close();
}

// Regression: with "Circle" ticked while a construction line was entered, the right click that
// ended the line left "Left-click to enter first point on new construction line" on the status
// line while the next click started a circle: a step ended by a right click, a click, Enter or a
// bar's "Finish Line" showed the tool's prompt for no choices at all. Every tool of the tool
// table, in each edit mode its buttons set, starts a step with a click and has each setting of
// its bar's choices made during it, or starts it in that setting and has the setting undone
// during it; the step is then ended each way that ends it: Escape, a right click, the bar's
// finish button, Enter, a second click. The status line then says what the tool says at rest as
// it now stands, and one text of a tool never stands for two steps that the next click starts.
TEST_F(ToolBarFrame, EveryWayAStepEndsShowsThePromptAtRestOfTheToolAsItNowStands) {
    app::MainFrame& frame = ShownFrame();
    testsupport::FakeServices fakes;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    // A window a step opens (a material's, a candidate list, a message) is closed as the user
    // would.
    ClosingEveryWindow closer;
    const auto statusLine = [&] { return ShownPrompt(frame); };
    const auto keys = [&] { return KeysOf(frame); };
    const auto clickAt = [&](s_tagTypePointXY point, Qt::MouseButton button) {
        const s_PixelPoint at = frame.Tools().Mapping().ToDevice(point);
        QTest::mouseClick(frame.View(), button, {}, QPoint(at.x, at.y));
    };
    // The click that starts a step (on the slope's face) and the one that may end it (in the
    // air over the crest).
    const s_tagTypePointXY start{60, 40}, second{100, 65};
    const std::filesystem::path file = config.Path() / "problem.preinput-kliven";
    for (Tool* tool : AllTools()) {
        std::filesystem::copy_file(testsupport::ExamplesDir() /
                                       "reinforced_embankment.preinput-kliven",
                                   file, std::filesystem::copy_options::overwrite_existing);
        ASSERT_TRUE(frame.FileOpen(file));
        for (const s_ToolButton& button : tool->Buttons()) {
            SCOPED_TRACE(button.name);
            QWidget* bar = frame.DialogBarWindow(tool->Bar(button.editMode));
            const s_ToolButton* other = nullptr;
            for (const s_ToolButton* b : AllToolButtons())
                if (!other && b->editMode != button.editMode) other = b;
            const auto choose = [&] {
                if (frame.Tools().CursorMode() != CursorModeNone)
                    QTest::keyClick(keys(), Qt::Key_Escape);
                frame.Action(other->command)->trigger();
                frame.Action(button.command)->trigger();
                QApplication::processEvents();
            };
            choose();
            ASSERT_EQ(frame.GetEditMode(), button.editMode);
            std::vector<BarChoice> choices;
            const std::vector<BarSetting> settings = SettingsOf(bar, choices, choose);
            // The tool chosen afresh with its bar as it first stood (shown choices undone first).
            std::vector<int> first;
            for (const BarChoice& choice : choices) first.push_back(choice.Current());
            const auto fresh = [&] {
                choose();
                for (std::size_t c = choices.size(); c-- > 0;)
                    if (choices[c].Current() != first[c]) choices[c].Set(first[c]);
            };
            QPushButton* finish = nullptr;
            if (bar)
                for (QPushButton* b : bar->findChildren<QPushButton*>())
                    if (b->text().startsWith("Finish")) finish = b;
            // The ways to end a step but Escape, each also after a second click (a line of two
            // points).
            const std::vector<std::function<void()>> ways{
                [&] { clickAt(second, Qt::RightButton); },
                [&] {
                    if (finish && finish->isVisible() && finish->isEnabled())
                        QTest::mouseClick(finish, Qt::LeftButton);
                },
                [&] { QTest::keyClick(keys(), Qt::Key_Return); },
            };
            std::vector<std::function<void()>> ends{
                [&] { QTest::keyClick(keys(), Qt::Key_Escape); },
                [&] { clickAt(second, Qt::LeftButton); }};
            for (const auto& way : ways) {
                ends.push_back(way);
                ends.push_back([&, way] {
                    clickAt(second, Qt::LeftButton);
                    if (frame.Tools().CursorMode() != CursorModeNone) way();
                });
            }
            // The steps a click at rest starts, by what the status line said before it.
            std::map<std::string, std::set<int>> stepsByPrompt;
            for (const BarSetting& setting : settings)
                for (const bool made : {true, false}) {
                    if (!made && setting.empty()) continue;
                    for (const auto& end : ends) {
                        fresh();
                        if (!made)
                            for (const auto& [choice, index] : setting)
                                choices[static_cast<std::size_t>(choice)].Set(index);
                        clickAt(start, Qt::LeftButton);
                        if (frame.Tools().CursorMode() == CursorModeNone) continue;
                        // The setting made or undone during the step, with the controls the step
                        // leaves usable.
                        const auto change = [&](int choice, int index) {
                            const BarChoice& c = choices[static_cast<std::size_t>(choice)];
                            if (c.list ? c.list->isEnabled()
                                       : c.radios[c.check ? 0 : index]->isEnabled())
                                c.Set(index);
                        };
                        if (made)
                            for (const auto& [choice, index] : setting) change(choice, index);
                        else
                            for (auto s = setting.rbegin(); s != setting.rend(); ++s)
                                change(s->first, first[static_cast<std::size_t>(s->first)]);
                        if (frame.Tools().CursorMode() != CursorModeNone) end();
                        QApplication::processEvents();
                        if (frame.Tools().CursorMode() != CursorModeNone) continue;
                        const std::string atRest = statusLine();
                        SCOPED_TRACE(atRest);
                        ToolContext asItStands = frame.Tools();
                        tool->Prompt({false, button.editMode,
                                      tool->PromptContext(asItStands, button.editMode)});
                        EXPECT_EQ(atRest, GetStatusText());
                        clickAt(start, Qt::LeftButton);
                        if (frame.Tools().CursorMode() != CursorModeNone)
                            stepsByPrompt[atRest].insert(frame.Tools().CursorMode());
                    }
                }
            for (const auto& [prompt, steps] : stepsByPrompt) EXPECT_EQ(steps.size(), 1u) << prompt;
        }
        frame.Doc().SetModifiedFlag(false);
    }
    closer.Stop();
    frame.close();
}

}  // namespace
