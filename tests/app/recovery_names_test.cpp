// Where a recovery goes and under what name: beside its document, else in the data folder or the
// last private place, under a name of its own however many instances end together and whoever
// took the name before; its listing for the next start, and what is said when no place keeps it.

#include "recovery_test_fixture.h"

#include "app/application.h"
#include "app/document.h"
#include "app/main_frame.h"
#include "app/recovery_file.h"
#include "core/file_io.h"
#include "core/safe_output_file.h"
#include "editing/base/construction_items.h"
#include "support/fake_services.h"
#include "support/interposed_file_calls.h"
#include "support/run_as_user.h"
#include "support/test_support.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace recoverytest {
namespace {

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

// In the child: waits for the others (until the pipe startTogether, whose end it closes, is
// closed by the parent too), then is ended as a logout ends it.
void EndTogetherBySigterm(const int (&startTogether)[2]) {
    ::close(startTogether[1]);
    char byte = 0;
    while (::read(startTogether[0], &byte, 1) < 0 && errno == EINTR) {}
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
        int startTogether[2] = {-1, -1};
        ASSERT_EQ(::pipe2(startTogether, O_CLOEXEC), 0);
        std::vector<std::string> texts;
        std::vector<pid_t> children;
        for (int i = 0; i < kInstances; ++i) {
            MakeChangedProblem(frame, document);
            GetConstructionLineList().NewLine()->AddPoint(10.0 + i, 20.0);
            texts.push_back(app::SavedDocumentText());
            children.push_back(
                StartEndInAChild(frame, work.Path() / ("instance-" + std::to_string(i) + ".stderr"),
                                 [startTogether] { EndTogetherBySigterm(startTogether); }));
        }
        ::close(startTogether[1]);
        for (const pid_t child : children) {
            const int status = ChildStatus(child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        }
        ::close(startTogether[0]);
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

// Neither the document's folder nor the data folder can take the recovery file (a read-only
// folder, a full disk): it goes to the last private place, a folder of the user's own in the
// temporary folder, made with mode 0700, or, where another user holds that name, the runtime
// folder, which a logout removes and so comes last, and is offered from there at the next
// start. When no place takes it, stderr and the debug file say that the changes could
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
    for (const Case& c : {Case{"temporary folder", true, false, mine},
                          Case{"runtime folder", true, true, runtime / "dravonet"},
                          Case{"nowhere", false, true, fs::path()}}) {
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

// In the child: every rename is refused (no listing goes in place), and the signal ends the
// program.
void EndUnlistedBy(int signal) {
    static testsupport::InterposedFileCalls calls;
    calls.RefuseRename(EACCES);
    ::raise(signal);
}

// Regression: a recovery file written that no place would list was said to be written "but the
// next start cannot offer it", and then the ending's own line said that "the next start offers
// them". Only the first is said.
TEST_F(RecoveryTest, AnEndingWhoseRecoveryCannotBeListedDoesNotSayThatTheNextStartOffersIt) {
    StartedProgram started;
    const struct {
        const char* name;
        int signal;         // that ends the program
        const char* ended;  // the line that says what ended the program
        const char* reason;
    } cases[] = {
        {"sigterm", SIGTERM, "dravonet: Ended by SIGTERM.\n", "Ended by SIGTERM"},
        {"segv", SIGSEGV, "dravonet: Ended by SIGSEGV (a bad memory access).\n",
         "Ended by SIGSEGV (a bad memory access)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const s_Case made = MakeChangedCase(started.frame, c.name);
        // Nor do the settings keep the listing.
        started.fakes.profile.flushResult = false;
        EndInAChild(started.frame, made.log, [signal = c.signal] { EndUnlistedBy(signal); });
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

}  // namespace
}  // namespace recoverytest
