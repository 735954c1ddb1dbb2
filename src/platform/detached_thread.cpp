/*
 * Creates a thread, detached from birth through its attributes, and reports only whether creation
 * succeeded.
 */
#include "platform/detached_thread.h"

#include <pthread.h>

namespace platform {

bool StartDetachedThread(void* (*run)(void*), void* argument, std::size_t stackBytes) {
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return false;
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    // A size the system refuses, such as one below PTHREAD_STACK_MIN, leaves the default stack
    // size.
    if (stackBytes != 0) pthread_attr_setstacksize(&attributes, stackBytes);
    pthread_t thread{};
    const bool started = pthread_create(&thread, &attributes, run, argument) == 0;
    // Destroyed on success and failure alike; a started thread no longer needs them.
    pthread_attr_destroy(&attributes);
    return started;
}

}  // namespace platform
