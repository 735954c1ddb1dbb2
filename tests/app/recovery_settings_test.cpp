// The settings an ending keeps: instances ended together (a logout sends SIGTERM to each) keep the
// settings each changed, the recent files of both with the last ended's first, and an ending by a
// signal keeps where the windows were, as the close does.

#include "recovery_test_fixture.h"

#include "app/main_frame.h"
#include "app/side_windows.h"
#include "core/file_io.h"
#include "platform/ini_profile.h"
#include "platform/qt/qt_info_window.h"
#include "platform/services.h"
#include "support/test_support.h"

#include <QApplication>
#include <QByteArray>
#include <QDockWidget>
#include <QRect>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace recoverytest {
namespace {

// How an instance ends: by SIGTERM, as a logout ends it, or by its close, which writes the
// settings as the program's end does.
enum class e_InstanceEnd { Sigterm, Close };

// A pipe that a child tells the parent it is ready through, or waits on for the parent's go.
struct s_Pipe {
    s_Pipe() {
        if (::pipe(ends) != 0) ends[0] = ends[1] = -1;
    }
    ~s_Pipe() {
        for (const int end : ends)
            if (end >= 0) ::close(end);
    }
    s_Pipe(const s_Pipe&) = delete;
    s_Pipe& operator=(const s_Pipe&) = delete;
    void Tell() const { [[maybe_unused]] const ssize_t n = ::write(ends[1], "!", 1); }
    // False when nothing came within the seconds.
    bool Hear(int seconds) const {
        pollfd wait{ends[0], POLLIN, 0};
        int ready = 0;
        while ((ready = ::poll(&wait, 1, seconds * 1000)) < 0 && errno == EINTR) {}
        char byte = 0;
        return ready == 1 && ::read(ends[0], &byte, 1) == 1;
    }
    int ends[2] = {-1, -1};
};

// An instance of the program in a child of the started program, with the settings of the test's
// configuration folder (its own reading of them, as a start makes it), that opens document (the
// recent files change) and tells ready. One that ends by its close waits for go, writes its
// settings as the program's end does and exits.
pid_t StartInstance(app::MainFrame& frame, const fs::path& log, const fs::path& document,
                    e_InstanceEnd end, const s_Pipe& ready, const s_Pipe& go) {
    return ForkAnEndingChild(
        frame, log, {},
        [] {
            static platform::IniProfile profile(platform::IniProfile::DefaultFile());
            platform::Services().SetProfile(&profile);
        },
        [&frame, document, end, &ready, &go] {
            if (!frame.FileOpen(document)) ::_exit(3);
            ready.Tell();
            if (end == e_InstanceEnd::Sigterm) return;
            if (!go.Hear(60)) ::_exit(4);
            ::_exit(platform::Services().Profile().Flush() ? 0 : 5);
        });
}

// The recent files the settings file lists, in their order.
std::vector<std::string> RecentFilesIn(const fs::path& settings) {
    const platform::IniProfile profile(settings);
    std::vector<std::string> files;
    for (int i = 1; i <= app::kRecentFileCount; ++i)
        if (auto file = profile.GetString("Recent File List", "File" + std::to_string(i)))
            files.push_back(*file);
    return files;
}

}  // namespace

// Regression: two instances ended together by a logout each read the settings, put their recent
// file first and wrote them back; the one that put its file in place last dropped the other's
// recent file (in a good part of the tries). Each instance opens a file of its own; both are ended
// at the same moment, by SIGTERM or one of them by its close, eight times: the settings list the
// recent files of both, before the one listed already. Ended one after the other, the last ended's
// comes first.
TEST_F(RecoveryTest, InstancesEndedTogetherKeepTheRecentFilesOfBoth) {
    StartedProgram started;
    app::MainFrame& frame = started.frame;
    frame.Doc().SetModifiedFlag(false);
    const fs::path settings = config.Path() / "dravonet" / "dravonet.ini";
    const fs::path documents[] = {work.Path() / "first.preinput-kliven",
                                  work.Path() / "second.preinput-kliven"};
    fs::create_directories(settings.parent_path());
    for (const fs::path& document : documents)
        fs::copy_file(testsupport::ExamplesDir() / "embankment.preinput-kliven", document);
    const struct {
        const char* name;
        e_InstanceEnd first, second;
        bool together;  // else the second is ended once the first has ended
        int tries;
    } cases[] = {
        {"both by SIGTERM at once", e_InstanceEnd::Sigterm, e_InstanceEnd::Sigterm, true, 8},
        {"one closed as the other is ended", e_InstanceEnd::Close, e_InstanceEnd::Sigterm, true, 8},
        {"the second by SIGTERM after the first", e_InstanceEnd::Sigterm, e_InstanceEnd::Sigterm,
         false, 1},
        {"the second closed after the first ended by SIGTERM", e_InstanceEnd::Sigterm,
         e_InstanceEnd::Close, false, 1},
    };
    for (const auto& c : cases)
        for (int attempt = 0; attempt < c.tries; ++attempt) {
            SCOPED_TRACE(std::string(c.name) + ", try " + std::to_string(attempt + 1));
            testsupport::WriteFile(settings, "[Recent File List]\nFile1=/projects/older\n");
            const e_InstanceEnd ends[] = {c.first, c.second};
            s_Pipe ready;
            s_Pipe go[2];
            pid_t pids[2] = {-1, -1};
            for (int i = 0; i < 2; ++i) {
                const fs::path log = work.Path() / ("instance" + std::to_string(i) + ".stderr");
                pids[i] = StartInstance(frame, log, documents[i], ends[i], ready, go[i]);
                ASSERT_GT(pids[i], 0);
            }
            const bool bothReady = ready.Hear(60) && ready.Hear(60);
            EXPECT_TRUE(bothReady);
            int statuses[2] = {0, 0};
            for (int i = 0; i < 2; ++i) {
                if (ends[i] == e_InstanceEnd::Sigterm)
                    ::kill(pids[i], SIGTERM);
                else
                    go[i].Tell();
                if (!c.together) statuses[i] = ChildStatus(pids[i]);
            }
            for (int i = 0; i < 2; ++i) {
                if (c.together) statuses[i] = ChildStatus(pids[i]);
                EXPECT_TRUE(WIFEXITED(statuses[i]) && WEXITSTATUS(statuses[i]) == 0)
                    << statuses[i] << "\n"
                    << testsupport::ReadFile(work.Path() /
                                             ("instance" + std::to_string(i) + ".stderr"));
            }
            const std::vector<std::string> recent = RecentFilesIn(settings);
            if (c.together) {
                EXPECT_EQ(recent.size(), 3u) << testsupport::ReadFile(settings);
                if (recent.size() != 3) continue;
                EXPECT_TRUE((recent[0] == documents[0] && recent[1] == documents[1]) ||
                            (recent[0] == documents[1] && recent[1] == documents[0]))
                    << testsupport::ReadFile(settings);
                EXPECT_EQ(recent[2], "/projects/older");
            } else {
                EXPECT_EQ(recent, (std::vector<std::string>{documents[1], documents[0],
                                                            "/projects/older"}));
            }
        }
}

// Regression: a logout kept the window's placement only when the program was closed; ended by
// SIGTERM, the next start placed the windows where the run before had found them. The main window
// moved and resized, and the palette floated elsewhere, in a run that is ended by SIGTERM: the
// next start places them so.
TEST_F(RecoveryTest, AnEndingSignalKeepsTheWindowPlacementAsACloseDoes) {
    StartedProgram started;
    app::MainFrame& frame = started.frame;
    frame.Doc().SetModifiedFlag(false);
    const fs::path settings = config.Path() / "dravonet" / "dravonet.ini";
    platform::IniProfile profile(settings);
    // The test's stand-in settings again at its end, however it ends.
    const struct s_InUse {
        s_InUse(platform::IniProfile& profile, platform::ProfileService& back) : back_(back) {
            platform::Services().SetProfile(&profile);
        }
        ~s_InUse() { platform::Services().SetProfile(&back_); }
        platform::ProfileService& back_;
    } inUse(profile, started.fakes.profile);
    // The information window, which the side windows need, as the program makes it.
    platform::qt::QtInfoWindow info(&frame);
    info.Initialize("KLIVEN Preprocessor", std::nullopt);
    {
        app::ArrangeSideWindows(frame);
        QApplication::processEvents();
        const QRect moved(60, 40, 620, 450);
        const QRect floated(30, 50, 100, 380);
        frame.setGeometry(moved);
        auto* palette = frame.findChild<QDockWidget*>("paletteDock");
        ASSERT_NE(palette, nullptr);
        palette->setFloating(true);
        palette->setGeometry(floated);
        QApplication::processEvents();
        ASSERT_EQ(frame.geometry(), moved);
        ASSERT_EQ(palette->geometry(), floated);
        const fs::path log = work.Path() / "placement.stderr";
        const int status = EndInAChild(frame, log, [] { ::raise(SIGTERM); });
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_EQ(testsupport::ReadFile(log), "");
        // Elsewhere again, and placed as the next start places them.
        frame.setGeometry(QRect(10, 10, 700, 500));
        palette->setFloating(false);
        QApplication::processEvents();
        const platform::IniProfile next(settings);
        const std::optional<std::string> main = next.GetString("Window Placement", "Main Window");
        ASSERT_TRUE(main) << testsupport::ReadFile(settings);
        EXPECT_TRUE(
            frame.restoreGeometry(QByteArray::fromBase64(QByteArray::fromStdString(*main))));
        QApplication::processEvents();
        EXPECT_EQ(frame.geometry(), moved);
        EXPECT_EQ(next.GetString("Window Placement", "Palette"), "floating 30 50 100 380");
    }
}

// The ending of a logout waits for the settings' lock a moment only: one that another instance
// holds longer (it hangs holding it) leaves the settings written all the same, and the debug file
// says so.
TEST_F(RecoveryTest, AnEndingSignalWritesTheSettingsWhoseLockIsHeldTooLongAndSaysSo) {
    StartedProgram started;
    app::MainFrame& frame = started.frame;
    frame.Doc().SetModifiedFlag(false);
    const fs::path settings = config.Path() / "dravonet" / "dravonet.ini";
    fs::create_directories(settings.parent_path());
    Cpp_FileIO::OpenDebugFile();
    const std::string lock = settings.string() + ".lock";
    const int held = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    const fs::path log = work.Path() / "held.stderr";
    const int status = EndInAChild(frame, log, [settings] {
        platform::IniProfile::SetLockWait(300);
        static platform::IniProfile profile(settings);
        platform::Services().SetProfile(&profile);
        profile.SetString("Recent File List", "File1", "/projects/slope.preinput-kliven");
        ::raise(SIGTERM);
    });
    ::close(held);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(testsupport::ReadFile(log), "");
    EXPECT_EQ(testsupport::ReadFile(settings),
              "[Recent File List]\nFile1=/projects/slope.preinput-kliven\n");
    const std::string debug = testsupport::ReadFile(Data() / "debug.out");
    EXPECT_NE(("\n" + debug)
                  .find("\nthe settings were written without their lock: another instance held " +
                        lock + " for 0.3 seconds.\n"),
              std::string::npos)
        << debug;
}

}  // namespace recoverytest
