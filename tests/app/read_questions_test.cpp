// The questions a read asks (a separate file that is not there) are real boxes and file
// dialogs while the frame's progress control holds the window's input back: each must be
// answered by mouse and keys.

#include "app/frame_on_example.h"

#include "platform/qt/qt_file_dialogs.h"
#include "platform/qt/qt_message_boxes.h"
#include "platform/qt/qt_progress.h"
#include "platform/services.h"
#include "profile/profile_line.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Answers the modal widgets as they come, one step each, through the user's input. A widget
// the input does not reach stays up: after a minute (the answers take a second or two, busy cores
// and the sanitizers several) it is hidden from outside and the driver says it timed out, so
// that the test fails instead of hanging.
class ModalAnswers {
public:
    using Step = std::function<void(QWidget*)>;
    explicit ModalAnswers(std::deque<Step> steps) : steps_(std::move(steps)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start(20);
        deadline_.start();
    }
    bool timedOut = false;
    // The caption and text of each widget answered.
    std::vector<std::string> seen;

private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        if (deadline_.elapsed() > 60000) {
            timedOut = true;
            modal->hide();  // not through a close event, which the fault eats too
            return;
        }
        if (modal == last_.data() || steps_.empty()) return;
        last_ = modal;
        std::string text = modal->windowTitle().toStdString();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) text += ": " + box->text().toStdString();
        seen.push_back(text);
        Step step = std::move(steps_.front());
        steps_.pop_front();
        step(modal);
    }
    std::deque<Step> steps_;
    QPointer<QWidget> last_;
    QTimer timer_;
    QElapsedTimer deadline_;
};

class ReadQuestions : public testsupport::FrameOnExample {
protected:
    void SetUp() override {
        OpenExample("layered_embankment.preinput-kliven");
        boxes.SetMainWindow(&frame);
        fileDialogs.SetMainWindow(&frame);
        frame.show();
        auto& s = platform::Services();
        s.SetMessageBoxes(&boxes);
        s.SetFileDialogs(&fileDialogs);
        s.SetProgress(&frame.Progress());
    }
    void TearDown() override {
        auto& s = platform::Services();
        s.SetMessageBoxes(&fakes.messageBoxes);
        s.SetFileDialogs(&fakes.fileDialogs);
        s.SetProgress(nullptr);
        testsupport::FrameOnExample::TearDown();
    }
    platform::qt::QtMessageBoxes boxes;
    platform::qt::QtFileDialogs fileDialogs;
};

const char* const kMaterial = "MATerial property data follow -\n"
                              "     1 Fill\n"
                              "          125.0000 = unit weight\n"
                              "          Very Strong\n\n";

// Regression: the progress control's filter ate every key, click and close of the box "Profile
// Line Input Error", so neither it nor the file dialog behind its Yes could be answered and the
// program had to be killed. Enter answers Yes, the file dialog takes the file named in it and
// Enter, and the problem is read with the chosen file's line.
TEST_F(ReadQuestions, TheBoxAndTheFileDialogOfAMissingProfileFileAreAnsweredByKeys) {
    const fs::path chosen = dir.Path() / "chosen.prl";
    testsupport::WriteFile(chosen, "1 1 Fill\n0 40\n100 40\n\n\n");
    const fs::path document = dir.Path() / "separate.preinput-kliven";
    testsupport::WriteFile(document, std::string("ENGlish units\nHEAding follows -\nQuestions\n\n"
                                                 "PROfile line data follow -\n"
                                                 "FILE missing_profile.prl\n") +
                                         kMaterial + "NO compute\n");
    ModalAnswers answers({
        [](QWidget* box) { QTest::keyClick(box, Qt::Key_Enter); },
        [&](QWidget* dialog) {
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            name->setText(QString::fromStdString(chosen.string()));
            QTest::keyClick(name, Qt::Key_Return);
        },
    });
    EXPECT_TRUE(frame.FileOpen(document));
    EXPECT_FALSE(answers.timedOut);
    EXPECT_EQ(answers.seen, (std::vector<std::string>{
                                "Profile Line Input Error: Unable to open separate file with "
                                "profile line data; Filename specified: missing_profile.prl Do "
                                "you want to select the input file now?",
                                "Open file for profile line data"}));
    EXPECT_EQ(frame.Doc().PathName(), document);
    ASSERT_EQ(DataSet().ProfileLines().Count(), 1);
    const Cpp_ProfileLine* line = DataSet().ProfileLines().FindProfileLine(1);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(testsupport::PointsOf(*line),
              (std::vector<std::pair<double, double>>{{0, 40}, {100, 40}}));
}

// The same for an interpolation file: a click on No, then the read's failure box closed by
// Escape; the problem open before stays.
TEST_F(ReadQuestions, TheBoxOfAMissingInterpolationFileIsAnsweredByMouse) {
    const fs::path document = dir.Path() / "points.preinput-kliven";
    testsupport::WriteFile(document, std::string("ENGlish units\nHEAding follows -\nQuestions\n\n"
                                                 "PROfile line data follow -\n"
                                                 "     1     1 Fill\n 0 40\n 100 40\n\n\n") +
                                         kMaterial +
                                         "INTerpolation data follow -\n"
                                         "FILE missing_points.inp\n\nNO compute\n");
    ModalAnswers answers({
        [](QWidget* box) {
            QTest::mouseClick(static_cast<QMessageBox*>(box)->button(QMessageBox::No),
                              Qt::LeftButton);
        },
        [](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); },
    });
    EXPECT_FALSE(frame.FileOpen(document));
    EXPECT_FALSE(answers.timedOut);
    ASSERT_EQ(answers.seen.size(), 2u);
    EXPECT_EQ(answers.seen[0],
              "Interpolation Point Input Error: Unable to open separate file with interpolation "
              "point data; Filename specified: missing_points.inp.\nDo you want to select the "
              "input file now?");
    EXPECT_EQ(answers.seen[1].rfind("Error: Unable to read input data.", 0), 0u) << answers.seen[1];
    EXPECT_EQ(frame.Doc().PathName(), example);
}

}  // namespace
