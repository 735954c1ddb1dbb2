#pragma once
// Memory for the fatal ending (app/fatal_ending.h). A fault or abort() may come while the
// interrupted code holds the C library allocator's lock (glibc aborts from inside malloc when it
// finds the heap damaged); an ending that then allocated through it would wait for ever for a lock
// its own thread holds. The program's malloc, free, calloc, realloc and the aligned allocations
// (global operator new and delete, stdio and Qt call them) go to the C library's allocator as
// usual; once a thread is given the ending's memory, every allocation it makes comes from memory
// mapped for the ending alone, with no lock that the interrupted code may hold, and the allocator's
// blocks it frees are left as they are.
//
//     UseEndingMemoryInThisThread(reserve, bytes);   // the writing of the recovery file
//
// In a sanitizer's build, whose allocator stands in for the C library's, nothing is replaced:
// the memory set aside is given back instead. Otherwise the program's allocator takes the C
// library's names as the exit hooks do, and needs what they need (app/exit_hooks.h): glibc, whose
// allocator it calls by the names glibc keeps for a replacement, and the program linked
// dynamically with its definitions exported.
//
// The signal ending (app/signal_ending.h) sets some address space aside for the writing of the
// recovery file, so that it finds memory when the program ran out of it: the fatal ending takes
// it as its memory's first room, and a recovery file written otherwise gives it back first.
//
//     SetAsideRecoveryReserve();                     // at the set-up of the ending
//     void* reserve = TakeRecoveryReserve(bytes);    // the ending's memory takes it
//     ReleaseRecoveryReserve();                      // a recovery file is written

#include <cstddef>

namespace app {

// From now on the calling thread allocates from the ending's memory; the memory at reserve
// (bytes long, mapped inaccessible; null for none) becomes its first room. Only system calls:
// usable in a signal handler.
void UseEndingMemoryInThisThread(void* reserve, std::size_t bytes);

// The calling thread allocates from the C library's allocator again: a signal ending that wrote
// its recovery file and left the event loop, in a test that goes on. What it allocated from the
// ending's memory stays valid (blocks it frees are then left as they are, and a block it grows is
// copied). Only atomics.
void StopUsingEndingMemoryInThisThread();

// Whether the calling thread allocates from the ending's memory. Only atomics.
bool UsesEndingMemoryInThisThread();

// How many allocations and frees the ending's memory has served: it grows while the writing
// makes progress.
unsigned long EndingMemoryServed();

// Whether the ending's memory stands in for the allocator (false in a sanitizer's build).
bool EndingMemoryReplacesTheAllocator();

// Forks the process by _Fork (no fork handler runs, and no lock of the C library is taken) while
// no other thread changes the ending's memory, so that the child, whose one thread the calling
// one is, finds its lists whole: fork()'s answer. Only system calls and atomics.
int ForkWithTheEndingMemoryWhole();

// Sets address space aside for the writing of a recovery file (mapped inaccessible: nothing is
// touched).
void SetAsideRecoveryReserve();

// Gives back the memory set aside (nothing when there is none). Only a system call: usable in a
// signal handler.
void ReleaseRecoveryReserve();

// Hands the memory set aside (address space, mapped inaccessible) to the caller, which unmaps it:
// its address and length, or null when there is none. Usable in a signal handler.
void* TakeRecoveryReserve(std::size_t& bytes);

}  // namespace app
