// The progress control over the status bar's first pane: hidden until a task begins, showing
// the percentage of steps done, and Escape during the task asks it to stop.

#include "platform/qt/qt_progress.h"
#include "platform/services.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

using platform::qt::QtProgress;

TEST(QtProgress, HiddenUntilATaskBeginsThenFollowsItsStepsAndHidesAtTheEnd) {
    QMainWindow window;
    QtProgress progress(window.statusBar());
    window.show();
    QProgressBar* control = window.statusBar()->findChild<QProgressBar*>("progressControl");
    ASSERT_EQ(control, progress.Control());
    EXPECT_FALSE(control->isVisible());
    EXPECT_EQ(control->minimum(), 0);
    EXPECT_EQ(control->maximum(), 100);
    EXPECT_EQ(control->value(), 50);

    progress.Begin("Reading", 400);
    EXPECT_TRUE(control->isVisible());
    EXPECT_TRUE(progress.IsActive());
    EXPECT_EQ(control->value(), 0);
    progress.Step(100);
    EXPECT_EQ(control->value(), 25);
    progress.Step(1000);
    EXPECT_EQ(control->value(), 100);
    progress.End();
    EXPECT_FALSE(control->isVisible());
    EXPECT_FALSE(progress.IsActive());
}

TEST(QtProgress, EscapeDuringATaskAsksToStopAndOtherInputIsHeldBack) {
    QMainWindow window;
    auto* edit = new QLineEdit(&window);
    window.setCentralWidget(edit);
    QtProgress progress(window.statusBar());
    window.show();
    edit->setFocus();

    progress.Begin("Reading", 10);
    QTest::keyClicks(edit, "abc");
    EXPECT_TRUE(edit->text().isEmpty());
    EXPECT_FALSE(progress.CancelRequested());
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_TRUE(progress.CancelRequested());
    progress.End();
    EXPECT_FALSE(progress.CancelRequested());

    // Once the task has ended, typing reaches the window again.
    QTest::keyClicks(edit, "abc");
    EXPECT_EQ(edit->text(), "abc");
}

// Runs a real box modally, as a task's question does, and answers it through the given input
// once it is up. False when the input did not reach it: after 20 s the box is hidden from
// outside (so the test fails instead of hanging).
bool AnswerBox(QMessageBox& box, const std::function<void(QMessageBox&)>& input) {
    bool forced = false;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (QApplication::activeModalWidget() == &box) input(box);
    });
    driver.start(20);
    QTimer::singleShot(20000, &box, [&] {
        forced = true;
        box.hide();  // not through a close event, which the fault eats too
    });
    box.exec();
    return !forced;
}

// Regression: the filter ate the input of every window, so a box opened during a read could
// not be answered and the program had to be killed. A box of the task takes clicks, Enter and
// Escape; the window behind it stays held back, and Escape there still stops the task.
TEST(QtProgress, ABoxOpenedDuringATaskIsAnsweredByMouseAndKeys) {
    QMainWindow window;
    auto* edit = new QLineEdit(&window);
    window.setCentralWidget(edit);
    QtProgress progress(window.statusBar());
    window.show();
    progress.Begin("Reading", 10);

    const struct Case {
        const char* name;
        std::function<void(QMessageBox&)> input;
        QMessageBox::StandardButton answer;
    } cases[] = {
        {"click on No",
         [](QMessageBox& b) { QTest::mouseClick(b.button(QMessageBox::No), Qt::LeftButton); },
         QMessageBox::No},
        {"Enter", [](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_Enter); }, QMessageBox::Yes},
        {"Escape", [](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_Escape); }, QMessageBox::No},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QMessageBox box(QMessageBox::Question, "Profile Line Input Error", "Select the file now?",
                        QMessageBox::Yes | QMessageBox::No, &window);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
        ASSERT_TRUE(AnswerBox(box, c.input));
        EXPECT_EQ(box.standardButton(box.clickedButton()), c.answer);
        // The box's Escape answered the box; it did not stop the task.
        EXPECT_FALSE(progress.CancelRequested());
    }

    // The box gone, the window's input is held back again, and Escape stops the task.
    edit->setFocus();
    QTest::keyClicks(edit, "abc");
    EXPECT_TRUE(edit->text().isEmpty());
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_TRUE(progress.CancelRequested());
    progress.End();
}

TEST(QtProgress, ScopeEndsTheTaskWhenItThrows) {
    QMainWindow window;
    QtProgress progress(window.statusBar());
    platform::Services().SetProgress(&progress);
    try {
        platform::ProgressScope scope("Reading", 10);
        scope.Step(5);
        EXPECT_TRUE(progress.IsActive());
        EXPECT_EQ(progress.Control()->value(), 50);
        throw 1;
    } catch (int) {}
    EXPECT_FALSE(progress.IsActive());
    EXPECT_FALSE(progress.Control()->isVisible());
    platform::Services().SetProgress(nullptr);
}

}  // namespace
