#include "app/modified_mark_follower.h"

#include "app/document.h"
#include "app/read_ending.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace app {

int CommandUnderWay::depth_ = 0;

namespace {

// While a step is under way the mark waits; it is looked at again this often.
constexpr int kStepPollMs = 50;

// A character typed into a field: the problem changes only when the field is taken (Enter, a
// button), so the typing itself costs nothing.
bool TypingIntoField(const QKeyEvent& key) {
    if (key.text().isEmpty() || !key.text().at(0).isPrint()) return false;
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    QWidget* focus = QApplication::focusWidget();
    if (!focus) return false;
    if (auto* combo = qobject_cast<QComboBox*>(focus)) return combo->isEditable();
    return qobject_cast<QLineEdit*>(focus) || qobject_cast<QAbstractSpinBox*>(focus) ||
           qobject_cast<QPlainTextEdit*>(focus) || qobject_cast<QTextEdit*>(focus);
}

// A modifier key alone (Ctrl, Shift, Alt, ...) changes no data: it only changes what the next
// key, click or wheel turn does, and that step is followed.
bool ModifierKey(const QKeyEvent& key) {
    switch (key.key()) {
    case Qt::Key_Control:
    case Qt::Key_Shift:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock: return true;
    default: return false;
    }
}

bool EndsAStep(const QEvent& event) {
    switch (event.type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel:
    case QEvent::Drop: return true;
    case QEvent::KeyRelease: {
        const auto& key = static_cast<const QKeyEvent&>(event);
        return !ModifierKey(key) && !TypingIntoField(key);
    }
    default: return false;
    }
}

bool StepUnderWay() {
    return CommandUnderWay::Active() || ReadUnderWay() || QApplication::activeModalWidget() ||
           QApplication::activePopupWidget();
}

}  // namespace

ModifiedMarkFollower::ModifiedMarkFollower(CDravonetDoc& doc) : doc_(doc) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { SettleWhenIdle(); });
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
}

ModifiedMarkFollower::~ModifiedMarkFollower() {
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

void ModifiedMarkFollower::SettleWhenIdle() {
    if (StepUnderWay()) {
        if (!timer_.isActive()) timer_.start(kStepPollMs);
        return;
    }
    timer_.stop();
    doc_.SettleModifiedMark();
}

bool ModifiedMarkFollower::eventFilter(QObject* watched, QEvent* event) {
    // Once the event is handled, on the next turn of the event loop.
    if (event && EndsAStep(*event) && !timer_.isActive()) timer_.start(0);
    return QObject::eventFilter(watched, event);
}

}  // namespace app
