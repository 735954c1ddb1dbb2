#pragma once
// The recovery file that an ending writes the unsaved changes to (app/signal_ending.h,
// app/fatal_ending.h): where it goes, how it is listed, and how the next start offers it.
//
//     WriteRecoveryFile(doc, "Ended by SIGTERM");   // at the ending
//     ...
//     OfferRecoveryFile(frame);                     // at the next start, once the frame is up
//                                                   // and the command line's file is open

#include <filesystem>
#include <string>

namespace app {

class CDravonetDoc;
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
// as it is. listed, when given, tells whether the file written was listed: the ending then says
// that the next start offers it, which WriteRecoveryFile's own words deny where it was not.
std::filesystem::path WriteRecoveryFile(const CDravonetDoc& doc, const std::string& reason,
                                        bool* listed = nullptr);

// Whether the ending waits now for a thread that writes the recovery file to one of its places,
// which it leaves to itself after some seconds (a share that does not answer) for the next place:
// its own thread is idle meanwhile. Only atomics.
bool WaitingForARecoveryPlace();

// Whether WriteRecoveryFile may make the threads of the places' writers (app/place_writers.h) in
// a process that has none (the default); false in the ending of a fault, whose failed code may
// hold what a new thread needs: the writers made at the set-up write its places, and where there
// are none, it writes them in its own thread. Only atomics.
void WritePlacesFromThreads(bool threads);

// Whether the calling thread is writing a recovery file now (WriteRecoveryFile is under way in
// it). Only a system call and atomics: usable in a signal handler.
bool WritingRecoveryInThisThread();
// Says on stderr and in the debug file, with write(2) alone, that the unsaved changes that the
// recovery file under way in this thread was to keep could not be kept, as cause ("SIGSEGV (a
// bad memory access)") ended its writing. The debug file's line is written by a process of its
// own, which the caller does not wait for. Usable in a signal handler.
void SayRecoveryLost(const char* cause);

// At start-up: asks about each listed recovery file that is still there and that no other
// instance of the program offers (each offered one is locked for the rest of the run), in turn.
// No unlists it and says where it stays; Yes reads it as the unsaved changes of its document
// (the document's name, or untitled) and stops (the others are offered at the next start). The
// recovery file, the echo listing of its read and its listing are removed once that problem is
// saved; until then it stays listed. A signal that ends the program while a question is open leaves
// the listing as it was. The temporary file that a save of a listed recovery's document left when
// the program was ended during it is removed. Each recovery's place (its file and folders, the
// document's folder, the claim) is looked at from a thread of its own while the event loop runs
// (the window paints, an ending signal ends the program; the user's input waits): a place that
// does not answer within 2 seconds (a share that stopped answering) is out of reach for this
// start, kept listed and said so, and another recovery under the same mount is then out of reach
// at once. One whose bytes still come at that deadline (a slow share) is read on in its thread
// while the window takes input, said so, and offered as the others once it has been read, after
// the offers under way and any dialog open then; not where the program is ending or another
// recovery was opened meanwhile (it stays listed, said so), and out of reach as a silent one once
// its bytes stop for 2 seconds. True when one was opened.
bool OfferRecoveryFile(MainFrame& frame);

}  // namespace app
