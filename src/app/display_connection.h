#pragma once
// The connection to the display, shut down where the program ends without closing it: the end
// of a process whose thread waits in the kernel for a share's answer (a FUSE server that took a
// request and stopped) does not come before that answer, and with it neither the close of its
// descriptors, the connection to the X server among them. The windows would stay on the screen,
// frozen, for as long as the share does not answer. shutdown(2) ends the connection whatever
// else holds its descriptor, and the X server takes the windows away at once.
//
//     KeptDisplayConnection display;   // once the QApplication is made, for its lifetime
//     ...
//     ShutDownDisplayConnection();     // just before _exit() or the raise() of the end
//
// Only on the xcb platform; elsewhere (offscreen, Wayland) nothing is kept and nothing is shut.

namespace app {

// Keeps the descriptor of the QApplication's connection to the X server, and the process it is
// kept in, for its lifetime (the close of the connection with the QApplication frees the number
// for another file).
class KeptDisplayConnection {
public:
    // The QApplication's connection to the X server (none on another platform).
    KeptDisplayConnection();
    // The connection whose descriptor is given (-1: none).
    explicit KeptDisplayConnection(int descriptor);
    ~KeptDisplayConnection();
    KeptDisplayConnection(const KeptDisplayConnection&) = delete;
    KeptDisplayConnection& operator=(const KeptDisplayConnection&) = delete;
};

// Shuts the kept connection down, both ways. Only system calls: usable in a signal handler, in
// any thread. Nothing in another process than the one that kept it (a child that a library
// forked shares the socket with the program, whose windows are not its to take), nothing where
// none is kept.
void ShutDownDisplayConnection();

}  // namespace app
