#pragma once
// The ending's places of a recovery file and the threads that write them (app/recovery_file.h):
// beside the document, then folders on a local disk, each written from a thread of its own that
// the ending leaves to itself where its place does not answer in time.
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

}  // namespace app
