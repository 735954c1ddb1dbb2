// Yes to the offer of a recovery reads it as it was written: whole, through a descriptor of its
// own whatever the claim's descriptor reads, once more where what came is not what was written,
// and, where it still is not, not at all: the read is said as a refused one, and the recovery
// stays listed for a later start, the problem open before kept.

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

#include <map>
#include <string>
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

// A recovery whose bytes, read twice, are not those written (nothing came, or other bytes) is not
// opened: Yes says it as a read refused (message 1260, with how many bytes came of how many), and
// nothing else changes: the problem open before stays, and so do the recovery and its listing;
// its claim is let go, so that another instance or a later start offers it, and opens it once it
// reads as written.
TEST_F(RecoveryTest, ARecoveryReadTwiceOtherThanWrittenIsARefusedReadAndOfferedAgain) {
    StartedProgram started;
    app::MainFrame& frame = started.frame;
    testsupport::FakeServices& fakes = started.fakes;
    const struct {
        const char* name;
        ReadsOfTheClaimed reads;
        bool nothing;  // nothing came, else other bytes as many as written
    } cases[] = {
        {"nothing-came",
         [](testsupport::InterposedFileCalls& c, const fs::path& file) {
             c.MisreadThroughNextOpens(file, 2, true);
         },
         true},
        {"other-bytes-came",
         [](testsupport::InterposedFileCalls& c, const fs::path& file) {
             c.MisreadThroughNextOpens(file, 2, false);
         },
         false},
    };
    const fs::path before = work.Path() / "before.preinput-kliven";
    fs::copy_file(testsupport::ExamplesDir() / "embankment.preinput-kliven", before);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const s_Case ended = EndedIntoItsRecovery(frame, c.name);
        const fs::path& document = ended.document;
        const fs::path& file = ended.file;
        const std::string& saved = ended.saved;
        const std::string written = testsupport::ReadFile(file);
        const std::map<fs::path, std::string> listings = ListingTexts(Data());
        // The problem open before: a document as it was opened.
        frame.Doc().SetModifiedFlag(false);
        ASSERT_TRUE(frame.FileOpen(before));
        const std::string opened = app::SavedDocumentText();
        fakes.messageBoxes.requests.clear();

        EXPECT_FALSE(OfferWithReadsOfTheClaimed(frame, fakes, file, c.reads));
        const std::string size = std::to_string(written.size());
        const std::string reason = c.nothing
                                       ? "0 bytes came of the " + size + " written"
                                       : "the " + size + " bytes that came are not those written";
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

        // Offered again, and read as written, it opens.
        fakes.messageBoxes.requests.clear();
        fakes.messageBoxes.answers = {platform::BoxResult::Yes};
        ASSERT_TRUE(app::OfferRecoveryFile(frame));
        EXPECT_EQ(fakes.messageBoxes.Texts(), std::vector<std::string>{Question(document, file)});
        EXPECT_EQ(frame.Doc().PathName(), document);
        EXPECT_EQ(app::SavedDocumentText(), saved);
        ASSERT_TRUE(frame.FileSave());
        EXPECT_FALSE(fs::exists(file));
        frame.Doc().SetModifiedFlag(false);
        ASSERT_TRUE(frame.FileNew());
    }
}

}  // namespace
}  // namespace recoverytest
