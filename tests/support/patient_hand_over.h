#pragma once
// A patient hand-over of the ending to the main thread, for tests whose programs end.

#include "app/fatal_ending.h"

namespace testsupport {

// The program gives its main thread 2 s to take the writing of the recovery file at an ending;
// on cores busy many times over under the sanitizers a main thread that is free may not run
// within them, and the thread that ended then writes it instead. For as long as this lives the
// hand-over waits half a minute, still well within the minute after which a test's child counts
// as hung; a child forked meanwhile keeps it. A test that holds the main thread on purpose gives
// the child back the program's own 2 s (ProgramsOwnHandOver) before its ending begins.
class PatientHandOver {
public:
    static constexpr int kMilliseconds = 30000;
    PatientHandOver() { app::SetHandOverMilliseconds(kMilliseconds); }
    ~PatientHandOver() { app::SetHandOverMilliseconds(app::kHandOverMilliseconds); }
    PatientHandOver(const PatientHandOver&) = delete;
    PatientHandOver& operator=(const PatientHandOver&) = delete;
};

// In a child whose main thread is held on purpose: the ending waits the program's own 2 s for it.
inline void ProgramsOwnHandOver() { app::SetHandOverMilliseconds(app::kHandOverMilliseconds); }

}  // namespace testsupport
