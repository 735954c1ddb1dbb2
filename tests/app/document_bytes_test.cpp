// A save over the document's own file asks whether to overwrite it only when the file no longer
// holds the bytes it held when it was opened or last saved here (by this run, or by the ended run
// whose recovered problem is open): the same bytes under another device or inode (a share mounted
// again, a copy put back) or with another time (touched) are no change.

#include "recovery_test_fixture.h"

#include "app/application.h"
#include "app/document.h"
#include "app/main_frame.h"
#include "app/recovery_file.h"
#include "core/file_io.h"
#include "editing/base/construction_items.h"
#include "model/data_sets.h"
#include "model/subsystem_registration.h"
#include "platform/file_identity.h"
#include "platform/message_box.h"
#include "support/fake_services.h"
#include "support/interposed_file_calls.h"
#include "support/loop_disk.h"
#include "support/test_support.h"

#include <QTest>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::BoxResult;

std::string ChangedQuestion(const fs::path& file) {
    return "The file " + file.string() +
           " was changed by another program since it was opened or last saved here.  Overwrite "
           "it with the problem open here?";
}

// Sets the file's modification time to its time now moved by seconds.
void ShiftModified(const fs::path& file, long seconds) {
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    timespec times[2] = {st.st_atim, st.st_mtim};
    times[1].tv_sec += seconds;
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

// The same bytes put back by another program as a new file (another inode).
void CopyBack(const fs::path& file) {
    const fs::path copy = file.string() + ".copy";
    fs::copy_file(file, copy);
    fs::rename(copy, file);
}

// One byte in the middle of the file changed in place; the time moved on, so that where the
// system's clock ticks coarsely it still differs from the time of the open.
void ChangeOneByte(const fs::path& file) {
    std::string text = testsupport::ReadFile(file);
    char& middle = text[text.size() / 2];
    middle = middle == 'x' ? 'y' : 'x';
    testsupport::WriteFile(file, text);
    ShiftModified(file, 7);
}

void AppendALine(const fs::path& file) {
    testsupport::WriteFile(file, testsupport::ReadFile(file) + "changed by another program\n");
}

ino_t InodeOf(const fs::path& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? st.st_ino : 0;
}

dev_t DeviceOf(const fs::path& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? st.st_dev : 0;
}

// Mounts share again, file in it, under another device number than before. The kernel hands out
// the lowest number free, which a mount of another test may free or take meanwhile, so where the
// share took its number again, that number is held by a mount of its own (kept in holders, in
// folder) and the share mounted once more.
void MountAgainUnderAnotherDevice(recoverytest::BindfsMount& share, const fs::path& file,
                                  dev_t before, const fs::path& folder,
                                  std::deque<recoverytest::BindfsMount>& holders) {
    for (int tries = 0; tries < 8; ++tries) {
        ASSERT_TRUE(share.Mount());
        ASSERT_TRUE(fs::exists(file));
        if (DeviceOf(file) != before) return;
        share.Unmount();
        const std::string name = "holder-" + std::to_string(holders.size());
        holders.emplace_back(folder / (name + "-below"), folder / name);
        ASSERT_TRUE(holders.back().Mount());
    }
    FAIL() << "the share took the device number " << before << " again at every try";
}

class DocumentBytes : public ::testing::Test {
protected:
    void SetUp() override {
        InitializeBlockReaders();
        RegisterConstructionBlocks();
    }
    void TearDown() override {
        DeleteAllConstructionItems();
        Cpp_FileIO::ResetForTests();
    }
    // The example copied to document, opened into doc and changed (ours: the text a save of it
    // writes), and the working folder, which the open made the document's, moved out of it, so
    // that its disk or share can be taken down.
    void OpenTheExampleAndChangeIt(app::CDravonetDoc& doc, const fs::path& document,
                                   std::string& ours) {
        fs::copy_file(testsupport::ExamplesDir() / "embankment.preinput-kliven", document);
        ASSERT_TRUE(doc.OnOpenDocument(document));
        GetConstructionLineList().NewLine()->AddPoint(1.0, 2.0);
        doc.SetModifiedFlag(true);
        ours = app::SavedDocumentText();
        fs::current_path(dir.Path());
    }
    // A save of doc over document asks nothing (No, were it asked) and writes ours.
    void ExpectASaveThatAsksNothing(app::CDravonetDoc& doc, const fs::path& document,
                                    const std::string& ours) {
        fakes.messageBoxes.answers = {BoxResult::No};
        EXPECT_TRUE(doc.OnSaveDocument(document));
        EXPECT_EQ(fakes.messageBoxes.Texts(), std::vector<std::string>{});
        EXPECT_EQ(testsupport::ReadFile(document), ours);
        EXPECT_FALSE(doc.IsModified());
    }
    testsupport::TempDir dir;
    testsupport::FakeServices fakes;
};

// What another program did to the document between its open and the save; whether the save then
// asks. No leaves the file as that program left it; Yes, and a save that does not ask, write the
// problem open here.
TEST_F(DocumentBytes, ASaveAsksOnlyWhenTheDocumentsBytesChanged) {
    const struct {
        const char* name;
        void (*change)(const fs::path& file);
        bool asks;
    } cases[] = {
        {"touched", [](const fs::path& f) { ShiftModified(f, -3600); }, false},
        {"the same bytes copied back", CopyBack, false},
        {"other bytes of the same size", ChangeOneByte, true},
        {"another size", AppendALine, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir.Path() / (std::string(c.name) + ".preinput-kliven");
        app::CDravonetDoc doc;
        std::string ours;
        ASSERT_NO_FATAL_FAILURE(OpenTheExampleAndChangeIt(doc, file, ours));
        const ino_t inode = InodeOf(file);
        c.change(file);
        if (c.change == CopyBack) {
            ASSERT_NE(InodeOf(file), inode);
        }
        const std::string theirs = testsupport::ReadFile(file);
        ASSERT_NE(theirs, ours);

        fakes.messageBoxes.requests.clear();
        fakes.messageBoxes.answers = {BoxResult::No};
        EXPECT_EQ(doc.OnSaveDocument(file), !c.asks);
        if (c.asks) {
            EXPECT_EQ(fakes.messageBoxes.Texts(), std::vector<std::string>{ChangedQuestion(file)});
            EXPECT_EQ(testsupport::ReadFile(file), theirs);
            EXPECT_TRUE(doc.IsModified());
            fakes.messageBoxes.requests.clear();
            fakes.messageBoxes.answers = {BoxResult::Yes};
            EXPECT_TRUE(doc.OnSaveDocument(file));
            EXPECT_EQ(fakes.messageBoxes.Texts(), std::vector<std::string>{ChangedQuestion(file)});
        } else {
            EXPECT_EQ(fakes.messageBoxes.Texts(), std::vector<std::string>{});
        }
        EXPECT_EQ(testsupport::ReadFile(file), ours);
        EXPECT_FALSE(doc.IsModified());
        fakes.messageBoxes.answers.clear();
    }
}

// The question of a save over a document whose bytes could not be compared, with the reason.
std::string NotComparedQuestion(const fs::path& file, const std::string& why) {
    return "The file " + file.string() +
           " could not be compared with the one opened or last saved here (" + why +
           ").  Overwrite it with the problem open here?";
}

// Regression: a client whose cache was mounted again after the document's upload (rclone with
// --vfs-cache-mode full, within its write-back delay) answered its reads with nothing for some
// seconds, and the save then asked whether to overwrite a file "changed by another program",
// though nobody had changed it. Where the file's hints changed and its bytes cannot be had whole
// (nothing comes, fewer bytes than it holds, a read refused), the question says that it could not
// be compared and why; another size is still another program's change, whatever the reads bring.
TEST_F(DocumentBytes, ASaveOverADocumentThatCannotBeReadWholeSaysItCouldNotBeCompared) {
    const struct {
        const char* name;
        void (*change)(const fs::path& file);
        void (*reads)(testsupport::InterposedFileCalls& calls, const fs::path& file);
        const char* why;  // before the file's size where it ends so; null: another program's
        bool sized;
    } cases[] = {
        {"touched, nothing comes", [](const fs::path& f) { ShiftModified(f, -3600); },
         [](testsupport::InterposedFileCalls& c, const fs::path& f) {
             c.MisreadThroughNextOpens(f, 1, true);
         },
         "0 bytes came of ", true},
        {"copied back, nothing comes", CopyBack,
         [](testsupport::InterposedFileCalls& c, const fs::path& f) {
             c.MisreadThroughNextOpens(f, 1, true);
         },
         "0 bytes came of ", true},
        {"other bytes of the same size, fewer come", ChangeOneByte,
         [](testsupport::InterposedFileCalls& c, const fs::path& f) {
             c.CutReadsThroughNextOpens(f, 1, 100);
         },
         "100 bytes came of ", true},
        {"touched, reads refused", [](const fs::path& f) { ShiftModified(f, -3600); },
         [](testsupport::InterposedFileCalls& c, const fs::path& f) { c.RefuseReadsOf(f, EIO); },
         "Input/output error", false},
        {"another size, nothing comes", AppendALine,
         [](testsupport::InterposedFileCalls& c, const fs::path& f) {
             c.MisreadThroughNextOpens(f, 1, true);
         },
         nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir.Path() / (std::string(c.name) + ".preinput-kliven");
        app::CDravonetDoc doc;
        std::string ours;
        ASSERT_NO_FATAL_FAILURE(OpenTheExampleAndChangeIt(doc, file, ours));
        c.change(file);
        const std::string theirs = testsupport::ReadFile(file);
        const std::string question =
            c.why == nullptr
                ? ChangedQuestion(file)
                : NotComparedQuestion(
                      file, c.why + (c.sized ? std::to_string(theirs.size()) : std::string()));
        fakes.messageBoxes.requests.clear();
        fakes.messageBoxes.answers = {BoxResult::No};
        {
            testsupport::InterposedFileCalls calls;
            c.reads(calls, file);
            EXPECT_FALSE(doc.OnSaveDocument(file));
        }
        EXPECT_EQ(fakes.messageBoxes.Texts(), std::vector<std::string>{question});
        EXPECT_EQ(testsupport::ReadFile(file), theirs);
        EXPECT_TRUE(doc.IsModified());
        fakes.messageBoxes.answers.clear();
    }
}

// Another program's save: the document with a line more, written as a new file put in its place.
void SaveAnotherVersion(const fs::path& file) {
    const fs::path written = file.string() + ".new";
    testsupport::WriteFile(written, testsupport::ReadFile(file) + "changed by another program\n");
    fs::rename(written, file);
}

// Regression: the open took the document's bytes by reading its file again once it had ended,
// after its questions: what another program saved while a question of the open waited for the
// user ("Import pressure interpolation values?") was taken for what was opened, and the next Save
// wrote over it without asking. The document's state is that of the bytes the open read.
TEST_F(DocumentBytes, ASaveAsksAboutAnotherProgramsSaveMadeWhileTheOpenAskedItsQuestion) {
    const char* const kQuestion = "Import pressure interpolation values?";
    fs::copy_file(testsupport::FixturesDir() / "roundtrip" / "pressures_and_strengths.dat",
                  dir.Path() / "pressures_and_strengths.dat");
    const std::string asking = "EXTernal file data follow -\n"
                               "1 = import pressures from generic file\n"
                               "pressures_and_strengths.dat\n"
                               "1 = import pressures to preprocessor\n"
                               "0\n0\n0\n0\n0\nENGlish units\nNO compute\n";
    const struct {
        const char* name;
        void (*save)(const fs::path& file);
    } cases[] = {
        {"in place, the same size", ChangeOneByte},
        {"as a new file in its place", SaveAnotherVersion},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir.Path() / (std::string(c.name) + ".preinput-kliven");
        testsupport::WriteFile(file, asking);
        app::CDravonetDoc doc;
        fakes.messageBoxes.requests.clear();
        fakes.messageBoxes.answers = {BoxResult::Yes};
        fakes.messageBoxes.onShow = [&c, &file, kQuestion](const platform::MessageBoxRequest& r) {
            if (r.caption == kQuestion) c.save(file);
        };
        const bool opened = doc.OnOpenDocument(file);
        fakes.messageBoxes.onShow = nullptr;
        ASSERT_TRUE(opened);
        ASSERT_EQ(fakes.messageBoxes.requests.size(), 1u);
        ASSERT_EQ(fakes.messageBoxes.requests[0].caption, kQuestion);
        const std::string theirs = testsupport::ReadFile(file);
        ASSERT_NE(theirs, asking);
        GetConstructionLineList().NewLine()->AddPoint(1.0, 2.0);
        doc.SetModifiedFlag(true);

        fakes.messageBoxes.requests.clear();
        fakes.messageBoxes.answers = {BoxResult::No};
        EXPECT_FALSE(doc.OnSaveDocument(file));
        EXPECT_EQ(fakes.messageBoxes.Texts(), std::vector<std::string>{ChangedQuestion(file)});
        EXPECT_EQ(testsupport::ReadFile(file), theirs);
        EXPECT_TRUE(doc.IsModified());
        fakes.messageBoxes.answers.clear();
    }
}

// Regression: a client that gives a file another time as it reads it (rclone with its cache, for
// a document copied in just before it was opened) made the open drop the digest of the document's
// bytes, and the first Save asked whether to overwrite a file that nobody had changed, No the
// default. The open keeps the digest of the bytes it read, whatever the file's time did meanwhile.
TEST_F(DocumentBytes, AFileGivenAnotherTimeAsItIsReadIsNoChangeToItsSave) {
    const fs::path document = dir.Path() / "slope.preinput-kliven";
    fs::copy_file(testsupport::ExamplesDir() / "embankment.preinput-kliven", document);
    app::CDravonetDoc doc;
    {
        testsupport::InterposedFileCalls calls;
        calls.BeforeEachReadOf(document, [&document] { ShiftModified(document, 1); });
        ASSERT_TRUE(doc.OnOpenDocument(document));
    }
    GetConstructionLineList().NewLine()->AddPoint(1.0, 2.0);
    doc.SetModifiedFlag(true);
    ExpectASaveThatAsksNothing(doc, document, app::SavedDocumentText());
}

// The same on a real client: the example copied onto a mount of rclone with its cache and opened at
// once; until rclone has sent the file on, each read gives the file another time.
TEST_F(DocumentBytes,
       ADocumentCopiedOntoAnRcloneMountWithItsCacheAndOpenedAtOnceSavesWithoutAsking) {
    if (!recoverytest::RcloneMount::Possible())
        GTEST_SKIP() << "no FUSE here (/dev/fuse and rclone are needed)";
    const fs::path mount = dir.Path() / "share";
    recoverytest::RcloneMount share(dir.Path() / "below", mount, dir.Path() / "rclone.log",
                                    {"--vfs-cache-mode", "writes", "--vfs-write-back", "1m",
                                     "--cache-dir", (dir.Path() / "cache").string()});
    if (!share.Mount()) GTEST_SKIP() << "rclone could not mount a folder here";
    const fs::path document = mount / "slope.preinput-kliven";
    fs::copy_file(testsupport::ExamplesDir() / "embankment.preinput-kliven", document);
    const FileIdentity copied = IdentityOfName(document);
    app::CDravonetDoc doc;
    const bool opened = doc.OnOpenDocument(document);
    fs::current_path(dir.Path());
    ASSERT_TRUE(opened);
    if (IdentityOfName(document).modified == copied.modified)
        GTEST_SKIP() << "this rclone gave the file no other time as it was read";
    GetConstructionLineList().NewLine()->AddPoint(1.0, 2.0);
    doc.SetModifiedFlag(true);
    ExpectASaveThatAsksNothing(doc, document, app::SavedDocumentText());
}

// A started program, the frame shown, with stand-in boxes and dialogs; its settings and data
// folder are the test's own.
class RecoveredDocumentBytes : public ::testing::Test {
protected:
    RecoveredDocumentBytes() {
        frame.show();
        frame.InitialUpdate();
    }
    void TearDown() override {
        frame.Doc().SetModifiedFlag(false);
        DeleteAllConstructionItems();
        Cpp_FileIO::ResetForTests();
    }
    // Ctrl+S in the frame.
    void PressCtrlS() {
        frame.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
        QTest::keyClick(&frame, Qt::Key_S, Qt::ControlModifier);
        QTest::keyRelease(&frame, Qt::Key_Control, Qt::NoModifier);
    }
    // The listing of the recovery file (one of the data folder's).
    fs::path ListingOf(const fs::path& file) const {
        std::error_code ec;
        for (fs::directory_iterator it(data.Path() / "dravonet" / "recovery", ec), end;
             !ec && it != end; it.increment(ec))
            if (it->path().extension() == ".recovery-entry" &&
                testsupport::ReadFile(it->path()).find("File=" + file.string() + "\n") !=
                    std::string::npos)
                return it->path();
        return {};
    }

    recoverytest::ScopedFolderVariable config{"XDG_CONFIG_HOME"};
    recoverytest::ScopedFolderVariable data{"XDG_DATA_HOME"};
    testsupport::TempDir work;
    app::Application program{std::vector<std::string>{"dravonet"}};
    testsupport::FakeServices fakes;
    app::MainFrame& frame = program.Frame();
};

// The state "DEVICE INODE SIZE MODIFIED DIGEST" of a listing with another device and inode.
std::string OnAnotherDeviceAndInode(const std::string& state) {
    std::istringstream fields(state);
    unsigned long long device = 0, inode = 0;
    std::string rest;
    fields >> device >> inode;
    std::getline(fields, rest);
    return std::to_string(device + 1) + " " + std::to_string(inode + 1) + rest;
}

// The state as an older build wrote it: the four numbers, without the digest.
std::string WithoutTheDigest(const std::string& state) { return state.substr(0, state.rfind(' ')); }

// Regression: a recovered problem's Ctrl+S asked whether to overwrite its document although
// nobody had written it, when the document's share had been mounted again between the two runs
// (another device number; the inode, size and time the same). The listing keeps the digest of
// the document's bytes with its state, and the save asks only when the bytes differ; a state
// without the digest (an older build's listing) is compared as before.
TEST_F(RecoveredDocumentBytes, ARecoveredProblemsSaveAsksOnlyWhenTheDocumentsBytesChanged) {
    const struct {
        const char* name;
        std::string (*state)(const std::string& state);  // the listing's state, as it is then
        bool otherBytes;  // the document's bytes changed (the size the same)
        bool asks;
    } cases[] = {
        {"another device and inode", OnAnotherDeviceAndInode, false, false},
        {"other bytes", nullptr, true, true},
        {"another device and inode, other bytes", OnAnotherDeviceAndInode, true, true},
        {"an older build's state", WithoutTheDigest, false, false},
        {"an older build's state, another device and inode",
         [](const std::string& s) { return OnAnotherDeviceAndInode(WithoutTheDigest(s)); }, false,
         true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path document = work.Path() / ("case" + std::to_string(++n) + ".preinput-kliven");
        fs::copy_file(testsupport::ExamplesDir() / "embankment.preinput-kliven", document);
        // The ended run opened the document and changed it.
        frame.Doc().SetModifiedFlag(false);
        ASSERT_TRUE(frame.FileOpen(document));
        GetConstructionLineList().NewLine()->AddPoint(1.0, 2.0);
        frame.Doc().SetModifiedFlag(true);
        const fs::path file = app::WriteRecoveryFile(frame.Doc(), "Ended by SIGTERM");
        ASSERT_FALSE(file.empty());
        const fs::path listing = ListingOf(file);
        ASSERT_FALSE(listing.empty());
        std::string text = testsupport::ReadFile(listing);
        const std::string key = "DocumentState=";
        const std::size_t from = text.find(key);
        ASSERT_NE(from, std::string::npos) << text;
        const std::size_t at = from + key.size();
        const std::string state = text.substr(at, text.find('\n', at) - at);
        // Four numbers and the digest in 16 hex digits.
        ASSERT_EQ(std::count(state.begin(), state.end(), ' '), 4) << state;
        ASSERT_EQ(state.size() - state.rfind(' '), 17u) << state;
        if (c.state != nullptr) text.replace(at, state.size(), c.state(state));
        testsupport::WriteFile(listing, text);
        if (c.otherBytes) ChangeOneByte(document);
        const std::string theirs = testsupport::ReadFile(document);

        // The next start opens the recovery.
        frame.Doc().SetModifiedFlag(false);
        ASSERT_TRUE(frame.FileNew());
        fakes.messageBoxes.requests.clear();
        fakes.messageBoxes.answers = {BoxResult::Yes};
        ASSERT_TRUE(app::OfferRecoveryFile(frame));
        ASSERT_EQ(frame.Doc().PathName(), document);
        const std::string ours = app::SavedDocumentText();
        ASSERT_NE(ours, theirs);

        fakes.messageBoxes.requests.clear();
        fakes.messageBoxes.answers = {BoxResult::No};
        PressCtrlS();
        if (c.asks) {
            EXPECT_EQ(fakes.messageBoxes.Texts(),
                      std::vector<std::string>{ChangedQuestion(document)});
            EXPECT_EQ(testsupport::ReadFile(document), theirs);
            EXPECT_TRUE(frame.Doc().IsModified());
            fakes.messageBoxes.requests.clear();
            fakes.messageBoxes.answers = {BoxResult::Yes};
            PressCtrlS();
            EXPECT_EQ(fakes.messageBoxes.Texts(),
                      std::vector<std::string>{ChangedQuestion(document)});
        } else {
            EXPECT_EQ(fakes.messageBoxes.Texts(), std::vector<std::string>{});
        }
        EXPECT_EQ(testsupport::ReadFile(document), ours);
        EXPECT_FALSE(frame.Doc().IsModified());
        // Saved: the recovery is gone.
        EXPECT_FALSE(fs::exists(file));
        EXPECT_FALSE(fs::exists(listing));
        // Gone also when the case failed: the next start offers the next case's alone.
        fs::remove(file);
        fs::remove(listing);
        fakes.messageBoxes.answers.clear();
    }
}

// The same on a real share: the document opened and changed on a bindfs mount, the mount taken
// down and made again after another FUSE mount took its device number; Save asks nothing.
TEST_F(DocumentBytes, ASaveAcrossAShareMountedAgainUnderAnotherDeviceAsksNothing) {
    if (!recoverytest::BindfsMount::Possible())
        GTEST_SKIP() << "no FUSE here (/dev/fuse and bindfs are needed)";
    const fs::path mount = dir.Path() / "share";
    recoverytest::BindfsMount share(dir.Path() / "below", mount);
    recoverytest::BindfsMount other(dir.Path() / "other-below", dir.Path() / "other");
    std::deque<recoverytest::BindfsMount> holders;
    if (!share.Mount()) GTEST_SKIP() << "bindfs could not mount a folder here";
    const fs::path document = mount / "slope.preinput-kliven";
    app::CDravonetDoc doc;
    std::string ours;
    ASSERT_NO_FATAL_FAILURE(OpenTheExampleAndChangeIt(doc, document, ours));
    const dev_t device = DeviceOf(document);

    share.Unmount();
    ASSERT_FALSE(fs::exists(document));
    ASSERT_TRUE(other.Mount());
    ASSERT_NO_FATAL_FAILURE(
        MountAgainUnderAnotherDevice(share, document, device, dir.Path(), holders));

    ExpectASaveThatAsksNothing(doc, document, ours);
    // And once more, the share mounted again first under the other's number: the bytes saved
    // are known too.
    GetConstructionLineList().NewLine()->AddPoint(3.0, 4.0);
    doc.SetModifiedFlag(true);
    const std::string oursAgain = app::SavedDocumentText();
    const dev_t saved = DeviceOf(document);
    share.Unmount();
    other.Unmount();
    ASSERT_NO_FATAL_FAILURE(
        MountAgainUnderAnotherDevice(share, document, saved, dir.Path(), holders));
    ASSERT_TRUE(other.Mount());
    EXPECT_TRUE(doc.OnSaveDocument(document));
    EXPECT_EQ(fakes.messageBoxes.Texts(), std::vector<std::string>{});
    EXPECT_EQ(testsupport::ReadFile(document), oursAgain);
}

// The same on a local disk: the document opened and changed on an ext4 disk, the disk unmounted
// and attached again as another loop device (another device number; inode, size and time the
// same), and mounted again; Save asks nothing.
TEST_F(DocumentBytes, ASaveOnADiskAttachedAgainAsAnotherLoopDeviceAsksNothing) {
    if (!testsupport::LoopDisk::Possible())
        GTEST_SKIP() << "no loop devices here (root, /dev/loop-control and mkfs.ext4 are needed)";
    const fs::path mount = dir.Path() / "disk";
    testsupport::LoopDisk disk(dir.Path() / "disk.img", mount);
    if (!disk.Make() || !disk.Attach())
        GTEST_SKIP() << "a loop device could not be attached and mounted here";
    const fs::path document = mount / "slope.preinput-kliven";
    app::CDravonetDoc doc;
    std::string ours;
    ASSERT_NO_FATAL_FAILURE(OpenTheExampleAndChangeIt(doc, document, ours));
    const dev_t device = DeviceOf(document);

    const std::string first = disk.Device();
    ASSERT_TRUE(disk.Attach());
    EXPECT_NE(disk.Device(), first);
    ASSERT_TRUE(fs::exists(document));
    EXPECT_NE(DeviceOf(document), device);

    ExpectASaveThatAsksNothing(doc, document, ours);
}

}  // namespace
