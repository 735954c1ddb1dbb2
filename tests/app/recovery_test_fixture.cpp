// What the tests of the recovery that an ending writes share (recovery_test_fixture.h).

#include "recovery_test_fixture.h"

#include "app/document.h"
#include "app/fatal_ending.h"
#include "app/main_frame.h"
#include "app/recovery_file.h"
#include "app/signal_ending.h"
#include "core/file_io.h"
#include "core/safe_output_file.h"
#include "editing/base/construction_items.h"
#include "platform/services.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace recoverytest {

namespace {

// Whether recovery file a is newer than b: written later, or at the same moment under a higher
// number.
bool NewerRecovery(const fs::path& a, const fs::path& b) {
    // A file that cannot be examined counts as the oldest there is; otherwise seconds and
    // nanoseconds are joined into one number, so that two recoveries written within the same
    // second still compare.
    const auto modified = [](const fs::path& file) {
        struct stat st {};
        if (::stat(file.c_str(), &st) != 0) return INT64_MIN;
        return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    };
    // The number is read from the stem, without the extension and its own dash: "a.recovery-2"
    // gives 2, while "a.recovery" has no dash and gives 1. In "my-slope.recovery" the text before
    // the dash does not end with ".recovery", so the dash belongs to the document's name and the
    // result is 1 too.
    const auto number = [](const fs::path& file) {
        const std::string stem = file.stem().string();
        const std::size_t dash = stem.rfind('-');
        return dash != std::string::npos && stem.substr(0, dash).ends_with(".recovery")
                   ? std::stol(stem.substr(dash + 1))
                   : 1L;
    };
    if (modified(a) != modified(b)) return modified(a) > modified(b);
    return number(a) > number(b);
}

// The last run of a walk of recoveries: opens the recovery offered and saves it.
void OpenTheRecoveryAndSaveIt(const FileSystemAnswers& fileSystem) {
    // The status tells the waiting test which step failed: 3 when no recovery was opened, 4 when
    // it was opened but not saved. A good save leaves the event loop, after which the child ends
    // with 0.
    if (!OpenTheRecoveryOffered(fileSystem).FileSave()) ::_exit(4);
    QCoreApplication::exit(0);
}

}  // namespace

void RecoveryTest::TearDown() {
    // The construction items and the state of the file functions are reached through free and
    // static functions, not through the fixture, so they would carry over into the next test of
    // the same process.
    DeleteAllConstructionItems();
    Cpp_FileIO::ResetForTests();
}

void RecoveryTest::MakeChangedProblem(app::MainFrame& frame, const fs::path& name) {
    const fs::path source = work.Path() / "source.preinput-kliven";
    // The example is copied once into the test's own folder and opened from there, so whatever a
    // read writes beside its input does not land among the examples.
    if (!fs::exists(source))
        fs::copy_file(testsupport::ExamplesDir() / "embankment.preinput-kliven", source);
    frame.Doc().SetModifiedFlag(false);
    // A failed assertion leaves only this function; the caller goes on, and its own comparisons
    // then run on whatever document is open.
    ASSERT_TRUE(frame.FileOpen(source));
    GetConstructionLineList().NewLine()->AddPoint(1.0, 2.0);
    // The document takes its name after it was read from the source, so nothing needs to exist
    // under that name. The flag is set last, since the document must count as changed when the
    // ending comes.
    frame.Doc().SetPathName(name);
    frame.Doc().SetModifiedFlag(true);
}

int RecoveryTest::TimesAsLines(const std::string& text, const std::string& lines) {
    int times = 0;
    // Only a match that begins a line counts: in "a\nba\na\n" the text "a\n" is found three times,
    // but the one after "b" is passed over, which gives 2. The search resumes one character on, so
    // overlapping matches are seen as well.
    for (std::size_t at = text.find(lines); at != std::string::npos; at = text.find(lines, at + 1))
        if (at == 0 || text[at - 1] == '\n') ++times;
    return times;
}

std::string RecoveryTest::DebugLinesSince(std::size_t before, const std::string& awaited,
                                          int times) const {
    std::string lines;
    // Polls for up to 50 times 0.1 seconds, about 5 seconds, because another process or thread may
    // still be writing. When the awaited lines do not come, the lines read last are returned all
    // the same, so the caller has to check them.
    for (int waited = 0; waited < 50; ++waited, ::usleep(100000)) {
        const std::string debug = testsupport::ReadFile(Data() / "debug.out");
        // A debug file that is no longer than it was before, or is missing a part, gives no lines;
        // substr would throw for a start beyond the end.
        lines = debug.size() > before ? debug.substr(before) : std::string();
        if (TimesAsLines(lines, awaited) >= times) break;
    }
    return lines;
}

RecoveryTest::s_Case RecoveryTest::MakeChangedCase(app::MainFrame& frame, const std::string& name) {
    s_Case c{work.Path() / (name + ".preinput-kliven"),
             work.Path() / (name + ".recovery.preinput-kliven"),
             work.Path() / (name + ".stderr"),
             {}};
    MakeChangedProblem(frame, c.document);
    fs::path asSaved;
    // The name is given without an extension, so the text is read back from the path that the save
    // reports in asSaved, not from the name passed in.
    EXPECT_TRUE(app::SavePreprocessorDataFile(work.Path() / (name + "-saved"),
                                              app::kDocumentExtension, asSaved));
    c.saved = testsupport::ReadFile(asSaved);
    // Set again after the save, so that the case is handed over as changed whatever the save did
    // with the flag.
    frame.Doc().SetModifiedFlag(true);
    return c;
}

RecoveryTest::s_Case RecoveryTest::EndedIntoItsRecovery(app::MainFrame& frame,
                                                        const std::string& name) {
    s_Case c{work.Path() / (name + ".preinput-kliven"),
             work.Path() / (name + ".recovery.preinput-kliven"),
             work.Path() / (name + ".stderr"),
             {}};
    MakeChangedProblem(frame, c.document);
    c.saved = app::SavedDocumentText();
    // The recovery is written in this very process, with the reason passed as text: no child and
    // no signal are needed where a test is only about what a later start does with the file.
    EXPECT_EQ(app::WriteRecoveryFile(frame.Doc(), "Ended by SIGTERM"), c.file);
    // With the flag cleared and a new document open, the frame stands as after a fresh start, and
    // the changes exist only in the recovery.
    frame.Doc().SetModifiedFlag(false);
    EXPECT_TRUE(frame.FileNew());
    return c;
}

void RecoveryTest::EndedIntoItsRecoveryBesideIt(app::MainFrame& frame, const fs::path& document,
                                                fs::path& file) {
    fs::create_directories(document.parent_path());
    MakeChangedProblem(frame, document);
    // The path is handed back through a parameter because the fatal assertions used here need a
    // function that returns void.
    file = app::WriteRecoveryFile(frame.Doc(), "Ended by SIGTERM");
    // For "x/a.preinput-kliven" this is "x/a.recovery.preinput-kliven", the same folder and
    // extension as the document's.
    ASSERT_EQ(file, document.parent_path() /
                        (document.stem().string() + ".recovery" + document.extension().string()));
    frame.Doc().SetModifiedFlag(false);
    ASSERT_TRUE(frame.FileNew());
}

void RecoveryTest::ExpectItsOwnExitWroteTheRecovery(int status, const s_Case& c) {
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    // The whole log is compared, without passing it through ProgramsWords, so one further line
    // from anywhere fails the check.
    EXPECT_EQ(testsupport::ReadFile(c.log),
              "dravonet: Ended by exit(1) in a library; the unsaved changes were written to "
              "the recovery file " +
                  c.file.string() + "; the next start offers them.\n");
    EXPECT_EQ(testsupport::ReadFile(c.file), c.saved);
}

std::string RecoveryTest::Question(const fs::path& document, const fs::path& file) const {
    // A document without a path appears under the name "Dravon". The doubled spaces are part of
    // the text, since the boxes are compared character by character.
    return "The program was ended with unsaved changes to " +
           (document.empty() ? std::string("Dravon") : document.string()) +
           ".  They were written to " + file.string() + ".  Open them now?";
}

void RecoveryTest::ExpectTheNextStartOffers(
    app::MainFrame& frame, testsupport::FakeServices& fakes,
    std::vector<std::pair<fs::path, fs::path>> written) const {
    frame.Doc().SetModifiedFlag(false);
    // Sorting by the recovery's path first fixes the order in which documents get their place
    // below, whatever order the caller listed them in.
    std::sort(written.begin(), written.end(),
              [](const auto& a, const auto& b) { return a.second < b.second; });
    // The recoveries of one document stand together where its first stands, the newest
    // first.
    std::map<fs::path, std::size_t> groups;
    // The size is taken before the insertion, so documents are numbered 0, 1, 2 as they first
    // appear, and a document met again keeps its number. With files a and c of document X and b of
    // document Y, X gets 0 and Y gets 1: both recoveries of X come before b, the newer of them
    // first.
    for (const auto& [document, file] : written) groups.emplace(document, groups.size());
    std::stable_sort(written.begin(), written.end(), [&groups](const auto& a, const auto& b) {
        if (groups[a.first] != groups[b.first]) return groups[a.first] < groups[b.first];
        return NewerRecovery(a.second, b.second);
    });
    std::vector<std::string> expected;
    for (const auto& [document, file] : written) {
        // Each recovery takes two answers, No to the offer and Ok to the notice that the file
        // stays, so the answers and the expected texts must be added in step.
        fakes.messageBoxes.answers.push_back(platform::BoxResult::No);
        fakes.messageBoxes.answers.push_back(platform::BoxResult::Ok);
        expected.push_back(Question(document, file));
        expected.push_back("The unsaved changes to " +
                           (document.empty() ? std::string("Dravon") : document.string()) +
                           " stay in " + file.string() + ".  They will not be offered again.");
    }
    EXPECT_FALSE(app::OfferRecoveryFile(frame));
    // The boxes shown earlier are not cleared here, unlike in ExpectOfferedAndDeclined, so a
    // caller that has already had boxes shown must clear them first.
    EXPECT_EQ(fakes.messageBoxes.Texts(), expected);
}

void RecoveryTest::WalkOfRecoveries(app::MainFrame& frame, testsupport::FakeServices& fakes,
                                    const fs::path& folder, const std::string& name, bool exchanges,
                                    const FileSystemAnswers& fileSystem) {
    const fs::path document = folder / (name + ".preinput-kliven");
    const fs::path first = folder / (name + ".recovery.preinput-kliven");
    const fs::path log = work.Path() / (name + ".stderr");
    // A child's changes to the document stay in its own copy of the memory, so it hands their text
    // to the test through this file.
    const fs::path changesFile = work.Path() / "changes";
    MakeChangedProblem(frame, document);
    const std::string oneChange = app::SavedDocumentText();
    // Only the child is ended; the test's own frame still holds the changed document afterwards,
    // which is why each later round starts with a cleared flag and a new document.
    int status = EndInAChild(frame, log, [fileSystem] { EndTheChangeBySigterm(fileSystem); });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(testsupport::ReadFile(log), EndedBySignalText(SIGTERM, first));
    EXPECT_EQ(ListedRecoveryFiles(Data()), std::vector<fs::path>{first});
    EXPECT_EQ(testsupport::ReadFile(first), oneChange);

    // Each next start opens it, changes it further and is ended: one recovery, listed, holds
    // every change, in the place of the one opened where the file system exchanges two files,
    // else under a name of its own beside it, the one opened gone.
    std::string changes = oneChange;
    for (int run = 2; run <= 3; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        // Without the exchange, run 2 must leave "name.recovery-2" and run 3 "name.recovery-3";
        // with it, both runs must leave the first name.
        const fs::path now =
            exchanges ? first
                      : folder / (name + ".recovery-" + std::to_string(run) + ".preinput-kliven");
        frame.Doc().SetModifiedFlag(false);
        ASSERT_TRUE(frame.FileNew());
        fakes.messageBoxes.requests.clear();
        // The answer is set before the fork, so the child inherits it and opens the recovery; the
        // list kept in the test is not used up by that.
        fakes.messageBoxes.answers = {platform::BoxResult::Yes};
        status = EndInAChild(frame, log, [fileSystem, run, changesFile] {
            OpenTheRecoveryChangeItAndEndBySigterm(fileSystem, run, changesFile);
        });
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_EQ(testsupport::ReadFile(log), EndedBySignalText(SIGTERM, now));
        const std::string more = testsupport::ReadFile(changesFile);
        // Makes sure that the run really added something; otherwise the comparison with the
        // recovery could hold without any new change.
        EXPECT_NE(more, changes);
        changes = more;
        EXPECT_EQ(ListedRecoveryFiles(Data()), std::vector<fs::path>{now});
        EXPECT_EQ(testsupport::ReadFile(now), changes);
        // The echo listing of the read stays with the recovery read.
        std::vector<std::string> left = {now.filename()};
        // RecoveryNamesIn sorts its names and ".preinput" sorts before ".preoutput", so the
        // listing has to be added second.
        if (exchanges) left.push_back(name + ".recovery.preoutput-kliven");
        EXPECT_EQ(RecoveryNamesIn({folder, Data()}), left);
    }

    // The start after that opens it and saves it: the document holds every change, and no
    // recovery is left or offered.
    fakes.messageBoxes.answers = {platform::BoxResult::Yes};
    status = EndInAChild(frame, log, [fileSystem] { OpenTheRecoveryAndSaveIt(fileSystem); });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(testsupport::ReadFile(document), changes);
    EXPECT_EQ(ListedRecoveryFiles(Data()), std::vector<fs::path>{});
    EXPECT_EQ(RecoveryNamesIn({folder, Data()}), std::vector<std::string>{});
    fakes.messageBoxes.requests.clear();
    // The test process looks at the same folders that the child left behind, so an entry that the
    // save had not removed would show up here as a box.
    EXPECT_FALSE(app::OfferRecoveryFile(frame));
    EXPECT_TRUE(fakes.messageBoxes.requests.empty());
}

fs::path RecoveryTest::SavedWhileItsRecoveryStays(app::MainFrame& frame,
                                                  testsupport::FakeServices& fakes,
                                                  const fs::path& document) {
    MakeChangedProblem(frame, document);
    const fs::path busy = app::WriteRecoveryFile(frame.Doc(), "Ended by SIGTERM");
    EXPECT_EQ(busy, app::RecoveryFileFor(document));
    frame.Doc().SetModifiedFlag(false);
    EXPECT_TRUE(frame.FileNew());
    fakes.messageBoxes.answers = {platform::BoxResult::Yes};
    EXPECT_TRUE(app::OfferRecoveryFile(frame));
    // Set up only after the recovery has been written, offered and opened, so that of these steps
    // just the save meets the refused removal.
    testsupport::InterposedFileCalls calls;
    calls.RefuseUnlink(EBUSY, false, busy);
    // The save has to succeed although the recovery cannot be removed; a later start then finds a
    // recovery whose changes the document already holds.
    EXPECT_TRUE(frame.FileSave());
    EXPECT_TRUE(fs::exists(busy));
    return busy;
}

void ExpectOfferedAndDeclined(app::MainFrame& frame, testsupport::FakeServices& fakes,
                              const std::string& question, const fs::path& document,
                              const fs::path& file) {
    frame.Doc().SetModifiedFlag(false);
    fakes.messageBoxes.requests.clear();
    // The answers are replaced, not added to, so leftovers of an earlier step cannot answer these
    // two boxes.
    fakes.messageBoxes.answers = {platform::BoxResult::No, platform::BoxResult::Ok};
    EXPECT_FALSE(app::OfferRecoveryFile(frame));
    EXPECT_EQ(fakes.messageBoxes.Texts(),
              (std::vector<std::string>{question, "The unsaved changes to " + document.string() +
                                                      " stay in " + file.string() +
                                                      ".  They will not be offered again."}));
}

std::string WrittenText(const fs::path& file) {
    return "dravonet: the unsaved changes were written to the recovery file " + file.string() +
           "; the next start offers them.\n";
}

std::string NoAnswerText(const fs::path& folder, int seconds) {
    return "dravonet: the folder " + folder.string() + " did not take the recovery file within " +
           std::to_string(seconds) +
           " seconds (a share that does not answer, or a slow one); the next place takes it.\n";
}

std::string EndedBySignalText(int signal, const fs::path& file) {
    // sigabbrev_np gives the name without its prefix, "TERM" for SIGTERM, and null for a number
    // that is no signal, which a string cannot be built from; pass real signals only.
    return "dravonet: Ended by SIG" + std::string(::sigabbrev_np(signal)) + ".\n" +
           WrittenText(file);
}

std::string EndedText(int signal) {
    switch (signal) {
    case SIGABRT: return "dravonet: Ended by SIGABRT (abort).\n";
    case SIGSEGV: return "dravonet: Ended by SIGSEGV (a bad memory access).\n";
    case SIGBUS: return "dravonet: Ended by SIGBUS (a bad memory access).\n";
    // A signal without a line of its own gives an empty text, so a test of another fatal signal
    // needs its case added here first.
    default: return "";
    }
}

std::string UnreachedText(const fs::path& document, const fs::path& file, const std::string& why) {
    return "The recovery of " + document.string() + " in " + file.string() +
           " could not be reached (" + why + "); it stays listed, and a later start offers it.";
}

std::string ProgramsWords(const std::string& said) {
    std::istringstream lines(said);
    std::string words;
    // Drops the lines that Qt's platform plugin writes to stderr about itself. Every line kept
    // gets a newline, also a last one that had none, so a missing final newline goes unnoticed.
    for (std::string line; std::getline(lines, line);)
        if (!line.starts_with("This plugin does not support ")) words += line + "\n";
    return words;
}

// The kernel gives an orphaned process a new parent, so a changed parent number means that the old
// parent has ended. The check runs every 0.1 seconds, and the process then exits without running
// any cleanup.
void StallWhileTheProgramLives() {
    // In the program's own threads the parent is the test, which outlives the program: this
    // waits until the program is ended. A writer process's parent is the program itself.
    const pid_t parent = ::getppid();
    while (::getppid() == parent) ::usleep(100000);
    ::_exit(0);
}

void HangTheDebugFile() {
    int ends[2];
    // Status 5 marks a failed preparation: the debug file must already be open, since it is its
    // descriptor that is replaced below.
    if (Cpp_FileIO::DebugFileDescriptor() < 0 || ::pipe(ends) != 0) ::_exit(5);
    ::fcntl(ends[1], F_SETFL, O_NONBLOCK);
    const std::string block(4096, 'x');
    // The pipe is filled while writes do not block, so the loop ends when there is no more room;
    // blocking is then restored, and the next write to the debug file waits. The reading end stays
    // open on purpose: were it closed, that write would fail instead of waiting.
    while (::write(ends[1], block.data(), block.size()) > 0) {}
    ::fcntl(ends[1], F_SETFL, 0);
    ::dup2(ends[1], Cpp_FileIO::DebugFileDescriptor());
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double SaidWithin(const fs::path& log, const std::string& said,
                  std::chrono::steady_clock::time_point start, double limit) {
    // Returns as soon as the log holds exactly the expected words. If it never does, the result is
    // at least the limit, so callers can judge by the number alone.
    while (SecondsSince(start) < limit && ProgramsWords(testsupport::ReadFile(log)) != said)
        ::usleep(50000);
    return SecondsSince(start);
}

pid_t KilledAfterTheLastByte(app::MainFrame& frame) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The replaced sync function exists only in the child. It ends the child when the file to
        // be synced has the recovery's name followed by a dot and more, the name it bears while
        // being written: the bytes are there, but no later step has run. Other files are synced as
        // usual.
        Cpp_SafeOutputFile::SetSyncFunction([](int fd) {
            if (FileNameOf(fd).find(".recovery.preinput-kliven.") != std::string::npos)
                ::raise(SIGKILL);
            return ::fsync(fd);
        });
        app::WriteRecoveryFile(frame.Doc(), "Ended by SIGTERM");
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Fails as well when no such file was ever synced, because the child then exits with 0. The
    // process has been waited for, so the number returned belongs to a program that has ended.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    return pid;
}

std::string FileNameOf(int fd) {
    std::error_code ec;
    // Linux shows each open descriptor as a link to its file. If the link cannot be read the name
    // is empty, which matches no file a caller looks for.
    return fs::read_symlink("/proc/self/fd/" + std::to_string(fd), ec).filename().string();
}

// On Linux the first thread's number equals that of the process; other threads have numbers of
// their own.
bool InTheMainThread() { return ::gettid() == ::getpid(); }

bool ClaimedElsewhere(const fs::path& file) {
    const int other = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (other < 0) return false;
    // A flock lock belongs to the opening of the file, not to the process, so this fresh opening
    // is refused even when the claim is held by the test itself. If the lock is granted, the close
    // below gives it up again at once.
    const bool refused = ::flock(other, LOCK_EX | LOCK_NB) != 0;
    ::close(other);
    return refused;
}

fs::path WriteTwoStageExample(const fs::path& folder) {
    std::string text = testsupport::ReadFile(testsupport::ExamplesDir() /
                                             "interpolated_pressures.preinput-kliven");
    const std::size_t from = text.find("PIEzometric line data follow -");
    const std::size_t to = text.find("REInforcement line data follow -");
    const std::size_t analysis = text.find("ANAlysis/computation data follow");
    EXPECT_TRUE(from != std::string::npos && to != std::string::npos &&
                analysis != std::string::npos);
    // The expectation above records the failure but does not leave the function; the empty path
    // tells the caller to stop before opening it.
    if (from == std::string::npos || to == std::string::npos || analysis == std::string::npos)
        return {};
    // The second stage repeats the piezometric line data, the text from its heading up to the
    // reinforcement heading, and must stand ahead of the analysis data. The piece is copied before
    // the insertion moves anything, so the three positions are still right.
    text.insert(analysis, "SECond stage input data\n" + text.substr(from, to - from));
    const fs::path source = folder / "two-stages.preinput-kliven";
    testsupport::WriteFile(source, text);
    return source;
}

std::vector<fs::path> ListedRecoveryFiles(const fs::path& data) {
    std::vector<fs::path> files;
    std::error_code ec;
    // Errors go into ec instead of being thrown: a missing folder, as before any recovery was
    // listed, gives an empty list.
    for (fs::directory_iterator it(data / "recovery", ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".recovery-entry")
            for (std::istringstream lines(testsupport::ReadFile(it->path())); !lines.eof();) {
                std::string line;
                std::getline(lines, line);
                // The path is what follows the five characters of "File="; other lines of the
                // entry are passed over.
                if (line.starts_with("File=")) files.emplace_back(line.substr(5));
            }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> RecoveryNamesIn(const std::vector<fs::path>& folders) {
    std::vector<std::string> names;
    for (const fs::path& folder : folders)
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().find(".recovery") != std::string::npos)
                names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

pid_t ForkAnEndingChild(app::MainFrame& frame, const fs::path& log,
                        const std::function<void()>& beforeHandlers,
                        const std::function<void()>& before, const std::function<void()>& end) {
    // The child is a copy of the test with its open document, but only the calling thread goes on
    // in it. The order from here matters: stderr goes to the log, signals return to their
    // defaults, the handlers are installed, and the ending comes last, from the event loop.
    const pid_t pid = ::fork();
    if (pid < 0) {
        ADD_FAILURE() << "no child process";
        return -1;
    }
    if (pid == 0) {
        // Many cases end by a fatal signal on purpose; without this limit each could leave a core
        // file.
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        ::dup2(::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
        // Nothing is painted: the threads that paint stayed with the parent.
        frame.hide();
        // A fatal signal ends the program itself, not a sanitizer's report, and an ending signal
        // is caught whatever the test program inherited (nohup, a background job).
        testsupport::DefaultSignals(app::kFatalSignals);
        testsupport::DefaultSignals(app::kEndingSignals);
        // Runs before the handlers are installed, for what must already be in place when they are
        // set up; the other hook, before, runs once they are active.
        if (beforeHandlers) beforeHandlers();
        app::SignalEnding ending(&frame);
        app::FatalEnding fatal(&frame);
        if (before) before();
        // A timer of zero fires only when the event loop runs, so the ending meets the program as
        // in normal use. If the loop returns, the child leaves by _exit, which runs no destructors
        // and does not flush the buffers copied from the test.
        QTimer::singleShot(0, end);
        QApplication::exec();
        ::_exit(0);
    }
    return pid;
}

pid_t StartEndInAChild(app::MainFrame& frame, const fs::path& log, const std::function<void()>& end,
                       const std::function<void()>& beforeHandlers) {
    return ForkAnEndingChild(frame, log, beforeHandlers, {}, end);
}

int ChildStatus(pid_t pid) {
    if (pid < 0) return -1;
    int status = 0;
    // Waits at most 600 times 0.1 seconds, one minute, so that a hanging child fails its test and
    // does not stop the whole run.
    for (int waited = 0; ::waitpid(pid, &status, WNOHANG) == 0 && waited < 600; ++waited)
        ::usleep(100000);
    // A child that was waited for no longer exists and this call fails; if it succeeds, the time
    // ran out with the child still there, and it is killed and reported.
    if (::kill(pid, 0) == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        ADD_FAILURE() << "the child did not end";
    }
    return status;
}

int EndInAChild(app::MainFrame& frame, const fs::path& log, const std::function<void()>& end,
                const std::function<void()>& beforeHandlers) {
    return ChildStatus(StartEndInAChild(frame, log, end, beforeHandlers));
}

EndGate::EndGate() {
    // With no pipe both ends are -1: the reads in the children then fail at once, so they do not
    // wait, and LetOneGo and Open do nothing.
    if (::pipe(ends_) != 0) ends_[0] = ends_[1] = -1;
}

EndGate::~EndGate() {
    // Closing the writing end first lets go any child still waiting, so none is left behind when a
    // test stops early.
    Open();
    if (ends_[0] >= 0) ::close(ends_[0]);
}

// The child first closes its own copy of the writing end. The end of the pipe is seen only when no
// writer is left, so a copy kept here would make the child wait for ever after Open. A byte read
// and the end of the pipe both let it go on.
void EndGate::WaitInChild() const {
    ::close(ends_[1]);
    char byte = 0;
    while (::read(ends_[0], &byte, 1) < 0 && errno == EINTR) {}
}

void EndGate::LetOneGo() {
    const char byte = 1;
    // One byte is taken by one child, whichever reads first. If it cannot be written, all are let
    // go, which is better than leaving them waiting.
    if (ends_[1] >= 0 && ::write(ends_[1], &byte, 1) != 1) Open();
}

void EndGate::Open() {
    if (ends_[1] >= 0) ::close(ends_[1]);
    ends_[1] = -1;
}

s_ChildEnd StartChildEnd(app::MainFrame& frame, const EndGate& gate, const fs::path& log,
                         const std::function<void()>& before, const std::function<void()>& end,
                         const std::function<void()>& beforeHandlers) {
    s_ChildEnd child;
    child.log = log;
    // The preparation in before runs as soon as the child starts, side by side with that of other
    // children; only the ending waits at the gate, so the time measured later leaves the
    // preparation out.
    child.pid = ForkAnEndingChild(frame, log, beforeHandlers, before, [&gate, end] {
        gate.WaitInChild();
        end();
    });
    return child;
}

void WaitForChildEnds(EndGate& gate, const std::vector<s_ChildEnd*>& children) {
    using Clock = std::chrono::steady_clock;
    // A list of its own, from which ended children are struck; the results go through the pointers
    // into the caller's objects, which must not move meanwhile.
    std::vector<s_ChildEnd*> left = children;
    auto released = Clock::now();
    while (!left.empty()) {
        gate.LetOneGo();
        // Taken anew for each child let go, so a child's seconds count from its own release and
        // not from the start of the wait.
        released = Clock::now();
        const auto taken = [&](s_ChildEnd& child) {
            child.seconds = std::chrono::duration<double>(Clock::now() - released).count();
            child.said = testsupport::ReadFile(child.log);
        };
        // The child let go (whichever took the gate's byte), or one that ended before it was let
        // go.
        auto ended = left.end();
        while (ended == left.end()) {
            ended = std::find_if(left.begin(), left.end(), [](s_ChildEnd* child) {
                // A child that was never started, or that can no longer be waited for, counts as
                // ended, so it cannot hold up the loop.
                return child->pid <= 0 || ::waitpid(child->pid, &child->status, WNOHANG) != 0;
            });
            if (ended != left.end()) break;
            // After a minute without an ending every child still listed is killed, waited for and
            // reported, so none outlives the test, and their logs are still read for the failure
            // message.
            if (Clock::now() - released > std::chrono::seconds(60)) {
                for (s_ChildEnd* child : left) {
                    if (child->pid <= 0) continue;
                    ::kill(child->pid, SIGKILL);
                    ::waitpid(child->pid, &child->status, 0);
                    taken(*child);
                    ADD_FAILURE() << child->log << ": the child did not end within a minute";
                }
                return;
            }
            ::usleep(5000);
        }
        taken(**ended);
        left.erase(ended);
    }
}

bool WaitsInSystemCall(pid_t tid, long number) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/self/task/%d/syscall", static_cast<int>(tid));
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char text[32] = {};
    const ssize_t n = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    // For a thread waiting in the kernel this file begins with the number of the system call,
    // followed by its arguments, so the first number is enough. A thread that has ended has no
    // such file and gives false.
    return n > 0 && std::strtol(text, nullptr, 10) == number;
}

void AnswerAsTheFileSystem(const FileSystemAnswers& fileSystem) {
    // Static, so the changed answers stay in force after this returns, through the ending itself.
    // That suits a child, which ends soon after; called in the test process they would last into
    // later tests.
    static testsupport::InterposedFileCalls calls;
    if (fileSystem) fileSystem(calls);
}

void EndTheChangeBySigterm(const FileSystemAnswers& fileSystem) {
    AnswerAsTheFileSystem(fileSystem);
    ::raise(SIGTERM);
}

app::MainFrame& OpenTheRecoveryOffered(const FileSystemAnswers& fileSystem) {
    AnswerAsTheFileSystem(fileSystem);
    Cpp_FileIO::OpenDebugFile();
    app::MainFrame& frame = *app::TheMainFrame();
    // Status 3 says that no recovery was opened; going on would change and save an empty document
    // and blur the cause.
    if (!app::OfferRecoveryFile(frame)) ::_exit(3);
    return frame;
}

void OpenTheRecoveryChangeItAndEndBySigterm(const FileSystemAnswers& fileSystem, int run,
                                            const fs::path& changes) {
    app::MainFrame& frame = OpenTheRecoveryOffered(fileSystem);
    // The place depends on the run, x = 60 for run 2 and x = 90 for run 3, so each run adds a
    // point that the earlier ones did not.
    GetConstructionLineList().NewLine()->AddPoint(30.0 * run, 40.0);
    frame.Doc().SetModifiedFlag(true);
    // Written before the signal, since nothing in this function runs after the ending; it is the
    // text that the recovery must then hold.
    testsupport::WriteFile(changes, app::SavedDocumentText());
    ::raise(SIGTERM);
}

BindfsMount::BindfsMount(const fs::path& below, const fs::path& mount)
    : below_(below), mount_(mount) {
    fs::create_directories(below);
    fs::create_directories(mount);
}

bool BindfsMount::Possible() {
    return fs::exists("/dev/fuse") && std::system("command -v bindfs >/dev/null 2>&1") == 0;
}

bool BindfsMount::Mount() {
    const std::string command =
        "bindfs '" + below_.string() + "' '" + mount_.string() + "' 2>/dev/null";
    // bindfs goes to the background once the folder is mounted, so a status of 0 means that the
    // mount is ready for use. The quotes keep a path with spaces together; the path must not
    // contain a single quote.
    return std::system(command.c_str()) == 0;
}

void BindfsMount::Unmount() {
    // The lazy forms detach the folder even while a file in it is still open, as after a child
    // that was killed; the second command is tried only when the first fails.
    const std::string command = "fusermount3 -uz '" + mount_.string() +
                                "' 2>/dev/null || umount -l '" + mount_.string() + "' 2>/dev/null";
    [[maybe_unused]] const int status = std::system(command.c_str());
}

RcloneMount::RcloneMount(const fs::path& below, const fs::path& mount, const fs::path& log,
                         std::vector<std::string> options)
    : below_(below), mount_(mount), log_(log), options_(std::move(options)) {
    fs::create_directories(below);
    fs::create_directories(mount);
}

bool RcloneMount::Possible() { return fs::exists("/dev/fuse") && !Program().empty(); }

bool RcloneMount::Mount() {
    const std::string program = Program();
    // A running mount is not replaced, since its process number would be lost and nobody could end
    // or wait for it.
    if (program.empty() || pid_ > 0) return false;
    // Its own cache folder, gone with the test's.
    const std::string cache = (log_.parent_path() / "rclone-cache").string();
    // Holds bare pointers into the paths, the options and the local strings, which all outlive the
    // start; the null added at the end is what execv needs to find the last argument.
    std::vector<const char*> arguments = {"rclone",       "mount",       below_.c_str(),
                                          mount_.c_str(), "--cache-dir", cache.c_str()};
    for (const std::string& option : options_) arguments.push_back(option.c_str());
    arguments.push_back(nullptr);
    const int log = ::open(log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    pid_ = ::fork();
    if (pid_ == 0) {
        // Ended with the test, should the test end first; its signals as a shell's.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        sigset_t none;
        ::sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        // A blocked or ignored signal stays so across execv, and rclone could then not be ended by
        // the SIGTERM that Unmount falls back on.
        for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGPIPE}) ::signal(signal, SIG_DFL);
        if (log >= 0) {
            ::dup2(log, STDOUT_FILENO);
            ::dup2(log, STDERR_FILENO);
        }
        ::execv(program.c_str(), const_cast<char* const*>(arguments.data()));
        ::_exit(127);
    }
    if (log >= 0) ::close(log);
    if (pid_ < 0) return false;
    // rclone stays in the foreground as a child, so its start gives no status to wait for: the
    // mount is looked for every 0.1 seconds, for up to 30 seconds.
    for (int waited = 0; waited < 300; ++waited) {
        if (Mounted()) return true;
        if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
            // The process has been waited for, so its number may go to another one; with -1 a
            // later Unmount does nothing.
            pid_ = -1;
            return false;
        }
        ::usleep(100000);
    }
    Unmount();
    return false;
}

void RcloneMount::Unmount() {
    if (pid_ <= 0) return;
    const std::string quoted = "'" + mount_.string() + "'";
    // A plain unmount is tried first, so that rclone can finish its work and end by itself; the
    // lazy form follows only when all three commands fail, for instance while a file is still
    // open.
    if (std::system(("fusermount -u " + quoted + " 2>/dev/null || fusermount3 -u " + quoted +
                     " 2>/dev/null || umount " + quoted + " 2>/dev/null")
                        .c_str()) != 0) {
        [[maybe_unused]] const int lazy = std::system(
            ("fusermount -uz " + quoted + " 2>/dev/null || umount -l " + quoted + " 2>/dev/null")
                .c_str());
    }
    int status = 0;
    for (int waited = 0; waited < 300 && ::waitpid(pid_, &status, WNOHANG) == 0; ++waited)
        ::usleep(100000);
    // Succeeds only if the 30 seconds passed without the process being waited for; it is then
    // asked to end and waited for without a limit.
    if (::kill(pid_, 0) == 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, &status, 0);
    }
    pid_ = -1;
}

std::string RcloneMount::Program() {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        // An empty entry in PATH stands for the current folder, as it does for a shell. The first
        // folder with a file that may be executed wins.
        const fs::path program = fs::path(folder.empty() ? "." : folder) / "rclone";
        if (::access(program.c_str(), X_OK) == 0) return program.string();
    }
    return {};
}

bool RcloneMount::Mounted() const { return MountedAt(mount_); }

bool MountedAt(const fs::path& folder) {
    std::ifstream mounts("/proc/self/mountinfo");
    for (std::string line; std::getline(mounts, line);) {
        std::istringstream fields(line);
        std::string id, parent, device, root, point;
        // The mount point is the fifth field: in "40 25 0:50 / /tmp/share rw" it is "/tmp/share".
        // It is compared as text, so the folder must be given as the kernel writes it, absolute
        // and with links resolved.
        if (fields >> id >> parent >> device >> root >> point && point == folder.string())
            return true;
    }
    return false;
}

ServedShare::ServedShare(const fs::path& mount, std::vector<std::string> command)
    : mount_(mount), command_(std::move(command)) {
    fs::create_directories(mount);
}

bool ServedShare::Mount() {
    std::vector<char*> arguments;
    // The pointers lead into command_ itself, which therefore must not change before the child has
    // started the program.
    for (std::string& argument : command_) arguments.push_back(argument.data());
    arguments.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execvp(arguments[0], arguments.data());
        ::_exit(127);
    }
    // Allows 20 seconds. When they run out the process is still running and pid_ keeps its number,
    // so Unmount is needed after a failed Mount too.
    for (int waited = 0; pid_ > 0 && waited < 200; ++waited) {
        if (MountedAt(mount_)) return true;
        if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            return false;
        }
        ::usleep(100000);
    }
    return false;
}

// A stopped server leaves the folder mounted but answers nothing, so calls that need it wait until
// GoOn. Call either only while the server runs: with pid_ at -1, kill would address every process
// the user may signal.
void ServedShare::Stop() const { ::kill(pid_, SIGSTOP); }

void ServedShare::GoOn() const { ::kill(pid_, SIGCONT); }

// SIGKILL ends the server even while it is stopped, where a gentler signal would wait for GoOn.
// The server goes first and the folder is detached after it, lazily, since no one is left to
// answer for the mount.
void ServedShare::Unmount() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
    const std::string quoted = "'" + mount_.string() + "'";
    [[maybe_unused]] const int status = std::system(
        ("fusermount3 -uz " + quoted + " 2>/dev/null || umount -l " + quoted + " 2>/dev/null")
            .c_str());
}

}  // namespace recoverytest
