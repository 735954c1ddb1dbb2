#include "app/recovery_look.h"

#include "app/recovery_listing.h"
#include "app/signal_ending.h"
#include "core/file_proof.h"
#include "platform/ending_state.h"

#include <QEventLoop>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <string>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace app::recovery {

namespace {

// How long the answer is waited for before the event loop runs meanwhile: a place that answers
// in that time is not noticed.
constexpr int kQuietWaitMs = 50;

// A look shared by the thread that looks and the one that waits for it: the words the look said,
// and a pipe the looking thread writes a byte to once it has answered. Whichever of the two first
// changes the stage decides: answered, the waiting thread takes the answer; given up, the looking
// thread lets go of what it took. Freed by the last of the two.
struct s_SharedLook {
    enum e_Stage { Looking, Answered, GivenUp };
    s_SharedLook() {
        if (::pipe2(answered, O_CLOEXEC | O_NONBLOCK) != 0) answered[0] = answered[1] = -1;
    }
    ~s_SharedLook() {
        for (const int end : answered)
            if (end >= 0) ::close(end);
    }
    s_SharedLook(const s_SharedLook&) = delete;
    s_SharedLook& operator=(const s_SharedLook&) = delete;

    std::atomic<int> stage{Looking};
    // Whether the look has ended, answered or not: a look given up may end later.
    std::shared_ptr<std::atomic<bool>> ended = std::make_shared<std::atomic<bool>>(false);
    std::vector<std::string> said;
    int answered[2] = {-1, -1};
    // The bytes the look's reads have brought so far (CountBytesReadInThisThread).
    std::atomic<std::uint64_t> bytes{0};
};

using Clock = std::chrono::steady_clock;

// When the bytes of a look last came, as the waiting thread sees them.
class BytesWatch {
public:
    explicit BytesWatch(const s_SharedLook& shared) : shared_(shared) {}
    // Looks at the count now; true when bytes came within ms before now.
    bool CameWithin(int ms) {
        const std::uint64_t now = shared_.bytes.load();
        if (now != seen_) {
            seen_ = now;
            last_ = Clock::now();
        }
        return seen_ > 0 && Clock::now() - last_ <= std::chrono::milliseconds(ms);
    }

private:
    const s_SharedLook& shared_;
    std::uint64_t seen_ = 0;
    Clock::time_point last_ = Clock::now();
};

// Runs look in a thread of its own, which owns what look captured and the shared look: the call
// of a file system may never return (a FUSE server stopped, a hard NFS mount whose server is away,
// in a sleep that only ends the process), and then the thread never ends; it writes no stream and
// holds no lock of the program's. The ending signals are blocked in it: the kernel hands them to
// a thread that can take them (the main thread, waiting in its event loop), never to one asleep in
// a call. False when no thread could be started.
bool StartLook(const std::shared_ptr<s_SharedLook>& shared, std::function<void()> look,
               std::function<void()> letGo) {
    sigset_t ending;
    sigset_t before;
    sigemptyset(&ending);
    for (const int signal : kEndingSignals) sigaddset(&ending, signal);
    pthread_sigmask(SIG_BLOCK, &ending, &before);
    bool started = true;
    try {
        std::thread([shared, look = std::move(look), letGo = std::move(letGo)] {
            std::vector<std::string> said;
            CollectDebugWords(&said);
            CountBytesReadInThisThread(&shared->bytes);
            look();
            CountBytesReadInThisThread(nullptr);
            CollectDebugWords(nullptr);
            shared->said = std::move(said);
            int looking = s_SharedLook::Looking;
            if (shared->stage.compare_exchange_strong(looking, s_SharedLook::Answered)) {
                const char byte = 1;
                if (shared->answered[1] >= 0) {
                    [[maybe_unused]] const ssize_t n = ::write(shared->answered[1], &byte, 1);
                }
            } else if (letGo) {
                letGo();
            }
            shared->ended->store(true);
        }).detach();
    } catch (const std::system_error&) {
        started = false;
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return started;
}

// Waits for the shared look's answer up to kPlaceAnswerMilliseconds while the event loop runs (the
// window paints, an ending signal is taken; the user's input waits until the look is done). InTime
// when it answered in time and the program is not ending; Later, where mayGoOn, when it had not
// but its bytes still came (it is not given up); else Silent.
e_LookAnswer WaitForLook(const std::shared_ptr<s_SharedLook>& shared,
                         const std::function<void()>& letGo, bool mayGoOn) {
    BytesWatch bytes(*shared);
    bool goesOn = false;
    // A place that answers at once (a local disk's) is waited for without the event loop, which
    // would run what else is due meanwhile.
    if (shared->answered[0] >= 0) {
        pollfd answered{shared->answered[0], POLLIN, 0};
        while (::poll(&answered, 1, kQuietWaitMs) < 0 && errno == EINTR) {}
    }
    if (shared->stage.load() == s_SharedLook::Looking) {
        QEventLoop loop;
        constexpr int kAnswered = 1;
        constexpr int kSilent = 2;
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, &loop, [&loop, &bytes, &goesOn, mayGoOn] {
            goesOn = mayGoOn && bytes.CameWithin(kBytesStillComingMilliseconds);
            loop.exit(kSilent);
        });
        // The pipe wakes the loop at once; the timer, where no pipe could be had. It also notes
        // when the look's bytes came.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&loop, &shared, &bytes] {
            bytes.CameWithin(0);
            if (shared->stage.load() != s_SharedLook::Looking) loop.exit(kAnswered);
        });
        std::unique_ptr<QSocketNotifier> notifier;
        if (shared->answered[0] >= 0) {
            notifier =
                std::make_unique<QSocketNotifier>(shared->answered[0], QSocketNotifier::Read);
            QObject::connect(notifier.get(), &QSocketNotifier::activated, &loop,
                             [&loop] { loop.exit(kAnswered); });
        }
        deadline.start(kPlaceAnswerMilliseconds);
        poll.start(notifier ? 100 : 10);
        // Answered between the start of the thread and the watch of the pipe.
        if (shared->stage.load() == s_SharedLook::Looking)
            loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (goesOn && shared->stage.load() == s_SharedLook::Looking && !platform::EndingBySignal())
        return e_LookAnswer::Later;
    int looking = s_SharedLook::Looking;
    if (shared->stage.compare_exchange_strong(looking, s_SharedLook::GivenUp))
        return e_LookAnswer::Silent;
    if (platform::EndingBySignal()) {
        if (letGo) letGo();
        return e_LookAnswer::Silent;
    }
    for (const std::string& words : shared->said) Debug(words);
    return e_LookAnswer::InTime;
}

// A look that goes on after the start stopped waiting for it, watched by the main thread's event
// loop: its answer, when it comes, runs later.answered; no byte for kBytesSilentMilliseconds gives
// it up (later.silent). Gone with its context before either, it gives the look up, and lets go of
// what the look took where it had answered.
class LateLook : public QObject {
public:
    LateLook(std::shared_ptr<s_SharedLook> shared, std::function<void()> letGo, s_Later later)
        : QObject(later.context), shared_(std::move(shared)), letGo_(std::move(letGo)),
          later_(std::move(later)), bytes_(*shared_) {
        bytes_.CameWithin(0);
        if (shared_->answered[0] >= 0) {
            notifier_ = new QSocketNotifier(shared_->answered[0], QSocketNotifier::Read, this);
            QObject::connect(notifier_, &QSocketNotifier::activated, this, [this] { Look(); });
        }
        poll_ = new QTimer(this);
        QObject::connect(poll_, &QTimer::timeout, this, [this] { Look(); });
        poll_->start(100);
    }
    ~LateLook() override {
        if (done_) return;
        int looking = s_SharedLook::Looking;
        if (!shared_->stage.compare_exchange_strong(looking, s_SharedLook::GivenUp) && letGo_)
            letGo_();
    }
    LateLook(const LateLook&) = delete;
    LateLook& operator=(const LateLook&) = delete;

private:
    // What became of the look now: answered, given up, or still under way.
    void Look() {
        if (done_) return;
        if (shared_->stage.load() == s_SharedLook::Looking) {
            if (bytes_.CameWithin(kBytesSilentMilliseconds) && !platform::EndingBySignal()) return;
            int looking = s_SharedLook::Looking;
            if (shared_->stage.compare_exchange_strong(looking, s_SharedLook::GivenUp)) {
                Done();
                const std::function<void()> silent = std::move(later_.silent);
                if (!platform::EndingBySignal() && silent) silent();
                return;
            }
        }
        Done();
        if (platform::EndingBySignal()) {
            if (letGo_) letGo_();
            return;
        }
        for (const std::string& words : shared_->said) Debug(words);
        // Its own: the call may open a dialog, whose event loop may run what deletes this one.
        const std::function<void()> answered = std::move(later_.answered);
        if (answered) answered();
    }
    // Watched no more: its notifier and timer stop now, and it goes once the event loop is back.
    void Done() {
        done_ = true;
        if (notifier_ != nullptr) notifier_->setEnabled(false);
        poll_->stop();
        deleteLater();
    }

    std::shared_ptr<s_SharedLook> shared_;
    std::function<void()> letGo_;
    s_Later later_;
    BytesWatch bytes_;
    QSocketNotifier* notifier_ = nullptr;
    QTimer* poll_ = nullptr;
    bool done_ = false;
};

}  // namespace

bool LookInTime(std::function<void()> look, const std::function<void()>& letGo, LookEnded* ended) {
    const auto shared = std::make_shared<s_SharedLook>();
    if (ended != nullptr) *ended = shared->ended;
    if (!StartLook(shared, std::move(look), letGo)) {
        if (ended != nullptr) ended->reset();
        return false;
    }
    return WaitForLook(shared, letGo, false) == e_LookAnswer::InTime;
}

e_LookAnswer LookInTimeOrLater(std::function<void()> look, std::function<void()> letGo,
                               LookEnded* ended, s_Later later) {
    const auto shared = std::make_shared<s_SharedLook>();
    if (ended != nullptr) *ended = shared->ended;
    if (!StartLook(shared, std::move(look), letGo)) {
        if (ended != nullptr) ended->reset();
        return e_LookAnswer::Silent;
    }
    const e_LookAnswer answer = WaitForLook(shared, letGo, later.context != nullptr);
    if (answer == e_LookAnswer::Later) new LateLook(shared, std::move(letGo), std::move(later));
    return answer;
}

}  // namespace app::recovery
