// What an ending cut short leaves, and what the next start makes of it: a recovery write cut
// short (a kill, a fault inside it) or a save cut short by the ending leaves its temporary files
// and the mark of the write; the next start (and the next write there) removes those of this
// machine's ended processes, lists and offers a recovery put in place before its listing, leaves
// other machines' marks unless a day old, and the loss is said in one line.

#include "recovery_test_fixture.h"

#include "app/document.h"
#include "app/main_frame.h"
#include "app/recovery_file.h"
#include "core/file_io.h"
#include "core/safe_output_file.h"
#include "platform/files_in_progress.h"
#include "support/fake_services.h"
#include "support/interposed_file_calls.h"
#include "support/test_support.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace recoverytest {
namespace {

// Cuts the file being written to half its bytes, as a write that a kill or a fault cut short
// leaves it.
void CutShort(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || ::ftruncate(fd, st.st_size / 2) != 0) ADD_FAILURE() << "not cut";
}

// Regression: a recovery write cut short (a second signal during it) left its temporary file,
// tens of megabytes, beside the document, and nothing removed it. The next start removes what a
// write of a process that has ended left, beside the document and among the listings, and so
// does the next recovery write in that folder; what a write still under way in another process
// has written stays.
TEST_F(RecoveryTest, WhatACutRecoveryWriteLeftIsRemovedAtTheNextStartAndTheNextWriteThere) {
    StartedProgram started;
    testsupport::FakeServices& fakes = started.fakes;
    app::MainFrame& frame = started.frame;
    // The recovery write of the document in a child, held as a file whose name holds at goes
    // to the disk (the recovery file's, or its listing's): the child ends there, its file cut
    // short (a whole recovery left under its temporary name is offered, not removed), or waits
    // until it is killed.
    const auto cutWrite = [&](const std::string& name, bool ends,
                              const std::string& at = ".recovery.preinput-kliven.") {
        MakeChangedProblem(frame, work.Path() / (name + ".preinput-kliven"));
        const pid_t pid = ::fork();
        if (pid == 0) {
            Cpp_SafeOutputFile::SetSyncFunction([ends, at](int fd) {
                const fs::path file = fs::read_symlink("/proc/self/fd/" + std::to_string(fd));
                if (file.filename().string().find(at) == std::string::npos) return ::fsync(fd);
                if (ends) CutShort(fd);
                if (ends) ::raise(SIGKILL);
                ::pause();
                return 0;
            });
            app::WriteRecoveryFile(frame.Doc(), "Ended by SIGTERM");
            ::_exit(0);
        }
        return pid;
    };
    const auto left = [&](const fs::path& folder, const std::string& ending) {
        std::vector<std::string> names;
        std::error_code ec;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            if (it->path().filename().string().ends_with(ending))
                names.push_back(it->path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const auto leftBy = [](const std::string& name, pid_t pid) {
        return platform::TemporaryFileName(name + ".recovery.preinput-kliven", pid);
    };
    const pid_t live = cutWrite("bank", false);
    ASSERT_GT(live, 0);
    // However busy the cores, a minute at most.
    for (int i = 0; i < 6000 && left(work.Path(), ".dravonet-save").empty(); ++i) ::usleep(10000);
    const pid_t ended = cutWrite("slope", true);
    ASSERT_GT(ended, 0);
    ::waitpid(ended, nullptr, 0);
    EXPECT_EQ(left(work.Path(), ".dravonet-save"),
              (std::vector<std::string>{leftBy("bank", live), leftBy("slope", ended)}));
    const pid_t listing = cutWrite("toe", true, ".recovery-entry.");
    ASSERT_GT(listing, 0);
    ::waitpid(listing, nullptr, 0);
    EXPECT_EQ(left(Data() / "recovery", ".dravonet-save").size(), 1u);
    EXPECT_EQ(left(Data() / "recovery", ".recovery-writing").size(), 3u);

    // The next start; the recovery file whose listing was cut short is listed and offered.
    ExpectTheNextStartOffers(
        frame, fakes,
        {{work.Path() / "toe.preinput-kliven", work.Path() / "toe.recovery.preinput-kliven"}});
    fakes.messageBoxes.requests.clear();
    EXPECT_EQ(left(work.Path(), ".dravonet-save"), std::vector<std::string>{leftBy("bank", live)});
    EXPECT_EQ(left(Data() / "recovery", ".recovery-writing"),
              std::vector<std::string>{std::to_string(live) + "@" + platform::MachineCode() +
                                       ".recovery-writing"});
    EXPECT_EQ(left(Data() / "recovery", ".dravonet-save"), std::vector<std::string>{});

    // The next write there.
    const pid_t again = cutWrite("slope", true);
    ASSERT_GT(again, 0);
    ::waitpid(again, nullptr, 0);
    ASSERT_EQ(left(work.Path(), ".dravonet-save").size(), 2u);
    MakeChangedProblem(frame, work.Path() / "berm.preinput-kliven");
    EXPECT_EQ(app::WriteRecoveryFile(frame.Doc(), "Ended by SIGTERM"),
              work.Path() / "berm.recovery.preinput-kliven");
    EXPECT_EQ(left(work.Path(), ".dravonet-save"), std::vector<std::string>{leftBy("bank", live)});
    ::kill(live, SIGKILL);
    ::waitpid(live, nullptr, 0);
    frame.Doc().SetModifiedFlag(false);
}

// Regression: a run killed (a logout's SIGKILL after its grace) between putting its recovery file
// in place and listing it left a whole recovery that no start offered. The mark of its write
// stays until the listing is made: the next start lists the file that the ended write put in
// place, killed at the flush of its folder (before the write noted the file) or of its listing,
// and offers it with its document.
TEST_F(RecoveryTest, ARecoveryPutInPlaceByARunKilledBeforeItsListingIsOfferedAtTheNextStart) {
    StartedProgram started;
    const struct {
        const char* name;
        bool (*killedAt)(int fd, const fs::path& folder);
    } moments[] = {
        {"the folder's flush",
         [](int fd, const fs::path& folder) {
             return fs::read_symlink("/proc/self/fd/" + std::to_string(fd)) == folder;
         }},
        {"the listing's flush",
         [](int fd, const fs::path&) {
             return fs::read_symlink("/proc/self/fd/" + std::to_string(fd))
                        .filename()
                        .string()
                        .find(".recovery-entry.") != std::string::npos;
         }},
    };
    for (const auto& moment : moments) {
        SCOPED_TRACE(moment.name);
        const fs::path document = work.Path() / (std::string(moment.name) + ".preinput-kliven");
        const fs::path file =
            work.Path() / (std::string(moment.name) + ".recovery.preinput-kliven");
        MakeChangedProblem(started.frame, document);
        const pid_t pid = ::fork();
        if (pid == 0) {
            Cpp_SafeOutputFile::SetSyncFunction([&](int fd) {
                if (moment.killedAt(fd, work.Path())) ::raise(SIGKILL);
                return ::fsync(fd);
            });
            app::WriteRecoveryFile(started.frame.Doc(), "Ended by SIGTERM");
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        ASSERT_TRUE(fs::is_regular_file(file));

        ExpectTheNextStartOffers(started.frame, started.fakes, {{document, file}});
        started.fakes.messageBoxes.requests.clear();
        for (const auto& entry : fs::directory_iterator(Data() / "recovery"))
            EXPECT_NE(entry.path().extension(), ".recovery-writing") << entry.path();
    }
}

// Regression: with one home used from two machines, this machine's start removed the marks of the
// other machine's recovery writes in progress, and the temporary files they name, as if their
// processes had ended. A mark of another machine, or of the older form without the machine,
// stays with what it names unless nothing has touched it for a day.
TEST_F(RecoveryTest, TheNextStartLeavesTheMarksOfOtherMachinesWritesUnlessADayOld) {
    StartedProgram started;
    // Two processes that have ended here, one for the fresh marks, one for the day-old.
    std::string dead;
    std::string longDead;
    for (std::string* number : {&dead, &longDead}) {
        const pid_t ended = ::fork();
        if (ended == 0) ::_exit(0);
        ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
        *number = std::to_string(ended);
    }
    const std::string machine = platform::MachineCode();
    const std::string other = machine == "0badc0de" ? "0badc0df" : "0badc0de";
    using std::chrono::hours;
    const struct {
        std::string writer;
        hours age;
        bool removed;
    } cases[] = {
        {dead + "@" + other, hours(0), false},     {dead, hours(0), false},
        {longDead + "@" + other, hours(25), true}, {longDead, hours(25), true},
        {dead + "@" + machine, hours(0), true},
    };
    fs::create_directories(Data() / "recovery");
    std::vector<std::string> marksKept;
    std::vector<std::string> filesKept;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const fs::path folder = work.Path() / ("folder" + std::to_string(i));
        fs::create_directories(folder);
        const std::string mark = cases[i].writer + ".recovery-writing";
        const std::string left =
            ".slope.recovery.preinput-kliven." + cases[i].writer + ".dravonet-save";
        testsupport::WriteFile(folder / left, "part of a recovery\n");
        testsupport::WriteFile(Data() / "recovery" / mark,
                               "Document=" + (work.Path() / "slope.preinput-kliven").string() +
                                   "\nFolder=" + folder.string() + "\n");
        for (const fs::path& file : {folder / left, Data() / "recovery" / mark})
            fs::last_write_time(file, fs::file_time_type::clock::now() - cases[i].age);
        if (!cases[i].removed) {
            marksKept.push_back(mark);
            filesKept.push_back(("folder" + std::to_string(i)) + "/" + left);
        }
    }
    started.frame.Doc().SetModifiedFlag(false);
    EXPECT_FALSE(app::OfferRecoveryFile(started.frame));
    std::vector<std::string> marks;
    for (const auto& entry : fs::directory_iterator(Data() / "recovery"))
        marks.push_back(entry.path().filename().string());
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(work.Path()))
        if (entry.path().extension() == ".dravonet-save")
            files.push_back(fs::relative(entry.path(), work.Path()).string());
    std::sort(marks.begin(), marks.end());
    std::sort(marksKept.begin(), marksKept.end());
    std::sort(files.begin(), files.end());
    std::sort(filesKept.begin(), filesKept.end());
    EXPECT_EQ(marks, marksKept);
    EXPECT_EQ(files, filesKept);
}

// Ends the program by end, with fault called inside the writing of the recovery file (in its
// flush to the disk), which it cuts short.
void EndWithAFaultInTheWriting(void (*end)(), void (*fault)()) {
    Cpp_SafeOutputFile::SetSyncFunction([fault](int fd) {
        if (FileNameOf(fd).find(".recovery.") != std::string::npos) {
            CutShort(fd);
            fault();
        }
        return ::fsync(fd);
    });
    end();
}

// Regression: a fault inside the writing of the recovery file ended the program at once, but
// stderr said only "Ended by SIGSEGV (a bad memory access)." (nothing at all of the SIGTERM that
// began the ending): nothing said that the unsaved changes were not kept. It is said, on stderr
// and in the debug file, with the ending that was being written and what cut it short; the next
// start removes what the cut write left.
TEST_F(RecoveryTest, AFaultInsideTheRecoverysWriteSaysThatTheChangesWereLost) {
    StartedProgram started;
    testsupport::FakeServices& fakes = started.fakes;
    app::MainFrame& frame = started.frame;
    const struct {
        const char* name;
        void (*end)();    // what begins the ending
        void (*fault)();  // what cuts the writing of its recovery file short
        int signal;       // that ends the program; 0: it exits with status
        int status;
        const char* first;  // what stderr said before
        const char* reason;
        const char* cause;
    } cases[] = {
        {"sigterm-fault", [] { ::raise(SIGTERM); }, [] { ::raise(SIGSEGV); }, SIGSEGV, 0,
         "dravonet: Ended by SIGTERM.\n", "Ended by SIGTERM", "SIGSEGV (a bad memory access)"},
        {"abort-fault", [] { std::abort(); }, [] { ::raise(SIGBUS); }, SIGBUS, 0,
         "dravonet: Ended by SIGABRT (abort).\n", "Ended by SIGABRT (abort)",
         "SIGBUS (a bad memory access)"},
        {"exit-terminate", [] { std::exit(3); }, [] { std::terminate(); }, SIGABRT, 0, "",
         "Ended by exit(3) in a library", "an exception that nothing caught"},
        {"sighup-exit", [] { ::raise(SIGHUP); }, [] { std::exit(2); }, 0, 2,
         "dravonet: Ended by SIGHUP.\n", "Ended by SIGHUP", "exit(2) in a library"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path document = work.Path() / (std::string(c.name) + ".preinput-kliven");
        const fs::path log = work.Path() / (std::string(c.name) + ".stderr");
        MakeChangedProblem(frame, document);
        const int status = EndInAChild(
            frame, log, [end = c.end, fault = c.fault] { EndWithAFaultInTheWriting(end, fault); });
        if (c.signal != 0)
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status;
        else
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == c.status) << status;
        const std::string lost = std::string(c.reason) + " with unsaved changes to " +
                                 document.string() + "; they could not be kept: " + c.cause +
                                 " ended the writing of the recovery file.\n";
        EXPECT_EQ(testsupport::ReadFile(log), std::string(c.first) + "dravonet: " + lost);
        EXPECT_NE(testsupport::ReadFile(Data() / "debug.out").find(lost), std::string::npos);
        // The next start offers nothing, and removes what the cut write left.
        frame.Doc().SetModifiedFlag(false);
        fakes.messageBoxes.requests.clear();
        EXPECT_FALSE(app::OfferRecoveryFile(frame));
        EXPECT_TRUE(fakes.messageBoxes.requests.empty());
        for (const auto& entry : fs::directory_iterator(work.Path()))
            EXPECT_EQ(entry.path().filename().string().find(".recovery"), std::string::npos)
                << entry.path();
    }
}

// Regression: where a fault ended the recovery's write, the ending wrote that the changes were
// lost to the debug file itself: a debug file on a home that stopped answering (here a full pipe
// that nobody reads) held the ending until the watchdog ended it, and said that the writing made
// no progress. The recovery was never listed, so the ending waits on nothing in the home: the
// line goes to the debug file from a process of its own, and the program ends by the fault at
// once.
TEST_F(RecoveryTest, ALossThatTheDebugFileDoesNotTakeDoesNotHoldTheEnding) {
    StartedProgram started;
    app::MainFrame& frame = started.frame;
    const fs::path document = work.Path() / "lost.preinput-kliven";
    const fs::path log = work.Path() / "lost.stderr";
    MakeChangedProblem(frame, document);
    const int status = EndInAChild(frame, log, [] {
        HangTheDebugFile();
        EndWithAFaultInTheWriting([] { ::raise(SIGTERM); }, [] { ::raise(SIGSEGV); });
    });
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGSEGV) << status;
    EXPECT_EQ(ProgramsWords(testsupport::ReadFile(log)),
              "dravonet: Ended by SIGTERM.\ndravonet: Ended by SIGTERM with unsaved changes to " +
                  document.string() +
                  "; they could not be kept: SIGSEGV (a bad memory access) ended the writing of "
                  "the recovery file.\n");
    frame.Doc().SetModifiedFlag(false);
}

// Regression: the line that a fault ended the recovery's write went to the debug file in three
// writes, and another instance's line landed inside it. It goes to stderr and to the debug file
// each by one write(2): the debug file's from a process of its own, which the ending does not
// wait for (none of its writes is this process's).
TEST_F(RecoveryTest, TheLineThatAFaultEndedTheRecoverysWriteGoesOutByOneWrite) {
    StartedProgram started;
    app::MainFrame& frame = started.frame;
    const fs::path document = work.Path() / "one-write.preinput-kliven";
    MakeChangedProblem(frame, document);
    ASSERT_GE(Cpp_FileIO::DebugFileDescriptor(), 0);
    const fs::path log = work.Path() / "one-write.stderr";
    const int savedStderr = ::dup(STDERR_FILENO);
    ASSERT_GE(savedStderr, 0);
    ::dup2(::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600), STDERR_FILENO);
    const std::size_t debugBefore = testsupport::ReadFile(Data() / "debug.out").size();
    // Said from inside the writing, as a fault's handler says it, once for each file counted.
    static std::vector<int> writes;
    writes.clear();
    Cpp_SafeOutputFile::SetSyncFunction([](int fd) {
        if (FileNameOf(fd).find(".recovery.") != std::string::npos && writes.empty()) {
            testsupport::InterposedFileCalls calls;
            for (const int counted :
                 {static_cast<int>(STDERR_FILENO), Cpp_FileIO::DebugFileDescriptor()}) {
                calls.CountWritesTo(counted);
                app::SayRecoveryLost("a test's fault");
                writes.push_back(calls.WriteCalls());
            }
        }
        return ::fsync(fd);
    });
    app::WriteRecoveryFile(frame.Doc(), "Ended by SIGTERM");
    ::dup2(savedStderr, STDERR_FILENO);
    ::close(savedStderr);
    EXPECT_EQ(writes, (std::vector<int>{1, 0}));
    const std::string lost = "Ended by SIGTERM with unsaved changes to " + document.string() +
                             "; they could not be kept: a test's fault ended the writing of the "
                             "recovery file.\n";
    EXPECT_EQ(testsupport::ReadFile(log), "dravonet: " + lost + "dravonet: " + lost);
    // Each whole, wherever the ending's own lines landed beside them.
    const std::string debug = DebugLinesSince(debugBefore, lost, 2);
    EXPECT_EQ(TimesAsLines(debug, lost), 2) << debug;
}

// A save of the document whose flush to the disk ends the program by end.
void EndInsideASave(const fs::path& document, void (*end)()) {
    Cpp_SafeOutputFile::SetSyncFunction([name = document.filename().string(), end](int fd) {
        if (InTheMainThread() && FileNameOf(fd).find(name) != std::string::npos &&
            FileNameOf(fd).find(".dravonet-save") != std::string::npos)
            end();
        return ::fsync(fd);
    });
    app::TheMainFrame()->Doc().OnSaveDocument(document);
}

// Regression: a fatal end or a lost display during a save left the save's temporary file beside
// the document; the next start that offered the recovery file instead of opening the document
// left it there. The ending removes it now, and so would the next start.
TEST_F(RecoveryTest, TheNextStartRemovesWhatASaveCutShortByTheEndingLeft) {
    StartedProgram started;
    testsupport::FakeServices& fakes = started.fakes;
    app::MainFrame& frame = started.frame;
    const struct {
        const char* name;
        void (*end)();
    } cases[] = {
        {"fault", [] { ::raise(SIGSEGV); }},
        {"display",
         [] {
             qWarning("The X11 connection broke (error 1). Did the X11 server die?");
             std::exit(1);
         }},
    };
    const auto leftovers = [this](const std::string& name) {
        int count = 0;
        for (const auto& entry : fs::directory_iterator(work.Path()))
            if (entry.path().filename().string().starts_with("." + name + ".preinput-kliven.") &&
                entry.path().extension() == ".dravonet-save")
                ++count;
        return count;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path document = work.Path() / (std::string(c.name) + ".preinput-kliven");
        const fs::path file = work.Path() / (std::string(c.name) + ".recovery.preinput-kliven");
        MakeChangedProblem(frame, document);
        EndInAChild(frame, work.Path() / (std::string(c.name) + ".stderr"),
                    [document, end = c.end] { EndInsideASave(document, end); });
        EXPECT_EQ(leftovers(c.name), 0);
        ExpectOfferedAndDeclined(frame, fakes, Question(document, file), document, file);
        EXPECT_EQ(leftovers(c.name), 0);
        EXPECT_FALSE(fs::exists(document));
    }
}

}  // namespace
}  // namespace recoverytest
