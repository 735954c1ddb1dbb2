// The text of a big problem's recovery: made once at the ending in pieces that are never copied,
// it takes the memory of the text once.

#include "recovery_test_fixture.h"

#include "app/document.h"
#include "app/ending_memory.h"
#include "editing/base/construction_items.h"
#include "support/test_support.h"

#include <csignal>
#include <cstdio>
#include <fstream>
#include <pthread.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>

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

// The stack of a thread made without attributes (a place's writer).
rlim_t ThreadStackBytes() {
    pthread_attr_t attributes;
    std::size_t bytes = std::size_t{8} << 20;
    if (pthread_getattr_default_np(&attributes) == 0) {
        pthread_attr_getstacksize(&attributes, &bytes);
        pthread_attr_destroy(&attributes);
    }
    return bytes;
}

}  // namespace

// A SIGTERM ending of a problem of 200,000 interpolation points (a recovery of 12 MB), under an
// address-space limit that holds its text once beside the rest of the ending, keeps it, byte for
// byte as a save writes it, the text many pieces long: the text grown by doubling copies needed
// twice its size and more, and the changes were lost. The end runs in a child process of the
// started program.
TEST_F(RecoveryTest, ABigProblemsEndingTakesTheMemoryOfItsTextOnce) {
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
    const rlim_t more = saved.size() + saved.size() / 8 + ThreadStackBytes() + (rlim_t{16} << 20);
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

}  // namespace recoverytest
