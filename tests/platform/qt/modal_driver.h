#pragma once
// Drives the next modal dialog of a test: once it is up, the action runs on it.

#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace testsupport {

// The timers of modal actions that have not run yet. A test that ends with one left waited for a
// window that never opened: the timer is dropped then (the test's main fails the test), so that
// its action, which refers to the ended test's locals, never runs on a later test's window.
inline std::vector<QPointer<QTimer>>& PendingModalTimers() {
    static std::vector<QPointer<QTimer>> timers;
    return timers;
}

// A timer, polling every 10 ms, whose action waits for a modal window.
inline QTimer* NewModalTimer() {
    auto* timer = new QTimer;
    PendingModalTimers().push_back(timer);
    return timer;
}

// Drops the timers of actions that never ran; how many there were.
inline int DropPendingModalTimers() {
    int pending = 0;
    for (const QPointer<QTimer>& timer : PendingModalTimers()) {
        if (!timer || !timer->isActive()) continue;
        ++pending;
        delete timer.data();
    }
    PendingModalTimers().clear();
    return pending;
}

// Runs the application's event loop until the program quits; after `limitMs` it is ended with
// status 1, so that a test never blocks. The limit ends with the call: a limit left pending would
// end a later test's loops (an exit with no loop running makes every later loop, a modal
// dialog's included, return at once).
inline int ExecWithin(int limitMs) {
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    limit.start(limitMs);
    return QApplication::exec();
}

// Polls until a modal widget is active, then runs the action on it (once).
inline void WhenModal(std::function<void(QWidget*)> action) {
    QTimer* timer = NewModalTimer();
    auto done = std::make_shared<bool>(false);
    QObject::connect(timer, &QTimer::timeout, [timer, action, done] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || *done) return;
        *done = true;
        timer->stop();
        timer->deleteLater();
        action(modal);
    });
    timer->start(10);
}

// Replaces the text of an edit field by typing, as a user would.
inline void Retype(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// Clicks one of the standard buttons of a dialog's button box.
inline void PressButton(QWidget* dialog, QDialogButtonBox::StandardButton which) {
    QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(which), Qt::LeftButton);
}

}  // namespace testsupport
