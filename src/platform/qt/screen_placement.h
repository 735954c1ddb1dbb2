#pragma once
// Windows lie wholly on the screen: a window placed partly off its screen is moved (and, when
// larger than the screen's available area, shrunk) so that its frame lies on that area.
//
//     KeepOnScreen(*dialog);                  // after placing it
//     WindowsOnScreen keeper;                 // while it lives, every window shown is kept on
//                                             // the screen

#include <QObject>

class QWidget;

namespace platform::qt {

// Moves (and shrinks) a top-level window so that its frame lies within the available area of
// the screen its centre is on (the window's own screen when the centre is on none).
void KeepOnScreen(QWidget& window);

// An application-wide watcher of shown windows: each normal window, dialog or tool window that
// is shown is kept on the screen. It only looks; no event is taken.
class WindowsOnScreen final : public QObject {
public:
    WindowsOnScreen();
    ~WindowsOnScreen() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace platform::qt
