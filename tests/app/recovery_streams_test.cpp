// An ending and the C library's list of streams: the recovery's write opens and closes no stream,
// so an ending that comes while another thread holds that list (as a library thread inside fork()
// does, across the system call) writes and lists the recovery all the same, and once it is written
// the program ends closing no stream.

#include "recovery_test_fixture.h"

#include "app/document.h"
#include "app/main_frame.h"
#include "core/file_io.h"
#include "editing/base/construction_items.h"
#include "support/stream_list_hold.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QObject>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <string>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace recoverytest {
namespace {

// Which thread ends the program while a library thread holds the list of streams: that very
// thread (a fault in fork()), whose ending the main thread takes over; the main thread (a fault
// of its own), which writes at once; or SIGTERM, which the main thread takes from its event loop.
enum class e_EndingThread { TheHolder, Main, BySigterm };

// In the child: a library thread takes the list of streams and keeps it for good; the program
// ends as the case says.
void EndWhileTheListOfStreamsIsHeld(e_EndingThread ending, int signal) {
    auto* held = new std::atomic<bool>(false);  // the library's thread outlives the call
    std::thread([held, ending, signal] {
        _IO_list_lock();
        *held = true;
        if (ending == e_EndingThread::TheHolder) ::raise(signal);
        for (;;) ::pause();
    }).detach();
    while (!*held) ::sched_yield();
    if (ending == e_EndingThread::Main) ::raise(signal);
    if (ending == e_EndingThread::BySigterm) ::kill(::getpid(), signal);
}

// Regression: a fatal signal that landed in a library thread inside fork() (kill -BUS or -SEGV
// while a thread forked in a loop) left the main thread's fdopen of the recovery file waiting for
// the list of streams that fork() holds; the writing "made no progress for 4 seconds", and the
// changes were lost (8 of 45 tries). With the list held for good by a library thread: a fault in
// that thread, handed over to the main thread, a fault in the main thread, and SIGTERM each write
// the recovery, a problem of two stages whose second stage a save holds apart, as a save writes
// it, list it and say so, and the next start offers it.
TEST_F(RecoveryTest, AnEndWhileALibraryThreadHoldsTheListOfStreamsWritesTheRecovery) {
    StartedProgram started;
    testsupport::FakeServices& fakes = started.fakes;
    app::MainFrame& frame = started.frame;
    const fs::path source = WriteTwoStageExample(work.Path());
    ASSERT_FALSE(source.empty());
    const struct {
        const char* name;
        e_EndingThread ending;
        int signal;
    } cases[] = {
        {"fault-in-the-holder", e_EndingThread::TheHolder, SIGSEGV},
        {"fault-in-the-main-thread", e_EndingThread::Main, SIGBUS},
        {"sigterm", e_EndingThread::BySigterm, SIGTERM},
    };
    struct s_Run {
        s_ChildEnd child;
        fs::path document, file;
        std::string saved;
    };
    EndGate gate;
    std::vector<s_Run> runs;
    for (const auto& c : cases) {
        s_Run run;
        run.document = work.Path() / (std::string(c.name) + ".preinput-kliven");
        run.file = work.Path() / (std::string(c.name) + ".recovery.preinput-kliven");
        frame.Doc().SetModifiedFlag(false);
        ASSERT_TRUE(frame.FileOpen(source));
        GetConstructionLineList().NewLine()->AddPoint(1.0, 2.0);
        frame.Doc().SetPathName(run.document);
        fs::path saved;
        ASSERT_TRUE(app::SavePreprocessorDataFile(
            work.Path() / (std::string(c.name) + "-saved.preinput-kliven"), app::kDocumentExtension,
            saved));
        run.saved = testsupport::ReadFile(saved);
        ASSERT_NE(run.saved.find("SECond stage input data"), std::string::npos);
        frame.Doc().SetModifiedFlag(true);
        const auto end = [ending = c.ending, signal = c.signal] {
            EndWhileTheListOfStreamsIsHeld(ending, signal);
        };
        run.child =
            StartChildEnd(frame, gate, work.Path() / (std::string(c.name) + ".stderr"), {}, end);
        ASSERT_GT(run.child.pid, 0);
        runs.push_back(run);
    }
    std::vector<s_ChildEnd*> children;
    for (s_Run& run : runs) children.push_back(&run.child);
    WaitForChildEnds(gate, children);
    std::vector<std::pair<fs::path, fs::path>> written;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const s_Run& run = runs[i];
        const int signal = cases[i].signal;
        if (signal == SIGTERM) {
            EXPECT_TRUE(WIFEXITED(run.child.status) && WEXITSTATUS(run.child.status) == 0)
                << run.child.status;
            EXPECT_EQ(ProgramsWords(run.child.said), EndedBySignalText(signal, run.file));
        } else {
            EXPECT_TRUE(WIFSIGNALED(run.child.status) && WTERMSIG(run.child.status) == signal)
                << run.child.status;
            EXPECT_EQ(ProgramsWords(run.child.said), EndedText(signal) + WrittenText(run.file));
        }
        EXPECT_TRUE(testsupport::ReadFile(run.file) == run.saved) << run.file;
        written.emplace_back(run.document, run.file);
    }
    EXPECT_EQ(ListedRecoveryFiles(Data()).size(), runs.size());
    ExpectTheNextStartOffers(frame, fakes, written);
}

// In the child: a library thread flushes every stream (fflush(NULL)) while a pipe whose reader
// takes nothing more is full. It waits in write(2) for good, holding the C library's list of
// streams and the pipe's stream. With holdStderr another library thread holds stderr's stream
// for good too, as a write to stderr on a full pipe does. What the program does once its event
// loop has returned (the document closes its debug file) stands by; then the program is ended by
// the signal.
void EndWhileAThreadFlushesEveryStreamIntoAFullPipe(int signal, bool holdStderr) {
    Cpp_FileIO::OpenDebugFile();
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { Cpp_FileIO::CloseDebugFile(); });
    int full[2];
    if (::pipe(full) != 0) std::abort();
    ::fcntl(full[1], F_SETFL, O_NONBLOCK);
    const char block[4096] = {};
    while (::write(full[1], block, sizeof block) > 0) {}
    ::fcntl(full[1], F_SETFL, 0);
    std::FILE* pipe = ::fdopen(full[1], "w");
    if (pipe == nullptr) std::abort();
    std::fputs("a line that no reader takes\n", pipe);
    auto* flusher = new std::atomic<pid_t>(0);  // the library's thread outlives the call
    std::thread([flusher] {
        *flusher = static_cast<pid_t>(::gettid());
        std::fflush(nullptr);
    }).detach();
    while (*flusher == 0 || !WaitsInSystemCall(*flusher, SYS_write)) ::usleep(1000);
    if (holdStderr) {
        auto* held = new std::atomic<bool>(false);
        std::thread([held] {
            ::flockfile(stderr);
            *held = true;
            for (;;) ::pause();
        }).detach();
        while (!*held) ::sched_yield();
    }
    ::kill(::getpid(), signal);
}

// Regression: SIGTERM while a library thread waited in fflush(NULL) for a full pipe wrote the
// recovery, then the program never ended, its window up with the title's "*" (9 of 9): as the
// event loop returned, the document's destructor closed the debug file, and fclose waited for
// the list of streams that the flushing thread holds; a logout waited until it killed the
// program. Each ending signal writes the recovery whole, as a save writes the problem, says
// so (by write(2), also while a library thread holds stderr's stream), and ends the program at
// once with status 0: nothing that runs once the event loop returns runs, and no stream is
// closed.
TEST_F(RecoveryTest, AnEndingSignalWhileALibraryThreadFlushesIntoAFullPipeEndsTheProgram) {
    StartedProgram started;
    testsupport::FakeServices& fakes = started.fakes;
    app::MainFrame& frame = started.frame;
    const struct {
        const char* name;
        int signal;
        bool holdStderr = false;
    } cases[] = {{"sigterm-while-flushing", SIGTERM},
                 {"sighup-while-flushing", SIGHUP},
                 {"sigint-while-flushing", SIGINT},
                 {"sigterm-while-flushing-and-stderr-is-held", SIGTERM, true}};
    std::vector<s_Case> runs;
    std::vector<s_ChildEnd> children;
    ASSERT_NO_FATAL_FAILURE(EndChangedCasesInChildren(
        frame, cases,
        [](const auto& c) {
            EndWhileAThreadFlushesEveryStreamIntoAFullPipe(c.signal, c.holdStderr);
        },
        runs, children));
    std::vector<std::pair<fs::path, fs::path>> written;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const s_ChildEnd& child = children[i];
        EXPECT_TRUE(WIFEXITED(child.status) && WEXITSTATUS(child.status) == 0) << child.status;
        EXPECT_LT(child.seconds, kEndsAtOnce);
        EXPECT_EQ(ProgramsWords(child.said), EndedBySignalText(cases[i].signal, runs[i].file));
        EXPECT_TRUE(testsupport::ReadFile(runs[i].file) == runs[i].saved) << runs[i].file;
        written.emplace_back(runs[i].document, runs[i].file);
    }
    ExpectTheNextStartOffers(frame, fakes, written);
}

}  // namespace
}  // namespace recoverytest
