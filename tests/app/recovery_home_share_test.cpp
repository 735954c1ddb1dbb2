// The ending never waits on the home before the recovery is kept: a home (the settings, the data
// folder and its debug file) on a share whose server stopped answering, and a recovery opened
// from a share that stopped since. What the ending asks of a share is asked from threads made as
// its handlers are set up; the recovery is written and listed on a local disk first, and what
// goes to the home after it is written within a bound, or said as not written.

#include "recovery_test_fixture.h"

#include "app/document.h"
#include "app/ending_home.h"
#include "app/main_frame.h"
#include "app/recovery_names.h"
#include "core/file_io.h"
#include "editing/base/construction_items.h"
#include "platform/ini_profile.h"
#include "platform/services.h"
#include "support/fake_services.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace recoverytest {
namespace {

// A pipe that one process tells the other through that it may go on.
struct s_GoAhead {
    s_GoAhead() {
        if (::pipe(ends) != 0) ends[0] = ends[1] = -1;
    }
    ~s_GoAhead() {
        for (const int end : ends)
            if (end >= 0) ::close(end);
    }
    s_GoAhead(const s_GoAhead&) = delete;
    s_GoAhead& operator=(const s_GoAhead&) = delete;
    void Give() const { [[maybe_unused]] const ssize_t n = ::write(ends[1], "!", 1); }
    // False when nothing came within the seconds.
    bool Wait(int seconds) const {
        pollfd in{ends[0], POLLIN, 0};
        int ready = 0;
        while ((ready = ::poll(&in, 1, seconds * 1000)) < 0 && errno == EINTR) {}
        char byte = 0;
        return ready == 1 && ::read(ends[0], &byte, 1) == 1;
    }
    int ends[2] = {-1, -1};
};

// HOME in folder, with the settings and the data folder where HOME puts them, for its lifetime.
class s_HomeIn {
public:
    explicit s_HomeIn(const fs::path& folder) {
        for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
            const char* old = std::getenv(variable);
            kept_.emplace_back(variable,
                               old != nullptr ? std::optional<std::string>(old) : std::nullopt);
            ::unsetenv(variable);
        }
        ::setenv("HOME", folder.c_str(), 1);
    }
    ~s_HomeIn() {
        for (const auto& [variable, old] : kept_)
            old ? ::setenv(variable, old->c_str(), 1) : ::unsetenv(variable);
    }
    s_HomeIn(const s_HomeIn&) = delete;
    s_HomeIn& operator=(const s_HomeIn&) = delete;

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> kept_;
};

// Whether text holds line as a whole line.
bool HoldsLine(const std::string& text, const std::string& line) {
    return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
}

}  // namespace

// Regression: with the home (settings, data folder, debug file) on a share whose server stopped
// and the document on a local disk, every ending kept nothing: it asked in its own thread whether
// the data folder was local, and waited there. The data folder's file system is known from the
// set-up, the recovery goes beside the document and is listed in the first local private folder
// within seconds, SIGTERM and SIGSEGV alike; the debug file's lines and the settings are written
// after it, once the share answers again within 4 seconds, else said on stderr as not written. The
// next start offers the recovery.
TEST_F(RecoveryTest, AHomeThatStopsAnsweringHoldsNothingBeforeTheRecoveryIsListed) {
    if (!BindfsMount::Possible()) GTEST_SKIP() << "no FUSE here (/dev/fuse and bindfs are needed)";
    const fs::path mount = work.Path() / "home";
    const fs::path below = work.Path() / "home-below";
    fs::create_directories(below);
    ServedShare share(mount, {"bindfs", "-f", below.string(), mount.string()});
    if (!share.Mount()) GTEST_SKIP() << "bindfs could not mount a folder here";
    ScopedFolderVariable localRoot{"DRAVONET_LOCAL_ROOT"};
    ScopedFolderVariable runtime{"XDG_RUNTIME_DIR"};
    ScopedFolderVariable temporary{"TMPDIR"};
    const s_HomeIn home(mount);
    const fs::path own = localRoot.Path() / ("dravonet-" + std::to_string(::geteuid()));
    const fs::path dataFolder = mount / ".local" / "share" / "dravonet";
    const fs::path settings = mount / ".config" / "dravonet" / "dravonet.ini";
    ASSERT_EQ(Cpp_FileIO::ProgramDataFolder(), dataFolder);
    StartedProgram started;
    app::MainFrame& frame = started.frame;
    const std::string debugNotWritten =
        "dravonet: the debug file did not take the ending's lines within 4 seconds (a share that "
        "does not answer, or a slow one); the program ends without them.\n";
    const std::string settingsNotWritten =
        "dravonet: the settings were not written within 4 seconds (a share that does not answer, "
        "or a slow one); the program ends without them.\n";
    const struct {
        const char* name;
        int signal;
        bool answersAgain;  // once the recovery is listed
    } cases[] = {
        {"sigterm", SIGTERM, false},
        {"sigsegv", SIGSEGV, false},
        {"sigterm-answers-again", SIGTERM, true},
        {"sigsegv-answers-again", SIGSEGV, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path document = work.Path() / (std::string(c.name) + ".preinput-kliven");
        const fs::path file = work.Path() / (std::string(c.name) + ".recovery.preinput-kliven");
        MakeChangedProblem(frame, document);
        const std::string saved = app::SavedDocumentText();
        const fs::path log = work.Path() / (std::string(c.name) + ".stderr");
        const s_GoAhead ready;
        const s_GoAhead go;
        const pid_t child = ForkAnEndingChild(
            frame, log, {},
            [&ready, &go, settings, document] {
                // The settings as a start reads them, changed by this run.
                static platform::IniProfile profile(settings);
                platform::Services().SetProfile(&profile);
                profile.SetString("Recent File List", "File1", document.string());
                // The data folder's file system has answered, as it has long before a logout.
                app::LocalForTheEnding(Cpp_FileIO::ProgramDataFolder());
                ready.Give();
                go.Wait(60);
            },
            [c] { ::raise(c.signal); });
        ASSERT_GT(child, 0);
        ASSERT_TRUE(ready.Wait(30));
        share.Stop();
        const auto start = std::chrono::steady_clock::now();
        go.Give();
        const std::string kept =
            (c.signal == SIGTERM ? "dravonet: Ended by SIGTERM.\n" : EndedText(c.signal)) +
            WrittenText(file);
        std::string said = kept;
        if (!c.answersAgain)
            said += debugNotWritten + (c.signal == SIGTERM ? settingsNotWritten : "");
        const double seconds = SaidWithin(log, c.answersAgain ? kept : said, start, 15.0);
        share.GoOn();
        // The end of the process waits for the share (the debug file's close) until it answers.
        const int status = ChildStatus(child);
        EXPECT_LT(seconds, 15.0);
        const bool endedAsAsked = c.signal == SIGTERM
                                      ? WIFEXITED(status) && WEXITSTATUS(status) == 0
                                      : WIFSIGNALED(status) && WTERMSIG(status) == c.signal;
        EXPECT_TRUE(endedAsAsked) << status;
        EXPECT_EQ(ProgramsWords(testsupport::ReadFile(log)), said);
        EXPECT_EQ(testsupport::ReadFile(file), saved);
        // Listed in the first local private folder; nothing in the data folder on the share.
        EXPECT_EQ(ListedRecoveryFiles(own), std::vector<fs::path>{file});
        EXPECT_EQ(ListedRecoveryFiles(dataFolder), std::vector<fs::path>{});
        // Written after the listing where the share answered again in time.
        const std::string debug = testsupport::ReadFile(dataFolder / "debug.out");
        const std::string line =
            std::string("Ended by ") +
            (c.signal == SIGTERM ? "SIGTERM" : "SIGSEGV (a bad memory access)") +
            " with unsaved changes; the problem was written to the recovery "
            "file " +
            file.string() + ".";
        EXPECT_EQ(HoldsLine(debug, line), c.answersAgain) << debug;
        if (c.answersAgain && c.signal == SIGTERM) {
            EXPECT_EQ(platform::IniProfile(settings).GetString("Recent File List", "File1"),
                      document.string());
        }
        ExpectTheNextStartOffers(frame, started.fakes, {{document, file}});
        started.fakes.messageBoxes.requests.clear();
    }
    Cpp_FileIO::CloseDebugFile();
}

// Regression: a problem opened from its recovery beside the document on a share, changed again,
// then the share's server stopped: SIGTERM wrote nothing, as the ending asked in its own thread
// whether it still held the file it opened, and the changes made after Yes were lost. That look is
// made from a thread that the share may hold; after 2 seconds without an answer it is not known,
// the share's place is given its 4 seconds, and the data folder takes the recovery under a name of
// its own. The next start, with the share answering, offers it alone: the file opened, which the
// mark names, is removed.
TEST_F(RecoveryTest, ARecoveryOpenedFromAShareThatStopsAnsweringGoesToTheNextPlace) {
    if (!BindfsMount::Possible()) GTEST_SKIP() << "no FUSE here (/dev/fuse and bindfs are needed)";
    const fs::path mount = work.Path() / "share";
    const fs::path below = work.Path() / "below";
    fs::create_directories(below);
    ServedShare share(mount, {"bindfs", "-f", below.string(), mount.string()});
    if (!share.Mount()) GTEST_SKIP() << "bindfs could not mount a folder here";
    // The last places are the test's own: another program's recoveries are not offered here.
    ScopedFolderVariable runtime{"XDG_RUNTIME_DIR"};
    ScopedFolderVariable temporary{"TMPDIR"};
    StartedProgram started;
    app::MainFrame& frame = started.frame;
    const fs::path document = mount / "slope.preinput-kliven";
    const fs::path opened = mount / "slope.recovery.preinput-kliven";
    MakeChangedProblem(frame, document);
    const fs::path log = work.Path() / "ending.stderr";
    int status = EndInAChild(frame, log, [] { EndTheChangeBySigterm({}); });
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    ASSERT_EQ(ListedRecoveryFiles(Data()), std::vector<fs::path>{opened});
    frame.Doc().SetModifiedFlag(false);
    ASSERT_TRUE(frame.FileNew());
    started.fakes.messageBoxes.answers = {platform::BoxResult::Yes};
    const fs::path changes = work.Path() / "changes";
    const fs::path stopped = work.Path() / "stopped";
    const pid_t child = StartEndInAChild(frame, log, [&share, changes, stopped] {
        app::MainFrame& opening = OpenTheRecoveryOffered({});
        GetConstructionLineList().NewLine()->AddPoint(60.0, 40.0);
        opening.Doc().SetModifiedFlag(true);
        testsupport::WriteFile(changes, app::SavedDocumentText());
        share.Stop();
        testsupport::WriteFile(stopped, "");
        ::raise(SIGTERM);
    });
    ASSERT_GT(child, 0);
    // Timed from the share's stop: the open before it goes at the share's speed, which a busy
    // machine makes slow.
    for (int waited = 0; waited < 600 && !fs::exists(stopped); ++waited) ::usleep(100000);
    const auto start = std::chrono::steady_clock::now();
    const fs::path file = app::recovery::ShortenedRecoveryFileFor(document, Data());
    const std::string said = "dravonet: Ended by SIGTERM.\ndravonet: the folder " + mount.string() +
                             " did not take the recovery file within 4 seconds (a share that does "
                             "not answer, or a slow one); the next place takes it.\n" +
                             WrittenText(file);
    const double seconds = SaidWithin(log, said, start, 20.0);
    share.GoOn();
    status = ChildStatus(child);
    EXPECT_LT(seconds, 20.0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(ProgramsWords(testsupport::ReadFile(log)), said);
    const std::string changed = testsupport::ReadFile(changes);
    EXPECT_EQ(testsupport::ReadFile(file), changed);
    EXPECT_TRUE(HoldsLine(testsupport::ReadFile(Data() / "debug.out"),
                          "The recovery file " + opened.string() +
                              " that was opened did not answer within 2 seconds; the recovery "
                              "goes to the next place under a name of its own, and a later start "
                              "removes the file opened once it answers."));
    // The Yes was the child's.
    started.fakes.messageBoxes.answers.clear();
    ExpectTheNextStartOffers(frame, started.fakes, {{document, file}});
    EXPECT_FALSE(fs::exists(opened));
}

}  // namespace recoverytest
