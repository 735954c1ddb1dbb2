// A start never waits on a share: a listed recovery whose place does not answer (a FUSE server
// stopped, as a share whose server went away) is out of reach for that start, while the window
// paints, the file named on the command line opens and an ending signal ends the program; a later
// start, once the place answers again, offers it. One whose place sends its bytes slowly is read
// on while the window takes input, and offered once read. On real bindfs mounts whose server is
// stopped with SIGSTOP, and rclone mounts slowed by their remote control.

#include "recovery_test_fixture.h"

#include "app/application.h"
#include "app/command_line.h"
#include "app/document.h"
#include "app/main_frame.h"
#include "app/recovery_file.h"
#include "app/recovery_look.h"
#include "editing/base/construction_items.h"
#include "platform/files_in_progress.h"
#include "support/test_support.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace recoverytest {
namespace {

// The longest a start may take to open a local document and give up a place that does not
// answer (2 s), under load.
constexpr double kStartGivesUpWithin = 3.5;
// The longest the test waits for a child of a start before it takes it for a hang.
constexpr int kStartHangsAfterSeconds = 20;

// The status of a child, killed and failing the test when it has not ended within
// kStartHangsAfterSeconds.
int StartChildStatus(pid_t pid) {
    int status = 0;
    for (int waited = 0; ::waitpid(pid, &status, WNOHANG) == 0; ++waited) {
        if (waited >= kStartHangsAfterSeconds * 20) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            ADD_FAILURE() << "the start did not end within " << kStartHangsAfterSeconds
                          << " s (it waits on the stopped share)";
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return status;
}

// A start in a child of the started program, with local named on its command line: the child
// ends with 0 where the document opened within kStartGivesUpWithin while the event loop ran (a
// tick each 20 ms of the 2 s the start waits), else with 10 (not opened), 11 (too slow) or 12
// (the loop held).
pid_t StartOpeningInAChild(app::MainFrame& frame, const fs::path& log, const fs::path& local) {
    return StartEndInAChild(frame, log, [&frame, local] {
        app::SetCommandLineFile(local);
        int ticks = 0;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
        tick.start(20);
        const auto began = std::chrono::steady_clock::now();
        app::OpenStartFiles(frame);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        if (frame.Doc().PathName() != local) ::_exit(10);
        if (seconds > kStartGivesUpWithin) ::_exit(11);
        if (ticks < 25) ::_exit(12);
        ::_exit(0);
    });
}

// How often the sentence stands in text.
int TimesIn(const std::string& text, const std::string& sentence) {
    int times = 0;
    for (std::size_t at = text.find(sentence); at != std::string::npos;
         at = text.find(sentence, at + sentence.size()))
        ++times;
    return times;
}

// A port of 127.0.0.1 that nothing listens on now, for a server of the test's own; 0 when none
// could be had.
int FreeLocalPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

// Sets the bandwidth of the rclone served with its remote control on port (rate: "15k", "off");
// true when it answered.
bool RcloneRate(int port, const std::string& rate) {
    const std::string command = "rclone rc --url http://127.0.0.1:" + std::to_string(port) +
                                "/ core/bwlimit rate=" + rate + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// Waits until the child's stderr holds words (up to seconds); whether it does.
bool LogSays(const fs::path& log, const std::string& words, double seconds) {
    const auto began = std::chrono::steady_clock::now();
    for (;;) {
        if (ProgramsWords(testsupport::ReadFile(log)).find(words) != std::string::npos) return true;
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count() >
            seconds)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

// How long the user's dialog stays open in a start whose recovery is read slowly: past the 10 s its
// read takes.
constexpr int kDialogOpenMs = 16000;

// A start in a child of the started program, with nothing on its command line, whose one listed
// recovery's place sends its bytes slowly. The child ends with 11 where the start held it past
// kStartGivesUpWithin, 12 where its event loop did not run meanwhile, 13 where the question came
// before the start ended (the read was not slow), 14 where it came at all and must not (asked
// false), 15 where the question was not the one expected, 16 where the share could not be made
// fast again (below), 17 where it came while a dialog was open; else, asked, with 0 once the
// recovery opened after the question, which came while the window took input (its event loop ran
// free, without the start's wait, for a second and more) and once a dialog that the user opened
// half a second after the start, and that stayed open while the recovery was read, was closed. Not
// asked, it goes on until it is killed. The share of the rclone whose remote control is on port is
// fast again once the question came: an open of a document there reads it and writes its echo
// listing beside it at the share's speed.
pid_t StartReadingSlowlyInAChild(app::MainFrame& frame, testsupport::FakeServices& fakes,
                                 const fs::path& log, const fs::path& document,
                                 const std::string& question, bool asked, int port) {
    return StartEndInAChild(frame, log, [&frame, &fakes, document, question, asked, port] {
        app::SetCommandLineFile({});
        fakes.messageBoxes.answers.push_back(platform::BoxResult::Yes);
        // The ticks of the event loop: during the start's wait, and after it (the loop of the
        // window, which takes input) until the question.
        auto* ticks = new int(0);
        auto* tick = new QTimer;
        QObject::connect(tick, &QTimer::timeout, [ticks] { ++*ticks; });
        tick->start(20);
        auto* ended = new bool(false);
        auto* dialogOpen = new bool(false);
        fakes.messageBoxes.onShow = [ticks, ended, dialogOpen, question, asked,
                                     port](const platform::MessageBoxRequest& request) {
            if (!asked) ::_exit(14);
            if (!*ended) ::_exit(13);
            if (*dialogOpen) ::_exit(17);
            if (request.text != question) ::_exit(15);
            if (*ticks < 50) ::_exit(12);
            if (!RcloneRate(port, "off")) ::_exit(16);
        };
        const auto began = std::chrono::steady_clock::now();
        app::OpenStartFiles(frame);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        if (seconds > kStartGivesUpWithin) ::_exit(11);
        if (*ticks < 25) ::_exit(12);
        *ended = true;
        *ticks = 0;
        // A dialog of the user's, open while the recovery is read and after.
        QTimer::singleShot(500, [&frame, dialogOpen] {
            QDialog dialog(&frame);
            dialog.setModal(true);
            QTimer::singleShot(kDialogOpenMs, &dialog, &QDialog::accept);
            *dialogOpen = true;
            dialog.exec();
            *dialogOpen = false;
        });
        auto* opened = new QTimer;
        QObject::connect(opened, &QTimer::timeout, [&frame, &fakes, document] {
            if (!fakes.messageBoxes.requests.empty() && frame.Doc().PathName() == document)
                ::_exit(0);
        });
        opened->start(50);
    });
}

// Two recoveries listed on a share whose server is then stopped: (a) a start with a local document
// on its command line opens it and gives up the share's place within seconds, while its event loop
// runs, says each recovery out of reach once and keeps both listed (the second, under the same
// mount, without another wait); (b) SIGTERM while the start waits for the place ends the program at
// once, its unsaved changes written to their recovery; (c) once the server goes on, a later start
// offers both. Before, every start waited, with the window unpainted and no signal taken, for as
// long as the share did not answer.
TEST_F(RecoveryTest, AStartNeverWaitsOnAShareThatDoesNotAnswer) {
    if (!BindfsMount::Possible()) GTEST_SKIP() << "no FUSE here (/dev/fuse and bindfs are needed)";
    const fs::path mount = work.Path() / "share";
    StartedProgram started;
    app::MainFrame& frame = started.frame;
    const fs::path below = work.Path() / "below";
    fs::create_directories(below);
    ServedShare share(mount, {"bindfs", "-f", below.string(), mount.string()});
    if (!share.Mount()) GTEST_SKIP() << "bindfs could not mount a folder here";
    const fs::path slope = mount / "slope.preinput-kliven";
    const fs::path bank = mount / "bank.preinput-kliven";
    fs::path slopeFile;
    fs::path bankFile;
    EndedIntoItsRecoveryBesideIt(frame, slope, slopeFile);
    EndedIntoItsRecoveryBesideIt(frame, bank, bankFile);
    const std::vector<fs::path> listed = {bankFile, slopeFile};
    ASSERT_EQ(ListedRecoveryFiles(Data()), listed);
    const fs::path local = WriteTwoStageExample(work.Path());
    share.Stop();

    const std::string silent = "its place did not answer within 2 seconds";
    const std::string slopeWords = UnreachedText(slope, slopeFile, silent);
    const std::string bankWords = UnreachedText(bank, bankFile, silent);
    {
        SCOPED_TRACE("(a) a start with a local document on its command line");
        const fs::path log = work.Path() / "start.stderr";
        const pid_t pid = StartOpeningInAChild(frame, log, local);
        ASSERT_GT(pid, 0);
        const int status = StartChildStatus(pid);
        const std::string said = ProgramsWords(testsupport::ReadFile(log));
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << said;
        // Each said once, and nothing else.
        EXPECT_EQ(TimesIn(said, "dravonet: " + slopeWords + "\n"), 1) << said;
        EXPECT_EQ(TimesIn(said, "dravonet: " + bankWords + "\n"), 1) << said;
        EXPECT_EQ(TimesIn(said, "dravonet: "), 2) << said;
        const std::string debug = testsupport::ReadFile(Data() / "debug.out");
        EXPECT_EQ(TimesIn(debug, slopeWords), 1);
        EXPECT_EQ(TimesIn(debug, bankWords), 1);
        EXPECT_EQ(ListedRecoveryFiles(Data()), listed);
    }
    {
        SCOPED_TRACE("(b) SIGTERM while the start waits for the place");
        const fs::path changed = work.Path() / "changed.preinput-kliven";
        MakeChangedProblem(frame, changed);
        const fs::path changedFile = work.Path() / "changed.recovery.preinput-kliven";
        int ready[2] = {-1, -1};
        ASSERT_EQ(::pipe(ready), 0);
        const fs::path log = work.Path() / "ended.stderr";
        const pid_t pid = StartEndInAChild(frame, log, [&frame, ready] {
            app::SetCommandLineFile({});
            const char byte = 1;
            [[maybe_unused]] const ssize_t n = ::write(ready[1], &byte, 1);
            app::OpenStartFiles(frame);
            ::_exit(20);  // the start gave up the place before the signal came
        });
        ::close(ready[1]);
        ASSERT_GT(pid, 0);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        // Well inside the 2 s the start waits for the place.
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        const auto sent = std::chrono::steady_clock::now();
        ::kill(pid, SIGTERM);
        const int status = StartChildStatus(pid);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_LT(seconds, kEndsAtOnce);
        EXPECT_EQ(ProgramsWords(testsupport::ReadFile(log)),
                  EndedBySignalText(SIGTERM, changedFile));
        EXPECT_TRUE(fs::is_regular_file(changedFile));
        EXPECT_EQ(ListedRecoveryFiles(Data()),
                  (std::vector<fs::path>{changedFile, bankFile, slopeFile}));
        frame.Doc().SetModifiedFlag(false);
        ASSERT_TRUE(frame.FileNew());
    }
    {
        SCOPED_TRACE("(c) once the share answers again, a later start offers them");
        share.GoOn();
        ExpectTheNextStartOffers(frame, started.fakes,
                                 {{slope, slopeFile},
                                  {bank, bankFile},
                                  {work.Path() / "changed.preinput-kliven",
                                   work.Path() / "changed.recovery.preinput-kliven"}});
    }
}

// What an ended run left on a share whose server is then stopped holds no start either: (a) the
// mark of a recovery write that the run's kill cut after the last byte, before the rename, which
// names the share's folder (the whole problem is there under its temporary name), and (b) two
// recoveries of one document there, which a start orders by what their listings note, never by a
// look at the files. A start with a local document on its command line opens it and gives up the
// share within seconds while its event loop runs, says what it left once and keeps all of it (the
// mark and the temporary file too); once the server goes on, a later start offers the recoveries
// (the cut write's put in place). Before, such a start waited as long as the share did not answer.
TEST_F(RecoveryTest, AStartNeverWaitsOnAShareThatAMarkOrTwoRecoveriesOfADocumentName) {
    if (!BindfsMount::Possible()) GTEST_SKIP() << "no FUSE here (/dev/fuse and bindfs are needed)";
    const fs::path mount = work.Path() / "share";
    StartedProgram started;
    app::MainFrame& frame = started.frame;
    const fs::path below = work.Path() / "below";
    fs::create_directories(below);
    ServedShare share(mount, {"bindfs", "-f", below.string(), mount.string()});
    if (!share.Mount()) GTEST_SKIP() << "bindfs could not mount a folder here";
    const fs::path local = WriteTwoStageExample(work.Path());
    const std::string silent = "its place did not answer within 2 seconds";
    enum class e_Left { CutWrite, TwoRecoveries };
    for (const e_Left left : {e_Left::CutWrite, e_Left::TwoRecoveries}) {
        SCOPED_TRACE(left == e_Left::CutWrite ? "(a) a cut write's mark" : "(b) two recoveries");
        // The recoveries a later start offers, what the start says on stderr and in the debug
        // file, and the mark and the temporary file it keeps.
        std::vector<std::pair<fs::path, fs::path>> offered;
        std::string said;
        std::string debugWords;
        fs::path mark;
        fs::path temporary;
        if (left == e_Left::CutWrite) {
            const fs::path document = mount / "cut.preinput-kliven";
            const fs::path file = mount / "cut.recovery.preinput-kliven";
            MakeChangedProblem(frame, document);
            const pid_t pid = KilledAfterTheLastByte(frame);
            temporary = mount / platform::TemporaryFileName(file.filename().string(), pid);
            mark = Data() / "recovery" /
                   (std::to_string(pid) + "@" + platform::MachineCode() + ".recovery-writing");
            ASSERT_TRUE(fs::is_regular_file(temporary));
            ASSERT_TRUE(fs::is_regular_file(mark));
            std::string folders;
            std::istringstream lines(testsupport::ReadFile(mark));
            for (std::string line; std::getline(lines, line);)
                if (line.starts_with("Folder="))
                    folders += (folders.empty() ? "" : ", ") + line.substr(7);
            ASSERT_EQ(folders.find(mount.string() + ", "), 0u) << folders;
            debugWords = "The folders that the mark of a recovery write " + mark.string() +
                         " names (" + folders +
                         ") did not answer within 2 seconds; the mark, and what its write left "
                         "there, stay for a later start.\n";
            offered = {{document, file}};
            frame.Doc().SetModifiedFlag(false);
            ASSERT_TRUE(frame.FileNew());
        } else {
            const fs::path document = mount / "twice.preinput-kliven";
            MakeChangedProblem(frame, document);
            const fs::path first = app::WriteRecoveryFile(frame.Doc(), "Ended by SIGTERM");
            const fs::path second = app::WriteRecoveryFile(frame.Doc(), "Ended by SIGTERM");
            ASSERT_EQ(first.parent_path(), mount);
            ASSERT_EQ(second.parent_path(), mount);
            ASSERT_NE(first, second);
            std::vector<fs::path> both = {first, second};
            std::sort(both.begin(), both.end());
            ASSERT_EQ(ListedRecoveryFiles(Data()), both);
            // The newest first; the second, under the same mount, without another wait.
            said = "dravonet: " + UnreachedText(document, second, silent) + "\n" +
                   "dravonet: " + UnreachedText(document, first, silent) + "\n";
            debugWords = UnreachedText(document, second, silent) + "\n" +
                         UnreachedText(document, first, silent) + "\n";
            offered = {{document, first}, {document, second}};
            // The kernel keeps what a FUSE server answered of a file for a second, and would
            // answer a look at the files itself.
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            frame.Doc().SetModifiedFlag(false);
            ASSERT_TRUE(frame.FileNew());
        }
        const std::vector<fs::path> listed = ListedRecoveryFiles(Data());
        share.Stop();
        const fs::path log = work.Path() / "start.stderr";
        const pid_t pid = StartOpeningInAChild(frame, log, local);
        ASSERT_GT(pid, 0);
        const int status = StartChildStatus(pid);
        const std::string words = ProgramsWords(testsupport::ReadFile(log));
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << words;
        EXPECT_EQ(words, said);
        const std::string debug = testsupport::ReadFile(Data() / "debug.out");
        EXPECT_EQ(TimesIn(debug, debugWords), 1) << debug;
        EXPECT_EQ(ListedRecoveryFiles(Data()), listed);
        if (!mark.empty()) {
            EXPECT_TRUE(fs::is_regular_file(mark));
        }
        share.GoOn();
        if (!temporary.empty()) {
            EXPECT_TRUE(fs::is_regular_file(temporary));
        }
        started.fakes.messageBoxes.requests.clear();
        ExpectTheNextStartOffers(frame, started.fakes, offered);
        if (!mark.empty()) {
            EXPECT_FALSE(fs::exists(mark));
        }
        if (!temporary.empty()) {
            EXPECT_FALSE(fs::exists(temporary));
        }
    }
}

// Regression: a start gave up its look at a recovery's place after 2 s even while the bytes of the
// file went on coming (a share held to 15 kB/s, a slow VPN), so that a big recovery there was
// never offered while the share stayed slow, and nothing said why. On a real rclone mount whose
// bandwidth its remote control holds to 15 kB/s once the recovery is there: (a) the start ends
// within seconds, saying once that the recovery is still being read and will be offered, its
// window takes input meanwhile, and the question comes once it is read; Yes opens it. (b) The
// share's server stopped mid-read: once no byte has come for 2 s the look is given up, said so,
// and the recovery stays listed; (c) where another recovery is opened while it is read, it is not
// offered, stays listed, and is said so; (d) a later start, the share fast again, offers it.
TEST_F(RecoveryTest, ARecoveryOnASlowShareIsOfferedOnceReadWithoutHoldingTheWindow) {
    if (!RcloneMount::Possible()) GTEST_SKIP() << "no FUSE here (/dev/fuse and rclone are needed)";
    const int port = FreeLocalPort();
    ASSERT_GT(port, 0);
    const fs::path mount = work.Path() / "slow";
    const fs::path below = work.Path() / "slow-below";
    fs::create_directories(below);
    ServedShare share(mount,
                      {"rclone", "mount", below.string(), mount.string(), "--cache-dir",
                       (work.Path() / "rclone-cache").string(), "--vfs-cache-mode", "off", "--rc",
                       "--rc-addr", "127.0.0.1:" + std::to_string(port), "--rc-no-auth"});
    if (!share.Mount()) GTEST_SKIP() << "rclone could not mount a folder here";
    StartedProgram started;
    app::MainFrame& frame = started.frame;
    const fs::path document = mount / "large.preinput-kliven";
    MakeChangedProblem(frame, document);
    // Some 150 kB: 10 s at 15 kB/s.
    for (int i = 0; i < 2500; ++i) GetConstructionLineList().NewLine()->AddPoint(1.5 * i, 2.5 * i);
    const fs::path file = app::WriteRecoveryFile(frame.Doc(), "Ended by SIGTERM");
    ASSERT_EQ(file.parent_path(), mount);
    const auto size = fs::file_size(file);
    ASSERT_GT(size, 100000u);
    frame.Doc().SetModifiedFlag(false);
    ASSERT_TRUE(frame.FileNew());
    // rclone writes the file out once it is let go: it reaches the folder below at full speed
    // before the share turns slow.
    std::error_code ec;
    for (int waited = 0; waited < 200 && fs::file_size(below / file.filename(), ec) != size;
         ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_EQ(fs::file_size(below / file.filename(), ec), size);
    ASSERT_TRUE(RcloneRate(port, "15k"));
    const std::vector<fs::path> listed = {file};
    ASSERT_EQ(ListedRecoveryFiles(Data()), listed);

    const std::string reading = "The recovery of " + document.string() + " in " + file.string() +
                                " is still being read from a slow place; it is offered once it "
                                "has been read.";
    const std::string stopped = UnreachedText(document, file, app::recovery::kBytesStopped);
    {
        SCOPED_TRACE("(a) read slowly, offered once read");
        const fs::path log = work.Path() / "slow.stderr";
        const pid_t pid = StartReadingSlowlyInAChild(frame, started.fakes, log, document,
                                                     Question(document, file), true, port);
        ASSERT_GT(pid, 0);
        const int status = ChildStatus(pid);
        const std::string said = ProgramsWords(testsupport::ReadFile(log));
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << said;
        EXPECT_EQ(said, "dravonet: " + reading + "\n");
        EXPECT_EQ(TimesIn(testsupport::ReadFile(Data() / "debug.out"), reading), 1);
        EXPECT_EQ(ListedRecoveryFiles(Data()), listed);
    }
    {
        SCOPED_TRACE("(b) the share stops mid-read");
        ASSERT_TRUE(RcloneRate(port, "15k"));
        const fs::path log = work.Path() / "stopped.stderr";
        const pid_t pid = StartReadingSlowlyInAChild(frame, started.fakes, log, document,
                                                     Question(document, file), false, port);
        ASSERT_GT(pid, 0);
        const bool reads = LogSays(log, reading, 10.0);
        share.Stop();
        const bool givenUp = reads && LogSays(log, stopped, 10.0);
        // A read that the stopped server took holds the child's end until it is answered.
        ::kill(pid, SIGKILL);
        share.GoOn();
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(givenUp);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        EXPECT_EQ(ProgramsWords(testsupport::ReadFile(log)),
                  "dravonet: " + reading + "\ndravonet: " + stopped + "\n");
        const std::string debug = testsupport::ReadFile(Data() / "debug.out");
        EXPECT_EQ(TimesIn(debug, reading), 2);
        EXPECT_EQ(TimesIn(debug, stopped), 1);
        EXPECT_EQ(ListedRecoveryFiles(Data()), listed);
    }
    const fs::path local = work.Path() / "z-local.preinput-kliven";
    fs::path localFile;
    {
        SCOPED_TRACE("(c) another recovery opened while it is read");
        EndedIntoItsRecoveryBesideIt(frame, local, localFile);
        ASSERT_TRUE(RcloneRate(port, "15k"));
        const fs::path log = work.Path() / "another.stderr";
        const pid_t pid = StartEndInAChild(frame, log, [&frame, &fakes = started.fakes] {
            app::SetCommandLineFile({});
            fakes.messageBoxes.answers.push_back(platform::BoxResult::Yes);
            app::OpenStartFiles(frame);
        });
        ASSERT_GT(pid, 0);
        const std::string meanwhile = "The recovery of " + document.string() + " in " +
                                      file.string() +
                                      " has been read, but another recovery was opened "
                                      "meanwhile; it stays listed, and a later start offers it.";
        const bool said = LogSays(log, meanwhile, 30.0);
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(said);
        EXPECT_EQ(ProgramsWords(testsupport::ReadFile(log)),
                  "dravonet: " + reading + "\ndravonet: " + meanwhile + "\n");
        EXPECT_EQ(ListedRecoveryFiles(Data()), (std::vector<fs::path>{file, localFile}));
    }
    {
        SCOPED_TRACE("(d) the share fast again, a later start offers it");
        ASSERT_TRUE(RcloneRate(port, "off"));
        ExpectTheNextStartOffers(frame, started.fakes, {{document, file}, {local, localFile}});
    }
}

}  // namespace
}  // namespace recoverytest
