// Data > Check Data marks where profile lines cross, and the next check clears the marks; what
// the status line says after the check agrees with what the Data Errors window lists, and the
// window lists the messages of the problem on screen only.

#include "analysis/analysis_computation_data.h"
#include "app/application.h"
#include "app/command_line.h"
#include "app/draw_view.h"
#include "app/drawing_view.h"
#include "app/main_frame.h"
#include "core/command_ids.h"
#include "core/error_log.h"
#include "frame_on_example.h"
#include "graphics/line.h"
#include "model/data_set.h"
#include "model/data_sets.h"
#include "model/heading.h"
#include "platform/qt/qt_data_errors.h"
#include "profile/profile_line.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTimer>

#include <algorithm>
#include <string>

namespace {

using DataCheckCommand = testsupport::FrameOnExample;

TEST_F(DataCheckCommand, CrossingProfileLinesAreMarkedDrawnAndClearedByTheNextCheck) {
    example = dir.Path() / "crossing.preinput-kliven";
    testsupport::WriteFile(example, "PROfile line data follow -\n"
                                    "     1     1 Upper\n"
                                    "          0.0  0.0\n          100.0  100.0\n\n"
                                    "     2     1 Lower\n"
                                    "          0.0  100.0\n          100.0  0.0\n\n\n"
                                    "MATerial property data follow -\n"
                                    "     1 Fill\n          120\n          Conventional\n"
                                    "          0 30\n          Piezometric Line NegativeOK\n"
                                    "          1 -200\n\n"
                                    "NO compute\n");
    ASSERT_TRUE(frame.FileOpen(example));
    frame.resize(800, 600);
    frame.show();
    app::InitializeView(frame.View()->ViewWindow());
    Cpp_ProfileLineList& lines = DataSet().ProfileLines();
    ASSERT_TRUE(lines.CheckMarks().empty());

    frame.OnCommand(ID_CHECK_DATA);
    ASSERT_EQ(lines.CheckMarks().size(), 1u);
    const Cpp_CheckMark& mark = lines.CheckMarks()[0];
    EXPECT_EQ(mark.kind, 1);
    EXPECT_NEAR(mark.x1, 50.0, 1e-9);
    EXPECT_NEAR(mark.y1, 50.0, 1e-9);

    // The lines no longer cross: the next check leaves no mark, and none is drawn.
    Cpp_ProfileLine* lower = lines.FindProfileLine(2);
    lower->FirstPoint()->Set(0.0, -10.0);
    lower->LastPoint()->Set(100.0, -20.0);
    frame.OnCommand(ID_CHECK_DATA);
    EXPECT_TRUE(lines.CheckMarks().empty());
    frame.Doc().SetModifiedFlag(false);
}

// The status line counts the messages of the Data Errors window by kind: a warning is no error
// (a toe steepness of 40 degrees, "Warning only - not fatal error.", passes the check).
TEST_F(DataCheckCommand, TheStatusLineCountsTheListedMessagesByKind) {
    const struct {
        const char* example;
        double steepness;  // 0: as the example has it
        const char* status;
        const char* firstLine;  // of the one message listed, or none
    } cases[] = {
        {"embankment.preinput-kliven", 0, "Check Data: no errors in the data.", nullptr},
        {"embankment_noncircular_search.preinput-kliven", 40,
         "Check Data: no errors, 1 warning in the data - see the data errors.",
         "KLIVEN WARNING NUMBER 7180"},
        {"embankment_noncircular_search.preinput-kliven", 95,
         "Check Data: 1 error in the data - see the data errors.", "KLIVEN ERROR NUMBER 7170"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(dir.Path() / c.example);
        OpenExample(c.example);
        if (c.steepness != 0) DataSet().AnalysisComputationData()->SetMaximumSteepness(c.steepness);
        fakes.statusLine.SetText("");
        frame.OnCommand(ID_CHECK_DATA);
        EXPECT_EQ(fakes.statusLine.Text(), c.status) << c.example << " " << c.steepness;
        const std::vector<std::string>& listed = ErrorLogMessages();
        if (!c.firstLine) {
            EXPECT_TRUE(listed.empty()) << testing::PrintToString(listed);
        } else {
            ASSERT_EQ(listed.size(), 1u) << testing::PrintToString(listed);
            EXPECT_EQ(listed[0].substr(0, listed[0].find('\n')), c.firstLine);
        }
        dialogs::UnregisterDialogWindows();
    }
    frame.Doc().SetModifiedFlag(false);
}

}  // namespace

namespace {

namespace fs = std::filesystem;

// What the window lists of the problem with errors: a profile line whose material has no data.
const char* const kCheckedMessages =
    "KLIVEN ERROR NUMBER 2220\nProfile line number 1 has no material properties\n"
    "Specified material number for this profile line is 7\n\n"
    "KLIVEN ERROR NUMBER 2820\nNo material property data.\n\n"
    "KLIVEN ERROR NUMBER 7250\nERROR IN ANALYSIS/COMPUTATION INPUT DATA.\n"
    "No analysis/computation data.";

// The Data Errors window, the program's own, over a frame whose problem has errors.
class DataErrorsWindow : public testsupport::FrameOnExample {
protected:
    DataErrorsWindow() { platform::Services().SetDataErrors(&window); }
    ~DataErrorsWindow() override { platform::Services().SetDataErrors(&fakes.dataErrors); }

    // Opens the problem with errors and checks it: the window lists its messages.
    void CheckProblemWithErrors() {
        withErrors = dir.Path() / "no_material.preinput-kliven";
        testsupport::WriteFile(withErrors, "HEAding follows -\nNo material data\n\n"
                                           "PROfile line data follow -\n"
                                           "     1     7 Fill\n"
                                           "          0.0  10.0\n          100.0  10.0\n\n\n"
                                           "NO compute\n");
        ASSERT_TRUE(frame.FileOpen(withErrors));
        frame.OnCommand(ID_CHECK_DATA);
        ASSERT_TRUE(Shown());
        ASSERT_EQ(Listed(), kCheckedMessages);
        frame.Doc().SetModifiedFlag(false);
    }
    // Gives the heading of the problem on screen a new mark, in memory alone: no other problem
    // has it, nor a file read after, even one it was saved in.
    void Mark() {
        Cpp_Heading& heading = *DataSet().HeadingAddress();
        const std::vector<std::string> lines = heading.Lines();
        heading.DeleteLines();
        for (const std::string& line : lines)
            if (line != mark) heading.AddLine(line);
        mark = "mark " + std::to_string(++marks);
        heading.AddLine(mark);
    }
    // The problem marked last is the one on screen.
    bool CheckedProblemOnScreen() const {
        const Cpp_Kliven4DataSet* dataSet = Cpp_Kliven4Data::CurrentDataSetOrNull();
        if (!dataSet) return false;
        const std::vector<std::string>& lines = dataSet->Heading().Lines();
        return std::find(lines.begin(), lines.end(), mark) != lines.end();
    }
    bool Shown() const { return window.IsShown(); }
    std::string Listed() const {
        return window.Text() ? window.Text()->toPlainText().toStdString() : std::string();
    }
    // A copy of a clean example (no message when read or checked) in the test's folder.
    fs::path Clean(const char* name = "embankment.preinput-kliven") {
        const fs::path copy = dir.Path() / name;
        if (!fs::exists(copy)) fs::copy_file(testsupport::ExamplesDir() / name, copy);
        return copy;
    }
    // The window after a step: the messages of the checked problem while it is on screen, none
    // once another problem took its place.
    void ExpectTheMessagesOfTheProblemOnScreen(const std::string& step, const std::string& before) {
        if (CheckedProblemOnScreen()) {
            EXPECT_TRUE(Shown()) << step << " keeps the problem";
            EXPECT_EQ(Listed(), before) << step << " keeps the problem";
        } else {
            EXPECT_FALSE(Shown()) << step << " replaced the problem";
            EXPECT_EQ(Listed(), "") << step << " replaced the problem";
            // Nor does the status line still count them.
            EXPECT_NE(fakes.statusLine.Text().rfind("Check Data:", 0), 0u) << step;
        }
    }

    platform::qt::QtDataErrors window{&frame};
    fs::path withErrors;
    std::string mark;
    int marks = 0;
};

// Regression: File > Open and File > New left the Data Errors window listing the messages of a
// problem no longer open (2220 of a profile line without material data) over the new one. Every
// command of the frame runs once on the checked problem: one that keeps the problem keeps the
// window as it was, one that puts another in its place (New, Open, Close, a recent file, Exit)
// closes it with its messages.
TEST_F(DataErrorsWindow, EveryCommandThatReplacesTheProblemTakesItsMessagesAway) {
    frame.resize(800, 600);
    frame.show();
    frame.AddToRecentFiles(Clean());
    // Every window a command opens on the way is closed at once, as Cancel would.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    closer.start(0);
    std::vector<int> ids = frame.Commands().Ids();
    ASSERT_GE(ids.size(), 100u);
    // Leaving the program goes last.
    std::stable_partition(ids.begin(), ids.end(), [](int id) { return id != ID_APP_EXIT; });
    ASSERT_EQ(ids.back(), ID_APP_EXIT);
    std::vector<int> replacing;
    for (int id : ids) {
        if (!CheckedProblemOnScreen() || !Shown()) CheckProblemWithErrors();
        Mark();
        frame.Doc().SetModifiedFlag(false);
        const std::string before = Listed();
        fakes.fileDialogs.openAnswers = {Clean()};
        fakes.fileDialogs.saveAnswers = {dir.Path() / "saved.preinput-kliven"};
        frame.OnCommand(id);
        if (id == ID_APP_EXIT) {
            EXPECT_FALSE(frame.isVisible());
            EXPECT_FALSE(Shown()) << "Exit left the messages on the screen";
            continue;
        }
        if (!CheckedProblemOnScreen()) replacing.push_back(id);
        ExpectTheMessagesOfTheProblemOnScreen("command " + std::to_string(id), before);
    }
    // The walk met those that replace it (the recent files that name another file too).
    for (int id : {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_CLOSE, ID_FILE_MRU_FILE1})
        EXPECT_NE(std::find(replacing.begin(), replacing.end(), id), replacing.end()) << id;
}

// The opens that are no menu command, and the reads that end otherwise: a file of the command
// line and a file of several data sets take the checked problem's place; a read that reports
// messages lists its own; a file that is not a problem leaves the problem, and the window as it
// was, open or closed.
TEST_F(DataErrorsWindow, AnOpenListsTheMessagesOfTheProblemItLeavesOnScreen) {
    const fs::path notAProblem = dir.Path() / "notes.txt";
    testsupport::WriteFile(notAProblem, "Things to check on site\n");
    const fs::path several = dir.Path() / "two.preinput-kliven";
    testsupport::WriteFile(several, testsupport::ReadFile(Clean()) +
                                        testsupport::ReadFile(Clean("layered_embankment."
                                                                    "preinput-kliven")));
    // Loads of the water above a piezometric line that is not there.
    const fs::path noLine = dir.Path() / "no_line.preinput-kliven";
    testsupport::WriteFile(noLine, "PROfile line data follow -\n"
                                   "     1     1 Fill\n"
                                   "          0.0  10.0\n          100.0  10.0\n\n\n"
                                   "DIStributed load data follow -\n     3\n"
                                   "NO compute\n");
    const struct {
        const char* step;
        std::function<bool()> open;
        bool closedByTheUser;  // before the open
        const char* listed;    // what the window lists after it; none: closed
    } cases[] = {
        {"command line",
         [&] {
             app::SetCommandLineFile(Clean());
             return app::OpenCommandLineFile(frame);
         },
         false, nullptr},
        {"several data sets", [&] { return frame.FileOpen(several); }, false, nullptr},
        {"a read with messages", [&] { return frame.FileOpen(noLine); }, false,
         "KLIVEN ERROR NUMBER 5340\nERROR IN DISTRIBUTED LOAD INPUT DATA.\n"
         "Piezometric line number 3 which was specified to generate the distributed\n"
         "loads for stage 1 does not exist.\n"},
        {"not a problem", [&] { return frame.FileOpen(notAProblem); }, false, kCheckedMessages},
        {"not a problem, window closed", [&] { return frame.FileOpen(notAProblem); }, true,
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        CheckProblemWithErrors();
        Mark();
        const std::string before = Listed();
        if (c.closedByTheUser)
            testsupport::PressButton(frame.findChild<QDialog*>("dataErrorWindow"),
                                     QDialogButtonBox::Close);
        c.open();
        if (!c.listed) {
            EXPECT_FALSE(Shown());
        } else {
            ASSERT_TRUE(Shown());
            EXPECT_EQ(Listed(), c.listed);
        }
        if (CheckedProblemOnScreen() && !c.closedByTheUser) {
            EXPECT_EQ(Listed(), before);
        }
    }
    app::SetCommandLineFile({});
}

}  // namespace
