#pragma once
// The progress of the work that follows the read of a problem file (duplicate points,
// triangulation, boundaries, contours): each phase shows its own text in the frame's progress
// control, from 0 to 100, and asks now and then whether the user wants the open to stop
// (Escape). A stop throws Exc_SetUpCancelled out of the phase under way; the open catches it,
// and the problem open before is put back.
//
//     Cpp_SetUpProgress scope;                      // the open's setting up; hidden when it goes
//     Cpp_SetUpProgress::Phase("Triangulating", n);   // may throw
//     Cpp_SetUpProgress::Step(i);                     // may throw
//
// Outside such a scope (a triangulation after an edit) Phase and Step do nothing and never
// throw.

#include <cstdint>

class Cpp_SetUpProgress {
public:
    class Exc_SetUpCancelled {};

    Cpp_SetUpProgress();
    ~Cpp_SetUpProgress();
    Cpp_SetUpProgress(const Cpp_SetUpProgress&) = delete;
    Cpp_SetUpProgress& operator=(const Cpp_SetUpProgress&) = delete;

    // Shows the phase's text at 0 of total steps (the phase before ends at 100); throws when a
    // stop was asked. A phase of no steps shows nothing.
    static void Phase(const char* text, std::int64_t total);
    // Done steps of the phase begun last; throws when a stop was asked.
    static void Step(std::int64_t done) {
        if (active_) StepNow(done);
    }
    // Throws when the setting up was stopped from outside (while a box was up after its last
    // phase, say). Nothing outside a setting up.
    static void StopPoint() {
        if (active_ && stopped_) throw Exc_SetUpCancelled();
    }
    // Whether an open is setting up its data.
    static bool Active() { return active_; }
    // Stops the setting up under way from outside it (the program is being ended): the next
    // step throws, as after Escape. Nothing without one.
    static void Stop() {
        if (active_) stopped_ = true;
    }

private:
    static void StepNow(std::int64_t done);
    static void ThrowIfStopped();
    // The phase shown last ends at 100 before the next one begins.
    static void FinishPhase();
    static bool active_;
    static bool stopped_;
    static bool shown_;
    static std::int64_t total_;
};
