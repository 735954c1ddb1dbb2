// main() of the test programs that need Qt: one application object per program.
#include "editing/kinds/families.h"
#include "editing/tools/tool_registration.h"
#include "platform/qt/modal_driver.h"
#include "support/test_support.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <clocale>
#include <gtest/gtest.h>

namespace {

// A test that ends while one of its modal actions still waits for a window fails: the window it
// expected never opened. The action is dropped, so that it cannot act on a later test's window.
// A test that ends every event loop while none runs (a direct exit of the application outside
// its own loop) fails too: every later loop, a modal dialog's included, would return at once.
// The application's loop is run once to clear that.
class EndOfTestCheck : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        if (const int pending = testsupport::DropPendingModalTimers())
            ADD_FAILURE() << pending << " window(s) that the test waited for never opened";
        QEventLoop probe;
        QTimer::singleShot(0, &probe, [&probe] { probe.exit(0); });
        if (probe.exec() == -1) {
            ADD_FAILURE() << "the test left every event loop ended";
            QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
            QCoreApplication::exec();
        }
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    testsupport::DefaultSignalsAsFromAShell();
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    ::testing::InitGoogleTest(&argc, argv);
    RegisterTools();
    RegisterSelectionKinds();
    testsupport::InstallStateReset();
    ::testing::UnitTest::GetInstance()->listeners().Append(new EndOfTestCheck);
    return RUN_ALL_TESTS();
}
