#include "app/application.h"

#include <malloc.h>

int main(int argc, char* argv[]) {
    // The memory of a big problem is touched once, page by page, as it is read, triangulated and
    // contoured, and each fault of a fresh page costs dearly. The big arrays freed on the way
    // (the triangulation's working arrays, the contours' marks) are kept by the C library for
    // the next ones instead of being given back and faulted in again.
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    // Every thread allocates from the one arena of the main thread. The C library would set
    // 64 MB of address space aside for each thread that allocates (Qt's X, D-Bus and painting
    // threads), which under an address-space limit (ulimit -v) left the start without the memory
    // for a thread or a window.
    mallopt(M_ARENA_MAX, 1);
    return app::RunApplication(argc, argv);
}
