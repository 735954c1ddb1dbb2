#include "app/exit_hooks.h"

#include "app/place_writers.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>  // the C++ runtime's own declaration of __cxa_atexit
#include <dlfcn.h>
#include <pthread.h>
#include <unistd.h>

#if !defined(__GLIBC__)
#error "The exit hooks replace glibc's exit, quick_exit, __cxa_atexit and on_exit: glibc only."
#endif

namespace app {

namespace {

// In a child that a library forked: ends it with its status before any exit handler runs, those
// registered after the handlers were set up too (a library loaded since, a function-local static
// constructed since: Qt's D-Bus waits there for a thread that did not survive the fork). In the
// process that set the handlers up it does nothing, so that its own exit runs its handlers.
void EndTheForkedChild(int status, void*) {
    if (EndsAsAForkedChild()) ::_exit(status);
}

// The C library's on_exit(), resolved when first asked.
using OnExitFunction = int (*)(void (*)(int, void*), void*);
constinit std::atomic<OnExitFunction> libraryOnExit{nullptr};

OnExitFunction LibraryOnExit() {
    OnExitFunction call = libraryOnExit.load();
    if (call == nullptr) {
        call = reinterpret_cast<OnExitFunction>(::dlsym(RTLD_NEXT, "on_exit"));
        libraryOnExit.store(call);
    }
    return call;
}

// How many exit handlers this process has registered (counted by the program's own
// __cxa_atexit and on_exit, through which atexit(), every static object of the program and of
// its libraries, and on_exit() go), and how many there were when EndTheForkedChild was last
// registered: while no other came since, it is still the last one, the first to run.
constinit std::atomic<unsigned long> exitHandlersRegistered{0};
constinit std::atomic<unsigned long> registeredBeforeTheChildsEnd{~0UL};

// Before a fork, in the process that set the handlers up: makes EndTheForkedChild the last exit
// handler registered, so that it runs first however the child ends through the C library
// (error(), err(), a return from a forked main). Done here, in the parent, where the exit
// handlers' lock is waited for as by any other call: in the child nothing is done between the
// fork and its exec, since a thread that held that lock at the fork (a dlclose, an atexit, the
// first use of a function-local static) never gives it back there. Registered again only when
// another handler came since: forks add no handler while none other is registered, and at most
// one for each other one. A handler that another thread registers between this and the fork
// runs before it in the child.
void RegisterTheChildsEnd() {
    if (!FatalEndingInThisProcess()) return;
    // Counted before, so that a registration of another thread made meanwhile counts as after.
    const unsigned long registered = exitHandlersRegistered.load();
    if (registered == registeredBeforeTheChildsEnd.load()) return;
    const OnExitFunction onExit = LibraryOnExit();
    if (onExit != nullptr && onExit(EndTheForkedChild, nullptr) == 0)
        registeredBeforeTheChildsEnd = registered;
}

// The C library's exit() and quick_exit(), which the program's own call on: resolved when the
// handlers are set up, since a child forked from another thread may inherit the loader's lock
// taken.
using ExitFunction = void (*)(int);
std::atomic<ExitFunction> libraryExit{nullptr};
std::atomic<ExitFunction> libraryQuickExit{nullptr};

[[noreturn]] void EndByTheLibrarysExit(bool quick, int status) {
    ResolveLibraryExits();
    if (const ExitFunction next = (quick ? libraryQuickExit : libraryExit).load()) next(status);
    ::_exit(status);
}

}  // namespace

void ResolveLibraryExits() {
    if (libraryExit.load() == nullptr)
        libraryExit = reinterpret_cast<ExitFunction>(::dlsym(RTLD_NEXT, "exit"));
    if (libraryQuickExit.load() == nullptr)
        libraryQuickExit = reinterpret_cast<ExitFunction>(::dlsym(RTLD_NEXT, "quick_exit"));
}

void SetUpTheForkedChildsEnd() {
    // A fork handler stays for the life of the process: set up once.
    static const bool forkHandlerSet =
        ::pthread_atfork(RegisterTheChildsEnd, nullptr, nullptr) == 0;
    (void)forkHandlerSet;
}

}  // namespace app

// The registration of an exit handler by the program or any library (atexit() and the static
// objects' destructors come through __cxa_atexit), counted for the fork handler
// (RegisterTheChildsEnd) and passed on to the C library's.
extern "C" {

int __cxa_atexit(void (*handler)(void*), void* argument, void* library) noexcept {
    using CxaAtexitFunction = int (*)(void (*)(void*), void*, void*);
    static constinit std::atomic<CxaAtexitFunction> next{nullptr};
    CxaAtexitFunction call = next.load();
    if (call == nullptr) {
        call = reinterpret_cast<CxaAtexitFunction>(::dlsym(RTLD_NEXT, "__cxa_atexit"));
        next.store(call);
    }
    const int result = call != nullptr ? call(handler, argument, library) : -1;
    app::exitHandlersRegistered.fetch_add(1);
    return result;
}

int on_exit(void (*handler)(int, void*), void* argument) noexcept {
    const app::OnExitFunction call = app::LibraryOnExit();
    const int result = call != nullptr ? call(handler, argument) : -1;
    app::exitHandlersRegistered.fetch_add(1);
    return result;
}

}  // extern "C"

// exit() and quick_exit() of every library, in any thread: the program's own come first, and
// end the program as EndOnExit says while a FatalEnding is there; else the C library's run. In a
// child that a library forked, the child ends at once: after fork() a child of a program of
// several threads may only call what a signal handler may, and the exit handlers and static
// objects are the running program's.
extern "C" {

void exit(int status) noexcept {
    if (app::InAPlaceWriterProcess()) app::EndThePlaceWriterOnExit("exit", status);
    if (app::EndsAsAForkedChild()) ::_exit(status);
    char call[32];
    std::snprintf(call, sizeof call, "exit(%d)", status);
    app::EndOnExit(call, status);
    app::EndByTheLibrarysExit(false, status);
}

void quick_exit(int status) noexcept {
    if (app::InAPlaceWriterProcess()) app::EndThePlaceWriterOnExit("quick_exit", status);
    if (app::EndsAsAForkedChild()) ::_exit(status);
    char call[32];
    std::snprintf(call, sizeof call, "quick_exit(%d)", status);
    app::EndOnExit(call, status);
    app::EndByTheLibrarysExit(true, status);
}

}  // extern "C"
