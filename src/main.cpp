#include "app/application.h"

#include <cstdlib>
#include <string>

#include <malloc.h>
#include <unistd.h>

namespace {

// The memory of a big problem is touched once, page by page, as it is read, triangulated and
// contoured, and on a virtual machine each fault of a small page costs dearly (more than half
// the start on a million points). The C library is told, for this process only, to back its
// heap with huge pages where the system allows them on request, and to keep and reuse the
// memory of big arrays freed on the way (the working arrays of the triangulation, the mesh of
// the contours) instead of giving it back and faulting it in again. Its settings are read when
// a program starts, so the program starts itself once more with them; the variable is then
// put back as it was, so that the programs it runs do not inherit it. Without /proc (or when
// the second start fails) the program runs on as it is.
constexpr const char* kMarker = "DRAVONET_MEMORY_SETTINGS";
constexpr const char* kTunables = "GLIBC_TUNABLES";
constexpr const char* kSettings = "glibc.malloc.hugetlb=1";

void RestartWithMemorySettings(char* argv[]) {
    if (const char* marker = std::getenv(kMarker)) {
        // Second start: the user's own value back ("-" when there was none).
        const std::string before = marker;
        if (before == "-")
            unsetenv(kTunables);
        else
            setenv(kTunables, before.c_str() + 1, 1);
        unsetenv(kMarker);
        // Big arrays from the heap, whose freed memory stays for the next ones.
        mallopt(M_MMAP_MAX, 0);
        mallopt(M_TRIM_THRESHOLD, 1 << 30);
        return;
    }
    const char* own = std::getenv(kTunables);
    const std::string tunables = own && *own ? std::string(own) + ":" + kSettings : kSettings;
    setenv(kMarker, own ? (std::string("=") + own).c_str() : "-", 1);
    setenv(kTunables, tunables.c_str(), 1);
    execv("/proc/self/exe", argv);
    // Not restarted: as it was.
    if (own)
        setenv(kTunables, own, 1);
    else
        unsetenv(kTunables);
    unsetenv(kMarker);
}

}  // namespace

int main(int argc, char* argv[]) {
    RestartWithMemorySettings(argv);
    return app::RunApplication(argc, argv);
}
