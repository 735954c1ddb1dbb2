/*
 * Fits top-level windows into the usable area of their screen. WindowsOnScreen filters the
 * application's events and calls KeepOnScreen when a window is shown, or a little later through a
 * timer when a visible dialog has outgrown the area. KeepOnScreen first lets ScrollWhenTooLarge
 * rebuild a dialog whose minimum size exceeds the room, then shrinks and moves the window. The
 * measurements go through AvailableArea and FrameMargins, so the shared givenArea, set by
 * AvailableAreaOverride, redirects them all together.
 */
#include "platform/qt/screen_placement.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace platform::qt {

namespace {

// The names of the parts a dialog too large for its screen is given.
constexpr const char* kScrollName = "screenFitScroll";
constexpr const char* kContentName = "screenFitContent";

// The dialog's button box (OK, Cancel, ...) and the layout that holds it: the last one met.
QDialogButtonBox* ButtonBoxIn(QLayout* layout, QLayout*& holder) {
    QDialogButtonBox* found = nullptr;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (auto* box = qobject_cast<QDialogButtonBox*>(item->widget())) {
            found = box;
            holder = layout;
        } else if (QLayout* inner = item->layout()) {
            QLayout* innerHolder = nullptr;
            if (QDialogButtonBox* box = ButtonBoxIn(inner, innerHolder)) {
                found = box;
                holder = innerHolder;
            }
        }
    }
    return found;
}

// The scroll area of a dialog too large for its screen: it asks for its content's whole size,
// as far as the screen's available area allows beside the dialog's margins and buttons, and no
// less (so the dialog grows with its content up to the screen, never past it).
class FittingScrollArea final : public QScrollArea {
public:
    FittingScrollArea(QWidget& dialog, QDialogButtonBox* buttons)
        : QScrollArea(&dialog), dialog_(dialog), buttons_(buttons) {
        setObjectName(kScrollName);
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
    }

    // A scroll bar on one side takes room from the other, so its extent is added there. With a
    // room of 800x600 and a bar of 16, content of 500x700 asks for 516x600, which spares it a
    // horizontal bar. Content of 900x590 grows to 606 high through the horizontal bar, so it needs
    // the vertical one too and ends at 800x600.
    QSize sizeHint() const override {
        const QWidget* content = widget();
        if (!content) return QScrollArea::sizeHint();
        QSize hint = content->sizeHint().expandedTo(content->minimumSizeHint());
        hint = hint.expandedTo(content->minimumSize());
        const QSize room = Room();
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        bool across = hint.height() > room.height();
        if (across) hint.rwidth() += bar;
        if (hint.width() > room.width()) {
            hint.rheight() += bar;
            if (!across && hint.height() > room.height()) hint.rwidth() += bar;
        }
        return hint.boundedTo(room);
    }
    // The minimum equals the hint, so the dialog's layout cannot squeeze the area below what the
    // screen allows.
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    // The content's own layout changed: the dialog's layout asks again.
    bool eventFilter(QObject* watched, QEvent* event) override {
        // QScrollArea::setWidget installs this filter on the content, so no separate installation
        // is needed.
        if (watched == widget() &&
            (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize))
            updateGeometry();
        return QScrollArea::eventFilter(watched, event);
    }

private:
    // The room the screen leaves this area: its available area less the dialog's frame, the
    // margins of its layout and the buttons beside or below.
    QSize Room() const {
        const QRect area = AvailableArea(dialog_);
        const QMargins frame = FrameMargins(dialog_);
        QSize room(area.width() - frame.left() - frame.right(),
                   area.height() - frame.top() - frame.bottom());
        if (const QLayout* layout = dialog_.layout()) {
            const QMargins m = layout->contentsMargins();
            room -= QSize(m.left() + m.right(), m.top() + m.bottom());
            // isHidden is true only for an explicit hide, so the buttons are counted even before
            // the dialog is first shown.
            if (buttons_ && !buttons_->isHidden()) {
                const int spacing = std::max(0, layout->spacing());
                if (buttons_->orientation() == Qt::Vertical)
                    room.rwidth() -= buttons_->sizeHint().width() + spacing;
                else
                    room.rheight() -= buttons_->sizeHint().height() + spacing;
            }
        }
        // The floor keeps the area usable, and the size positive, when margins and buttons eat up
        // a tiny screen.
        return room.expandedTo(QSize(80, 60));
    }

    QWidget& dialog_;
    QPointer<QDialogButtonBox> buttons_;
};

// The window's size cannot be brought within the size.
bool CannotShrinkTo(const QWidget& window, const QSize& size) {
    // The explicit minimum and the layout's own minimum both bind; exceeding the size in one
    // direction is enough.
    QSize least = window.minimumSize();
    if (const QLayout* layout = window.layout()) least = least.expandedTo(layout->minimumSize());
    return least.width() > size.width() || least.height() > size.height();
}

QSize ClientRoom(const QWidget& window) {
    const QRect area = AvailableArea(window);
    const QMargins frame = FrameMargins(window);
    return {area.width() - frame.left() - frame.right(),
            area.height() - frame.top() - frame.bottom()};
}

}  // namespace

namespace {
// One value for the whole process. Each override saves the previous one and puts it back, so
// nested overrides must end in reverse order.
QRect givenArea;  // empty: the screens' own
}  // namespace

AvailableAreaOverride::AvailableAreaOverride(const QRect& area) : previous_(givenArea) {
    givenArea = area;
}

AvailableAreaOverride::~AvailableAreaOverride() { givenArea = previous_; }

QRect AvailableArea(const QWidget& window) {
    if (!givenArea.isEmpty()) return givenArea;
    QScreen* screen = QGuiApplication::screenAt(window.frameGeometry().center());
    if (!screen) screen = window.screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// Before the window system adds a frame, both rectangles are equal and the margins null; the
// parent's window then serves as the estimate. Without a parent the null margins are returned.
QMargins FrameMargins(const QWidget& window) {
    const auto margins = [](const QWidget& w) {
        const QRect frame = w.frameGeometry();
        const QRect client = w.geometry();
        return QMargins(client.left() - frame.left(), client.top() - frame.top(),
                        frame.right() - client.right(), frame.bottom() - client.bottom());
    };
    const QMargins own = margins(window);
    if (!own.isNull() || !window.parentWidget()) return own;
    return margins(*window.parentWidget()->window());
}

// The scroll area's name on a direct child marks a dialog already rebuilt, so a repeated call
// returns false and does not nest a second one.
bool ScrollWhenTooLarge(QWidget& window) {
    auto* dialog = qobject_cast<QDialog*>(&window);
    QLayout* inner = window.layout();
    // A message box lays itself out anew when its text changes.
    if (!dialog || dialog->inherits("QMessageBox") || !inner ||
        window.findChild<QScrollArea*>(kScrollName, Qt::FindDirectChildrenOnly))
        return false;
    // Brings the layout up to date first, so that the minimum size tested next is the current one.
    inner->activate();
    if (!CannotShrinkTo(window, ClientRoom(window))) return false;

    // Moving the widgets to a new parent can clear the focus, so it is remembered here and given
    // back at the end.
    QWidget* focus = window.focusWidget();
    const QMargins margins = inner->contentsMargins();
    const QLayout::SizeConstraint constraint = inner->sizeConstraint();
    QLayout* holder = nullptr;
    QDialogButtonBox* buttons = ButtonBoxIn(inner, holder);
    // The box must leave the layout before the content takes it over, or it would move into the
    // scrolled part with the rest.
    if (buttons) holder->removeWidget(buttons);
    // The content takes the dialog's layout with the widgets in it.
    auto* content = new QWidget;
    content->setObjectName(kContentName);
    // This also leaves the window without a layout, which the new outer one needs, since a widget
    // holds only one.
    content->setLayout(inner);
    // The outer layout takes over these margins; kept here as well, they would count twice.
    inner->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new FittingScrollArea(window, buttons);
    scroll->setWidget(content);
    const bool beside = buttons && buttons->orientation() == Qt::Vertical;
    auto* outer = beside ? static_cast<QBoxLayout*>(new QHBoxLayout(&window))
                         : static_cast<QBoxLayout*>(new QVBoxLayout(&window));
    outer->setContentsMargins(margins);
    outer->setSizeConstraint(constraint == QLayout::SetFixedSize ? QLayout::SetFixedSize
                                                                 : QLayout::SetDefaultConstraint);
    outer->addWidget(scroll, 1);
    if (buttons) outer->addWidget(buttons, 0, beside ? Qt::AlignTop : Qt::Alignment());
    // An explicit minimum above the room would block the shrinking: 900x300 in a room of 800x600
    // becomes 800x300.
    window.setMinimumSize(window.minimumSize().boundedTo(ClientRoom(window)));
    // Lifts an earlier maximum so the dialog can grow with its content; under SetFixedSize the
    // layout governs the size itself.
    if (constraint != QLayout::SetFixedSize)
        window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // A child added to a window that is already visible stays hidden until it is shown.
    scroll->show();
    outer->activate();
    if (constraint != QLayout::SetFixedSize)
        window.resize(
            outer->sizeHint().boundedTo(ClientRoom(window)).expandedTo(window.minimumSize()));
    if (focus) focus->setFocus();
    return true;
}

void KeepOnScreen(QWidget& window) {
    if (!window.isWindow()) return;
    ScrollWhenTooLarge(window);
    // Read after the call above, which may have resized the window.
    const QRect frame = window.frameGeometry();
    const QRect area = AvailableArea(window);
    if (area.isEmpty()) return;
    // The frame's borders and title bar around the client area.
    const QMargins m = FrameMargins(window);
    const int extraW = m.left() + m.right();
    const int extraH = m.top() + m.bottom();
    const int width = std::min(window.width(), std::max(1, area.width() - extraW));
    const int height = std::min(window.height(), std::max(1, area.height() - extraH));
    if (width != window.width() || height != window.height()) window.resize(width, height);
    // The width here is the final one. With an area 800 wide from 0 and borders of 1 on each side,
    // a window 900 wide shrinks to 798, its frame fills 800, and a left edge at 100 is clamped to
    // 0.
    const int x =
        std::clamp(frame.left(), area.left(), area.left() + area.width() - (width + extraW));
    const int y =
        std::clamp(frame.top(), area.top(), area.top() + area.height() - (height + extraH));
    if (x != frame.left() || y != frame.top()) window.move(x, y);
}

void ShowWindowOrDock(QWidget& window, bool show) {
    // Climbs from the window to the nearest dock, stopping at a top-level window, which is shown
    // or hidden by itself.
    for (QWidget* w = &window; !w->isWindow() && w->parentWidget(); w = w->parentWidget())
        if (auto* dock = qobject_cast<QDockWidget*>(w->parentWidget())) {
            // A dock does not reveal a child that was explicitly hidden, so the window is shown
            // first. When hiding, only the dock changes.
            if (show) window.show();
            dock->setVisible(show);
            return;
        }
    window.setVisible(show);
}

namespace {
// Name of the dynamic property that KeepsItselfOnScreen sets and the event filter reads.
constexpr const char* kKeepsItselfOnScreen = "keepsItselfOnScreen";
}  // namespace

void KeepsItselfOnScreen(QWidget& window) { window.setProperty(kKeepsItselfOnScreen, true); }

WindowsOnScreen::WindowsOnScreen() {
    // A filter on the application object sees the events of its widgets; created before the
    // application, the watcher would install nothing.
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

WindowsOnScreen::~WindowsOnScreen() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

// Popups, tool tips and other window kinds pass untouched. On Show any accepted kind is fitted at
// once, while a Resize matters only for a visible dialog whose frame has left the area. The timer
// has the widget as its context, so a dialog destroyed before it fires is not touched.
bool WindowsOnScreen::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::Resize) && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        const Qt::WindowType kind = widget->windowType();
        if (widget->isWindow() && !widget->property(kKeepsItselfOnScreen).toBool() &&
            (kind == Qt::Window || kind == Qt::Dialog || kind == Qt::Tool || kind == Qt::Sheet)) {
            if (type == QEvent::Show) {
                KeepOnScreen(*widget);
            } else if (qobject_cast<QDialog*>(widget) && widget->isVisible() &&
                       !AvailableArea(*widget).contains(widget->frameGeometry())) {
                // A window that grew past the screen while shown is brought back once its
                // layout has settled, not inside the layout's own resize.
                QTimer::singleShot(0, widget, [widget] { KeepOnScreen(*widget); });
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace platform::qt
