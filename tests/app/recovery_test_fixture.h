#pragma once
// What the tests of the recovery that an ending writes share (tests/app/recovery_*_test.cpp): the
// fixture RecoveryTest (a started program whose settings, data folder and documents are the
// test's own), the children of the started program that a test ends in one way or another and
// waits for, the texts the program says on stderr, the walk of recoveries over a file system that
// a test sets up, and real FUSE mounts. A new file of recovery tests includes this header, opens
// namespace recoverytest, and writes TEST_F(RecoveryTest, ...) there; its own helpers go into an
// unnamed namespace inside it, under names that no other recovery test file uses (the test
// files of a program are compiled together, eight in one translation unit).
//
// A forked child gets what it needs by capture: the helpers that start one take a
// std::function<void()> (a lambda that captures its case's values), run in the child after the
// fork, where the parent's memory is the child's own copy; nothing is handed over through a
// global.

#include "app/application.h"
#include "app/main_frame.h"
#include "support/fake_services.h"
#include "support/interposed_file_calls.h"
#include "support/patient_hand_over.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace recoverytest {

namespace fs = std::filesystem;

// An environment variable pointing into a folder of the test's own for its lifetime.
class ScopedFolderVariable {
public:
    explicit ScopedFolderVariable(const char* variable) : variable_(variable) {
        if (const char* old = std::getenv(variable_)) old_ = old, hadOld_ = true;
        setenv(variable_, dir_.Path().c_str(), 1);
    }
    ~ScopedFolderVariable() {
        if (hadOld_)
            setenv(variable_, old_.c_str(), 1);
        else
            unsetenv(variable_);
    }
    ScopedFolderVariable(const ScopedFolderVariable&) = delete;
    ScopedFolderVariable& operator=(const ScopedFolderVariable&) = delete;
    const fs::path& Path() const { return dir_.Path(); }

private:
    const char* variable_;
    testsupport::TempDir dir_;
    std::string old_;
    bool hadOld_ = false;
};

// A started program: the frame shown, with stand-in boxes and dialogs.
struct StartedProgram {
    StartedProgram() {
        frame.show();
        frame.InitialUpdate();
    }
    app::Application program{std::vector<std::string>{"dravonet"}};
    testsupport::FakeServices fakes;
    app::MainFrame& frame = program.Frame();
};

// What a file system answers the calls that put a file in place, lock, read or remove it (set on
// the calls of a process); empty: the real file system's answers.
using FileSystemAnswers = std::function<void(testsupport::InterposedFileCalls& calls)>;

// One end of the started program in a child process (below).
struct s_ChildEnd;

// The settings and data folder are the test's own (XDG_CONFIG_HOME, XDG_DATA_HOME), and so is
// the folder of its documents (work); the children of the test wait for their hand-over
// patiently. A test makes its StartedProgram itself.
class RecoveryTest : public ::testing::Test {
protected:
    void TearDown() override;
    // The example problem with one construction line more, unsaved, under the name given
    // (empty: untitled).
    void MakeChangedProblem(app::MainFrame& frame, const fs::path& name);
    // The program's data folder, where untitled recoveries, the listings (recovery/) and the
    // debug file (debug.out) go.
    fs::path Data() const { return data.Path() / "dravonet"; }
    // What the debug file holds past its first before bytes, once it holds the lines awaited
    // there, times over, each where a line begins (5 seconds at the most): lines that a process
    // of its own writes, which the ending does not wait for.
    std::string DebugLinesSince(std::size_t before, const std::string& awaited,
                                int times = 1) const;
    // How often lines (whole lines) stand in text where a line begins.
    static int TimesAsLines(const std::string& text, const std::string& lines);
    // A case named name: its document, its recovery file and the log of its stderr, and the text
    // a save writes of the example changed under that document, which it is now.
    struct s_Case {
        fs::path document;
        fs::path file;
        fs::path log;
        std::string saved;
    };
    s_Case MakeChangedCase(app::MainFrame& frame, const std::string& name);
    // The case's changed problem ended into its recovery file beside its document, and a new
    // problem in its place; saved is the text a save of the change writes.
    s_Case EndedIntoItsRecovery(app::MainFrame& frame, const std::string& name);
    // The program of the case went on, and its own exit(1) wrote the one recovery file, as a
    // save writes the problem, and said so.
    static void ExpectItsOwnExitWroteTheRecovery(int status, const s_Case& c);
    // One changed case per case given (MakeChangedCase under its name), each ended in a child of
    // its own by end(case) once all of them have started, their ends let go one at a time
    // (StartChildEnd, WaitForChildEnds): the cases made and their children's ends, in the order
    // of the cases. A child that could not be started fails the test at once.
    template <typename Cases, typename End>
    void EndChangedCasesInChildren(app::MainFrame& frame, const Cases& cases, const End& end,
                                   std::vector<s_Case>& runs, std::vector<s_ChildEnd>& children);
    // The changed problem of document (its folder made) written into its recovery file beside it
    // as the ending of SIGTERM writes it, and a new problem in its place; file is the recovery
    // file.
    void EndedIntoItsRecoveryBesideIt(app::MainFrame& frame, const fs::path& document,
                                      fs::path& file);
    // The changed problem of document, ended into its recovery and opened from it at the next
    // start, saved where the file system refuses the removal of that recovery (EBUSY, as a file
    // system that keeps an open file answers): the recovery, listed as replaced.
    fs::path SavedWhileItsRecoveryStays(app::MainFrame& frame, testsupport::FakeServices& fakes,
                                        const fs::path& document);
    // The question that offers the recovery file of the document (empty: untitled).
    std::string Question(const fs::path& document, const fs::path& file) const;
    // The next start offers each recovery file written (document, recovery file), in the order
    // of their names, the recoveries of one document together and the newest first, and each is
    // declined.
    void ExpectTheNextStartOffers(app::MainFrame& frame, testsupport::FakeServices& fakes,
                                  std::vector<std::pair<fs::path, fs::path>> written) const;

    // Walks the recoveries of the document name in folder over the file system given: a run
    // ended by SIGTERM with a change, the next two each open the recovery, change it further and
    // are ended so too, and the one after that opens it and saves it; each run is a child of the
    // started program, where the file system's answers are set. Every run leaves one listed
    // recovery that holds every change, and none is left once it is saved. exchanges: whether
    // the file system exchanges two files (the recovery opened is then written over in place).
    void WalkOfRecoveries(app::MainFrame& frame, testsupport::FakeServices& fakes,
                          const fs::path& folder, const std::string& name, bool exchanges,
                          const FileSystemAnswers& fileSystem = {});

    // No folder of the user's own in /var/tmp among the last places of a recovery
    // (platform::RecoveryLastFolders) unless a test sets one: nothing goes to the machine's.
    struct s_NoLocalRoot {
        s_NoLocalRoot() { setenv("DRAVONET_LOCAL_ROOT", "", 1); }
        ~s_NoLocalRoot() { unsetenv("DRAVONET_LOCAL_ROOT"); }
        s_NoLocalRoot(const s_NoLocalRoot&) = delete;
        s_NoLocalRoot& operator=(const s_NoLocalRoot&) = delete;
    } noLocalRoot;
    ScopedFolderVariable config{"XDG_CONFIG_HOME"};
    ScopedFolderVariable data{"XDG_DATA_HOME"};
    testsupport::TempDir work;
    // Its children's free main threads take their endings however busy the cores are.
    testsupport::PatientHandOver patient;
};

// The next start asks the question that offers the recovery file of the document; declined, it
// is said to stay.
void ExpectOfferedAndDeclined(app::MainFrame& frame, testsupport::FakeServices& fakes,
                              const std::string& question, const fs::path& document,
                              const fs::path& file);

// The least of the ending's faults waits 10 s, on any machine, before its end; an end that is not
// held takes a fraction of a second, the hand-over given up 2 s more, and on busy cores under the
// sanitizers some seconds more, yet less than this, timed from the moment the child's end is let
// go (EndGate), not from its start. The bound sits just below the faults' wait, to leave a busy
// machine all the room it can.
inline constexpr double kEndsAtOnce = 9.5;

// The texts the program says on stderr.
// What stderr says of the unsaved changes written to the recovery file.
std::string WrittenText(const fs::path& file);
// What stderr says of a place that did not take the recovery in the seconds it was waited for.
std::string NoAnswerText(const fs::path& folder, int seconds = 4);
// What stderr says of an end by the ending signal in the main thread that wrote file.
std::string EndedBySignalText(int signal, const fs::path& file);
// What stderr says first of an end by the fatal signal (SIGABRT, SIGSEGV, SIGBUS); empty for
// another.
std::string EndedText(int signal);
// What a start says of a recovery it cannot reach now.
std::string UnreachedText(const fs::path& document, const fs::path& file, const std::string& why);
// What the program said on stderr, without the notes of Qt's offscreen platform on the windows
// it shows ("This plugin does not support raise()").
std::string ProgramsWords(const std::string& said);
// A flush that never returns while the program lives: where a place's writer process of the
// program's calls it, that process ends (as it stands: its files stay) once the program has ended,
// so that a test leaves no process behind. Never returns.
[[noreturn]] void StallWhileTheProgramLives();

// In a child that is to end: the debug file becomes a pipe that is full and that nobody reads, as
// one on a home that stopped answering holds a write to it. The child ends with 5 where it cannot.
void HangTheDebugFile();
// The seconds since start.
double SecondsSince(std::chrono::steady_clock::time_point start);
// The seconds from start until the child's stderr (log) said all of said (it goes on ending
// meanwhile), or until limit has passed.
double SaidWithin(const fs::path& log, const std::string& said,
                  std::chrono::steady_clock::time_point start, double limit);

// The name (without its folder) of the file a descriptor of this process names; empty when there
// is none.
std::string FileNameOf(int fd);
// Writes the recovery of the frame's problem in a child, which is killed once the recovery's
// temporary file holds every byte, at its flush to the disk (before its rename); the child's
// process id, once it has ended.
pid_t KilledAfterTheLastByte(app::MainFrame& frame);
// Whether the calling thread is the process's main thread.
bool InTheMainThread();
// Whether another open file of the recovery would be refused its lock: the program still claims
// it.
bool ClaimedElsewhere(const fs::path& file);
// Writes into folder the example with interpolated pressures, its piezometric line, points and
// loads given for a second stage as well, as two-stages.preinput-kliven, and gives its path.
fs::path WriteTwoStageExample(const fs::path& folder);
// The recovery files that the listings in the data folder name, sorted.
std::vector<fs::path> ListedRecoveryFiles(const fs::path& data);
// The names of the files in the folders whose names hold ".recovery", sorted.
std::vector<std::string> RecoveryNamesIn(const std::vector<fs::path>& folders);

// The children of the started program. Each is a fork of the test program, with the program's
// ending handlers set up, its stderr in a log, and no core file; a test's unsaved problem at the
// fork is the child's.

// Starts a child process of the started program that ends by `end`, run once its event loop
// runs, with the program's ending handlers in place and its stderr in log; its process id.
// beforeHandlers, when given, runs in the child before the handlers are set up (the signals'
// actions the program starts with, say), before once they are.
pid_t ForkAnEndingChild(app::MainFrame& frame, const fs::path& log,
                        const std::function<void()>& beforeHandlers,
                        const std::function<void()>& before, const std::function<void()>& end);
// A child that ends by `end` as soon as its event loop runs (ForkAnEndingChild); its process id.
pid_t StartEndInAChild(app::MainFrame& frame, const fs::path& log, const std::function<void()>& end,
                       const std::function<void()>& beforeHandlers = {});
// The status of a child started so (a child that does not end within a minute is killed and
// fails the test).
int ChildStatus(pid_t pid);
// Ends a child process of the started program by `end` (StartEndInAChild); the child's status.
int EndInAChild(app::MainFrame& frame, const fs::path& log, const std::function<void()>& end,
                const std::function<void()>& beforeHandlers = {});

// One end of the started program in a child process: what the child does before its event loop
// (its threads, say) and what ends it, then its status, what it said on stderr and how long its
// end took, from the moment it was let go until the child was gone.
struct s_ChildEnd {
    pid_t pid = -1;
    fs::path log;
    int status = 0;
    double seconds = 0;
    std::string said;
};

// Holds the children's ends until the parent waits for them: the parent's work until then
// (starting the other children, seconds on busy cores under the sanitizers) and each child's own
// start must not count in the time of an end. It lets them go one at a time, whichever waits
// first; opened, or gone, it lets them all go.
class EndGate {
public:
    EndGate();
    ~EndGate();
    EndGate(const EndGate&) = delete;
    EndGate& operator=(const EndGate&) = delete;

    // In a child: until the parent lets it go or opens the gate.
    void WaitInChild() const;
    void LetOneGo();
    void Open();

private:
    int ends_[2] = {-1, -1};
};

// Starts a child of the started program whose end waits at the gate: before runs once the
// program's ending handlers are in place, beforeHandlers (when given) before they are (the
// signals' actions the program starts with, say).
s_ChildEnd StartChildEnd(app::MainFrame& frame, const EndGate& gate, const fs::path& log,
                         const std::function<void()>& before, const std::function<void()>& end,
                         const std::function<void()>& beforeHandlers = {});
// Lets the children go one at a time, each once the one before it has ended, so that the others'
// ends (a second each under the sanitizers, more where they wait out a hand-over together) never
// count in its time, and takes each one's end and its time from its let-go. None ended a minute
// after a let-go (a hang: no end is held that long): those left are killed, and the test fails.
void WaitForChildEnds(EndGate& gate, const std::vector<s_ChildEnd*>& children);

// Defined here, where the children's ends are known.
template <typename Cases, typename End>
void RecoveryTest::EndChangedCasesInChildren(app::MainFrame& frame, const Cases& cases,
                                             const End& end, std::vector<s_Case>& runs,
                                             std::vector<s_ChildEnd>& children) {
    EndGate gate;
    for (const auto& c : cases) {
        runs.push_back(MakeChangedCase(frame, c.name));
        children.push_back(StartChildEnd(frame, gate, runs.back().log, {}, [c, end] { end(c); }));
        ASSERT_GT(children.back().pid, 0);
    }
    std::vector<s_ChildEnd*> waited;
    for (s_ChildEnd& child : children) waited.push_back(&child);
    WaitForChildEnds(gate, waited);
}

// Whether the thread tid of this process waits in the system call number.
bool WaitsInSystemCall(pid_t tid, long number);

// In a child: the calls of this process answer as the file system given, for the rest of its
// life (nothing is set for an empty one).
void AnswerAsTheFileSystem(const FileSystemAnswers& fileSystem);
// What the runs of a walk of recoveries do in their children (RecoveryTest::WalkOfRecoveries),
// each with the calls answering as the file system given first.
// Ends the run with its change by SIGTERM.
void EndTheChangeBySigterm(const FileSystemAnswers& fileSystem);
// Opens the recovery offered (the answer is Yes), or ends the child with status 3.
app::MainFrame& OpenTheRecoveryOffered(const FileSystemAnswers& fileSystem);
// Opens the recovery offered, changes it by a line of its own (that of the run numbered run),
// writes what a save would write of it to changes, and ends by SIGTERM.
void OpenTheRecoveryChangeItAndEndBySigterm(const FileSystemAnswers& fileSystem, int run,
                                            const fs::path& changes);

// Mounts below on mount with bindfs for its lifetime (unmounted lazily, so that a failure leaves
// no mount behind); skipped where the machine has no FUSE or bindfs.
class BindfsMount {
public:
    BindfsMount(const fs::path& below, const fs::path& mount);
    ~BindfsMount() { Unmount(); }
    BindfsMount(const BindfsMount&) = delete;
    BindfsMount& operator=(const BindfsMount&) = delete;
    // Whether the machine has FUSE and bindfs.
    static bool Possible();
    // True once the mount is there.
    bool Mount();
    void Unmount();

private:
    fs::path below_;
    fs::path mount_;
};

// Whether folder is a mount point of this process's mount table.
bool MountedAt(const fs::path& folder);

// A FUSE server in the foreground, a child of the test (bindfs, rclone): its server can be
// stopped (SIGSTOP), as a server that stops answering or a dropped connection leaves a share,
// and let go on. Unmounted lazily with the object, its server killed (so that what it still
// sends to the folder below ends with it), and waited for.
class ServedShare {
public:
    ServedShare(const fs::path& mount, std::vector<std::string> command);
    ~ServedShare() { Unmount(); }
    ServedShare(const ServedShare&) = delete;
    ServedShare& operator=(const ServedShare&) = delete;

    // True once the mount is there; false where the server ended or did not mount in 20 s.
    bool Mount();
    void Stop() const;
    void GoOn() const;
    void Unmount();

private:
    fs::path mount_;
    std::vector<std::string> command_;
    pid_t pid_ = -1;
};

// Mounts below on mount with rclone for its lifetime, the folder itself as the remote (no
// configuration) and without rclone's cache (--vfs-cache-mode off, its default): there a read
// through a descriptor open for writing answers EPERM, renameat2's flags and hard links are
// refused, and a file is written out once its last descriptor is let go, after close has
// returned. rclone runs as a child of the test, with its output in log; the unmount ends it, and
// waits until it has ended (what it was writing out written); one that outlives the unmount is
// ended by its number. Skipped where the machine has no FUSE or no rclone.
class RcloneMount {
public:
    // options, when given, stand in place of "--vfs-cache-mode off" ("--vfs-cache-mode",
    // "writes", "--vfs-write-back", "5s": rclone's cache, which writes a file back to the remote
    // moments after it is closed, and shows it meanwhile with the times of its cache).
    RcloneMount(const fs::path& below, const fs::path& mount, const fs::path& log,
                std::vector<std::string> options = {"--vfs-cache-mode", "off"});
    ~RcloneMount() { Unmount(); }
    RcloneMount(const RcloneMount&) = delete;
    RcloneMount& operator=(const RcloneMount&) = delete;
    // Whether the machine has FUSE and rclone.
    static bool Possible();
    // True once the mount is there (within half a minute).
    bool Mount();
    void Unmount();

private:
    // The rclone on the PATH; empty when there is none.
    static std::string Program();
    // Whether the mount point is mounted (a mount point of /proc/self/mountinfo).
    bool Mounted() const;

    fs::path below_;
    fs::path mount_;
    fs::path log_;
    std::vector<std::string> options_;
    pid_t pid_ = -1;
};

}  // namespace recoverytest
