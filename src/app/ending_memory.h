#pragma once
// Memory for the fatal ending (app/fatal_ending.h, whose file defines it too). A fault or
// abort() may come while the interrupted code holds the C library allocator's lock (glibc aborts
// from inside malloc when it finds the heap damaged); an ending that then allocated through it
// would wait for ever for a lock its own thread holds. The program's malloc, free, calloc, realloc
// and the aligned allocations (global operator new and delete, stdio and Qt call them) go to the C
// library's allocator as usual; once a thread is given the ending's memory, every allocation it
// makes comes from memory mapped for the ending alone, with no lock that the interrupted code may
// hold, and the allocator's blocks it frees are left as they are.
//
//     UseEndingMemoryInThisThread(reserve, bytes);   // the writing of the recovery file
//
// In a sanitizer's build, whose allocator stands in for the C library's, nothing is replaced:
// the memory set aside is given back instead.

#include <cstddef>

namespace app {

// From now on the calling thread allocates from the ending's memory; the memory at reserve
// (bytes long, mapped inaccessible; null for none) becomes its first room. Only system calls:
// usable in a signal handler.
void UseEndingMemoryInThisThread(void* reserve, std::size_t bytes);

// How many allocations and frees the ending's memory has served: it grows while the writing
// makes progress.
unsigned long EndingMemoryServed();

// Whether the ending's memory stands in for the allocator (false in a sanitizer's build).
bool EndingMemoryReplacesTheAllocator();

}  // namespace app
