#include "app/stream_ring.h"

#include "platform/futex_word.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string_view>

namespace app {

namespace {

// The writer takes at most a quarter of the ring at once (the ending fills the rest meanwhile),
// and is woken each half ring (a writer that sleeps while the ending makes the text is woken
// seldom: on one core, each wake is two switches between processes).
constexpr std::size_t kRingPart = kStreamRingBytes / 4;
constexpr long long kRingWake = static_cast<long long>(kStreamRingBytes / 2);
constexpr auto kShared = platform::e_WordScope::Shared;
// How long a writer's process sleeps on an empty ring before it looks whether its program ended.
constexpr int kWriterLooksMilliseconds = 100;

// Wakes the side that sleeps on tick, if it sleeps (waits).
void Bump(std::atomic<int>& tick, const std::atomic<int>& waits) {
    tick.fetch_add(1);
    if (waits.load() != 0) platform::WakeWordWaiters(tick, kShared);
}

}  // namespace

long long RingSender::Room() const {
    return static_cast<long long>(kStreamRingBytes) - (sent_ - report_.streamTaken.load());
}

bool RingSender::HasRoom() const { return Room() > 0; }

std::size_t RingSender::Put(const char* data, std::size_t size) {
    const long long room = Room();
    if (room <= 0 || size == 0) return 0;
    const auto at = static_cast<std::size_t>(sent_ % kStreamRingBytes);
    const std::size_t n = std::min({size, static_cast<std::size_t>(room), kStreamRingBytes - at});
    std::memcpy(ring_ + at, data, n);
    sent_ += static_cast<long long>(n);
    report_.streamPut = sent_;
    if (sent_ - woken_ >= kRingWake) {
        woken_ = sent_;
        Bump(report_.putTick, report_.writerWaits);
    }
    return n;
}

void RingSender::WaitForRoom(int milliseconds) {
    const int tick = report_.takenTick.load();
    report_.endingWaits = 1;
    if (!HasRoom()) {
        // The writer sleeps only on an empty ring: it is woken with the bytes put since.
        Bump(report_.putTick, report_.writerWaits);
        platform::WaitWhileWordIs(report_.takenTick, tick, milliseconds, kShared);
    }
    report_.endingWaits = 0;
}

void RingSender::End(bool whole) {
    // Said before the stream ends, which tells the writer to look.
    if (whole) report_.textBytes = sent_;
    report_.streamEnded = 1;
    Bump(report_.putTick, report_.writerWaits);
}

TextParts RingParts(s_PlaceReport& report) {
    return [&report, ring = StreamRingOf(report),
            last = std::size_t{0}](std::string_view& part) mutable {
        // The part before is written: its room is the ending's again.
        if (last > 0) {
            report.streamTaken.fetch_add(static_cast<long long>(last));
            Bump(report.takenTick, report.endingWaits);
            last = 0;
        }
        const long long taken = report.streamTaken.load();
        for (;;) {
            const int tick = report.putTick.load();
            report.writerWaits = 1;
            // Looked at before the bytes put: the ending puts its last bytes before it ends the
            // stream, and a program that ended puts none.
            const bool ended = report.streamEnded.load() != 0 || TheWritersProgramEnded();
            const long long put = report.streamPut.load();
            if (put > taken) {
                report.writerWaits = 0;
                const auto at = static_cast<std::size_t>(taken % kStreamRingBytes);
                last = std::min(
                    {static_cast<std::size_t>(put - taken), kRingPart, kStreamRingBytes - at});
                part = std::string_view(ring + at, last);
                return true;
            }
            if (ended) {
                report.writerWaits = 0;
                part = {};
                return report.textBytes.load() == taken;
            }
            platform::WaitWhileWordIs(report.putTick, tick, kWriterLooksMilliseconds, kShared);
        }
    };
}

}  // namespace app
