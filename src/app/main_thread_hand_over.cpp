/*
 * Passes single bytes between a waiting thread and the main event loop over a socket pair. Open
 * starts a notifier on ends_[0]; Hand writes to ends_[1] and polls that same end until Answer
 * writes a byte back from the other side. An answer that comes after Hand's time is up stays in
 * the socket, where WaitForAnswer finds it.
 */
#include "app/main_thread_hand_over.h"

#include <QSocketNotifier>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace app {

bool MainThreadHandOver::Open(QObject* parent, Taker take) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends_) != 0) {
        ends_[0] = ends_[1] = -1;
        return false;
    }
    process_ = ::getpid();
    const int mainEnd = ends_[0];
    notifier_ = new QSocketNotifier(mainEnd, QSocketNotifier::Read, parent);
    QSocketNotifier* notifier = notifier_;
    const pid_t process = process_;
    QObject::connect(notifier_, &QSocketNotifier::activated, [process, notifier, mainEnd, take] {
        // A forked copy's event loop leaves the byte to the process that it was handed to.
        if (::getpid() != process) {
            // The unread byte keeps the socket readable, so a notifier left enabled would fire
            // again and again in the child.
            notifier->setEnabled(false);
            return;
        }
        char byte = 0;
        if (::read(mainEnd, &byte, 1) == 1) take(byte);
    });
    return true;
}

bool MainThreadHandOver::InItsProcess() const { return ::getpid() == process_; }

void MainThreadHandOver::Close() {
    // The notifier goes before the descriptors are closed, so that Qt never watches a closed or
    // reused number.
    delete notifier_;
    notifier_ = nullptr;
    for (int& end : ends_) {
        if (end >= 0) ::close(end);
        end = -1;
    }
    process_ = -1;
}

bool MainThreadHandOver::Hand(char byte, int milliseconds) const {
    if (!InItsProcess()) return false;
    pollfd answer{ends_[1], POLLIN, 0};
    // poll gives 0 when the time is up and -1 on failure, an interrupting signal included; both
    // count as no answer.
    if (::write(ends_[1], &byte, 1) != 1 || ::poll(&answer, 1, milliseconds) <= 0) return false;
    char taken = 0;
    [[maybe_unused]] const ssize_t n = ::read(ends_[1], &taken, 1);
    return true;
}

void MainThreadHandOver::WaitForAnswer() const {
    if (!InItsProcess()) return;
    pollfd answer{ends_[1], POLLIN, 0};
    ::poll(&answer, 1, -1);
}

bool MainThreadHandOver::WaitForAnswer(int milliseconds) const {
    if (!InItsProcess()) return false;
    pollfd answer{ends_[1], POLLIN, 0};
    if (::poll(&answer, 1, milliseconds) <= 0) return false;
    char taken = 0;
    [[maybe_unused]] const ssize_t n = ::read(ends_[1], &taken, 1);
    return true;
}

void MainThreadHandOver::Answer() const {
    if (!InItsProcess()) return;
    const char taken = 1;
    [[maybe_unused]] const ssize_t n = ::write(ends_[0], &taken, 1);
}

}  // namespace app
