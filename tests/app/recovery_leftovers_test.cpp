// What a start makes of the temporary files an ended run left: a recovery whose whole problem is
// in its temporary file (the run ended after the last byte, before the rename) is put in place
// and offered, never removed unseen; one cut short goes; one that cannot be judged now stays for
// a later start; one whose run listed a recovery of its own elsewhere goes while that one is
// offered, and so do the whole copies that one ending left in the places it moved on from. The
// ending judges them by the same rule, and removes the temporary file of a save it cut short,
// which nothing would put in place.

#include "recovery_test_fixture.h"

#include "app/document.h"
#include "app/main_frame.h"
#include "app/recovery_file.h"
#include "app/recovery_names.h"
#include "core/safe_output_file.h"
#include "editing/base/construction_items.h"
#include "model/data_sets.h"
#include "platform/files_in_progress.h"
#include "porepressure/interpolation_data.h"
#include "support/fake_services.h"
#include "support/interposed_file_calls.h"
#include "support/test_support.h"

#include <QCoreApplication>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace recoverytest {
namespace {

// The temporary files in folder (".NAME.PID@MACHINE.dravonet-save") whose name begins with
// start, sorted.
std::vector<std::string> SaveFilesIn(const fs::path& folder, const std::string& start = ".") {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (const std::string name = it->path().filename().string();
            name.starts_with(start) && name.ends_with(".dravonet-save"))
            names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

// Regression: a run killed after the last byte of its recovery, before the rename that puts it
// in place (a logout's SIGKILL in the flush to a slow disk), left the whole recovery under its
// temporary name, and the next start removed it unseen. The start tells a whole problem by its
// closing line: a whole one is put in place and offered (with the document its write's mark
// names; without a mark, the one its name tells), and Yes opens it with the change; one cut short
// goes; one whose run listed a recovery of its own elsewhere (a first place given up) goes while
// that one is offered.
TEST_F(RecoveryTest, AWholeRecoveryLeftUnderItsTemporaryNameIsOfferedAndACutOneRemoved) {
    StartedProgram started;
    testsupport::FakeServices& fakes = started.fakes;
    app::MainFrame& frame = started.frame;
    enum class e_Left { Whole, Cut, ListedElsewhere, WithoutMark };
    const struct {
        const char* name;  // empty: an untitled problem, whose recovery is in the data folder
        e_Left left;
    } cases[] = {
        {"cut", e_Left::Cut},
        {"elsewhere", e_Left::ListedElsewhere},
        {"", e_Left::WithoutMark},
        {"whole", e_Left::Whole},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.left));
        const std::string name = c.name;
        const fs::path document =
            name.empty() ? fs::path() : work.Path() / (name + ".preinput-kliven");
        const fs::path folder = name.empty() ? Data() : work.Path();
        const fs::path file =
            folder / ((name.empty() ? "untitled" : name) + ".recovery.preinput-kliven");
        MakeChangedProblem(frame, document);
        const pid_t pid = KilledAfterTheLastByte(frame);
        const fs::path temporary =
            folder / platform::TemporaryFileName(file.filename().string(), pid);
        const std::string whole = testsupport::ReadFile(temporary);
        ASSERT_FALSE(whole.empty());
        ASSERT_FALSE(fs::exists(file));
        const fs::path mark =
            Data() / "recovery" /
            (std::to_string(pid) + "@" + platform::MachineCode() + ".recovery-writing");
        ASSERT_TRUE(fs::exists(mark));
        // What the case leaves, and the recovery the next start offers (empty: none).
        fs::path offered = file;
        if (c.left == e_Left::Cut) {
            fs::resize_file(temporary, whole.size() / 2);
            offered.clear();
        } else if (c.left == e_Left::ListedElsewhere) {
            // The run wrote its recovery to the data folder and noted it, and was killed before
            // it listed it.
            offered = app::recovery::ShortenedRecoveryFileFor(document, Data());
            testsupport::WriteFile(offered, whole);
            std::ofstream(mark, std::ios::app) << "File=" << offered.string() << "\n";
        } else if (c.left == e_Left::WithoutMark) {
            fs::remove(mark);
        }
        frame.Doc().SetModifiedFlag(false);
        fakes.messageBoxes.requests.clear();
        if (offered.empty()) {
            EXPECT_FALSE(app::OfferRecoveryFile(frame));
            EXPECT_EQ(fakes.messageBoxes.Texts(), std::vector<std::string>{});
        } else if (c.left != e_Left::Whole) {
            ExpectOfferedAndDeclined(frame, fakes, Question(document, offered),
                                     document.empty() ? fs::path("Dravon") : document, offered);
        } else {
            fakes.messageBoxes.answers = {platform::BoxResult::Yes};
            ASSERT_TRUE(app::OfferRecoveryFile(frame));
            EXPECT_EQ(fakes.messageBoxes.Texts(),
                      std::vector<std::string>{Question(document, offered)});
            EXPECT_EQ(frame.Doc().PathName(), document);
            EXPECT_TRUE(frame.Doc().IsModified());
            EXPECT_EQ(GetConstructionLineList().Count(), 1);
            EXPECT_NE(testsupport::ReadFile(Data() / "debug.out")
                          .find("The temporary recovery file " + temporary.string() +
                                " holds a whole problem, left by a write whose run ended before "
                                "it put it in place; it was put in place as " +
                                file.string() + " and listed.\n"),
                      std::string::npos);
        }
        EXPECT_EQ(SaveFilesIn(folder), std::vector<std::string>{});
        if (offered != file) {
            EXPECT_FALSE(fs::exists(file));
        }
        EXPECT_FALSE(fs::exists(mark));
    }
    frame.Doc().SetModifiedFlag(false);
}

// Regression: SIGTERM followed, 0 to 30 ms later, by SIGSEGV (a fault of a library thread, a kill
// of the program that did not end at once) ended the recovery's writing after its last byte, in
// its flush to the disk, and the next start removed the whole recovery left under its temporary
// name. The next start offers the change. Each in a child of the started program, the fault
// taken in the writing thread while the recovery's temporary file goes to the disk.
TEST_F(RecoveryTest, AFaultSoonAfterSigtermLeavesTheChangeToBeOfferedAtTheNextStart) {
    StartedProgram started;
    const struct {
        std::string name;
        int milliseconds;
    } cases[] = {{"at-once", 0}, {"after-10-ms", 10}, {"after-20-ms", 20}, {"after-30-ms", 30}};
    std::vector<s_Case> runs;
    std::vector<s_ChildEnd> children;
    EndChangedCasesInChildren(
        started.frame, cases,
        [](const auto& c) {
            const int milliseconds = c.milliseconds;
            Cpp_SafeOutputFile::SetSyncFunction([milliseconds](int fd) {
                if (FileNameOf(fd).find(".recovery.preinput-kliven.") != std::string::npos) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
                    ::raise(SIGSEGV);
                }
                return ::fsync(fd);
            });
            ::raise(SIGTERM);
        },
        runs, children);
    std::vector<std::pair<fs::path, fs::path>> written;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_TRUE(WIFSIGNALED(children[i].status) && WTERMSIG(children[i].status) == SIGSEGV)
            << children[i].status;
        written.emplace_back(runs[i].document, runs[i].file);
    }
    ExpectTheNextStartOffers(started.frame, started.fakes, written);
    for (const s_Case& run : runs) EXPECT_EQ(testsupport::ReadFile(run.file), run.saved);
    EXPECT_EQ(SaveFilesIn(work.Path()), std::vector<std::string>{});
}

// Regression: SIGTERM while a save's "Use more decimals?" question was up left the save's empty
// temporary file beside the name it saved to, and after a Save As to a new name no start removed
// it (the next start looks beside the recovery's document only). The ending removes the
// temporary file of the save it cut short, which it never puts in place.
TEST_F(RecoveryTest, TheEndingRemovesTheTemporaryFileOfASaveWhoseQuestionWasUp) {
    StartedProgram started;
    testsupport::FakeServices& fakes = started.fakes;
    app::MainFrame& frame = started.frame;
    // The example with interpolation points read with more decimals than a save writes.
    const fs::path points = work.Path() / "points.preinput-kliven";
    fs::copy_file(testsupport::ExamplesDir() / "interpolated_pressures.preinput-kliven", points);
    ASSERT_TRUE(frame.FileOpen(points));
    Cpp_Kliven4Data::CurrentDataSet()->InterpolationData(1)->NoteDecimalsSeen(12);
    GetConstructionLineList().NewLine()->AddPoint(1.0, 2.0);
    frame.Doc().SetModifiedFlag(true);
    const fs::path newName = work.Path() / "new-name.preinput-kliven";
    const fs::path file = work.Path() / "points.recovery.preinput-kliven";
    const fs::path log = work.Path() / "question.stderr";
    const int status = EndInAChild(frame, log, [&fakes, &frame, newName] {
        // The question waits for the user as a box does, in an event loop of its own, where the
        // ending comes.
        fakes.messageBoxes.onShow = [](const platform::MessageBoxRequest&) {
            ::raise(SIGTERM);
            for (int i = 0; i < 3000; ++i) {
                QCoreApplication::processEvents();
                ::usleep(10000);
            }
            ::_exit(90);
        };
        fakes.messageBoxes.answers = {platform::BoxResult::Yes};
        frame.FileSaveAs(newName);
        ::_exit(91);
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(ProgramsWords(testsupport::ReadFile(log)), EndedBySignalText(SIGTERM, file));
    EXPECT_EQ(SaveFilesIn(work.Path()), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(newName));
    fakes.messageBoxes.onShow = {};
    ExpectTheNextStartOffers(frame, fakes, {{points, file}});
}

// No runtime folder ($XDG_RUNTIME_DIR set empty) while the object lives.
class NoRuntimeFolder {
public:
    NoRuntimeFolder() {
        if (const char* old = std::getenv("XDG_RUNTIME_DIR")) old_ = old;
        ::setenv("XDG_RUNTIME_DIR", "", 1);
    }
    ~NoRuntimeFolder() {
        if (old_)
            ::setenv("XDG_RUNTIME_DIR", old_->c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
    }
    NoRuntimeFolder(const NoRuntimeFolder&) = delete;
    NoRuntimeFolder& operator=(const NoRuntimeFolder&) = delete;

private:
    std::optional<std::string> old_;
};

// A process of this machine that has ended: its number.
pid_t AnEndedProcess() {
    const pid_t ended = ::fork();
    if (ended == 0) ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    return ended;
}

// Regression: the ending and the start each judged the temporary recovery files of ended runs by
// a rule of its own: the ending removed one it could not read, or that showed 0 bytes, and the
// start removed one that showed 0 bytes (a network client's cache made afresh) as cut. One rule
// judges them, with three answers: whole (the ending leaves it, the start puts it in place and
// offers it), cut (both remove it), not known (0 bytes, a read refused or short: both leave it,
// with the mark of its write, and a start that can read it whole offers it).
TEST_F(RecoveryTest, EveryLeftoverIsJudgedWholeCutOrNotKnownByOneRule) {
    StartedProgram started;
    testsupport::FakeServices& fakes = started.fakes;
    app::MainFrame& frame = started.frame;
    MakeChangedProblem(frame, work.Path() / "any.preinput-kliven");
    const std::string whole = app::SavedDocumentText();
    enum class e_Answer { Whole, Cut, NotKnown };
    const struct {
        const char* name;
        e_Answer answer;
        void (*read)(testsupport::InterposedFileCalls& calls, const fs::path& file, long size);
    } cases[] = {
        {"whole", e_Answer::Whole, nullptr},
        {"cut", e_Answer::Cut, nullptr},
        {"empty", e_Answer::NotKnown,
         [](testsupport::InterposedFileCalls& calls, const fs::path& file, long) {
             calls.ShowEmpty(file);
         }},
        {"refused", e_Answer::NotKnown,
         [](testsupport::InterposedFileCalls& calls, const fs::path& file, long) {
             calls.RefuseReadsOf(file, EIO);
         }},
        {"short", e_Answer::NotKnown,
         [](testsupport::InterposedFileCalls& calls, const fs::path& file, long size) {
             calls.CutReadsThroughNextOpens(file, 1000, size / 2);
         }},
    };
    struct s_Left {
        fs::path document;
        fs::path file;
        fs::path temporary;
        fs::path mark;
    };
    std::vector<s_Left> left;
    auto calls = std::make_unique<testsupport::InterposedFileCalls>();
    for (const auto& c : cases) {
        s_Left& l = left.emplace_back();
        l.document = work.Path() / (std::string(c.name) + ".preinput-kliven");
        l.file = work.Path() / (std::string(c.name) + ".recovery.preinput-kliven");
        const std::string writer = std::to_string(AnEndedProcess()) + "@" + platform::MachineCode();
        l.temporary =
            work.Path() / ("." + l.file.filename().string() + "." + writer + ".dravonet-save");
        l.mark = Data() / "recovery" / (writer + ".recovery-writing");
        testsupport::WriteFile(
            l.temporary, c.answer == e_Answer::Cut ? whole.substr(0, whole.size() / 2) : whole);
        fs::create_directories(l.mark.parent_path());
        testsupport::WriteFile(l.mark, "Document=" + l.document.string() +
                                           "\nFolder=" + work.Path().string() +
                                           "\nPlace=" + l.file.string() + "\n");
        if (c.read != nullptr) c.read(*calls, l.temporary, static_cast<long>(whole.size()));
    }
    // The ending of another document in that folder.
    const fs::path berm = work.Path() / "berm.preinput-kliven";
    MakeChangedProblem(frame, berm);
    const fs::path bermFile = app::WriteRecoveryFile(frame.Doc(), "Ended by SIGTERM");
    ASSERT_EQ(bermFile, work.Path() / "berm.recovery.preinput-kliven");
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(fs::exists(left[i].temporary), cases[i].answer != e_Answer::Cut);
    }
    // The next start.
    ExpectTheNextStartOffers(frame, fakes, {{berm, bermFile}, {left[0].document, left[0].file}});
    fakes.messageBoxes.requests.clear();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        const bool notKnown = cases[i].answer == e_Answer::NotKnown;
        EXPECT_EQ(fs::exists(left[i].temporary), notKnown);
        EXPECT_EQ(fs::exists(left[i].mark), notKnown);
        EXPECT_EQ(fs::exists(left[i].file), cases[i].answer == e_Answer::Whole);
    }
    EXPECT_EQ(testsupport::ReadFile(left[0].file), whole);
    // A start that reads them whole offers them.
    calls.reset();
    ExpectTheNextStartOffers(frame, fakes,
                             {{left[2].document, left[2].file},
                              {left[3].document, left[3].file},
                              {left[4].document, left[4].file}});
    for (const s_Left& l : left) EXPECT_FALSE(fs::exists(l.mark)) << l.mark;
    EXPECT_EQ(SaveFilesIn(work.Path()), std::vector<std::string>{});
}

// Regression: the ending's write of its recovery removed every stale temporary file of the
// recovery's name unseen, among them the whole recovery of another instance of the same document
// killed just before its rename, which the next start would have offered. It stays, and the next
// start offers both.
TEST_F(RecoveryTest, AnEndingLeavesTheWholeRecoveryOfAnotherInstanceKilledBeforeItsRename) {
    StartedProgram started;
    app::MainFrame& frame = started.frame;
    const fs::path document = work.Path() / "slope.preinput-kliven";
    const fs::path file = work.Path() / "slope.recovery.preinput-kliven";
    MakeChangedProblem(frame, document);
    const std::string killed = app::SavedDocumentText();
    const pid_t pid = KilledAfterTheLastByte(frame);
    const fs::path temporary =
        work.Path() / platform::TemporaryFileName(file.filename().string(), pid);
    ASSERT_EQ(testsupport::ReadFile(temporary), killed);
    // The other instance has changed the document otherwise, and is ended by SIGTERM.
    GetConstructionLineList().NewLine()->AddPoint(3.0, 4.0);
    const std::string ended = app::SavedDocumentText();
    ASSERT_NE(ended, killed);
    const int status =
        EndInAChild(frame, work.Path() / "other.stderr", [] { EndTheChangeBySigterm({}); });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(testsupport::ReadFile(file), ended);
    EXPECT_EQ(testsupport::ReadFile(temporary), killed);
    const fs::path numbered = app::recovery::NumberedRecoveryName(file, 2);
    ExpectTheNextStartOffers(frame, started.fakes, {{document, file}, {document, numbered}});
    EXPECT_EQ(testsupport::ReadFile(numbered), killed);
    EXPECT_EQ(SaveFilesIn(work.Path()), std::vector<std::string>{});
}

// Regression: an ending whose every place's disk stalled in the flush of the recovery left a
// whole copy of it in each place it moved on from, and the next start offered each as a recovery
// of its own; once the user saved one, the start after offered the same changes again. One ending
// leaves one recovery: the next start offers one, and after it is saved, nothing is left.
TEST_F(RecoveryTest, TheWholeCopiesThatOneEndingLeftAreOfferedOnce) {
    // The places: beside the document, the data folder and the folder of the user's own in the
    // temporary folder (no runtime folder).
    ScopedFolderVariable temporaryFolder{"TMPDIR"};
    const NoRuntimeFolder noRuntime;
    StartedProgram started;
    testsupport::FakeServices& fakes = started.fakes;
    app::MainFrame& frame = started.frame;
    const fs::path document = work.Path() / "stalled.preinput-kliven";
    MakeChangedProblem(frame, document);
    const std::string saved = app::SavedDocumentText();
    const fs::path own = temporaryFolder.Path() / ("dravonet-" + std::to_string(::geteuid()));
    const std::vector<fs::path> places = {work.Path(), Data(), own};
    const int status = EndInAChild(frame, work.Path() / "stalled.stderr", [] {
        // No flush of a recovery's temporary file returns.
        Cpp_SafeOutputFile::SetSyncFunction([](int fd) {
            if (FileNameOf(fd).find(".recovery.preinput-kliven.") != std::string::npos)
                StallWhileTheProgramLives();
            return ::fsync(fd);
        });
        EndTheChangeBySigterm({});
    });
    EXPECT_TRUE(WIFEXITED(status)) << status;
    int copies = 0;
    for (const fs::path& folder : places)
        for (const std::string& name : SaveFilesIn(folder))
            copies += testsupport::ReadFile(folder / name) == saved ? 1 : 0;
    ASSERT_EQ(copies, 3);
    // The next start offers one, opened and saved.
    frame.Doc().SetModifiedFlag(false);
    fakes.messageBoxes.requests.clear();
    fakes.messageBoxes.answers = {platform::BoxResult::Yes};
    ASSERT_TRUE(app::OfferRecoveryFile(frame));
    const fs::path offered = app::recovery::ShortenedRecoveryFileFor(document, Data());
    EXPECT_EQ(fakes.messageBoxes.Texts(), std::vector<std::string>{Question(document, offered)});
    EXPECT_EQ(frame.Doc().PathName(), document);
    EXPECT_TRUE(frame.FileSave());
    EXPECT_EQ(testsupport::ReadFile(document), saved);
    // The start after offers nothing, and nothing of the ending is left.
    fakes.messageBoxes.requests.clear();
    EXPECT_FALSE(app::OfferRecoveryFile(frame));
    EXPECT_EQ(fakes.messageBoxes.Texts(), std::vector<std::string>{});
    EXPECT_EQ(RecoveryNamesIn(places), std::vector<std::string>{});
    EXPECT_EQ(ListedRecoveryFiles(Data()), std::vector<fs::path>{});
}

}  // namespace
}  // namespace recoverytest
