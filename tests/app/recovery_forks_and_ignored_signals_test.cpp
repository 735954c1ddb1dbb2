// The children of the running program and the signals it inherits: a child that a library forks
// ends as a child, without the program's ending handlers, and the program goes on; children
// forked while other threads take the exit handlers' lock reach their exec; a signal ignored when
// the program starts stays ignored in the program and its children, and a fatal one that the
// program raises itself ends it once the recovery is written.

#include "recovery_test_fixture.h"

#include "app/fatal_ending.h"
#include "app/main_frame.h"
#include "app/signal_ending.h"
#include "core/safe_output_file.h"
#include "support/fake_services.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <err.h>
#include <error.h>
#include <exception>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace recoverytest {
namespace {

// What a child that a library forks in the running program does, from which thread, and where
// its stderr and its status go.
struct s_LibraryChild {
    void (*end)() = nullptr;
    bool fromAnotherThread = false;
    fs::path log;
    fs::path status;
    // A file the running program is writing while the library's child ends.
    fs::path kept;
};
constexpr char kKeptText[] = "written by the running program\n";

// An exit handler of a library that comes after the program's handlers (a function-local static,
// as Qt's D-Bus has): in a child it would wait for a thread that did not survive the fork; here
// it notes where it ran, in the file note.
struct s_LateLibraryStatic {
    explicit s_LateLibraryStatic(fs::path where) : note(std::move(where)) {}
    ~s_LateLibraryStatic() {
        std::ofstream(note, std::ios::app)
            << (::getpid() == owner ? "the program\n" : "a forked child\n");
    }
    fs::path note;
    pid_t owner = ::getpid();
};

// Ends the calling process as a return from main does: exit(status) called from within the C
// library, which no replacement of exit() sees.
[[noreturn]] void ReturnAsFromMain(int status) {
    using Exit = void (*)(int);
    reinterpret_cast<Exit>(::dlsym(RTLD_NEXT, "exit"))(status);
    ::_exit(98);
}

// In the running program (a child of the test's, with unsaved changes): with a file of its own
// being written by a static object (its text still in the stream's buffer), a library forks a
// child from the main thread or another and the child ends as library says; the event loop
// runs on until it has ended (the pipe that only it holds closes), the file is put in place, the
// child's status and whether the file was are written, and the program ends by exit(1).
void EndAfterALibrarysChild(const s_LibraryChild& library) {
    static s_LateLibraryStatic late(library.status.string() + ".late");
    static Cpp_SafeOutputFile kept;
    if (!kept.Open(library.kept)) ::_exit(91);
    std::fputs(kKeptText, kept.File());
    int gone[2];
    if (::pipe2(gone, O_CLOEXEC) != 0) ::_exit(90);
    pid_t pid = -1;
    static std::chrono::steady_clock::time_point forked;
    const auto start = [&pid, gone, &library] {
        forked = std::chrono::steady_clock::now();
        pid = ::fork();
        if (pid != 0) return;
        ::close(gone[0]);
        ::dup2(::open(library.log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
        library.end();
        ::_exit(99);  // the end did not end it
    };
    if (library.fromAnotherThread)
        std::thread(start).join();
    else
        start();
    ::close(gone[1]);
    auto* ended = new QSocketNotifier(gone[0], QSocketNotifier::Read, qApp);
    QObject::connect(ended, &QSocketNotifier::activated, [ended, pid, said = library.status] {
        ended->setEnabled(false);
        int status = 0;
        ::waitpid(pid, &status, 0);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - forked).count();
        const bool committed = kept.Commit();
        std::ofstream(said) << status << ' ' << committed << ' ' << seconds;
        std::exit(1);
    });
}

// Regression: the program's ending handlers acted in a child that a library forked (a helper
// that failed to start). Its exit(3) from one of the library's threads handed the writing of the
// recovery file to the running program through the inherited socket, which wrote it and then
// ended by SIGABRT; from the main thread the child wrote a recovery file of the program that went
// on, said so, and the next start offered it. Then its exit() ran the C library's, whose exit
// handlers and static destructors, the running program's, ended the one-thread copy by SIGABRT
// ("pure virtual method called") and removed the program's temporary files by name. And an exit
// from within the C library (error(), err()) ran the exit handlers registered after the
// program's (Qt's D-Bus waited there for a thread that did not survive the fork: the child never
// ended, and the main thread that waited for it froze the window). In a child forked from either
// thread, exit(), quick_exit(), the C library's exit (error(), err(), a return from a forked
// main), a fatal signal, abort(), an ending signal and std::terminate end the child as a child
// (an exit with its status at once, no exit handler run, a library's later one included), and it
// writes and removes no file and says nothing; the running program goes on, the file it was
// writing is whole, and its own end writes the one recovery file, as a save writes the problem,
// and says so. Each runs in a child process of the started program.
TEST_F(RecoveryTest, AChildThatALibraryForksEndsAsWithoutTheHandlersAndTheProgramGoesOn) {
    StartedProgram started;
    testsupport::FakeServices& fakes = started.fakes;
    app::MainFrame& frame = started.frame;
    const struct {
        const char* name;
        void (*end)();
        int status;          // the library's child's exit status; 0: a signal ends it
        int signal;          // that ends it
        const char* said;    // on its stderr
        bool named = false;  // after the program's name
    } ends[] = {
        {"exit", [] { std::exit(3); }, 3, 0, ""},
        {"quick-exit", [] { std::quick_exit(3); }, 3, 0, ""},
        {"c-library",
         [] {
             error_print_progname = [] {};
             error(3, 0, "a helper did not start");
         },
         3, 0, "a helper did not start\n"},
        {"err",
         [] {
             errno = ENOENT;
             err(3, "a helper did not start");
         },
         3, 0, "a helper did not start: No such file or directory\n", true},
        {"main-return", [] { ReturnAsFromMain(4); }, 4, 0, ""},
        {"fault", [] { ::raise(SIGSEGV); }, 0, SIGSEGV, ""},
        {"abort", [] { std::abort(); }, 0, SIGABRT, ""},
        {"sigterm", [] { ::raise(SIGTERM); }, 0, SIGTERM, ""},
        {"terminate",
         [] {
             try {
                 throw std::runtime_error("a helper did not start");
             } catch (...) {
                 std::terminate();
             }
         },
         0, SIGABRT,
         "terminate called after throwing an instance of 'std::runtime_error'\n"
         "  what():  a helper did not start\n"},
    };
    for (const bool fromAnotherThread : {false, true}) {
        for (const auto& e : ends) {
            const std::string name = std::string(fromAnotherThread ? "thread-" : "main-") + e.name;
            SCOPED_TRACE(name);
            const s_Case c = MakeChangedCase(frame, name);
            const s_LibraryChild library{
                e.end, fromAnotherThread, work.Path() / (name + ".child.stderr"),
                work.Path() / (name + ".child.status"), work.Path() / (name + ".kept")};
            const int status =
                EndInAChild(frame, c.log, [library] { EndAfterALibrarysChild(library); });

            int childStatus = -1;
            bool committed = false;
            double seconds = 60;
            std::ifstream(library.status) >> childStatus >> committed >> seconds;
            EXPECT_TRUE(committed);
            // A moment, on busy cores under the sanitizers too; a child that waits in the
            // exit handlers waits for ever.
            EXPECT_LT(seconds, 10.0);
            // The library's exit handler that came after the program's never ran.
            EXPECT_FALSE(fs::exists(library.status.string() + ".late"))
                << testsupport::ReadFile(library.status.string() + ".late");
            EXPECT_EQ(testsupport::ReadFile(library.kept), kKeptText);
            if (e.signal != 0)
                EXPECT_TRUE(WIFSIGNALED(childStatus) && WTERMSIG(childStatus) == e.signal)
                    << childStatus;
            else
                EXPECT_TRUE(WIFEXITED(childStatus) && WEXITSTATUS(childStatus) == e.status)
                    << childStatus;
            EXPECT_EQ(testsupport::ReadFile(library.log),
                      (e.named ? std::string(program_invocation_short_name) + ": " : "") + e.said);
            ExpectItsOwnExitWroteTheRecovery(status, c);
            EXPECT_FALSE(fs::exists(work.Path() / (name + ".recovery-2.preinput-kliven")));

            // The next start, once only.
            ExpectOfferedAndDeclined(frame, fakes, Question(c.document, c.file), c.document,
                                     c.file);
        }
    }
}

// Forks children that exec `true`, one after another, while two threads load and unload a small
// library in a loop (its static object registered at each load, its exit handlers run at each
// unload: the C library's exit-handler lock taken all the time); each child must end within a
// bound counted from its own fork (a moment, on busy cores under the sanitizers too; a child that
// waits for the lock waits for ever), or it is killed. Writes "HUNG hung, FAILED failed of COUNT"
// to report, and ends.
void ForkWhileTheExitHandlersLockIsTaken(const fs::path& report) {
    using Clock = std::chrono::steady_clock;
    constexpr int kChildren = 300;
    constexpr auto kBound = std::chrono::seconds(30);
    std::atomic<bool> stop{false};
    std::vector<std::thread> holders;
    for (int i = 0; i < 2; ++i)
        holders.emplace_back([&stop] {
            while (!stop.load())
                if (void* library = ::dlopen(DRAVONET_EXIT_HANDLER_HOLDER, RTLD_NOW | RTLD_LOCAL))
                    ::dlclose(library);
        });
    const char* const truePath = ::access("/bin/true", X_OK) == 0 ? "/bin/true" : "/usr/bin/true";
    struct s_Child {
        pid_t pid;
        Clock::time_point forked;
    };
    std::vector<s_Child> running;
    int hung = 0;
    int failed = 0;
    const auto reap = [&] {
        for (auto child = running.begin(); child != running.end();) {
            int status = 0;
            const pid_t ended = ::waitpid(child->pid, &status, WNOHANG);
            if (ended == 0 && Clock::now() - child->forked > kBound) {
                ::kill(child->pid, SIGKILL);
                ::waitpid(child->pid, &status, 0);
                ++hung;
            } else if (ended == 0) {
                ++child;
                continue;
            } else if (ended != child->pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                ++failed;
            }
            child = running.erase(child);
        }
    };
    for (int i = 0; i < kChildren; ++i) {
        const Clock::time_point forked = Clock::now();
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::execl(truePath, "true", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        if (pid > 0) running.push_back({pid, forked});
        reap();
    }
    while (!running.empty()) {
        ::usleep(10000);
        reap();
    }
    stop = true;
    for (std::thread& holder : holders) holder.join();
    std::ofstream(report) << hung << " hung, " << failed << " failed of " << kChildren;
    ::_exit(0);
}

// Regression: the fork handler registered the child's end in the child, by on_exit(), which takes
// the C library's exit-handler lock; a child forked while another thread held it (a library
// unloaded, a static object registered) waited there for good before its exec, and a library
// that waited for its helper with it. Children forked while other threads take that lock all the
// time each reach their exec and end. In a child process of the started program, with the
// handlers set up as the program sets them up.
TEST_F(RecoveryTest, ChildrenForkedWhileTheExitHandlersLockIsTakenReachTheirExec) {
    StartedProgram started;
    // Where the children forked while the exit-handler lock is taken say how they ended.
    const fs::path forks = work.Path() / "forks";
    const int status = EndInAChild(started.frame, work.Path() / "forks.stderr",
                                   [forks] { ForkWhileTheExitHandlersLockIsTaken(forks); });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(testsupport::ReadFile(forks), "0 hung, 0 failed of 300");
}

// How the row's signal stands when the program starts: ignored, or caught by a handler of
// before, and where the running program writes the status of its library's child.
struct s_SignalAtStart {
    int signal = 0;
    bool ignored = false;
    fs::path status;
};
// Sets the signal's action as the program finds it at its start.
void SetTheSignalAtStart(const s_SignalAtStart& atStart) {
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_handler = atStart.ignored ? SIG_IGN : +[](int) { ::_exit(5); };
    sigaction(atStart.signal, &action, nullptr);
}

// In the running program: another process sends it the signal, where it is ignored; then a
// library's child gets it (ending with 7 where it is ignored); then the program ends by exit(1).
void SignalThenALibrarysChildThenExit(const s_SignalAtStart& atStart) {
    if (atStart.ignored) {
        const pid_t sender = ::fork();
        if (sender == 0) {
            ::kill(::getppid(), atStart.signal);
            ::_exit(0);
        }
        ::waitpid(sender, nullptr, 0);
        // Were it not ignored, it would have been taken meanwhile.
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 300) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::raise(atStart.signal);
        ::_exit(7);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    std::ofstream(atStart.status) << status;
    std::exit(1);
}

// Regression: started with SIGHUP ignored (`nohup dravonet doc &`; a shell's background job
// ignores SIGINT the same way), the program caught it anyway: closing the terminal ended it,
// writing a recovery file, where the user asked it to live on, and a library's child that got it
// died by it. A signal ignored when the program starts stays ignored, in the program and in its
// children (a fatal one sent by another process too); a child of a library takes the action from
// before where there was one. Walks the program's ending and fatal signals.
TEST_F(RecoveryTest, ASignalIgnoredAtTheStartStaysIgnoredInTheProgramAndItsChildren) {
    StartedProgram started;
    testsupport::FakeServices& fakes = started.fakes;
    app::MainFrame& frame = started.frame;
    std::vector<s_SignalAtStart> rows;
    for (const int signal : app::kEndingSignals) {
        rows.push_back({signal, true, {}});
        rows.push_back({signal, false, {}});
    }
    for (const int signal : app::kFatalSignals) rows.push_back({signal, true, {}});
    for (s_SignalAtStart row : rows) {
        const std::string name = std::string("SIG") + ::sigabbrev_np(row.signal) +
                                 (row.ignored ? "-ignored" : "-caught-before");
        SCOPED_TRACE(name);
        const s_Case c = MakeChangedCase(frame, name);
        row.status = work.Path() / (name + ".child.status");
        const int status = EndInAChild(
            frame, c.log, [row] { SignalThenALibrarysChildThenExit(row); },
            [row] { SetTheSignalAtStart(row); });
        int childStatus = -1;
        std::ifstream(row.status) >> childStatus;
        if (row.ignored)
            EXPECT_TRUE(WIFEXITED(childStatus) && WEXITSTATUS(childStatus) == 7) << childStatus;
        else
            EXPECT_TRUE(WIFEXITED(childStatus) && WEXITSTATUS(childStatus) == 5) << childStatus;
        ExpectItsOwnExitWroteTheRecovery(status, c);
        ExpectOfferedAndDeclined(frame, fakes, Question(c.document, c.file), c.document, c.file);
    }
}

// Regression: a fatal signal that was ignored when the program started and that the program
// raised itself (raise(SIGSEGV)) wrote the recovery file and said so, then the signal's ignored
// action came back and the program went on without taking input until, 10 to 17 s later, it
// ended saying that "the writing of the recovery file made no progress for 4 seconds", which the
// line before contradicted. Once the recovery is written the program ends at once by the
// signal's default action. Each fatal signal, raised in the main thread and in another, and an
// exception that nothing catches, in a child process of the started program each.
TEST_F(RecoveryTest, AFatalSignalIgnoredAtTheStartThatTheProgramRaisesEndsItOnceWritten) {
    StartedProgram started;
    app::MainFrame& frame = started.frame;
    struct s_Run {
        std::string name;
        int signal;
        s_Case c;
        s_ChildEnd child;
        std::string ended;  // what stderr says first
    };
    // The children's ends are let go one at a time once all of them have started, each timed from
    // its own let-go to its going.
    EndGate gate;
    std::vector<s_Run> runs;
    for (const int signal : app::kFatalSignals)
        for (const bool inAnotherThread : {false, true}) {
            const std::string name = std::string("ignored-SIG") + ::sigabbrev_np(signal) +
                                     (inAnotherThread ? "-thread" : "-main");
            const s_Case c = MakeChangedCase(frame, name);
            const auto ignore = [signal] { std::signal(signal, SIG_IGN); };
            const auto end = [signal, inAnotherThread] {
                if (inAnotherThread)
                    std::thread([signal] { ::raise(signal); }).detach();
                else
                    ::raise(signal);
            };
            runs.push_back({name, signal, c, StartChildEnd(frame, gate, c.log, {}, end, ignore),
                            EndedText(signal)});
            ASSERT_GT(runs.back().child.pid, 0);
        }
    // An exception that nothing catches ends by SIGABRT, ignored too.
    {
        const s_Case c = MakeChangedCase(frame, "ignored-SIGABRT-exception");
        runs.push_back(
            {"ignored-SIGABRT-exception", SIGABRT, c,
             StartChildEnd(
                 frame, gate, c.log, {},
                 [] { std::thread([] { throw std::runtime_error("a bad state"); }).detach(); },
                 [] { std::signal(SIGABRT, SIG_IGN); }),
             "dravonet: Ended by an exception that nothing caught "
             "(std::runtime_error: a bad state).\n"});
        ASSERT_GT(runs.back().child.pid, 0);
    }
    std::vector<s_ChildEnd*> children;
    for (s_Run& run : runs) children.push_back(&run.child);
    WaitForChildEnds(gate, children);
    std::vector<std::pair<fs::path, fs::path>> written;
    for (const s_Run& run : runs) {
        SCOPED_TRACE(run.name);
        const int status = run.child.status;
        EXPECT_LT(run.child.seconds, kEndsAtOnce);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == run.signal) << status;
        EXPECT_EQ(ProgramsWords(run.child.said), run.ended + WrittenText(run.c.file));
        EXPECT_EQ(testsupport::ReadFile(run.c.file), run.c.saved);
        written.emplace_back(run.c.document, run.c.file);
    }
    ExpectTheNextStartOffers(frame, started.fakes, written);
}

}  // namespace
}  // namespace recoverytest
