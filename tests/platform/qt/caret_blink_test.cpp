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
        platform::qt::CaretBlinkTimeout caret(150);
        field->setFocus();
        FieldPaints paints(*field);
        EXPECT_GE(paints.Over(100), 2);
        ASSERT_TRUE(QTest::qWaitFor([&] { return caret.Resting(); }, 2000));
        EXPECT_EQ(hints.cursorFlashTime(), 0);
        QTest::qWait(30);
        EXPECT_EQ(paints.Over(150), 0);

        QTest::keyClick(field, Qt::Key_End);
        EXPECT_FALSE(caret.Resting());
        EXPECT_EQ(hints.cursorFlashTime(), 40);
        EXPECT_GE(paints.Over(100), 2);
        ASSERT_TRUE(QTest::qWaitFor([&] { return caret.Resting(); }, 2000));
    }
    EXPECT_EQ(hints.cursorFlashTime(), 40);
    hints.setCursorFlashTime(flashTime);
}

}  // namespace
