#include "platform/ending_state.h"

#include "platform/state_reset.h"

#include <atomic>

namespace platform {

namespace {

// 0: none; 1: begun; 2: the writing taken by the main thread; 3: taken by another thread.
std::atomic<int> stage{0};

void Raise(int to) {
    int now = stage.load();
    while (now < to && !stage.compare_exchange_weak(now, to)) {}
}

const StateReset g_reset(ResetPhase::Services, &ResetEnding);

}  // namespace

void BeginEnding() { Raise(1); }

bool EndingBegun() { return stage.load(std::memory_order_relaxed) >= 1; }

void TakeEndingWriting(bool inMainThread) { Raise(inMainThread ? 2 : 3); }

bool EndingWritingTaken() { return stage.load() >= 2; }

bool EndingWrittenByAnotherThread() { return stage.load() == 3; }

void ResetEnding() { stage.store(0); }

}  // namespace platform
