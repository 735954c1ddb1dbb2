// What a start does with the recoveries that ended runs left rests on proof: a file goes only
// while it is the very file noted, only regular files are read, listed or offered, and a listing
// goes only when its recovery is gone.

#include "recovery_test_fixture.h"

#include "app/application.h"
#include "app/command_line.h"
#include "app/document.h"
#include "app/main_frame.h"
#include "app/recovery_file.h"
#include "core/file_io.h"
#include "editing/base/construction_items.h"
#include "platform/files_in_progress.h"
#include "support/fake_services.h"
#include "support/interposed_file_calls.h"
#include "support/loop_disk.h"
#include "support/test_support.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace recoverytest {
namespace {

// "DEVICE INODE SIZE MODIFIED" of a file, as listings and marks note it.
std::string IdentityLine(const fs::path& file) {
    struct stat st {};
    EXPECT_EQ(::lstat(file.c_str(), &st), 0) << file;
    return std::to_string(st.st_dev) + " " + std::to_string(st.st_ino) + " " +
           std::to_string(st.st_size) + " " +
           std::to_string(static_cast<long long>(st.st_mtim.tv_sec) * 1000000000 +
                          st.st_mtim.tv_nsec);
}

// The number of a process of this machine that has ended.
pid_t EndedProcess() {
    const pid_t ended = ::fork();
    if (ended == 0) ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    return ended;
}

// Lists in the data folder a recovery file of document, with what else the lines give
// ("FileState=...\n"), under the code given.
void ListRecovery(const fs::path& data, const std::string& code, const fs::path& file,
                  const fs::path& document, const std::string& more = {}) {
    fs::create_directories(data / "recovery");
    testsupport::WriteFile(data / "recovery" / (code + ".recovery-entry"),
                           "File=" + file.string() + "\nDocument=" + document.string() + "\n" +
                               more);
}

// The mark that a recovery write of an ended process left, with its lines.
fs::path EndedWritersMark(const fs::path& data, const std::string& lines) {
    fs::create_directories(data / "recovery");
    const fs::path mark =
        data / "recovery" /
        (std::to_string(EndedProcess()) + "@" + platform::MachineCode() + ".recovery-writing");
    testsupport::WriteFile(mark, lines);
    return mark;
}

// A start that declines each offer: the questions it asked, in order.
std::vector<std::string> StartDecliningEach(StartedProgram& started) {
    started.frame.Doc().SetModifiedFlag(false);
    started.fakes.messageBoxes.requests.clear();
    started.fakes.messageBoxes.answers.clear();
    for (int i = 0; i < 8; ++i) {
        started.fakes.messageBoxes.answers.push_back(platform::BoxResult::No);
        started.fakes.messageBoxes.answers.push_back(platform::BoxResult::Ok);
    }
    EXPECT_FALSE(app::OfferRecoveryFile(started.frame));
    std::vector<std::string> questions;
    for (const std::string& text : started.fakes.messageBoxes.Texts())
        if (text.ends_with("Open them now?") || text.ends_with("Open what the file holds now?"))
            questions.push_back(text);
    return questions;
}

// The question that offers the recovery file of document written since the changes it kept were
// saved in holder.
std::string WrittenSinceQuestion(const fs::path& file, const fs::path& document,
                                 const fs::path& holder) {
    return "The recovery file " + file.string() +
           " was written by another program or instance after this program's ending wrote it; the "
           "unsaved changes it then kept to " +
           document.string() + " were saved in " + holder.string() +
           ".  Open what the file holds now?";
}

// A started program with its debug file open, over the recovery tests' own folders.
class RecoveryProof : public RecoveryTest {
protected:
    RecoveryProof() { Cpp_FileIO::OpenDebugFile(); }
    // What the debug file holds.
    std::string Said() const { return testsupport::ReadFile(Data() / "debug.out"); }

    StartedProgram started;
    app::MainFrame& frame = started.frame;
    testsupport::FakeServices& fakes = started.fakes;
    const std::string problem =
        testsupport::ReadFile(testsupport::ExamplesDir() / "embankment.preinput-kliven");
};

// Regression: a start removed a file on a note alone. A recovery listed as replaced (its removal
// refused by the file system) whose name the user's work took since was removed by the next
// start; a mark of a run killed before its own file was in place took another instance's file,
// written since, for its own and removed the recovery that run had opened, with its changes; and
// a mark's echo listing outside the folders it names was removed. A start removes a file only
// while it is the very file noted (device, inode, size and modification time), in a folder that
// the mark or the listing names; anything else stays, and a listed recovery is then offered.
TEST_F(RecoveryProof, AStartRemovesOnlyTheVeryFileThatWasReplaced) {
    // A recovered problem saved where the removal of its recovery is refused: listed as replaced.
    const fs::path document = work.Path() / "slope.preinput-kliven";
    const fs::path busy = SavedWhileItsRecoveryStays(frame, fakes, document);
    ASSERT_EQ(busy, work.Path() / "slope.recovery.preinput-kliven");
    // The user's work takes that name: another file, with other bytes.
    const std::string users = problem + "* the user's own\n";
    testsupport::WriteFile(work.Path() / "users", users);
    fs::rename(work.Path() / "users", busy);
    // It is offered for what it is: not as the changes of an ended run.
    std::size_t said = Said().size();
    EXPECT_EQ(StartDecliningEach(started),
              std::vector<std::string>{WrittenSinceQuestion(busy, document, document)});
    EXPECT_EQ(testsupport::ReadFile(busy), users);
    EXPECT_NE(Said().substr(said).find("The recovery file " + busy.string() +
                                       " was noted as replaced by " + document.string() +
                                       ", but it was left as it is (it is not the file noted): it "
                                       "stays listed, and is offered for what it holds.\n"),
              std::string::npos)
        << Said().substr(said);

    // Two instances of one document ended together: A had opened the listed recovery R and was
    // killed before its own file was in place; B put its own in place after A's mark was made.
    const fs::path r = work.Path() / "wall.recovery.preinput-kliven";
    const fs::path wall = work.Path() / "wall.preinput-kliven";
    testsupport::WriteFile(r, problem);
    ListRecovery(Data(), "00000000000000a1", r, wall, "FileState=" + IdentityLine(r) + "\n");
    const fs::path marked = work.Path() / "marked";
    fs::create_directories(marked);
    const fs::path place = work.Path() / "wall.recovery.preinput-kliven";
    const fs::path markA = EndedWritersMark(
        Data(), "Document=" + wall.string() + "\nReplaces=" + r.string() +
                    "\nReplacesState=" + IdentityLine(r) + "\nFolder=" + work.Path().string() +
                    "\nPlace=" + place.string() + "\nPlacing=1 2 3 4\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const fs::path bs = work.Path() / "wall.recovery-2.preinput-kliven";
    const std::string theirs = problem + "* B's changes\n";
    testsupport::WriteFile(bs, theirs);
    // A third run C, whose mark proves B's file to be the one it put in place (another instance
    // of one document may well take the same numbered name), names an echo listing outside the
    // folders it names as that of the recovery it replaced.
    const fs::path outside = marked / "wall.recovery-3.preoutput-kliven";
    testsupport::WriteFile(outside, "listing outside");
    const fs::path newer = work.Path() / "wall.recovery-3.preinput-kliven";
    testsupport::WriteFile(newer, problem + "* C's changes\n");
    ListRecovery(Data(), "00000000000000a3", newer, wall,
                 "FileState=" + IdentityLine(newer) + "\n");
    const fs::path markC = EndedWritersMark(
        Data(), "Document=" + wall.string() + "\nReplaces=" + newer.string() + "\nReplacesState=" +
                    IdentityLine(newer) + "\nReplacesListing=" + outside.string() +
                    "\nReplacesListingState=" + IdentityLine(outside) +
                    "\nFolder=" + work.Path().string() + "\nPlace=" + place.string() +
                    "\nPlacing=" + IdentityLine(bs) + "\nFile=" + bs.string() + "\n");
    said = Said().size();
    const std::vector<std::string> offered = StartDecliningEach(started);
    // R stays, offered: nothing proves B's file to be A's. B's file, proven for C's mark, replaces
    // C's recovery, whose echo listing outside the mark's folders stays.
    EXPECT_EQ(testsupport::ReadFile(r), problem);
    EXPECT_TRUE(std::find(offered.begin(), offered.end(), Question(wall, r)) != offered.end())
        << ::testing::PrintToString(offered);
    EXPECT_TRUE(std::find(offered.begin(), offered.end(), Question(wall, bs)) != offered.end());
    EXPECT_FALSE(fs::exists(newer));
    EXPECT_EQ(testsupport::ReadFile(outside), "listing outside");
    EXPECT_EQ(testsupport::ReadFile(bs), theirs);
    EXPECT_FALSE(fs::exists(markA));
    EXPECT_FALSE(fs::exists(markC));
}

// The listing of file, and its "FileState=" as the identity it notes.
fs::path ListingOf(const fs::path& data, const fs::path& file) {
    for (const auto& entry : fs::directory_iterator(data / "recovery"))
        if (entry.path().extension() == ".recovery-entry" &&
            testsupport::ReadFile(entry.path()).find("File=" + file.string() + "\n") !=
                std::string::npos)
            return entry.path();
    ADD_FAILURE() << "no listing of " << file;
    return {};
}

// The listing's line of key with its value given anew.
void SetListed(const fs::path& listing, const std::string& key, const std::string& value) {
    std::string text = testsupport::ReadFile(listing);
    const std::size_t at = text.find("\n" + key + "=");
    ASSERT_NE(at, std::string::npos) << key << " in\n" << text;
    const std::size_t end = text.find('\n', at + 1);
    text.replace(at + 1, end - at - 1, key + "=" + value);
    testsupport::WriteFile(listing, text);
}

// The fields of a noted identity, "DEVICE INODE SIZE MODIFIED [DIGEST]".
std::vector<std::string> Fields(const std::string& identity) {
    std::vector<std::string> fields;
    std::istringstream in(identity);
    for (std::string field; in >> field;) fields.push_back(field);
    return fields;
}

// Regression: a recovery listed as replaced (its removal refused at the save) was proved by its
// device, inode, size and time alone. Where its disk came back as another loop device, or its
// share was mounted again with inodes numbered afresh, it was offered as unsaved changes, and Yes
// then Yes to the save's question wrote the older state over the save; a file of other bytes put
// under its name with the very size and time (cp -p), on an inode number used again, would have
// been removed. The bytes noted as the recovery was written decide: the very bytes are the very
// file, whatever its device, inode or time now; other bytes are never removed, and are offered for
// what they are.
TEST_F(RecoveryProof, AReplacedRecoveryIsProvedByItsBytes) {
    const struct {
        const char* name;
        bool sameBytes;
    } cases[] = {{"numbered-afresh", true}, {"copied-with-its-time", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path document = work.Path() / (std::string(c.name) + ".preinput-kliven");
        const fs::path busy = SavedWhileItsRecoveryStays(frame, fakes, document);
        const std::string saved = testsupport::ReadFile(document);
        const fs::path listing = ListingOf(Data(), busy);
        const std::string listed = testsupport::ReadFile(listing);
        const std::size_t at = listed.find("\nFileState=") + 11;
        const std::vector<std::string> noted =
            Fields(listed.substr(at, listed.find('\n', at) - at));
        ASSERT_EQ(noted.size(), 5u) << "the digest of the bytes is noted";
        std::string now;
        if (c.sameBytes) {
            // The same bytes, under another device, inode and time.
            now = std::to_string(std::stoull(noted[0]) + 17) + " " +
                  std::to_string(std::stoull(noted[1]) + 1000) + " " + noted[2] + " " +
                  std::to_string(std::stoll(noted[3]) - 1000000000);
        } else {
            // Other bytes of the same size, with the very time, on the inode noted.
            std::string other = testsupport::ReadFile(busy);
            other[other.size() - 2] = other[other.size() - 2] == 'x' ? 'y' : 'x';
            testsupport::WriteFile(busy, other);
            const struct timespec times[2] = {
                {0, UTIME_OMIT},
                {std::stoll(noted[3]) / 1000000000, std::stoll(noted[3]) % 1000000000}};
            ASSERT_EQ(::utimensat(AT_FDCWD, busy.c_str(), times, 0), 0);
            const std::vector<std::string> there = Fields(IdentityLine(busy));
            now = there[0] + " " + there[1] + " " + there[2] + " " + there[3];
            ASSERT_EQ(there[2], noted[2]);
            ASSERT_EQ(there[3], noted[3]);
        }
        SetListed(listing, "FileState", now + " " + noted[4]);
        const std::string before = testsupport::ReadFile(busy);
        const std::vector<std::string> offered = StartDecliningEach(started);
        if (c.sameBytes) {
            EXPECT_EQ(offered, std::vector<std::string>{});
            EXPECT_FALSE(fs::exists(busy));
            EXPECT_EQ(ListedRecoveryFiles(Data()), std::vector<fs::path>{});
        } else {
            EXPECT_EQ(offered,
                      std::vector<std::string>{WrittenSinceQuestion(busy, document, document)});
            EXPECT_EQ(testsupport::ReadFile(busy), before);
            fs::remove(busy);
            EXPECT_FALSE(app::OfferRecoveryFile(frame));
        }
        EXPECT_EQ(testsupport::ReadFile(document), saved);
    }
}

// Regression: on a share whose client (rclone with --vfs-cache-mode full) was mounted again within
// its write-back delay, reads were answered with nothing for some seconds, and the start that
// finished the removal of a recovery whose changes the user had just saved took that for other
// bytes: its note became "written since", and the next start offered the recovery as changes
// written since. A read that does not bring the whole file (nothing, fewer bytes than the file
// holds, or a read refused) proves nothing: the recovery stays noted as replaced, never offered,
// the debug file says why, and a later start that reads it whole removes it.
TEST_F(RecoveryProof, AReplacedRecoveryWhoseBytesCannotBeHadWholeStaysNotedAsReplaced) {
    const struct {
        const char* name;
        void (*reads)(testsupport::InterposedFileCalls& calls, const fs::path& file);
        const char* why;  // the debug file's reason, before the file's size where it ends so
        bool sized;
    } cases[] = {
        {"nothing-comes",
         [](testsupport::InterposedFileCalls& c, const fs::path& f) {
             c.MisreadThroughNextOpens(f, 8, true);
         },
         "0 bytes came of ", true},
        {"fewer-come",
         [](testsupport::InterposedFileCalls& c, const fs::path& f) {
             c.CutReadsThroughNextOpens(f, 8, 100);
         },
         "100 bytes came of ", true},
        {"refused",
         [](testsupport::InterposedFileCalls& c, const fs::path& f) { c.RefuseReadsOf(f, EIO); },
         "Input/output error", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path document = work.Path() / (std::string(c.name) + ".preinput-kliven");
        const fs::path busy = SavedWhileItsRecoveryStays(frame, fakes, document);
        const fs::path listing = ListingOf(Data(), busy);
        const std::string listed = testsupport::ReadFile(listing);
        ASSERT_NE(listed.find("\nReplaced=" + document.string() + "\n"), std::string::npos)
            << listed;
        const std::string written = testsupport::ReadFile(busy);
        {
            testsupport::InterposedFileCalls calls;
            c.reads(calls, busy);
            const std::size_t said = Said().size();
            EXPECT_EQ(StartDecliningEach(started), std::vector<std::string>{});
            const std::string why =
                c.why + (c.sized ? std::to_string(written.size()) : std::string());
            EXPECT_NE(Said().substr(said).find(
                          "The recovery file " + busy.string() + ", replaced by " +
                          document.string() +
                          ", could not be removed (its bytes could not be "
                          "compared: " +
                          why + "): it is not offered again, and a later start removes it.\n"),
                      std::string::npos)
                << Said().substr(said);
            EXPECT_EQ(testsupport::ReadFile(listing), listed);
        }
        EXPECT_EQ(testsupport::ReadFile(busy), written);
        // Read whole at a later start: the very file replaced, removed, and nothing offered.
        EXPECT_EQ(StartDecliningEach(started), std::vector<std::string>{});
        EXPECT_FALSE(fs::exists(busy));
        EXPECT_FALSE(fs::exists(listing));
    }
}

// Regression: a listing that notes its recovery as replaced, with the proof that still matches
// its file, had that note taken back by the mark of a writer ended before, which named the same
// file in Replaces= with a state that no longer matched: the saved recovery was then offered as
// unsaved changes. The listing's own proof decides, and the file it proves goes.
TEST_F(RecoveryProof, AListingsOwnProofIsNotTakenBackByAnEndedWritersMark) {
    const fs::path document = work.Path() / "dam.preinput-kliven";
    const fs::path busy = SavedWhileItsRecoveryStays(frame, fakes, document);
    // A writer, ended before it removed the recovery it had opened, put its own in place.
    const fs::path theirs = work.Path() / "dam.recovery-2.preinput-kliven";
    testsupport::WriteFile(theirs, problem + "* their changes\n");
    const fs::path mark = EndedWritersMark(
        Data(), "Document=" + document.string() + "\nReplaces=" + busy.string() +
                    "\nReplacesState=1 2 3 4\nFolder=" + work.Path().string() +
                    "\nPlace=" + busy.string() + "\nPlacing=" + IdentityLine(theirs) +
                    "\nFile=" + theirs.string() + "\n");
    EXPECT_EQ(StartDecliningEach(started), std::vector<std::string>{Question(document, theirs)});
    EXPECT_FALSE(fs::exists(busy));
    EXPECT_FALSE(fs::exists(mark));
    EXPECT_TRUE(fs::exists(theirs));
}

// Regression: a start read whatever stood under a listing's or a mark's name, and listed and
// offered whatever a name pointed at: a named pipe there held the start in open() for good, and a
// symbolic link of a recovery's name to the user's document was offered as unsaved changes, again
// after every save. Only regular files are read, listed or offered (not through a link, without
// waiting); the rest is left as it is, and said in the debug file.
TEST_F(RecoveryProof, AStartReadsListsAndOffersOnlyRegularFiles) {
    const fs::path document = work.Path() / "users.preinput-kliven";
    testsupport::WriteFile(document, problem);
    const fs::path link = work.Path() / "users.recovery.preinput-kliven";
    fs::create_symlink(document, link);
    const fs::path linkListed = work.Path() / "listed.recovery.preinput-kliven";
    fs::create_symlink(document, linkListed);
    const fs::path pipeListed = work.Path() / "piped.recovery.preinput-kliven";
    ASSERT_EQ(::mkfifo(pipeListed.c_str(), 0600), 0);
    ListRecovery(Data(), "00000000000000b1", linkListed, document);
    ListRecovery(Data(), "00000000000000b2", pipeListed, document);
    const fs::path pipeListing = (Data() / "recovery") / "00000000000000b3.recovery-entry";
    ASSERT_EQ(::mkfifo(pipeListing.c_str(), 0600), 0);
    const fs::path pipeMark =
        (Data() / "recovery") /
        (std::to_string(EndedProcess()) + "@" + platform::MachineCode() + ".recovery-writing");
    ASSERT_EQ(::mkfifo(pipeMark.c_str(), 0600), 0);
    EndedWritersMark(Data(), "Document=" + document.string() + "\nFolder=" + work.Path().string() +
                                 "\nPlace=" + link.string() + "\nFile=" + link.string() + "\n");

    // Should a start wait on a pipe, a writer lets it go after a while, and the test fails.
    std::atomic<bool> done{false};
    std::atomic<bool> waited{false};
    std::thread watch([&] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (done) return;
        waited = true;
        for (const fs::path& pipe : {pipeListing, pipeMark, pipeListed}) {
            const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
        }
    });
    const std::vector<std::string> offered = StartDecliningEach(started);
    done = true;
    watch.join();
    EXPECT_FALSE(waited) << "the start waited on a named pipe";
    EXPECT_EQ(offered, std::vector<std::string>{});
    EXPECT_EQ(testsupport::ReadFile(document), problem);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(fs::is_symlink(linkListed));
    EXPECT_TRUE(fs::is_fifo(pipeListed));
    EXPECT_TRUE(fs::is_fifo(pipeListing));
    EXPECT_TRUE(fs::is_fifo(pipeMark));
    const std::string said = Said();
    for (const std::string& line :
         {"The recovery listing " + pipeListing.string() +
              " could not be read (it is not a regular file); it is left as it is.\n",
          "The mark of a recovery write " + pipeMark.string() +
              " could not be read (it is not a regular file); it is left as it is.\n",
          "The recovery of " + document.string() + " in " + linkListed.string() +
              " is gone (its name holds a symbolic link, not a regular file); its listing was "
              "dropped.\n",
          "The recovery of " + document.string() + " in " + pipeListed.string() +
              " is gone (its name holds something other than a regular file); its listing was "
              "dropped.\n"})
        EXPECT_NE(said.find(line), std::string::npos) << line << "\nin\n" << said;
    // Never offered again, and the unreadable names are said once a run.
    EXPECT_EQ(StartDecliningEach(started), std::vector<std::string>{});
    EXPECT_EQ(Said().size(), said.size()) << Said().substr(said.size());
}

// "TYPE MAJOR:MINOR IDENTITY" of a file system, as a listing keeps it; an older listing's
// "TYPE MAJOR:MINOR" where identity is not given.
std::string FileSystemLine(unsigned long long kind, dev_t device,
                           std::optional<unsigned long long> identity) {
    char text[96];
    std::snprintf(text, sizeof text, "%llx %u:%u", kind, major(device), minor(device));
    std::string line = text;
    if (identity) {
        std::snprintf(text, sizeof text, " %016llx", *identity);
        line += text;
    }
    return line;
}

// Regression: a listing whose folder was removed was said at every start to be out of reach, for
// ever, and one on a disk attached again under another device number was "not on the file system
// the recovery was written to" for ever. Then a listing went wherever the nearest folder that was
// there was on the kind of file system the recovery was written to: an ext4 disk away from an
// ext4 system, its mount point removed or kept empty, lost the listing of the recovery on it. A
// listing goes only where that folder is proved to be on the very file system the recovery was
// written to (its device number, or its own identity where the kernel gives one, which a disk
// attached again keeps), and that is said once on stderr and in the debug file; where nothing
// proves it, it is kept and said at every start.
// Then a listing went where the folder there answered the device number, or the identity, the
// recovery was written with, although neither told the file system: a bind mount away leaves its
// empty mount point on the very device and identity of the folder bound; a FUSE share away, or
// another mounted where it was, answers the same anonymous device without an identity; an XFS or
// FAT disk makes its identity of the device number, which another disk in the same slot takes. A
// listing notes the mount too, and goes only where the folder there is under that very mount
// point, on a file system of an identity of its own that is the one noted; an older listing, which
// notes no mount, is kept.
// Then a recovery written through a link to its folder (a "current project" link) was dropped as
// gone once the link led to another folder of the same disk, and never offered again. A listing
// notes the folder it was written into, links resolved, and that folder proves it: while the
// listed path leads elsewhere (or the folder written into is reached through a link now), the
// recovery stays listed and is said out of reach.
TEST_F(RecoveryProof, AListingIsDroppedOnlyWhereItsFileSystemIsProvedAndAShareAwayKeepsIt) {
    struct statfs here {};
    ASSERT_EQ(::statfs(work.Path().c_str(), &here), 0);
    const auto kind = static_cast<unsigned long long>(here.f_type);
    struct stat folder {};
    ASSERT_EQ(::stat(work.Path().c_str(), &folder), 0);
    const dev_t device = folder.st_dev;
    const dev_t another = makedev(259, 77);
    // The identities the work folder's file system is shown with, where a row shows one.
    constexpr unsigned long long kIdentity = 0x1234567800abcdefULL;
    constexpr unsigned long long kOtherIdentity = 0x0badcafe00012345ULL;
    const std::string otherKind =
        (here.f_type == 0x65735546 ? "1021994" : "65735546") + std::string(" 0:99");
    // A FUSE mount's kind and anonymous device, and the disks whose file system makes its
    // identity of the device number, as XFS, FAT and exFAT do (the kernel's huge_encode_dev in
    // the first word, or in the second).
    constexpr unsigned long long kFuse = 0x65735546;
    const dev_t anonymous = makedev(0, 77);
    const dev_t loop = makedev(7, 3);
    const dev_t bigMinor = makedev(259, 300);
    constexpr unsigned long long kLoopMade = 0x703ULL << 32;
    constexpr unsigned long long kBigMinorMade = 0x11032cULL;
    // The mount the work folder is under ("ID ROOT POINT SOURCE"), as the write notes it, with
    // another id (a mount made anew there), another folder of the file system shown there (bound
    // at its point), and mount points that are no longer ones; and as an older listing noted it
    // ("ID POINT").
    const std::string mount = testsupport::MountLineOf(work.Path());
    ASSERT_FALSE(mount.empty());
    const std::string point = testsupport::MountPointOf(work.Path()).string();
    const std::string id = mount.substr(0, mount.find(' '));
    const std::string rootPointSource = mount.substr(mount.find(' ') + 1);
    const std::string root = rootPointSource.substr(0, rootPointSource.find(' '));
    const std::string source = mount.substr(mount.rfind(' ') + 1);
    const std::string remounted = std::to_string(std::stoull(id) + 1000) + " " + rootPointSource;
    const std::string anotherFolder =
        id + " /projects/another " + rootPointSource.substr(rootPointSource.find(' ') + 1);
    const auto boundAt = [&](const fs::path& at) {
        return "4242 " + root + " " + at.string() + " " + source;
    };
    const auto deviceText = [](dev_t number) {
        return std::to_string(major(number)) + ":" + std::to_string(minor(number));
    };
    const fs::path document = work.Path() / "slope.preinput-kliven";
    const fs::path top = work.Path() / "slope.recovery.preinput-kliven";
    const fs::path empty = work.Path() / "mountpoint";
    fs::create_directories(empty);
    const fs::path bound = work.Path() / "bound";
    const auto gone = [&](const fs::path& file, const std::string& why) {
        return "The recovery of " + document.string() + " in " + file.string() + " is gone (" +
               why + "); its listing was dropped.";
    };
    const auto unreached = [&](const fs::path& file, const std::string& why) {
        return UnreachedText(document, file, why);
    };
    const std::string unproved = "nothing proves its folder " + work.Path().string() +
                                 " to be on the file system the recovery was written to";
    // What a start says where the folder (nearest: the one above it that is there) proves nothing.
    const auto notProved = [&](const fs::path& file, const std::string& why) {
        const fs::path folder = file.parent_path();
        return unreached(file, fs::exists(folder)
                                   ? "it is not in its folder " + folder.string() +
                                         ", but nothing proves it gone: " + why
                                   : "its folder " + folder.string() +
                                         " cannot be reached: No such file or directory, and "
                                         "nothing proves it gone: " +
                                         why);
    };
    // What a start says of another device number than noted where no identity proves the file
    // system the same disk attached again.
    const auto renumbered = [&](dev_t noted, dev_t now) {
        return notProved(top, "it was written to device " + deviceText(noted) + ", and " +
                                  work.Path().string() + " is on device " + deviceText(now) +
                                  " now, with no identity of its own nor UUID of its disk to "
                                  "prove that one the same disk attached again");
    };
    // What the first start says of a listing whose mount's text is damaged, before what each says.
    const auto damaged = [&](const std::string& text) {
        return "The recovery listing " +
               (Data() / "recovery" / "00000000000000c1.recovery-entry").string() +
               " holds a damaged line Mount=" + text +
               "; the listing is kept, and the mount it notes proves nothing.";
    };
    const std::string outOfRange = "99999999999999999999999 " + rootPointSource;
    const fs::path removed = work.Path() / "removed" / "deeper" / "slope.recovery.preinput-kliven";
    const fs::path share = work.Path() / "office" / "project" / "slope.recovery.preinput-kliven";
    // A "current project" link to a folder of the work folder, and the folders it may lead to, as
    // their paths resolve.
    const fs::path current = work.Path() / "current";
    const fs::path linked = current / "slope.recovery.preinput-kliven";
    const fs::path real = fs::canonical(work.Path());
    const fs::path projectA = real / "project-a";
    const fs::path projectB = real / "project-b";
    const fs::path moved = real / "moved";
    const auto leadsElsewhere = [&](const std::string& rest) {
        return "its folder " + current.string() + " leads to " + projectB.string() +
               " now, not to " + projectA.string() + ", which it was written into; " + rest;
    };
    const struct {
        const char* name;
        fs::path file;
        std::string fileSystem;  // the listing's line (none: empty)
        std::string mount;       // the listing's mount line (none: empty)
        dev_t shownDevice;       // what the work folder answers (0: its own)
        unsigned long long shownIdentity;
        bool dropped;
        std::string said;            // what each start says of it, on stderr and in the debug file
        std::string saidFirst = {};  // what the first start says before it
        // The folder it was written into, links resolved, as the listing notes it (none: empty);
        // the folder the link "current" leads to (none: no link), and the one that holds a file
        // of the recovery's name (none: empty).
        fs::path realFolder = {};
        fs::path currentLeadsTo = {};
        fs::path holding = {};
    } cases[] = {
        // rm -r of a project folder, and a file removed, on the file system's own disk.
        {"folder-removed", removed, FileSystemLine(kind, device, kIdentity), mount, 0, kIdentity,
         true,
         gone(removed, "its folder " + (work.Path() / "removed" / "deeper").string() + " is gone")},
        {"file-removed", top, FileSystemLine(kind, device, kIdentity), mount, 0, kIdentity, true,
         gone(top, "its folder " + work.Path().string() + " no longer holds it")},
        // An older listing notes no mount: nothing tells its folder removed from a bind mount
        // away.
        {"folder-removed-older-listing", removed, FileSystemLine(kind, device, std::nullopt), "", 0,
         0, false, notProved(removed, "its listing notes not the mount it was written under")},
        {"file-removed-older-listing", top, FileSystemLine(kind, device, kIdentity), "", 0,
         kIdentity, false, notProved(top, "its listing notes not the mount it was written under")},
        // A disk of the same kind away, its mount point removed.
        {"same-kind-away-folder-removed", work.Path() / "away" / "slope.recovery.preinput-kliven",
         FileSystemLine(kind, another, kIdentity), mount, 0, kOtherIdentity, false,
         unreached(work.Path() / "away" / "slope.recovery.preinput-kliven",
                   "its folder " + (work.Path() / "away").string() +
                       " cannot be reached: No such file or directory")},
        // Attached again as another device: its identity proves it; an older listing's device
        // alone, or an identity of 0, proves nothing.
        {"renumbered-device", top, FileSystemLine(kind, another, kIdentity), mount, 0, kIdentity,
         true, gone(top, "its folder " + work.Path().string() + " no longer holds it")},
        {"renumbered-device-older-listing", top, FileSystemLine(kind, another, std::nullopt), "", 0,
         kIdentity, false, renumbered(another, device)},
        {"renumbered-device-no-identity", top, FileSystemLine(kind, another, 0), mount, 0, 0, false,
         renumbered(another, device)},
        // Written there under its own device number, the disk now answering another, and mounted
        // anew.
        {"renumbered-device-answered", top, FileSystemLine(kind, device, kIdentity), remounted,
         another, kIdentity, true,
         gone(top, "its folder " + work.Path().string() + " no longer holds it")},
        {"renumbered-device-answered-older-listing", top,
         FileSystemLine(kind, device, std::nullopt), "", another, kIdentity, false,
         renumbered(device, another)},
        // Another disk that took the device number of the one away, mounted where it was.
        {"device-taken-by-another-disk", top, FileSystemLine(kind, device, kIdentity), mount, 0,
         kOtherIdentity, false,
         unreached(top, "its folder " + work.Path().string() +
                            " is not on the file system the recovery was written to; is its "
                            "share mounted?")},
        {"not-recorded", top, "", "", 0, 0, false, unreached(top, unproved)},
        {"share-away-folder-missing", empty / "project" / "slope.recovery.preinput-kliven",
         otherKind, mount, 0, 0, false,
         unreached(empty / "project" / "slope.recovery.preinput-kliven",
                   "its folder " + (empty / "project").string() +
                       " cannot be reached: No such file or directory")},
        {"share-away-mount-point-empty", empty / "slope.recovery.preinput-kliven", otherKind, mount,
         0, 0, false,
         unreached(empty / "slope.recovery.preinput-kliven",
                   "its folder " + empty.string() +
                       " is not on the file system the recovery was written to; is its share "
                       "mounted?")},
        // One FUSE mount that shows every share as a folder, the share not connected: the
        // mount's anonymous device, without an identity.
        {"share-view-share-missing", share, FileSystemLine(kFuse, anonymous, 0), mount, anonymous,
         0, false,
         notProved(share, "the file system it was written to (device 0:77) gave no identity of "
                          "its own")},
        // Another FUSE share mounted where the first was, with the same anonymous device.
        {"another-share-at-the-mount-point", top, FileSystemLine(kFuse, anonymous, 0), remounted,
         anonymous, 0, false,
         notProved(top, "the file system it was written to (device 0:77) gave no identity of its "
                        "own")},
        // A bind mount away: its mount point, kept empty or removed, is on the file system of the
        // folder bound, with its device and identity.
        {"bind-mount-away", empty / "slope.recovery.preinput-kliven",
         FileSystemLine(kind, device, kIdentity), boundAt(empty), 0, kIdentity, false,
         notProved(empty / "slope.recovery.preinput-kliven",
                   "it was written under the mount at " + empty.string() + ", and " +
                       empty.string() + " is under the mount at " + point +
                       " now; is that one mounted?")},
        {"bind-mount-away-mount-point-removed", bound / "slope.recovery.preinput-kliven",
         FileSystemLine(kind, device, kIdentity), boundAt(bound), 0, kIdentity, false,
         notProved(bound / "slope.recovery.preinput-kliven",
                   "it was written under the mount at " + bound.string() + ", and " +
                       work.Path().string() + " is under the mount at " + point +
                       " now; is that one mounted?")},
        // Another folder of the same file system bound at the mount point since (an fstab line
        // that binds another project folder of the disk there): the same device and identity.
        {"another-folder-bound-at-the-mount-point", top, FileSystemLine(kind, device, kIdentity),
         anotherFolder, 0, kIdentity, false,
         notProved(top, "it was written under the mount at " + point +
                            ", which showed the folder /projects/another of " + source +
                            ", and that mount shows the folder " + root + " of " + source +
                            " now; is that one mounted?")},
        // An older listing's mount, without the folder it showed.
        {"older-mount-without-its-folder", top, FileSystemLine(kind, device, kIdentity),
         id + " " + point, 0, kIdentity, false,
         notProved(top, "its listing notes not which folder of its file system the mount at " +
                            point + " showed")},
        // A damaged mount's text: kept, said once, its mount not known.
        {"damaged-mount-number-out-of-range", top, FileSystemLine(kind, device, kIdentity),
         outOfRange, 0, kIdentity, false,
         notProved(top, "its listing notes not the mount it was written under"),
         damaged(outOfRange)},
        {"damaged-mount-fields-missing", top, FileSystemLine(kind, device, kIdentity), id, 0,
         kIdentity, false, notProved(top, "its listing notes not the mount it was written under"),
         damaged(id)},
        {"damaged-mount-no-point", top, FileSystemLine(kind, device, kIdentity), id + " here", 0,
         kIdentity, false, notProved(top, "its listing notes not the mount it was written under"),
         damaged(id + " here")},
        // XFS or FAT disks used in turn in one slot: their identity is their device number.
        {"identity-made-of-the-device", top, FileSystemLine(kind, loop, kLoopMade), mount, loop,
         kLoopMade, false,
         notProved(top, "the file system it was written to (device 7:3) gave no identity but its "
                        "device number, and the system names no UUID of its disk")},
        {"identity-made-of-the-device-second-word", top,
         FileSystemLine(kind, bigMinor, kBigMinorMade), mount, bigMinor, kBigMinorMade, false,
         notProved(top, "the file system it was written to (device 259:300) gave no identity "
                        "but its device number, and the system names no UUID of its disk")},
        // Written through a link to its folder, and listed under that path: the folder written
        // into proves it, not the folder the link leads to now.
        {"link-leads-to-the-folder-written-into", linked, FileSystemLine(kind, device, kIdentity),
         mount, 0, kIdentity, true,
         gone(linked, "its folder " + current.string() + " no longer holds it"), "", projectA,
         projectA},
        {"link-leads-elsewhere-the-folder-written-into-holds-it", linked,
         FileSystemLine(kind, device, kIdentity), mount, 0, kIdentity, false,
         unreached(linked, leadsElsewhere("it is still there")), "", projectA, projectB, projectA},
        {"link-leads-elsewhere-the-folder-written-into-no-longer-holds-it", linked,
         FileSystemLine(kind, device, kIdentity), mount, 0, kIdentity, true,
         gone(linked, "its folder " + projectA.string() + " no longer holds it"), "", projectA,
         projectB, projectB},
        {"link-leads-elsewhere-the-folder-written-into-removed", linked,
         FileSystemLine(kind, device, kIdentity), mount, 0, kIdentity, true,
         gone(linked, "its folder " + (real / "removed" / "project").string() + " is gone"), "",
         real / "removed" / "project", projectB},
        {"link-leads-nowhere-the-folder-written-into-holds-it", linked,
         FileSystemLine(kind, device, kIdentity), mount, 0, kIdentity, false,
         unreached(linked, "its folder " + current.string() +
                               " cannot be reached (No such file or directory), and it was "
                               "written into " +
                               projectA.string() + "; it is still there"),
         "", projectA, real / "nowhere", projectA},
        // The folder written into is a link now (to project-a, which does not hold it).
        {"the-folder-written-into-is-a-link-now", linked, FileSystemLine(kind, device, kIdentity),
         mount, 0, kIdentity, false,
         unreached(linked, "its folder " + current.string() + " leads to " + projectB.string() +
                               " now, not to " + moved.string() + ", which it was written into; " +
                               moved.string() + " leads to " + projectA.string() + " now"),
         "", moved, projectB},
        // An older listing notes no folder written into: its path proves it, as it did.
        {"link-older-listing", linked, FileSystemLine(kind, device, kIdentity), mount, 0, kIdentity,
         true, gone(linked, "its folder " + current.string() + " no longer holds it"), "",
         fs::path(), projectB},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all((Data() / "recovery"));
        const fs::path entry = (Data() / "recovery") / "00000000000000c1.recovery-entry";
        ListRecovery(
            Data(), "00000000000000c1", c.file, document,
            (c.fileSystem.empty() ? "" : "FileSystem=" + c.fileSystem + "\n") +
                (c.mount.empty() ? "" : "Mount=" + c.mount + "\n") +
                (c.realFolder.empty() ? "" : "RealFolder=" + c.realFolder.string() + "\n"));
        // project-a and project-b there, and "moved" a link to project-a.
        for (const fs::path& made : {current, projectA, projectB, moved}) fs::remove_all(made);
        fs::create_directories(projectA);
        fs::create_directories(projectB);
        fs::create_directory_symlink(projectA, moved);
        if (!c.currentLeadsTo.empty()) fs::create_directory_symlink(c.currentLeadsTo, current);
        if (!c.holding.empty())
            testsupport::WriteFile(c.holding / "slope.recovery.preinput-kliven", problem);
        testsupport::InterposedFileCalls calls;
        if (c.shownDevice != 0 || c.shownIdentity != 0)
            calls.ShowUnder(work.Path(), 0, c.shownDevice, c.shownIdentity);
        for (int start = 1; start <= 2; ++start) {
            SCOPED_TRACE("start " + std::to_string(start));
            const std::size_t said = Said().size();
            testing::internal::CaptureStderr();
            EXPECT_EQ(StartDecliningEach(started), std::vector<std::string>{});
            const std::string stderrSaid = testing::internal::GetCapturedStderr();
            EXPECT_EQ(fs::exists(entry), !c.dropped);
            // Said once where it is dropped; at every start where it stays.
            const bool says = !c.dropped || start == 1;
            const std::string first =
                start == 1 && !c.saidFirst.empty() ? c.saidFirst + "\n" : std::string();
            EXPECT_EQ(stderrSaid, (first.empty() ? "" : "dravonet: " + first) +
                                      (says ? "dravonet: " + c.said + "\n" : ""));
            EXPECT_EQ(Said().substr(said), first + (says ? c.said + "\n" : ""));
        }
    }
}

// Regression: a document opened through the user's link to its folder (a "current project" link),
// ended with unsaved changes, left its recovery listed under the link's path; a start while the
// link led to another folder of the same disk dropped the listing as gone, and the recovery was
// never offered again, even after the link led back. The listing notes the folder the recovery was
// written into, links resolved: while the link leads elsewhere the recovery stays listed, said out
// of reach at each start, and it is offered once the link leads back, or leads to that folder
// moved, where its path finds the very file written.
TEST_F(RecoveryProof, ARecoveryWrittenThroughALinkToItsFolderWaitsWhileTheLinkLeadsElsewhere) {
    const fs::path real = fs::canonical(work.Path());
    const struct {
        const char* name;
        bool moved;  // the folder written into is moved, and the link made to follow it
    } cases[] = {{"led-back", false}, {"follows-the-folder-moved", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = c.name;
        const fs::path project = real / (name + "-project");
        const fs::path other = real / (name + "-other");
        const fs::path current = work.Path() / (name + "-current");
        const fs::path document = current / "slope.preinput-kliven";
        const fs::path file = current / "slope.recovery.preinput-kliven";
        // Two projects whose documents share a name, the link leading to the first.
        for (const fs::path& folder : {project, other}) {
            fs::create_directories(folder);
            fs::copy_file(testsupport::ExamplesDir() / "embankment.preinput-kliven",
                          folder / "slope.preinput-kliven");
        }
        fs::create_directory_symlink(project, current);
        frame.Doc().SetModifiedFlag(false);
        ASSERT_TRUE(frame.FileOpen(document));
        GetConstructionLineList().NewLine()->AddPoint(1.0, 2.0);
        frame.Doc().SetModifiedFlag(true);
        const fs::path log = work.Path() / (name + ".stderr");
        const int status = EndInAChild(frame, log, [] { ::raise(SIGTERM); });
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_EQ(testsupport::ReadFile(log), EndedBySignalText(SIGTERM, file));
        ASSERT_TRUE(fs::exists(project / "slope.recovery.preinput-kliven"));
        frame.Doc().SetModifiedFlag(false);
        ASSERT_TRUE(frame.FileNew());

        // The link leads to the other project: the recovery waits, said at each start.
        fs::remove(current);
        fs::create_directory_symlink(other, current);
        const std::string said = UnreachedText(
            document, file,
            "its folder " + current.string() + " leads to " + other.string() + " now, not to " +
                project.string() + ", which it was written into; it is still there");
        for (int start = 1; start <= 2; ++start) {
            SCOPED_TRACE("start " + std::to_string(start));
            const std::size_t before = Said().size();
            testing::internal::CaptureStderr();
            EXPECT_EQ(StartDecliningEach(started), std::vector<std::string>{});
            EXPECT_EQ(testing::internal::GetCapturedStderr(), "dravonet: " + said + "\n");
            EXPECT_EQ(Said().substr(before), said + "\n");
            EXPECT_EQ(ListedRecoveryFiles(Data()), std::vector<fs::path>{file});
        }

        // The link leads back, or to the project moved: offered, and declined.
        fs::remove(current);
        if (c.moved) fs::rename(project, real / (name + "-moved"));
        fs::create_directory_symlink(c.moved ? real / (name + "-moved") : project, current);
        EXPECT_EQ(StartDecliningEach(started), std::vector<std::string>{Question(document, file)});
        EXPECT_EQ(ListedRecoveryFiles(Data()), std::vector<fs::path>{});
    }
}

// Regression: a listing whose mount's id was a number out of range stopped every start ("start-up
// files: Unexpected error: stoull"): no recovery listed after it was offered, and the document
// named on the command line was not opened. A damaged mount's text stops nothing: the listing is
// kept and said once, the recovery listed after it is offered, and the document then opens.
TEST_F(RecoveryProof, ADamagedMountLineStopsNoStart) {
    const fs::path document = work.Path() / "slope.preinput-kliven";
    MakeChangedProblem(frame, document);
    const fs::path file = app::WriteRecoveryFile(frame.Doc(), "Ended by SIGTERM");
    ASSERT_FALSE(file.empty());
    frame.Doc().SetModifiedFlag(false);
    ASSERT_TRUE(frame.FileNew());
    // Listed before it (its file's name comes first), its file missing.
    const fs::path missing = work.Path() / "a.recovery.preinput-kliven";
    const std::string mount = "99999999999999999999999 / " + work.Path().string() + " /dev/x";
    ListRecovery(Data(), "00000000000000c0", missing, document,
                 "FileSystem=" + FileSystemLine(0xef53, makedev(8, 1), 0x1234567800abcdefULL) +
                     "\nMount=" + mount + "\n");
    const fs::path named = work.Path() / "named.preinput-kliven";
    fs::copy_file(testsupport::ExamplesDir() / "embankment.preinput-kliven", named);
    app::SetCommandLineFile(named);
    const std::string damaged = "The recovery listing " +
                                (Data() / "recovery" / "00000000000000c0.recovery-entry").string() +
                                " holds a damaged line Mount=" + mount +
                                "; the listing is kept, and the mount it notes proves nothing.";
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        const std::size_t before = Said().size();
        testing::internal::CaptureStderr();
        std::vector<std::string> offered;
        EXPECT_NO_THROW(offered = StartDecliningEach(started));
        const std::string stderrSaid = testing::internal::GetCapturedStderr();
        EXPECT_EQ(offered, start == 1 ? std::vector<std::string>{Question(document, file)}
                                      : std::vector<std::string>{});
        EXPECT_EQ(Said().substr(before).find(damaged) != std::string::npos, start == 1)
            << Said().substr(before);
        EXPECT_EQ(stderrSaid.find("dravonet: " + damaged + "\n") != std::string::npos, start == 1)
            << stderrSaid;
        EXPECT_TRUE(fs::exists(Data() / "recovery" / "00000000000000c0.recovery-entry"));
    }
    EXPECT_TRUE(app::OpenCommandLineFile(started.frame));
    EXPECT_EQ(started.frame.Doc().PathName(), named);
    app::SetCommandLineFile({});
}

// Regression: the listing of a recovery in the settings (no folder took it) kept no mount, so that
// its file removed (rm) was never proved gone, and was said at every start for ever. The settings
// keep the mount beside the file system, as a listing does: the listing goes, said once.
TEST_F(RecoveryProof, ARecoveryListedInTheSettingsKeepsItsMountThere) {
    const fs::path document = work.Path() / "settings.preinput-kliven";
    const fs::path taken = work.Path() / "tmp";
    fs::create_directory(taken);
    testsupport::WriteFile(taken / ("dravonet-" + std::to_string(::geteuid())), "");
    const fs::path dataInPlace = work.Path() / "data-in-place";
    testsupport::WriteFile(dataInPlace, "");
    MakeChangedProblem(frame, document);
    fs::path file;
    {
        // No folder takes the listing: a file in the data folder's place, no private folder.
        ScopedFolderVariable runtime("XDG_RUNTIME_DIR");
        ScopedFolderVariable temporary("TMPDIR");
        unsetenv("XDG_RUNTIME_DIR");
        setenv("TMPDIR", taken.c_str(), 1);
        setenv("XDG_DATA_HOME", dataInPlace.c_str(), 1);
        file = app::WriteRecoveryFile(frame.Doc(), "Ended by SIGTERM");
        setenv("XDG_DATA_HOME", data.Path().c_str(), 1);
    }
    ASSERT_EQ(file, work.Path() / "settings.recovery.preinput-kliven");
    ASSERT_EQ(fakes.profile.values.count({"Recovery", "File"}), 1u);
    EXPECT_EQ(fakes.profile.values[std::make_pair(std::string("Recovery"), std::string("Mount"))],
              testsupport::MountLineOf(work.Path()));
    EXPECT_EQ(
        fakes.profile.values[std::make_pair(std::string("Recovery"), std::string("RealFolder"))],
        fs::canonical(work.Path()).string());
    frame.Doc().SetModifiedFlag(false);
    ASSERT_TRUE(frame.FileNew());

    fs::remove(file);
    const std::string said = "The recovery of " + document.string() + " in " + file.string() +
                             " is gone (its folder " + work.Path().string() +
                             " no longer holds it); its listing was dropped.";
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        const std::size_t before = Said().size();
        testing::internal::CaptureStderr();
        EXPECT_EQ(StartDecliningEach(started), std::vector<std::string>{});
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  start == 1 ? "dravonet: " + said + "\n" : "");
        EXPECT_EQ(Said().substr(before), start == 1 ? said + "\n" : "");
    }
    EXPECT_EQ(fakes.profile.values[std::make_pair(std::string("Recovery"), std::string("File"))],
              "");
}

// Regression: a lock refused as another instance's (EACCES, as CIFS answers a conflict) left the
// recovery unoffered with nothing said why. The refusal is said in the debug file.
// Then EACCES was taken for another instance, which a start never gets past where the file system
// refuses the lock itself, although the debug file said that a later start offers it. Only
// EWOULDBLOCK is another instance's lock, and said so; EACCES at every one of a few tries is the
// file system's refusal: the recovery is offered without the lock, and that is said. An EACCES
// that passes is no refusal.
TEST_F(RecoveryProof, ALockRefusedIsSaid) {
    const struct {
        const char* name;
        int error;
        int times;  // the flocks refused (-1: every one)
        bool offered;
        std::string said;  // the debug file's words, after "The recovery file FILE "
    } cases[] = {
        {"another-instance", EWOULDBLOCK, -1, false,
         "is not offered here: another instance of the program holds its lock and offers it.\n"},
        {"refused-by-the-file-system", EACCES, -1, true,
         "is offered without the lock that keeps it to one instance: the file system refused the "
         "lock (Permission denied).\n"},
        {"refused-once", EACCES, 1, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path document = work.Path() / (std::string(c.name) + ".preinput-kliven");
        MakeChangedProblem(frame, document);
        const fs::path file = app::WriteRecoveryFile(frame.Doc(), "Ended by SIGTERM");
        ASSERT_FALSE(file.empty());
        const std::vector<std::string> question = {Question(document, file)};
        {
            testsupport::InterposedFileCalls calls;
            calls.RefuseFlock(c.error, c.times);
            const std::size_t said = Said().size();
            EXPECT_EQ(StartDecliningEach(started),
                      c.offered ? question : std::vector<std::string>{});
            EXPECT_EQ(Said().substr(said),
                      c.said.empty() ? "" : "The recovery file " + file.string() + " " + c.said);
        }
        // Not offered: the next start that gets the lock offers it; declined, it is gone.
        EXPECT_EQ(StartDecliningEach(started), c.offered ? std::vector<std::string>{} : question);
    }
}

// Regression: a lock that another instance held was taken for a file system that refuses locks
// where the refusal was worded EACCES (the kernel's CIFS client words a held lock so), and the
// recovery was offered by two instances at once. The error's name tells nothing of who refused:
// a trial lock beside the recovery, which nobody holds, does. Taken, the refusal was a holder's,
// and the recovery is left to it; where no trial file can be made (a share mounted read-only),
// nothing tells, and it stays listed. Once the holder lets go, a start offers it.
TEST_F(RecoveryProof, ALockAnotherInstanceHoldsIsLeftToItHoweverTheRefusalIsWorded) {
    const std::string held =
        "is not offered here: another instance of the program holds its lock and offers it.\n";
    const struct {
        const char* name;
        int answered;     // what a flock refused for a held lock answers
        int refused;      // every flock refused with it (0: none), as a file system without locks
        int noTrialFile;  // what an open that makes a file in the folder answers (0: it makes it)
        bool holder;      // another instance holds the recovery's lock
        std::string said;
    } cases[] = {
        {"held", EWOULDBLOCK, 0, 0, true, held},
        {"held-worded-eacces", EACCES, 0, 0, true, held},
        {"held-worded-eacces-no-trial-file", EACCES, 0, EROFS, true,
         "is not offered now: its lock was refused (Permission denied), and a trial lock beside "
         "it, which would tell whether another instance holds it or the file system refuses "
         "locks, could not be made (Read-only file system); it stays listed.\n"},
        {"refused-by-the-file-system-no-trial-file", 0, EACCES, EROFS, false,
         "is not offered now: its lock was refused (Permission denied), and a trial lock beside "
         "it, which would tell whether another instance holds it or the file system refuses "
         "locks, could not be made (Read-only file system); it stays listed.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = work.Path() / c.name;
        fs::create_directories(folder);
        const fs::path document = folder / "slope.preinput-kliven";
        MakeChangedProblem(frame, document);
        const fs::path file = app::WriteRecoveryFile(frame.Doc(), "Ended by SIGTERM");
        ASSERT_FALSE(file.empty());
        const std::vector<std::string> question = {Question(document, file)};
        {
            // The other instance: a descriptor of its own that holds the lock.
            const int other = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
            ASSERT_GE(other, 0);
            if (c.holder) {
                ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
            }
            testsupport::InterposedFileCalls calls;
            if (c.answered != 0) calls.AnswerHeldLocksWith(c.answered);
            if (c.refused != 0) calls.RefuseFlock(c.refused);
            if (c.noTrialFile != 0) calls.RefuseCreatingIn(folder, c.noTrialFile);
            const std::size_t said = Said().size();
            EXPECT_EQ(StartDecliningEach(started), std::vector<std::string>{});
            EXPECT_EQ(Said().substr(said), "The recovery file " + file.string() + " " + c.said);
            ::close(other);
        }
        // No trial file is left beside it.
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            EXPECT_FALSE(entry.path().filename().string().ends_with(".dravonet-save"))
                << entry.path();
        }
        // Let go: the next start offers it; declined, it is gone.
        EXPECT_EQ(StartDecliningEach(started), question);
    }
}

}  // namespace
}  // namespace recoverytest
