#pragma once
// Ending the program by a signal (SIGTERM at a logout or from `kill`, SIGHUP when the terminal
// goes, SIGINT from Ctrl+C) without a question that nobody can answer: unsaved changes are
// written to a recovery file first, and the next start offers to open it.
//
//     SignalEnding ending(&application);   // for the life of the event loop
//     ...
//     OfferRecoveryFile(frame);            // at the next start, once the frame is up

#include <array>
#include <csignal>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

class QObject;

namespace app {

class CDravonetDoc;
class EndingInputGuard;
class MainFrame;

// Where the problem of a document goes: beside it as NAME.recovery.preinput-kliven, or, for an
// untitled document, "untitled.recovery.preinput-kliven" in the program's data folder. A name
// too long to stand beside the document goes to the data folder, shortened and made unique by
// a code of the document's path: NAME-0123456789abcdef.recovery.preinput-kliven.
std::filesystem::path RecoveryFileFor(const std::filesystem::path& document);

// When the document has unsaved changes: writes the problem to its recovery file (to the data
// folder when its own folder cannot take it, and when neither can, to the first of the last
// private folders, platform/user_folders.h, that can; a name that holds another recovery not
// yet offered gets a number, NAME.recovery-2.preinput-kliven), lists the file and the document
// in a file of its own, flushed to the disk, in the "recovery" folder of the data folder (of
// that private folder when the data folder cannot take it; in the settings when neither can)
// for the next start and says so in the debug file; a path that holds a line end is listed
// escaped. The file written, or empty when nothing needed writing or no place took it (said on
// stderr and in the debug file, with the places tried); a file written that no place would
// list, so that the next start cannot offer it, is said there too. Safe to call from the ending
// on a signal, whatever the program was doing; the memory SignalEnding set aside is given back
// first. The problem opened from a recovery file goes back over that file only while it still is
// the very file this run opened and holds, unchanged (another instance may have saved into it, or
// taken its name after it was removed): otherwise it takes a name of its own, and that file stays
// as it is.
std::filesystem::path WriteRecoveryFile(const CDravonetDoc& doc, const std::string& reason);

// Whether the calling thread is writing a recovery file now (WriteRecoveryFile is under way in
// it). Only a system call and atomics: usable in a signal handler.
bool WritingRecoveryInThisThread();
// Says on stderr and in the debug file, with write(2) alone, that the unsaved changes that the
// recovery file under way in this thread was to keep could not be kept, as cause ("SIGSEGV (a
// bad memory access)") ended its writing. Usable in a signal handler.
void SayRecoveryLost(const char* cause);

// At start-up: asks about each listed recovery file that is still there and that no other
// instance of the program offers (each offered one is locked for the rest of the run), in turn.
// No unlists it and says where it stays; Yes reads it as the unsaved changes of its document
// (the document's name, or untitled) and stops (the others are offered at the next start). The
// recovery file, the echo listing of its read and its listing are removed once that problem is
// saved; until then it stays listed. A signal that ends the program while a question is open leaves
// the listing as it was. The temporary file that a save of a listed recovery's document left when
// the program was ended during it is removed. True when one was opened.
bool OfferRecoveryFile(MainFrame& frame);

// True from a signal that ends the program until its SignalEnding goes: what is under way
// stops without acting on answers, and nothing new starts.
bool EndingBySignal();

// Gives back the memory SignalEnding set aside (nothing when there is none). Only a system call:
// usable in a signal handler.
void ReleaseRecoveryReserve();

// Hands the memory SignalEnding set aside (address space, mapped inaccessible) to the caller,
// which unmaps it: its address and length, or null when there is none. Usable in a signal
// handler.
void* TakeRecoveryReserve(std::size_t& bytes);

// The signals that end the program this way.
inline constexpr std::array<int, 3> kEndingSignals = {SIGTERM, SIGHUP, SIGINT};

// Catches the ending signals for its lifetime. The handler only writes the signal's number to a
// pipe, which a thread of its own reads and hands to the main thread; the event loop then writes
// the recovery file of the main frame's document and ends the program without asking, whether
// the writing succeeded or not; with unsaved changes stderr says what ended the program and where
// they went ("dravonet: Ended by SIGTERM." and the recovery file), as the other endings do. When
// the main thread does not take it within two seconds (it is held), that thread writes the recovery
// file itself and ends the program by the signal (app/fatal_ending.h), so that a signal ends the
// program within seconds whatever the main thread waits for. The previous handlers come back when
// it is destroyed. It sets some address space aside, given back when a recovery file is written, so
// that the writing finds memory when the program ran out of it. An ending signal that was ignored
// when it was made (`nohup dravonet`, a shell's background job) stays ignored, in the program and
// in the children that libraries fork. The handler acts only in the process that made the
// SignalEnding: in a child that a library forks, an ending signal takes its action from before (it
// ends the child by default), and the running program never hears of it.
class SignalEnding {
public:
    explicit SignalEnding(QObject* parent);
    ~SignalEnding();
    SignalEnding(const SignalEnding&) = delete;
    SignalEnding& operator=(const SignalEnding&) = delete;

private:
    std::shared_ptr<EndingInputGuard> inputGuard_;
};

}  // namespace app
