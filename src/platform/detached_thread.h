#pragma once
// A thread that nobody joins: one of the program's own threads made at the set-up of its ending
// handlers (the watchdog, the ending's helpers, the places' writers), which sleep until an ending
// needs them and end with the process.
//
//     if (!platform::StartDetachedThread(Run, &state, std::size_t{256} << 10)) ...  // refused

#include <cstddef>

namespace platform {

// Starts run(argument) in a detached thread whose stack takes stackBytes (0: the system's
// default); false where the system refused the thread.
bool StartDetachedThread(void* (*run)(void*), void* argument, std::size_t stackBytes = 0);

}  // namespace platform
