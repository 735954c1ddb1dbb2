#include "app/application.h"
#include "app/command_line.h"
#include "app/drawing_view.h"
#include "app/ending_memory.h"
#include "app/guarded_call.h"
#include "app/main_frame.h"
#include "app/recovery_file.h"
#include "app/signal_ending.h"
#include "core/file_io.h"
#include "core/selection_marks.h"
#include "core/text_exception.h"
#include "editing/base/construction_items.h"
#include "platform/qt/image_dc.h"
#include "platform/qt/modal_driver.h"
#include "support/fake_services.h"
#include "support/patient_hand_over.h"
#include "support/run_as_user.h"
#include "support/test_support.h"

#include <QApplication>
#include <QMenuBar>
#include <QPaintEvent>
#include <QRegion>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// The settings (or, given XDG_DATA_HOME, the data folder) of a test run go to a folder of its
// own, never the user's.
class ConfigHome {
public:
    explicit ConfigHome(const char* variable = "XDG_CONFIG_HOME") : variable_(variable) {
        const char* old = std::getenv(variable_);
        if (old) old_ = old, hadOld_ = true;
        setenv(variable_, dir_.Path().c_str(), 1);
    }
    ~ConfigHome() {
        if (hadOld_) {
            setenv(variable_, old_.c_str(), 1);
        } else {
            unsetenv(variable_);
        }
    }
    const std::filesystem::path& Path() const { return dir_.Path(); }

private:
    const char* variable_;
    testsupport::TempDir dir_;
    std::string old_;
    bool hadOld_ = false;
};

TEST(Application, StartsShowsAWhiteViewAndQuits) {
    ConfigHome home;
    {
        app::Application program({"dravonet", "slope.preinput-kliven"});
        app::MainFrame& frame = program.Frame();
        frame.show();
        EXPECT_EQ(app::CommandLineFile(),
                  std::filesystem::current_path() / "slope.preinput-kliven");
        EXPECT_FALSE(frame.menuBar()->actions().isEmpty());
        EXPECT_EQ(platform::Services().StatusLine().Text(), "Ready");
        platform::Services().Profile().SetString("Settings", "Default Directory", "/tmp");

        bool painted = false;
        frame.View()->SetPaintHandler([&](platform::DeviceContext& dc) {
            painted = true;
            dc.MoveTo(10, 10);
            dc.LineTo(60, 10);
        });
        frame.View()->Redraw();
        // However slow the machine, the window closes only after the view has painted.
        EXPECT_TRUE(QTest::qWaitFor([&] { return painted; }, 60000));
        QTimer::singleShot(0, &frame, &QWidget::close);
        QTimer::singleShot(0, qApp, &QApplication::quit);
        EXPECT_EQ(QApplication::exec(), 0);
        const QImage& image = frame.View()->Image();
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.pixel(5, 5), qRgb(255, 255, 255));
        EXPECT_EQ(image.pixel(30, 10), qRgb(0, 0, 0));
        EXPECT_EQ(image.pixel(image.width() - 1, image.height() - 1), qRgb(255, 255, 255));
    }
    // Shut-down writes the settings and puts the stand-ins back.
    EXPECT_EQ(testsupport::ReadFile(home.Path() / "dravonet" / "dravonet.ini"),
              "[Settings]\nDefault Directory=/tmp\n");
    EXPECT_EQ(platform::Services().StatusLine().Text(), "");
}

TEST(CommandLine, TakesTheFirstFileAndIgnoresTheRest) {
    EXPECT_TRUE(app::ParseCommandLine({"dravonet"}).empty());
    EXPECT_TRUE(app::CommandLineFile().empty());
    const auto ignored = app::ParseCommandLine({"dravonet", "-x", "/d/a b.preinput-kliven", "c"});
    EXPECT_EQ(app::CommandLineFile(), std::filesystem::path("/d/a b.preinput-kliven"));
    EXPECT_EQ(ignored, (std::vector<std::string>{"-x", "c"}));
    app::ParseCommandLine({"dravonet", "--", "-odd-name"});
    EXPECT_EQ(app::CommandLineFile().filename(), "-odd-name");
    app::SetCommandLineFile({});
}

// Regression: a file named on the command line was read into an untitled document, so Ctrl+S
// asked for a new name and the file on disk was never written. It is the document now, exactly
// as after File > Open: its title, Save, the close question and the recent-file list.
TEST(CommandLine, TheFileIsTheDocumentAndCtrlSSavesToIt) {
    ConfigHome home;
    const std::filesystem::path file = home.Path() / "embankment.preinput-kliven";
    std::filesystem::copy_file(testsupport::ExamplesDir() / "embankment.preinput-kliven", file);
    {
        app::Application program({"dravonet", file.string()});
        testsupport::FakeServices fakes;
        app::MainFrame& frame = program.Frame();
        frame.show();
        frame.InitialUpdate();
        ASSERT_TRUE(app::OpenCommandLineFile(frame));
        EXPECT_EQ(frame.Doc().PathName(), file);
        EXPECT_EQ(frame.windowTitle(), QString("embankment.preinput-kliven[*] - dravonet4"));
        ASSERT_FALSE(frame.RecentFiles().empty());
        EXPECT_EQ(frame.RecentFiles().front(), file);

        // Another program writes the file: Save asks before it overwrites it, and Yes does.
        testsupport::WriteFile(file, "overwritten\n");
        frame.Doc().SetModifiedFlag(true);
        fakes.messageBoxes.requests.clear();
        fakes.messageBoxes.answers = {platform::BoxResult::Yes};
        frame.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
        QTest::keyClick(&frame, Qt::Key_S, Qt::ControlModifier);
        QTest::keyRelease(&frame, Qt::Key_Control, Qt::NoModifier);  // no Ctrl held after
        EXPECT_TRUE(fakes.fileDialogs.saveRequests.empty());
        EXPECT_EQ(fakes.messageBoxes.Texts(),
                  std::vector<std::string>{"The file " + file.string() +
                                           " was changed by another program since it was opened "
                                           "or last saved here.  Overwrite it with the problem "
                                           "open here?"});
        EXPECT_FALSE(frame.Doc().IsModified());
        const std::string saved = testsupport::ReadFile(file);
        EXPECT_EQ(saved.rfind("overwritten", 0), std::string::npos);
        EXPECT_NE(saved.find("COMpute"), std::string::npos);

        frame.Doc().SetModifiedFlag(true);
        fakes.messageBoxes.requests.clear();
        fakes.messageBoxes.answers = {platform::BoxResult::No};
        EXPECT_TRUE(frame.SaveModified());
        ASSERT_EQ(fakes.messageBoxes.requests.size(), 1u);
        EXPECT_EQ(fakes.messageBoxes.requests[0].text,
                  "Save changes to embankment.preinput-kliven?");
        frame.Doc().SetModifiedFlag(false);
    }
    app::SetCommandLineFile({});
    Cpp_FileIO::ResetForTests();
}

// Regression: SIGTERM (a logout, `kill`) opened Save As and blocked the logout. Unsaved
// changes go to a recovery file beside the document, the debug file says so, the program ends
// without a question, and the next start offers the file as the document's unsaved changes.
TEST(Ending, ASigtermWritesARecoveryFileThatTheNextStartOffers) {
    ConfigHome home;
    ConfigHome data("XDG_DATA_HOME");
    const std::filesystem::path file = home.Path() / "embankment.preinput-kliven";
    const std::filesystem::path recovery = home.Path() / "embankment.recovery.preinput-kliven";
    std::filesystem::copy_file(testsupport::ExamplesDir() / "embankment.preinput-kliven", file);
    const std::string original = testsupport::ReadFile(file);
    {
        app::Application program({"dravonet"});
        testsupport::FakeServices fakes;
        app::MainFrame& frame = program.Frame();
        frame.show();
        frame.InitialUpdate();
        ASSERT_TRUE(frame.FileOpen(file));
        GetConstructionLineList().NewLine()->AddPoint(1.0, 2.0);
        frame.Doc().SetModifiedFlag(true);
        {
            // A free main thread takes the ending however busy the cores are.
            const testsupport::PatientHandOver patient;
            testsupport::DefaultSignals(app::kEndingSignals);
            // The test goes on once the recovery file is written: the event loop returns.
            app::SignalEnding ending(&frame, app::e_AfterSignalEnding::LeaveTheEventLoop);
            QTimer::singleShot(0, [] { std::raise(SIGTERM); });
            EXPECT_EQ(testsupport::ExecWithin(60000), 0);
        }
        EXPECT_TRUE(fakes.messageBoxes.requests.empty());
        EXPECT_TRUE(fakes.fileDialogs.saveRequests.empty());
        EXPECT_EQ(testsupport::ReadFile(file), original);
        ASSERT_TRUE(std::filesystem::exists(recovery));
        EXPECT_NE(testsupport::ReadFile(recovery).find("CONstruction"), std::string::npos);
        std::fflush(Cpp_FileIO::DebugOutputFile());
        EXPECT_EQ(testsupport::ReadFile(data.Path() / "dravonet" / "debug.out"),
                  "Ended by SIGTERM with unsaved changes; the problem was written to the recovery "
                  "file " +
                      recovery.string() + ".\n");

        // The next start: the question, then the problem as it was, unsaved, under its name.
        frame.Doc().SetModifiedFlag(false);
        ASSERT_TRUE(frame.FileNew());
        fakes.messageBoxes.answers = {platform::BoxResult::Yes};
        ASSERT_TRUE(app::OfferRecoveryFile(frame));
        EXPECT_EQ(fakes.messageBoxes.Texts(),
                  (std::vector<std::string>{"The program was ended with unsaved changes to " +
                                            file.string() + ".  They were written to " +
                                            recovery.string() + ".  Open them now?"}));
        EXPECT_EQ(frame.Doc().PathName(), file);
        EXPECT_TRUE(frame.Doc().IsModified());
        EXPECT_EQ(GetConstructionLineList().Count(), 1);
        // Asked once only.
        EXPECT_FALSE(app::OfferRecoveryFile(frame));
        EXPECT_EQ(fakes.messageBoxes.requests.size(), 1u);
        frame.Doc().SetModifiedFlag(false);
    }
    DeleteAllConstructionItems();
    Cpp_FileIO::ResetForTests();
}

TEST(GuardedCall, CatchesEverythingAndReportsIt) {
    testsupport::FakeServices fakes;
    EXPECT_TRUE(app::GuardedCall("ok", [] {}));
    EXPECT_FALSE(
        app::GuardedCall("text", [] { throw Cpp_TextException("EXCEPTION: Cpp_Line::DrawLine"); }));
    EXPECT_EQ(fakes.statusLine.text, "EXCEPTION: Cpp_Line::DrawLine");
    EXPECT_FALSE(app::GuardedCall("std", [] { throw std::runtime_error("bad"); }));
    EXPECT_EQ(fakes.statusLine.text, "Unexpected error: bad");
    struct Exc_NULLDeviceContext {};
    EXPECT_FALSE(app::GuardedCall("nested", [] { throw Exc_NULLDeviceContext(); }));
    EXPECT_FALSE(app::GuardedCall("int", [] { throw 42; }));
    EXPECT_EQ(fakes.statusLine.history.size(), 4u);
}

TEST(GuardedCall, AThrowingPaintLeavesTheViewWorking) {
    testsupport::FakeServices fakes;
    app::DrawingView view;
    view.resize(120, 80);
    view.SetPaintHandler([](platform::DeviceContext& dc) {
        dc.FillRect({0, 0, 10, 10}, 0);
        throw Cpp_TextException(
            "EXCEPTION: Cpp_Graphics::DisplayPixelsToDisplayInches - NULL CWnd Pointer");
    });
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.repaint();
    EXPECT_EQ(fakes.statusLine.text,
              "EXCEPTION: Cpp_Graphics::DisplayPixelsToDisplayInches - NULL CWnd Pointer");
    EXPECT_EQ(view.Image().pixel(5, 5), qRgb(0, 0, 0));
    EXPECT_EQ(view.Image().pixel(50, 50), qRgb(255, 255, 255));
}

TEST(DrawingView, AnOverlayDrawnTwiceInXorLeavesTheImage) {
    app::DrawingView view;
    view.resize(100, 100);
    view.SetPaintHandler([](platform::DeviceContext& dc) { dc.Ellipse(10, 10, 90, 90); });
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.repaint();
    const QImage before = view.Image().copy();
    auto band = [](platform::DeviceContext& dc) {
        dc.SetRop2(platform::RasterOp::XorPen);
        dc.SetPen({platform::PenStyle::Solid, 1, 0xFFFFFF});
        dc.MoveTo(0, 50);
        dc.LineTo(100, 20);
    };
    EXPECT_TRUE(view.DrawOverlay({0, 0, 100, 100}, band));
    EXPECT_NE(view.Image(), before);
    EXPECT_TRUE(view.DrawOverlay({0, 0, 100, 100}, band));
    EXPECT_EQ(view.Image(), before);
}

// Records the rectangles the view is asked to paint.
class PaintSpy : public QObject {
public:
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

// The overlay of the registered view: drawn in XOR on a context of its own for the screen,
// clipped to the touched rectangle, and only that rectangle painted again; a selection marker
// inverts its four 4 x 4 squares and a second one restores the picture pixel for pixel.
TEST(DrawingView, OverlayTouchesOnlyItsRectangle) {
    testsupport::FakeServices fakes;
    app::DrawingView view;
    view.resize(120, 100);
    view.SetPaintHandler([](platform::DeviceContext& dc) {
        dc.FillRect({0, 0, 60, 100}, platform::MakeRgb(0, 0, 255));
    });
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.repaint();
    const QImage before = view.Image().copy();
    Cpp_Graphics::SetWindowPointer(view.ViewWindow());
    PaintSpy spy;
    view.installEventFilter(&spy);

    const platform::DeviceRect touched = SelectionMarkerBounds(58, 40);
    auto marker = [&](const RenderContext& rc) {
        platform::DeviceContext& dc = rc.Dc();
        EXPECT_EQ(rc.OutputMode(), Cpp_Graphics::kOutputScreen);
        EXPECT_EQ(&rc.Mapping(), &view.Mapping());
        EXPECT_EQ(dc.GetRop2(), platform::RasterOp::XorPen);
        DrawSelectionMarker(58, 40, &dc);
        dc.Rectangle(0, 0, 20, 20);  // outside the touched rectangle: clipped away
    };
    ASSERT_TRUE(Cpp_Graphics::DrawOnView(touched, marker));
    QCoreApplication::processEvents();
    EXPECT_EQ(spy.painted, QRegion(53, 35, 10, 10));
    int changed = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 120; ++x) {
            const bool inSquare = ((x >= 53 && x < 57) || (x >= 59 && x < 63)) &&
                                  ((y >= 35 && y < 39) || (y >= 41 && y < 45));
            const QRgb expected = inSquare ? (before.pixel(x, y) ^ 0xFFFFFF) : before.pixel(x, y);
            if (view.Image().pixel(x, y) != expected) ++changed;
        }
    EXPECT_EQ(changed, 0);
    ASSERT_TRUE(Cpp_Graphics::DrawOnView(touched, marker));
    EXPECT_EQ(view.Image(), before);

    // A rectangle beside the view draws nothing; without a view there is no overlay.
    bool called = false;
    EXPECT_FALSE(
        view.DrawOverlay({200, 0, 210, 10}, [&](platform::DeviceContext&) { called = true; }));
    EXPECT_FALSE(called);
    Cpp_Graphics::SetWindowPointer(nullptr);
    EXPECT_FALSE(Cpp_Graphics::DrawOnView(touched, marker));
    view.removeEventFilter(&spy);
}

}  // namespace

namespace {

// Whether the process has its own handler of SIGTERM (the signals it catches, from /proc).
bool CatchesTerminate(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("SigCgt:", 0) == 0)
            return (std::stoull(line.substr(7), nullptr, 16) >> (SIGTERM - 1)) & 1u;
    return false;
}

// The program built beside the tests.
std::filesystem::path ProgramFile() {
    return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "src" /
           "dravonet";
}

// Starts the program offscreen on file, its writes limited to fileSizeLimit bytes (none: 0).
pid_t StartProgram(const std::filesystem::path& file, rlim_t fileSizeLimit = 0) {
    const std::filesystem::path program = ProgramFile();
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const pid_t pid = fork();
    if (pid == 0) {
        // The program catches its ending signals as when started from a shell.
        testsupport::DefaultSignals(app::kEndingSignals);
        const rlimit limit{fileSizeLimit, fileSizeLimit};
        if (fileSizeLimit > 0 && setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
        execl(program.c_str(), program.c_str(), file.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

// The state letter of the process (R running, S waiting, ...); 0 when it is gone.
char ProcessState(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const std::size_t end = line.rfind(')');
    return end == std::string::npos || end + 2 >= line.size() ? 0 : line[end + 2];
}

// Waits, a minute at most, until the program has its handler of SIGTERM and a file in folder
// whose name holds part (any name when part is empty); then until it has waited for samples
// hundredths of a second in a row, as in a box or with nothing to do. False when it ended or
// never got there.
bool WaitUntilWaiting(pid_t pid, const std::filesystem::path& folder, const std::string& part,
                      int samples) {
    const auto written = [&] {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
            if (entry.path().filename().string().find(part) != std::string::npos &&
                entry.file_size(ec) > 0)
                return true;
        return part.empty();
    };
    int waiting = 0;
    for (int i = 0; i < 6000 && waiting < samples; ++i) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) != 0) return false;
        waiting = CatchesTerminate(pid) && written() && ProcessState(pid) == 'S' ? waiting + 1 : 0;
        usleep(10000);
    }
    return waiting == samples;
}

// Sends the signal and waits for the program's end, a minute at most (then kills it): its
// status, and the milliseconds it took.
std::pair<int, long> EndProgram(pid_t pid, int signal) {
    const auto sent = std::chrono::steady_clock::now();
    kill(pid, signal);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() - sent > std::chrono::seconds(60)) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return {-1, -1};
        }
        usleep(2000);
    }
    return {status, static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now() - sent)
                                          .count())};
}

// Regression: SIGTERM while the open of the file named on the command line asked "Import
// pressure interpolation values?" left the program running for good. Each signal that ends the
// program ends it at once while the question is up, as with no box.
TEST(Program, EndsOnASignalWhileTheOpenAsks) {
    ConfigHome home;
    ConfigHome data("XDG_DATA_HOME");
    std::filesystem::copy_file(testsupport::FixturesDir() / "roundtrip" /
                                   "pressures_and_strengths.dat",
                               home.Path() / "pressures_and_strengths.dat");
    const std::filesystem::path file = home.Path() / "asks.preinput-kliven";
    testsupport::WriteFile(file, "EXTernal file data follow -\n"
                                 "1 = import pressures from generic file\n"
                                 "pressures_and_strengths.dat\n"
                                 "1 = import pressures to preprocessor\n"
                                 "0\n0\n0\n0\n0\nENGlish units\nNO compute\n");
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signal);
        const pid_t pid = StartProgram(file);
        ASSERT_GT(pid, 0);
        EXPECT_TRUE(WaitUntilWaiting(pid, home.Path(), "asks.preoutput-kliven", 10));
        const auto [status, milliseconds] = EndProgram(pid, signal);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        // At once: well under a second, seconds on busy cores under the sanitizers (whose leak
        // check at the end alone takes one), far from a program that stays (killed after a
        // minute).
        EXPECT_LT(milliseconds, 30000);
    }
}

// Regression: under a file-size limit the first write past it (here the listing of the open)
// ended the program with SIGXFSZ. The write fails as any other does, and the program goes on
// until it is ended.
TEST(Program, AWritePastTheFileSizeLimitDoesNotEndTheProgram) {
    ConfigHome home;
    ConfigHome data("XDG_DATA_HOME");
    const std::filesystem::path file = home.Path() / "embankment.preinput-kliven";
    std::filesystem::copy_file(testsupport::ExamplesDir() / "embankment.preinput-kliven", file);
    const pid_t pid = StartProgram(file, 1000);
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(WaitUntilWaiting(pid, home.Path(), "", 30));
    const int status = EndProgram(pid, SIGTERM).first;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// Regression: started with its output sent into a pipe that was closed since (`dravonet FILE
// 2>&1 | head -1`), the program died of SIGPIPE at its next line there. The write fails as on a
// full disk, and the program goes on: here to its answer to an unknown option.
TEST(Program, AWriteIntoAClosedPipeDoesNotEndTheProgram) {
    const std::filesystem::path program = ProgramFile();
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    close(ends[0]);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        signal(SIGPIPE, SIG_DFL);  // as from a shell, whatever the test program does
        dup2(ends[1], 1);
        dup2(ends[1], 2);
        execl(program.c_str(), program.c_str(), "--no-such-option", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ends[1]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status;
}

// Regression: started under a tight address-space limit (ulimit -v), the program waited for ever
// for a thread that the system refused it (the D-Bus thread the first text of the status panes
// reaches, a painting thread a paint hands its rows to), with no window and deaf to SIGTERM; the
// C library's arena of 64 MB for each thread that allocates had used up the limit. Started on
// one core as an ordinary user under each limit, with every thread refused, and under address-
// space limits from ample to too small for a start, it shows its window (the file named on the
// command line is opened) and ends on SIGTERM, or it ends by itself with words on stderr and a
// status that says it failed, within a bound far above a start's second. The program, the file,
// the settings and data folders and the log lie in a folder that user may enter, wherever the
// build lies; it runs there.
TEST(Program, UnderATightLimitItStartsOrEndsWithWordsAndNeverWaitsForEver) {
    const testsupport::UserFolder place;
    const std::filesystem::path program = place.CopyIn(ProgramFile());
    const std::filesystem::path file =
        place.CopyIn(testsupport::ExamplesDir() / "embankment.preinput-kliven");
    const std::filesystem::path home = place.Path() / "config";
    const std::filesystem::path data = place.Path() / "data";
    const std::filesystem::path temporary = place.Path() / "tmp";
    for (const std::filesystem::path& folder : {home, data, temporary})
        std::filesystem::create_directory(folder);
    const std::filesystem::path log = place.Path() / "stderr";
    testsupport::GiveToUser(place.Path());
    struct s_Limit {
        const char* name;
        int resource;
        rlim_t value;
        const char* words;  // the whole line said when the start ends, when it must end
    };
    std::vector<s_Limit> limits = {
        {"every thread refused", RLIMIT_NPROC, 0,
         "dravonet: start-up: Out of memory: the system refused the program a thread (Resource "
         "temporarily unavailable).\n"}};
    // A sanitizer's allocator leaves no address-space limit to set.
    if (app::EndingMemoryReplacesTheAllocator())
        for (rlim_t megabytes = 200; megabytes >= 80; megabytes -= megabytes > 100 ? 10 : 2)
            limits.push_back({"address space", RLIMIT_AS, megabytes * 1000 * 1000, nullptr});
    // Its environment, made before the fork: this one's, offscreen, with the place's folders.
    std::vector<std::string> environment = {
        "QT_QPA_PLATFORM=offscreen", "XDG_CONFIG_HOME=" + home.string(),
        "XDG_DATA_HOME=" + data.string(), "TMPDIR=" + temporary.string()};
    const auto name = [](const std::string& text) { return text.substr(0, text.find('=')); };
    for (char** variable = environ; *variable != nullptr; ++variable)
        if (std::none_of(environment.begin(), environment.end(),
                         [&](const std::string& set) { return name(set) == name(*variable); }))
            environment.emplace_back(*variable);
    std::vector<char*> variables;
    for (std::string& text : environment) variables.push_back(text.data());
    variables.push_back(nullptr);
    char* const arguments[] = {const_cast<char*>(program.c_str()), const_cast<char*>(file.c_str()),
                               nullptr};
    for (const s_Limit& limit : limits) {
        SCOPED_TRACE(std::string(limit.name) + " " + std::to_string(limit.value));
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            cpu_set_t cores;
            CPU_ZERO(&cores);
            if (sched_getaffinity(0, sizeof cores, &cores) == 0)
                for (int core = 0; core < CPU_SETSIZE; ++core)
                    if (CPU_ISSET(core, &cores)) {
                        CPU_ZERO(&cores);
                        CPU_SET(core, &cores);
                        sched_setaffinity(0, sizeof cores, &cores);
                        break;
                    }
            // Root is refused no thread.
            if (geteuid() == 0 &&
                (setgroups(0, nullptr) != 0 || setgid(testsupport::kUnprivilegedId) != 0 ||
                 setuid(testsupport::kUnprivilegedId) != 0))
                _exit(126);
            const rlimit value{limit.value, limit.value};
            if (setrlimit(limit.resource, &value) != 0 || chdir(place.Path().c_str()) != 0)
                _exit(126);
            dup2(open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600), 2);
            execve(program.c_str(), arguments, variables.data());
            _exit(127);
        }
        // Up: it catches SIGTERM and has waited for a third of a second in a row, in its event
        // loop (a box included) or held; a start on one busy core under the sanitizers takes
        // seconds, far less than this bound.
        const auto started = std::chrono::steady_clock::now();
        int status = 0;
        bool ended = false;
        for (int waiting = 0;
             waiting < 30 && !ended &&
             std::chrono::steady_clock::now() - started < std::chrono::seconds(40);) {
            usleep(10000);
            ended = waitpid(pid, &status, WNOHANG) == pid;
            waiting = !ended && CatchesTerminate(pid) && ProcessState(pid) == 'S' ? waiting + 1 : 0;
        }
        if (!ended) {
            // Its event loop ends it, as it would any run: the main thread was not held. Where the
            // main thread runs out of memory as it takes the ending, the thread that handles the
            // signals ends the program 2 s later, by the signal, and says so.
            const auto [endStatus, milliseconds] = EndProgram(pid, SIGTERM);
            const std::string words = testsupport::ReadFile(log);
            const bool takenOver =
                words.find("dravonet: event handler: Out of memory.\n") != std::string::npos &&
                words.find("dravonet: Ended by SIGTERM.\ndravonet: the main thread did not take "
                           "the writing of the recovery file within 2 seconds; the thread that "
                           "handles the signals writes it.\n") != std::string::npos;
            EXPECT_TRUE(takenOver ? WIFSIGNALED(endStatus) && WTERMSIG(endStatus) == SIGTERM
                                  : WIFEXITED(endStatus) && WEXITSTATUS(endStatus) == 0)
                << endStatus << "\n"
                << words;
            EXPECT_EQ(limit.words, nullptr);
            continue;
        }
        EXPECT_FALSE(WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 126))
            << status;
        const std::string said = testsupport::ReadFile(log);
        if (limit.words != nullptr)
            EXPECT_NE(said.find(limit.words), std::string::npos) << said;
        else
            EXPECT_NE(said.find("dravonet: "), std::string::npos) << said;
    }
}

TEST(Program, StartsOffscreenAndEndsCleanlyWhenAskedTo) {
    ASSERT_TRUE(std::filesystem::exists(ProgramFile())) << ProgramFile();
    ConfigHome home;
    const pid_t pid = StartProgram("missing.preinput-kliven");
    ASSERT_GE(pid, 0);
    // Let it come up, however busy the machine (a sanitized build on two busy cores takes
    // seconds), until it catches SIGTERM and waits in its event loop; it must not end on its own
    // meanwhile. A SIGTERM while the main thread is still busy starting is ended by the thread
    // that handles the signals, by the signal itself.
    const bool up = WaitUntilWaiting(pid, {}, "", 30);
    int status = 0;
    if (!up) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    ASSERT_TRUE(up) << "the program ended at start-up or never waited in its event loop";
    status = EndProgram(pid, SIGTERM).first;
    EXPECT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
