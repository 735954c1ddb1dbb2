#pragma once
// A word that threads, or processes that share its memory, wait on and wake through the kernel's
// futex: a wait ends as soon as what it waits for comes, and takes system calls alone (usable in
// a signal handler and in a forked writer's process).
//
//     platform::WaitWhileWordIs(done, 0, 20, platform::e_WordScope::Process);  // 20 ms at most
//     done = 1;
//     platform::WakeWordWaiters(done, platform::e_WordScope::Process);

#include <atomic>

namespace platform {

// Whether the word's waiters are this process's threads alone, or may be other processes, the
// word lying in memory shared with them (MAP_SHARED).
enum class e_WordScope { Process, Shared };

// Waits while word holds value: until a wake, a signal, or milliseconds at the most.
void WaitWhileWordIs(const std::atomic<int>& word, int value, int milliseconds, e_WordScope scope);

// Wakes every waiter on word.
void WakeWordWaiters(const std::atomic<int>& word, e_WordScope scope);

}  // namespace platform
