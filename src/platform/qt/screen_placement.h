#pragma once
// Windows lie wholly on the screen: a window placed partly off its screen is moved (and, when
// larger than the screen's available area, shrunk) so that its frame lies on that area. A
// dialog that cannot shrink that far has its content put in a scroll area, its buttons kept
// outside it, in view.
//
//     KeepOnScreen(*dialog);                  // after placing it
//     WindowsOnScreen keeper;                 // while it lives, every window shown is kept on
//                                             // the screen, also when it grows later

#include <QMargins>
#include <QObject>
#include <QRect>

class QWidget;

namespace platform::qt {

// The available area of the screen the window's centre is on (the window's own screen, or the
// primary one, when the centre is on none); empty without a screen.
QRect AvailableArea(const QWidget& window);

// While it lives, AvailableArea gives the area given for every window: the windows are placed
// as on a screen of that size (a test's screen of another size than the one it runs on).
class AvailableAreaOverride final {
public:
    explicit AvailableAreaOverride(const QRect& area);
    ~AvailableAreaOverride();
    AvailableAreaOverride(const AvailableAreaOverride&) = delete;
    AvailableAreaOverride& operator=(const AvailableAreaOverride&) = delete;

private:
    QRect previous_;
};

// The room a window's frame takes around its client area: its own once it is shown on a window
// system that frames it, before that its parent window's.
QMargins FrameMargins(const QWidget& window);

// Moves (and shrinks) a top-level window so that its frame lies within the available area of
// its screen; a dialog whose content cannot shrink so far gets it in a scroll area first.
void KeepOnScreen(QWidget& window);

// Puts the content of a dialog that cannot shrink into its screen's available area into a
// scroll area, with its button box outside it; the dialog is then at most as large as that
// area, and grows with its content up to it. False when it fits already (or has no layout).
bool ScrollWhenTooLarge(QWidget& dialog);

// Shows or hides a window, or the dock widget that holds it (the dock then shows it too).
void ShowWindowOrDock(QWidget& window, bool show);

// Marks a window that keeps itself on the screen, also while the window system has not yet
// framed it: the watcher below leaves it alone.
void KeepsItselfOnScreen(QWidget& window);

// An application-wide watcher of shown windows: each normal window, dialog or tool window that
// is shown, or that grows while shown, is kept on the screen (but for one that keeps itself on
// it). It only looks; no event is taken.
class WindowsOnScreen final : public QObject {
public:
    WindowsOnScreen();
    ~WindowsOnScreen() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace platform::qt
