#pragma once
// The ending's places of a recovery file and the threads that write them (app/recovery_file.h):
// beside the document, then folders on a local disk, each written by a writer of its own
// (app/place_writers.h) that the ending leaves to itself where its place does not answer in time.
//
//     const fs::path written = recovery::WriteProblem(&frame.Recovery(), doc, reason, &listed);

#include <filesystem>
#include <string>

namespace app {

class CDravonetDoc;
class RecoveryState;

namespace recovery {

// WriteRecoveryFile, with what the running frame keeps of the recovery (run; null: no frame).
std::filesystem::path WriteProblem(RecoveryState* run, const CDravonetDoc& doc,
                                   const std::string& reason, bool* listed);

}  // namespace recovery

// Writes to the debug file that the unsaved changes that the recovery file under way was to keep
// could not be kept, as cause ("the writing of the recovery file made no progress for 4
// seconds") ends the program: from a process of its own, so that a debug file on a share that
// does not answer cannot hold the watchdog that says it. Nothing when no recovery file is being
// written. Only system calls.
void SayRecoveryLostInTheDebugFile(const char* cause);

}  // namespace app
