/*
 * Stops the caret blinking by setting the application's flash time to 0 when a single-shot timer
 * runs out. An event filter on the application restarts that timer at input and puts the saved
 * time back.
 */
#include "platform/qt/caret_blink.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QStyleHints>

namespace platform::qt {

CaretBlinkTimeout::CaretBlinkTimeout(int timeoutMs) {
    timer_.setSingleShot(true);
    timer_.setInterval(timeoutMs);
    connect(&timer_, &QTimer::timeout, this, [this] { Rest(); });
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
    timer_.start();
}

CaretBlinkTimeout::~CaretBlinkTimeout() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
    Wake();
}

void CaretBlinkTimeout::Rest() {
    QStyleHints* hints = QGuiApplication::styleHints();
    // With blinking already off nothing is saved, so Wake has nothing to put back.
    if (resting_ || !hints || hints->cursorFlashTime() <= 0) return;
    flashTime_ = hints->cursorFlashTime();
    resting_ = true;
    // Each field stops its blink timer and shows its caret.
    hints->setCursorFlashTime(0);
}

void CaretBlinkTimeout::Wake() {
    if (!resting_) return;
    resting_ = false;
    if (QStyleHints* hints = QGuiApplication::styleHints()) hints->setCursorFlashTime(flashTime_);
}

bool CaretBlinkTimeout::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::InputMethod:
    case QEvent::FocusIn:
        Wake();
        // Starting a running timer begins its interval anew, so the caret rests a full timeout
        // after the last such event.
        timer_.start();
        break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace platform::qt
