#include "app/recovery_places.h"

#include "app/document.h"
#include "app/ending_home.h"
#include "app/ending_memory.h"
#include "app/fatal_ending.h"
#include "app/place_writers.h"
#include "app/recovery_claims.h"
#include "app/recovery_file.h"
#include "app/recovery_listing.h"
#include "app/recovery_marks.h"
#include "app/recovery_names.h"
#include "app/recovery_removal.h"
#include "app/recovery_state.h"
#include "app/signal_ending.h"
#include "app/stream_ring.h"
#include "core/file_io.h"
#include "core/safe_output_file.h"
#include "model/writer.h"
#include "platform/detached_thread.h"
#include "platform/ending_state.h"
#include "platform/files_in_progress.h"
#include "platform/mounts.h"
#include "platform/user_folders.h"
#include "platform/whole_write.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace app {

namespace {

// The thread that writes a recovery file now (0: none), what its loss would be said with, and
// the debug file's descriptor, for a fault in the writing.
std::atomic<pid_t> recoveryWriter{0};
char lossLead[4096];
std::atomic<int> debugDescriptor{-1};
// Whether the ending waits for a thread that writes a place: its own thread is then idle.
std::atomic<bool> waitingForAPlace{false};
// Whether the places are written from threads of their own (not in a fault's ending), and the
// threads that write them now, which write the recovery file as its writer does.
std::atomic<bool> placeThreads{true};
std::atomic<pid_t> placeWriters[8] = {};

}  // namespace

namespace recovery {

namespace {

// The recovery file opened, which did not answer the look that tells whether this run still
// holds it (a share that stopped answering): what becomes of it, in the debug file.
void SayAcceptedSilent(const fs::path& file) {
    Debug("The recovery file " + file.string() + " that was opened did not answer within " +
          std::to_string(kLocalityMilliseconds / 1000) +
          " seconds; the recovery goes to the next place under a name of its own, and a later "
          "start removes the file opened once it answers.");
}

// The problem opened from a recovery file was written to a name of its own, listed, while the
// file it opened still is that very file: the file system would not exchange the two (NFS, CIFS
// and most FUSE mounts refuse it). The file opened, and its listing, go now, so that one ended
// run leaves one listed recovery (the echo listing of its read goes with it); one that another
// instance saved into or took since stays. One that cannot be removed yet stays listed as
// replaced, never offered, and a later start or save removes it; so does one whose bytes could not
// be compared.
// False where the file opened did not answer in time: it stays as it is, held, and the mark of
// the write (which names it) stays for a later start to finish the replacement.
bool ReplaceAcceptedBy(RecoveryState& state, const fs::path& written) {
    s_Recovery& accepted = state.accepted;
    const RecoveryClaims::s_Held held =
        state.claims.StillHeldInTime(accepted.file, kLocalityMilliseconds);
    if (!held.answered) {
        SayAcceptedSilent(accepted.file);
        return false;
    }
    if (held.same == e_Same::Another) return true;
    state.claims.Release(accepted.file);
    accepted.fileState = held.taken;
    const s_Removal removal = RemoveReplaced(accepted, written, e_Proof::HintsThenBytes);
    Debug(RemovalWords(removal, accepted, written.string(),
                       "The recovery file " + accepted.file.string() +
                           " that was opened was replaced by " + written.string() +
                           (removal.result == e_Removal::Refused ? " but" : " and")));
    accepted.file.clear();
    return true;
}

// The writing of a recovery file in the calling thread, from its start to its end.
class s_WritingHere {
public:
    s_WritingHere(const std::string& reason, const fs::path& document) {
        std::snprintf(lossLead, sizeof lossLead,
                      "%s with unsaved changes to %s; they could not "
                      "be kept: ",
                      reason.c_str(),
                      document.empty() ? kNewDocumentName : document.string().c_str());
        debugDescriptor = Cpp_FileIO::DebugFileDescriptor();
        recoveryWriter = static_cast<pid_t>(::gettid());
    }
    // A place's thread left behind writes no recovery of this ending's any more: a fault there
    // is another end's.
    ~s_WritingHere() {
        lossLead[0] = '\0';
        recoveryWriter = 0;
        for (auto& writer : placeWriters) writer = 0;
    }
    s_WritingHere(const s_WritingHere&) = delete;
    s_WritingHere& operator=(const s_WritingHere&) = delete;
};

// The state of the document's file that a recovery keeps: as the run last opened or saved it
// (for a recovered problem not saved since, as the run that ended before it did).
FileIdentity DocumentStateToKeep(const CDravonetDoc& doc) {
    return doc.PathName().empty() ? FileIdentity{} : doc.OnDisk();
}

// How long the ending waits for a place to take the recovery whole, and, while its bytes still go
// on reaching it, at the most: a share that stops answering (a server stopped, a connection
// dropped, a hard NFS mount) would hold the ending for ever, and a logout kills a program that
// takes longer than some seconds to end. What is left is time for the next place.
constexpr int kPlaceMilliseconds = 4000;
constexpr int kPlaceProgressMilliseconds = 7000;
// How long the ending waits to know whether the first place's folder is on a local disk.
constexpr int kPlaceLocalityMilliseconds = 100;

long long NowMilliseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// One place's write, by a writer of its own (app/place_writers.h), so that a file system that
// does not answer holds that writer and not the ending. All it uses is its own, and is never
// freed while the writer may still use it: the ending leaves a writer that did not end in time,
// goes on to the next place and ends the program, which leaves the writer's process to finish
// on its own. A write it finishes meanwhile is removed where the ending kept the recovery
// elsewhere, and stays whole otherwise, under its temporary name or its own, for the next start
// (app/recovery_marks.h).
struct s_PlaceWrite {
    // The text, made whole; where it is null, the ending streams it to the writer as it makes it,
    // through the ring of the writer's report.
    std::shared_ptr<const RecoveryText> text;
    fs::path place;
    fs::path modeOf;
    std::optional<FileIdentity> held;
    fs::path mark;
    bool privateFolder = false;
    bool dataFolder = false;
    bool endingMemory = false;
    // On a local disk: written in its writer's thread, not from a process of its own.
    bool local = false;
    // What the writer told: the private folder was another's, or could not be made.
    bool folderRefused = false;
    // 1 once the file is in place, 2 when the place refused it.
    std::atomic<int> state{0};
    fs::path written;
    FileIdentity placed;
    std::string failure;
    // How long the ending waited for it.
    long long waited = 0;
    // The report of a thread of its own (WriteFromAThreadOfItsOwn).
    s_PlaceReport* ownReport = nullptr;
};

// Thrown out of a write whose file the ending kept elsewhere before it took its name: the write
// removes its file as a write that fails does.
struct s_KeptElsewhere {};

// The text made whole, piece by piece.
TextParts PartsOf(const RecoveryText& text) {
    return [pieces = text.Pieces(), next = std::size_t{0}](std::string_view& part) mutable {
        part = next < pieces.size() ? pieces[next++] : std::string_view();
        return true;
    };
}

void WriteThePlace(s_PlaceWrite* write, s_PlaceReport& report) {
    bool ok = false;
    try {
        const fs::path folder = write->place.parent_path();
        RemoveLeftoversIn(folder);
        std::error_code ec;
        if (write->privateFolder && !platform::MakePrivateFolder(folder)) {
            report.folderRefused = true;
        } else {
            if (write->dataFolder) fs::create_directories(folder, ec);
            const fs::path place = write->place;
            const std::function<fs::path(int)> newName = [place](int n) {
                return NumberedRecoveryName(place, n);
            };
            // Noted in the mark first, so that a start after a run killed before it noted the
            // name tells that file from any other under the names. Not once the ending kept the
            // recovery elsewhere: one ending leaves one recovery.
            const std::function<void(const FileIdentity&)> notePlacing =
                [write, &report](const FileIdentity& state) {
                    int undecided = 0;
                    if (!report.keeper.compare_exchange_strong(undecided, 1) && undecided == 2)
                        throw s_KeptElsewhere{};
                    report.placed = state;
                    MarkPlacing(write->mark, state);
                };
            const std::function<void(std::size_t)> progress = [&report](std::size_t bytes) {
                report.bytes.store(bytes);
            };
            // The problem opened from a recovery file goes back over it while this run still
            // holds it; any other name is taken only where it is free, so that nothing another
            // instance wrote, at the same moment or before, is written over.
            fs::path written;
            const TextParts parts = write->text ? PartsOf(*write->text) : RingParts(report);
            ok = WriteRecoveryText(parts, write->place, newName, written, write->modeOf,
                                   write->held, notePlacing, progress);
            if (ok)
                std::snprintf(report.written, sizeof report.written, "%s", written.c_str());
            else
                std::snprintf(report.failure, sizeof report.failure, "%s",
                              LastWriteFailureReason().c_str());
        }
    } catch (const s_KeptElsewhere&) {
        std::snprintf(report.failure, sizeof report.failure, "%s",
                      "the recovery was kept elsewhere");
        ok = false;
    } catch (...) {
        ok = false;
    }
    report.state.store(ok ? 1 : 2);
    TellTheEnding(report);
}

// A place's write as its writer runs it: in a process of its own, whose debug lines go to the
// debug file by write(2) once it is done (the stream of the program's debug file may have been
// held by another thread at the fork), or in a thread.
void WriteTheJob(void* context, s_PlaceReport& report) {
    auto* write = static_cast<s_PlaceWrite*>(context);
    if (InAPlaceWriterProcess()) {
        std::vector<std::string> words;
        CollectDebugWords(&words);
        WriteThePlace(write, report);
        CollectDebugWords(nullptr);
        for (const std::string& line : words)
            platform::WriteWhole(debugDescriptor.load(), (line + "\n").c_str());
        return;
    }
    // A fault here ends the writing of the recovery file as one in the ending's thread does.
    const auto self = static_cast<pid_t>(::gettid());
    for (auto& writer : placeWriters) {
        pid_t none = 0;
        if (writer.compare_exchange_strong(none, self)) break;
    }
    WriteThePlace(write, report);
    for (auto& writer : placeWriters) {
        pid_t mine = self;
        writer.compare_exchange_strong(mine, 0);
    }
}

// A place's write in a thread of its own, where the process has no writers (one that set no
// ending handlers up: a test's own), with its report: never freed, as the write is not.
void* WritePlace(void* argument) {
    auto* write = static_cast<s_PlaceWrite*>(argument);
    // Signals go to the program's other threads: here one would cut a system call short. A
    // fault of this thread's own (abort() included) ends it as in the ending's thread.
    sigset_t all;
    sigfillset(&all);
    for (const int fault : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP, SIGSYS})
        sigdelset(&all, fault);
    pthread_sigmask(SIG_BLOCK, &all, nullptr);
    if (write->endingMemory) UseEndingMemoryInThisThread(nullptr, 0);
    WriteTheJob(write, *write->ownReport);
    return nullptr;
}

// The reports of the threads of their own, kept where they can be reached: a thread may still
// write its report after the ending went on, so none is ever freed.
std::atomic<s_PlaceReport*> ownReports[4096] = {};

s_PlaceReport* WriteFromAThreadOfItsOwn(s_PlaceWrite* write) {
    write->ownReport = new s_PlaceReport;
    for (auto& kept : ownReports) {
        s_PlaceReport* none = nullptr;
        if (kept.compare_exchange_strong(none, write->ownReport)) break;
    }
    if (platform::StartDetachedThread(WritePlace, write)) return write->ownReport;
    delete write->ownReport;
    write->ownReport = nullptr;
    return nullptr;
}

// What the writer told of a place it finished.
void TakeTheReport(s_PlaceWrite* write, const s_PlaceReport& report) {
    write->folderRefused = report.folderRefused;
    write->written = report.written;
    write->placed = report.placed;
    write->failure = report.failure;
    write->state = report.state.load();
}

// The recovery's text, made whole once for every place; null when it could not be made.
std::shared_ptr<const RecoveryText> MadeText() {
    try {
        if (std::optional<RecoveryText> made = RecoveryProblemText())
            return std::make_shared<const RecoveryText>(std::move(*made));
    } catch (...) {}
    return nullptr;
}

// How long the ending has waited for a place so far, and whether it waits on:
// kPlaceMilliseconds, a second more while the place's bytes went on reaching it in the last
// second, kPlaceProgressMilliseconds at the most. The time the ending takes to make the text it
// streams to the place is not waiting.
class PlaceWait {
public:
    // The report of the place's writer, whose bytes tell whether they still reach the place.
    void Of(const s_PlaceReport* report) { report_ = report; }
    void Start() { since_ = NowMilliseconds(); }
    void Stop() {
        waited_ = Waited();
        since_ = -1;
    }
    long long Waited() const { return waited_ + (since_ < 0 ? 0 : NowMilliseconds() - since_); }
    bool GoesOn() {
        const long long waited = Waited();
        if (waited < deadline_) return true;
        const std::size_t bytes = report_ != nullptr ? report_->bytes.load() : 0;
        if (bytes == bytes_ || waited >= kPlaceProgressMilliseconds) return false;
        bytes_ = bytes;
        deadline_ = std::min(waited + 1000, static_cast<long long>(kPlaceProgressMilliseconds));
        return true;
    }

private:
    const s_PlaceReport* report_ = nullptr;
    long long waited_ = 0;
    long long since_ = -1;
    long long deadline_ = kPlaceMilliseconds;
    std::size_t bytes_ = 0;
};

// A text streamed to a place's writer as the ending makes it (MakeRecoveryProblemText), through
// the ring of the writer's report: while the ring is full, the ending waits for the writer as it
// waits for a place. Once the place ended (it refused the file, or a fault ended its writer) or
// was given up, the rest of the text goes nowhere.
struct s_Stream {
    RingSender sender;
    s_PlaceReport& report;
    PlaceWait& wait;
    bool placeEnded = false;
    bool givenUp = false;
};

// Waits, as for a place, until the writer made room in the ring (or the place ended, or it was
// given up).
void WaitForRoom(s_Stream& stream) {
    waitingForAPlace = true;
    stream.wait.Start();
    while (!stream.sender.HasRoom()) {
        if (stream.report.state.load() != 0) {
            stream.placeEnded = true;
            break;
        }
        if (!stream.wait.GoesOn()) {
            stream.givenUp = true;
            break;
        }
        stream.sender.WaitForRoom(20);
    }
    stream.wait.Stop();
    waitingForAPlace = false;
}

void SendToThePlace(void* context, const char* data, std::size_t size) {
    auto& stream = *static_cast<s_Stream*>(context);
    CountRecoveryTextBytes(size);
    while (size > 0 && !stream.placeEnded && !stream.givenUp) {
        const std::size_t put = stream.sender.Put(data, size);
        data += put;
        size -= put;
        if (put == 0) WaitForRoom(stream);
    }
}

// Hands the place to a writer with the text streamed to it as it is made: its report, or null
// where no writer could take it. unmade: the text could not be made; givenUp: the place did not
// take the text's bytes in time, and is left to its writer.
s_PlaceReport* StreamToAPlaceWriter(s_PlaceWrite* write, PlaceWait& wait, bool& unmade,
                                    bool& givenUp) {
    if (!HasPlaceWriters()) return nullptr;
    s_PlaceReport* report = HandToAPlaceWriter(
        {WriteTheJob, write, debugDescriptor.load(), write->endingMemory, write->local});
    if (report == nullptr) return nullptr;
    wait.Of(report);
    s_Stream stream{RingSender(*report), *report, wait};
    const bool made = MakeRecoveryProblemText(SendToThePlace, &stream);
    unmade = !made && !stream.placeEnded && !stream.givenUp;
    givenUp = stream.givenUp;
    stream.sender.End(made && !stream.placeEnded && !stream.givenUp);
    return report;
}

// Writes the place by a writer of its own and waits for it: kPlaceMilliseconds, longer while its
// bytes go on (kPlaceProgressMilliseconds at the most). False when it did not end in time: the
// place is left to its writer, and write with it. The text is streamed to a writer's process as
// it is made; where none can take it, it is made whole once (text), and written by a writer's
// thread, a thread of its own or, where none is free, here. unmade: the text could not be made.
// A fault that ended the writer's writing ends the program as one in this thread would.
bool WaitForThePlace(s_PlaceWrite* write, std::shared_ptr<const RecoveryText>& text, bool& unmade) {
    s_PlaceReport* report = nullptr;
    PlaceWait wait;
    bool givenUp = false;
    if (!text) report = StreamToAPlaceWriter(write, wait, unmade, givenUp);
    if (report == nullptr) {
        if (!text) text = MadeText();
        if (!text) {
            unmade = true;
            write->state = 2;
            return true;
        }
        write->text = text;
        report = HandToAPlaceWriter(
            {WriteTheJob, write, debugDescriptor.load(), write->endingMemory, write->local});
    }
    // A process that set no ending handlers up has no writers: a thread of its own writes the
    // place, but not in the ending of a fault, whose failed code may hold what a new thread needs
    // (the allocator's arenas, the cache of thread stacks).
    if (report == nullptr && !HasPlaceWriters() && placeThreads.load())
        report = WriteFromAThreadOfItsOwn(write);
    if (report == nullptr) {
        auto here = std::make_unique<s_PlaceReport>();
        wait.Start();
        WriteTheJob(write, *here);
        TakeTheReport(write, *here);
        write->waited = wait.Waited();
        return true;
    }
    wait.Of(report);
    waitingForAPlace = true;
    wait.Start();
    while (!givenUp && report->state.load() == 0 && wait.GoesOn()) WaitForTheReport(*report, 20);
    waitingForAPlace = false;
    write->waited = wait.Waited();
    const int state = report->state.load();
    if (state == 0) {
        LeavePlaceToItsWriter(report);
        return false;
    }
    if (state == 3) {
        WaitForTheWritersEnd(report, 2000);
        SayRecoveryLost(report->lostCause);
        EndForAFaultInTheWriting(report->lostSignal, report->lostStatus);
    }
    TakeTheReport(write, *report);
    return true;
}

}  // namespace

fs::path WriteProblem(RecoveryState* run, const CDravonetDoc& doc, const std::string& reason,
                      bool* listed) {
    if (listed != nullptr) *listed = false;
    ReleaseRecoveryReserve();
    if (!doc.IsModified()) {
        Debug(reason + " without unsaved changes.");
        return {};
    }
    const fs::path& document = doc.PathName();
    const s_WritingHere writingHere(reason, document);
    // The problem opened from a recovery file goes back to that file, while it is the one this
    // run holds.
    const bool backToAccepted =
        run != nullptr && !run->accepted.file.empty() && run->accepted.document == document;
    const fs::path wanted = backToAccepted ? run->accepted.file : RecoveryFileFor(document);
    // Written over only while it is proved to be the very file held; one whose bytes could not be
    // compared is replaced by a file of its own name, and removed once they can be.
    // Asked from a helper: the file (on a share that stopped, say) must not hold the ending.
    const RecoveryClaims::s_Held hold =
        backToAccepted ? run->claims.StillHeldInTime(run->accepted.file, kLocalityMilliseconds)
                       : RecoveryClaims::s_Held{};
    if (!hold.answered) SayAcceptedSilent(run->accepted.file);
    const std::optional<FileIdentity> held =
        hold.same == e_Same::TheFile ? std::optional<FileIdentity>(hold.taken) : std::nullopt;
    const bool replaces = backToAccepted && hold.same != e_Same::Another;
    // Where it may go, in turn: its place (beside the document), the data folder, the last
    // private folders; after its own place, only folders on a local disk: one that a share holds
    // may stop answering as the first did.
    const fs::path data = Cpp_FileIO::ProgramDataFolder();
    const std::vector<fs::path> privateFolders = platform::RecoveryLastFolders();
    std::vector<fs::path> places;
    const auto add = [&places](const fs::path& place) {
        if (!place.empty() && std::find(places.begin(), places.end(), place) == places.end() &&
            (places.empty() || LocalForTheEnding(place.parent_path())))
            places.push_back(place);
    };
    add(wanted);
    add(ShortenedRecoveryFileFor(document, data));
    for (const fs::path& folder : privateFolders) add(ShortenedRecoveryFileFor(document, folder));
    fs::path written;
    std::string tried;
    // Where the file opened may not be exchanged with the new one, the mark names it, so that a
    // start after a run killed before it removed that file finishes the replacement.
    if (replaces) run->accepted.fileState = hold.taken;
    const fs::path mark = MarkWriting(places, document, DocumentStateToKeep(doc),
                                      replaces ? &run->accepted : nullptr);
    // The text is streamed to each place's writer as it is made; where no writer's process can
    // take it, it is made whole once, and each place written from it.
    std::shared_ptr<const RecoveryText> text;
    bool unmade = false;
    FileIdentity placed;
    // Whether a place's write was left to its thread: the mark then stays, naming its folder, so
    // that a later start clears up what it leaves there (or lists it, where nothing else was). So
    // it does where the file opened did not answer: it names that file, which a later start
    // removes.
    bool leftBehind = !hold.answered;
    for (const fs::path& place : places) {
        if (!written.empty() || unmade) break;
        const fs::path folder = place.parent_path();
        auto* write = new s_PlaceWrite;
        write->place = place;
        // A copy of the document, no more readable than it; once a place did not answer, the
        // document (on that share, most likely) is not asked again: the file is as private as
        // the mark.
        write->modeOf = leftBehind ? mark : document;
        write->held = place == wanted ? held : std::nullopt;
        write->mark = mark;
        write->privateFolder =
            std::find(privateFolders.begin(), privateFolders.end(), folder) != privateFolders.end();
        write->dataFolder = folder == data;
        write->endingMemory = UsesEndingMemoryInThisThread();
        // The places after the first are all on a local disk; the first is asked briefly, and
        // counts as a share without an answer.
        write->local =
            place != places.front() || LocalForTheEnding(folder, kPlaceLocalityMilliseconds);
        if (!WaitForThePlace(write, text, unmade)) {
            // Left to its thread, which may still finish it.
            leftBehind = true;
            const std::string seconds = std::to_string(write->waited / 1000);
            tried += (tried.empty() ? "" : ", ") + place.string() + " (no answer within " +
                     seconds + " seconds)";
            const std::string said = " folder " + folder.string() +
                                     " did not take the recovery file within " + seconds +
                                     " seconds (a share that does not answer, or a slow one); "
                                     "the next place takes it.";
            platform::WriteWhole(STDERR_FILENO, ("dravonet: the" + said + "\n").c_str());
            Debug("The" + said);
            continue;
        }
        if (write->state.load() == 1) {
            written = write->written;
            placed = write->placed;
        } else {
            tried += (tried.empty() ? "" : ", ") +
                     (write->folderRefused ? folder.string() : place.string());
            // Something other than a file under the name (a link, a pipe) is left as it is.
            if (write->failure.ends_with("not a regular file"))
                Debug("The recovery file " + place.string() + " was not written there (" +
                      write->failure + "); what is there is left as it is.");
        }
        delete write;
    }
    if (unmade) tried = "none: the problem could not be written";
    // The mark stays until the file is listed: a run ended before that (a SIGKILL after the
    // grace of a logout) leaves the next start to list it.
    MarkWritten(mark, written);
    const auto unmark = [&mark, &leftBehind] {
        if (!mark.empty() && !leftBehind) ::unlink(mark.c_str());
    };
    if (written.empty()) {
        unmark();
        const std::string text =
            reason + " with unsaved changes to " +
            (document.empty() ? std::string(kNewDocumentName) : document.string()) +
            "; they could not be kept: no place would take a recovery file (tried " + tried + ").";
        // By write(2): a library thread may hold stderr's stream (a write to a full pipe).
        platform::WriteWhole(STDERR_FILENO, ("dravonet: " + text + "\n").c_str());
        Debug(text);
        return {};
    }
    std::string listTried;
    s_Recovery recovery;
    recovery.file = written;
    recovery.document = document;
    recovery.documentState = DocumentStateToKeep(doc);
    recovery.fileState = placed;
    const bool isListed = List(recovery, listTried);
    if (!isListed) {
        unmark();
        const std::string text =
            reason + " with unsaved changes; the problem was written to the recovery file " +
            written.string() +
            ", but the next start cannot offer it: no place would take its listing (tried " +
            listTried + ").";
        platform::WriteWhole(STDERR_FILENO, ("dravonet: " + text + "\n").c_str());
        Debug(text);
        return written;
    }
    NoteRecoveryListed(written);
    NoteKeptElsewhere();
    Debug(reason + " with unsaved changes; the problem was written to the recovery file " +
          written.string() + ".");
    if (replaces && written != run->accepted.file && hold.answered)
        leftBehind = !ReplaceAcceptedBy(*run, written) || leftBehind;
    else if (backToAccepted && !replaces)
        Debug("The recovery file " + run->accepted.file.string() +
              " that was opened no longer holds the bytes this run opened (another program or "
              "instance wrote, moved or removed it); it stays as it is.");
    unmark();
    if (listed != nullptr) *listed = true;
    return written;
}

}  // namespace recovery

bool WaitingForARecoveryPlace() { return waitingForAPlace.load(); }

bool WritingRecoveryInThisThread() {
    const auto self = static_cast<pid_t>(::gettid());
    if (recoveryWriter.load() == self) return true;
    for (const auto& writer : placeWriters)
        if (writer.load() == self) return true;
    return false;
}

void WritePlacesFromThreads(bool threads) { placeThreads = threads; }

void SayRecoveryLostInTheDebugFile(const char* cause) {
    if (lossLead[0] == '\0') return;
    char line[sizeof lossLead + 256];
    std::snprintf(line, sizeof line, "%s%s.\n", lossLead, cause);
    WriteFromAProcessOfItsOwn(debugDescriptor.load(), line);
}

void SayRecoveryLost(const char* cause) {
    if (!WritingRecoveryInThisThread()) return;
    // The line is made whole on the stack and goes to each file by one write(2), so that another
    // instance's line appended to the debug file meanwhile cannot land inside it. Only copies:
    // no memory is taken in a signal handler.
    static constexpr char kName[] = "dravonet: ";
    static constexpr char kTail[] = " ended the writing of the recovery file.\n";
    char line[sizeof kName + sizeof lossLead + 256 + sizeof kTail];
    std::size_t length = 0;
    const auto add = [&line, &length](const char* text) {
        for (; *text != '\0' && length < sizeof line - sizeof kTail; ++text) line[length++] = *text;
    };
    add(kName);
    add(lossLead);
    add(cause);
    for (const char c : kTail) line[length++] = c;  // its '\0' too
    const char* const withoutName = line + sizeof kName - 1;
    platform::WriteWhole(STDERR_FILENO, line);
    // The debug file may lie on a share that does not answer: the recovery was not listed, and the
    // ending waits on nothing in the home.
    WriteFromAProcessOfItsOwn(debugDescriptor.load(), withoutName);
}

}  // namespace app
