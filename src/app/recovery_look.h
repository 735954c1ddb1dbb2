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

namespace app::recovery {

// How long a start waits for a place to answer, and its words for one that did not.
inline constexpr int kPlaceAnswerMilliseconds = 2000;
inline constexpr char kPlaceSilent[] = "its place did not answer within 2 seconds";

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
bool LookInTime(std::function<void()> look, std::function<void()> letGo = {},
                LookEnded* ended = nullptr);

}  // namespace app::recovery
