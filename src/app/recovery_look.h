#pragma once
// A start's look at a place that may not answer (a share whose server stopped): the file work is
// done in a thread of its own, and waited for while the event loop runs, up to 2 seconds
// (app/recovery_file.h).
//
//     const auto found = std::make_shared<s_Found>();
//     if (recovery::LookInTime([found, folder] { found->files = FilesIn(folder); }))
//         ...                                          // found may be read now

#include <functional>

namespace app::recovery {

// Runs look in a thread of its own, with the ending signals blocked and its Debug words collected,
// and waits for it up to 2 seconds while the event loop runs (the window paints, an ending signal
// is taken). True when it answered in time: what it wrote meanwhile may be read, and its words
// were said in the debug file. False when it did not answer in time, no thread could be started,
// or the program is ending: the thread may still be writing, so look writes only into what it owns
// (a shared_ptr it captured), and it must touch no listing, the settings or a stream of the
// program's.
bool LookInTime(std::function<void()> look);

}  // namespace app::recovery
