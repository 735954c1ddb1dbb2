#include "app/display_connection.h"

#include <QGuiApplication>
#include <QtGlobal>
#include <atomic>
#include <dlfcn.h>
#include <sys/socket.h>
#include <unistd.h>

namespace app {

namespace {

// The descriptor of the connection, and the process that kept it.
std::atomic<int> keptDescriptor{-1};
std::atomic<pid_t> keptIn{0};

// The descriptor of the QApplication's connection to the X server; -1 on another platform. The
// X library is asked through the loader, where Qt's platform plugin loaded it.
int DisplayConnectionDescriptor() {
#if QT_CONFIG(xcb)
    if (qGuiApp == nullptr) return -1;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr) return -1;
    void* library = ::dlopen("libxcb.so.1", RTLD_LAZY | RTLD_NOLOAD);
    if (library == nullptr) return -1;
    using GetDescriptor = int (*)(xcb_connection_t*);
    const auto descriptor =
        reinterpret_cast<GetDescriptor>(::dlsym(library, "xcb_get_file_descriptor"));
    const int fd = descriptor != nullptr ? descriptor(connection) : -1;
    ::dlclose(library);
    return fd;
#else
    return -1;
#endif
}

}  // namespace

KeptDisplayConnection::KeptDisplayConnection()
    : KeptDisplayConnection(DisplayConnectionDescriptor()) {}

KeptDisplayConnection::KeptDisplayConnection(int descriptor) {
    keptIn = ::getpid();
    keptDescriptor = descriptor;
}

KeptDisplayConnection::~KeptDisplayConnection() {
    keptDescriptor = -1;
    keptIn = 0;
}

void ShutDownDisplayConnection() {
    const int fd = keptDescriptor.load();
    if (fd >= 0 && ::getpid() == keptIn.load()) ::shutdown(fd, SHUT_RDWR);
}

}  // namespace app
