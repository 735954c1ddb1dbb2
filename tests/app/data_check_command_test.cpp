// Data > Check Data marks where profile lines cross, and the next check clears the marks; what
// the status line says after the check agrees with what the Data Errors window lists.

#include "analysis/analysis_computation_data.h"
#include "app/draw_view.h"
#include "app/drawing_view.h"
#include "app/main_frame.h"
#include "core/command_ids.h"
#include "core/error_log.h"
#include "frame_on_example.h"
#include "graphics/line.h"
#include "model/data_set.h"
#include "model/data_sets.h"
#include "profile/profile_line.h"

#include <QApplication>

namespace {

using CheckDataCommand = testsupport::FrameOnExample;

TEST_F(CheckDataCommand, CrossingProfileLinesAreMarkedDrawnAndClearedByTheNextCheck) {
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
TEST_F(CheckDataCommand, TheStatusLineCountsTheListedMessagesByKind) {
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
