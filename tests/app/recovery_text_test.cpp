// The text of a big problem's recovery: streamed to the place's writer as the ending makes it, it
// takes no memory of the text's size.

#include "recovery_test_fixture.h"

#include "app/document.h"
#include "app/ending_memory.h"
#include "app/recovery_names.h"
#include "editing/base/construction_items.h"
#include "support/test_support.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

namespace recoverytest {
namespace {

// The example with interpolated pressures, its points replaced by n of them on a grid over the
// profile: about 60 bytes of a save's text each.
fs::path WriteManyPointsExample(const fs::path& folder, long n) {
    std::ifstream in(testsupport::ExamplesDir() / "interpolated_pressures.preinput-kliven");
    const fs::path file = folder / "many-points.preinput-kliven";
    std::FILE* out = std::fopen(file.c_str(), "w");
    if (out == nullptr) return {};
    bool points = false;
    for (std::string line; std::getline(in, line);) {
        if (points && (line.empty() || line[0] < '0' || line[0] > '9') &&
            line != "Pressure values") {
            const long columns = 1000;
            for (long k = 0; k < n; ++k)
                std::fprintf(out, "%.6f %.6f %.1f\n",
                             0.05 + 0.159 * static_cast<double>(k % columns),
                             0.05 + 29.9 * static_cast<double>(k / columns) /
                                        static_cast<double>(n / columns),
                             62.4 * static_cast<double>(k % 97));
            points = false;
        }
        if (points && line != "Pressure values") continue;
        std::fprintf(out, "%s\n", line.c_str());
        if (line.rfind("INTerpolation", 0) == 0) points = true;
    }
    return std::fclose(out) == 0 ? file : fs::path();
}

// The bytes of the address space that the calling process maps now.
rlim_t MappedBytes() {
    std::ifstream status("/proc/self/status");
    long kilobytes = 0;
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmSize:", 0) == 0) kilobytes = std::stol(line.substr(7));
    return static_cast<rlim_t>(kilobytes) * 1024;
}

}  // namespace

// A SIGTERM ending of a problem of 200,000 interpolation points (a recovery of 12 MB), under an
// address-space limit that holds a third of its text beside the rest of the ending, keeps it,
// byte for byte as a save writes it: the text goes to the place's writer as it is made, and is
// never held whole. The text grown by doubling copies needed twice its size and more, and the
// text made whole in pieces its size: the changes were lost. The end runs in a child process of
// the started program.
TEST_F(RecoveryTest, ABigProblemsEndingStreamsItsTextWithoutHoldingIt) {
    // A sanitizer's allocator leaves no address-space limit to set.
    if (!app::EndingMemoryReplacesTheAllocator())
        GTEST_SKIP() << "the ending's memory does not stand in for the allocator here";
    StartedProgram started;
    app::MainFrame& frame = started.frame;
    const fs::path source = WriteManyPointsExample(work.Path(), 200000);
    ASSERT_FALSE(source.empty());
    ASSERT_TRUE(frame.FileOpen(source));
    GetConstructionLineList().NewLine()->AddPoint(1.0, 2.0);
    const fs::path document = work.Path() / "changed.preinput-kliven";
    const fs::path file = work.Path() / "changed.recovery.preinput-kliven";
    const fs::path log = work.Path() / "changed.stderr";
    frame.Doc().SetPathName(document);
    frame.Doc().SetModifiedFlag(true);
    const std::string saved = app::SavedDocumentText();
    ASSERT_GT(saved.size(), std::size_t{10} << 20);
    // The address space the end may map beyond what the child maps before it.
    const rlim_t more = saved.size() / 3;
    const int status = EndInAChild(frame, log, [more] {
        rlimit limit{};
        ::getrlimit(RLIMIT_AS, &limit);
        limit.rlim_cur = MappedBytes() + more;
        ::setrlimit(RLIMIT_AS, &limit);
        ::raise(SIGTERM);
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(testsupport::ReadFile(log), "dravonet: Ended by SIGTERM.\n" + WrittenText(file));
    EXPECT_TRUE(testsupport::ReadFile(file) == saved);
    frame.Doc().SetModifiedFlag(false);
}

// A place that stops taking a big problem's text while the ending streams it to the place's
// writer is left, and the next place, the data folder, takes the text whole, made again: where a
// link holds the recovery's name beside the document (left as it is, the writer refuses the place
// before it reads a byte) and where the document's folder is a share whose server stopped (the
// writer waits in its first writes, the stream's ring fills and stays full). Within seconds; the
// text is three times the ring's size.
TEST_F(RecoveryTest, ABigTextThatItsPlaceStopsTakingGoesWholeToTheNextPlace) {
    StartedProgram started;
    app::MainFrame& frame = started.frame;
    const fs::path source = WriteManyPointsExample(work.Path(), 60000);
    ASSERT_FALSE(source.empty());
    for (const bool stopped : {false, true}) {
        SCOPED_TRACE(stopped ? "a share that stopped" : "a link under the recovery's name");
        const fs::path folder = work.Path() / (stopped ? "share" : "local");
        const fs::path below = work.Path() / "below";
        fs::create_directories(stopped ? below : folder);
        std::optional<ServedShare> share;
        if (stopped) {
            if (!BindfsMount::Possible()) continue;
            share.emplace(
                folder, std::vector<std::string>{"bindfs", "-f", below.string(), folder.string()});
            if (!share->Mount()) continue;
        }
        ASSERT_TRUE(frame.FileOpen(source));
        GetConstructionLineList().NewLine()->AddPoint(1.0, 2.0);
        const fs::path document = folder / "big.preinput-kliven";
        frame.Doc().SetPathName(document);
        frame.Doc().SetModifiedFlag(true);
        const std::string saved = app::SavedDocumentText();
        ASSERT_GT(saved.size(), std::size_t{3} << 20);
        const fs::path users = work.Path() / "users.txt";
        if (!stopped) {
            testsupport::WriteFile(users, "the user's");
            fs::create_symlink(users, app::RecoveryFileFor(document));
        }
        const fs::path file = app::recovery::ShortenedRecoveryFileFor(document, Data());
        const fs::path log = work.Path() / (folder.filename().string() + ".stderr");
        const std::string said = "dravonet: Ended by SIGTERM.\n" +
                                 (stopped ? NoAnswerText(folder) : std::string()) +
                                 WrittenText(file);
        if (share) share->Stop();
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = StartEndInAChild(frame, log, [] { ::raise(SIGTERM); });
        ASSERT_GT(child, 0);
        const double seconds = SaidWithin(log, said, start, 15.0);
        if (share) share->Unmount();
        const int status = ChildStatus(child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_LT(seconds, 15.0);
        EXPECT_EQ(ProgramsWords(testsupport::ReadFile(log)), said);
        EXPECT_TRUE(testsupport::ReadFile(file) == saved);
        const std::vector<fs::path> listed = ListedRecoveryFiles(Data());
        EXPECT_NE(std::find(listed.begin(), listed.end(), file), listed.end());
        if (!stopped) {
            EXPECT_EQ(testsupport::ReadFile(users), "the user's");
        }
        frame.Doc().SetModifiedFlag(false);
    }
}

}  // namespace recoverytest
