// At start the palette and the information window cover neither the main window's tool bar nor
// its drawing: beside it where the screen has room, docked at its edges otherwise; where the user
// leaves them is kept in the settings for the next start.

#include "app/application.h"
#include "app/drawing_view.h"
#include "app/main_frame.h"
#include "app/palette_bar.h"
#include "app/side_windows.h"
#include "core/command_ids.h"
#include "core/file_io.h"
#include "dialogs/dialog_bar_widget.h"
#include "editing/bars/nail_geogrid_bars.h"
#include "editing/bars/tool_dialog_bars.h"
#include "platform/services.h"
#include "support/test_support.h"

#include <QApplication>
#include <QDockWidget>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

namespace {

QRect GlobalRect(const QWidget& w) { return QRect(w.mapToGlobal(QPoint(0, 0)), w.size()); }

// The main window's sizes as the program has them: the width its whole tool bar needs, the
// palette's and the information window's.
struct s_Sizes {
    int frameNeeds;
    QSize palette, info;
};

// A started program in settings of its own; `run` gets its frame after the side windows are
// arranged, and the frame closes (keeping their places) after it.
void Started(const testsupport::TempDir& config, const std::function<void(app::MainFrame&)>& run) {
    setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
    {
        app::Application program({"dravonet"});
        app::MainFrame& frame = program.Frame();
        frame.show();
        frame.InitialUpdate();
        app::ArrangeSideWindows(frame);
        QApplication::processEvents();
        run(frame);
        frame.Doc().SetModifiedFlag(false);
        frame.close();
    }
    Cpp_FileIO::ResetForTests();
    unsetenv("XDG_CONFIG_HOME");
}

TEST(SideWindows, BesideTheMainWindowWhereTheScreenHasRoomDockedWhereNot) {
    const QSize palette(90, 580), info(370, 450);
    const struct {
        QRect area;
        int frameNeeds;
        bool beside;
    } cases[] = {
        {{0, 0, 1920, 1080}, 1000, true},
        {{0, 0, 1400, 900}, 900, true},
        {{0, 0, 1400, 900}, 1000, false},  // the tool bar would be cut
        {{0, 0, 1024, 768}, 900, false},
        {{1920, 24, 1400, 560}, 600, false},  // too low for the palette
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.area.width() << "x" << c.area.height());
        const app::s_SideWindowPlan plan =
            app::PlanSideWindows(c.area, 8, c.frameNeeds, palette, info);
        EXPECT_EQ(plan.beside, c.beside);
        const QRect inner = c.area.adjusted(8, 8, -8, -8);
        if (!plan.beside) {
            EXPECT_EQ(plan.frame, inner);
            continue;
        }
        EXPECT_GE(plan.frame.width(), c.frameNeeds);
        EXPECT_EQ(plan.frame.height(), inner.height());
        EXPECT_EQ(plan.palette.size(), palette);
        EXPECT_EQ(plan.info.size(), info);
        for (const QRect& r : {plan.frame, plan.palette, plan.info}) EXPECT_TRUE(inner.contains(r));
        EXPECT_FALSE(plan.frame.intersects(plan.palette));
        EXPECT_FALSE(plan.frame.intersects(plan.info));
        EXPECT_FALSE(plan.palette.intersects(plan.info));
    }
}

// The program's own windows, with room for window frames (a title bar of 30 pixels and borders of
// 5), stand beside each other on a screen of 1920 x 1080; on one of 1400 x 900 the whole tool
// bar leaves no room beside (they are docked, below).
TEST(SideWindows, OnAFullHdScreenTheWindowsStandBesideTheMainWindow) {
    testsupport::TempDir config;
    s_Sizes sizes{};
    Started(config, [&](app::MainFrame& frame) {
        sizes.frameNeeds = frame.MainToolBar()->sizeHint().width();
        sizes.palette = frame.PaletteBar()->sizeHint();
        sizes.info = frame.findChild<QWidget*>("informationWindow")->size();
    });
    EXPECT_TRUE(app::PlanSideWindows({0, 0, 1920, 1080}, 8, sizes.frameNeeds + 10,
                                     sizes.palette + QSize(10, 40), sizes.info + QSize(10, 40))
                    .beside)
        << sizes.frameNeeds;
}

// Regression: on a screen of 1400 x 900 the information window lay over the drawing and the tool
// bar's right end, at 1024 x 768 the palette over the drawing's right edge. On the offscreen
// screen of 800 x 800 (and, under CTest, on 1024 x 768 and 1920 x 1080 at a scale of 2) there is
// no room beside: the windows are docked, clear of the tool bar and the drawing, and the main
// window lies on the screen; the user floats the palette and moves it, and the next start finds
// it there.
TEST(SideWindows, DockedOnASmallScreenAndWhereTheUserLeftThemAtTheNextStart) {
    testsupport::TempDir config;
    const QRect moved(40, 60, 100, 400);
    Started(config, [&](app::MainFrame& frame) {
        auto* paletteDock = frame.findChild<QDockWidget*>("paletteDock");
        auto* infoDock = frame.findChild<QDockWidget*>("informationDock");
        ASSERT_TRUE(paletteDock && infoDock);
        auto* info = frame.findChild<QWidget*>("informationWindow");
        for (QDockWidget* dock : {paletteDock, infoDock}) {
            SCOPED_TRACE(dock->objectName().toStdString());
            EXPECT_FALSE(dock->isFloating());
            EXPECT_TRUE(dock->isVisible());
            EXPECT_TRUE(dock->features() & QDockWidget::DockWidgetFloatable);
            EXPECT_FALSE(GlobalRect(*dock).intersects(GlobalRect(*frame.MainToolBar())));
            EXPECT_FALSE(GlobalRect(*dock).intersects(GlobalRect(*frame.View())));
        }
        EXPECT_EQ(frame.dockWidgetArea(paletteDock), Qt::RightDockWidgetArea);
        EXPECT_EQ(frame.dockWidgetArea(infoDock), Qt::BottomDockWidgetArea);
        EXPECT_EQ(infoDock->windowTitle(), "KLIVEN Preprocessor");
        EXPECT_TRUE(frame.screen()->availableGeometry().contains(frame.frameGeometry()));

        // The Window menu's commands hide and show them in their docks; Escape in the
        // information window hides its dock.
        frame.OnCommand(ID_DISPLAY_SELECTION_PALETTE);
        EXPECT_FALSE(paletteDock->isVisible());
        EXPECT_FALSE(frame.Action(ID_DISPLAY_SELECTION_PALETTE)->isChecked());
        frame.OnCommand(ID_DISPLAY_SELECTION_PALETTE);
        EXPECT_TRUE(frame.PaletteBar()->isVisible());
        QTest::keyClick(info, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_FALSE(infoDock->isVisible());
        EXPECT_FALSE(platform::Services().InfoWindow().IsVisible());
        frame.OnCommand(ID_DATA_INFORMATION_WINDOW);
        EXPECT_TRUE(info->isVisible());

        paletteDock->setFloating(true);
        paletteDock->setGeometry(moved);
        QApplication::processEvents();
    });
    Started(config, [&](app::MainFrame& frame) {
        auto* paletteDock = frame.findChild<QDockWidget*>("paletteDock");
        ASSERT_NE(paletteDock, nullptr);
        EXPECT_TRUE(paletteDock->isFloating());
        EXPECT_EQ(paletteDock->geometry(), moved);
        EXPECT_FALSE(frame.findChild<QDockWidget*>("informationDock")->isFloating());
    });
}

// Regression: with the nail-layout bar shown the main window grew wider than a screen of
// 1024 x 768. Shown with a nail's values, the bar leaves the main window within 1024 pixels and on
// the screen (run under CTest on 1024 x 768 too), each field wide enough for its value.
TEST(SideWindows, DockedNailLayoutBarKeepsTheMainWindowOnAScreen1024Wide) {
    testsupport::TempDir config;
    Started(config, [&](app::MainFrame& frame) {
        frame.OnCommand(ID_ENTER_NAIL_DATA);
        ASSERT_TRUE(IsToolBarVisible(BarNails));
        TheToolBars().nails.SetY(100.25);
        TheToolBars().nails.SetLengthAndInclination(1000, -45.125);
        QApplication::processEvents();
        const QWidget* bar = frame.DialogBarWindow(BarNails);
        ASSERT_NE(bar, nullptr);
        ASSERT_TRUE(bar->isVisible());
        EXPECT_LE(frame.minimumSizeHint().width(), 1024);
        const QRect area = frame.screen()->availableGeometry();
        if (area.width() >= 1024) {
            EXPECT_TRUE(area.contains(frame.frameGeometry())) << frame.frameGeometry().width();
        }
        for (const QLineEdit* field : bar->findChildren<QLineEdit*>()) {
            if (field->text().isEmpty()) continue;
            EXPECT_GE(field->width(), field->fontMetrics().horizontalAdvance(field->text()) + 8)
                << field->text().toStdString();
        }
    });
}

// Regression: at the first start the main window was placed before the window manager had framed
// it, so with no frame margins: its title bar stood 12 pixels above the screen and its frame was 9
// pixels taller than the screen. Once the window system reports the margins, the windows are
// placed again with them: every frame, title bar included, lies on the available area, the main
// window's from its top margin down. Run under CTest on screens of 1400 x 900 and 1024 x 768 too.
TEST(SideWindows, TitleBarOnTheScreenOnceTheFrameMarginsAreKnown) {
    testsupport::TempDir config;
    const QMargins reported(4, 30, 4, 4);
    Started(config, [&](app::MainFrame& frame) {
        app::FrameMarginsKnown(frame, reported);
        QApplication::processEvents();
        const QRect area = frame.screen()->availableGeometry();
        const QRect framed = frame.geometry().marginsAdded(reported);
        EXPECT_TRUE(area.contains(framed)) << framed.top() << " " << framed.height();
        EXPECT_EQ(framed.top(), area.top() + 8);
        for (const char* name : {"paletteDock", "informationDock"}) {
            auto* dock = frame.findChild<QDockWidget*>(name);
            ASSERT_NE(dock, nullptr);
            if (dock->isFloating()) {
                EXPECT_TRUE(area.contains(dock->geometry().marginsAdded(reported)));
            }
        }
    });
}

// Regression: hiding the main window left its own windows (the palette, the information window
// where it floats) on the screen, where they went on painting: a forked copy of the program that
// hid its main window painted them while another thread used up the memory. They are hidden with
// the main window and come back with it; before the side windows are arranged (the palette a
// tool window of its own) and after.
TEST(SideWindows, TheMainWindowsOwnWindowsAreHiddenWithItAndComeBackWithIt) {
    const auto shownWindows = [](const app::MainFrame& frame) {
        std::vector<QWidget*> shown;
        for (QWidget* widget : frame.findChildren<QWidget*>())
            if (widget->isWindow() && widget->isVisible()) shown.push_back(widget);
        return shown;
    };
    const auto hideAndShow = [&](app::MainFrame& frame) {
        const std::vector<QWidget*> shown = shownWindows(frame);
        frame.hide();
        QApplication::processEvents();
        EXPECT_EQ(shownWindows(frame), std::vector<QWidget*>{});
        frame.show();
        QApplication::processEvents();
        EXPECT_EQ(shownWindows(frame), shown);
    };
    testsupport::TempDir config;
    {
        SCOPED_TRACE("before the side windows are arranged");
        setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
        {
            app::Application program({"dravonet"});
            app::MainFrame& frame = program.Frame();
            frame.show();
            frame.InitialUpdate();
            QApplication::processEvents();
            EXPECT_TRUE(frame.PaletteBar()->isWindow());
            EXPECT_TRUE(frame.PaletteBar()->isVisible());
            hideAndShow(frame);
            frame.Doc().SetModifiedFlag(false);
        }
        Cpp_FileIO::ResetForTests();
        unsetenv("XDG_CONFIG_HOME");
    }
    SCOPED_TRACE("arranged");
    Started(config, hideAndShow);
}

}  // namespace
