// The program's options answered before any window: the built program, run without a display,
// prints its usage or version and ends with 0, and refuses an option it does not know with the
// usage and 2.

#include "app/application.h"
#include "app/command_line.h"
#include "core/text_formats.h"
#include "support/test_support.h"

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>

namespace {

struct s_Ended {
    int code = -1;
    std::string out, err;
};

// Runs the built program with the arguments (each one word) with no display to reach.
s_Ended RunWithoutDisplay(const std::string& arguments) {
    testsupport::TempDir dir;
    const std::string out = (dir.Path() / "out").string(), err = (dir.Path() / "err").string();
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" +
                                std::string(DRAVONET_PROGRAM) + "' " + arguments + " >'" + out +
                                "' 2>'" + err + "' </dev/null";
    const int status = std::system(command.c_str());
    s_Ended ended;
    if (status != -1 && WIFEXITED(status)) ended.code = WEXITSTATUS(status);
    ended.out = testsupport::ReadFile(out);
    ended.err = testsupport::ReadFile(err);
    return ended;
}

const std::string kUsage =
    "Usage: dravonet [OPTION]... [FILE]\n"
    "Build the data of a KLIVEN slope-stability problem; open FILE (.preinput-kliven or\n"
    ".input-kliven) at start.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "  --version      show the version and exit\n"
    "  --             what follows is the file name, even when it begins with \"-\"\n";

TEST(ProgramOptions, HelpVersionAndUnknownOptionsEndTheProgramWithoutADisplay) {
    EXPECT_EQ(app::UsageText(), kUsage);
    const std::string version = "dravonet " + GetProgramVersionText() + "\n";
    const struct {
        std::string arguments;
        int code;
        std::string out, err;
    } cases[] = {
        {"--help", 0, kUsage, ""},
        {"-h", 0, kUsage, ""},
        {"--version", 0, version, ""},
        {"some.preinput-kliven --version", 0, version, ""},
        {"--frobnicate", 2, "", "dravonet: unknown option \"--frobnicate\"\n" + kUsage},
        {"-x --help", 2, "", "dravonet: unknown option \"-x\"\n" + kUsage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const s_Ended ended = RunWithoutDisplay(c.arguments);
        EXPECT_EQ(ended.code, c.code);
        EXPECT_EQ(ended.out, c.out);
        EXPECT_EQ(ended.err, c.err);
    }
}

// After "--" a word beginning with "-" is the file to open, and nothing is answered: the
// program starts.
TEST(ProgramOptions, AFileOrAnythingAfterTheEndOfOptionsStartsTheProgram) {
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"dravonet"},
                                                      {"dravonet", "a.preinput-kliven"},
                                                      {"dravonet", "--", "--help"},
                                                      {"dravonet", "-"}}) {
        EXPECT_FALSE(app::AnswerStartOptions(arguments, stdout, stderr).has_value())
            << arguments.back();
    }
}

// The icon of every window is the one the install puts in the icon theme, drawn from its SVG.
TEST(ProgramOptions, TheProgramsIconIsDrawnFromItsPicture) {
    const QImage icon = app::ProgramIcon().pixmap(64, 64).toImage();
    ASSERT_EQ(icon.size(), QSize(64, 64));
    EXPECT_EQ(icon.pixelColor(32, 60), QColor("#b5895a"));  // the soil of the slope
}

}  // namespace
