#include "platform/ending_state.h"

#include "platform/state_reset.h"

#include <atomic>
#include <pthread.h>

namespace platform {

namespace {

// 0: none; 1: begun; 2: the writing taken by the main thread; 3: taken by another thread.
std::atomic<int> stage{0};
// Set by the first end that claims the ending; its thread, its signal and its exit status.
std::atomic<bool> claimed{false};
std::atomic<pthread_t> claimingThread{};
std::atomic<int> signalOfTheEnd{SIGABRT};
std::atomic<int> statusOfTheEnd{-1};
// Set by whichever thread takes the writing of the recovery file, so that only one does.
std::atomic<bool> writingTaken{false};
// Set by whichever of the main thread and the thread that handles the signals takes a signal's
// ending; then whether it wrote the recovery file.
std::atomic<bool> signalEndingTaken{false};
std::atomic<bool> endingBySignal{false};
std::atomic<bool> writtenOnSignal{false};

void Raise(int to) {
    int now = stage.load();
    while (now < to && !stage.compare_exchange_weak(now, to)) {}
}

const StateReset g_reset(ResetPhase::Services, &ResetEnding);

}  // namespace

void BeginEnding() { Raise(1); }

bool EndingBegun() { return stage.load(std::memory_order_relaxed) >= 1; }

e_EndingClaim ClaimEnding(int signal, int status) {
    if (!claimed.exchange(true)) {
        BeginEnding();
        signalOfTheEnd.store(signal);
        statusOfTheEnd.store(status);
        claimingThread.store(pthread_self());
        return e_EndingClaim::First;
    }
    return pthread_equal(claimingThread.load(), pthread_self()) != 0 ? e_EndingClaim::Again
                                                                     : e_EndingClaim::Other;
}

int EndingSignal() { return signalOfTheEnd.load(); }

int EndingStatus() { return statusOfTheEnd.load(); }

bool TakeEndingWriting(bool inMainThread) {
    if (writingTaken.exchange(true)) return false;
    Raise(inMainThread ? 2 : 3);
    return true;
}

bool EndingWritingTaken() { return stage.load() >= 2; }

bool EndingWrittenByAnotherThread() { return stage.load() == 3; }

bool TakeSignalEnding() { return !signalEndingTaken.exchange(true); }

bool SignalEndingTaken() { return signalEndingTaken.load(); }

void ResetSignalEnding() { signalEndingTaken.store(false); }

void BeginEndingBySignal() { endingBySignal.store(true); }

bool EndingBySignal() { return endingBySignal.load(); }

void NoteWrittenOnSignal() { writtenOnSignal.store(true); }

bool WrittenOnSignal() { return writtenOnSignal.load(); }

void ResetEnding() {
    stage.store(0);
    claimed.store(false);
    claimingThread.store(pthread_t{});
    signalOfTheEnd.store(SIGABRT);
    statusOfTheEnd.store(-1);
    writingTaken.store(false);
    endingBySignal.store(false);
    writtenOnSignal.store(false);
}

}  // namespace platform
