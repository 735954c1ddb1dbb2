#pragma once
// The program's own exit(), quick_exit(), __cxa_atexit() and on_exit(), which stand in for the C
// library's under the same names, for the fatal ending (app/fatal_ending.h):
//   - exit() and quick_exit(), called by any library in any thread (Qt's when the connection to
//     the display broke, say), end the program as the fatal ending says while a FatalEnding is
//     there (its unsaved changes written to the recovery file), else pass on to the C library's;
//     in a child that a library forked they end the child at once with their status.
//   - __cxa_atexit() (through which atexit() and every static object of the program and of its
//     libraries register their ends) and on_exit() count the exit handlers registered and pass
//     on to the C library's, so that a fork handler, set up with the first FatalEnding, can
//     register the forked child's end last before every fork: it runs first however the child
//     ends through the C library (error(), err(), a return from a forked main), and ends it
//     before any handler of the parent's runs.
// Each passes on to the C library's own function of its name, found with dlsym(RTLD_NEXT).
//
//     ResolveLibraryExits();       // the fatal ending's set-up, in the main thread
//     SetUpTheForkedChildsEnd();   // the fork handler, set up once for the life of the process
//
// What they need, and the build holds to:
//   - glibc: on_exit(), __cxa_atexit() as the one way in of atexit() and the static objects,
//     dlsym(RTLD_NEXT) and the order of its exit handlers are glibc's. exit_hooks.cpp does not
//     compile with another C library (#error).
//   - A program linked dynamically with the C library (no -static, no -static-pie): in a static
//     program RTLD_NEXT finds nothing, and the C library's archive defines the same names.
//   - The definitions in the program itself, exported from it: the dynamic linker binds each
//     library's calls (Qt's exit(), the static objects' __cxa_atexit(), those of a library loaded
//     later) to the first definition in the process's lookup order, the executable's, only when
//     its dynamic symbol table holds it. They come from the static library dravonet_gui, linked
//     into dravonet, the Qt test programs and the Qt benchmarks; the linker exports a name that
//     the program defines when a shared library on the link line defines it too (the C library
//     defines them all) or calls it. Nothing may hide them: no -fvisibility=hidden on these
//     files, no -Wl,--exclude-libs, no version script that leaves them out. Every program linked
//     with dravonet_gui is checked after its link (app/check_interposed_names.cmake,
//     src/CMakeLists.txt): one whose dynamic symbol table lacks any of these names or of the
//     allocator's that the ending's memory takes the same way (app/ending_memory.h) is removed,
//     and the build fails saying so.
//   - Under a sanitizer: AddressSanitizer's run-time, linked into the program, defines
//     __cxa_atexit weakly (its interceptor); the program's own takes the name, and passes on to
//     the C library's past the interceptor.

namespace app {

// Finds the C library's exit() and quick_exit(), which the program's own call on. At the set-up
// of the fatal ending: a child forked from another thread may inherit the loader's lock taken,
// and could not look them up.
void ResolveLibraryExits();

// Sets up the fork handler that registers the forked child's end before every fork (once for the
// life of the process: a fork handler cannot be taken back).
void SetUpTheForkedChildsEnd();

// What the hooks ask of the fatal ending (app/fatal_ending.cpp defines them).

// Whether a FatalEnding is there, set up by this process.
bool FatalEndingInThisProcess();

// Whether a FatalEnding is there and this process is a child forked from (or cloned by) the one
// that set it up: it ends as it would have without it, and the parent never hears of its end.
bool EndsAsAForkedChild();

// exit() or quick_exit() in the process that set the FatalEnding up: writes the recovery file,
// says why the program ends and ends it with status (1 for 0), not returning. call is "exit(1)".
// Returns at once when no FatalEnding is there.
void EndOnExit(const char* call, int status);

}  // namespace app
