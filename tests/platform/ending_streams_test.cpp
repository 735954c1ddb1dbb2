// The streams made before any ending and lent to its files: each lent stream writes to its own
// descriptor and shows what it wrote, none is lent twice at once, one given back comes back
// empty and without the error of its last use, and a write the system refuses is told in its
// words.

#include "platform/ending_streams.h"
#include "support/interposed_file_calls.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What a lent stream showed of the bytes it wrote.
void Note(void* seen, const char* data, std::size_t size) {
    static_cast<std::string*>(seen)->append(data, size);
}

int OpenNew(const fs::path& file) {
    return ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
}

// Every stream lent at once goes to its own file and shows its own bytes; one more is refused
// until one is given back. What a stream still held when given back goes nowhere, and it is lent
// again empty; a write the file refused (a full disk) is told with the system's reason, and the
// stream is lent again without that error.
TEST(EndingStreams, EachStreamLentWritesItsOwnFileAndComesBackEmpty) {
    ASSERT_TRUE(platform::MakeEndingStreams());
    testsupport::TempDir dir;
    struct s_Lent {
        fs::path file;
        int fd = -1;
        int lent = -1;
        std::string seen;
    };
    std::vector<s_Lent> lents(8);
    for (std::size_t i = 0; i < lents.size(); ++i) {
        s_Lent& l = lents[i];
        l.file = dir.Path() / ("file-" + std::to_string(i));
        l.fd = OpenNew(l.file);
        ASSERT_GE(l.fd, 0);
        l.lent = platform::LendStream(l.fd, Note, &l.seen);
        ASSERT_GE(l.lent, 0) << i;
    }
    EXPECT_EQ(platform::LendStream(-1), -1);
    for (std::size_t i = 0; i < lents.size(); ++i)
        std::fprintf(platform::LentStream(lents[i].lent), "the text of file %zu\n", i);
    for (std::size_t i = 0; i < lents.size(); ++i) {
        SCOPED_TRACE(i);
        const std::string text = "the text of file " + std::to_string(i) + "\n";
        EXPECT_EQ(lents[i].seen, "");
        EXPECT_EQ(platform::FlushLentStream(lents[i].lent), 0);
        EXPECT_EQ(testsupport::ReadFile(lents[i].file), text);
        EXPECT_EQ(lents[i].seen, text);
    }

    // Given back with text not flushed: dropped.
    s_Lent& again = lents[3];
    std::fputs("never written\n", platform::LentStream(again.lent));
    platform::GiveBackStream(again.lent);
    again.seen.clear();
    again.lent = platform::LendStream(again.fd, Note, &again.seen);
    ASSERT_GE(again.lent, 0);
    std::fputs("written again\n", platform::LentStream(again.lent));
    EXPECT_EQ(platform::FlushLentStream(again.lent), 0);
    EXPECT_EQ(testsupport::ReadFile(again.file), "the text of file 3\nwritten again\n");
    EXPECT_EQ(again.seen, "written again\n");

    // A write refused: the system's reason, then lent again without it.
    s_Lent& full = lents[5];
    {
        testsupport::InterposedFileCalls calls;
        calls.RefuseWritesTo(full.fd, ENOSPC);
        std::fputs("no room for this\n", platform::LentStream(full.lent));
        EXPECT_EQ(platform::FlushLentStream(full.lent), ENOSPC);
        EXPECT_TRUE(std::ferror(platform::LentStream(full.lent)));
    }
    platform::GiveBackStream(full.lent);
    full.seen.clear();
    full.lent = platform::LendStream(full.fd, Note, &full.seen);
    ASSERT_GE(full.lent, 0);
    EXPECT_FALSE(std::ferror(platform::LentStream(full.lent)));
    std::fputs("room again\n", platform::LentStream(full.lent));
    EXPECT_EQ(platform::FlushLentStream(full.lent), 0);
    EXPECT_EQ(testsupport::ReadFile(full.file), "the text of file 5\nroom again\n");
    EXPECT_EQ(full.seen, "room again\n");

    for (s_Lent& l : lents) {
        platform::GiveBackStream(l.lent);
        ::close(l.fd);
    }
    // All given back: lent again, the first one without a descriptor showing its bytes alone.
    std::string measured;
    const int measure = platform::LendStream(-1, Note, &measured);
    ASSERT_GE(measure, 0);
    std::fputs("measured only\n", platform::LentStream(measure));
    EXPECT_EQ(platform::FlushLentStream(measure), 0);
    EXPECT_EQ(measured, "measured only\n");
    platform::GiveBackStream(measure);
}

}  // namespace
