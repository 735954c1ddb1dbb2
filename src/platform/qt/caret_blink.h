#pragma once
// The text caret stops blinking after a few seconds without input, and stays shown: an idle
// program with a field focused (a tool's bar, a dialog) then wakes for nothing. A key, a click
// or a focus change makes it blink again. The blink time is the style's; while the caret rests
// it is 0, and it is given back when this object goes.
//
//     CaretBlinkTimeout caret;                 // while it lives (the application's parts)

#include <QObject>
#include <QTimer>

namespace platform::qt {

class CaretBlinkTimeout final : public QObject {
public:
    static constexpr int kDefaultMs = 5000;

    explicit CaretBlinkTimeout(int timeoutMs = kDefaultMs);
    ~CaretBlinkTimeout() override;

    bool Resting() const { return resting_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Rest();
    void Wake();

    QTimer timer_;
    int flashTime_ = 0;  // the blink time given back on input
    bool resting_ = false;
};

}  // namespace platform::qt
