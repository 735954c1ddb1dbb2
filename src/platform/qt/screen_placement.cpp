#include "platform/qt/screen_placement.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace platform::qt {

void KeepOnScreen(QWidget& window) {
    if (!window.isWindow()) return;
    const QRect frame = window.frameGeometry();
    QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen) screen = window.screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    // The frame's borders and title bar around the client area.
    const int extraW = frame.width() - window.width();
    const int extraH = frame.height() - window.height();
    const int width = std::min(window.width(), std::max(1, area.width() - extraW));
    const int height = std::min(window.height(), std::max(1, area.height() - extraH));
    if (width != window.width() || height != window.height()) window.resize(width, height);
    const int x =
        std::clamp(frame.left(), area.left(), area.left() + area.width() - (width + extraW));
    const int y =
        std::clamp(frame.top(), area.top(), area.top() + area.height() - (height + extraH));
    if (x != frame.left() || y != frame.top()) window.move(x, y);
}

WindowsOnScreen::WindowsOnScreen() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

WindowsOnScreen::~WindowsOnScreen() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool WindowsOnScreen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        const Qt::WindowType type = widget->windowType();
        if (widget->isWindow() &&
            (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool || type == Qt::Sheet))
            KeepOnScreen(*widget);
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace platform::qt
