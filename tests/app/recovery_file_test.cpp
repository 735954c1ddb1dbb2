// Recovery files of a program ended by a signal: where they go, how each one left is found and
// offered at the next start, and when they are removed.

#include "app/application.h"
#include "app/document.h"
#include "app/ending_memory.h"
#include "app/fatal_ending.h"
#include "app/main_frame.h"
#include "app/read_ending.h"
#include "app/recovery_file.h"
#include "app/signal_ending.h"
#include "core/file_io.h"
#include "core/safe_output_file.h"
#include "editing/base/construction_items.h"
#include "model/data_sets.h"
#include "model/subsystem_registration.h"
#include "model/writer.h"
#include "platform/ending_state.h"
#include "platform/files_in_progress.h"
#include "platform/qt/modal_driver.h"
#include "platform/qt/qt_message_boxes.h"
#include "platform/services.h"
#include "platform/state_reset.h"
#include "porepressure/interpolation_data.h"
#include "registry/block_writers.h"
#include "support/fake_services.h"
#include "support/interposed_file_calls.h"
#include "support/patient_hand_over.h"
#include "support/run_as_user.h"
#include "support/test_support.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSocketNotifier>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <err.h>
#include <error.h>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <malloc.h>
#include <map>
#include <poll.h>
#include <pthread.h>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Whether recovery file a is newer than b: written later, or at the same moment under a higher
// number.
bool NewerRecovery(const fs::path& a, const fs::path& b) {
    const auto modified = [](const fs::path& file) {
        struct stat st {};
        if (::stat(file.c_str(), &st) != 0) return INT64_MIN;
        return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    };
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

// A started program (frame shown, stand-in boxes and dialogs) whose settings and data folder
// are the test's own.
class RecoveryTest : public ::testing::Test {
protected:
    void TearDown() override {
        DeleteAllConstructionItems();
        Cpp_FileIO::ResetForTests();
    }
    // The example problem with one construction line more, unsaved, under the name given
    // (empty: untitled).
    void MakeChangedProblem(app::MainFrame& frame, const fs::path& name) {
        const fs::path source = work.Path() / "source.preinput-kliven";
        if (!fs::exists(source))
            fs::copy_file(testsupport::ExamplesDir() / "embankment.preinput-kliven", source);
        frame.Doc().SetModifiedFlag(false);
        ASSERT_TRUE(frame.FileOpen(source));
        GetConstructionLineList().NewLine()->AddPoint(1.0, 2.0);
        frame.Doc().SetPathName(name);
        frame.Doc().SetModifiedFlag(true);
    }
    fs::path Data() const { return data.Path() / "dravonet"; }
    // A case named name: its document, its recovery file and the log of its stderr, and the text
    // a save writes of the example changed under that document, which it is now.
    struct s_Case {
        fs::path document;
        fs::path file;
        fs::path log;
        std::string saved;
    };
    s_Case MakeChangedCase(app::MainFrame& frame, const std::string& name) {
        s_Case c{work.Path() / (name + ".preinput-kliven"),
                 work.Path() / (name + ".recovery.preinput-kliven"),
                 work.Path() / (name + ".stderr"),
                 {}};
        MakeChangedProblem(frame, c.document);
        fs::path asSaved;
        EXPECT_TRUE(app::SavePreprocessorDataFile(work.Path() / (name + "-saved"),
                                                  app::kDocumentExtension, asSaved));
        c.saved = testsupport::ReadFile(asSaved);
        frame.Doc().SetModifiedFlag(true);
        return c;
    }
    // The program of the case went on, and its own exit(1) wrote the one recovery file, as a
    // save writes the problem, and said so.
    static void ExpectItsOwnExitWroteTheRecovery(int status, const s_Case& c) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
        EXPECT_EQ(testsupport::ReadFile(c.log),
                  "dravonet: Ended by exit(1) in a library; the unsaved changes were written to "
                  "the recovery file " +
                      c.file.string() + "; the next start offers them.\n");
        EXPECT_EQ(testsupport::ReadFile(c.file), c.saved);
    }
    std::string Question(const fs::path& document, const fs::path& file) const {
        return "The program was ended with unsaved changes to " +
               (document.empty() ? std::string("Dravon") : document.string()) +
               ".  They were written to " + file.string() + ".  Open them now?";
    }
    // The next start offers each recovery file written, in the order of their names, and each
    // is declined.
    void ExpectTheNextStartOffers(app::MainFrame& frame, testsupport::FakeServices& fakes,
                                  std::vector<std::pair<fs::path, fs::path>> written) const {
        frame.Doc().SetModifiedFlag(false);
        std::sort(written.begin(), written.end(),
                  [](const auto& a, const auto& b) { return a.second < b.second; });
        // The recoveries of one document stand together where its first stands, the newest
        // first.
        std::map<fs::path, std::size_t> groups;
        for (const auto& [document, file] : written) groups.emplace(document, groups.size());
        std::stable_sort(written.begin(), written.end(), [&groups](const auto& a, const auto& b) {
            if (groups[a.first] != groups[b.first]) return groups[a.first] < groups[b.first];
            return NewerRecovery(a.second, b.second);
        });
        std::vector<std::string> expected;
        for (const auto& [document, file] : written) {
            fakes.messageBoxes.answers.push_back(platform::BoxResult::No);
            fakes.messageBoxes.answers.push_back(platform::BoxResult::Ok);
            expected.push_back(Question(document, file));
            expected.push_back("The unsaved changes to " +
                               (document.empty() ? std::string("Dravon") : document.string()) +
                               " stay in " + file.string() + ".  They will not be offered again.");
        }
        EXPECT_FALSE(app::OfferRecoveryFile(frame));
        EXPECT_EQ(fakes.messageBoxes.Texts(), expected);
    }

    // Walks the recoveries of the document name in folder over the file system a test set up
    // (a walk of recoveries, below); exchanges: whether the file system exchanges two files.
    void WalkOfRecoveries(app::MainFrame& frame, testsupport::FakeServices& fakes,
                          const fs::path& folder, const std::string& name, bool exchanges);

    ScopedFolderVariable config{"XDG_CONFIG_HOME"};
    ScopedFolderVariable data{"XDG_DATA_HOME"};
    testsupport::TempDir work;
    // Its children's free main threads take their endings however busy the cores are.
    testsupport::PatientHandOver patient;
};

// A document name of 240 characters leaves no room for ".recovery" and the save's temporary
// name beside it: the problem goes to the data folder under a shortened name that the path
// makes unique, so two such documents of different folders keep their own recoveries.
TEST_F(RecoveryTest, ANameTooLongToStandBesideGoesToTheDataFolderShortenedAndUnique) {
    const std::string longName = std::string(224, 'n') + ".preinput-kliven";
    ASSERT_EQ(longName.size(), 240u);
    fs::create_directories(work.Path() / "a");
    fs::create_directories(work.Path() / "b");
    const fs::path first = work.Path() / "a" / longName;
    const fs::path second = work.Path() / "b" / longName;
    StartedProgram started;
    testsupport::FakeServices& fakes = started.fakes;
    app::MainFrame& frame = started.frame;

    std::vector<fs::path> written;
    for (const fs::path& document : {first, second}) {
        MakeChangedProblem(frame, document);
        written.push_back(app::WriteRecoveryFile(frame.Doc(), "Ended by SIGTERM"));
        ASSERT_FALSE(written.back().empty()) << document;
        EXPECT_EQ(written.back().parent_path(), Data());
        EXPECT_EQ(written.back(), app::RecoveryFileFor(document));
        const std::string name = written.back().filename().string();
        EXPECT_EQ(name.rfind(std::string(100, 'n') + "-", 0), 0u) << name;
        EXPECT_EQ(name.size(), 100u + 1 + 16 + std::string(".recovery.preinput-kliven").size());
        EXPECT_NE(testsupport::ReadFile(written.back()).find("CONstruction"), std::string::npos);
    }
    EXPECT_NE(written[0], written[1]);
    EXPECT_TRUE(fs::is_empty(work.Path() / "a"));

    // A name that fits stays beside its document.
    const fs::path shortName = work.Path() / "a" / "slope.preinput-kliven";
    EXPECT_EQ(app::RecoveryFileFor(shortName),
              work.Path() / "a" / "slope.recovery.preinput-kliven");

    // Both are offered, each under its document's name.
    frame.Doc().SetModifiedFlag(false);
    ASSERT_TRUE(frame.FileNew());
    fakes.messageBoxes.answers = {platform::BoxResult::No, platform::BoxResult::Ok,
                                  platform::BoxResult::Yes};
    ASSERT_TRUE(app::OfferRecoveryFile(frame));
    ASSERT_EQ(fakes.messageBoxes.Texts().size(), 3u);
    EXPECT_EQ(frame.Doc().PathName(),
              fakes.messageBoxes.Texts()[0].find(first.string()) != std::string::npos ? second
                                                                                      : first);
    frame.Doc().SetModifiedFlag(false);
}

// Several instances ended by signals each leave a recovery, two of them for the same
// document and two untitled: none overwrites another, and the next start offers every one,
// with the settings lost or unwritable (nothing of the offer is kept there). No unlists a
// recovery and says where it stays; Yes opens it; once that problem is saved its recovery file
// and listing go; the next start offers only what was neither declined nor saved.
TEST_F(RecoveryTest, EveryRecoveryLeftIsOfferedUntilDeclinedOrSaved) {
    const fs::path slope = work.Path() / "slope.preinput-kliven";
    const fs::path dam = work.Path() / "dam.preinput-kliven";
    StartedProgram started;
    testsupport::FakeServices& fakes = started.fakes;
    app::MainFrame& frame = started.frame;

    std::vector<std::pair<fs::path, fs::path>> left;  // document, recovery file
    for (const fs::path& document : {slope, dam, slope, fs::path(), fs::path()}) {
        MakeChangedProblem(frame, document);
        left.emplace_back(document, app::WriteRecoveryFile(frame.Doc(), "Ended by SIGTERM"));
        ASSERT_FALSE(left.back().second.empty());
    }
    EXPECT_EQ(left[0].second, work.Path() / "slope.recovery.preinput-kliven");
    EXPECT_EQ(left[1].second, work.Path() / "dam.recovery.preinput-kliven");
    EXPECT_EQ(left[2].second, work.Path() / "slope.recovery-2.preinput-kliven");
    EXPECT_EQ(left[3].second, Data() / "untitled.recovery.preinput-kliven");
    EXPECT_EQ(left[4].second, Data() / "untitled.recovery-2.preinput-kliven");
    fakes.profile.values.clear();  // the settings lost: the offer does not need them

    // The next start: every one is asked about (in an order of its own).
    frame.Doc().SetModifiedFlag(false);
    ASSERT_TRUE(frame.FileNew());
    for (int i = 0; i < 4; ++i)
        fakes.messageBoxes.answers.insert(fakes.messageBoxes.answers.end(),
                                          {platform::BoxResult::No, platform::BoxResult::Ok});
    fakes.messageBoxes.answers.push_back(platform::BoxResult::Yes);
    ASSERT_TRUE(app::OfferRecoveryFile(frame));
    const std::vector<std::string> texts = fakes.messageBoxes.Texts();
    ASSERT_EQ(texts.size(), 9u) << testing::PrintToString(texts);
    std::vector<std::string> asked;
    for (std::size_t i = 0; i < texts.size(); i += 2) asked.push_back(texts[i]);
    std::vector<std::string> expected;
    for (const auto& [document, file] : left) expected.push_back(Question(document, file));
    EXPECT_TRUE(std::is_permutation(asked.begin(), asked.end(), expected.begin()));
    // After each No: where it stays.
    const auto opened = std::find(expected.begin(), expected.end(), asked.back());
    ASSERT_NE(opened, expected.end());
    const auto& [openedDocument, openedFile] = left[opened - expected.begin()];
    for (std::size_t i = 0; i + 1 < asked.size(); ++i) {
        const auto& [document, file] =
            left[std::find(expected.begin(), expected.end(), asked[i]) - expected.begin()];
        EXPECT_EQ(texts[2 * i + 1],
                  "The unsaved changes to " +
                      (document.empty() ? std::string("Dravon") : document.string()) + " stay in " +
                      file.string() + ".  They will not be offered again.");
        EXPECT_TRUE(fs::exists(file));
    }
    EXPECT_EQ(frame.Doc().PathName(), openedDocument);
    EXPECT_TRUE(frame.Doc().IsModified());

    // Saved: the recovery file and its listing are gone; nothing is left to offer.
    const fs::path target = work.Path() / "saved.preinput-kliven";
    ASSERT_TRUE(frame.FileSaveAs(target));
    EXPECT_FALSE(fs::exists(openedFile));
    fakes.messageBoxes.requests.clear();
    EXPECT_FALSE(app::OfferRecoveryFile(frame));
    EXPECT_TRUE(fakes.messageBoxes.requests.empty());
    EXPECT_TRUE(fs::is_empty(Data() / "recovery"));
}

// Regression: the recovery of a document whose name holds a line end was written but never
// offered (its listing, read line by line, named no file there, and was deleted). Listed in the
// data folder or, when no folder takes the listing, in the settings, it is offered under the
// document's whole name and opens as its unsaved changes.
TEST_F(RecoveryTest, ADocumentNameWithALineEndIsOffered) {
    const fs::path document = work.Path() / "two\nlines \\n.preinput-kliven";
    const fs::path taken = work.Path() / "tmp";
    fs::create_directory(taken);
    testsupport::WriteFile(taken / ("dravonet-" + std::to_string(::geteuid())), "");
    for (const bool inSettings : {false, true}) {
        SCOPED_TRACE(inSettings ? "settings" : "data folder");
        StartedProgram started;
        testsupport::FakeServices& fakes = started.fakes;
        app::MainFrame& frame = started.frame;
        MakeChangedProblem(frame, document);
        fs::path file;
        if (inSettings) {  // no folder takes the listing: a file in the data folder's place
            ScopedFolderVariable runtime("XDG_RUNTIME_DIR");
            ScopedFolderVariable temporary("TMPDIR");
            unsetenv("XDG_RUNTIME_DIR");
            setenv("TMPDIR", taken.c_str(), 1);
            setenv("XDG_DATA_HOME", (work.Path() / "source.preinput-kliven").c_str(), 1);
            file = app::WriteRecoveryFile(frame.Doc(), "Ended by SIGTERM");
            setenv("XDG_DATA_HOME", data.Path().c_str(), 1);
        } else {
            file = app::WriteRecoveryFile(frame.Doc(), "Ended by SIGTERM");
        }
        EXPECT_EQ(file, work.Path() / "two\nlines \\n.recovery.preinput-kliven");
        EXPECT_EQ(fakes.profile.values.count({"Recovery", "Escaped File"}), inSettings ? 1u : 0u);

        frame.Doc().SetModifiedFlag(false);
        ASSERT_TRUE(frame.FileNew());
        fakes.messageBoxes.answers = {platform::BoxResult::Yes};
        ASSERT_TRUE(app::OfferRecoveryFile(frame));
        EXPECT_EQ(fakes.messageBoxes.Texts(), std::vector<std::string>{Question(document, file)});
        EXPECT_EQ(frame.Doc().PathName(), document);
        EXPECT_TRUE(frame.Doc().IsModified());
        EXPECT_EQ(GetConstructionLineList().Count(), 1);
        // Saved: nothing is left to offer.
        ASSERT_TRUE(frame.FileSaveAs(work.Path() / "saved.preinput-kliven"));
        EXPECT_FALSE(fs::exists(file));
        EXPECT_FALSE(app::OfferRecoveryFile(frame));
        EXPECT_EQ(fakes.messageBoxes.requests.size(), 1u);
        frame.Doc().SetModifiedFlag(false);
    }
}

// A recovery opened and then dropped unsaved (another problem opened) stays listed and is
// offered again at the next start; one whose file is gone is dropped without a question.
TEST_F(RecoveryTest, ARecoveryOpenedButNotSavedIsOfferedAgain) {
    const fs::path slope = work.Path() / "slope.preinput-kliven";
    StartedProgram started;
    testsupport::FakeServices& fakes = started.fakes;
    app::MainFrame& frame = started.frame;
    MakeChangedProblem(frame, slope);
    const fs::path file = app::WriteRecoveryFile(frame.Doc(), "Ended by SIGTERM");
    MakeChangedProblem(frame, work.Path() / "gone.preinput-kliven");
    const fs::path gone = app::WriteRecoveryFile(frame.Doc(), "Ended by SIGHUP");
    fs::remove(gone);

    frame.Doc().SetModifiedFlag(false);
    ASSERT_TRUE(frame.FileNew());
    fakes.messageBoxes.answers = {platform::BoxResult::Yes};
    ASSERT_TRUE(app::OfferRecoveryFile(frame));
    EXPECT_EQ(fakes.messageBoxes.Texts(), std::vector<std::string>{Question(slope, file)});
    frame.Doc().SetModifiedFlag(false);
    ASSERT_TRUE(frame.FileNew());
    // Saving another problem does not remove it.
    ASSERT_TRUE(frame.FileSaveAs(work.Path() / "other.preinput-kliven"));
    EXPECT_TRUE(fs::exists(file));

    fakes.messageBoxes.requests.clear();
    fakes.messageBoxes.answers = {platform::BoxResult::Yes};
    ASSERT_TRUE(app::OfferRecoveryFile(frame));
    EXPECT_EQ(fakes.messageBoxes.Texts(), std::vector<std::string>{Question(slope, file)});
    frame.Doc().SetModifiedFlag(false);
}

// SIGTERM while the real question box is open ends the program without acting on the box:
// the recovery stays listed and the next start asks again.
TEST_F(RecoveryTest, ASigtermWhileTheQuestionIsOpenKeepsTheOffer) {
    const fs::path slope = work.Path() / "slope.preinput-kliven";
    fs::path file;
    {
        StartedProgram started;
        app::MainFrame& frame = started.frame;
        MakeChangedProblem(frame, slope);
        file = app::WriteRecoveryFile(frame.Doc(), "Ended by SIGTERM");
        ASSERT_FALSE(file.empty());
        frame.Doc().SetModifiedFlag(false);
        ASSERT_TRUE(frame.FileNew());

        platform::qt::QtMessageBoxes boxes;
        boxes.SetMainWindow(&frame);
        platform::Services().SetMessageBoxes(&boxes);
        bool asked = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!asked && QApplication::activeModalWidget()) {
                asked = true;
                std::raise(SIGTERM);
            }
        });
        poll.start(10);
        app::SignalEnding ending(&frame);
        bool offered = true;
        QTimer::singleShot(0, [&] { offered = app::OfferRecoveryFile(frame); });
        EXPECT_EQ(testsupport::ExecWithin(60000), 0);
        EXPECT_TRUE(asked);
        EXPECT_FALSE(offered);
        EXPECT_FALSE(frame.Doc().IsModified());
    }
    platform::RunStateResets();  // a new start
    StartedProgram started;
    testsupport::FakeServices& fakes = started.fakes;
    app::MainFrame& frame = started.frame;
    fakes.messageBoxes.answers = {platform::BoxResult::Yes};
    ASSERT_TRUE(app::OfferRecoveryFile(frame));
    EXPECT_EQ(fakes.messageBoxes.Texts(), std::vector<std::string>{Question(slope, file)});
    frame.Doc().SetModifiedFlag(false);
}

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

// The next start asks the question that offers the recovery file of the document; declined, it
// is said to stay.
void ExpectOfferedAndDeclined(app::MainFrame& frame, testsupport::FakeServices& fakes,
                              const std::string& question, const fs::path& document,
                              const fs::path& file) {
    frame.Doc().SetModifiedFlag(false);
    fakes.messageBoxes.requests.clear();
    fakes.messageBoxes.answers = {platform::BoxResult::No, platform::BoxResult::Ok};
    EXPECT_FALSE(app::OfferRecoveryFile(frame));
    EXPECT_EQ(fakes.messageBoxes.Texts(),
              (std::vector<std::string>{question, "The unsaved changes to " + document.string() +
                                                      " stay in " + file.string() +
                                                      ".  They will not be offered again."}));
}

// The least of the ending's faults waits 10 s, on any machine, before its end; an end that is not
// held takes a fraction of a second, the hand-over given up 2 s more, and on busy cores under the
// sanitizers some seconds more, yet less than this, timed from the moment the child's end is let
// go (EndGate), not from its start. The bound sits just below the faults' wait, to leave a busy
// machine all the room it can.
constexpr double kEndsAtOnce = 9.5;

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

// What stderr says of the unsaved changes written to the recovery file.
std::string WrittenText(const fs::path& file) {
    return "dravonet: the unsaved changes were written to the recovery file " + file.string() +
           "; the next start offers them.\n";
}

// What stderr says of an end by the ending signal in the main thread that wrote file.
std::string EndedBySignalText(int signal, const fs::path& file) {
    return "dravonet: Ended by SIG" + std::string(::sigabbrev_np(signal)) + ".\n" +
           WrittenText(file);
}

// Starts a child process of the started program that ends by `end`, run once its event loop
// runs, with the program's ending handlers in place and its stderr in log; its process id.
// beforeHandlers, when given, runs in the child before the handlers are set up (the signals'
// actions the program starts with, say), before once they are.
pid_t ForkAnEndingChild(app::MainFrame& frame, const fs::path& log,
                        const std::function<void()>& beforeHandlers,
                        const std::function<void()>& before, const std::function<void()>& end) {
    const pid_t pid = ::fork();
    if (pid < 0) {
        ADD_FAILURE() << "no child process";
        return -1;
    }
    if (pid == 0) {
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        ::dup2(::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
        // Nothing is painted: the threads that paint stayed with the parent.
        frame.hide();
        // A fatal signal ends the program itself, not a sanitizer's report, and an ending signal
        // is caught whatever the test program inherited (nohup, a background job).
        testsupport::DefaultSignals(app::kFatalSignals);
        testsupport::DefaultSignals(app::kEndingSignals);
        if (beforeHandlers) beforeHandlers();
        app::SignalEnding ending(&frame);
        app::FatalEnding fatal(&frame);
        if (before) before();
        QTimer::singleShot(0, end);
        QApplication::exec();
        ::_exit(0);
    }
    return pid;
}

// A child that ends by `end` as soon as its event loop runs (ForkAnEndingChild); its process id.
pid_t StartEndInAChild(app::MainFrame& frame, const fs::path& log, void (*end)(),
                       void (*beforeHandlers)() = nullptr) {
    return ForkAnEndingChild(frame, log, beforeHandlers, {}, end);
}

// The status of a child started so (a child that does not end within a minute is killed and
// fails the test).
int ChildStatus(pid_t pid) {
    if (pid < 0) return -1;
    int status = 0;
    for (int waited = 0; ::waitpid(pid, &status, WNOHANG) == 0 && waited < 600; ++waited)
        ::usleep(100000);
    if (::kill(pid, 0) == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        ADD_FAILURE() << "the child did not end";
    }
    return status;
}

// Ends a child process of the started program by `end` (StartEndInAChild); the child's status.
int EndInAChild(app::MainFrame& frame, const fs::path& log, void (*end)(),
                void (*beforeHandlers)() = nullptr) {
    return ChildStatus(StartEndInAChild(frame, log, end, beforeHandlers));
}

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

// Where the save of the exit-during-a-save case goes (set before the child starts).
fs::path g_savedDuringTheEnd;

// Regression: when the X server ended, Qt ended the program with exit(1), which ran the static
// objects' destructors under the windows still there: "pure virtual method called", a crash,
// and the unsaved changes lost. An exit() or quick_exit() of a library (Qt's on a lost
// display), in the main thread or another, and one from within the C library (error(), caught
// among the exit handlers) write the problem to the recovery file as a save writes it, once,
// within seconds also while a save is held in its flush to the disk (the end waited up to half a
// minute for it), say so in one line and end the program at once with the status asked for (1
// for 0), never by a signal; the next start offers the recovery. With nothing unsaved the
// line says so; after the signal ending wrote the recovery file, none is written again. qFatal()
// ends by abort(), as the fatal ending does. Each end runs in a child process of the started
// program.
TEST_F(RecoveryTest, AnExitWhileTheWindowsLiveWritesTheRecoveryAndEndsWithItsStatus) {
    StartedProgram started;
    testsupport::FakeServices& fakes = started.fakes;
    app::MainFrame& frame = started.frame;
    g_savedDuringTheEnd = work.Path() / "saved-during-the-end.preinput-kliven";
    const struct {
        const char* name;
        void (*end)();
        int status;          // the child's exit status; 0: it ends by SIGABRT
        const char* before;  // on stderr before the program's words (Qt's, the library's)
        const char* said;    // the program's words before what became of the changes
        bool unsaved;
        const char* kept = nullptr;  // what became of them; null: written by this end
        bool afterSigterm = false;   // the signal ending wrote them before, and said so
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
         [] {
             testsupport::ProgramsOwnHandOver();
             Cpp_SafeOutputFile::SetSyncFunction([](int fd) {
                 if (fs::read_symlink("/proc/self/fd/" + std::to_string(fd))
                         .filename()
                         .string()
                         .find(g_savedDuringTheEnd.filename().string()) != std::string::npos) {
                     std::thread([] { std::exit(1); }).detach();
                     HoldFor(kSaveHeldSeconds);
                     const char text[] = "the save ended\n";
                     [[maybe_unused]] const ssize_t n = ::write(2, text, sizeof text - 1);
                 }
                 return ::fsync(fd);
             });
             fs::path written;
             app::SavePreprocessorDataFile(g_savedDuringTheEnd, app::kDocumentExtension, written);
         },
         1, "",
         "dravonet: the main thread did not take the writing of the recovery file within 2 "
         "seconds; the thread that ended writes it.\ndravonet: Ended by exit(1) in a library; ",
         true},
        {"saved", [] { std::exit(1); }, 1, "", "dravonet: Ended by exit(1) in a library; ", false},
        // The signal ending wrote the recovery file; an exit() as the event loop ends writes none.
        {"exit-after-sigterm",
         [] {
             QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { std::exit(1); });
             ::raise(SIGTERM);
         },
         1, "", "dravonet: Ended by exit(1) in a library; ", true,
         "the program was ending on a signal, which wrote the recovery file.\n", true},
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
        EXPECT_FALSE(fs::exists(g_savedDuringTheEnd));
        if (c.status == 0)
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT) << status;
        else
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == c.status) << status;
        std::string kept = "the unsaved changes were written to the recovery file " +
                           file.string() + "; the next start offers them.\n";
        if (!c.unsaved) kept = "there were no unsaved changes.\n";
        if (c.kept != nullptr) kept = c.kept;
        EXPECT_EQ(testsupport::ReadFile(log),
                  (c.afterSigterm ? EndedBySignalText(SIGTERM, file) : std::string(c.before)) +
                      c.said + kept);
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
s_EndInAWrite g_endInAWrite;
// Where the save or the computation input under way goes.
fs::path g_writtenDuringTheEnd;
testsupport::FakeServices* g_fakesOfTheChild = nullptr;
// The status of a child whose write never called the block writer of its case.
constexpr int kWriterNotCalled = 77;

// In the child: every registered block writer is wrapped, and the one of the case ends the
// program when it is called for the write of the case; then that write is made. A question
// asked meanwhile is answered No (a save of this problem, answered Yes, is what is expected).
void EndInsideTheWrite() {
    g_fakesOfTheChild->messageBoxes.answers.assign(8, platform::BoxResult::No);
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
        RegisterBlockWriter(block, [block, original](Cpp_Kliven4DataSet& dataSet, std::FILE* file,
                                                     int stage, const s_BlockWrite& write) {
            if (block == g_endInAWrite.block && stage == g_endInAWrite.stage &&
                write.writtenFor == g_endInAWrite.writtenFor) {
                if (g_endInAWrite.fromAnotherThread) {
                    testsupport::ProgramsOwnHandOver();
                    std::thread([] { std::exit(1); }).detach();
                    for (;;) ::pause();
                }
                ::raise(SIGSEGV);
            }
            return original(dataSet, file, stage, write);
        });
    }
    switch (g_endInAWrite.writtenFor) {
    case e_WrittenFor::DocumentDigest: app::DocumentDigest(); break;
    case e_WrittenFor::Document: {
        fs::path written;
        app::SavePreprocessorDataFile(g_writtenDuringTheEnd, app::kDocumentExtension, written);
        break;
    }
    default:
        WriteInputFileTo(*Cpp_Kliven4Data::CurrentDataSet(), false, g_writtenDuringTheEnd);
        break;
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
    g_fakesOfTheChild = &started.fakes;
    g_writtenDuringTheEnd = work.Path() / "written-during-the-end.preinput-kliven";
    // The example with interpolated pressures, its piezometric line, points and loads given for
    // a second stage as well.
    std::string text = testsupport::ReadFile(testsupport::ExamplesDir() /
                                             "interpolated_pressures.preinput-kliven");
    const std::size_t from = text.find("PIEzometric line data follow -");
    const std::size_t to = text.find("REInforcement line data follow -");
    const std::size_t analysis = text.find("ANAlysis/computation data follow");
    ASSERT_TRUE(from != std::string::npos && to != std::string::npos &&
                analysis != std::string::npos);
    text.insert(analysis, "SECond stage input data\n" + text.substr(from, to - from));
    const fs::path source = work.Path() / "two-stages.preinput-kliven";
    { std::ofstream(source) << text; }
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
            g_endInAWrite = c;
            const int status = EndInAChild(frame, log, EndInsideTheWrite);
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

// The pipe whose end tells the instances that end together to go on.
int g_startTogether[2] = {-1, -1};

// In the child: waits for the others, then is ended as a logout ends it.
void EndTogetherBySigterm() {
    ::close(g_startTogether[1]);
    char byte = 0;
    while (::read(g_startTogether[0], &byte, 1) < 0 && errno == EINTR) {}
    ::raise(SIGTERM);
}

// Regression: two instances ended at the same moment (the display lost, a logout's SIGTERM to
// both) each looked for a free recovery name first and then renamed their file to it, so both
// took the same one: one change was lost while both said they had kept it. A recovery name is
// taken atomically: however many instances end together, of a document or untitled, each change
// is kept under its own name, listed, and offered at the next start.
TEST_F(RecoveryTest, InstancesEndingTogetherEachKeepTheirOwnRecovery) {
    StartedProgram started;
    app::MainFrame& frame = started.frame;
    constexpr int kInstances = 4;
    for (const bool untitled : {false, true}) {
        SCOPED_TRACE(untitled ? "untitled" : "titled");
        const fs::path document = untitled ? fs::path() : work.Path() / "shared.preinput-kliven";
        ASSERT_EQ(::pipe2(g_startTogether, O_CLOEXEC), 0);
        std::vector<std::string> texts;
        std::vector<pid_t> children;
        for (int i = 0; i < kInstances; ++i) {
            MakeChangedProblem(frame, document);
            GetConstructionLineList().NewLine()->AddPoint(10.0 + i, 20.0);
            texts.push_back(app::SavedDocumentText());
            children.push_back(
                StartEndInAChild(frame, work.Path() / ("instance-" + std::to_string(i) + ".stderr"),
                                 EndTogetherBySigterm));
        }
        ::close(g_startTogether[1]);
        for (const pid_t child : children) {
            const int status = ChildStatus(child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        }
        ::close(g_startTogether[0]);
        const fs::path folder = untitled ? Data() : work.Path();
        const std::string stem = untitled ? "untitled" : "shared";
        std::vector<std::pair<fs::path, fs::path>> written;
        std::vector<std::string> kept;
        for (int n = 1; n <= kInstances; ++n) {
            const fs::path file =
                folder /
                (stem + (n == 1 ? std::string(".recovery") : ".recovery-" + std::to_string(n)) +
                 ".preinput-kliven");
            EXPECT_TRUE(fs::exists(file)) << file;
            kept.push_back(testsupport::ReadFile(file));
            written.emplace_back(document, file);
        }
        // Each says where its own changes went.
        for (int i = 0; i < kInstances; ++i) {
            const auto own = std::find(kept.begin(), kept.end(), texts[i]);
            ASSERT_NE(own, kept.end());
            EXPECT_EQ(
                testsupport::ReadFile(work.Path() / ("instance-" + std::to_string(i) + ".stderr")),
                EndedBySignalText(SIGTERM,
                                  written[static_cast<std::size_t>(own - kept.begin())].second));
        }
        std::sort(texts.begin(), texts.end());
        std::sort(kept.begin(), kept.end());
        EXPECT_EQ(kept, texts);

        // The next start offers each.
        ExpectTheNextStartOffers(frame, started.fakes, written);
        started.fakes.messageBoxes.requests.clear();
    }
}

// The listing of a recovery is on the disk before it is in place, as the recovery file is:
// both are flushed, and so is the folder each is renamed in.
TEST_F(RecoveryTest, TheListingIsFlushedToTheDiskAsTheRecoveryFileIs) {
    StartedProgram started;
    app::MainFrame& frame = started.frame;
    MakeChangedProblem(frame, work.Path() / "slope.preinput-kliven");
    std::vector<fs::path> flushed;
    Cpp_SafeOutputFile::SetSyncFunction([&flushed](int fd) {
        flushed.push_back(fs::read_symlink("/proc/self/fd/" + std::to_string(fd)));
        return ::fsync(fd);
    });
    const fs::path file = app::WriteRecoveryFile(frame.Doc(), "Ended by SIGTERM");
    Cpp_SafeOutputFile::SetSyncFunction(nullptr);
    ASSERT_EQ(file, work.Path() / "slope.recovery.preinput-kliven");
    std::vector<fs::path> entries;
    for (const auto& entry : fs::directory_iterator(Data() / "recovery"))
        entries.push_back(entry.path());
    ASSERT_EQ(entries.size(), 1u);
    const auto syncedIn = [&flushed](const fs::path& folder, const std::string& name) {
        return std::any_of(flushed.begin(), flushed.end(), [&](const fs::path& p) {
            return p.parent_path() == folder &&
                   p.filename().string().find(name) != std::string::npos;
        });
    };
    EXPECT_TRUE(syncedIn(work.Path(), ".slope.recovery.preinput-kliven."));
    EXPECT_TRUE(syncedIn(Data() / "recovery", "." + entries[0].filename().string() + "."))
        << testing::PrintToString(flushed);
    EXPECT_NE(std::find(flushed.begin(), flushed.end(), Data() / "recovery"), flushed.end());
    frame.Doc().SetModifiedFlag(false);
}

// Once the recovered problem is saved, the echo listing its read wrote beside the recovery file
// goes with it; the document's own listing stays.
TEST_F(RecoveryTest, SavingTheRecoveredProblemRemovesTheListingOfItsRead) {
    const fs::path slope = work.Path() / "slope.preinput-kliven";
    StartedProgram started;
    testsupport::FakeServices& fakes = started.fakes;
    app::MainFrame& frame = started.frame;
    MakeChangedProblem(frame, slope);
    const fs::path file = app::WriteRecoveryFile(frame.Doc(), "Ended by SIGTERM");
    ASSERT_EQ(file, work.Path() / "slope.recovery.preinput-kliven");
    testsupport::WriteFile(work.Path() / "slope.preoutput-kliven", "the document's listing\n");

    frame.Doc().SetModifiedFlag(false);
    ASSERT_TRUE(frame.FileNew());
    fakes.messageBoxes.answers = {platform::BoxResult::Yes};
    ASSERT_TRUE(app::OfferRecoveryFile(frame));
    const fs::path listing = work.Path() / "slope.recovery.preoutput-kliven";
    EXPECT_TRUE(fs::exists(listing));
    ASSERT_TRUE(frame.FileSave());
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(fs::exists(listing));
    EXPECT_EQ(testsupport::ReadFile(work.Path() / "slope.preoutput-kliven"),
              "the document's listing\n");
}

// Two instances started together: a recovery that one of them offers (its file locked) is not
// offered by the other; once the first has ended (the lock gone) it is offered again.
TEST_F(RecoveryTest, ARecoveryIsOfferedByOneInstanceOnly) {
    const fs::path slope = work.Path() / "slope.preinput-kliven";
    StartedProgram started;
    testsupport::FakeServices& fakes = started.fakes;
    app::MainFrame& frame = started.frame;
    MakeChangedProblem(frame, slope);
    const fs::path file = app::WriteRecoveryFile(frame.Doc(), "Ended by SIGTERM");
    ASSERT_FALSE(file.empty());
    frame.Doc().SetModifiedFlag(false);
    ASSERT_TRUE(frame.FileNew());

    const int other = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);  // the other instance
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    fakes.messageBoxes.answers = {platform::BoxResult::Yes};
    EXPECT_FALSE(app::OfferRecoveryFile(frame));
    EXPECT_TRUE(fakes.messageBoxes.requests.empty());
    ::close(other);

    ASSERT_TRUE(app::OfferRecoveryFile(frame));
    EXPECT_EQ(fakes.messageBoxes.Texts(), std::vector<std::string>{Question(slope, file)});
    // This instance holds it now: the other one, asking in turn, is refused.
    const int again = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_NE(::flock(again, LOCK_EX | LOCK_NB), 0);
    ::close(again);
    frame.Doc().SetModifiedFlag(false);
}

// Neither the document's folder nor the data folder can take the recovery file (a read-only
// folder, a full disk): it goes to the last private place, the runtime folder or a folder of
// the user's own in the temporary folder, made with mode 0700, and is offered from there at
// the next start. When no place takes it, stderr and the debug file say that the changes could
// not be kept, and where it was tried.
TEST_F(RecoveryTest, TheLastPrivatePlaceTakesTheChangesOrItIsSaidThatTheyWereLost) {
    if (::geteuid() != 0) GTEST_SKIP() << "the folders of another user need root to make";
    const fs::path readOnly = work.Path() / "read-only";
    const fs::path slope = readOnly / "slope.preinput-kliven";
    const fs::path runtime = work.Path() / "runtime";
    const fs::path shared = work.Path() / "tmp";
    const fs::path mine = shared / ("dravonet-" + std::to_string(testsupport::kUnprivilegedId));
    const fs::path userData = work.Path() / "data";
    const fs::path out = work.Path() / "out";
    for (const fs::path& folder : {readOnly, runtime, shared, userData, out})
        fs::create_directories(folder);
    ::chmod(work.Path().c_str(), 0755);
    ::chmod(readOnly.c_str(), 0755);
    ::chmod(shared.c_str(), 01777);
    for (const fs::path& folder : {runtime, userData, out}) testsupport::GiveToUser(folder);

    StartedProgram started;
    testsupport::FakeServices& fakes = started.fakes;
    app::MainFrame& frame = started.frame;
    MakeChangedProblem(frame, slope);

    struct Case {
        const char* name;
        bool runtimeSet;
        bool sharedTaken;  // another user holds the name in the temporary folder
        fs::path folder;   // where it goes; empty: nowhere
    };
    for (const Case& c :
         {Case{"runtime folder", true, false, runtime / "dravonet"},
          Case{"temporary folder", false, false, mine}, Case{"nowhere", false, true, fs::path()}}) {
        SCOPED_TRACE(c.name);
        fs::remove_all(runtime / "dravonet");
        fs::remove_all(mine);
        fs::remove_all(userData / "dravonet");
        if (c.sharedTaken) fs::create_directory(mine);
        const auto result = testsupport::RunAsUser([&] {
            setenv("XDG_DATA_HOME", userData.c_str(), 1);
            setenv("TMPDIR", shared.c_str(), 1);
            if (c.runtimeSet)
                setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
            else
                unsetenv("XDG_RUNTIME_DIR");
            // The data folder takes the debug file, then no more (as on a full disk).
            if (!Cpp_FileIO::OpenDebugFile()) return std::string("no debug file");
            ::chmod((userData / "dravonet").c_str(), 0500);
            const int err = ::open((out / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(err, 2);
            const fs::path written = app::WriteRecoveryFile(frame.Doc(), "Ended by SIGTERM");
            Cpp_FileIO::CloseDebugFile();
            std::string text = "written " + written.string() + "\n";
            if (!written.empty()) {
                struct stat status {};
                ::stat(written.parent_path().c_str(), &status);
                char mode[8];
                std::snprintf(mode, sizeof mode, "%04o",
                              static_cast<unsigned>(status.st_mode & 07777));
                text += std::string("folder ") + mode +
                        (status.st_uid == ::geteuid() ? " own\n" : "\n");
                // Offered as at the next start.
                fakes.messageBoxes.answers = {platform::BoxResult::No, platform::BoxResult::Ok};
                app::OfferRecoveryFile(frame);
                for (const std::string& asked : fakes.messageBoxes.Texts()) text += asked + "\n";
            }
            std::string debug = testsupport::ReadFile(userData / "dravonet" / "debug.out");
            return text + "stderr " + testsupport::ReadFile(out / "stderr") + "debug " + debug;
        });
        ASSERT_TRUE(result) << "the rights of an ordinary user could not be taken";
        const std::string text =
            std::regex_replace(*result, std::regex("-[0-9a-f]{16}\\."), "-CODE.");
        if (!c.folder.empty()) {
            const fs::path file = c.folder / "slope-CODE.recovery.preinput-kliven";
            EXPECT_EQ(text, "written " + file.string() + "\nfolder 0700 own\n" +
                                Question(slope, file) + "\nThe unsaved changes to " +
                                slope.string() + " stay in " + file.string() +
                                ".  They will not be offered again.\nstderr debug " +
                                "Ended by SIGTERM with unsaved changes; the problem was written "
                                "to the recovery file " +
                                file.string() + ".\n");
            continue;
        }
        const std::string lost =
            "Ended by SIGTERM with unsaved changes to " + slope.string() +
            "; they could not be kept: no place would take a recovery file (tried " +
            (readOnly / "slope.recovery.preinput-kliven").string() + ", " +
            (userData / "dravonet" / "slope-CODE.recovery.preinput-kliven").string() + ", " +
            mine.string() + ").\n";
        EXPECT_EQ(text, "written \nstderr dravonet: " + lost + "debug " + lost);
        struct stat status {};
        ASSERT_EQ(::stat(mine.c_str(), &status), 0);
        EXPECT_EQ(status.st_uid, 0u);
        EXPECT_TRUE(fs::is_empty(mine));
    }
    frame.Doc().SetModifiedFlag(false);
}

// Regression: a user with no home in the password database, whose private folder in the
// temporary folder another user had made first, got a recovery file beside the document that
// was never offered, and stderr said "cannot write the settings to " with no path. No place
// keeps its listing for the next start, and stderr says so, naming the places tried, as it
// names those of the settings.
TEST_F(RecoveryTest, ARecoveryThatCannotBeListedIsSaidSo) {
    if (::geteuid() != 0) GTEST_SKIP() << "the folders of another user need root to make";
    constexpr unsigned kHomeless = 54321;  // no entry in the password database
    const fs::path folder = work.Path() / "mine";
    const fs::path slope = folder / "slope.preinput-kliven";
    const fs::path shared = work.Path() / "tmp";
    const fs::path taken = shared / ("dravonet-" + std::to_string(kHomeless));
    for (const fs::path& made : {folder, taken}) fs::create_directories(made);
    ::chmod(work.Path().c_str(), 0755);
    ::chmod(shared.c_str(), 01777);
    [[maybe_unused]] const int owned = ::chown(folder.c_str(), kHomeless, kHomeless);

    StartedProgram started;
    app::MainFrame& frame = started.frame;
    MakeChangedProblem(frame, slope);
    const auto result = testsupport::RunAsUser(
        [&] {
            for (const char* variable :
                 {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"})
                unsetenv(variable);
            setenv("TMPDIR", shared.c_str(), 1);
            const int err = ::open((folder / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(err, 2);
            fs::path written;
            {
                // The program of that user, with its own settings, ended as by the signal.
                app::Application program({"dravonet"});
                written = app::WriteRecoveryFile(frame.Doc(), "Ended by SIGTERM");
            }
            return "written " + written.string() + "\nstderr " +
                   testsupport::ReadFile(folder / "stderr");
        },
        kHomeless);
    ASSERT_TRUE(result) << "the rights of an ordinary user could not be taken";
    const fs::path file = folder / "slope.recovery.preinput-kliven";
    EXPECT_EQ(*result, "written " + file.string() +
                           "\nstderr dravonet: Ended by SIGTERM with unsaved changes; the problem "
                           "was written to the recovery file " +
                           file.string() +
                           ", but the next start cannot offer it: no place would take its listing "
                           "(tried " +
                           taken.string() +
                           ", the settings).\ndravonet: cannot write the settings: there is no "
                           "home folder, and no folder of the user's own would take them (tried " +
                           taken.string() + ")\n");
    frame.Doc().SetModifiedFlag(false);
}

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
    EndGate() {
        if (::pipe(ends_) != 0) ends_[0] = ends_[1] = -1;
    }
    ~EndGate() {
        Open();
        if (ends_[0] >= 0) ::close(ends_[0]);
    }
    EndGate(const EndGate&) = delete;
    EndGate& operator=(const EndGate&) = delete;

    // In a child: until the parent lets it go or opens the gate.
    void WaitInChild() const {
        ::close(ends_[1]);
        char byte = 0;
        while (::read(ends_[0], &byte, 1) < 0 && errno == EINTR) {}
    }
    void LetOneGo() {
        const char byte = 1;
        if (ends_[1] >= 0 && ::write(ends_[1], &byte, 1) != 1) Open();
    }
    void Open() {
        if (ends_[1] >= 0) ::close(ends_[1]);
        ends_[1] = -1;
    }

private:
    int ends_[2] = {-1, -1};
};

// Starts a child of the started program whose end waits at the gate: before runs once the
// program's ending handlers are in place, beforeHandlers (when given) before they are (the
// signals' actions the program starts with, say).
s_ChildEnd StartChildEnd(app::MainFrame& frame, const EndGate& gate, const fs::path& log,
                         const std::function<void()>& before, const std::function<void()>& end,
                         const std::function<void()>& beforeHandlers = {}) {
    s_ChildEnd child;
    child.log = log;
    child.pid = ForkAnEndingChild(frame, log, beforeHandlers, before, [&gate, end] {
        gate.WaitInChild();
        end();
    });
    return child;
}

// Lets the children go one at a time, each once the one before it has ended, so that the others'
// ends (a second each under the sanitizers, more where they wait out a hand-over together) never
// count in its time, and takes each one's end and its time from its let-go. None ended a minute
// after a let-go (a hang: no end is held that long): those left are killed, and the test fails.
void WaitForChildEnds(EndGate& gate, const std::vector<s_ChildEnd*>& children) {
    using Clock = std::chrono::steady_clock;
    std::vector<s_ChildEnd*> left = children;
    auto released = Clock::now();
    while (!left.empty()) {
        gate.LetOneGo();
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
                return child->pid <= 0 || ::waitpid(child->pid, &child->status, WNOHANG) != 0;
            });
            if (ended != left.end()) break;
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

// Whether the thread tid of this process waits in the system call number.
bool WaitsInSystemCall(pid_t tid, long number) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/self/task/%d/syscall", static_cast<int>(tid));
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char text[32] = {};
    const ssize_t n = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    return n > 0 && std::strtol(text, nullptr, 10) == number;
}

// The thread that holds the allocator's lock, once it does.
std::atomic<pid_t> lockHolder{0};

// Makes the calling thread hold the C library allocator's main lock for ever: malloc_stats()
// takes each arena's lock in turn and, holding it, writes to stderr, here a pipe that is full.
// Only what the allocator needs is made before; nothing allocates after.
void HoldTheAllocatorsLock() {
    int full[2];
    if (::pipe(full) != 0) return;
    ::fcntl(full[1], F_SETFL, O_NONBLOCK);
    const char block[4096] = {};
    while (::write(full[1], block, sizeof block) > 0) {}
    ::fcntl(full[1], F_SETFL, 0);
    std::FILE* blocked = ::fdopen(full[1], "w");
    std::setvbuf(blocked, nullptr, _IONBF, 0);
    stderr = blocked;  // the program's own words go to file 2 all the same
    lockHolder = static_cast<pid_t>(::gettid());
    ::malloc_stats();
}

// Ends the main thread by the signal while it holds the allocator's lock, from inside malloc.
void EndHoldingTheAllocatorsLock(int signal) {
    const pthread_t main = pthread_self();
    std::thread([main, signal] {
        while (lockHolder == 0 || !WaitsInSystemCall(lockHolder, SYS_write)) ::usleep(1000);
        pthread_kill(main, signal);
    }).detach();
    HoldTheAllocatorsLock();
}

// Ends the main thread by the signal while another thread holds the allocator's lock.
void EndWhileAnotherThreadHoldsTheAllocatorsLock(int signal) {
    std::thread(HoldTheAllocatorsLock).detach();
    while (lockHolder == 0 || !WaitsInSystemCall(lockHolder, SYS_write)) ::usleep(1000);
    ::raise(signal);
}

// Ends the main thread by the signal with a disk that never finishes a flush.
void EndWhileTheDiskHangs(int signal) {
    Cpp_SafeOutputFile::SetSyncFunction([](int) {
        for (;;) ::pause();
        return 0;
    });
    ::raise(signal);
}

// What stderr says first of an end by the signal.
std::string EndedText(int signal) {
    switch (signal) {
    case SIGABRT: return "dravonet: Ended by SIGABRT (abort).\n";
    case SIGSEGV: return "dravonet: Ended by SIGSEGV (a bad memory access).\n";
    case SIGBUS: return "dravonet: Ended by SIGBUS (a bad memory access).\n";
    default: return "";
    }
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
            // Ends after 4 s without progress all the same, by its own signal, long before
            // the 30 s that a writing may take in all.
            EXPECT_GT(run.child.seconds, 3.9);
            EXPECT_LT(run.child.seconds, 15.0);
            EXPECT_EQ(run.child.said, EndedText(cases[i].signal) +
                                          "dravonet: the writing of the recovery file made no "
                                          "progress for 4 seconds; the program ends without it.\n");
            EXPECT_FALSE(fs::exists(run.file));
            continue;
        }
        EXPECT_LT(run.child.seconds, kEndsAtOnce);
        EXPECT_EQ(run.child.said, EndedText(cases[i].signal) + WrittenText(run.file));
        EXPECT_TRUE(testsupport::ReadFile(run.file) == testsupport::ReadFile(run.saved))
            << run.file;
    }
    std::vector<std::pair<fs::path, fs::path>> written;
    for (const s_Run& run : runs)
        if (fs::exists(run.file)) written.emplace_back(run.document, run.file);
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
    // to the disk (the recovery file's, or its listing's): the child ends there, or waits until
    // it is killed.
    const auto cutWrite = [&](const std::string& name, bool ends,
                              const std::string& at = ".recovery.preinput-kliven.") {
        MakeChangedProblem(frame, work.Path() / (name + ".preinput-kliven"));
        const pid_t pid = ::fork();
        if (pid == 0) {
            Cpp_SafeOutputFile::SetSyncFunction([ends, at](int fd) {
                const fs::path file = fs::read_symlink("/proc/self/fd/" + std::to_string(fd));
                if (file.filename().string().find(at) == std::string::npos) return ::fsync(fd);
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

// What a child that a library forks in the running program does, from which thread, and where
// its stderr and its status go (set before the running program's child starts).
struct s_LibraryChild {
    void (*end)() = nullptr;
    bool fromAnotherThread = false;
    fs::path log;
    fs::path status;
    // A file the running program is writing while the library's child ends.
    fs::path kept;
};
s_LibraryChild g_libraryChild;
constexpr char kKeptText[] = "written by the running program\n";

// An exit handler of a library that comes after the program's handlers (a function-local static,
// as Qt's D-Bus has): in a child it would wait for a thread that did not survive the fork; here
// it notes where it ran.
struct s_LateLibraryStatic {
    ~s_LateLibraryStatic() {
        std::ofstream(g_libraryChild.status.string() + ".late", std::ios::app)
            << (::getpid() == owner ? "the program\n" : "a forked child\n");
    }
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
// child from the main thread or another and the child ends as g_libraryChild says; the event loop
// runs on until it has ended (the pipe that only it holds closes), the file is put in place, the
// child's status and whether the file was are written, and the program ends by exit(1).
void EndAfterALibrarysChild() {
    static s_LateLibraryStatic late;
    static Cpp_SafeOutputFile kept;
    if (!kept.Open(g_libraryChild.kept)) ::_exit(91);
    std::fputs(kKeptText, kept.File());
    int gone[2];
    if (::pipe2(gone, O_CLOEXEC) != 0) ::_exit(90);
    pid_t pid = -1;
    static std::chrono::steady_clock::time_point forked;
    const auto start = [&pid, gone] {
        forked = std::chrono::steady_clock::now();
        pid = ::fork();
        if (pid != 0) return;
        ::close(gone[0]);
        ::dup2(::open(g_libraryChild.log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
        g_libraryChild.end();
        ::_exit(99);  // the end did not end it
    };
    if (g_libraryChild.fromAnotherThread)
        std::thread(start).join();
    else
        start();
    ::close(gone[1]);
    auto* ended = new QSocketNotifier(gone[0], QSocketNotifier::Read, qApp);
    QObject::connect(ended, &QSocketNotifier::activated, [ended, pid] {
        ended->setEnabled(false);
        int status = 0;
        ::waitpid(pid, &status, 0);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - forked).count();
        const bool committed = kept.Commit();
        std::ofstream(g_libraryChild.status) << status << ' ' << committed << ' ' << seconds;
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
            g_libraryChild = {e.end, fromAnotherThread, work.Path() / (name + ".child.stderr"),
                              work.Path() / (name + ".child.status"),
                              work.Path() / (name + ".kept")};
            const int status = EndInAChild(frame, c.log, EndAfterALibrarysChild);

            int childStatus = -1;
            bool committed = false;
            double seconds = 60;
            std::ifstream(g_libraryChild.status) >> childStatus >> committed >> seconds;
            EXPECT_TRUE(committed);
            // A moment, on busy cores under the sanitizers too; a child that waits in the
            // exit handlers waits for ever.
            EXPECT_LT(seconds, 10.0);
            // The library's exit handler that came after the program's never ran.
            EXPECT_FALSE(fs::exists(g_libraryChild.status.string() + ".late"))
                << testsupport::ReadFile(g_libraryChild.status.string() + ".late");
            EXPECT_EQ(testsupport::ReadFile(g_libraryChild.kept), kKeptText);
            if (e.signal != 0)
                EXPECT_TRUE(WIFSIGNALED(childStatus) && WTERMSIG(childStatus) == e.signal)
                    << childStatus;
            else
                EXPECT_TRUE(WIFEXITED(childStatus) && WEXITSTATUS(childStatus) == e.status)
                    << childStatus;
            EXPECT_EQ(testsupport::ReadFile(g_libraryChild.log),
                      (e.named ? std::string(program_invocation_short_name) + ": " : "") + e.said);
            ExpectItsOwnExitWroteTheRecovery(status, c);
            EXPECT_FALSE(fs::exists(work.Path() / (name + ".recovery-2.preinput-kliven")));

            // The next start, once only.
            ExpectOfferedAndDeclined(frame, fakes, Question(c.document, c.file), c.document,
                                     c.file);
        }
    }
}

// Where the children forked while the exit-handler lock is taken say how they ended.
fs::path g_forksUnderTheLock;

// Forks children that exec `true`, one after another, while two threads load and unload a small
// library in a loop (its static object registered at each load, its exit handlers run at each
// unload: the C library's exit-handler lock taken all the time); each child must end within a
// bound counted from its own fork (a moment, on busy cores under the sanitizers too; a child that
// waits for the lock waits for ever), or it is killed. Writes "HUNG hung, FAILED failed of COUNT"
// to g_forksUnderTheLock, and ends.
void ForkWhileTheExitHandlersLockIsTaken() {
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
    std::ofstream(g_forksUnderTheLock) << hung << " hung, " << failed << " failed of " << kChildren;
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
    g_forksUnderTheLock = work.Path() / "forks";
    const int status = EndInAChild(started.frame, work.Path() / "forks.stderr",
                                   ForkWhileTheExitHandlersLockIsTaken);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(testsupport::ReadFile(g_forksUnderTheLock), "0 hung, 0 failed of 300");
}

// What the program said on stderr, without the notes of Qt's offscreen platform on the windows
// it shows ("This plugin does not support raise()").
std::string ProgramsWords(const std::string& said) {
    std::istringstream lines(said);
    std::string words;
    for (std::string line; std::getline(lines, line);)
        if (!line.starts_with("This plugin does not support ")) words += line + "\n";
    return words;
}

// The file a descriptor of this process names.
std::string FileNameOf(int fd) {
    std::error_code ec;
    return fs::read_symlink("/proc/self/fd/" + std::to_string(fd), ec).filename().string();
}

bool InTheMainThread() { return ::gettid() == ::getpid(); }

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
s_HeldMain g_heldMain;
InputRecorder* g_recorder = nullptr;

// A key and a click for the recorder (and Enter for a box that is up), as the window system
// gives them, once the ending began.
void GiveInput(QWidget* box = nullptr) {
    if (g_recorder == nullptr) g_recorder = new InputRecorder(g_heldMain.taken);
    for (QWidget* to : {static_cast<QWidget*>(g_recorder), box}) {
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
void SaveHeldWhenTheSignalComes() {
    testsupport::ProgramsOwnHandOver();
    g_recorder = new InputRecorder(g_heldMain.taken);
    Cpp_SafeOutputFile::SetSyncFunction([](int fd) {
        if (InTheMainThread() &&
            FileNameOf(fd).find(g_heldMain.document.filename().string()) != std::string::npos) {
            ::kill(::getpid(), SIGTERM);
            while (!platform::EndingBegun()) ::usleep(1000);
            GiveInput();
            HoldFor(kSaveHeldSeconds);
        }
        return ::fsync(fd);
    });
    app::TheMainFrame()->Doc().OnSaveDocument(g_heldMain.document);
}

// A save that asks "Use more decimals?" in a real box: SIGTERM comes while it is up, then the
// user's answer (Enter) and input.
void SaveWhoseQuestionIsUpWhenTheSignalComes() {
    static platform::qt::QtMessageBoxes boxes;
    boxes.SetMainWindow(app::TheMainFrame());
    platform::Services().SetMessageBoxes(&boxes);
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, [poll] {
        QWidget* box = QApplication::activeModalWidget();
        if (box == nullptr) return;
        poll->stop();
        ::raise(SIGTERM);
        GiveInput(box);
    });
    poll->start(10);
    app::TheMainFrame()->Doc().OnSaveDocument(g_heldMain.document);
}

// The main thread is held until another thread has begun to write the ending's recovery file,
// which then takes a second more; meanwhile the main thread comes back to its event loop, where the
// user's input and a save of the document wait (which notes that it runs).
void MainComesBackWhileAnotherThreadWrites() {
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
    QTimer::singleShot(0, [] {
        std::ofstream(g_heldMain.taken, std::ios::app) << "a save\n";
        app::TheMainFrame()->Doc().OnSaveDocument(g_heldMain.document);
    });
    g_heldMain.end();
    GiveInput();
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
        void (*end)();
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
        g_heldMain = {document, work.Path() / (std::string(c.name) + ".taken"),
                      c.anotherThreadsEnd};
        fakes.messageBoxes.answers = {platform::BoxResult::Yes};
        children.push_back(
            StartChildEnd(frame, gate, work.Path() / (std::string(c.name) + ".stderr"), {}, c.end));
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

// How the row's signal stands when the program starts: ignored, or caught by a handler of
// before, and where the running program writes the status of its library's child.
struct s_SignalAtStart {
    int signal = 0;
    bool ignored = false;
    fs::path status;
};
s_SignalAtStart g_atStart;

void SetTheSignalAtStart() {
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_handler = g_atStart.ignored ? SIG_IGN : +[](int) { ::_exit(5); };
    sigaction(g_atStart.signal, &action, nullptr);
}

// In the running program: another process sends it the signal, where it is ignored; then a
// library's child gets it (ending with 7 where it is ignored); then the program ends by exit(1).
void SignalThenALibrarysChildThenExit() {
    if (g_atStart.ignored) {
        const pid_t sender = ::fork();
        if (sender == 0) {
            ::kill(::getppid(), g_atStart.signal);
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
        ::raise(g_atStart.signal);
        ::_exit(7);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    std::ofstream(g_atStart.status) << status;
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
        g_atStart = row;
        const int status =
            EndInAChild(frame, c.log, SignalThenALibrarysChildThenExit, SetTheSignalAtStart);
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

// What faults inside the writing of the recovery file (called in its flush to the disk).
void (*g_faultInTheWriting)() = nullptr;

void EndWithAFaultInTheWriting(void (*end)()) {
    Cpp_SafeOutputFile::SetSyncFunction([](int fd) {
        if (FileNameOf(fd).find(".recovery.") != std::string::npos) g_faultInTheWriting();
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
        void (*end)();
        void (*fault)();
        int signal;  // that ends the program; 0: it exits with status
        int status;
        const char* first;  // what stderr said before
        const char* reason;
        const char* cause;
    } cases[] = {
        {"sigterm-fault", [] { EndWithAFaultInTheWriting([] { ::raise(SIGTERM); }); },
         [] { ::raise(SIGSEGV); }, SIGSEGV, 0, "dravonet: Ended by SIGTERM.\n", "Ended by SIGTERM",
         "SIGSEGV (a bad memory access)"},
        {"abort-fault", [] { EndWithAFaultInTheWriting([] { std::abort(); }); },
         [] { ::raise(SIGBUS); }, SIGBUS, 0, "dravonet: Ended by SIGABRT (abort).\n",
         "Ended by SIGABRT (abort)", "SIGBUS (a bad memory access)"},
        {"exit-terminate", [] { EndWithAFaultInTheWriting([] { std::exit(3); }); },
         [] { std::terminate(); }, SIGABRT, 0, "", "Ended by exit(3) in a library",
         "an exception that nothing caught"},
        {"sighup-exit", [] { EndWithAFaultInTheWriting([] { ::raise(SIGHUP); }); },
         [] { std::exit(2); }, 0, 2, "dravonet: Ended by SIGHUP.\n", "Ended by SIGHUP",
         "exit(2) in a library"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path document = work.Path() / (std::string(c.name) + ".preinput-kliven");
        const fs::path log = work.Path() / (std::string(c.name) + ".stderr");
        MakeChangedProblem(frame, document);
        g_faultInTheWriting = c.fault;
        const int status = EndInAChild(frame, log, c.end);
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

// Regression: the line that a fault ended the recovery's write went to the debug file in three
// writes, and another instance's line landed inside it. It goes to stderr and to the debug file
// each by one write(2).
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
    EXPECT_EQ(writes, (std::vector<int>{1, 1}));
    const std::string lost = "Ended by SIGTERM with unsaved changes to " + document.string() +
                             "; they could not be kept: a test's fault ended the writing of the "
                             "recovery file.\n";
    EXPECT_EQ(testsupport::ReadFile(log), "dravonet: " + lost + "dravonet: " + lost);
    EXPECT_EQ(testsupport::ReadFile(Data() / "debug.out").substr(debugBefore, 2 * lost.size()),
              lost + lost);
}

// A save whose flush to the disk ends the program as g_endInTheSave says.
void (*g_endInTheSave)() = nullptr;

void EndInsideASave() {
    Cpp_SafeOutputFile::SetSyncFunction([](int fd) {
        if (InTheMainThread() &&
            FileNameOf(fd).find(g_heldMain.document.filename().string()) != std::string::npos &&
            FileNameOf(fd).find(".dravonet-save") != std::string::npos)
            g_endInTheSave();
        return ::fsync(fd);
    });
    app::TheMainFrame()->Doc().OnSaveDocument(g_heldMain.document);
}

// Regression: a fatal end or a lost display during a save left the save's temporary file beside
// the document; the next start that offered the recovery file instead of opening the document
// left it there. It removes it.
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
        g_heldMain = {document, {}, nullptr};
        g_endInTheSave = c.end;
        EndInAChild(frame, work.Path() / (std::string(c.name) + ".stderr"), EndInsideASave);
        EXPECT_EQ(leftovers(c.name), 1);
        ExpectOfferedAndDeclined(frame, fakes, Question(document, file), document, file);
        EXPECT_EQ(leftovers(c.name), 0);
        EXPECT_FALSE(fs::exists(document));
    }
}

// Regression: the problem opened from a recovery file went back over that file at the ending,
// and its save removed it, trusting the name: another instance that had opened the recovery file
// itself and saved its changes into it, or that took the name after it was removed, lost them.
// The holder writes over its recovery file, and its save removes it, only while the name still
// holds the very file it opened, unchanged; otherwise its recovery takes a name of its own and
// that file stays, listed as it was.
TEST_F(RecoveryTest, ARecoveryFileThatAnotherInstanceSavedIntoOrTookIsNeverReplaced) {
    StartedProgram started;
    testsupport::FakeServices& fakes = started.fakes;
    app::MainFrame& frame = started.frame;
    const struct {
        const char* name;
        void (*other)(const fs::path& file);  // what another instance does to the file held
    } cases[] = {
        {"left alone", nullptr},
        {"saved into",
         [](const fs::path& file) {
             Cpp_SafeOutputFile out;
             ASSERT_TRUE(out.Open(file));
             std::fputs("another instance saved this\n", out.File());
             ASSERT_TRUE(out.Commit());
         }},
        {"written in place",
         [](const fs::path& file) {
             std::ofstream(file, std::ios::trunc) << "another instance wrote this in place\n";
         }},
        {"removed and taken",
         [](const fs::path& file) {
             fs::remove(file);
             testsupport::WriteFile(file, "another instance's recovery\n");
         }},
    };
    for (const auto& c : cases)
        for (const bool ends : {true, false}) {
            std::string name = std::string(c.name) + (ends ? "-then-sigterm" : "-then-a-save");
            std::replace(name.begin(), name.end(), ' ', '-');
            SCOPED_TRACE(name);
            const fs::path slope = work.Path() / (name + ".preinput-kliven");
            const fs::path held = work.Path() / (name + ".recovery.preinput-kliven");
            const fs::path own = work.Path() / (name + ".recovery-2.preinput-kliven");
            // A run before left a recovery file; this one opens it and changes it further.
            MakeChangedProblem(frame, slope);
            ASSERT_EQ(app::WriteRecoveryFile(frame.Doc(), "Ended by SIGTERM"), held);
            frame.Doc().SetModifiedFlag(false);
            ASSERT_TRUE(frame.FileNew());
            fakes.messageBoxes.answers = {platform::BoxResult::Yes};
            ASSERT_TRUE(app::OfferRecoveryFile(frame));
            GetConstructionLineList().NewLine()->AddPoint(30.0, 40.0);
            frame.Doc().SetModifiedFlag(true);
            const std::string mine = app::SavedDocumentText();
            if (c.other != nullptr) c.other(held);
            const std::string theirs = testsupport::ReadFile(held);
            if (ends) {
                const fs::path log = work.Path() / "ending.stderr";
                const int status = EndInAChild(frame, log, [] { ::raise(SIGTERM); });
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
                EXPECT_EQ(testsupport::ReadFile(log),
                          EndedBySignalText(SIGTERM, c.other == nullptr ? held : own));
                if (c.other == nullptr) {
                    EXPECT_EQ(testsupport::ReadFile(held), mine);
                    EXPECT_FALSE(fs::exists(own));
                } else {
                    EXPECT_EQ(testsupport::ReadFile(held), theirs);
                    EXPECT_EQ(testsupport::ReadFile(own), mine);
                }
            } else {
                ASSERT_TRUE(frame.FileSave());
                EXPECT_EQ(fs::exists(held), c.other != nullptr);
                if (c.other != nullptr) {
                    EXPECT_EQ(testsupport::ReadFile(held), theirs);
                }
            }
            // The next start offers what is left, each once.
            frame.Doc().SetModifiedFlag(false);
            ASSERT_TRUE(frame.FileNew());
            std::vector<std::pair<fs::path, fs::path>> left;
            if (ends || c.other != nullptr) left.emplace_back(slope, held);
            if (ends && c.other != nullptr) left.emplace_back(slope, own);
            fakes.messageBoxes.requests.clear();
            ExpectTheNextStartOffers(frame, fakes, left);
            fakes.messageBoxes.requests.clear();
        }
}

// What the system answers the running program's calls that put a file in place under a name.
void (*g_fileSystem)(testsupport::InterposedFileCalls& calls) = nullptr;

void EndBySigtermOnThatFileSystem() {
    static testsupport::InterposedFileCalls calls;
    g_fileSystem(calls);
    ::raise(SIGTERM);
}

// Regression: the recovery file's name was claimed by a rename that replaces nothing, with a
// hard link where the system did not know that rename; a refusal of it for any other reason (a
// sandbox's filter of system calls answers EPERM) lost the changes in every place ("no place
// would take a recovery file"), a file system without hard links sent the recovery to the data
// folder, and a link made whose reply was lost (EEXIST, on NFS) left it under two names. Any
// refusal but EEXIST falls back to a hard link, and where links are refused too, to an exclusive
// create of the name and a rename over it; a name taken is taken once. The recovery file lands
// beside the document under one name, or the next number where the name is taken. Where a file
// is written out once it is let go, after close has returned (rclone's mounts without their
// cache), that empty file, made by an open, was written out over the recovery renamed onto it.
TEST_F(RecoveryTest, ARecoveryNameIsClaimedOnEveryFileSystemAndBehindEveryFilter) {
    StartedProgram started;
    testsupport::FakeServices& fakes = started.fakes;
    app::MainFrame& frame = started.frame;
    const struct {
        const char* name;
        void (*fileSystem)(testsupport::InterposedFileCalls& calls);
    } cases[] = {
        {"filtered", [](testsupport::InterposedFileCalls& c) { c.RefuseRenameat2(EPERM); }},
        {"without-links",
         [](testsupport::InterposedFileCalls& c) {
             c.RefuseRenameat2(EINVAL);
             c.RefuseLink(EPERM);
         }},
        {"filtered-without-links",
         [](testsupport::InterposedFileCalls& c) {
             c.RefuseRenameat2(EPERM);
             c.RefuseLink(EOPNOTSUPP);
         }},
        {"link-reply-lost",
         [](testsupport::InterposedFileCalls& c) {
             c.RefuseRenameat2(EINVAL);
             c.LinkMadeButAnswersExists();
         }},
        {"rename-reply-lost",
         [](testsupport::InterposedFileCalls& c) {
             c.Renameat2MadeButAnswersExists(RENAME_NOREPLACE);
         }},
        // Without the rename or links, and a file written out once it is let go, after close has
        // returned (rclone without its cache): the empty file that takes the name is made
        // without a descriptor, so that nothing writes it out over the recovery.
        {"written-out-when-let-go",
         [](testsupport::InterposedFileCalls& c) {
             c.RefuseRenameat2(EINVAL);
             c.RefuseLink(EIO);
             c.WriteOutWhenLetGo();
         }},
    };
    for (const auto& c : cases)
        for (const bool taken : {false, true}) {
            const std::string name = std::string(c.name) + (taken ? "-taken" : "");
            SCOPED_TRACE(name);
            const fs::path document = work.Path() / (name + ".preinput-kliven");
            const fs::path first = work.Path() / (name + ".recovery.preinput-kliven");
            const fs::path file =
                taken ? work.Path() / (name + ".recovery-2.preinput-kliven") : first;
            if (taken) testsupport::WriteFile(first, "another recovery\n");
            MakeChangedProblem(frame, document);
            const std::string saved = app::SavedDocumentText();
            g_fileSystem = c.fileSystem;
            const fs::path log = work.Path() / (name + ".stderr");
            const int status = EndInAChild(frame, log, EndBySigtermOnThatFileSystem);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
            EXPECT_EQ(testsupport::ReadFile(log), EndedBySignalText(SIGTERM, file));
            EXPECT_EQ(testsupport::ReadFile(file), saved);
            if (taken) {
                EXPECT_EQ(testsupport::ReadFile(first), "another recovery\n");
            }
            // Under that one name: nothing else of it here, in the data folder or left over.
            std::vector<std::string> names;
            for (const auto& entry : fs::directory_iterator(work.Path()))
                if (entry.path().filename().string().find(name + ".recovery") != std::string::npos)
                    names.push_back(entry.path().filename().string());
            std::sort(names.begin(), names.end());
            std::vector<std::string> expected = {file.filename().string()};
            if (taken) expected.push_back(first.filename().string());
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(names, expected);
            for (const auto& entry : fs::directory_iterator(Data()))
                EXPECT_EQ(entry.path().filename().string().find(name), std::string::npos)
                    << entry.path();
            fakes.messageBoxes.requests.clear();
            ExpectTheNextStartOffers(frame, fakes, {{document, file}});
            fakes.messageBoxes.requests.clear();
        }
}

// A walk of recoveries over a file system: a run ended by SIGTERM with a change, the next one
// that opens its recovery, changes it further and is ended so too, and the one after that opens
// that recovery and saves it. Each run is a child process of the started program, where the file
// system's answers (g_walkFileSystem) are set; g_walkFolder is where the expected text goes.
void (*g_walkFileSystem)(testsupport::InterposedFileCalls& calls) = nullptr;
fs::path g_walkFolder;

void AnswerAsTheWalksFileSystem() {
    static testsupport::InterposedFileCalls calls;
    if (g_walkFileSystem != nullptr) g_walkFileSystem(calls);
}

void EndTheChangeBySigterm() {
    AnswerAsTheWalksFileSystem();
    ::raise(SIGTERM);
}

// Opens the recovery offered (the answer is Yes), or ends the child with status 3.
app::MainFrame& OpenTheRecoveryOffered() {
    AnswerAsTheWalksFileSystem();
    Cpp_FileIO::OpenDebugFile();
    app::MainFrame& frame = *app::TheMainFrame();
    if (!app::OfferRecoveryFile(frame)) ::_exit(3);
    return frame;
}

// The number of the run that changes the recovery it opened: its change is a line of its own.
int g_walkRun = 0;

void OpenTheRecoveryChangeItAndEndBySigterm() {
    app::MainFrame& frame = OpenTheRecoveryOffered();
    GetConstructionLineList().NewLine()->AddPoint(30.0 * g_walkRun, 40.0);
    frame.Doc().SetModifiedFlag(true);
    testsupport::WriteFile(g_walkFolder / "changes", app::SavedDocumentText());
    ::raise(SIGTERM);
}

void OpenTheRecoveryAndSaveIt() {
    if (!OpenTheRecoveryOffered().FileSave()) ::_exit(4);
    QCoreApplication::exit(0);
}

// The recovery files that the listings name.
std::vector<fs::path> ListedRecoveryFiles(const fs::path& data) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(data / "recovery", ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".recovery-entry")
            for (std::istringstream lines(testsupport::ReadFile(it->path())); !lines.eof();) {
                std::string line;
                std::getline(lines, line);
                if (line.starts_with("File=")) files.emplace_back(line.substr(5));
            }
    std::sort(files.begin(), files.end());
    return files;
}

// The names of the recovery files in the folders.
std::vector<std::string> RecoveryNamesIn(const std::vector<fs::path>& folders) {
    std::vector<std::string> names;
    for (const fs::path& folder : folders)
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().find(".recovery") != std::string::npos)
                names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

void RecoveryTest::WalkOfRecoveries(app::MainFrame& frame, testsupport::FakeServices& fakes,
                                    const fs::path& folder, const std::string& name,
                                    bool exchanges) {
    const fs::path document = folder / (name + ".preinput-kliven");
    const fs::path first = folder / (name + ".recovery.preinput-kliven");
    const fs::path log = work.Path() / (name + ".stderr");
    g_walkFolder = work.Path();
    MakeChangedProblem(frame, document);
    const std::string oneChange = app::SavedDocumentText();
    int status = EndInAChild(frame, log, EndTheChangeBySigterm);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(testsupport::ReadFile(log), EndedBySignalText(SIGTERM, first));
    EXPECT_EQ(ListedRecoveryFiles(Data()), std::vector<fs::path>{first});
    EXPECT_EQ(testsupport::ReadFile(first), oneChange);

    // Each next start opens it, changes it further and is ended: one recovery, listed, holds
    // every change, in the place of the one opened where the file system exchanges two files,
    // else under a name of its own beside it, the one opened gone.
    std::string changes = oneChange;
    for (g_walkRun = 2; g_walkRun <= 3; ++g_walkRun) {
        SCOPED_TRACE("run " + std::to_string(g_walkRun));
        const fs::path now =
            exchanges
                ? first
                : folder / (name + ".recovery-" + std::to_string(g_walkRun) + ".preinput-kliven");
        frame.Doc().SetModifiedFlag(false);
        ASSERT_TRUE(frame.FileNew());
        fakes.messageBoxes.requests.clear();
        fakes.messageBoxes.answers = {platform::BoxResult::Yes};
        status = EndInAChild(frame, log, OpenTheRecoveryChangeItAndEndBySigterm);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_EQ(testsupport::ReadFile(log), EndedBySignalText(SIGTERM, now));
        const std::string more = testsupport::ReadFile(work.Path() / "changes");
        EXPECT_NE(more, changes);
        changes = more;
        EXPECT_EQ(ListedRecoveryFiles(Data()), std::vector<fs::path>{now});
        EXPECT_EQ(testsupport::ReadFile(now), changes);
        // The echo listing of the read stays with the recovery read.
        std::vector<std::string> left = {now.filename()};
        if (exchanges) left.push_back(name + ".recovery.preoutput-kliven");
        EXPECT_EQ(RecoveryNamesIn({folder, Data()}), left);
    }

    // The start after that opens it and saves it: the document holds every change, and no
    // recovery is left or offered.
    fakes.messageBoxes.answers = {platform::BoxResult::Yes};
    status = EndInAChild(frame, log, OpenTheRecoveryAndSaveIt);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(testsupport::ReadFile(document), changes);
    EXPECT_EQ(ListedRecoveryFiles(Data()), std::vector<fs::path>{});
    EXPECT_EQ(RecoveryNamesIn({folder, Data()}), std::vector<std::string>{});
    fakes.messageBoxes.requests.clear();
    EXPECT_FALSE(app::OfferRecoveryFile(frame));
    EXPECT_TRUE(fakes.messageBoxes.requests.empty());
}

// Regression: on NFS the claim that lets one instance offer a recovery took an exclusive flock on
// a descriptor open for reading, which NFS refuses (EBADF), and the refusal was taken for another
// instance: the recovery was written and listed, but no start ever offered it. Where the system
// cannot exchange two files (NFS, CIFS and most FUSE mounts refuse renameat2's flags), the problem
// opened from a recovery wrote its ending under a new name and the recovery it opened stayed
// listed, to be offered again, older than the saved work, after the save. The claim locks a
// descriptor open for writing, a lock refused for want of support is no other instance (the
// recovery is offered, and the debug file says it could not be locked), the recovery is read
// through the descriptor that holds the lock (CIFS refuses reads through any other), and a
// recovery written under a new name replaces the one opened while it is still that very file:
// each ended run leaves one listed recovery, and none is offered once its problem was saved.
TEST_F(RecoveryTest, ARecoveryIsOfferedOnceAndReplacedOnNetworkFileSystems) {
    StartedProgram started;
    const struct {
        const char* name;
        void (*fileSystem)(testsupport::InterposedFileCalls& calls);
        bool exchanges;
        const char* lockRefused;  // what the debug file says of the lock, if anything
    } cases[] = {
        {"local", nullptr, true, nullptr},
        {"nfs",
         [](testsupport::InterposedFileCalls& c) {
             c.LockAsNfs();
             c.RefuseRenameat2(EINVAL);
         },
         false, nullptr},
        {"nfs-without-its-lock-service",
         [](testsupport::InterposedFileCalls& c) {
             c.RefuseFlock(ENOLCK);
             c.RefuseRenameat2(EINVAL);
         },
         false, "No locks available"},
        {"cifs",
         [](testsupport::InterposedFileCalls& c) {
             c.LocksAsMandatory();
             c.RefuseRenameat2(EINVAL, RENAME_EXCHANGE);
         },
         false, nullptr},
        // A file that is open cannot be removed (EBUSY), nor two files exchanged.
        {"smbnetfs",
         [](testsupport::InterposedFileCalls& c) {
             c.RefuseUnlink(EBUSY, true);
             c.RefuseRenameat2(EINVAL);
         },
         false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_walkFileSystem = c.fileSystem;
        const std::size_t said = testsupport::ReadFile(Data() / "debug.out").size();
        WalkOfRecoveries(started.frame, started.fakes, work.Path(), c.name, c.exchanges);
        const std::string debug = testsupport::ReadFile(Data() / "debug.out").substr(said);
        // Said at the starts that opened a recovery, the last of them the one of the run before.
        const std::string refusal =
            c.lockRefused == nullptr
                ? std::string("could not be locked")
                : "The recovery file " + (work.Path() / c.name).string() +
                      (c.exchanges ? ".recovery" : ".recovery-3") +
                      ".preinput-kliven could not be locked (" + c.lockRefused +
                      "); it is offered without the lock that keeps it to one instance.\n";
        EXPECT_EQ(debug.find(refusal) != std::string::npos, c.lockRefused != nullptr) << debug;
    }
    g_walkFileSystem = nullptr;
}

// The same walk on a real FUSE mount (bindfs, which refuses renameat2's flags), where the machine
// has FUSE and bindfs.
TEST_F(RecoveryTest, ARecoveryIsOfferedOnceAndReplacedOnAFuseMount) {
    if (!fs::exists("/dev/fuse") || std::system("command -v bindfs >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no FUSE here (/dev/fuse and bindfs are needed)";
    const fs::path below = work.Path() / "below";
    const fs::path mount = work.Path() / "mount";
    fs::create_directories(below);
    fs::create_directories(mount);
    const std::string mountCommand =
        "bindfs '" + below.string() + "' '" + mount.string() + "' 2>/dev/null";
    if (std::system(mountCommand.c_str()) != 0)
        GTEST_SKIP() << "bindfs could not mount a folder here";
    struct Unmount {
        fs::path mount;
        ~Unmount() {
            const std::string command = "fusermount3 -uz '" + mount.string() +
                                        "' 2>/dev/null || umount -l '" + mount.string() + "'";
            [[maybe_unused]] const int status = std::system(command.c_str());
        }
    } unmount{mount};
    StartedProgram started;
    g_walkFileSystem = nullptr;
    WalkOfRecoveries(started.frame, started.fakes, mount, "fuse", false);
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

void EndUnlistedBySigterm() {
    static testsupport::InterposedFileCalls calls;
    calls.RefuseRename(EACCES);
    ::raise(SIGTERM);
}

void EndUnlistedBySegv() {
    static testsupport::InterposedFileCalls calls;
    calls.RefuseRename(EACCES);
    ::raise(SIGSEGV);
}

// Regression: a recovery file written that no place would list was said to be written "but the
// next start cannot offer it", and then the ending's own line said that "the next start offers
// them". Only the first is said.
TEST_F(RecoveryTest, AnEndingWhoseRecoveryCannotBeListedDoesNotSayThatTheNextStartOffersIt) {
    StartedProgram started;
    const struct {
        const char* name;
        void (*end)();
        const char* ended;  // the line that says what ended the program
        const char* reason;
    } cases[] = {
        {"sigterm", EndUnlistedBySigterm, "dravonet: Ended by SIGTERM.\n", "Ended by SIGTERM"},
        {"segv", EndUnlistedBySegv, "dravonet: Ended by SIGSEGV (a bad memory access).\n",
         "Ended by SIGSEGV (a bad memory access)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const s_Case made = MakeChangedCase(started.frame, c.name);
        // Nor do the settings keep the listing.
        started.fakes.profile.flushResult = false;
        EndInAChild(started.frame, made.log, c.end);
        started.fakes.profile.flushResult = true;
        const std::string said = testsupport::ReadFile(made.log);
        const std::string unlisted = std::string("dravonet: ") + c.reason +
                                     " with unsaved changes; the problem was written to the "
                                     "recovery file " +
                                     made.file.string() +
                                     ", but the next start cannot offer it: no place would take "
                                     "its listing (tried ";
        EXPECT_TRUE(said.starts_with(std::string(c.ended) + unlisted)) << said;
        EXPECT_EQ(said.find("the next start offers"), std::string::npos) << said;
        EXPECT_EQ(testsupport::ReadFile(made.file), made.saved);
        started.frame.Doc().SetModifiedFlag(false);
    }
}

// The document that instances of the walk of a recovered problem's save share.
fs::path g_sharedDocument;

// Another instance that opens the shared document itself, changes it and saves it.
void OpenTheDocumentChangeItAndSave() {
    AnswerAsTheWalksFileSystem();
    app::MainFrame& frame = *app::TheMainFrame();
    frame.Doc().SetModifiedFlag(false);
    if (!frame.FileOpen(g_sharedDocument)) ::_exit(3);
    GetConstructionLineList().NewLine()->AddPoint(50.0, 60.0);
    frame.Doc().SetModifiedFlag(true);
    if (!frame.FileSave()) ::_exit(4);
    QCoreApplication::exit(0);
}

// Another instance that is offered the same recovery (its file system refuses the lock that
// keeps a recovery to one instance), opens it, changes it and saves it.
void OpenTheSameRecoveryChangeItAndSave() {
    app::MainFrame& frame = *app::TheMainFrame();
    // The problem this instance holds is not the one the parent accepted.
    frame.Doc().SetModifiedFlag(false);
    if (!frame.FileNew()) ::_exit(5);
    OpenTheRecoveryOffered();
    GetConstructionLineList().NewLine()->AddPoint(50.0, 60.0);
    frame.Doc().SetModifiedFlag(true);
    if (!frame.FileSave()) ::_exit(4);
    QCoreApplication::exit(0);
}

// Regression: a recovered problem was saved over its document without a question when another
// instance had saved the document since (B's change was then in no file), with working locks and,
// on a home that refuses them, when two instances both accepted the same recovery. The state of
// the document that the ended run last opened or saved is kept with the recovery, and the save
// asks, as after an ordinary open, whenever the document differs from it. A lock refused as CIFS
// refuses a conflict (EACCES) is another instance, as EWOULDBLOCK is.
TEST_F(RecoveryTest, ARecoveredProblemsSaveAsksBeforeItWritesOverADocumentSavedMeanwhile) {
    StartedProgram started;
    app::MainFrame& frame = started.frame;
    testsupport::FakeServices& fakes = started.fakes;
    const struct {
        const char* name;
        void (*fileSystem)(testsupport::InterposedFileCalls& calls);
        void (*otherInstance)();
    } cases[] = {
        {"with-locks", nullptr, OpenTheDocumentChangeItAndSave},
        {"without-locks", [](testsupport::InterposedFileCalls& c) { c.RefuseFlock(ENOLCK); },
         OpenTheSameRecoveryChangeItAndSave},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_walkFileSystem = c.fileSystem;
        g_sharedDocument = work.Path() / (std::string(c.name) + ".preinput-kliven");
        fs::copy_file(testsupport::ExamplesDir() / "embankment.preinput-kliven", g_sharedDocument);
        const fs::path file = work.Path() / (std::string(c.name) + ".recovery.preinput-kliven");
        const fs::path log = work.Path() / (std::string(c.name) + ".stderr");
        // The ended run opened the document itself and changed it.
        frame.Doc().SetModifiedFlag(false);
        ASSERT_TRUE(frame.FileOpen(g_sharedDocument));
        GetConstructionLineList().NewLine()->AddPoint(1.0, 2.0);
        frame.Doc().SetModifiedFlag(true);
        int status = EndInAChild(frame, log, EndTheChangeBySigterm);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        ASSERT_TRUE(fs::is_regular_file(file));

        // This instance opens the recovery, and then the other one saves the document.
        frame.Doc().SetModifiedFlag(false);
        ASSERT_TRUE(frame.FileNew());
        {
            testsupport::InterposedFileCalls calls;
            if (c.fileSystem != nullptr) c.fileSystem(calls);
            fakes.messageBoxes.answers = {platform::BoxResult::Yes};
            ASSERT_TRUE(app::OfferRecoveryFile(frame));
        }
        fakes.messageBoxes.answers = {platform::BoxResult::Yes};
        status = EndInAChild(frame, log, c.otherInstance);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        const std::string theirs = testsupport::ReadFile(g_sharedDocument);

        // This one's save asks; No leaves the other's save as it is, Yes writes over it.
        GetConstructionLineList().NewLine()->AddPoint(70.0, 80.0);
        frame.Doc().SetModifiedFlag(true);
        const std::string ours = app::SavedDocumentText();
        const std::string question = "The file " + g_sharedDocument.string() +
                                     " was changed by another program since it was opened or "
                                     "last saved here.  Overwrite it with the problem open here?";
        fakes.messageBoxes.requests.clear();
        fakes.messageBoxes.answers = {platform::BoxResult::No};
        EXPECT_FALSE(frame.FileSave());
        EXPECT_EQ(fakes.messageBoxes.Texts(), std::vector<std::string>{question});
        EXPECT_EQ(testsupport::ReadFile(g_sharedDocument), theirs);
        fakes.messageBoxes.requests.clear();
        fakes.messageBoxes.answers = {platform::BoxResult::Yes};
        EXPECT_TRUE(frame.FileSave());
        EXPECT_EQ(fakes.messageBoxes.Texts(), std::vector<std::string>{question});
        EXPECT_EQ(testsupport::ReadFile(g_sharedDocument), ours);
        EXPECT_EQ(ListedRecoveryFiles(Data()), std::vector<fs::path>{});
        fakes.messageBoxes.requests.clear();
    }
    g_walkFileSystem = nullptr;

    // A lock refused as CIFS refuses a conflict: another instance offers the recovery.
    MakeChangedProblem(frame, work.Path() / "conflict.preinput-kliven");
    ASSERT_FALSE(app::WriteRecoveryFile(frame.Doc(), "Ended by SIGTERM").empty());
    frame.Doc().SetModifiedFlag(false);
    ASSERT_TRUE(frame.FileNew());
    testsupport::InterposedFileCalls calls;
    calls.RefuseFlock(EACCES);
    fakes.messageBoxes.answers = {platform::BoxResult::Yes};
    EXPECT_FALSE(app::OfferRecoveryFile(frame));
    EXPECT_TRUE(fakes.messageBoxes.requests.empty());
    EXPECT_EQ(ListedRecoveryFiles(Data()),
              std::vector<fs::path>{work.Path() / "conflict.recovery.preinput-kliven"});
}

// What a start says of a recovery it cannot reach now.
std::string UnreachedText(const fs::path& document, const fs::path& file, const std::string& why) {
    return "The recovery of " + document.string() + " in " + file.string() +
           " could not be reached (" + why + "); it stays listed, and a later start offers it.";
}

// Regression: a start dropped the listing of any recovery whose file it could not look at: a
// share whose connection was lost between two runs (ENOTCONN, or its mount point left empty), a
// passing EIO, so that once the share was back nothing was offered, although the ending had said
// that the next start offers the changes. A listing goes only when its file answers "no such
// file" in its folder on the file system it was written to; otherwise the start says once, on
// stderr and in the debug file, why it could not be reached, and a later start offers it.
// Makes the listing of file say that it was written on a share (a FUSE mount's kind of file
// system, or a tmpfs where the test runs on FUSE).
void SayWrittenOnAShare(const fs::path& data, const fs::path& file) {
    struct statfs here {};
    ASSERT_EQ(::statfs(file.parent_path().c_str(), &here), 0);
    const std::string share = here.f_type == 0x65735546 ? "1021994 0:99" : "65735546 0:99";
    for (const auto& entry : fs::directory_iterator(data / "recovery")) {
        if (entry.path().extension() != ".recovery-entry") continue;
        std::string text = testsupport::ReadFile(entry.path());
        if (text.find("File=" + file.string() + "\n") == std::string::npos) continue;
        const std::size_t start = text.find("FileSystem=");
        ASSERT_NE(start, std::string::npos) << text;
        const std::size_t end = text.find('\n', start);
        text.replace(start, end - start, "FileSystem=" + share);
        testsupport::WriteFile(entry.path(), text);
    }
}

TEST_F(RecoveryTest, ARecoveryThatCannotBeReachedIsKeptSaidAndOfferedWhenItCanBe) {
    StartedProgram started;
    app::MainFrame& frame = started.frame;
    const struct {
        const char* name;
        int error;  // what the share answers while away (0: its folder is moved away)
        const char* why;
    } cases[] = {
        {"enotconn", ENOTCONN, "Transport endpoint is not connected"},
        {"eio", EIO, "Input/output error"},
        {"estale", ESTALE, "Stale file handle"},
        {"eacces", EACCES, "Permission denied"},
        {"folder-missing", 0, nullptr},
    };
    Cpp_FileIO::OpenDebugFile();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path share = work.Path() / c.name;
        fs::create_directories(share);
        const fs::path document = share / "slope.preinput-kliven";
        MakeChangedProblem(frame, document);
        const fs::path file = app::WriteRecoveryFile(frame.Doc(), "Ended by SIGTERM");
        ASSERT_EQ(file, share / "slope.recovery.preinput-kliven");
        frame.Doc().SetModifiedFlag(false);
        ASSERT_TRUE(frame.FileNew());
        // A share's folder moved away is on a share, whose kind of file system the folder above
        // it is not on (a folder gone from the file system it was written to is gone).
        if (c.error == 0) SayWrittenOnAShare(Data(), file);

        const std::string why =
            c.why != nullptr
                ? std::string(c.why)
                : "its folder " + share.string() + " cannot be reached: No such file or directory";
        const std::size_t said = testsupport::ReadFile(Data() / "debug.out").size();
        {
            testsupport::InterposedFileCalls calls;
            const fs::path away = work.Path() / "away";
            if (c.error != 0)
                calls.AnswerUnder(share, c.error);
            else
                fs::rename(share, away);
            started.fakes.messageBoxes.requests.clear();
            testing::internal::CaptureStderr();
            EXPECT_FALSE(app::OfferRecoveryFile(frame));
            EXPECT_EQ(testing::internal::GetCapturedStderr(),
                      "dravonet: " + UnreachedText(document, file, why) + "\n");
            EXPECT_TRUE(started.fakes.messageBoxes.requests.empty());
            if (c.error == 0) fs::rename(away, share);
        }
        EXPECT_EQ(testsupport::ReadFile(Data() / "debug.out").substr(said),
                  UnreachedText(document, file, why) + "\n");
        EXPECT_EQ(ListedRecoveryFiles(Data()), std::vector<fs::path>{file});
        // Reached again: offered.
        ExpectTheNextStartOffers(frame, started.fakes, {{document, file}});
        started.fakes.messageBoxes.requests.clear();
    }
}

// Mounts below on mount with bindfs for its lifetime (unmounted lazily, so that a failure leaves
// no mount behind); skipped where the machine has no FUSE or bindfs.
class BindfsMount {
public:
    BindfsMount(const fs::path& below, const fs::path& mount) : below_(below), mount_(mount) {
        fs::create_directories(below);
        fs::create_directories(mount);
    }
    ~BindfsMount() { Unmount(); }
    BindfsMount(const BindfsMount&) = delete;
    BindfsMount& operator=(const BindfsMount&) = delete;
    static bool Possible() {
        return fs::exists("/dev/fuse") && std::system("command -v bindfs >/dev/null 2>&1") == 0;
    }
    bool Mount() {
        const std::string command =
            "bindfs '" + below_.string() + "' '" + mount_.string() + "' 2>/dev/null";
        return std::system(command.c_str()) == 0;
    }
    void Unmount() {
        const std::string command = "fusermount3 -uz '" + mount_.string() +
                                    "' 2>/dev/null || umount -l '" + mount_.string() +
                                    "' 2>/dev/null";
        [[maybe_unused]] const int status = std::system(command.c_str());
    }

private:
    fs::path below_;
    fs::path mount_;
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
    RcloneMount(const fs::path& below, const fs::path& mount, const fs::path& log)
        : below_(below), mount_(mount), log_(log) {
        fs::create_directories(below);
        fs::create_directories(mount);
    }
    ~RcloneMount() { Unmount(); }
    RcloneMount(const RcloneMount&) = delete;
    RcloneMount& operator=(const RcloneMount&) = delete;
    static bool Possible() { return fs::exists("/dev/fuse") && !Program().empty(); }
    // True once the mount is there (within half a minute).
    bool Mount() {
        const std::string program = Program();
        if (program.empty() || pid_ > 0) return false;
        const char* const arguments[] = {
            "rclone", "mount", below_.c_str(), mount_.c_str(), "--vfs-cache-mode", "off", nullptr};
        const int log = ::open(log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        pid_ = ::fork();
        if (pid_ == 0) {
            // Ended with the test, should the test end first; its signals as a shell's.
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            sigset_t none;
            ::sigemptyset(&none);
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
            for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGPIPE}) ::signal(signal, SIG_DFL);
            if (log >= 0) {
                ::dup2(log, STDOUT_FILENO);
                ::dup2(log, STDERR_FILENO);
            }
            ::execv(program.c_str(), const_cast<char* const*>(arguments));
            ::_exit(127);
        }
        if (log >= 0) ::close(log);
        if (pid_ < 0) return false;
        for (int waited = 0; waited < 300; ++waited) {
            if (Mounted()) return true;
            if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                return false;
            }
            ::usleep(100000);
        }
        Unmount();
        return false;
    }
    void Unmount() {
        if (pid_ <= 0) return;
        const std::string quoted = "'" + mount_.string() + "'";
        if (std::system(("fusermount -u " + quoted + " 2>/dev/null || fusermount3 -u " + quoted +
                         " 2>/dev/null || umount " + quoted + " 2>/dev/null")
                            .c_str()) != 0) {
            [[maybe_unused]] const int lazy =
                std::system(("fusermount -uz " + quoted + " 2>/dev/null || umount -l " + quoted +
                             " 2>/dev/null")
                                .c_str());
        }
        int status = 0;
        for (int waited = 0; waited < 300 && ::waitpid(pid_, &status, WNOHANG) == 0; ++waited)
            ::usleep(100000);
        if (::kill(pid_, 0) == 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, &status, 0);
        }
        pid_ = -1;
    }

private:
    // The rclone on the PATH; empty when there is none.
    static std::string Program() {
        const char* path = std::getenv("PATH");
        std::istringstream folders(path != nullptr ? path : "");
        for (std::string folder; std::getline(folders, folder, ':');) {
            const fs::path program = fs::path(folder.empty() ? "." : folder) / "rclone";
            if (::access(program.c_str(), X_OK) == 0) return program.string();
        }
        return {};
    }
    // Whether the mount point is mounted (a mount point of /proc/self/mountinfo).
    bool Mounted() const {
        std::ifstream mounts("/proc/self/mountinfo");
        for (std::string line; std::getline(mounts, line);) {
            std::istringstream fields(line);
            std::string id, parent, device, root, point;
            if (fields >> id >> parent >> device >> root >> point && point == mount_.string())
                return true;
        }
        return false;
    }

    fs::path below_;
    fs::path mount_;
    fs::path log_;
    pid_t pid_ = -1;
};

// The same on a real share: a bindfs mount unmounted between two starts leaves its mount point
// empty; the recovery written there is kept and offered once the share is mounted again.
TEST_F(RecoveryTest, ARecoveryOnAShareUnmountedBetweenTwoStartsIsOfferedOnceItIsMountedAgain) {
    if (!BindfsMount::Possible()) GTEST_SKIP() << "no FUSE here (/dev/fuse and bindfs are needed)";
    const fs::path mount = work.Path() / "share";
    BindfsMount share(work.Path() / "below", mount);
    if (!share.Mount()) GTEST_SKIP() << "bindfs could not mount a folder here";
    StartedProgram started;
    app::MainFrame& frame = started.frame;
    const fs::path document = mount / "slope.preinput-kliven";
    const fs::path file = mount / "slope.recovery.preinput-kliven";
    MakeChangedProblem(frame, document);
    g_walkFileSystem = nullptr;
    const int status = EndInAChild(frame, work.Path() / "ended.stderr", EndTheChangeBySigterm);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    ASSERT_TRUE(fs::is_regular_file(file));
    frame.Doc().SetModifiedFlag(false);
    ASSERT_TRUE(frame.FileNew());

    share.Unmount();
    ASSERT_FALSE(fs::exists(file));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(app::OfferRecoveryFile(frame));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "dravonet: " +
                  UnreachedText(document, file,
                                "its folder " + mount.string() +
                                    " is not on the file system the recovery was written to; is "
                                    "its share mounted?") +
                  "\n");
    EXPECT_TRUE(started.fakes.messageBoxes.requests.empty());
    EXPECT_EQ(ListedRecoveryFiles(Data()), std::vector<fs::path>{file});

    ASSERT_TRUE(share.Mount());
    ExpectTheNextStartOffers(frame, started.fakes, {{document, file}});
}

// The number of listing flushes after which the child is killed (0: none), and how many came.
int g_killAtListingFlush = 0;
int g_listingFlushes = 0;

void OpenTheRecoveryChangeItAndEndBySigtermKilledAtAListingsFlush() {
    g_listingFlushes = 0;
    Cpp_SafeOutputFile::SetSyncFunction([](int fd) {
        const std::string name =
            fs::read_symlink("/proc/self/fd/" + std::to_string(fd)).filename().string();
        if (name.find(".recovery-entry.") != std::string::npos &&
            ++g_listingFlushes == g_killAtListingFlush)
            ::raise(SIGKILL);
        return ::fsync(fd);
    });
    OpenTheRecoveryChangeItAndEndBySigterm();
}

// Regression: where the file system keeps an open file from removal (smbnetfs answers EBUSY),
// the recovery opened was removed while still held, failed, and stayed listed beside the newer
// one, and the save's debug line said that it was removed; a start offered the older first (names
// sort "-2" before "-3"). A run killed between putting the newer in place and removing the older
// left both listed, the older offered after the newer was saved. The hold is let go before the
// removal; a file that cannot be removed yet stays listed as replaced, is never offered, and a
// later start removes it; a start after a kill finishes the replacement the write's mark names;
// the newest recovery of a document is offered first.
TEST_F(RecoveryTest, OneEndedRunLeavesOneOfferedRecoveryWhateverTheFileSystemRefuses) {
    StartedProgram started;
    app::MainFrame& frame = started.frame;
    testsupport::FakeServices& fakes = started.fakes;
    Cpp_FileIO::OpenDebugFile();
    const struct {
        const char* name;
        void (*fileSystem)(testsupport::InterposedFileCalls& calls);
        int killAtListingFlush;  // the second run killed at that flush of a listing (0: ended)
        const char* left;        // what the debug file says of the recovery opened
    } cases[] = {
        {"removal-refused",
         [](testsupport::InterposedFileCalls& c) {
             c.RefuseRenameat2(EINVAL);
             c.RefuseUnlink(EBUSY, false,
                            g_walkFolder / "removal-refused.recovery.preinput-kliven");
         },
         0,
         " but could not be removed (Device or resource busy): it is not offered again, and a "
         "later start removes it.\n"},
        {"killed-before-the-new-one-is-listed",
         [](testsupport::InterposedFileCalls& c) { c.RefuseRenameat2(EINVAL); }, 1, nullptr},
        {"killed-before-the-old-one-is-removed",
         [](testsupport::InterposedFileCalls& c) { c.RefuseRenameat2(EINVAL); }, 2, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_walkFileSystem = c.fileSystem;
        g_walkFolder = work.Path();
        const fs::path document = work.Path() / (std::string(c.name) + ".preinput-kliven");
        const fs::path first = work.Path() / (std::string(c.name) + ".recovery.preinput-kliven");
        const fs::path second = work.Path() / (std::string(c.name) + ".recovery-2.preinput-kliven");
        const fs::path log = work.Path() / (std::string(c.name) + ".stderr");
        MakeChangedProblem(frame, document);
        int status = EndInAChild(frame, log, EndTheChangeBySigterm);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        frame.Doc().SetModifiedFlag(false);
        ASSERT_TRUE(frame.FileNew());

        // The next run opens it, changes it and is ended (or killed while it lists).
        g_walkRun = 2;
        g_killAtListingFlush = c.killAtListingFlush;
        fakes.messageBoxes.answers = {platform::BoxResult::Yes};
        const std::size_t said = testsupport::ReadFile(Data() / "debug.out").size();
        status =
            EndInAChild(frame, log, OpenTheRecoveryChangeItAndEndBySigtermKilledAtAListingsFlush);
        g_killAtListingFlush = 0;
        if (c.killAtListingFlush != 0)
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        else
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        const std::string changes = testsupport::ReadFile(work.Path() / "changes");
        EXPECT_EQ(testsupport::ReadFile(second), changes);
        if (c.left != nullptr) {
            EXPECT_NE(testsupport::ReadFile(Data() / "debug.out")
                          .substr(said)
                          .find("The recovery file " + first.string() +
                                " that was opened was replaced by " + second.string() + c.left),
                      std::string::npos);
            EXPECT_TRUE(fs::exists(first));
        }

        // The next start offers the newer alone, with every change; the older goes.
        g_walkFileSystem = nullptr;
        fakes.messageBoxes.requests.clear();
        fakes.messageBoxes.answers = {platform::BoxResult::Yes};
        ASSERT_TRUE(app::OfferRecoveryFile(frame));
        EXPECT_EQ(fakes.messageBoxes.Texts(), std::vector<std::string>{Question(document, second)});
        EXPECT_EQ(app::SavedDocumentText(), changes);
        EXPECT_FALSE(fs::exists(first));
        EXPECT_EQ(ListedRecoveryFiles(Data()), std::vector<fs::path>{second});
        EXPECT_TRUE(frame.FileSave());
        EXPECT_EQ(testsupport::ReadFile(document), changes);
        fakes.messageBoxes.requests.clear();
        EXPECT_FALSE(app::OfferRecoveryFile(frame));
        EXPECT_TRUE(fakes.messageBoxes.requests.empty());
        EXPECT_EQ(RecoveryNamesIn({work.Path(), Data()}), std::vector<std::string>{});
    }

    // A save whose recovery cannot be removed yet says so, and the next start removes it without
    // offering it.
    MakeChangedProblem(frame, work.Path() / "busy.preinput-kliven");
    const fs::path busy = app::WriteRecoveryFile(frame.Doc(), "Ended by SIGTERM");
    frame.Doc().SetModifiedFlag(false);
    ASSERT_TRUE(frame.FileNew());
    fakes.messageBoxes.answers = {platform::BoxResult::Yes};
    ASSERT_TRUE(app::OfferRecoveryFile(frame));
    const std::size_t said = testsupport::ReadFile(Data() / "debug.out").size();
    {
        testsupport::InterposedFileCalls calls;
        calls.RefuseUnlink(EBUSY, false, busy);
        EXPECT_TRUE(frame.FileSave());
    }
    EXPECT_EQ(testsupport::ReadFile(Data() / "debug.out").substr(said),
              "The recovered problem was saved; the recovery file " + busy.string() +
                  " could not be removed (Device or resource busy): it is not offered again, and "
                  "a later start removes it.\n");
    EXPECT_TRUE(fs::exists(busy));
    fakes.messageBoxes.requests.clear();
    EXPECT_FALSE(app::OfferRecoveryFile(frame));
    EXPECT_TRUE(fakes.messageBoxes.requests.empty());
    EXPECT_FALSE(fs::exists(busy));
    EXPECT_EQ(ListedRecoveryFiles(Data()), std::vector<fs::path>{});
}

// Where several recoveries of one document are listed (instances ended one after another), the
// one written last is offered first, whatever their names.
TEST_F(RecoveryTest, TheNewestRecoveryOfADocumentIsOfferedFirst) {
    StartedProgram started;
    app::MainFrame& frame = started.frame;
    const fs::path document = work.Path() / "slope.preinput-kliven";
    std::vector<fs::path> files;
    for (int i = 0; i < 3; ++i) {
        MakeChangedProblem(frame, document);
        files.push_back(app::WriteRecoveryFile(frame.Doc(), "Ended by SIGTERM"));
    }
    ASSERT_EQ(files[2], work.Path() / "slope.recovery-3.preinput-kliven");
    // The first written again last: newer than the numbered ones, whose names sort before it.
    const timespec times[2] = {{0, UTIME_OMIT}, {0, UTIME_NOW}};
    ASSERT_EQ(::utimensat(AT_FDCWD, files[0].c_str(), times, 0), 0);
    std::vector<std::string> expected;
    for (const std::size_t i : {0, 2, 1}) {
        started.fakes.messageBoxes.answers.push_back(platform::BoxResult::No);
        started.fakes.messageBoxes.answers.push_back(platform::BoxResult::Ok);
        expected.push_back(Question(document, files[i]));
        expected.push_back("The unsaved changes to " + document.string() + " stay in " +
                           files[i].string() + ".  They will not be offered again.");
    }
    frame.Doc().SetModifiedFlag(false);
    EXPECT_FALSE(app::OfferRecoveryFile(frame));
    EXPECT_EQ(started.fakes.messageBoxes.Texts(), expected);
}

// Regression: a recovery write's mark left by a kill was trusted too far: one whose File= or
// Place= named a user's document in another folder made the next start list and offer it as a
// recovery, and the save of the recovered problem removed it. A start lists, offers or removes
// only a file of the recovery's name form in a folder its mark names; a listing of any other file
// is dropped, the file left as it is.
TEST_F(RecoveryTest, AStartTouchesOnlyRecoveryFilesInTheFoldersTheMarksName) {
    StartedProgram started;
    const fs::path elsewhere = work.Path() / "elsewhere";
    const fs::path marked = work.Path() / "marked";
    fs::create_directories(elsewhere);
    fs::create_directories(marked);
    const fs::path users = elsewhere / "users.preinput-kliven";
    const fs::path otherDocument = elsewhere / "other.preinput-kliven";
    const fs::path recoveryElsewhere = elsewhere / "other.recovery.preinput-kliven";
    const fs::path markedDocument = marked / "slope.preinput-kliven";
    const fs::path recoveryMarked = marked / "slope.recovery.preinput-kliven";
    const std::string problem =
        testsupport::ReadFile(testsupport::ExamplesDir() / "embankment.preinput-kliven");
    for (const fs::path& file : {users, recoveryElsewhere, recoveryMarked})
        testsupport::WriteFile(file, problem);
    // A process that has ended, of this machine.
    const pid_t ended = ::fork();
    if (ended == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
    const fs::path mark =
        Data() / "recovery" /
        (std::to_string(ended) + "@" + platform::MachineCode() + ".recovery-writing");
    fs::create_directories(mark.parent_path());
    // Its mark names the user's document as the file it wrote and a listed recovery of another
    // folder as the one it replaced, beside what it may name.
    testsupport::WriteFile(
        mark, "Document=" + markedDocument.string() + "\nReplaces=" + recoveryElsewhere.string() +
                  "\nFolder=" + marked.string() + "\nPlace=" + recoveryMarked.string() +
                  "\nPlace=" + users.string() + "\nFile=" + users.string() +
                  "\nFile=" + recoveryMarked.string() + "\n");
    // A listing of the user's document, and the other folder's recovery listed as it should be.
    testsupport::WriteFile(Data() / "recovery" / "0123456789abcdef.recovery-entry",
                           "File=" + users.string() + "\nDocument=" + users.string() + "\n");
    testsupport::WriteFile(Data() / "recovery" / "fedcba9876543210.recovery-entry",
                           "File=" + recoveryElsewhere.string() +
                               "\nDocument=" + otherDocument.string() + "\n");
    ExpectTheNextStartOffers(
        started.frame, started.fakes,
        {{markedDocument, recoveryMarked}, {otherDocument, recoveryElsewhere}});
    for (const fs::path& file : {users, recoveryElsewhere, recoveryMarked})
        EXPECT_EQ(testsupport::ReadFile(file), problem) << file;
    EXPECT_EQ(ListedRecoveryFiles(Data()), std::vector<fs::path>{});
    EXPECT_FALSE(fs::exists(mark));
}

// Regression: on a mount of rclone without its cache (its default), a read through a descriptor
// open for reading and writing answers EPERM. The recovery was read through the descriptor that
// holds its claim, which is open so, the refusal was taken for the file's end, and Yes to the
// offer said at every start that the file held only comment lines (message 1240): the changes
// were never reached. Where the claim's descriptor refuses reads, the recovery is read through one
// of its own, the claim's lock kept; a read that the system refuses of the recovery itself says so
// (message 1260, with the system's reason), and the recovery stays as it is, listed.
TEST_F(RecoveryTest, ARecoveryOpensWhereverItCanBeReadAndARefusedReadSaysSoAndKeepsIt) {
    StartedProgram started;
    app::MainFrame& frame = started.frame;
    testsupport::FakeServices& fakes = started.fakes;
    const struct {
        const char* name;
        void (*fileSystem)(testsupport::InterposedFileCalls& calls, const fs::path& file);
        bool opens;
    } cases[] = {
        {"claim-refuses-reads",
         [](testsupport::InterposedFileCalls& c, const fs::path&) {
             c.RefuseReadsWhereWritable(EPERM);
         },
         true},
        {"file-refuses-reads",
         [](testsupport::InterposedFileCalls& c, const fs::path& file) {
             c.RefuseReadsOf(file, EIO);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path document = work.Path() / (std::string(c.name) + ".preinput-kliven");
        MakeChangedProblem(frame, document);
        const std::string saved = app::SavedDocumentText();
        const fs::path file = app::WriteRecoveryFile(frame.Doc(), "Ended by SIGTERM");
        ASSERT_EQ(file, work.Path() / (std::string(c.name) + ".recovery.preinput-kliven"));
        frame.Doc().SetModifiedFlag(false);
        ASSERT_TRUE(frame.FileNew());
        fakes.messageBoxes.requests.clear();
        fakes.messageBoxes.answers = {platform::BoxResult::Yes};
        bool opened = false;
        int refused = 0;
        {
            testsupport::InterposedFileCalls calls;
            c.fileSystem(calls, file);
            opened = app::OfferRecoveryFile(frame);
            refused = calls.RefusedReads();
        }
        EXPECT_GT(refused, 0);
        EXPECT_EQ(opened, c.opens);
        EXPECT_EQ(testsupport::ReadFile(file), saved);
        EXPECT_EQ(ListedRecoveryFiles(Data()), std::vector<fs::path>{file});
        if (c.opens) {
            EXPECT_EQ(fakes.messageBoxes.Texts(),
                      std::vector<std::string>{Question(document, file)});
            EXPECT_EQ(frame.Doc().PathName(), document);
            EXPECT_TRUE(frame.Doc().IsModified());
            EXPECT_EQ(GetConstructionLineList().Count(), 1);
            EXPECT_EQ(app::SavedDocumentText(), saved);
            // Still claimed: no other open file takes its lock.
            const int other = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
            ASSERT_GE(other, 0);
            EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0);
            ::close(other);
            // Saved: the recovery has served.
            ASSERT_TRUE(frame.FileSave());
            EXPECT_EQ(testsupport::ReadFile(document), saved);
            EXPECT_FALSE(fs::exists(file));
        } else {
            EXPECT_EQ(fakes.messageBoxes.Texts(),
                      (std::vector<std::string>{
                          Question(document, file),
                          "Unable to read input data.  Check output file for details.  Output "
                          "file is named: " +
                              std::string(c.name) +
                              ".recovery.preoutput-kliven\n\nKLIVEN ERROR NUMBER 1260\nThe "
                              "file " +
                              file.string() + " could not be read (Input/output error)."}));
            EXPECT_TRUE(frame.Doc().PathName().empty());
            EXPECT_FALSE(frame.Doc().IsModified());
        }
        frame.Doc().SetModifiedFlag(false);
        ASSERT_TRUE(frame.FileNew());
    }
}

// The walk of recoveries on a real mount of rclone without its cache, where the machine has FUSE
// and rclone: every recovery is offered, opens, and is replaced once its problem is saved.
TEST_F(RecoveryTest, ARecoveryIsOfferedOpenedAndReplacedOnAnRcloneMount) {
    if (!RcloneMount::Possible()) GTEST_SKIP() << "no FUSE here (/dev/fuse and rclone are needed)";
    const fs::path mount = work.Path() / "share";
    RcloneMount share(work.Path() / "below", mount, work.Path() / "rclone.log");
    if (!share.Mount()) GTEST_SKIP() << "rclone could not mount a folder here";
    StartedProgram started;
    g_walkFileSystem = nullptr;
    WalkOfRecoveries(started.frame, started.fakes, mount, "rclone", false);
}

// Regression: on a mount of rclone without its cache, which refuses renameat2's flags and hard
// links, a recovery took its name through an empty file made by an exclusive create and renamed
// over it; rclone writes a file out once its last descriptor is let go, after close has returned,
// and the empty file, written out after the rename, now and then replaced the recovery: the
// changes were lost. Every recovery put in place there keeps its text, whatever its number.
TEST_F(RecoveryTest, EveryRecoveryPutInPlaceOnAnRcloneMountKeepsItsText) {
    if (!RcloneMount::Possible()) GTEST_SKIP() << "no FUSE here (/dev/fuse and rclone are needed)";
    const fs::path below = work.Path() / "below";
    const fs::path mount = work.Path() / "share";
    RcloneMount share(below, mount, work.Path() / "rclone.log");
    if (!share.Mount()) GTEST_SKIP() << "rclone could not mount a folder here";
    StartedProgram started;
    app::MainFrame& frame = started.frame;
    MakeChangedProblem(frame, mount / "slope.preinput-kliven");
    const std::string saved = app::SavedDocumentText();
    constexpr int kRecoveries = 24;
    std::vector<std::string> names;
    for (int n = 1; n <= kRecoveries; ++n) {
        const std::string name = n == 1
                                     ? std::string("slope.recovery.preinput-kliven")
                                     : "slope.recovery-" + std::to_string(n) + ".preinput-kliven";
        ASSERT_EQ(app::WriteRecoveryFile(frame.Doc(), "Ended by SIGTERM"), mount / name);
        names.push_back(name);
    }
    frame.Doc().SetModifiedFlag(false);
    // What rclone writes out after close has returned is written within moments; the unmount
    // waits until rclone has ended.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    share.Unmount();
    for (const std::string& name : names)
        EXPECT_EQ(testsupport::ReadFile(below / name), saved) << name;
}

}  // namespace
