#include "app/ending_input_guard.h"

#include "platform/ending_state.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <unistd.h>

namespace app {

EndingInputGuard::EndingInputGuard() : process_(::getpid()) {
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
}

EndingInputGuard::~EndingInputGuard() {
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

std::shared_ptr<EndingInputGuard> EndingInputGuard::Shared() {
    // Made and let go in the main thread only, as the endings are. A child forked with the
    // parent's guard in place gets one of its own: the parent's acts in the parent only.
    static std::weak_ptr<EndingInputGuard> inPlace;
    std::shared_ptr<EndingInputGuard> guard = inPlace.lock();
    if (!guard || guard->process_ != ::getpid()) {
        guard = std::make_shared<EndingInputGuard>();
        inPlace = guard;
    }
    return guard;
}

bool EndingInputGuard::IsInput(const QEvent* event) {
    if (event->isInputEvent()) return true;
    switch (event->type()) {
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::FileOpen: return true;
    // Not a window's close: the program's own closes of its boxes (the ending's among them) reach
    // their windows as the window manager's do.
    default: return false;
    }
}

bool EndingInputGuard::eventFilter(QObject*, QEvent* event) {
    // The one load that every event of a program that is not ending pays.
    if (!platform::EndingBegun() || ::getpid() != process_) return false;
    if (platform::EndingWrittenByAnotherThread() && QThread::currentThread() == thread())
        for (;;) ::pause();
    return IsInput(event);
}

}  // namespace app
