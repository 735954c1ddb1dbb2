// How an ending meets the running program: an end by a signal, an exit() or a fault, in the main
// thread or any other, while a write of the problem, a save or an open is under way, while the
// allocator's lock is held or the main thread is held elsewhere, writes the recovery file as a
// save writes the problem (or says why none is written), says so, and ends the program within
// seconds as it would have ended, taking no input meanwhile; the next start offers the recovery.

#include "recovery_test_fixture.h"

#include "app/document.h"
#include "app/ending_memory.h"
#include "app/main_frame.h"
#include "app/read_ending.h"
#include "app/recovery_file.h"
#include "app/recovery_names.h"
#include "app/signal_ending.h"
#include "core/safe_output_file.h"
#include "editing/base/construction_items.h"
#include "model/data_sets.h"
#include "model/subsystem_registration.h"
#include "model/writer.h"
#include "platform/ending_state.h"
#include "platform/ini_profile.h"
#include "platform/qt/qt_message_boxes.h"
#include "platform/services.h"
#include "porepressure/interpolation_data.h"
#include "registry/block_writers.h"
#include "support/fake_services.h"
#include "support/patient_hand_over.h"
#include "support/test_support.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <error.h>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <malloc.h>
#include <map>
#include <new>
#include <poll.h>
#include <pthread.h>
#include <string>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace recoverytest {
namespace {

// Leaves the process no memory: its address space ends where it is, and what it freed is taken.
// Not under AddressSanitizer, whose allocator ends the process when it runs out of memory rather
// than throwing, and whose shadow memory leaves no address-space limit to set.
void UseUpTheMemory() {
#if defined(__SANITIZE_ADDRESS__)
    return;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return;
#endif
#endif
    std::ifstream status("/proc/self/status");
    long kilobytes = 0;
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmSize:", 0) == 0) kilobytes = std::stol(line.substr(7));
    rlimit limit{};
    ::getrlimit(RLIMIT_AS, &limit);
    limit.rlim_cur = static_cast<rlim_t>(kilobytes) * 1024;
    ::setrlimit(RLIMIT_AS, &limit);
    for (int i = 0; i < (1 << 22) && std::malloc(4096) != nullptr; ++i) {}
}

// A save held in its flush to the disk (a busy disk, a network server gone) holds the main thread
// this long in the tests: longer than the half minute that an ending once waited for such a save
// (and the hand-over's 2 s after it), so that an ending that waits for it shows as one that takes
// more than 30 s.
constexpr unsigned kSaveHeldSeconds = 60;

// Holds the calling thread for the seconds, as a flush to a disk that does not answer holds it:
// the signals that the ending sends or takes meanwhile do not cut the hold short.
void HoldFor(unsigned seconds) {
    timespec left{static_cast<time_t>(seconds), 0};
    while (::nanosleep(&left, &left) != 0 && errno == EINTR) {}
}

// An ending while a save is held takes the hand-over's 2 s and the recovery's writing; on busy
// cores under the sanitizers some seconds more, yet far less than this, which is itself half of
// what a wait for the save takes.
constexpr double kEndsWhileASaveIsHeld = 15.0;

// Regression: running out of memory in one of Qt's own threads (typing a path into File > Open
// under an address-space limit) ended the program with "terminate called after throwing an
// instance of 'std::bad_alloc'", and the unsaved changes were lost. An end that no handler of
// the program catches, in a thread of its own or in the main thread, writes the recovery file as
// SIGTERM does, says on stderr what ended the program and where the changes went, and ends the
// program as it would have ended; the next start offers the recovery. So does an ending signal
// that the main thread takes, which said nothing on stderr. Each end runs in a child process of
// the started program.
TEST_F(RecoveryTest, AnEndThatNoHandlerCatchesWritesTheRecoveryForTheNextStart) {
    StartedProgram started;
    testsupport::FakeServices& fakes = started.fakes;
    app::MainFrame& frame = started.frame;
    const struct {
        const char* name;
        void (*end)();
        int signal;        // that ends the child; 0: it exits
        const char* said;  // on stderr
    } cases[] = {
        {"no-memory",
         [] { std::thread([] { UseUpTheMemory(), throw std::bad_alloc(); }).detach(); }, SIGABRT,
         "Ended by an exception that nothing caught (std::bad_alloc: std::bad_alloc)"},
        {"thread-abort", [] { std::thread([] { std::abort(); }).detach(); }, SIGABRT,
         "Ended by SIGABRT (abort)"},
        {"main-abort", [] { std::abort(); }, SIGABRT, "Ended by SIGABRT (abort)"},
        {"thread-fault", [] { std::thread([] { ::raise(SIGSEGV); }).detach(); }, SIGSEGV,
         "Ended by SIGSEGV (a bad memory access)"},
        {"no-memory-sigterm", [] { UseUpTheMemory(), ::raise(SIGTERM); }, 0, "Ended by SIGTERM"},
        {"sigint", [] { ::raise(SIGINT); }, 0, "Ended by SIGINT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path document = work.Path() / (std::string(c.name) + ".preinput-kliven");
        const fs::path file = work.Path() / (std::string(c.name) + ".recovery.preinput-kliven");
        const fs::path log = work.Path() / (std::string(c.name) + ".stderr");
        MakeChangedProblem(frame, document);
        const int status = EndInAChild(frame, log, c.end);
        if (c.signal != 0)
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status;
        else
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_EQ(testsupport::ReadFile(log),
                  "dravonet: " + std::string(c.said) + ".\n" + WrittenText(file));
        EXPECT_NE(testsupport::ReadFile(file).find("CONstruction"), std::string::npos);

        // The next start.
        ExpectOfferedAndDeclined(frame, fakes, Question(document, file), document, file);
    }
}

// Regression: when the X server ended, Qt ended the program with exit(1), which ran the static
// objects' destructors under the windows still there: "pure virtual method called", a crash,
// and the unsaved changes lost. An exit() or quick_exit() of a library (Qt's on a lost
// display), in the main thread or another, and one from within the C library (error(), caught
// among the exit handlers) write the problem to the recovery file as a save writes it, once,
// within seconds also while a save is held in its flush to the disk (the end waited up to half a
// minute for it), say so in one line and end the program at once with the status asked for (1
// for 0), never by a signal; the next start offers the recovery. With nothing unsaved the
// line says so. qFatal() ends by abort(), as the fatal ending does. Each end runs in a child
// process of the started program.
TEST_F(RecoveryTest, AnExitWhileTheWindowsLiveWritesTheRecoveryAndEndsWithItsStatus) {
    StartedProgram started;
    testsupport::FakeServices& fakes = started.fakes;
    app::MainFrame& frame = started.frame;
    // Where the save of the exit-during-a-save case goes.
    const fs::path savedDuringTheEnd = work.Path() / "saved-during-the-end.preinput-kliven";
    const struct {
        const char* name;
        std::function<void()> end;
        int status;          // the child's exit status; 0: it ends by SIGABRT
        const char* before;  // on stderr before the program's words (Qt's, the library's)
        const char* said;    // the program's words before what became of the changes
        bool unsaved;
        const char* kept = nullptr;  // what became of them; null: written by this end
    } cases[] = {
        {"main-exit", [] { std::exit(3); }, 3, "", "dravonet: Ended by exit(3) in a library; ",
         true},
        {"thread-exit", [] { std::thread([] { std::exit(1); }).detach(); }, 1, "",
         "dravonet: Ended by exit(1) in a library; ", true},
        {"exit-zero", [] { std::exit(0); }, 1, "", "dravonet: Ended by exit(0) in a library; ",
         true},
        {"quick-exit", [] { std::quick_exit(2); }, 2, "",
         "dravonet: Ended by quick_exit(2) in a library; ", true},
        {"display",
         [] {
             qWarning("The X11 connection broke (error 1). Did the X11 server die?");
             std::exit(1);
         },
         1, "The X11 connection broke (error 1). Did the X11 server die?\n",
         "dravonet: The connection to the display was lost; ", true},
        {"c-library",
         [] {
             error_print_progname = [] {};
             error(4, 0, "a library gave up");
         },
         1, "a library gave up\n", "dravonet: Ended by exit() in a library; ", true},
        // The C library's exit destroys the thread's own objects before the handlers run: the
        // recovery's write there still notes its outcome where the failed write noted its own.
        {"c-library-after-a-failed-write",
         [] {
             EXPECT_FALSE(WriteInputFileTo(*Cpp_Kliven4Data::CurrentDataSet(), false,
                                           "/no-such-folder-of-dravonet/problem.kliven4"));
             EXPECT_EQ(LastWriteFailureReason(), "No such file or directory");
             error_print_progname = [] {};
             error(4, 0, "a library gave up");
         },
         1, "a library gave up\n", "dravonet: Ended by exit() in a library; ", true},
        {"qfatal", [] { qFatal("a library gave up"); }, 0, "a library gave up\n",
         "dravonet: Ended by SIGABRT (abort).\ndravonet: ", true},
        // A save of the main thread held in its flush to the disk (a busy disk, a server gone)
        // does not hold the thread's end: after the main thread's 2 s to take the writing, the
        // thread writes the recovery file itself, and the save's file is not put in place.
        {"exit-during-a-save",
         [savedDuringTheEnd] {
             testsupport::ProgramsOwnHandOver();
             Cpp_SafeOutputFile::SetSyncFunction([savedDuringTheEnd](int fd) {
                 if (fs::read_symlink("/proc/self/fd/" + std::to_string(fd))
                         .filename()
                         .string()
                         .find(savedDuringTheEnd.filename().string()) != std::string::npos) {
                     std::thread([] { std::exit(1); }).detach();
                     HoldFor(kSaveHeldSeconds);
                     const char text[] = "the save ended\n";
                     [[maybe_unused]] const ssize_t n = ::write(2, text, sizeof text - 1);
                 }
                 return ::fsync(fd);
             });
             fs::path written;
             app::SavePreprocessorDataFile(savedDuringTheEnd, app::kDocumentExtension, written);
         },
         1, "",
         "dravonet: the main thread did not take the writing of the recovery file within 2 "
         "seconds; the thread that ended writes it.\ndravonet: Ended by exit(1) in a library; ",
         true},
        {"saved", [] { std::exit(1); }, 1, "", "dravonet: Ended by exit(1) in a library; ", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path document = work.Path() / (std::string(c.name) + ".preinput-kliven");
        const fs::path file = work.Path() / (std::string(c.name) + ".recovery.preinput-kliven");
        const fs::path log = work.Path() / (std::string(c.name) + ".stderr");
        MakeChangedProblem(frame, document);
        fs::path asSaved;
        ASSERT_TRUE(app::SavePreprocessorDataFile(work.Path() / (std::string(c.name) + "-saved"),
                                                  app::kDocumentExtension, asSaved));
        frame.Doc().SetModifiedFlag(c.unsaved);
        const auto began = std::chrono::steady_clock::now();
        const int status = EndInAChild(frame, log, c.end);
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(),
                  kEndsWhileASaveIsHeld);
        EXPECT_FALSE(fs::exists(savedDuringTheEnd));
        if (c.status == 0)
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT) << status;
        else
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == c.status) << status;
        std::string kept = "the unsaved changes were written to the recovery file " +
                           file.string() + "; the next start offers them.\n";
        if (!c.unsaved) kept = "there were no unsaved changes.\n";
        if (c.kept != nullptr) kept = c.kept;
        EXPECT_EQ(testsupport::ReadFile(log), std::string(c.before) + c.said + kept);
        // Written once: no second recovery file beside the first.
        EXPECT_FALSE(
            fs::exists(work.Path() / (std::string(c.name) + ".recovery-2.preinput-kliven")));
        if (!c.unsaved) {
            EXPECT_FALSE(fs::exists(file));
            frame.Doc().SetModifiedFlag(false);
            continue;
        }
        EXPECT_EQ(testsupport::ReadFile(file), testsupport::ReadFile(asSaved));

        // The next start, once only.
        ExpectOfferedAndDeclined(frame, fakes, Question(document, file), document, file);
    }
    Cpp_SafeOutputFile::SetSyncFunction(nullptr);
}

// What a write under way is for, and where an end comes in it: the block writer (stage) whose
// call for that write ends the program there, by SIGSEGV in the main thread or by an exit() of
// another thread while the main thread is held in the write.
struct s_EndInAWrite {
    e_WrittenFor writtenFor = e_WrittenFor::DocumentDigest;
    e_WriterBlock block = e_WriterBlock::Count;
    int stage = 1;
    bool fromAnotherThread = false;
};
// The status of a child whose write never called the block writer of its case.
constexpr int kWriterNotCalled = 77;

// In the child: every registered block writer is wrapped, and the one of the case (endIn) ends
// the program when it is called for the write of the case; then that write is made, a save or
// the computation input to written. A question asked meanwhile is answered No by the child's
// stand-in boxes (fakes): a save of this problem, answered Yes, is what is expected.
void EndInsideTheWrite(const s_EndInAWrite& endIn, const fs::path& written,
                       testsupport::FakeServices& fakes) {
    fakes.messageBoxes.answers.assign(8, platform::BoxResult::No);
    // The computation input keeps the second stage's data.
    struct s_KeepSecondStage final : SaveMultistageWarning {
        bool Ask(const std::string&, const std::string&, bool&) override { return true; }
    };
    static s_KeepSecondStage keepSecondStage;
    SaveMultistageWarningSlot().Set(&keepSecondStage);
    InitializeBlockWriters();
    for (int b = 0; b < static_cast<int>(e_WriterBlock::Count); ++b) {
        const auto block = static_cast<e_WriterBlock>(b);
        Cpp_BlockWriter original = BlockWriterTable().writers[static_cast<std::size_t>(b)];
        if (!original) continue;
        // The case, the block and its writer, copied in.
        RegisterBlockWriter(block, [=](Cpp_Kliven4DataSet& dataSet, std::FILE* file, int stage,
                                       const s_BlockWrite& write) {
            if (block == endIn.block && stage == endIn.stage &&
                write.writtenFor == endIn.writtenFor) {
                if (endIn.fromAnotherThread) {
                    testsupport::ProgramsOwnHandOver();
                    std::thread([] { std::exit(1); }).detach();
                    for (;;) ::pause();
                }
                ::raise(SIGSEGV);
            }
            return original(dataSet, file, stage, write);
        });
    }
    switch (endIn.writtenFor) {
    case e_WrittenFor::DocumentDigest: app::DocumentDigest(); break;
    case e_WrittenFor::Document: {
        fs::path asWritten;
        app::SavePreprocessorDataFile(written, app::kDocumentExtension, asWritten);
        break;
    }
    default: WriteInputFileTo(*Cpp_Kliven4Data::CurrentDataSet(), false, written); break;
    }
    ::_exit(kWriterNotCalled);
}

// Regression: the document's digest was written under a state of the whole process, so a
// fatal end inside a digest (after every step on a clean title, before and after every data
// window) wrote a recovery file that held a line of the interpolation points' digest in place
// of the points: unreadable (error 4780), the changes lost, and stderr said they were kept.
// What a write is for is now the writer's argument: an end inside any write of the problem (a
// digest, of a problem without a data set too, a save with its second stage held apart, the
// computation input), at the call of any block writer of the program's table for any stage,
// writes a recovery file the same as a save of the problem, asking nothing (the points read
// with more decimals take the recommended answer, as the save answered Yes). So does an exit()
// of another thread, whose writing falls to that thread while the main thread is held inside
// the digest. Each end runs in a child process of the started program.
TEST_F(RecoveryTest, AnEndInsideAnyWriteOfTheProblemWritesTheRecoveryAsASave) {
    StartedProgram started;
    app::MainFrame& frame = started.frame;
    // Where the save or the computation input under way goes.
    const fs::path writtenDuringTheEnd = work.Path() / "written-during-the-end.preinput-kliven";
    const fs::path source = WriteTwoStageExample(work.Path());
    ASSERT_FALSE(source.empty());
    const struct {
        const char* name;
        bool withDataSet;
        std::vector<e_WrittenFor> writes;
    } problems[] = {
        {"two-stages",
         true,
         {e_WrittenFor::DocumentDigest, e_WrittenFor::Document, e_WrittenFor::ComputationInput}},
        // Measured on a data set made apart, as a save would make one.
        {"no-data-set", false, {e_WrittenFor::DocumentDigest}},
    };
    std::map<std::string, int> ended;
    for (const auto& problem : problems) {
        if (problem.withDataSet) {
            ASSERT_TRUE(frame.FileOpen(source));
            Cpp_Kliven4Data::CurrentDataSet()->InterpolationData(1)->NoteDecimalsSeen(12);
        } else {
            frame.Doc().SetModifiedFlag(false);
            ASSERT_TRUE(frame.Doc().OnNewDocument());
            ASSERT_EQ(Cpp_Kliven4Data::CurrentDataSetOrNull(), nullptr);
        }
        GetConstructionLineList().NewLine()->AddPoint(1.0, 2.0);
        frame.Doc().SetModifiedFlag(true);
        // What a save writes, the "Use more decimals?" question answered Yes.
        const std::string saved = app::SavedDocumentText();
        ASSERT_FALSE(saved.empty());
        ASSERT_EQ(saved.find("digest"), std::string::npos);
        std::vector<s_EndInAWrite> cases;
        for (const e_WrittenFor writtenFor : problem.writes)
            for (int b = 0; b < static_cast<int>(e_WriterBlock::Count); ++b) {
                const auto block = static_cast<e_WriterBlock>(b);
                if (!BlockWriterTable().writers[static_cast<std::size_t>(b)]) continue;
                cases.push_back({writtenFor, block, 1, false});
                if (problem.withDataSet &&
                    BlockWriterTable().secondStage[static_cast<std::size_t>(b)])
                    cases.push_back({writtenFor, block, 2, false});
            }
        cases.push_back(
            {e_WrittenFor::DocumentDigest,
             problem.withDataSet ? e_WriterBlock::InterpolationData : e_WriterBlock::ProfileLines,
             1, true});
        for (const s_EndInAWrite& c : cases) {
            const std::string name = std::string(problem.name) + "-" +
                                     std::to_string(static_cast<int>(c.writtenFor)) + "-" +
                                     WriterBlockWord(c.block) + std::to_string(c.stage) +
                                     (c.fromAnotherThread ? "-thread" : "");
            SCOPED_TRACE(name);
            const fs::path document = work.Path() / (name + ".preinput-kliven");
            const fs::path file = work.Path() / (name + ".recovery.preinput-kliven");
            const fs::path log = work.Path() / (name + ".stderr");
            frame.Doc().SetPathName(document);
            const int status =
                EndInAChild(frame, log, [c, writtenDuringTheEnd, &fakes = started.fakes] {
                    EndInsideTheWrite(c, writtenDuringTheEnd, fakes);
                });
            if (WIFEXITED(status) && WEXITSTATUS(status) == kWriterNotCalled) {
                EXPECT_FALSE(fs::exists(file));
                continue;
            }
            ++ended[std::string(problem.name) + "-" +
                    std::to_string(static_cast<int>(c.writtenFor))];
            const std::string kept = "the unsaved changes were written to the recovery file " +
                                     file.string() + "; the next start offers them.\n";
            if (c.fromAnotherThread) {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
                EXPECT_EQ(testsupport::ReadFile(log),
                          "dravonet: the main thread did not take the writing of the recovery "
                          "file within 2 seconds; the thread that ended writes it.\n"
                          "dravonet: Ended by exit(1) in a library; " +
                              kept);
            } else {
                EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGSEGV) << status;
                EXPECT_EQ(testsupport::ReadFile(log),
                          "dravonet: Ended by SIGSEGV (a bad memory access).\ndravonet: " + kept);
            }
            EXPECT_EQ(testsupport::ReadFile(file), saved);
        }
        // The problem is unchanged: still without a data set, where it had none.
        EXPECT_EQ(Cpp_Kliven4Data::CurrentDataSetOrNull() != nullptr, problem.withDataSet);
        frame.Doc().SetModifiedFlag(false);
    }
    // Every kind of write met its ends: the digest at its points' line of either stage among
    // them.
    EXPECT_GE(ended["two-stages-3"], 12);
    EXPECT_GE(ended["two-stages-1"], 12);
    EXPECT_GE(ended["two-stages-0"], 8);
    EXPECT_GE(ended["no-data-set-3"], 6);
}

// Makes the calling thread hold the C library allocator's main lock for ever: malloc_stats()
// takes each arena's lock in turn and, holding it, writes to stderr, here a pipe that is full;
// holder is the thread's id once it is about to. Only what the allocator needs is made before;
// nothing allocates after.
void HoldTheAllocatorsLock(std::atomic<pid_t>& holder) {
    int full[2];
    if (::pipe(full) != 0) return;
    ::fcntl(full[1], F_SETFL, O_NONBLOCK);
    const char block[4096] = {};
    while (::write(full[1], block, sizeof block) > 0) {}
    ::fcntl(full[1], F_SETFL, 0);
    std::FILE* blocked = ::fdopen(full[1], "w");
    std::setvbuf(blocked, nullptr, _IONBF, 0);
    stderr = blocked;  // the program's own words go to file 2 all the same
    holder = static_cast<pid_t>(::gettid());
    ::malloc_stats();
}

// Ends the main thread by the signal while it holds the allocator's lock, from inside malloc.
void EndHoldingTheAllocatorsLock(int signal) {
    const pthread_t main = pthread_self();
    std::atomic<pid_t> holder{0};  // this thread's, which never returns from the hold
    std::thread([main, signal, &holder] {
        while (holder == 0 || !WaitsInSystemCall(holder, SYS_write)) ::usleep(1000);
        pthread_kill(main, signal);
    }).detach();
    HoldTheAllocatorsLock(holder);
}

// Ends the main thread by the signal while another thread holds the allocator's lock.
void EndWhileAnotherThreadHoldsTheAllocatorsLock(int signal) {
    std::atomic<pid_t> holder{0};  // set once by the other thread, which then holds for ever
    std::thread([&holder] { HoldTheAllocatorsLock(holder); }).detach();
    while (holder == 0 || !WaitsInSystemCall(holder, SYS_write)) ::usleep(1000);
    ::raise(signal);
}

// Ends the main thread by the signal with the document's disk never finishing a flush of the
// recovery beside it.
void EndWhileTheDiskHangs(int signal) {
    Cpp_SafeOutputFile::SetSyncFunction([](int fd) {
        if (FileNameOf(fd).find("hangs.recovery.preinput-kliven.") != std::string::npos)
            StallWhileTheProgramLives();
        return ::fsync(fd);
    });
    ::raise(signal);
}

// Regression: a fatal signal while the allocator's lock was held (glibc aborts from inside
// malloc when it finds the heap damaged) froze the program for 30 s: the ending allocated while
// it wrote the recovery file and waited for the lock its own thread held; then "the recovery
// file took too long to write", status 134 even for SIGSEGV, the changes lost. The writing
// allocates from memory of the ending's own: it ends at once, by its own signal, with the
// recovery file the same as a save of the problem, offered at the next start. The lock is held
// by the thread the signal ends (inside malloc_stats, as gdb's "signal" in _int_malloc would) or
// by another one while the main thread ends.
TEST_F(RecoveryTest, AFatalEndWhileTheAllocatorsLockIsHeldWritesTheRecoveryAtOnce) {
    if (!app::EndingMemoryReplacesTheAllocator())
        GTEST_SKIP() << "a sanitizer's allocator stands in for the C library's";
    StartedProgram started;
    testsupport::FakeServices& fakes = started.fakes;
    app::MainFrame& frame = started.frame;
    const struct {
        const char* name;
        int signal;
        void (*end)(int signal);
        bool hangs;
    } cases[] = {
        {"main-holds-abort", SIGABRT, EndHoldingTheAllocatorsLock, false},
        {"main-holds-fault", SIGSEGV, EndHoldingTheAllocatorsLock, false},
        {"main-holds-bus", SIGBUS, EndHoldingTheAllocatorsLock, false},
        {"other-holds-fault", SIGSEGV, EndWhileAnotherThreadHoldsTheAllocatorsLock, false},
        {"write-hangs", SIGBUS, EndWhileTheDiskHangs, true},
    };
    struct s_Run {
        s_ChildEnd child;
        fs::path document, file, saved;
    };
    EndGate gate;
    std::vector<s_Run> runs;
    for (const auto& c : cases) {
        s_Run run;
        run.document = work.Path() / (std::string(c.name) + ".preinput-kliven");
        run.file = work.Path() / (std::string(c.name) + ".recovery.preinput-kliven");
        MakeChangedProblem(frame, run.document);
        run.saved = work.Path() / (std::string(c.name) + "-saved.preinput-kliven");
        fs::path written;
        ASSERT_TRUE(app::SavePreprocessorDataFile(run.saved, app::kDocumentExtension, written));
        frame.Doc().SetModifiedFlag(true);
        const auto end = [end = c.end, signal = c.signal] { end(signal); };
        run.child =
            StartChildEnd(frame, gate, work.Path() / (std::string(c.name) + ".stderr"), {}, end);
        ASSERT_GT(run.child.pid, 0);
        runs.push_back(run);
    }
    std::vector<s_ChildEnd*> children;
    for (s_Run& run : runs) children.push_back(&run.child);
    WaitForChildEnds(gate, children);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        s_Run& run = runs[i];
        EXPECT_TRUE(WIFSIGNALED(run.child.status) && WTERMSIG(run.child.status) == cases[i].signal)
            << run.child.status;
        if (cases[i].hangs) {
            // The place beside the document is given up as at SIGTERM (its bytes all came in the
            // first 4 s, which earned it a fifth), and the change goes to the data folder; the
            // program ends by its own signal, long before the 30 s that a writing may take in all.
            EXPECT_GT(run.child.seconds, 3.9);
            EXPECT_LT(run.child.seconds, 15.0);
            EXPECT_FALSE(fs::exists(run.file));
            run.file = app::recovery::ShortenedRecoveryFileFor(run.document, Data());
            EXPECT_EQ(run.child.said,
                      EndedText(cases[i].signal) + "dravonet: the folder " + work.Path().string() +
                          " did not take the recovery file within 5 seconds (a share that does "
                          "not answer, or a slow one); the next place takes it.\n" +
                          WrittenText(run.file));
            continue;
        }
        EXPECT_LT(run.child.seconds, kEndsAtOnce);
        EXPECT_EQ(run.child.said, EndedText(cases[i].signal) + WrittenText(run.file));
        EXPECT_TRUE(testsupport::ReadFile(run.file) == testsupport::ReadFile(run.saved))
            << run.file;
    }
    // The writing that hung in the flush of its file is offered where it was kept; what it left
    // under its temporary name goes.
    std::vector<std::pair<fs::path, fs::path>> written;
    for (const s_Run& run : runs) written.emplace_back(run.document, run.file);
    ExpectTheNextStartOffers(frame, fakes, written);
    for (const s_Run& run : runs)
        EXPECT_TRUE(testsupport::ReadFile(run.file) == testsupport::ReadFile(run.saved))
            << run.file;
}

// In the child: once the signal ending's writing has begun (at its first flush to the disk),
// another thread takes the allocator's lock and holds it for good, as glibc's fork() holds it
// across its system call, for good where a fault ends that thread there; with fault, that thread
// is then ended by SIGSEGV, holding it. The program is ended by SIGTERM.
void HoldTheAllocatorsLockOnceTheWritingBegins(bool fault) {
    Cpp_SafeOutputFile::SetSyncFunction([fault, held = false](int fd) mutable {
        if (!held) {
            held = true;
            auto* holder = new std::atomic<pid_t>(0);  // the holding thread outlives the call
            std::thread thread([holder] { HoldTheAllocatorsLock(*holder); });
            const pthread_t holding = thread.native_handle();
            thread.detach();
            while (*holder == 0 || !WaitsInSystemCall(*holder, SYS_write)) ::usleep(1000);
            if (fault) pthread_kill(holding, SIGSEGV);
        }
        return ::fsync(fd);
    });
    ::raise(SIGTERM);
}

// Regression: SIGTERM while a library thread forked (glibc's fork() holds the allocator's lock
// across its system call, and a fault in that thread kept it) left the signal ending waiting for
// that lock as it wrote the problem (a vector grown by malloc): the changes were lost, or the
// program hung for good. The signal ending allocates from memory of the ending's own, as the
// fatal ending does: with the lock held for good by another thread from the start of its writing
// on, it writes the recovery file as a save writes the problem, says so, and ends the program at
// once with status 0; a fault in that thread meanwhile is a second end, which waits for the
// first to end the program.
TEST_F(RecoveryTest, ASigtermWhileAnotherThreadHoldsTheAllocatorsLockWritesTheRecoveryAndEnds) {
    if (!app::EndingMemoryReplacesTheAllocator())
        GTEST_SKIP() << "a sanitizer's allocator stands in for the C library's";
    StartedProgram started;
    testsupport::FakeServices& fakes = started.fakes;
    app::MainFrame& frame = started.frame;
    const struct {
        const char* name;
        bool fault;
    } cases[] = {{"sigterm-while-the-allocator-is-held", false},
                 {"sigterm-and-a-fault-while-the-allocator-is-held", true}};
    std::vector<s_Case> runs;
    std::vector<s_ChildEnd> children;
    ASSERT_NO_FATAL_FAILURE(EndChangedCasesInChildren(
        frame, cases, [](const auto& c) { HoldTheAllocatorsLockOnceTheWritingBegins(c.fault); },
        runs, children));
    std::vector<std::pair<fs::path, fs::path>> written;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const s_ChildEnd& child = children[i];
        EXPECT_TRUE(WIFEXITED(child.status) && WEXITSTATUS(child.status) == 0) << child.status;
        EXPECT_LT(child.seconds, kEndsAtOnce);
        EXPECT_EQ(child.said, EndedBySignalText(SIGTERM, runs[i].file));
        EXPECT_TRUE(testsupport::ReadFile(runs[i].file) == runs[i].saved) << runs[i].file;
        written.emplace_back(runs[i].document, runs[i].file);
    }
    ExpectTheNextStartOffers(frame, fakes, written);
}

// Regression: once the signal ending (a logout's SIGTERM) ended the program at once after it had
// written what it keeps, the settings the run had changed (the recent files, say), which the
// program's close writes, were lost at every logout. The signal ending keeps them as the close
// does, after the recovery file, with unsaved changes or without.
TEST_F(RecoveryTest, AnEndingSignalKeepsTheSettingsTheRunChanged) {
    StartedProgram started;
    app::MainFrame& frame = started.frame;
    const fs::path settings = config.Path() / "dravonet" / "dravonet.ini";
    for (const bool unsaved : {true, false}) {
        SCOPED_TRACE(unsaved ? "unsaved changes" : "no unsaved changes");
        fs::remove(settings);
        const s_Case c = MakeChangedCase(frame, unsaved ? "kept-with-changes" : "kept");
        frame.Doc().SetModifiedFlag(unsaved);
        const int status = EndInAChild(frame, c.log, [settings] {
            // The settings as the program keeps them, changed in this run.
            static platform::IniProfile profile(settings);
            platform::Services().SetProfile(&profile);
            profile.SetString("Recent File List", "File1", "/projects/slope.preinput-kliven");
            ::raise(SIGTERM);
        });
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_EQ(testsupport::ReadFile(c.log),
                  unsaved ? EndedBySignalText(SIGTERM, c.file) : std::string());
        EXPECT_EQ(testsupport::ReadFile(settings),
                  "[Recent File List]\nFile1=/projects/slope.preinput-kliven\n");
    }
}

// In the child: the flush to the disk of the recovery file takes half a second, and a signal that
// comes meanwhile fails it with EINTR, as a flush to a FUSE or NFS mount does (the watchdog's
// alarm, which such a flush meets too, is kept out); a thread of the test's sends SIGTERM by
// kill() during it. The program is ended by first.
void KillWithSigtermDuringTheFlush(int first) {
    int told[2];
    if (::pipe(told) != 0) std::abort();
    std::thread([told] {
        char byte = 0;
        while (::read(told[0], &byte, 1) < 0 && errno == EINTR) {}
        ::usleep(100000);
        ::kill(::getpid(), SIGTERM);
    }).detach();
    Cpp_SafeOutputFile::SetSyncFunction([told, held = false](int fd) mutable {
        if (!held && FileNameOf(fd).find(".recovery.preinput-kliven") != std::string::npos) {
            held = true;
            [[maybe_unused]] const ssize_t n = ::write(told[1], "!", 1);
            sigset_t during;
            pthread_sigmask(SIG_BLOCK, nullptr, &during);
            sigaddset(&during, SIGALRM);
            const timespec hold{0, 500000000L};
            if (::ppoll(nullptr, 0, &hold, &during) < 0) return -1;
        }
        return ::fsync(fd);
    });
    ::raise(first);
}

// Regression: a second SIGTERM sent by `kill` while the recovery file was written cut its writing
// short (1 of 10): a flush that a signal interrupts failed, and the changes were lost. A second
// ending signal adds nothing to an ending under way: the signal ending's writing, and a fatal
// end's, write the recovery whole, say so, and end the program as the first end decided.
TEST_F(RecoveryTest, ASecondSigtermDuringTheWritingDoesNotCutItShort) {
    StartedProgram started;
    testsupport::FakeServices& fakes = started.fakes;
    app::MainFrame& frame = started.frame;
    const struct {
        const char* name;
        int first;
    } cases[] = {{"second-sigterm-after-sigterm", SIGTERM},
                 {"second-sigterm-after-a-fault", SIGSEGV}};
    std::vector<s_Case> runs;
    std::vector<s_ChildEnd> children;
    ASSERT_NO_FATAL_FAILURE(EndChangedCasesInChildren(
        frame, cases, [](const auto& c) { KillWithSigtermDuringTheFlush(c.first); }, runs,
        children));
    std::vector<std::pair<fs::path, fs::path>> written;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const s_ChildEnd& child = children[i];
        const int first = cases[i].first;
        if (first == SIGTERM) {
            EXPECT_TRUE(WIFEXITED(child.status) && WEXITSTATUS(child.status) == 0) << child.status;
            EXPECT_EQ(child.said, EndedBySignalText(first, runs[i].file));
        } else {
            EXPECT_TRUE(WIFSIGNALED(child.status) && WTERMSIG(child.status) == first)
                << child.status;
            EXPECT_EQ(child.said, EndedText(first) + WrittenText(runs[i].file));
        }
        EXPECT_LT(child.seconds, kEndsAtOnce);
        EXPECT_TRUE(testsupport::ReadFile(runs[i].file) == runs[i].saved) << runs[i].file;
        written.emplace_back(runs[i].document, runs[i].file);
    }
    ExpectTheNextStartOffers(frame, fakes, written);
}

// Regression: an end in one of Qt's threads during an open handed the writing to the main
// thread, which waited for that very thread; since nothing is written during an open, the
// thread then waited for the 30 s watchdog, which said that "the recovery file took too long to
// write", and the program ended by SIGABRT. Outside an open the unanswered hand-over cost 10 s.
// In each thread (the main one, one of Qt's pooled threads, one of the program's own): during
// an open, and with nothing to write, the program ends at once; a hand-over that the main thread
// does not take (it waits for the thread that ended) is given up after 2 s, and the thread
// writes the recovery file itself. Each ends by its own signal and says what happened.
TEST_F(RecoveryTest, AnEndInAnyThreadEndsAtOnceWithNothingToWriteAndWithoutAWaitForEver) {
    StartedProgram started;
    testsupport::FakeServices& fakes = started.fakes;
    app::MainFrame& frame = started.frame;
    enum class e_Thread { Main, Pooled, Own };
    enum class e_Phase { Open, Unchanged, Unanswered };
    const struct {
        const char* name;
        e_Thread thread;
        e_Phase phase;
        int signal;
    } cases[] = {
        {"main-open", e_Thread::Main, e_Phase::Open, SIGSEGV},
        {"pooled-open", e_Thread::Pooled, e_Phase::Open, SIGSEGV},
        {"own-open", e_Thread::Own, e_Phase::Open, SIGBUS},
        {"pooled-unchanged", e_Thread::Pooled, e_Phase::Unchanged, SIGBUS},
        {"own-unchanged", e_Thread::Own, e_Phase::Unchanged, SIGABRT},
        {"pooled-unanswered", e_Thread::Pooled, e_Phase::Unanswered, SIGBUS},
        {"own-unanswered", e_Thread::Own, e_Phase::Unanswered, SIGSEGV},
    };
    struct s_Run {
        s_ChildEnd child;
        fs::path document, file;
    };
    EndGate gate;
    std::vector<s_Run> runs;
    for (const auto& c : cases) {
        s_Run run;
        run.document = work.Path() / (std::string(c.name) + ".preinput-kliven");
        run.file = work.Path() / (std::string(c.name) + ".recovery.preinput-kliven");
        MakeChangedProblem(frame, run.document);
        frame.Doc().SetModifiedFlag(c.phase != e_Phase::Unchanged);
        const int signal = c.signal;
        const e_Thread thread = c.thread;
        const auto before = [phase = c.phase] {
            // Left open: the end comes during it.
            if (phase == e_Phase::Open) new app::OpenUnderWay;  // NOLINT
            if (phase == e_Phase::Unanswered) testsupport::ProgramsOwnHandOver();
        };
        const auto end = [signal, thread] {
            const auto fail = [signal] { ::raise(signal); };
            // The main thread waits for the thread that ends, as a paint waits for Qt's thread
            // of the window system's events.
            if (thread == e_Thread::Main) {
                fail();
            } else if (thread == e_Thread::Pooled) {
                auto* pool = new QThreadPool;  // the parent's pooled threads stayed with it
                pool->start(fail);
                pool->waitForDone();
            } else {
                std::thread(fail).join();
            }
        };
        run.child = StartChildEnd(frame, gate, work.Path() / (std::string(c.name) + ".stderr"),
                                  before, end);
        ASSERT_GT(run.child.pid, 0);
        runs.push_back(run);
    }
    std::vector<s_ChildEnd*> children;
    for (s_Run& run : runs) children.push_back(&run.child);
    WaitForChildEnds(gate, children);
    std::vector<s_Run> written;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        s_Run& run = runs[i];
        EXPECT_TRUE(WIFSIGNALED(run.child.status) && WTERMSIG(run.child.status) == c.signal)
            << run.child.status;
        std::string said = EndedText(c.signal);
        if (c.phase == e_Phase::Open)
            said += "dravonet: a file was being opened; no recovery file is written.\n";
        if (c.phase == e_Phase::Unanswered) {
            said += "dravonet: the main thread did not take the writing of the recovery file "
                    "within 2 seconds; the thread that ended writes it.\n" +
                    WrittenText(run.file);
            EXPECT_GT(run.child.seconds, 1.9);
            EXPECT_LT(run.child.seconds, kEndsAtOnce);
            EXPECT_NE(testsupport::ReadFile(run.file).find("CONstruction"), std::string::npos);
            written.push_back(run);
        } else {
            EXPECT_LT(run.child.seconds, kEndsAtOnce);
            EXPECT_FALSE(fs::exists(run.file));
        }
        EXPECT_EQ(run.child.said, said);
    }
    std::vector<std::pair<fs::path, fs::path>> offered;
    for (const s_Run& run : written) offered.emplace_back(run.document, run.file);
    ExpectTheNextStartOffers(frame, fakes, offered);
}

// Regression: SIGTERM, SIGHUP or SIGINT while the main thread was held (at the start, waiting for
// a thread that the system had refused) did nothing: the signal only reached the event loop,
// which never ran again. The thread that handles the signals hands each to the main thread, and
// when it is not taken within 2 s writes the recovery file itself, says so and ends the program
// by the signal, within seconds. Each ending signal in a child whose main thread waits for ever.
TEST_F(RecoveryTest, AnEndingSignalWhileTheMainThreadIsHeldWritesTheRecoveryAndEnds) {
    StartedProgram started;
    testsupport::FakeServices& fakes = started.fakes;
    app::MainFrame& frame = started.frame;
    for (const int signal : app::kEndingSignals) {
        const std::string name = std::string("SIG") + ::sigabbrev_np(signal);
        SCOPED_TRACE(name);
        const fs::path document = work.Path() / (name + ".preinput-kliven");
        const fs::path file = work.Path() / (name + ".recovery.preinput-kliven");
        MakeChangedProblem(frame, document);
        // The child says on held that its main thread is held; it then reads from never, which
        // nothing is ever written into.
        int held[2];
        int never[2];
        ASSERT_EQ(::pipe(held), 0);
        ASSERT_EQ(::pipe(never), 0);
        EndGate gate;
        s_ChildEnd child =
            StartChildEnd(frame, gate, work.Path() / (name + ".stderr"), {}, [held, never] {
                testsupport::ProgramsOwnHandOver();
                const char byte = 1;
                [[maybe_unused]] ssize_t n = ::write(held[1], &byte, 1);
                char nothing = 0;
                for (;;) n = ::read(never[0], &nothing, 1);
            });
        ASSERT_GT(child.pid, 0);
        ::close(held[1]);
        ::close(never[0]);
        ::close(never[1]);
        gate.Open();
        pollfd isHeld{held[0], POLLIN, 0};
        char byte = 0;
        const bool heldThere = ::poll(&isHeld, 1, 20000) > 0 && ::read(held[0], &byte, 1) == 1;
        ::close(held[0]);
        EXPECT_TRUE(heldThere);
        ::kill(child.pid, signal);
        WaitForChildEnds(gate, {&child});
        EXPECT_LT(child.seconds, kEndsAtOnce);
        EXPECT_TRUE(WIFSIGNALED(child.status) && WTERMSIG(child.status) == signal) << child.status;
        EXPECT_EQ(child.said, "dravonet: Ended by " + name +
                                  ".\ndravonet: the main thread did not take the writing of the "
                                  "recovery file within 2 seconds; the thread that handles the "
                                  "signals writes it.\n" +
                                  WrittenText(file));
        EXPECT_NE(testsupport::ReadFile(file).find("CONstruction"), std::string::npos);
        fakes.messageBoxes.requests.clear();
        ExpectTheNextStartOffers(frame, fakes, {{document, file}});
    }
}

// A widget of the running program that notes in a file each input it takes.
class InputRecorder final : public QWidget {
public:
    explicit InputRecorder(fs::path log) : log_(std::move(log)) {}

protected:
    void keyPressEvent(QKeyEvent*) override { Note("a key\n"); }
    void mousePressEvent(QMouseEvent*) override { Note("a click\n"); }

private:
    void Note(const char* text) const { std::ofstream(log_, std::ios::app) << text; }
    fs::path log_;
};

// What the cases of a main thread held at an ending do in the running program: the document a
// save writes, the log of the input taken, and what ends the program.
struct s_HeldMain {
    fs::path document;
    fs::path taken;
    void (*end)() = nullptr;
};

// A key and a click for the recorder (and Enter for a box that is up), as the window system
// gives them, once the ending began.
void GiveInput(InputRecorder* recorder, QWidget* box = nullptr) {
    for (QWidget* to : {static_cast<QWidget*>(recorder), box}) {
        if (to == nullptr) continue;
        QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyPress,
                                                      to == box ? Qt::Key_Return : Qt::Key_A,
                                                      Qt::NoModifier, to == box ? "\r" : "a"));
        QCoreApplication::postEvent(to, new QMouseEvent(QEvent::MouseButtonPress, QPointF(5, 5),
                                                        QPointF(5, 5), Qt::LeftButton,
                                                        Qt::LeftButton, Qt::NoModifier));
    }
}

// A save whose flush to the disk holds the main thread kSaveHeldSeconds (a busy disk, a network
// server gone), far longer than the 2 s in which it takes an ending: SIGTERM comes in it, then the
// user's input.
void SaveHeldWhenTheSignalComes(const s_HeldMain& held) {
    testsupport::ProgramsOwnHandOver();
    auto* recorder = new InputRecorder(held.taken);
    Cpp_SafeOutputFile::SetSyncFunction(
        [recorder, name = held.document.filename().string()](int fd) {
            if (InTheMainThread() && FileNameOf(fd).find(name) != std::string::npos) {
                ::kill(::getpid(), SIGTERM);
                while (!platform::EndingBegun()) ::usleep(1000);
                GiveInput(recorder);
                HoldFor(kSaveHeldSeconds);
            }
            return ::fsync(fd);
        });
    app::TheMainFrame()->Doc().OnSaveDocument(held.document);
}

// A save that asks "Use more decimals?" in a real box: SIGTERM comes while it is up, then the
// user's answer (Enter) and input.
void SaveWhoseQuestionIsUpWhenTheSignalComes(const s_HeldMain& held) {
    static platform::qt::QtMessageBoxes boxes;
    boxes.SetMainWindow(app::TheMainFrame());
    platform::Services().SetMessageBoxes(&boxes);
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, [poll, taken = held.taken] {
        QWidget* box = QApplication::activeModalWidget();
        if (box == nullptr) return;
        poll->stop();
        ::raise(SIGTERM);
        GiveInput(new InputRecorder(taken), box);
    });
    poll->start(10);
    app::TheMainFrame()->Doc().OnSaveDocument(held.document);
}

// The main thread is held until another thread has begun to write the ending's recovery file,
// which then takes a second more; meanwhile the main thread comes back to its event loop, where the
// user's input and a save of the document wait (which notes that it runs).
void MainComesBackWhileAnotherThreadWrites(const s_HeldMain& held) {
    testsupport::ProgramsOwnHandOver();
    static int writing[2] = {-1, -1};
    if (::pipe2(writing, O_CLOEXEC) != 0) ::_exit(92);
    Cpp_SafeOutputFile::SetSyncFunction([](int fd) {
        if (!InTheMainThread() && FileNameOf(fd).find(".recovery") != std::string::npos) {
            const char byte = 1;
            [[maybe_unused]] const ssize_t n = ::write(writing[1], &byte, 1);
            ::sleep(1);
        }
        return ::fsync(fd);
    });
    QTimer::singleShot(0, [taken = held.taken, document = held.document] {
        std::ofstream(taken, std::ios::app) << "a save\n";
        app::TheMainFrame()->Doc().OnSaveDocument(document);
    });
    held.end();
    GiveInput(new InputRecorder(held.taken));
    char byte = 0;
    while (::read(writing[0], &byte, 1) < 0 && errno == EINTR) {}
}

// Regression: an ending that the main thread did not take within 2 s was written by another
// thread while the main thread went on: a save held in its flush to the disk finished, the
// recovery file held what the document then held too, and input given meanwhile was taken into
// no file while stderr said the changes were kept; the main thread that came back to its event
// loop while another thread wrote took clicks and edits and saved; and a save whose "Use more
// decimals?" was up when SIGTERM came went on after the recovery file was written, and wrote the
// document with an answer the user never gave. Then the signal's ending waited for a save held
// in its flush to the disk, half a minute at most, and a logout kills a program that takes that
// long. Once an ending began no input is taken; an ending ends within seconds, also while a save
// is held (whose file is then not put in place); nothing interrupted by the ending writes a
// file; and a main thread that comes back while another thread writes the recovery file waits
// until the program ends. Each in a child process of the started program.
TEST_F(RecoveryTest, OnceAnEndingBeginsNoInputIsTakenAndNothingElseWritesAFile) {
    StartedProgram started;
    testsupport::FakeServices& fakes = started.fakes;
    app::MainFrame& frame = started.frame;
    // The example with interpolation points read with more decimals than a save writes.
    const fs::path points = work.Path() / "points.preinput-kliven";
    fs::copy_file(testsupport::ExamplesDir() / "interpolated_pressures.preinput-kliven", points);
    const auto afterTheSignal = [](int signal) {
        return "dravonet: Ended by " + std::string("SIG") + ::sigabbrev_np(signal) +
               ".\ndravonet: the main thread did not take the writing of the recovery file "
               "within 2 seconds; the thread that handles the signals writes it.\n";
    };
    const std::string byAThread = "dravonet: the main thread did not take the writing of the "
                                  "recovery file within 2 seconds; the thread that ended writes "
                                  "it.\n";
    const struct {
        const char* name;
        void (*end)(const s_HeldMain& held);
        void (*anotherThreadsEnd)() = nullptr;
        int signal = 0;    // that ends the program; 0: it exits with status
        int status = 0;    // its exit status
        std::string said;  // on stderr, before where the recovery file went
    } cases[] = {
        {"held-in-a-save", SaveHeldWhenTheSignalComes, nullptr, SIGTERM, 0,
         afterTheSignal(SIGTERM)},
        {"question-up", SaveWhoseQuestionIsUpWhenTheSignalComes, nullptr, 0, 0, ""},
        {"sigterm-written-by-another-thread", MainComesBackWhileAnotherThreadWrites,
         [] { ::raise(SIGTERM); }, SIGTERM, 0, afterTheSignal(SIGTERM)},
        {"sighup-written-by-another-thread", MainComesBackWhileAnotherThreadWrites,
         [] { ::raise(SIGHUP); }, SIGHUP, 0, afterTheSignal(SIGHUP)},
        {"sigint-written-by-another-thread", MainComesBackWhileAnotherThreadWrites,
         [] { ::raise(SIGINT); }, SIGINT, 0, afterTheSignal(SIGINT)},
        {"exit-written-by-another-thread", MainComesBackWhileAnotherThreadWrites,
         [] { std::thread([] { std::exit(1); }).detach(); }, 0, 1,
         byAThread + "dravonet: Ended by exit(1) in a library; the unsaved changes were written "
                     "to the recovery file "},
        {"abort-written-by-another-thread", MainComesBackWhileAnotherThreadWrites,
         [] { std::thread([] { std::abort(); }).detach(); }, SIGABRT, 0,
         "dravonet: Ended by SIGABRT (abort).\n" + byAThread},
        {"fault-written-by-another-thread", MainComesBackWhileAnotherThreadWrites,
         [] { std::thread([] { ::raise(SIGSEGV); }).detach(); }, SIGSEGV, 0,
         "dravonet: Ended by SIGSEGV (a bad memory access).\n" + byAThread},
    };
    // The children run at once, each with its own case, their ends let go one at a time once all
    // of them have started.
    EndGate gate;
    std::vector<s_ChildEnd> children;
    std::vector<std::string> savedTexts;
    for (const auto& c : cases) {
        const fs::path document = work.Path() / (std::string(c.name) + ".preinput-kliven");
        ASSERT_TRUE(frame.FileOpen(points));
        Cpp_Kliven4Data::CurrentDataSet()->InterpolationData(1)->NoteDecimalsSeen(12);
        GetConstructionLineList().NewLine()->AddPoint(1.0, 2.0);
        frame.Doc().SetPathName(document);
        frame.Doc().SetModifiedFlag(true);
        // What a save writes, "Use more decimals?" answered Yes.
        fakes.messageBoxes.answers = {platform::BoxResult::Yes};
        savedTexts.push_back(app::SavedDocumentText());
        const s_HeldMain held{document, work.Path() / (std::string(c.name) + ".taken"),
                              c.anotherThreadsEnd};
        fakes.messageBoxes.answers = {platform::BoxResult::Yes};
        children.push_back(StartChildEnd(frame, gate,
                                         work.Path() / (std::string(c.name) + ".stderr"), {},
                                         [end = c.end, held] { end(held); }));
        ASSERT_GT(children.back().pid, 0);
        fakes.messageBoxes.answers.clear();
        frame.Doc().SetModifiedFlag(false);
    }
    std::vector<s_ChildEnd*> ends;
    for (s_ChildEnd& child : children) ends.push_back(&child);
    WaitForChildEnds(gate, ends);
    std::vector<std::pair<fs::path, fs::path>> written;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        const fs::path document = work.Path() / (std::string(c.name) + ".preinput-kliven");
        const fs::path file = work.Path() / (std::string(c.name) + ".recovery.preinput-kliven");
        const fs::path taken = work.Path() / (std::string(c.name) + ".taken");
        const std::string& saved = savedTexts[i];
        const int status = children[i].status;
        // Within seconds, whatever the main thread waits for: far less than the held save.
        EXPECT_LT(children[i].seconds, kEndsWhileASaveIsHeld);
        if (c.signal != 0)
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status;
        else
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == c.status) << status;
        // No input was taken, and no file written but the ending's.
        EXPECT_FALSE(fs::exists(taken)) << testsupport::ReadFile(taken);
        EXPECT_FALSE(fs::exists(document));
        EXPECT_EQ(testsupport::ReadFile(file), saved);
        const std::string said = ProgramsWords(children[i].said);
        if (c.status != 0)
            EXPECT_EQ(said, c.said + file.string() + "; the next start offers them.\n");
        else
            EXPECT_EQ(said, c.said.empty() ? EndedBySignalText(SIGTERM, file)
                                           : c.said + WrittenText(file));
        written.emplace_back(document, file);
    }
    // The next start offers each recovery file written.
    fakes.messageBoxes.requests.clear();
    ExpectTheNextStartOffers(frame, fakes, written);
}

}  // namespace
}  // namespace recoverytest
