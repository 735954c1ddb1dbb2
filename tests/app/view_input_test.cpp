// The drawing view's mouse, wheel and keys on the real frame (offscreen): Zoom Window from the
// menu with its cross-hair and box on the view's image, the wheel, the view menu at a right
// click, and an exception in any input reported while the program goes on.

#include "app/draw_view.h"
#include "app/drawing_view.h"
#include "app/frame_on_example.h"
#include "app/main_frame.h"
#include "app/view_input_host.h"
#include "core/command_ids.h"
#include "core/cursor_mode.h"
#include "dialogs/dialog_bar_widget.h"
#include "editing/bars/edit_options_bar.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/base/cursor_modes.h"
#include "editing/selection/selection_list.h"
#include "graphics/axes.h"
#include "graphics/graphics.h"
#include "model/data_sets.h"
#include "profile/profile_line.h"
#include "support/fake_services.h"

#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

namespace {

class ViewInputOnFrame : public ::testing::Test {
protected:
    void SetUp() override {
        frame.EnterSelectMode();
        app::InitializeView(view()->ViewWindow());
        frame.resize(800, 600);
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        view()->repaint();
    }
    app::DrawingView* view() { return frame.View(); }

    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::NoButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton
                                      : type == QEvent::MouseMove        ? Qt::NoButton
                                                                         : Qt::MouseButtons(button);
        QMouseEvent event(type, at, view()->mapToGlobal(at), button, held, modifiers);
        QApplication::sendEvent(view(), &event);
    }
    void Click(QPoint at) {
        Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton);
    }
    void Wheel(QPoint at, int delta, Qt::KeyboardModifiers modifiers) {
        QWheelEvent event(at, view()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view(), &event);
    }
    std::string Status() { return fakes.statusLine.Text(); }

    testsupport::FakeServices fakes;
    app::MainFrame frame;
};

TEST_F(ViewInputOnFrame, ZoomWindowShowsTheCrosshairAndEscapeLeavesNoLine) {
    const QImage before = view()->Image().copy();
    Mouse(QEvent::MouseMove, {200, 150});
    frame.OnCommand(ID_ZOOM_WINDOW);
    EXPECT_EQ(GetCursorMode(), CursorModeZoomWindow);
    // The cross-hair runs through the whole drawing inside the axes at the cursor, never over
    // the rulers.
    const platform::DeviceRect axes = Cpp_Axes::Frame();
    const int left = axes.left + 2, top = axes.top + 2;
    EXPECT_NE(view()->Image().pixel(left, 150), before.pixel(left, 150));
    EXPECT_NE(view()->Image().pixel(200, top), before.pixel(200, top));
    EXPECT_EQ(view()->Image().pixel(5, 150), before.pixel(5, 150));
    EXPECT_EQ(view()->Image().pixel(200, 5), before.pixel(200, 5));
    Mouse(QEvent::MouseMove, {260, 180});
    EXPECT_EQ(view()->Image().pixel(left, 150), before.pixel(left, 150));
    // A full repaint draws it again where it is, inside the axes only.
    view()->Redraw();
    view()->repaint();
    EXPECT_NE(view()->Image().pixel(left, 180), before.pixel(left, 180));
    EXPECT_EQ(view()->Image().pixel(5, 180), before.pixel(5, 180));
    QTest::keyClick(view(), Qt::Key_Escape);
    EXPECT_EQ(GetCursorMode(), 0);
    EXPECT_EQ(view()->Image(), before);
}

TEST_F(ViewInputOnFrame, ZoomWindowBoxZoomsToItsCornersAndTheRedrawnViewShowsNoOutline) {
    frame.OnCommand(ID_TOOLBAR_ZOOM_IN);  // the tool bar's button
    Mouse(QEvent::MouseMove, {100, 100});
    Click({100, 100});
    Mouse(QEvent::MouseMove, {300, 250});
    const double x1 = Cpp_Graphics::PixelToX(100), x2 = Cpp_Graphics::PixelToX(300);
    const double y1 = Cpp_Graphics::PixelToY(250), y2 = Cpp_Graphics::PixelToY(100);
    Click({300, 250});
    EXPECT_EQ(GetCursorMode(), 0);
    const Cpp_Graphics::WorldRect w = Cpp_Graphics::GetWindow();
    EXPECT_DOUBLE_EQ(w.xmin, x1);
    EXPECT_DOUBLE_EQ(w.xmax, x2);
    EXPECT_DOUBLE_EQ(w.ymin, y1);
    EXPECT_DOUBLE_EQ(w.ymax, y2);
    view()->repaint();
    // No grey of the navigation pen is left anywhere on the corner rows.
    const QImage& image = view()->Image();
    for (int x = 0; x < image.width(); x += 7) {
        EXPECT_NE(image.pixel(x, 100), qRgb(95, 95, 95)) << x;
        EXPECT_NE(image.pixel(x, 250), qRgb(95, 95, 95)) << x;
    }
}

TEST_F(ViewInputOnFrame, ControlWheelZoomsAtTheCursorAndThePlainWheelScrolls) {
    Cpp_Kliven4Data::CurrentDataSet();  // scrolling needs a data set
    const double scale = Cpp_Graphics::XScale();
    const double x = Cpp_Graphics::PixelToX(250), y = Cpp_Graphics::PixelToY(120);
    Wheel({250, 120}, 120, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(Cpp_Graphics::XScale(), 2 * scale);
    EXPECT_DOUBLE_EQ(Cpp_Graphics::PixelToX(250), x);
    EXPECT_DOUBLE_EQ(Cpp_Graphics::PixelToY(120), y);
    // A notch scrolls a tenth of the area inside the axes, not of the whole view.
    const int marginX = static_cast<int>(0.25 * view()->logicalDpiX());
    const int marginY = static_cast<int>(0.25 * view()->logicalDpiY());
    const int lineX = (view()->width() - 2 * marginX) / 10;
    const int lineY = (view()->height() - 2 * marginY) / 10;
    const double yOffset = Cpp_Graphics::YOffset(), xOffset = Cpp_Graphics::XOffset();
    Wheel({250, 120}, -120, Qt::NoModifier);
    EXPECT_DOUBLE_EQ(Cpp_Graphics::XScale(), 2 * scale);         // no zoom any more
    EXPECT_DOUBLE_EQ(Cpp_Graphics::YOffset(), yOffset - lineY);  // one line down
    EXPECT_DOUBLE_EQ(Cpp_Graphics::XOffset(), xOffset);
    Wheel({250, 120}, 120, Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(Cpp_Graphics::XOffset(), xOffset - lineX);  // one line to the right
    // A refit of the same view (Refresh) keeps what the wheel made of it.
    const double shownX = Cpp_Graphics::PixelToX(250), shownY = Cpp_Graphics::PixelToY(120);
    frame.OnCommand(ID_REFRESH);
    view()->repaint();
    EXPECT_NEAR(Cpp_Graphics::XScale(), 2 * scale, 1e-9 * scale);
    EXPECT_NEAR(Cpp_Graphics::XToPixel(shownX), 250, 1);
    EXPECT_NEAR(Cpp_Graphics::YToPixel(shownY), 120, 1);
    // Without a data set the wheel does not scroll.
    Cpp_Kliven4Data::DeleteAllDataSets();
    const double xNow = Cpp_Graphics::XOffset(), yNow = Cpp_Graphics::YOffset();
    Wheel({250, 120}, -120, Qt::NoModifier);
    EXPECT_DOUBLE_EQ(Cpp_Graphics::XOffset(), xNow);
    EXPECT_DOUBLE_EQ(Cpp_Graphics::YOffset(), yNow);
}

// Regression: every bar that appeared or went refitted the drawing, so the same world point
// jumped by up to 50 pixels between two clicks, and a wheel zoom was lost. Then a bar kept the
// centre, which still moved the drawing under the cursor by half the bar's height. The view keeps
// its scale; a bar that appears or goes over the view keeps the drawing where it is on the screen
// (the view's top edge moves: the bar covers or uncovers the top of the drawing), a resized window
// keeps the point at the centre.
TEST_F(ViewInputOnFrame, BarsKeepTheDrawingOnTheScreenAndResizingKeepsTheCentreAndTheScale) {
    Wheel({250, 120}, 120, Qt::ControlModifier);  // a wheel zoom off the centre
    view()->repaint();
    struct Step {
        const char* what;
        std::function<void()> act;
        int cornerMoves;  // down (1) or up (-1) on the screen; 0 for a resized window
    } steps[] = {
        {"the profile bar appears", [&] { frame.OnCommand(ID_ENTER_PROFILE_LINES); }, 1},
        {"the bar goes", [&] { frame.OnCommand(ID_SELECT_ITEMS); }, -1},
        {"the window is resized", [&] { frame.resize(700, 520); }, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const QSize size = view()->size();
        const QPoint corner = view()->mapToGlobal(QPoint(0, 0));
        const double scale = Cpp_Graphics::XScale();
        // A point the view shows before and after: the centre, on the screen when a bar moves the
        // view's edge.
        const QPoint centre(size.width() / 2, size.height() / 2);
        const QPoint onScreen = view()->mapToGlobal(centre);
        const double x = Cpp_Graphics::PixelToX(centre.x());
        const double y = Cpp_Graphics::PixelToY(centre.y());
        step.act();
        QApplication::processEvents();
        view()->repaint();
        EXPECT_NE(view()->size(), size);
        EXPECT_NEAR(Cpp_Graphics::XScale(), scale, 1e-9 * scale);
        const QPoint cornerNow = view()->mapToGlobal(QPoint(0, 0));
        const QPointF shownAt(Cpp_Graphics::XToPixel(x), Cpp_Graphics::YToPixel(y));
        if (step.cornerMoves == 0) {
            EXPECT_NEAR(shownAt.x(), view()->width() / 2.0, 1.0);
            EXPECT_NEAR(shownAt.y(), view()->height() / 2.0, 1.0);
        } else {
            EXPECT_EQ(cornerNow.x(), corner.x());
            EXPECT_EQ((cornerNow.y() > corner.y()) - (cornerNow.y() < corner.y()),
                      step.cornerMoves);
            EXPECT_EQ(cornerNow.y() - corner.y(), size.height() - view()->height());
            EXPECT_NEAR(cornerNow.x() + shownAt.x(), onScreen.x(), 1.0);
            EXPECT_NEAR(cornerNow.y() + shownAt.y(), onScreen.y(), 1.0);
        }
    }
}

// A tool button takes no focus, and a click on the drawing gives it the keys: the keys typed
// next reach the view (or the field the chosen tool puts the caret in: the profile tool's line
// number), not the "Select:" list of the editing bar that had the focus.
TEST_F(ViewInputOnFrame, AToolButtonOrAClickOnTheViewGivesTheViewTheKeys) {
    frame.activateWindow();
    QApplication::processEvents();
    QWidget* filter =
        frame.DialogBarWindow(BarEditingMain)->Control(CmDialogBarEditingMain::IdSelect);
    ASSERT_NE(filter, nullptr);
    struct Case {
        const char* what;
        std::function<void()> act;
        std::function<QWidget*()> keys;
    } cases[] = {
        {"a tool button",
         [&] {
             QTest::mouseClick(
                 frame.MainToolBar()->widgetForAction(frame.Action(ID_ENTER_PROFILE_LINES)),
                 Qt::LeftButton);
         },
         [&] {
             return frame.DialogBarWindow(BarProfile)->Control(CmDialogBarProfileTool::IdNumber);
         }},
        {"the select button",
         [&] {
             QTest::mouseClick(frame.MainToolBar()->widgetForAction(frame.Action(ID_SELECT_ITEMS)),
                               Qt::LeftButton);
         },
         [&] { return static_cast<QWidget*>(view()); }},
        {"a click on the view",
         [&] {
             Click({300, 200});
         },
         [&] { return static_cast<QWidget*>(view()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        filter->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(frame.focusWidget(), filter);
        c.act();
        EXPECT_EQ(frame.focusWidget(), c.keys());
    }
}

TEST_F(ViewInputOnFrame, RightClickShowsTheViewMenuAndItsZoomWindowStartsTheCrosshair) {
    QStringList texts;
    QPoint shownAt;
    auto* timer = new QTimer(&frame);
    QObject::connect(timer, &QTimer::timeout, [&, timer] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        timer->stop();
        shownAt = menu->pos();
        for (QAction* action : menu->actions()) texts << action->text();
        menu->setActiveAction(menu->actions().at(2));
        QTest::keyClick(menu, Qt::Key_Return);
    });
    timer->start(10);
    Mouse(QEvent::MouseButtonPress, {40, 60}, Qt::RightButton);
    Mouse(QEvent::MouseButtonRelease, {40, 60}, Qt::RightButton);
    EXPECT_EQ(texts, (QStringList{"Redraw", "Zoom All", "Zoom Window"}));
    EXPECT_EQ(shownAt, view()->mapToGlobal(QPoint(44, 65)));
    EXPECT_EQ(GetCursorMode(), CursorModeZoomWindow);
    QTest::keyClick(view(), Qt::Key_Escape);
}

// Whatever an input function throws is reported on the status line and the next input works.
TEST_F(ViewInputOnFrame, AnExceptionInAnyInputIsReportedAndTheProgramGoesOn) {
    frame.ViewInput().clock = []() -> std::int64_t { throw std::runtime_error("no clock"); };
    Click({50, 50});
    EXPECT_EQ(Status(), "Unexpected error: no clock");

    std::int64_t now = 0;
    frame.ViewInput().clock = [&] { return now; };
    Mouse(QEvent::MouseButtonPress, {50, 50}, Qt::LeftButton);
    frame.ViewInput().clock = []() -> std::int64_t { throw std::runtime_error("clock gone"); };
    Mouse(QEvent::MouseMove, {90, 90});
    EXPECT_EQ(Status(), "Unexpected error: clock gone");
    frame.ViewInput().clock = [&] { return now; };
    Mouse(QEvent::MouseButtonRelease, {90, 90}, Qt::LeftButton);

    // Leaving a step for cursor mode 0 fails: by the view's Escape, the bars' Escape and Enter.
    s_CursorModeHooks hooks;
    int throws = 0;
    hooks.restorePromptText = [&] {
        ++throws;
        throw std::runtime_error("prompt " + std::to_string(throws));
    };
    SetCursorModeHooks(hooks);
    SetCursorMode(CursorModeZoomIn);
    QTest::keyClick(view(), Qt::Key_Escape);
    EXPECT_EQ(Status(), "Unexpected error: prompt 1");
    SetCursorMode(CursorModeZoomIn);
    frame.OnToolBarEscapeKey(false);
    EXPECT_EQ(Status(), "Unexpected error: prompt 2");
    SetCursorMode(CursorModeZoomOut);
    frame.OnToolBarEnterKey();
    EXPECT_EQ(Status(), "Unexpected error: prompt 3");
    SetCursorModeHooks({});

    // And the view still answers.
    SetCursorMode(0);
    frame.OnCommand(ID_ZOOM_WINDOW);
    EXPECT_EQ(GetCursorMode(), CursorModeZoomWindow);
    QTest::keyClick(view(), Qt::Key_Escape);
    EXPECT_EQ(GetCursorMode(), 0);
}

}  // namespace

namespace {

// A press on a line selects it and its bar appears over the drawing: the drawing stays where it
// is on the screen, so the press followed by a move drags the line by the distance moved.
class PressDragOnExample : public testsupport::FrameOnExample {
protected:
    void SetUp() override {
        app::InitializeView(frame.View()->ViewWindow());
        OpenExample("embankment.preinput-kliven");
        frame.EnterSelectMode();
        frame.resize(800, 600);
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        QApplication::processEvents();
        frame.View()->repaint();
        frame.ViewInput().clock = [this] { return now; };
    }
    // The cursor at a point of the screen: the view's own point is where the view now is.
    void Send(QEvent::Type type, QPoint onScreen, Qt::MouseButtons held) {
        const QPoint at = frame.View()->mapFromGlobal(onScreen);
        QMouseEvent event(type, at, onScreen,
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, {});
        QApplication::sendEvent(frame.View(), &event);
        QApplication::processEvents();
        frame.View()->repaint();
    }
    std::int64_t now = 0;
};

// A press where one item lies selects it (its bar appears) and the move that follows drags it by
// the distance moved. A line of the example lies on the slope line or over a material region, so
// a press on it alone needs the "Select:" box set to its kind; a profile point is the one moveable
// point under the press with any kind. A candidate menu would wait for a choice: one that opens
// all the same is closed and fails the case.
TEST_F(PressDragOnExample, APressThatSelectsAnItemDragsItWithTheMove) {
    QStringList menuShown;
    auto* watch = new QTimer(&frame);
    QObject::connect(watch, &QTimer::timeout, [&] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            if (auto* menu = qobject_cast<QMenu*>(popup))
                for (QAction* action : menu->actions()) menuShown << action->text();
            popup->close();
        }
    });
    watch->start(20);
    auto* kinds = qobject_cast<QComboBox*>(
        frame.DialogBarWindow(BarEditingMain)->Control(CmDialogBarEditingMain::IdSelect));
    ASSERT_NE(kinds, nullptr);
    const auto& lines = DataSet().ProfileLines().Lines();
    using Points = std::vector<std::pair<double, double>>;
    struct Case {
        const char* kind;
        std::size_t line;                                                 // of the profile lines
        std::function<std::pair<double, double>(const Points&)> pressed;  // the world point
        std::vector<std::size_t> moved;  // the points of the line that move
    } cases[] = {
        // The firm sand's line, a quarter along (its number label is at the middle).
        {"Profile line segments",
         2,
         [](const Points& p) {
             return std::pair(p[0].first + (p[1].first - p[0].first) / 4, p[0].second);
         },
         {0, 1}},
        // The crest of the fill, where the slope line's point follows it.
        {"All", 0, [](const Points& p) { return p[1]; }, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Cpp_Line& line = *lines.at(c.line);
        const Points start = testsupport::PointsOf(line);
        kinds->setCurrentIndex(kinds->findText(c.kind));
        QApplication::processEvents();
        now = 0;
        const auto [mx, my] = c.pressed(start);
        const QPoint press = frame.View()->mapToGlobal(
            QPoint(static_cast<int>(std::lround(Cpp_Graphics::XToPixel(mx))),
                   static_cast<int>(std::lround(Cpp_Graphics::YToPixel(my)))));
        const int viewHeight = frame.View()->height();
        const int viewTop = frame.View()->mapToGlobal(QPoint(0, 0)).y();
        Send(QEvent::MouseButtonPress, press, Qt::LeftButton);
        ASSERT_EQ(menuShown, QStringList{});
        ASSERT_TRUE(GetCurrentSelection().HasOneItem());
        // The item's bar appeared over the view, whose top edge moved down.
        EXPECT_EQ(frame.View()->mapToGlobal(QPoint(0, 0)).y() - viewTop,
                  viewHeight - frame.View()->height());
        EXPECT_LT(frame.View()->height(), viewHeight);
        // The point pressed is still under the cursor.
        const QPoint corner = frame.View()->mapToGlobal(QPoint(0, 0));
        EXPECT_NEAR(corner.x() + Cpp_Graphics::XToPixel(mx), press.x(), 1.0);
        EXPECT_NEAR(corner.y() + Cpp_Graphics::YToPixel(my), press.y(), 1.0);
        now = 1000;
        // The cursor has not moved on the screen: no drag yet.
        Send(QEvent::MouseMove, press, Qt::LeftButton);
        EXPECT_EQ(GetCursorMode(), 0);
        const QPoint to = press + QPoint(0, 30);
        Send(QEvent::MouseMove, press + QPoint(0, 10), Qt::LeftButton);
        Send(QEvent::MouseMove, to, Qt::LeftButton);
        EXPECT_NE(GetCursorMode(), 0);  // dragging
        Send(QEvent::MouseButtonRelease, to, Qt::NoButton);
        EXPECT_EQ(GetCursorMode(), 0);
        const Points after = testsupport::PointsOf(line);
        ASSERT_EQ(after.size(), start.size());
        const double moved = 30 / Cpp_Graphics::XScale(), pixel = 1 / Cpp_Graphics::XScale();
        for (std::size_t n = 0; n < after.size(); ++n) {
            SCOPED_TRACE(n);
            const bool moves = std::count(c.moved.begin(), c.moved.end(), n) > 0;
            EXPECT_NEAR(after[n].second, start[n].second - (moves ? moved : 0), 1.5 * pixel);
            EXPECT_NEAR(after[n].first, start[n].first, 1.5 * pixel);
        }
        frame.EnterSelectMode();  // nothing selected, the bar gone
        QApplication::processEvents();
    }
}

}  // namespace
