#include "app/side_windows.h"

#include "app/main_frame.h"
#include "app/palette_bar.h"
#include "platform/profile.h"
#include "platform/qt/screen_placement.h"
#include "platform/services.h"

#include <QDockWidget>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

#include <array>

namespace app {

namespace {

// The settings of the placement: the main window's geometry (as Qt saves it, base64), and for
// each side window "AREA X Y WIDTH HEIGHT", AREA one of floating, left, right, top, bottom (X and
// Y only count for a floating one).
constexpr const char* kPlacementSection = "Window Placement";
constexpr const char* kPlacementFrameKey = "Main Window";

// Kept from the edges of the screen's available area.
constexpr int kScreenMargin = 8;

struct s_Side {
    const char* key;
    const char* dock;
    Qt::DockWidgetArea area;  // docked there when there is no room beside
};
constexpr std::array<s_Side, 2> kSides = {{
    {"Palette", "paletteDock", Qt::RightDockWidgetArea},
    {"Information Window", "informationDock", Qt::BottomDockWidgetArea},
}};

constexpr std::array<std::pair<Qt::DockWidgetArea, const char*>, 4> kAreaWords = {{
    {Qt::LeftDockWidgetArea, "left"},
    {Qt::RightDockWidgetArea, "right"},
    {Qt::TopDockWidgetArea, "top"},
    {Qt::BottomDockWidgetArea, "bottom"},
}};

QDockWidget* SideDockOf(const MainFrame& frame, const s_Side& side) {
    return frame.findChild<QDockWidget*>(side.dock, Qt::FindDirectChildrenOnly);
}

// The dock of a side window, the window in a scroll area (so that a short screen never makes the
// main window taller than itself: the palette's column of buttons scrolls). A window that hides
// itself (the information window on Escape) takes its dock with it, and is shown again with the
// dock.
class SideDock final : public QDockWidget {
public:
    SideDock(QWidget& window, QWidget* parent)
        : QDockWidget(window.windowTitle(), parent), window_(&window) {
        auto* scroll = new QScrollArea(this);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidget(&window);
        // As wide as the window with a scroll bar beside it.
        scroll->setMinimumWidth(window.minimumSizeHint().width() +
                                scroll->verticalScrollBar()->sizeHint().width());
        setWidget(scroll);
        window.show();
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Hide && window_->isHidden() &&
            isVisible()) {
            hide();
            QTimer::singleShot(0, this, [this] {
                if (window_) window_->show();
            });
        }
        return QDockWidget::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> window_;
};

// The window in a dock of the main window: a dock the user can move, float and close, with the
// window's title.
QDockWidget* MakeDock(MainFrame& frame, QWidget& window, const s_Side& side) {
    if (QDockWidget* dock = SideDockOf(frame, side)) return dock;
    auto* dock = new SideDock(window, &frame);
    dock->setObjectName(side.dock);
    dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable |
                      QDockWidget::DockWidgetClosable);
    dock->setAllowedAreas(Qt::AllDockWidgetAreas);
    QObject::connect(&window, &QWidget::windowTitleChanged, dock, &QDockWidget::setWindowTitle);
    frame.addDockWidget(side.area, dock);
    return dock;
}

void FloatSideDock(QDockWidget& dock, const QRect& client) {
    dock.setFloating(true);
    dock.setGeometry(client);
    dock.show();
}

QRect ClientRectOf(const QRect& frame, const QMargins& m) { return frame.marginsRemoved(m); }

// The placement the settings keep; false when there is none (or the main window's is refused).
bool RestorePlacement(MainFrame& frame) {
    platform::ProfileService& profile = platform::Services().Profile();
    const std::optional<std::string> geometry =
        profile.GetString(kPlacementSection, kPlacementFrameKey);
    if (!geometry ||
        !frame.restoreGeometry(QByteArray::fromBase64(QByteArray::fromStdString(*geometry))))
        return false;
    for (const s_Side& side : kSides) {
        QDockWidget* dock = SideDockOf(frame, side);
        const std::optional<std::string> value = profile.GetString(kPlacementSection, side.key);
        if (!dock || !value) continue;
        const QStringList words = QString::fromStdString(*value).split(' ', Qt::SkipEmptyParts);
        if (words.size() != 5) continue;
        std::array<int, 4> n{};
        bool ok = true;
        for (int i = 0; i < 4 && ok; ++i) n[static_cast<std::size_t>(i)] = words[i + 1].toInt(&ok);
        if (!ok || n[2] <= 0 || n[3] <= 0) continue;
        const QRect rect(n[0], n[1], n[2], n[3]);
        if (words[0] == "floating") {
            // Back on a screen when the screens changed since.
            if (QGuiApplication::screenAt(rect.center())) {
                FloatSideDock(*dock, rect);
                platform::qt::KeepOnScreen(*dock);
            }
            continue;
        }
        for (const auto& [area, word] : kAreaWords)
            if (words[0] == word) {
                dock->setFloating(false);
                frame.addDockWidget(area, dock);
                const bool across =
                    area == Qt::TopDockWidgetArea || area == Qt::BottomDockWidgetArea;
                frame.resizeDocks({dock}, {across ? rect.height() : rect.width()},
                                  across ? Qt::Vertical : Qt::Horizontal);
            }
    }
    return true;
}

}  // namespace

s_SideWindowPlan PlanSideWindows(const QRect& area, int margin, int frameNeeds,
                                 const QSize& palette, const QSize& info) {
    s_SideWindowPlan plan;
    const QRect inner = area.adjusted(margin, margin, -margin, -margin);
    const int frameWidth = inner.width() - palette.width() - info.width();
    plan.beside = frameWidth >= frameNeeds && palette.height() <= inner.height() &&
                  info.height() <= inner.height();
    if (!plan.beside) {
        plan.frame = inner;
        return plan;
    }
    plan.frame = QRect(inner.left(), inner.top(), frameWidth, inner.height());
    plan.palette = QRect(QPoint(plan.frame.right() + 1, inner.top()), palette);
    plan.info = QRect(QPoint(plan.palette.right() + 1, inner.top()), info);
    return plan;
}

namespace {

// What the first start's placement is made from: the sizes the side windows had before they
// were docked, and where the information window stands when it is on another monitor.
struct s_StartPlacement {
    int toolBarWidth = 0;
    QSize palette, info;
    bool infoElsewhere = false;
    QRect infoPlace;
};

// The main window and its side windows placed on the available area, their frames with the
// margins `m` (title bar and borders) within it.
void PlaceAtStart(MainFrame& frame, const s_StartPlacement& start, const QMargins& m) {
    QDockWidget* paletteDock = SideDockOf(frame, kSides[0]);
    QDockWidget* infoDock = SideDockOf(frame, kSides[1]);
    if (!paletteDock || !infoDock) return;
    const QSize extra(m.left() + m.right(), m.top() + m.bottom());
    const s_SideWindowPlan plan = PlanSideWindows(
        platform::qt::AvailableArea(frame), kScreenMargin, start.toolBarWidth + extra.width(),
        start.palette + extra, start.infoElsewhere ? QSize() : start.info + extra);
    frame.setGeometry(ClientRectOf(plan.frame, m));
    if (plan.beside) {
        FloatSideDock(*paletteDock, ClientRectOf(plan.palette, m));
        if (!start.infoElsewhere) FloatSideDock(*infoDock, ClientRectOf(plan.info, m));
    } else {
        // Docked: the palette as wide as its buttons, the information window a quarter of the
        // height.
        paletteDock->setFloating(false);
        if (!start.infoElsewhere) infoDock->setFloating(false);
        frame.resizeDocks({paletteDock}, {paletteDock->widget()->minimumWidth()}, Qt::Horizontal);
        frame.resizeDocks({infoDock}, {plan.frame.height() / 4}, Qt::Vertical);
    }
    if (start.infoElsewhere) FloatSideDock(*infoDock, start.infoPlace);
}

// A window system frames a shown window a moment after it is shown: until then the main window
// has no frame margins (or not yet its own), and a placement that counted none puts its title
// bar above the screen. The watch places the windows again with the margins once they are known
// (on the first event of the frame or its window after which they differ from those placed
// with); it lives until then, or a few seconds at most.
class FrameMarginsWatch final : public QObject {
public:
    FrameMarginsWatch(MainFrame& frame, const s_StartPlacement& start, const QMargins& used)
        : QObject(&frame), frame_(frame), start_(start), used_(used) {
        setObjectName(kName);
        frame.installEventFilter(this);
        if (QWindow* window = frame.windowHandle()) window->installEventFilter(this);
        QTimer::singleShot(kWatchMs, this, [this] { deleteLater(); });
    }

    static constexpr const char* kName = "frameMarginsWatch";

    void MarginsKnown(const QMargins& margins) {
        if (done_ || margins == used_) return;
        done_ = true;
        PlaceAtStart(frame_, start_, margins);
        deleteLater();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Expose:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowActivate:
            if (!done_) MarginsKnown(platform::qt::FrameMargins(frame_));
            break;
        default: break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static constexpr int kWatchMs = 5000;
    MainFrame& frame_;
    s_StartPlacement start_;
    QMargins used_;
    bool done_ = false;
};

// Keeps the settings' copy of the placement up to date (SaveSideWindowPlacement) as the main
// window or a side window is moved, resized, maximized or restored, docked elsewhere or floated:
// on those events only, in the main thread. An ending by a signal (a logout) then writes the
// settings as they are, with no call into Qt, and keeps the placement as a close does.
class PlacementWatch final : public QObject {
public:
    static constexpr const char* kName = "placementWatch";

    explicit PlacementWatch(MainFrame& frame) : QObject(&frame), frame_(frame) {
        setObjectName(kName);
        frame.installEventFilter(this);
        for (const s_Side& side : kSides)
            if (QDockWidget* dock = SideDockOf(frame, side)) {
                dock->installEventFilter(this);
                connect(dock, &QDockWidget::dockLocationChanged, this, [this] { Keep(); });
                connect(dock, &QDockWidget::topLevelChanged, this, [this] { Keep(); });
            }
        Keep();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange: Keep(); break;
        default: break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Keep() { SaveSideWindowPlacement(frame_); }

    MainFrame& frame_;
};

// The side windows in their docks, placed as the settings keep them or as planned.
void PlaceSideWindows(MainFrame& frame) {
    auto* infoWindow = frame.findChild<QWidget*>("informationWindow");
    if (!frame.PaletteBar() || !infoWindow) return;
    QWidget& palette = *frame.PaletteBar();
    QWidget& info = *infoWindow;
    s_StartPlacement start;
    // The information window placed on another monitor stays there.
    const QScreen* infoScreen = QGuiApplication::screenAt(info.frameGeometry().center());
    start.infoElsewhere = info.isWindow() && infoScreen && infoScreen != frame.screen();
    start.infoPlace = info.geometry();
    start.info = info.size();
    // The palette's column reaches down to the status bar, the information window lies under
    // the drawing only.
    frame.setCorner(Qt::BottomRightCorner, Qt::RightDockWidgetArea);
    QDockWidget* paletteDock = MakeDock(frame, palette, kSides[0]);
    MakeDock(frame, info, kSides[1]);
    if (RestorePlacement(frame)) return;

    start.toolBarWidth = frame.MainToolBar()->sizeHint().width();
    start.palette = QSize(paletteDock->widget()->minimumWidth(), palette.sizeHint().height());
    const QMargins m = platform::qt::FrameMargins(frame);
    PlaceAtStart(frame, start, m);
    if (frame.isVisible()) new FrameMarginsWatch(frame, start, m);
}

}  // namespace

void ArrangeSideWindows(MainFrame& frame) {
    PlaceSideWindows(frame);
    // Watched from now on, whichever way the windows were placed.
    if (SideDockOf(frame, kSides[0]) &&
        !frame.findChild<PlacementWatch*>(PlacementWatch::kName, Qt::FindDirectChildrenOnly))
        new PlacementWatch(frame);
}

void FrameMarginsKnown(MainFrame& frame, const QMargins& margins) {
    if (auto* watch = frame.findChild<FrameMarginsWatch*>(FrameMarginsWatch::kName,
                                                          Qt::FindDirectChildrenOnly))
        watch->MarginsKnown(margins);
}

void StopKeepingPlacement(MainFrame& frame) {
    delete frame.findChild<PlacementWatch*>(PlacementWatch::kName, Qt::FindDirectChildrenOnly);
}

void SaveSideWindowPlacement(MainFrame& frame) {
    if (!SideDockOf(frame, kSides[0])) return;
    platform::ProfileService& profile = platform::Services().Profile();
    profile.SetString(kPlacementSection, kPlacementFrameKey,
                      frame.saveGeometry().toBase64().toStdString());
    for (const s_Side& side : kSides) {
        QDockWidget* dock = SideDockOf(frame, side);
        if (!dock) continue;
        QString area = "floating";
        if (!dock->isFloating())
            for (const auto& [where, word] : kAreaWords)
                if (frame.dockWidgetArea(dock) == where) area = word;
        const QRect r = dock->geometry();
        profile.SetString(kPlacementSection, side.key,
                          QString("%1 %2 %3 %4 %5")
                              .arg(area)
                              .arg(r.x())
                              .arg(r.y())
                              .arg(r.width())
                              .arg(r.height())
                              .toStdString());
    }
}

}  // namespace app
