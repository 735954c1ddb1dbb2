// Yes to the offer of a recovery reads it whole, through a descriptor of its own whatever the
// claim's descriptor reads: as it was written, or, where another program or instance wrote it
// since, as it is now, read twice alike. A read that does not bring the whole file, or two that
// differ, is said as a refused one, and the recovery stays listed for a later start, the problem
// open before kept.

#include "recovery_test_fixture.h"

#include "app/document.h"
#include "app/main_frame.h"
#include "app/recovery_file.h"
#include "editing/base/construction_items.h"
#include "platform/message_box.h"
#include "support/fake_services.h"
#include "support/interposed_file_calls.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <map>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace recoverytest {
namespace {

// What the file system answers the reads of a recovery once it is claimed: set while its question
// is up, after the claim was taken.
using ReadsOfTheClaimed = void (*)(testsupport::InterposedFileCalls& calls, const fs::path& file);

// The texts of the listings in the data folder, by name.
std::map<fs::path, std::string> ListingTexts(const fs::path& data) {
    std::map<fs::path, std::string> texts;
    std::error_code ec;
    for (fs::directory_iterator it(data / "recovery", ec), end; !ec && it != end; it.increment(ec))
        texts[it->path()] = testsupport::ReadFile(it->path());
    return texts;
}

// Offers the recoveries listed, Yes to the first question, the reads of the recovery file
// answered as reads says once it is claimed; whether one was opened.
bool OfferWithReadsOfTheClaimed(app::MainFrame& frame, testsupport::FakeServices& fakes,
                                const fs::path& file, ReadsOfTheClaimed reads) {
    testsupport::InterposedFileCalls calls;
    fakes.messageBoxes.answers = {platform::BoxResult::Yes};
    fakes.messageBoxes.onShow = [&calls, &file, reads,
                                 set = false](const platform::MessageBoxRequest&) mutable {
        if (!std::exchange(set, true)) reads(calls, file);
    };
    const bool opened = app::OfferRecoveryFile(frame);
    fakes.messageBoxes.onShow = nullptr;
    return opened;
}

// Regression: on a mount of rclone with its cache, a recovery written just before the share was
// unmounted and mounted again (a logout) read nothing through the descriptor its claim held, and
// Yes read it through that one: message 1240 ("The input file holds only comment lines.") at
// every start, while the share held the file whole. Yes reads it through a descriptor opened
// then, the claim kept, and once more where what came is not what was written (a cache that
// answered the first read too with nothing, or with other bytes): it opens as it was written.
TEST_F(RecoveryTest, ARecoveryOpensAsWrittenWhateverTheClaimOrAFirstReadBrings) {
    StartedProgram started;
    app::MainFrame& frame = started.frame;
    testsupport::FakeServices& fakes = started.fakes;
    const struct {
        const char* name;
        ReadsOfTheClaimed reads;
    } cases[] = {
        {"claim-reads-nothing",
         [](testsupport::InterposedFileCalls& c, const fs::path&) { c.EmptyReadsWhereWritable(); }},
        {"first-read-brings-nothing",
         [](testsupport::InterposedFileCalls& c, const fs::path& file) {
             c.EmptyReadsWhereWritable();
             c.MisreadThroughNextOpens(file, 1, true);
         }},
        {"first-read-brings-other-bytes",
         [](testsupport::InterposedFileCalls& c, const fs::path& file) {
             c.EmptyReadsWhereWritable();
             c.MisreadThroughNextOpens(file, 1, false);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const s_Case ended = EndedIntoItsRecovery(frame, c.name);
        const fs::path& document = ended.document;
        const fs::path& file = ended.file;
        const std::string& saved = ended.saved;
        fakes.messageBoxes.requests.clear();

        EXPECT_TRUE(OfferWithReadsOfTheClaimed(frame, fakes, file, c.reads));
        EXPECT_EQ(fakes.messageBoxes.Texts(), std::vector<std::string>{Question(document, file)});
        EXPECT_EQ(frame.Doc().PathName(), document);
        EXPECT_TRUE(frame.Doc().IsModified());
        EXPECT_EQ(app::SavedDocumentText(), saved);
        EXPECT_TRUE(ClaimedElsewhere(file));
        ASSERT_TRUE(frame.FileSave());
        EXPECT_EQ(testsupport::ReadFile(document), saved);
        EXPECT_FALSE(fs::exists(file));
        frame.Doc().SetModifiedFlag(false);
        ASSERT_TRUE(frame.FileNew());
    }
}

// The text a save writes of the example with the construction lines given, each from (x, y) alone:
// what another program or instance may have put into a recovery file since it was written. The
// problem open is left as it was, unsaved.
std::string ExampleWithLines(app::MainFrame& frame, const fs::path& source,
                             const std::vector<std::pair<double, double>>& points) {
    frame.Doc().SetModifiedFlag(false);
    EXPECT_TRUE(frame.FileOpen(source));
    for (const auto& [x, y] : points) GetConstructionLineList().NewLine()->AddPoint(x, y);
    const std::string text = app::SavedDocumentText();
    frame.Doc().SetModifiedFlag(false);
    EXPECT_TRUE(frame.FileNew());
    return text;
}

// What the debug file says of a recovery opened as it holds its bytes now.
std::string OpenedAsItIsNow(const fs::path& file) {
    return "The recovery file " + file.string() +
           " no longer holds what this program's ending wrote to it (another program or instance "
           "wrote it since); it was opened as it is now.\n";
}

// A recovery whose read does not bring the whole file (nothing, fewer bytes than it holds, or a
// read refused), read twice, or that two reads bring otherwise, is not opened: Yes says it as a
// read refused (message 1260, with how many bytes came of how many), and nothing else changes: the
// problem open before stays, and so do the recovery and its listing; its claim is let go, so that
// another instance or a later start offers it, and opens it once it reads whole.
// Regression: a recovery whose two reads brought the same other bytes was not opened either, ever;
// it is a file written since, and opens (the test below).
TEST_F(RecoveryTest, ARecoveryNotReadWholeOrReadOtherwiseTwiceIsARefusedReadAndOfferedAgain) {
    StartedProgram started;
    app::MainFrame& frame = started.frame;
    testsupport::FakeServices& fakes = started.fakes;
    const fs::path source = work.Path() / "theirs-source.preinput-kliven";
    fs::copy_file(testsupport::ExamplesDir() / "embankment.preinput-kliven", source);
    const std::string theirs = ExampleWithLines(frame, source, {{1.0, 2.0}, {5.0, 6.0}});
    const struct {
        const char* name;
        ReadsOfTheClaimed reads;
        bool writtenSince;  // another program wrote their text into the file after its ending
        // Why the read was refused, after the file's size ("0 bytes came of " + size): empty, the
        // reads differed.
        const char* why;
    } cases[] = {
        {"nothing-came",
         [](testsupport::InterposedFileCalls& c, const fs::path& file) {
             c.MisreadThroughNextOpens(file, 2, true);
         },
         false, "0 bytes came of "},
        {"fewer-came",
         [](testsupport::InterposedFileCalls& c, const fs::path& file) {
             c.CutReadsThroughNextOpens(file, 2, 100);
         },
         false, "100 bytes came of "},
        {"written-since-nothing-came",
         [](testsupport::InterposedFileCalls& c, const fs::path& file) {
             c.MisreadThroughNextOpens(file, 2, true);
         },
         true, "0 bytes came of "},
        {"written-since-reads-differ",
         [](testsupport::InterposedFileCalls& c, const fs::path& file) {
             c.MisreadThroughNextOpens(file, 1, false);
         },
         true, ""},
        // A client's cache made afresh shows the file as 0 bytes: the box says what came of
        // the bytes written, never that the file is empty.
        {"shown-empty",
         [](testsupport::InterposedFileCalls& c, const fs::path& file) { c.ShowEmpty(file); },
         false, "0 bytes came of "},
    };
    const fs::path before = work.Path() / "before.preinput-kliven";
    fs::copy_file(testsupport::ExamplesDir() / "embankment.preinput-kliven", before);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const s_Case ended = EndedIntoItsRecovery(frame, c.name);
        const fs::path& document = ended.document;
        const fs::path& file = ended.file;
        if (c.writtenSince) testsupport::WriteFile(file, theirs);
        const std::string written = testsupport::ReadFile(file);
        const std::map<fs::path, std::string> listings = ListingTexts(Data());
        // The problem open before: a document as it was opened.
        frame.Doc().SetModifiedFlag(false);
        ASSERT_TRUE(frame.FileOpen(before));
        const std::string opened = app::SavedDocumentText();
        fakes.messageBoxes.requests.clear();

        EXPECT_FALSE(OfferWithReadsOfTheClaimed(frame, fakes, file, c.reads));
        const std::string reason = *c.why != '\0'
                                       ? c.why + std::to_string(written.size())
                                       : std::string("two reads of it brought different bytes");
        EXPECT_EQ(fakes.messageBoxes.Texts(),
                  (std::vector<std::string>{
                      Question(document, file),
                      "Unable to read input data.  Check output file for details.  Output file is "
                      "named: " +
                          std::string(c.name) +
                          ".recovery.preoutput-kliven\n\nKLIVEN ERROR NUMBER 1260\nThe file " +
                          file.string() + " could not be read (" + reason + ")."}));
        EXPECT_EQ(frame.Doc().PathName(), before);
        EXPECT_FALSE(frame.Doc().IsModified());
        EXPECT_EQ(app::SavedDocumentText(), opened);
        EXPECT_EQ(testsupport::ReadFile(file), written);
        EXPECT_EQ(ListingTexts(Data()), listings);
        EXPECT_FALSE(ClaimedElsewhere(file));

        // Offered again, and read whole, it opens.
        fakes.messageBoxes.requests.clear();
        fakes.messageBoxes.answers = {platform::BoxResult::Yes};
        ASSERT_TRUE(app::OfferRecoveryFile(frame));
        EXPECT_EQ(fakes.messageBoxes.Texts(), std::vector<std::string>{Question(document, file)});
        EXPECT_EQ(frame.Doc().PathName(), document);
        EXPECT_EQ(app::SavedDocumentText(), c.writtenSince ? theirs : ended.saved);
        ASSERT_TRUE(frame.FileSave());
        EXPECT_FALSE(fs::exists(file));
        frame.Doc().SetModifiedFlag(false);
        ASSERT_TRUE(frame.FileNew());
    }
}

// Regression: a recovery whose bytes were not those noted as the ending wrote it could never be
// opened: Yes said "could not be read (the N bytes that came are not those written)" at every
// start, the problem stayed empty, and the offer came back. So it was of a recovery that another
// program or instance wrote since (the user corrected it by hand, or opened it by its name and
// saved into it), and of every one offered as written since its changes were saved. A recovery
// read whole, alike twice, opens as it is now, and the debug file says so; the question of one
// written since its changes were saved says what Yes opens.
TEST_F(RecoveryTest, ARecoveryWrittenSinceOpensWithWhatItHoldsNow) {
    StartedProgram started;
    app::MainFrame& frame = started.frame;
    testsupport::FakeServices& fakes = started.fakes;
    const fs::path source = work.Path() / "theirs-source.preinput-kliven";
    fs::copy_file(testsupport::ExamplesDir() / "embankment.preinput-kliven", source);
    // Their text of the same size as the ended run's (one line of (1, 3) in place of (1, 2)), and
    // of another (a line more).
    const std::string sameSize = ExampleWithLines(frame, source, {{1.0, 3.0}});
    const std::string otherSize = ExampleWithLines(frame, source, {{1.0, 2.0}, {5.0, 6.0}});
    const struct {
        const char* name;
        const std::string* theirs;
        bool inPlace;          // written into the file, else a new file put in its place
        bool afterItsChanges;  // after the changes it kept were saved (its removal refused then)
    } cases[] = {
        {"same-size-in-place", &sameSize, true, false},
        {"other-size-new-file", &otherSize, false, false},
        {"saved-then-same-size", &sameSize, true, true},
        {"saved-then-other-size", &otherSize, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path document = work.Path() / (std::string(c.name) + ".preinput-kliven");
        fs::path file;
        std::string question;
        if (c.afterItsChanges) {
            file = SavedWhileItsRecoveryStays(frame, fakes, document);
            question = "The recovery file " + file.string() +
                       " was written by another program or instance after this program's ending "
                       "wrote it; the unsaved changes it then kept to " +
                       document.string() + " were saved in " + document.string() +
                       ".  Open what the file holds now?";
        } else {
            file = EndedIntoItsRecovery(frame, c.name).file;
            question = Question(document, file);
        }
        frame.Doc().SetModifiedFlag(false);
        ASSERT_TRUE(frame.FileNew());
        const std::string written = testsupport::ReadFile(file);
        ASSERT_NE(written, *c.theirs);
        if (c.theirs == &sameSize) {
            ASSERT_EQ(written.size(), c.theirs->size());
        }
        if (c.inPlace) {
            testsupport::WriteFile(file, *c.theirs);
        } else {
            testsupport::WriteFile(work.Path() / "theirs", *c.theirs);
            fs::rename(work.Path() / "theirs", file);
        }
        const std::size_t said = testsupport::ReadFile(Data() / "debug.out").size();
        fakes.messageBoxes.requests.clear();
        fakes.messageBoxes.answers = {platform::BoxResult::Yes};

        ASSERT_TRUE(app::OfferRecoveryFile(frame));
        EXPECT_EQ(fakes.messageBoxes.Texts(), std::vector<std::string>{question});
        EXPECT_EQ(frame.Doc().PathName(), document);
        EXPECT_TRUE(frame.Doc().IsModified());
        EXPECT_EQ(app::SavedDocumentText(), *c.theirs);
        const std::string debug = testsupport::ReadFile(Data() / "debug.out").substr(said);
        EXPECT_NE(debug.find(OpenedAsItIsNow(file)), std::string::npos) << debug;
        EXPECT_EQ(testsupport::ReadFile(file), *c.theirs);
        EXPECT_TRUE(ClaimedElsewhere(file));
        // Saved (over the changes saved before, where the save asks), it goes.
        fakes.messageBoxes.answers = {platform::BoxResult::Yes};
        ASSERT_TRUE(frame.FileSave());
        fakes.messageBoxes.answers.clear();
        EXPECT_EQ(testsupport::ReadFile(document), *c.theirs);
        EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(ListedRecoveryFiles(Data()), std::vector<fs::path>{});
        frame.Doc().SetModifiedFlag(false);
        ASSERT_TRUE(frame.FileNew());
    }
}

// Regression: a recovered problem saved while its recovery's bytes could not be had whole (a
// share's cache mounted again, its hints changed, answering reads with nothing) took the recovery
// for another program's file: it stayed listed as it was, and the next start offered the changes
// just saved. A file that cannot be compared is noted as replaced by the save and removed by a
// later start that reads it whole; the debug file says why it stays meanwhile.
TEST_F(RecoveryTest, ARecoverySavedWhileItCannotBeReadWholeIsRemovedByALaterStart) {
    StartedProgram started;
    app::MainFrame& frame = started.frame;
    testsupport::FakeServices& fakes = started.fakes;
    const struct {
        const char* name;
        void (*reads)(testsupport::InterposedFileCalls& calls, const fs::path& file);
        const char* why;  // before the file's size
    } cases[] = {
        {"nothing-comes",
         [](testsupport::InterposedFileCalls& c, const fs::path& f) {
             c.MisreadThroughNextOpens(f, 8, true);
         },
         "0 bytes came of "},
        {"fewer-come",
         [](testsupport::InterposedFileCalls& c, const fs::path& f) {
             c.CutReadsThroughNextOpens(f, 8, 100);
         },
         "100 bytes came of "},
        // Shown as 0 bytes (a client's cache made afresh): not another file, which would stay
        // listed as it was and be offered as written since.
        {"shown-empty",
         [](testsupport::InterposedFileCalls& c, const fs::path& f) { c.ShowEmpty(f); },
         "0 bytes came of "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const s_Case ended = EndedIntoItsRecovery(frame, c.name);
        const fs::path& file = ended.file;
        fakes.messageBoxes.requests.clear();
        fakes.messageBoxes.answers = {platform::BoxResult::Yes};
        ASSERT_TRUE(app::OfferRecoveryFile(frame));
        const std::size_t size = testsupport::ReadFile(file).size();
        // The share mounted again: another time, and reads that do not bring the file.
        struct stat st {};
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        const struct timespec times[2] = {{0, UTIME_OMIT}, {st.st_mtim.tv_sec - 60, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
        const std::size_t said = testsupport::ReadFile(Data() / "debug.out").size();
        {
            testsupport::InterposedFileCalls calls;
            c.reads(calls, file);
            ASSERT_TRUE(frame.FileSave());
        }
        EXPECT_EQ(testsupport::ReadFile(ended.document), ended.saved);
        const std::string debug = testsupport::ReadFile(Data() / "debug.out").substr(said);
        EXPECT_NE(debug.find("The recovered problem was saved; the recovery file " + file.string() +
                             " could not be removed (its bytes could not be compared: " + c.why +
                             std::to_string(size) +
                             "): it is not offered again, and a later start removes it.\n"),
                  std::string::npos)
            << debug;
        EXPECT_TRUE(fs::exists(file));

        // The next start, reading it whole, removes it and offers nothing.
        frame.Doc().SetModifiedFlag(false);
        ASSERT_TRUE(frame.FileNew());
        fakes.messageBoxes.requests.clear();
        fakes.messageBoxes.answers = {platform::BoxResult::No, platform::BoxResult::Ok};
        EXPECT_FALSE(app::OfferRecoveryFile(frame));
        EXPECT_EQ(fakes.messageBoxes.Texts(), std::vector<std::string>{});
        EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(ListedRecoveryFiles(Data()), std::vector<fs::path>{});
        fakes.messageBoxes.answers.clear();
    }
}

// Regression: a recovery whose claim found it shown as 0 bytes (a network client's cache made
// afresh), and that read with its bytes once Yes was answered, was held as an empty file: once its
// problem was saved, the recovery was taken for another program's file and stayed listed, and the
// next start offered the changes just saved. The claim takes such a file as it was noted as
// written: the save removes it, and nothing is offered again.
TEST_F(RecoveryTest, ARecoveryClaimedWhileShownEmptyGoesOnceItsProblemIsSaved) {
    StartedProgram started;
    app::MainFrame& frame = started.frame;
    testsupport::FakeServices& fakes = started.fakes;
    const s_Case ended = EndedIntoItsRecovery(frame, "claimed-empty");
    {
        testsupport::InterposedFileCalls calls;
        calls.ShowEmpty(ended.file);
        fakes.messageBoxes.requests.clear();
        fakes.messageBoxes.answers = {platform::BoxResult::Yes};
        fakes.messageBoxes.onShow = [&calls](const platform::MessageBoxRequest&) {
            calls.ShowEmpty({});
        };
        ASSERT_TRUE(app::OfferRecoveryFile(frame));
        fakes.messageBoxes.onShow = nullptr;
    }
    EXPECT_EQ(fakes.messageBoxes.Texts(),
              std::vector<std::string>{Question(ended.document, ended.file)});
    EXPECT_EQ(app::SavedDocumentText(), ended.saved);
    ASSERT_TRUE(frame.FileSave());
    EXPECT_FALSE(fs::exists(ended.file));
    EXPECT_EQ(ListedRecoveryFiles(Data()), std::vector<fs::path>{});
    frame.Doc().SetModifiedFlag(false);
    ASSERT_TRUE(frame.FileNew());
}

// Regression: a recovery noted as replaced by a save, that a start found shown as 0 bytes (a
// network client's cache made afresh: rclone's full cache mounted again within its write-back),
// was taken for a file another program had written since: it was offered as "written by another
// program or instance", which nobody had done. It is not known: the start offers nothing, the
// recovery stays listed and in place, and a later start that reads it with its bytes removes it.
TEST_F(RecoveryTest, AReplacedRecoveryShownEmptyIsNeitherOfferedAsWrittenSinceNorRemoved) {
    StartedProgram started;
    app::MainFrame& frame = started.frame;
    testsupport::FakeServices& fakes = started.fakes;
    const fs::path document = work.Path() / "shown-empty.preinput-kliven";
    const fs::path file = SavedWhileItsRecoveryStays(frame, fakes, document);
    const std::string written = testsupport::ReadFile(file);
    frame.Doc().SetModifiedFlag(false);
    ASSERT_TRUE(frame.FileNew());
    const std::size_t said = testsupport::ReadFile(Data() / "debug.out").size();
    {
        testsupport::InterposedFileCalls calls;
        calls.ShowEmpty(file);
        fakes.messageBoxes.requests.clear();
        fakes.messageBoxes.answers = {platform::BoxResult::No, platform::BoxResult::Ok};
        EXPECT_FALSE(app::OfferRecoveryFile(frame));
        EXPECT_EQ(fakes.messageBoxes.Texts(), std::vector<std::string>{});
    }
    const std::string debug = testsupport::ReadFile(Data() / "debug.out").substr(said);
    EXPECT_NE(debug.find("could not be removed (its bytes could not be compared: 0 bytes came of " +
                         std::to_string(written.size()) + ")"),
              std::string::npos)
        << debug;
    EXPECT_EQ(debug.find("another program"), std::string::npos) << debug;
    EXPECT_EQ(testsupport::ReadFile(file), written);
    EXPECT_EQ(ListedRecoveryFiles(Data()), std::vector<fs::path>{file});

    // Read with its bytes, it goes, and nothing is offered.
    fakes.messageBoxes.requests.clear();
    EXPECT_FALSE(app::OfferRecoveryFile(frame));
    EXPECT_EQ(fakes.messageBoxes.Texts(), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(ListedRecoveryFiles(Data()), std::vector<fs::path>{});
    fakes.messageBoxes.answers.clear();
}

// Regression: a run that had opened a recovery, ended while that recovery's bytes could not be had
// whole (a share's cache mounted again, answering reads with nothing), took it for another
// program's file: it wrote its own under a new name and left the one opened listed as it was, and
// the next start offered both for one ended run. The one opened is noted as replaced by the new
// one, and a later start that reads it whole removes it: one ended run leaves one recovery.
TEST_F(RecoveryTest, ARunEndedWhileTheRecoveryItOpenedCannotBeReadWholeLeavesOneRecovery) {
    StartedProgram started;
    app::MainFrame& frame = started.frame;
    testsupport::FakeServices& fakes = started.fakes;
    const s_Case ended = EndedIntoItsRecovery(frame, "hold");
    const fs::path& file = ended.file;
    fakes.messageBoxes.requests.clear();
    fakes.messageBoxes.answers = {platform::BoxResult::Yes};
    ASSERT_TRUE(app::OfferRecoveryFile(frame));
    GetConstructionLineList().NewLine()->AddPoint(70.0, 80.0);
    frame.Doc().SetModifiedFlag(true);
    const std::string more = app::SavedDocumentText();
    const std::size_t size = testsupport::ReadFile(file).size();
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    const struct timespec times[2] = {{0, UTIME_OMIT}, {st.st_mtim.tv_sec - 60, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    const std::size_t said = testsupport::ReadFile(Data() / "debug.out").size();
    fs::path written;
    {
        testsupport::InterposedFileCalls calls;
        calls.MisreadThroughNextOpens(file, 8, true);
        written = app::WriteRecoveryFile(frame.Doc(), "Ended by SIGTERM");
    }
    const fs::path numbered = work.Path() / "hold.recovery-2.preinput-kliven";
    EXPECT_EQ(written, numbered);
    EXPECT_EQ(testsupport::ReadFile(numbered), more);
    const std::string debug = testsupport::ReadFile(Data() / "debug.out").substr(said);
    EXPECT_NE(debug.find("The recovery file " + file.string() +
                         " that was opened was replaced by " + numbered.string() +
                         " but could not be removed (its bytes could not be compared: 0 bytes "
                         "came of " +
                         std::to_string(size) +
                         "): it is not offered again, and a later start removes it.\n"),
              std::string::npos)
        << debug;

    // The next start removes the one opened and offers the new one alone.
    frame.Doc().SetModifiedFlag(false);
    ASSERT_TRUE(frame.FileNew());
    ExpectOfferedAndDeclined(frame, fakes, Question(ended.document, numbered), ended.document,
                             numbered);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(ListedRecoveryFiles(Data()), std::vector<fs::path>{});
}

}  // namespace
}  // namespace recoverytest
