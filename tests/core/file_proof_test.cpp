// The one comparison of a file with a noted one answers the very file, another, or not known:
// not known only where the bytes were to decide and could not be had whole.

#include "core/digest.h"
#include "core/file_proof.h"

#include "support/interposed_file_calls.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The file as it is now, with the digest of text, as a writer notes it.
FileIdentity NotedWith(const fs::path& file, const std::string& text) {
    FileIdentity noted = IdentityOfName(file);
    Cpp_Digest digest;
    digest.Add(text.data(), text.size());
    noted.bytes = digest.Value();
    return noted;
}

// Regression: a read that brought nothing, or fewer bytes than the file holds, was taken for other
// bytes, and a file whose bytes could not be had for a moment (a share's cache mounted again) was
// another file: its recovery was offered as written since, and a save asked about another
// program's change nobody made. Such a read proves nothing either way, nor does a file that shows
// 0 bytes where bytes were noted.
TEST(FileProof, AFileIsTheNotedOneAnotherOrNotKnownWhereItsBytesCannotBeHadWhole) {
    testsupport::TempDir dir;
    const fs::path file = dir.Path() / "noted";
    const std::string text(4630, 'a');
    const struct {
        const char* name;
        std::string now;  // what the file holds when compared (the noted text, or other)
        bool otherHints;  // its noted hints no longer agree (a share mounted again)
        bool withDigest;  // the digest of its bytes was noted
        e_Proof proof;
        void (*reads)(testsupport::InterposedFileCalls& calls, const fs::path& file);
        e_Same same;
        std::string why;
    } cases[] = {
        {"the very bytes", text, false, true, e_Proof::Bytes, nullptr, e_Same::TheFile, ""},
        {"the very bytes, other hints", text, true, true, e_Proof::Bytes, nullptr, e_Same::TheFile,
         ""},
        {"other bytes of the size noted", std::string(4630, 'b'), false, true, e_Proof::Bytes,
         nullptr, e_Same::Another, "it does not hold the bytes noted"},
        {"another size", text + "b", false, true, e_Proof::Bytes, nullptr, e_Same::Another,
         "it is not the file noted"},
        {"other hints, no digest", text, true, false, e_Proof::Bytes, nullptr, e_Same::Another,
         "it is not the file noted"},
        {"nothing comes", text, false, true, e_Proof::Bytes,
         [](testsupport::InterposedFileCalls& c, const fs::path& f) {
             c.MisreadThroughNextOpens(f, 1, true);
         },
         e_Same::NotKnown, "0 bytes came of 4630"},
        {"fewer come", text, true, true, e_Proof::HintsThenBytes,
         [](testsupport::InterposedFileCalls& c, const fs::path& f) {
             c.CutReadsThroughNextOpens(f, 1, 1000);
         },
         e_Same::NotKnown, "1000 bytes came of 4630"},
        {"reads refused", text, false, true, e_Proof::Bytes,
         [](testsupport::InterposedFileCalls& c, const fs::path& f) { c.RefuseReadsOf(f, EIO); },
         e_Same::NotKnown, "Input/output error"},
        // A network client's cache made afresh shows a file as 0 bytes for a moment: that is
        // not another file, whatever decides.
        {"0 bytes shown", "", false, true, e_Proof::Bytes, nullptr, e_Same::NotKnown,
         "0 bytes came of 4630"},
        {"0 bytes shown, other hints", "", true, true, e_Proof::HintsThenBytes, nullptr,
         e_Same::NotKnown, "0 bytes came of 4630"},
        {"0 bytes shown, no digest", "", true, false, e_Proof::Bytes, nullptr, e_Same::NotKnown,
         "0 bytes came of 4630"},
        // Where the hints decide, nothing is read.
        {"the same hints, nothing would come", text, false, true, e_Proof::HintsThenBytes,
         [](testsupport::InterposedFileCalls& c, const fs::path& f) {
             c.MisreadThroughNextOpens(f, 1, true);
         },
         e_Same::TheFile, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(file);
        testsupport::WriteFile(file, text);
        FileIdentity noted = NotedWith(file, text);
        if (!c.withDigest) noted.bytes.reset();
        if (c.otherHints) noted.inode += 1;
        if (c.now != text) {
            testsupport::WriteFile(file.string() + ".new", c.now);
            fs::rename(file.string() + ".new", file);
            if (c.now.size() == text.size()) {
                // The noted hints but for the bytes: the inode and time of the file now.
                const FileIdentity now = IdentityOfName(file);
                noted.inode = now.inode;
                noted.modified = now.modified;
            }
        }
        testsupport::InterposedFileCalls calls;
        if (c.reads != nullptr) c.reads(calls, file);
        const s_Compared byName = CompareNamedWithNoted(file, e_Links::Name, noted, c.proof);
        EXPECT_EQ(byName.same, c.same);
        EXPECT_EQ(byName.why, c.why);
    }
}

}  // namespace
