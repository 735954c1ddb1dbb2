// What a start makes of the temporary files an ended run left: a recovery whose whole problem is
// in its temporary file (the run ended after the last byte, before the rename) is put in place
// and offered, never removed unseen; one cut short goes; one whose run listed a recovery of its
// own elsewhere goes while that one is offered. And the ending removes the temporary file of a
// save it cut short, which nothing would put in place.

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
#include "support/test_support.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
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

}  // namespace
}  // namespace recoverytest
