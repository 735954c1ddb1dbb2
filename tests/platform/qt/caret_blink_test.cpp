// The caret stops blinking after a while without input, stays shown, and blinks again on a key;
// the style's blink time is given back when the watcher goes.

#include "platform/qt/caret_blink.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QStyleHints>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Counts the paints of one widget.
class FieldPaints final : public QObject {
public:
    explicit FieldPaints(QWidget& field) { field.installEventFilter(this); }
    int Over(int ms) {
        count_ = 0;
        QTest::qWait(ms);
        return count_;
    }
    // Those until the caret rests, a minute at most.
    int UntilResting(const platform::qt::CaretBlinkTimeout& caret) {
        count_ = 0;
        EXPECT_TRUE(QTest::qWaitFor([&] { return caret.Resting(); }, 60000));
        return count_;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count_;
        return QObject::eventFilter(watched, event);
    }

private:
    int count_ = 0;
};

TEST(CaretBlinkTimeout, TheCaretRestsWithoutInputAndBlinksAgainOnAKey) {
    QStyleHints& hints = *QGuiApplication::styleHints();
    const int flashTime = hints.cursorFlashTime();
    hints.setCursorFlashTime(40);  // a blink every 20 ms
    {
        QWidget window;
        auto* field = new QLineEdit("12.5", &window);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // Rests after a second without input: the blinks before it are counted, not timed, and
        // a second is far more than busy cores ever hold the test program back.
        platform::qt::CaretBlinkTimeout caret(1000);
        field->setFocus();
        FieldPaints paints(*field);
        EXPECT_GE(paints.UntilResting(caret), 5);
        EXPECT_EQ(hints.cursorFlashTime(), 0);
        QTest::qWait(30);
        EXPECT_EQ(paints.Over(150), 0);

        QTest::keyClick(field, Qt::Key_End);
        EXPECT_FALSE(caret.Resting());
        EXPECT_EQ(hints.cursorFlashTime(), 40);
        EXPECT_GE(paints.UntilResting(caret), 5);
    }
    EXPECT_EQ(hints.cursorFlashTime(), 40);
    hints.setCursorFlashTime(flashTime);
}

}  // namespace
