#pragma once
// A start's look at a place that may not answer (a share whose server stopped): the file work is
// done in a thread of its own, and waited for while the event loop runs, up to 2 seconds
// (app/recovery_file.h).
//
//     const auto found = std::make_shared<s_Found>();
//     if (recovery::LookInTime([found, folder] { found->files = FilesIn(folder); }))
//         ...                                          // found may be read now

#include <atomic>
#include <functional>
#include <memory>

class QObject;

namespace app::recovery {

// How long a start waits for a place to answer, and its words for one that did not.
inline constexpr int kPlaceAnswerMilliseconds = 2000;
inline constexpr char kPlaceSilent[] = "its place did not answer within 2 seconds";
// How long a look that reads waits for its next bytes once the start stopped waiting for it, and
// its words for one given up so.
inline constexpr int kBytesSilentMilliseconds = 2000;
inline constexpr char kBytesStopped[] =
    "its place stopped sending the file's bytes for 2 seconds while it was read";
// Within how long before the deadline a look's last bytes came for it to go on.
inline constexpr int kBytesStillComingMilliseconds = 1000;

// Whether a look has ended, answered in time or not: one given up may end later, once its place
// answers.
using LookEnded = std::shared_ptr<const std::atomic<bool>>;

// Runs look in a thread of its own, with the ending signals blocked and its Debug words collected,
// and waits for it up to kPlaceAnswerMilliseconds while the event loop runs (the window paints, an
// ending signal is taken; the user's input waits until the look is done). True when it answered in
// time: what it wrote meanwhile may be read, and its words were said in the debug file. False when
// it did not answer in time, no thread could be started, or the program is ending: the thread may
// still be writing, so look writes only into what it owns (a shared_ptr it captured), and it must
// touch no listing, the settings or a stream of the program's. letGo, when given, lets go of what
// look took (the descriptor of a claim) where its answer is not taken: run by the look's thread
// once it answers after the wait gave it up, or by the waiting thread when the program began
// ending meanwhile. ended, when given, receives the flag that the look's thread sets once it has
// ended, or nothing when no thread could be started.
bool LookInTime(std::function<void()> look, const std::function<void()>& letGo = {},
                LookEnded* ended = nullptr);

// What a look that reads a file (core/file_proof.h: IdentityReadWhole counts its bytes in the
// look's thread) does once the start stops waiting for it: its bytes come slowly (a share held to
// 15 kB/s, a slow VPN), and a wait for all of them would hold the user for minutes.
enum class e_LookAnswer {
    InTime,  // answered in time: as LookInTime's true
    Silent,  // as LookInTime's false
    Later    // goes on in its thread: answered or silent run later (below)
};
struct s_Later {
    // The late look ends with it (the frame): given up as silent (nothing runs), its claim let go.
    QObject* context = nullptr;
    // Run by the event loop of the main thread once the look has answered, unless the program is
    // ending (then letGo runs): what look wrote may be read, and its words were said in the debug
    // file.
    std::function<void()> answered;
    // Run by that event loop when no byte came for kBytesSilentMilliseconds: the look is given up
    // as LookInTime gives it up.
    std::function<void()> silent;
};
// As LookInTime, but a look whose bytes still come at the deadline (some came within
// kBytesStillComingMilliseconds) is not given up: the wait ends (the user's input is taken again),
// and the look goes on in its thread while the main thread's event loop watches it (Later).
e_LookAnswer LookInTimeOrLater(std::function<void()> look, std::function<void()> letGo,
                               LookEnded* ended, s_Later later);

}  // namespace app::recovery
