#pragma once
// Once an ending began (platform/ending_state.h: an ending signal arrived, a fault, an exit() of
// a library), the main thread takes no more input: every input event (keys, the mouse, the
// wheel, touch, a drop) is dropped on its way to the program's windows, a dialog's included, while
// the event loop goes on to take the ending. When a thread other than the main one took the writing
// of the ending's recovery file, the main thread, coming back to its event loop, waits there until
// that thread ends the program: nothing it would do next changes the problem or writes a file. It
// acts in the process that made it only: a child forked by a library goes its own way.
//
//     auto guard = EndingInputGuard::Shared();   // while the ending handlers are set up

#include <QObject>
#include <memory>
#include <sys/types.h>

class QEvent;

namespace app {

class EndingInputGuard final : public QObject {
public:
    EndingInputGuard();
    ~EndingInputGuard() override;
    EndingInputGuard(const EndingInputGuard&) = delete;
    EndingInputGuard& operator=(const EndingInputGuard&) = delete;

    // The guard in place, made where there is none: the signal ending and the fatal ending share
    // one, so that each event passes one filter. It goes with the last of its holders.
    static std::shared_ptr<EndingInputGuard> Shared();

    // Whether the event is the user's input.
    static bool IsInput(const QEvent* event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    pid_t process_;
};

}  // namespace app
