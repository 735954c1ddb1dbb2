/*
 * Sleeps and wakes on an atomic int by raw futex calls; the kernel compares the word with value
 * before sleeping, so a change stored before the wake is not missed.
 */
#include "platform/futex_word.h"

#include <climits>
#include <ctime>
#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform {

namespace {

int* Word(const std::atomic<int>& word) {
    static_assert(sizeof(std::atomic<int>) == sizeof(int) && std::atomic<int>::is_always_lock_free);
    return reinterpret_cast<int*>(const_cast<std::atomic<int>*>(&word));
}

}  // namespace

void WaitWhileWordIs(const std::atomic<int>& word, int value, int milliseconds, e_WordScope scope) {
    if (milliseconds <= 0) return;
    // The nanoseconds must stay below one second: 1500 ms gives 1 s and 500000000 ns.
    const timespec most{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
    const int operation = scope == e_WordScope::Shared ? FUTEX_WAIT : FUTEX_WAIT_PRIVATE;
    ::syscall(SYS_futex, Word(word), operation, value, &most, nullptr, 0);
}

void WakeWordWaiters(const std::atomic<int>& word, e_WordScope scope) {
    // Must match the waiters' scope, since a private wake does not find a shared wait.
    const int operation = scope == e_WordScope::Shared ? FUTEX_WAKE : FUTEX_WAKE_PRIVATE;
    ::syscall(SYS_futex, Word(word), operation, INT_MAX, nullptr, nullptr, 0);
}

}  // namespace platform
