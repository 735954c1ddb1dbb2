/*
 * Runs the progress control through successive phases and throws once a stop has been requested.
 * Static flags link the scope object with the static calls: active_ lets Phase do its work, shown_
 * tells that a phase has begun and the control must be ended, and stopped_ keeps a stop in force
 * until the scope goes.
 */
#include "core/setup_progress.h"

#include "platform/services.h"

bool Cpp_SetUpProgress::active_ = false;
bool Cpp_SetUpProgress::stopped_ = false;
bool Cpp_SetUpProgress::shown_ = false;
std::int64_t Cpp_SetUpProgress::total_ = 1;

Cpp_SetUpProgress::Cpp_SetUpProgress() {
    active_ = true;
    stopped_ = false;
    shown_ = false;
}

Cpp_SetUpProgress::~Cpp_SetUpProgress() {
    if (shown_) {
        if (!stopped_) FinishPhase();
        platform::Services().Progress().End();
    }
    active_ = false;
    stopped_ = false;
    shown_ = false;
}

void Cpp_SetUpProgress::ThrowIfStopped() {
    if (stopped_ || platform::Services().Progress().CancelRequested()) {
        stopped_ = true;
        throw Exc_SetUpCancelled();
    }
}

void Cpp_SetUpProgress::Phase(const char* text, std::int64_t total) {
    if (!active_) return;
    // An Escape pressed since the last step counts before the next phase forgets it.
    // Nothing to do (no points in the stage): nothing shown.
    if (total <= 0) return ThrowIfStopped();
    // Must come before total_ is overwritten below, as FinishPhase steps to the old phase's total.
    if (shown_) FinishPhase();
    ThrowIfStopped();
    platform::Services().Progress().Begin(text, total);
    shown_ = true;
    total_ = total;
}

void Cpp_SetUpProgress::StepNow(std::int64_t done) {
    if (shown_) platform::Services().Progress().Step(done);
    ThrowIfStopped();
}

void Cpp_SetUpProgress::FinishPhase() { platform::Services().Progress().Step(total_); }
