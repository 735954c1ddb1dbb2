#include "platform/ending_streams.h"

#include "platform/ending_state.h"
#include "platform/whole_write.h"

#include <atomic>
#include <cerrno>

#include <stdio.h>  // fopencookie
#include <unistd.h>

namespace platform {

namespace {

constexpr int kStreams = 8;
constexpr std::size_t kBufferSize = std::size_t{1} << 16;

// One stream made at the start and what it is lent for. The borrower sets the fields before it
// takes the stream's lock to write, and the stream's own lock orders them for another thread that
// flushes every stream (fflush(NULL), the C library's end of a process).
struct s_LentStream {
    // 0: free; 1: lent.
    std::atomic<int> state{0};
    std::FILE* stream = nullptr;
    int fd = -1;
    StreamSeen seen = nullptr;
    void* context = nullptr;
    // The system's error of the first write refused since the stream was lent.
    int error = 0;
    // Given back: what the stream still holds goes nowhere.
    bool dropping = false;
    char buffer[kBufferSize] = {};
};

constinit s_LentStream g_streams[kStreams];
// 0: not made; 1: being made; 2: made.
constinit std::atomic<int> g_made{0};

ssize_t WriteLent(void* cookie, const char* data, std::size_t size) {
    s_LentStream& lent = *static_cast<s_LentStream*>(cookie);
    if (lent.dropping) return static_cast<ssize_t>(size);
    // A write that takes nothing leaves errno as it was: -1 then says so, and the stream is told
    // EIO.
    errno = 0;
    if (lent.fd >= 0 && !WriteWhole(lent.fd, data, size)) {
        if (lent.error == 0) lent.error = errno != 0 ? errno : -1;
        if (errno == 0) errno = EIO;
        return -1;
    }
    if (lent.seen != nullptr) lent.seen(lent.context, data, size);
    return static_cast<ssize_t>(size);
}

}  // namespace

bool MakeEndingStreams() {
    int state = g_made.load();
    if (state == 2) return true;
    // Made by another thread now, or never once an ending began: opening a stream then is what
    // these streams are there to spare.
    if (state == 1 || EndingBegun() || !g_made.compare_exchange_strong(state, 1)) return false;
    cookie_io_functions_t functions{};
    functions.write = WriteLent;
    for (s_LentStream& lent : g_streams) {
        lent.stream = ::fopencookie(&lent, "w", functions);
        if (lent.stream != nullptr) std::setvbuf(lent.stream, lent.buffer, _IOFBF, kBufferSize);
    }
    g_made.store(2);
    return true;
}

int LendStream(int fd, StreamSeen seen, void* context) {
    if (g_made.load() != 2 && !MakeEndingStreams()) return -1;
    for (int i = 0; i < kStreams; ++i) {
        s_LentStream& lent = g_streams[i];
        int expected = 0;
        if (lent.stream == nullptr || !lent.state.compare_exchange_strong(expected, 1)) continue;
        lent.fd = fd;
        lent.seen = seen;
        lent.context = context;
        lent.error = 0;
        lent.dropping = false;
        return i;
    }
    return -1;
}

std::FILE* LentStream(int lent) { return lent >= 0 ? g_streams[lent].stream : nullptr; }

int FlushLentStream(int lent) {
    if (lent < 0) return -1;
    s_LentStream& stream = g_streams[lent];
    errno = 0;
    if (std::fflush(stream.stream) == 0 && !std::ferror(stream.stream)) return 0;
    return stream.error != 0 ? stream.error : -1;
}

void GiveBackStream(int lent) {
    if (lent < 0) return;
    s_LentStream& stream = g_streams[lent];
    stream.dropping = true;
    std::fflush(stream.stream);
    std::clearerr(stream.stream);
    stream.fd = -1;
    stream.seen = nullptr;
    stream.context = nullptr;
    stream.state.store(0);
}

namespace {
// Made as the program is loaded, before anything can begin an ending: a program that never sets
// up its ending handlers (a test of a writer alone) has them too.
[[maybe_unused]] const bool g_madeAtLoad = MakeEndingStreams();
}  // namespace

}  // namespace platform
