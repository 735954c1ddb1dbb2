#pragma once
// The hand-over of an ending from another thread to the main thread, which owns the problem:
// a pair of connected sockets, one end watched by the main thread's event loop (a dialog's
// included), the other written and waited on by the thread that hands over, which the main
// thread answers on when it has taken the work. The handing side makes only system calls, so a
// signal handler may hand over. The signal ending (app/recovery_file.h) and the fatal ending
// (app/fatal_ending.h) each keep one.
//
// It serves the process that opened it only: a child forked by a library inherits the pair, but
// there Hand and WaitForAnswer refuse (false, without a byte written or read), Answer writes
// nothing and the event loop takes nothing, so that the running program never hears of the
// child's end.
//
//     MainThreadHandOver handOver;       // program-wide, where the handler reaches it
//     handOver.Open(parent, Take);       // in the main thread; Take(byte) runs in its event loop
//     ...                                // Take answers: handOver.Answer()
//     if (!handOver.Hand(byte, kHandOverMilliseconds)) ...   // another thread: not taken in time
//     handOver.Close();

#include <sys/types.h>

class QObject;
class QSocketNotifier;

namespace app {

class MainThreadHandOver {
public:
    using Taker = void (*)(char byte);

    // Makes the pair and watches it from the main thread's event loop, which calls take with
    // each byte handed over. False, and closed, when the pair cannot be made.
    bool Open(QObject* parent, Taker take);
    // Stops the watching and closes the pair; nothing when it is closed.
    void Close();
    bool IsOpen() const { return ends_[1] >= 0; }
    // The end that a byte is handed over at, for a signal handler that hands over without
    // waiting for the answer; -1 when closed.
    int HandingEnd() const { return ends_[1]; }

    // In a thread other than the main one: hands the byte over and waits up to milliseconds for
    // the answer, which it takes. False when the main thread did not answer in that time, and at
    // once in another process than the one that opened it (a forked child).
    bool Hand(char byte, int milliseconds) const;
    // After a Hand that was not answered in time: waits for the answer for as long as it takes
    // (in another process, not at all).
    void WaitForAnswer() const;
    // The same for up to milliseconds: true when the answer came, which it takes.
    bool WaitForAnswer(int milliseconds) const;
    // In the main thread, from take: tells the thread that handed over that the work is taken.
    void Answer() const;

private:
    // Whether the calling process is the one that opened the pair. Only a system call.
    bool InItsProcess() const;

    // The process that opened the pair.
    pid_t process_ = -1;
    // 0: the main thread's end; 1: the handing end.
    int ends_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace app
