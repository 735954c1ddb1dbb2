#include "app/application.h"

#include <malloc.h>

int main(int argc, char* argv[]) {
    // The memory of a big problem is touched once, page by page, as it is read, triangulated and
    // contoured, and each fault of a fresh page costs dearly. The big arrays freed on the way
    // (the triangulation's working arrays, the contours' marks) are kept by the C library for
    // the next ones instead of being given back and faulted in again.
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    return app::RunApplication(argc, argv);
}
