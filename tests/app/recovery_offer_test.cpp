// What a start does with the recoveries listed: offers each (newest first, by one instance only,
// under the document's whole name), and keeps one declined, opened but not saved, or out of
// reach; opens it wherever it can be read; drops it once its problem is saved; and touches no
// file but the recoveries that the marks name.

#include "recovery_test_fixture.h"

#include "app/document.h"
#include "app/main_frame.h"
#include "app/recovery_file.h"
#include "app/recovery_listing.h"
#include "app/signal_ending.h"
#include "core/file_io.h"
#include "editing/base/construction_items.h"
#include "platform/files_in_progress.h"
#include "platform/qt/modal_driver.h"
#include "platform/qt/qt_message_boxes.h"
#include "platform/services.h"
#include "platform/state_reset.h"
#include "support/fake_services.h"
#include "support/interposed_file_calls.h"
#include "support/test_support.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace recoverytest {
namespace {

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
        // The test goes on once the recovery file is written: the event loop returns.
        app::SignalEnding ending(&frame, app::e_AfterSignalEnding::LeaveTheEventLoop);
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

// Once the recovered problem is saved, the echo listing its read wrote beside the recovery file
// goes with it; the document's own listing stays. The bytes the read wrote prove the listing:
// regression, a mount that numbers a file afresh once it is written out (rclone without its
// cache, after the rename that put the listing in place) left it, told by its inode; and a
// listing written over in place since, with other bytes, went, told by its inode alone.
TEST_F(RecoveryTest, SavingTheRecoveredProblemRemovesTheListingOfItsRead) {
    const fs::path slope = work.Path() / "slope.preinput-kliven";
    StartedProgram started;
    testsupport::FakeServices& fakes = started.fakes;
    app::MainFrame& frame = started.frame;
    // What becomes of the listing between the read and the save.
    const struct {
        const char* name;
        void (*since)(const fs::path& listing);
        bool removed;
    } cases[] = {
        {"as-written", [](const fs::path&) {}, true},
        {"numbered-afresh",
         [](const fs::path& listing) {
             // The same bytes and time under another inode.
             const fs::path copy = listing.string() + ".copy";
             fs::copy_file(listing, copy);
             fs::last_write_time(copy, fs::last_write_time(listing));
             fs::rename(copy, listing);
         },
         true},
        {"other-bytes-in-place",
         [](const fs::path& listing) {
             std::string text = testsupport::ReadFile(listing);
             ASSERT_FALSE(text.empty());
             text[0] = text[0] == 'x' ? 'y' : 'x';
             const auto time = fs::last_write_time(listing);
             std::ofstream(listing, std::ios::in | std::ios::out | std::ios::binary) << text;
             fs::last_write_time(listing, time);
         },
         false},
        {"another-text",
         [](const fs::path& listing) { testsupport::WriteFile(listing, "another text\n"); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MakeChangedProblem(frame, slope);
        const fs::path file = app::WriteRecoveryFile(frame.Doc(), "Ended by SIGTERM");
        ASSERT_EQ(file, work.Path() / "slope.recovery.preinput-kliven");
        testsupport::WriteFile(work.Path() / "slope.preoutput-kliven", "the document's listing\n");

        frame.Doc().SetModifiedFlag(false);
        ASSERT_TRUE(frame.FileNew());
        fakes.messageBoxes.requests.clear();
        fakes.messageBoxes.answers = {platform::BoxResult::Yes};
        ASSERT_TRUE(app::OfferRecoveryFile(frame));
        const fs::path listing = work.Path() / "slope.recovery.preoutput-kliven";
        ASSERT_TRUE(fs::exists(listing));
        c.since(listing);
        const std::string left = testsupport::ReadFile(listing);
        ASSERT_TRUE(frame.FileSave());
        EXPECT_FALSE(fs::exists(file));
        if (c.removed)
            EXPECT_FALSE(fs::exists(listing));
        else
            EXPECT_EQ(testsupport::ReadFile(listing), left);
        EXPECT_EQ(testsupport::ReadFile(work.Path() / "slope.preoutput-kliven"),
                  "the document's listing\n");
        fs::remove(listing);
        fs::remove(slope);
        ASSERT_TRUE(frame.FileNew());
    }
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
    // The first written again last, and listed again so, as an ending lists what it wrote (the
    // start orders them by what their listings note, never by a look at the files): newer than
    // the numbered ones, whose names sort before it.
    const timespec times[2] = {{0, UTIME_OMIT}, {0, UTIME_NOW}};
    ASSERT_EQ(::utimensat(AT_FDCWD, files[0].c_str(), times, 0), 0);
    app::recovery::s_Recovery again;
    again.file = files[0];
    again.document = document;
    again.fileState = IdentityOfName(files[0], e_Links::Name);
    std::string tried;
    ASSERT_TRUE(app::recovery::List(again, tried)) << tried;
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
        const fs::path document = share / "slope.preinput-kliven";
        fs::path file;
        ASSERT_NO_FATAL_FAILURE(EndedIntoItsRecoveryBesideIt(frame, document, file));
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
        const s_Case ended = EndedIntoItsRecovery(frame, c.name);
        const fs::path& document = ended.document;
        const fs::path& file = ended.file;
        const std::string& saved = ended.saved;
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
            EXPECT_TRUE(ClaimedElsewhere(file));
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

// Another instance, on the file system given, that opens the document the instances share
// itself, changes it and saves it.
void OpenTheDocumentChangeItAndSave(const FileSystemAnswers& fileSystem, const fs::path& shared) {
    AnswerAsTheFileSystem(fileSystem);
    app::MainFrame& frame = *app::TheMainFrame();
    frame.Doc().SetModifiedFlag(false);
    if (!frame.FileOpen(shared)) ::_exit(3);
    GetConstructionLineList().NewLine()->AddPoint(50.0, 60.0);
    frame.Doc().SetModifiedFlag(true);
    if (!frame.FileSave()) ::_exit(4);
    QCoreApplication::exit(0);
}

// Another instance that is offered the same recovery (its file system, given, refuses the lock
// that keeps a recovery to one instance), opens it, changes it and saves it.
void OpenTheSameRecoveryChangeItAndSave(const FileSystemAnswers& fileSystem, const fs::path&) {
    app::MainFrame& frame = *app::TheMainFrame();
    // The problem this instance holds is not the one the parent accepted.
    frame.Doc().SetModifiedFlag(false);
    if (!frame.FileNew()) ::_exit(5);
    OpenTheRecoveryOffered(fileSystem);
    GetConstructionLineList().NewLine()->AddPoint(50.0, 60.0);
    frame.Doc().SetModifiedFlag(true);
    if (!frame.FileSave()) ::_exit(4);
    QCoreApplication::exit(0);
}

// Regression: a recovered problem was saved over its document without a question when another
// instance had saved the document since (B's change was then in no file), with working locks and,
// on a home that refuses them, when two instances both accepted the same recovery. The state of
// the document that the ended run last opened or saved is kept with the recovery, and the save
// asks, as after an ordinary open, whenever the document differs from it. A lock that another
// instance holds (EWOULDBLOCK) leaves the recovery to that instance.
TEST_F(RecoveryTest, ARecoveredProblemsSaveAsksBeforeItWritesOverADocumentSavedMeanwhile) {
    StartedProgram started;
    app::MainFrame& frame = started.frame;
    testsupport::FakeServices& fakes = started.fakes;
    const struct {
        const char* name;
        void (*fileSystem)(testsupport::InterposedFileCalls& calls);
        void (*otherInstance)(const FileSystemAnswers& fileSystem, const fs::path& shared);
    } cases[] = {
        {"with-locks", nullptr, OpenTheDocumentChangeItAndSave},
        {"without-locks", [](testsupport::InterposedFileCalls& c) { c.RefuseFlock(ENOLCK); },
         OpenTheSameRecoveryChangeItAndSave},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FileSystemAnswers fileSystem = c.fileSystem;
        const fs::path sharedDocument = work.Path() / (std::string(c.name) + ".preinput-kliven");
        fs::copy_file(testsupport::ExamplesDir() / "embankment.preinput-kliven", sharedDocument);
        const fs::path file = work.Path() / (std::string(c.name) + ".recovery.preinput-kliven");
        const fs::path log = work.Path() / (std::string(c.name) + ".stderr");
        // The ended run opened the document itself and changed it.
        frame.Doc().SetModifiedFlag(false);
        ASSERT_TRUE(frame.FileOpen(sharedDocument));
        GetConstructionLineList().NewLine()->AddPoint(1.0, 2.0);
        frame.Doc().SetModifiedFlag(true);
        int status = EndInAChild(frame, log, [fileSystem] { EndTheChangeBySigterm(fileSystem); });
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
        status = EndInAChild(frame, log, [fileSystem, sharedDocument, other = c.otherInstance] {
            other(fileSystem, sharedDocument);
        });
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        const std::string theirs = testsupport::ReadFile(sharedDocument);

        // This one's save asks; No leaves the other's save as it is, Yes writes over it.
        GetConstructionLineList().NewLine()->AddPoint(70.0, 80.0);
        frame.Doc().SetModifiedFlag(true);
        const std::string ours = app::SavedDocumentText();
        const std::string question = "The file " + sharedDocument.string() +
                                     " was changed by another program since it was opened or "
                                     "last saved here.  Overwrite it with the problem open here?";
        fakes.messageBoxes.requests.clear();
        fakes.messageBoxes.answers = {platform::BoxResult::No};
        EXPECT_FALSE(frame.FileSave());
        EXPECT_EQ(fakes.messageBoxes.Texts(), std::vector<std::string>{question});
        EXPECT_EQ(testsupport::ReadFile(sharedDocument), theirs);
        fakes.messageBoxes.requests.clear();
        fakes.messageBoxes.answers = {platform::BoxResult::Yes};
        EXPECT_TRUE(frame.FileSave());
        EXPECT_EQ(fakes.messageBoxes.Texts(), std::vector<std::string>{question});
        EXPECT_EQ(testsupport::ReadFile(sharedDocument), ours);
        EXPECT_EQ(ListedRecoveryFiles(Data()), std::vector<fs::path>{});
        fakes.messageBoxes.requests.clear();
    }

    // A lock another instance holds: that instance offers the recovery.
    MakeChangedProblem(frame, work.Path() / "conflict.preinput-kliven");
    ASSERT_FALSE(app::WriteRecoveryFile(frame.Doc(), "Ended by SIGTERM").empty());
    frame.Doc().SetModifiedFlag(false);
    ASSERT_TRUE(frame.FileNew());
    testsupport::InterposedFileCalls calls;
    calls.RefuseFlock(EWOULDBLOCK);
    fakes.messageBoxes.answers = {platform::BoxResult::Yes};
    EXPECT_FALSE(app::OfferRecoveryFile(frame));
    EXPECT_TRUE(fakes.messageBoxes.requests.empty());
    EXPECT_EQ(ListedRecoveryFiles(Data()),
              std::vector<fs::path>{work.Path() / "conflict.recovery.preinput-kliven"});
}

}  // namespace
}  // namespace recoverytest
