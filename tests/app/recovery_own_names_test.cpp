// The names that an ending and a start make for themselves (a recovery file, a recovery write's
// mark, a listing, the temporary file of a write in progress, the echo listing of a recovery's
// read): a symbolic
// link or a named pipe found under one is left as it is, with the file it names, never written
// through nor waited on; it is said once in the debug file, and the write goes to its next place.

#include "recovery_test_fixture.h"

#include "app/main_frame.h"
#include "app/recovery_file.h"
#include "app/recovery_names.h"
#include "core/file_io.h"
#include "platform/files_in_progress.h"
#include "support/fake_services.h"
#include "support/test_support.h"

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace recoverytest {
namespace {

// A started program with its debug file open, over the recovery tests' own folders, the
// temporary folder (whose folder of the user's own is the first of the last private places, the
// runtime folder's the last) among them.
class RecoveryOwnNames : public RecoveryTest {
protected:
    RecoveryOwnNames() { Cpp_FileIO::OpenDebugFile(); }
    std::string Said() const { return testsupport::ReadFile(Data() / "debug.out"); }

    // The first of the last private places.
    fs::path NextFolder() const {
        return temporary.Path() / ("dravonet-" + std::to_string(::geteuid()));
    }

    ScopedFolderVariable runtime{"XDG_RUNTIME_DIR"};
    ScopedFolderVariable temporary{"TMPDIR"};
};

// How many times text stands in said.
std::size_t TimesSaid(const std::string& said, const std::string& text) {
    std::size_t times = 0;
    for (std::size_t at = said.find(text); at != std::string::npos; at = said.find(text, at + 1))
        ++times;
    return times;
}

// The name under which something stands in a case.
enum class e_OwnName { Recovery, Mark, Listing, InProgress, EchoListing };

// Regression: the names the program makes for itself were opened through whatever stood there. A
// link under a recovery write's mark had the ending write the mark over the file it named, and
// removed it; a link under the recovery file's name had its text written in the folder of the
// file the link named; a named pipe there held the ending in open() for good, so that no recovery
// was written and a logout's kill lost the changes; a link under a listing's name had the listing
// written over the user's file, and a pipe there was replaced; a link or a pipe under the name
// of the recovery's temporary file was removed; and a link under the name of the echo listing of
// a recovery's read had the acceptance of the recovery write the listing over the user's
// document. For each name, a link to a file of the user's and a named pipe: the user's file is
// untouched, the link or the pipe is left as it is and not waited on, the recovery is written
// and listed (its listing in the next listing folder, the temporary folder's, where the data
// folder's name was held; its echo listing in the data folder), and what stood there is said
// once in the debug file (where a write goes elsewhere for it).
TEST_F(RecoveryOwnNames, ALinkOrAPipeUnderANameOfTheProgramsOwnIsLeftAsItIsAndTheWriteGoesOn) {
    StartedProgram started;
    app::MainFrame& frame = started.frame;
    testsupport::FakeServices& fakes = started.fakes;
    const fs::path users = work.Path() / "users-own.preinput-kliven";
    const std::string usersText = "A file of the user's own.\n";
    const struct {
        const char* name;
        e_OwnName where;
    } names[] = {
        {"recovery", e_OwnName::Recovery},        {"mark", e_OwnName::Mark},
        {"listing", e_OwnName::Listing},          {"in-progress", e_OwnName::InProgress},
        {"echo-listing", e_OwnName::EchoListing},
    };
    for (const auto& n : names) {
        for (const bool pipe : {false, true}) {
            const std::string name = std::string(n.name) + (pipe ? "-pipe" : "-link");
            SCOPED_TRACE(name);
            const fs::path document = work.Path() / (name + ".preinput-kliven");
            const fs::path file = work.Path() / (name + ".recovery.preinput-kliven");
            std::string entry =
                app::recovery::Code(file.lexically_normal().string()) + ".recovery-entry";
            fs::remove_all(Data() / "recovery");
            fs::remove_all(NextFolder());
            fs::create_directories(Data() / "recovery");
            testsupport::WriteFile(users, usersText);
            MakeChangedProblem(frame, document);
            fs::path at;
            switch (n.where) {
            case e_OwnName::Recovery: at = file; break;
            case e_OwnName::Mark:
                at = Data() / "recovery" /
                     (std::to_string(::getpid()) + "@" + platform::MachineCode() +
                      ".recovery-writing");
                break;
            case e_OwnName::Listing: at = Data() / "recovery" / entry; break;
            case e_OwnName::InProgress:
                at =
                    work.Path() / platform::TemporaryFileName(file.filename().string(), ::getpid());
                break;
            case e_OwnName::EchoListing:
                at = work.Path() / (name + ".recovery.preoutput-kliven");
                break;
            }
            const auto standThere = [&] {
                if (pipe)
                    ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0);
                else
                    fs::create_symlink(users, at);
            };
            if (n.where != e_OwnName::EchoListing) standThere();
            const std::size_t saidBefore = Said().size();

            // Should the write wait on the pipe, a reader and writer come after a while, and
            // the test fails.
            std::atomic<bool> done{false};
            std::atomic<bool> waited{false};
            std::thread watch([&] {
                const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
                while (!done && std::chrono::steady_clock::now() < until)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                if (done) return;
                waited = true;
                const int fd = ::open(at.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
                while (!done) std::this_thread::sleep_for(std::chrono::milliseconds(10));
                if (fd >= 0) ::close(fd);
            });
            const fs::path written = app::WriteRecoveryFile(frame.Doc(), "Ended by SIGTERM");
            bool opened = false;
            if (n.where == e_OwnName::EchoListing) {
                standThere();
                frame.Doc().SetModifiedFlag(false);
                fakes.messageBoxes.answers = {platform::BoxResult::Yes};
                opened = app::OfferRecoveryFile(frame);
            }
            done = true;
            watch.join();
            EXPECT_FALSE(waited) << "the write waited on a named pipe";

            EXPECT_EQ(testsupport::ReadFile(users), usersText);
            if (pipe)
                EXPECT_TRUE(fs::is_fifo(fs::symlink_status(at)));
            else
                EXPECT_TRUE(fs::is_symlink(at) && fs::read_symlink(at) == users);
            // A recovery's own name held, it goes to the data folder.
            if (n.where == e_OwnName::Recovery) {
                EXPECT_EQ(written.parent_path(), Data());
                entry =
                    app::recovery::Code(written.lexically_normal().string()) + ".recovery-entry";
            } else {
                EXPECT_EQ(written, file);
            }
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(written)));
            EXPECT_EQ(testsupport::ReadFile(written).find(usersText), std::string::npos);
            const fs::path listing =
                (n.where == e_OwnName::Listing ? NextFolder() : Data()) / "recovery" / entry;
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(listing)));
            EXPECT_NE(testsupport::ReadFile(listing).find("File=" + written.string() + "\n"),
                      std::string::npos);
            // No mark is left but what stood there.
            for (const auto& left : fs::directory_iterator(Data() / "recovery"))
                if (left.path().extension() == ".recovery-writing") {
                    EXPECT_EQ(left.path(), at);
                }

            const std::string words = pipe ? "it is a named pipe (FIFO), not a regular file"
                                           : "it is a symbolic link, not a regular file";
            std::string line;
            switch (n.where) {
            case e_OwnName::Recovery:
                line = "The recovery file " + at.string() + " was not written there (" + words +
                       "); what is there is left as it is.\n";
                break;
            case e_OwnName::Mark:
                line = "The mark of a recovery write " + at.string() + " could not be made (" +
                       words + "); it is left as it is, and the mark takes a name of its own.\n";
                break;
            case e_OwnName::Listing:
                line = "The recovery listing " + at.string() + " could not be written (" + words +
                       "); it is left as it is, and the listing goes to the next folder.\n";
                break;
            case e_OwnName::InProgress: break;  // the next temporary name is taken, unsaid
            case e_OwnName::EchoListing: {
                const fs::path moved = Data() / (name + ".recovery.preoutput-kliven");
                EXPECT_TRUE(opened);
                EXPECT_EQ(Cpp_FileIO::GetOutputFilePath(), moved);
                EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(moved)));
                line = "The echo listing " + at.string() + " could not be written (" + words +
                       "); it is left as it is, and the listing goes to " + moved.string() + ".\n";
                break;
            }
            }
            const std::string said = Said().substr(saidBefore);
            if (!line.empty()) {
                EXPECT_EQ(TimesSaid(said, line), 1u) << said;
            }
            EXPECT_EQ(TimesSaid(said, "The recovery listing " + at.string()) +
                          TimesSaid(said, "The recovery file " + at.string() + " was not") +
                          TimesSaid(said, "The echo listing " + at.string()) +
                          TimesSaid(said, "The mark of a recovery write " + at.string()),
                      line.empty() ? 0u : 1u)
                << said;
        }
    }
    frame.Doc().SetModifiedFlag(false);
}

}  // namespace
}  // namespace recoverytest
