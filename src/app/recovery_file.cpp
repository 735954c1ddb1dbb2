#include "app/recovery_file.h"

#include "app/document.h"
#include "app/ending_memory.h"
#include "app/main_frame.h"
#include "app/palette_bar.h"
#include "app/recovery_claims.h"
#include "app/recovery_listing.h"
#include "app/recovery_look.h"
#include "app/recovery_marks.h"
#include "app/recovery_names.h"
#include "app/recovery_removal.h"
#include "app/recovery_state.h"
#include "app/signal_ending.h"
#include "core/file_io.h"
#include "core/message_boxes.h"
#include "core/safe_output_file.h"
#include "model/writer.h"
#include "platform/ending_state.h"
#include "platform/files_in_progress.h"
#include "platform/mounts.h"
#include "platform/user_folders.h"
#include "platform/whole_write.h"

#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <poll.h>
#include <pthread.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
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

// The recovered problem was saved: its recovery file, and the echo listing of its read, have
// served. Where the name no longer holds the very file this run opened (another instance saved
// into it, or took the name after it was removed), that file and its listing are another's and
// stay. The hold is let go before the removal (a file system may keep a file open from removal);
// a file that cannot be removed yet stays listed as replaced by the save, never offered, and a
// later start removes it.
void ForgetAcceptedAfterSave(RecoveryState& state, const fs::path& saved) {
    s_Recovery& accepted = state.accepted;
    if (accepted.file.empty()) return;
    if (const RecoveryClaims::s_Held held = state.claims.StillHeld(accepted.file);
        held.same != e_Same::Another) {
        state.claims.Release(accepted.file);
        accepted.fileState = held.taken;
        const s_Removal removal = RemoveReplaced(accepted, saved, e_Proof::HintsThenBytes);
        Debug(RemovalWords(removal, accepted, saved.string(),
                           "The recovered problem was saved; the recovery file " +
                               accepted.file.string()));
    } else {
        Debug("The recovered problem was saved; " + accepted.file.string() +
              " no longer holds the recovery file that was opened, and stays.");
    }
    state.claims.Release(accepted.file);
    accepted = {};
}

// The problem opened from a recovery file was written to a name of its own, listed, while the
// file it opened still is that very file: the file system would not exchange the two (NFS, CIFS
// and most FUSE mounts refuse it). The file opened, and its listing, go now, so that one ended
// run leaves one listed recovery (the echo listing of its read goes with it); one that another
// instance saved into or took since stays. One that cannot be removed yet stays listed as
// replaced, never offered, and a later start or save removes it; so does one whose bytes could not
// be compared.
void ReplaceAcceptedBy(RecoveryState& state, const fs::path& written) {
    s_Recovery& accepted = state.accepted;
    const RecoveryClaims::s_Held held = state.claims.StillHeld(accepted.file);
    if (held.same == e_Same::Another) return;
    state.claims.Release(accepted.file);
    accepted.fileState = held.taken;
    const s_Removal removal = RemoveReplaced(accepted, written, e_Proof::HintsThenBytes);
    Debug(RemovalWords(removal, accepted, written.string(),
                       "The recovery file " + accepted.file.string() +
                           " that was opened was replaced by " + written.string() +
                           (removal.result == e_Removal::Refused ? " but" : " and")));
    accepted.file.clear();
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

// What a start finds of a listed recovery's file: there, proved gone, or not to be reached now
// (why). Gone only when the system answers "no such file" and the nearest folder that is there
// (its own, when it is) is proved to be under the very mount, showing the very folder of the very
// file system, the recovery was written to (platform::ProveGone): a disk or a share away leaves
// its mount point empty, or removed, on another file system or on the one of a bind mount's
// source, another folder of the disk may be bound there since, and a listing that proves nothing
// (an older one's, a damaged one's, or one on a file system that gives no identity of its own) is
// never taken as gone.
enum class e_Reach { There, Gone, NotReached };
struct s_Reach {
    e_Reach reach = e_Reach::NotReached;
    std::string why;
};

s_Reach ReachOf(const s_Recovery& recovery) {
    struct stat st {};
    if (::lstat(recovery.file.c_str(), &st) == 0) {
        // Something else under its name (a folder, a pipe, a link) is not the recovery: it is
        // gone, and the name is left as it is.
        if (!S_ISREG(st.st_mode))
            return {e_Reach::Gone, S_ISLNK(st.st_mode)
                                       ? "its name holds a symbolic link, not a regular file"
                                       : "its name holds something other than a regular file"};
        return {e_Reach::There, {}};
    }
    if (errno != ENOENT) return {e_Reach::NotReached, std::strerror(errno)};
    const fs::path folder = recovery.file.parent_path();
    // The nearest folder that is there: the recovery's own, or one above it.
    fs::path nearest = folder;
    std::string unreached;
    struct stat there {};
    if (::stat(folder.c_str(), &there) != 0) {
        const int error = errno;
        unreached = "its folder " + folder.string() + " cannot be reached: " + std::strerror(error);
        if (error != ENOENT && error != ENOTDIR) return {e_Reach::NotReached, unreached};
        for (nearest = folder.parent_path();; nearest = nearest.parent_path()) {
            if (::stat(nearest.c_str(), &there) == 0) {
                if (S_ISDIR(there.st_mode)) break;
                return {e_Reach::NotReached, unreached};
            }
            if ((errno != ENOENT && errno != ENOTDIR) || nearest == nearest.parent_path())
                return {e_Reach::NotReached, unreached};
        }
    } else if (!S_ISDIR(there.st_mode)) {
        return {e_Reach::NotReached, "its folder " + folder.string() + " is not a folder now"};
    }
    const std::optional<platform::s_FileSystem> then =
        FileSystemFrom(recovery.fileSystem, recovery.mount);
    if (!then)
        return {e_Reach::NotReached,
                nearest == folder ? "nothing proves its folder " + folder.string() +
                                        " to be on the file system the recovery was written to"
                                  : unreached};
    const std::optional<platform::s_FileSystem> now = platform::FileSystemAt(nearest);
    if (!now)
        return {e_Reach::NotReached, "the file system of " + nearest.string() +
                                         " cannot be looked at: " + std::strerror(errno)};
    const platform::s_GoneProof proof =
        platform::ProveGone(*then, *now, nearest, nearest != folder);
    switch (proof.answer) {
    case platform::e_Gone::Proved:
        if (nearest != folder) return {e_Reach::Gone, "its folder " + folder.string() + " is gone"};
        return {e_Reach::Gone, "its folder " + folder.string() + " no longer holds it"};
    case platform::e_Gone::Apart:
        if (nearest != folder) return {e_Reach::NotReached, unreached};
        return {e_Reach::NotReached,
                "its folder " + folder.string() +
                    " is not on the file system the recovery was written to; is its share "
                    "mounted?"};
    case platform::e_Gone::NotProved: break;
    }
    return {e_Reach::NotReached,
            (nearest == folder ? "it is not in its folder " + folder.string() + ", but"
                               : unreached + ", and") +
                " nothing proves it gone: " + proof.why};
}

// How long a start waits for a listed recovery's place to answer, and its words for one that
// did not.
constexpr std::chrono::milliseconds kPlaceAnswers{2000};
constexpr char kPlaceSilent[] = "its place did not answer within 2 seconds";
// How long the answer is waited for before the event loop runs meanwhile: a place that answers
// in that time is not noticed.
constexpr int kQuietWaitMs = 50;

// What a start's look at a listed recovery's place found: whether it is there (ReachOf), and,
// where the look claims it, what the claim took (RecoveryClaims::Take), or, where it finishes the
// removal of a recovery replaced, what became of its file (RemoveReplacedFiles); and the words the
// look said meanwhile (Debug), which the thread that waited says.
struct s_Look {
    s_Reach reach;
    RecoveryClaims::s_Taken taken;
    std::optional<s_Removal> removal;
    std::vector<std::string> said;
};

// What a start's look at a listed recovery's place does there.
enum class e_LookFor { Reach, Claim, Removal };

// A look shared by the thread that looks and the one that waits for it: the look's answer, and
// a pipe the looking thread writes a byte to once it has answered. Whichever of the two first
// changes the stage decides: answered, the waiting thread takes the answer; given up, the looking
// thread lets go of what it took (the descriptor of a claim). Freed by the last of the two.
struct s_SharedLook {
    enum e_Stage { Looking, Answered, GivenUp };
    s_SharedLook() {
        if (::pipe2(answered, O_CLOEXEC | O_NONBLOCK) != 0) answered[0] = answered[1] = -1;
    }
    ~s_SharedLook() {
        for (const int end : answered)
            if (end >= 0) ::close(end);
    }
    s_SharedLook(const s_SharedLook&) = delete;
    s_SharedLook& operator=(const s_SharedLook&) = delete;

    std::atomic<int> stage{Looking};
    // Whether the look has ended, answered or not: a look given up may end later.
    std::atomic<bool> ended{false};
    s_Look answer;
    int answered[2] = {-1, -1};
};

// Runs look in a thread of its own, which owns what look captured and the shared look: the call
// of a file system may never return (a FUSE server stopped, a hard NFS mount whose server is away,
// in a sleep that only ends the process), and then the thread never ends; it writes no stream and
// holds no lock of the program's. The ending signals are blocked in it: the kernel hands them to
// a thread that can take them (the main thread, waiting in its event loop), never to one asleep in
// a call. False when no thread could be started.
bool StartLook(const std::shared_ptr<s_SharedLook>& shared, std::function<s_Look()> look) {
    sigset_t ending;
    sigset_t before;
    sigemptyset(&ending);
    for (const int signal : kEndingSignals) sigaddset(&ending, signal);
    pthread_sigmask(SIG_BLOCK, &ending, &before);
    bool started = true;
    try {
        std::thread([shared, look = std::move(look)] {
            std::vector<std::string> said;
            CollectDebugWords(&said);
            s_Look answer = look();
            CollectDebugWords(nullptr);
            answer.said = std::move(said);
            shared->answer = std::move(answer);
            int looking = s_SharedLook::Looking;
            if (shared->stage.compare_exchange_strong(looking, s_SharedLook::Answered)) {
                const char byte = 1;
                if (shared->answered[1] >= 0) {
                    [[maybe_unused]] const ssize_t n = ::write(shared->answered[1], &byte, 1);
                }
            } else if (shared->answer.taken.fd >= 0) {
                ::close(shared->answer.taken.fd);
            }
            shared->ended = true;
        }).detach();
    } catch (const std::system_error&) {
        started = false;
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return started;
}

// Waits for the shared look's answer up to kPlaceAnswers while the event loop runs (the window
// paints, an ending signal is taken; the user's input waits until the look is done). The answer,
// or nothing when the place did not answer in time (the look is given up), no thread could look,
// or the program is ending (whatever was taken is let go).
std::optional<s_Look> WaitForLook(const std::shared_ptr<s_SharedLook>& shared) {
    // A place that answers at once (a local disk's) is waited for without the event loop, which
    // would run what else is due meanwhile.
    if (shared->answered[0] >= 0) {
        pollfd answered{shared->answered[0], POLLIN, 0};
        while (::poll(&answered, 1, kQuietWaitMs) < 0 && errno == EINTR) {}
    }
    if (shared->stage.load() == s_SharedLook::Looking) {
        QEventLoop loop;
        constexpr int kAnswered = 1;
        constexpr int kSilent = 2;
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, &loop, [&loop] { loop.exit(kSilent); });
        // The pipe wakes the loop at once; the timer, where no pipe could be had.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&loop, &shared] {
            if (shared->stage.load() != s_SharedLook::Looking) loop.exit(kAnswered);
        });
        std::unique_ptr<QSocketNotifier> notifier;
        if (shared->answered[0] >= 0) {
            notifier =
                std::make_unique<QSocketNotifier>(shared->answered[0], QSocketNotifier::Read);
            QObject::connect(notifier.get(), &QSocketNotifier::activated, &loop,
                             [&loop] { loop.exit(kAnswered); });
        }
        deadline.start(kPlaceAnswers);
        poll.start(notifier ? 100 : 10);
        // Answered between the start of the thread and the watch of the pipe.
        if (shared->stage.load() == s_SharedLook::Looking)
            loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    int looking = s_SharedLook::Looking;
    if (shared->stage.compare_exchange_strong(looking, s_SharedLook::GivenUp)) return std::nullopt;
    s_Look answer = std::move(shared->answer);
    if (platform::EndingBySignal()) {
        if (answer.taken.fd >= 0) ::close(answer.taken.fd);
        return std::nullopt;
    }
    for (const std::string& words : answer.said) Debug(words);
    return answer;
}

// The looks of one start at the places of listed recoveries. A place that did not answer in time
// is out of reach for the start; another recovery under the same mount is out of reach at once
// while that look has not ended (the mount still does not answer).
class PlaceLooks {
public:
    // Looks at the recovery's place (Claim: claims it there, RecoveryClaims::Take; Removal: removes
    // the file of a recovery replaced, RemoveReplacedFiles, without ReachOf); nothing when it did
    // not answer in time, or its mount did not a moment ago, or when the program is ending.
    std::optional<s_Look> At(const s_Recovery& recovery, e_LookFor what) {
        if (const auto it = silentMounts_.find(recovery.mount);
            !recovery.mount.empty() && it != silentMounts_.end() && !it->second->ended.load())
            return std::nullopt;
        const auto shared = std::make_shared<s_SharedLook>();
        // The thread's own copy of the recovery.
        const bool started = StartLook(shared, [recovery, what] {
            s_Look look;
            if (what == e_LookFor::Removal) {
                look.removal = RemoveReplacedFiles(recovery);
                return look;
            }
            look.reach = ReachOf(recovery);
            if (look.reach.reach == e_Reach::There && what == e_LookFor::Claim) {
                // A save of the document that the end cut short left its temporary file beside it.
                if (!recovery.document.empty())
                    platform::RemoveStaleTemporaryFiles(recovery.document);
                look.taken = RecoveryClaims::Take(recovery);
            }
            return look;
        });
        if (!started) {
            s_Look look;
            look.reach = {e_Reach::NotReached, "no thread could be started to look at its place"};
            return look;
        }
        std::optional<s_Look> look = WaitForLook(shared);
        if (!look && !platform::EndingBySignal() && !recovery.mount.empty())
            silentMounts_[recovery.mount] = shared;
        return look;
    }

private:
    std::map<std::string, std::shared_ptr<s_SharedLook>> silentMounts_;
};

}  // namespace

bool LookInTime(std::function<void()> look) {
    const auto shared = std::make_shared<s_SharedLook>();
    if (!StartLook(shared, [look = std::move(look)] {
            look();
            return s_Look{};
        }))
        return false;
    return WaitForLook(shared).has_value();
}

namespace {

// A start finishes the removal of a recovery that a newer one or a save replaced, while its file
// is still the very one replaced; another file under its name stays, offered as any other. The
// file's removal was done by the look at its place (removed); its listing follows here.
void FinishReplacement(const s_Recovery& recovery, const s_Removal& removed) {
    const s_Removal removal = ListAfterRemoval(removed, recovery, recovery.replaced, true);
    Debug(RemovalWords(removal, recovery, recovery.replaced,
                       "The recovery file " + recovery.file.string() + ", replaced by " +
                           recovery.replaced + ","));
}

// The question that offers a listed recovery of the document named name.
std::string OfferText(const s_Recovery& recovery, const std::string& name) {
    if (!recovery.writtenSince.empty())
        return "The recovery file " + recovery.file.string() +
               " was written by another program or instance after this program's ending wrote "
               "it; the unsaved changes it then kept to " +
               name + " were saved in " + recovery.writtenSince +
               ".  Open what the file holds now?";
    return "The program was ended with unsaved changes to " + name + ".  They were written to " +
           recovery.file.string() + ".  Open them now?";
}

// How long the ending waits for a place to take the recovery whole, and, while its bytes still go
// on reaching it, at the most: a share that stops answering (a server stopped, a connection
// dropped, a hard NFS mount) would hold the ending for ever, and a logout kills a program that
// takes longer than some seconds to end. What is left is time for the next place.
constexpr int kPlaceMilliseconds = 4000;
constexpr int kPlaceProgressMilliseconds = 7000;

long long NowMilliseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// One place's write, in a thread of its own, so that a file system that does not answer holds
// that thread and not the ending. All it uses is its own, and is never freed while the thread may
// still run: the ending leaves a thread that did not end in time, goes on to the next place and
// ends the program, which ends that thread wherever it waits. A write it finishes meanwhile stays
// whole, under its temporary name or its own, for the next start (app/recovery_marks.h).
struct s_PlaceWrite {
    std::shared_ptr<const RecoveryText> text;
    fs::path place;
    fs::path modeOf;
    std::optional<FileIdentity> held;
    fs::path mark;
    bool privateFolder = false;
    bool dataFolder = false;
    bool endingMemory = false;
    // The private folder was another's, or could not be made.
    bool folderRefused = false;
    std::atomic<std::size_t> bytes{0};
    // 0 while it writes, 1 once the file is in place, 2 when the place refused it.
    std::atomic<int> state{0};
    fs::path written;
    FileIdentity placed;
    std::string failure;
};

void WriteThePlace(s_PlaceWrite* write) {
    bool ok = false;
    try {
        const fs::path folder = write->place.parent_path();
        RemoveLeftoversIn(folder);
        std::error_code ec;
        if (write->privateFolder && !platform::MakePrivateFolder(folder)) {
            write->folderRefused = true;
        } else {
            if (write->dataFolder) fs::create_directories(folder, ec);
            const fs::path place = write->place;
            const std::function<fs::path(int)> newName = [place](int n) {
                return NumberedRecoveryName(place, n);
            };
            // Noted in the mark first, so that a start after a run killed before it noted the
            // name tells that file from any other under the names.
            const std::function<void(const FileIdentity&)> notePlacing =
                [write](const FileIdentity& state) {
                    write->placed = state;
                    MarkPlacing(write->mark, state);
                };
            const std::function<void(std::size_t)> progress = [write](std::size_t bytes) {
                write->bytes.store(bytes);
            };
            // The problem opened from a recovery file goes back over it while this run still
            // holds it; any other name is taken only where it is free, so that nothing another
            // instance wrote, at the same moment or before, is written over.
            ok = WriteRecoveryText(*write->text, write->place, newName, write->written,
                                   write->modeOf, write->held, notePlacing, progress);
            if (!ok) write->failure = LastWriteFailureReason();
        }
    } catch (...) {
        ok = false;
    }
    write->state.store(ok ? 1 : 2);
}

// The thread of a place's write.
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
    // A fault here ends the writing of the recovery file as one in the ending's thread does.
    const auto self = static_cast<pid_t>(::gettid());
    for (auto& writer : placeWriters) {
        pid_t none = 0;
        if (writer.compare_exchange_strong(none, self)) break;
    }
    WriteThePlace(write);
    for (auto& writer : placeWriters) {
        pid_t mine = self;
        writer.compare_exchange_strong(mine, 0);
    }
    return nullptr;
}

// Writes the place from a thread of its own and waits for it: kPlaceMilliseconds, longer while
// its bytes go on (kPlaceProgressMilliseconds at the most). False when it did not end in time:
// the thread is left to itself, and write with it.
bool WaitForThePlace(s_PlaceWrite* write) {
    // In the ending of a fault, the code that failed may hold what a new thread needs (the
    // allocator's arenas, the cache of thread stacks): the place is written here.
    if (!placeThreads.load()) {
        WriteThePlace(write);
        return true;
    }
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    pthread_t thread{};
    const bool started = pthread_create(&thread, &attributes, WritePlace, write) == 0;
    pthread_attr_destroy(&attributes);
    if (!started) {
        WriteThePlace(write);
        return true;
    }
    waitingForAPlace = true;
    const long long start = NowMilliseconds();
    long long deadline = start + kPlaceMilliseconds;
    std::size_t bytes = 0;
    while (write->state.load() == 0) {
        const long long now = NowMilliseconds();
        if (now >= deadline) {
            // Bytes that went on reaching it in the last second earn it a second more.
            const std::size_t now_bytes = write->bytes.load();
            if (now_bytes == bytes || now >= start + kPlaceProgressMilliseconds) break;
            bytes = now_bytes;
            deadline = std::min(now + 1000, start + kPlaceProgressMilliseconds);
        }
        const timespec pause{0, 20 * 1000000L};
        ::nanosleep(&pause, nullptr);
    }
    waitingForAPlace = false;
    return write->state.load() != 0;
}

// WriteRecoveryFile, with what the running frame keeps of the recovery (run; null: no frame).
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
    const RecoveryClaims::s_Held hold =
        backToAccepted ? run->claims.StillHeld(run->accepted.file) : RecoveryClaims::s_Held{};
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
            (places.empty() || platform::OnLocalFileSystem(place.parent_path())))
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
    // The text is made once, here, and each place is written from a thread of its own.
    std::shared_ptr<const RecoveryText> text;
    try {
        if (std::optional<RecoveryText> made = RecoveryProblemText())
            text = std::make_shared<const RecoveryText>(std::move(*made));
    } catch (...) {
        text.reset();
    }
    FileIdentity placed;
    // Whether a place's write was left to its thread: the mark then stays, naming its folder, so
    // that a later start clears up what it leaves there (or lists it, where nothing else was).
    bool leftBehind = false;
    for (const fs::path& place : places) {
        if (!written.empty() || !text) break;
        const fs::path folder = place.parent_path();
        auto* write = new s_PlaceWrite;
        write->text = text;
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
        if (!WaitForThePlace(write)) {
            // Left to its thread, which may still finish it.
            leftBehind = true;
            const std::string seconds = std::to_string(kPlaceMilliseconds / 1000);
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
    if (!text) tried = "none: the problem could not be written";
    // The mark stays until the file is listed: a run ended before that (a SIGKILL after the
    // grace of a logout) leaves the next start to list it.
    MarkWritten(mark, written);
    const auto unmark = [&mark, leftBehind] {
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
    Debug(reason + " with unsaved changes; the problem was written to the recovery file " +
          written.string() + ".");
    if (replaces && written != run->accepted.file)
        ReplaceAcceptedBy(*run, written);
    else if (backToAccepted && !replaces)
        Debug("The recovery file " + run->accepted.file.string() +
              " that was opened no longer holds the bytes this run opened (another program or "
              "instance wrote, moved or removed it); it stays as it is.");
    unmark();
    if (listed != nullptr) *listed = true;
    return written;
}

// First what only waits: a listing is a claim to check, and only a file of a recovery's name form
// is offered or removed; a recovery that a newer one or a save replaced goes, where its place
// answers the look (else it stays listed as replaced, and a later start removes it).
void FinishWhatOnlyWaits(RecoveryState& state, PlaceLooks& looks) {
    for (const s_Recovery& recovery : ListedRecoveries(state.unreadableSaid)) {
        if (recovery.file == state.accepted.file) continue;
        if (!recovery.file.is_absolute() || !IsRecoveryName(recovery.file.filename().string())) {
            Unlist(recovery);
            Debug("A listing named " + recovery.file.string() +
                  ", which is not a recovery file; it was dropped, and the file left as it is.");
        } else if (!recovery.replaced.empty()) {
            if (const std::optional<s_Look> look = looks.At(recovery, e_LookFor::Removal);
                look && look->removal) {
                FinishReplacement(recovery, *look->removal);
            } else if (!platform::EndingBySignal()) {
                Debug("The recovery file " + recovery.file.string() + ", replaced by " +
                      recovery.replaced + ", could not be reached (" + kPlaceSilent +
                      "); it stays listed as replaced, and a later start removes it.");
            }
        }
        if (platform::EndingBySignal()) return;
    }
}

// Whether a listed recovery of the document named name is there to be offered now, as the look at
// its place found (reach). One that is gone loses its listing, and one out of reach stays listed;
// each is said on stderr, where a user looks, and in the debug file, naming the file.
bool ThereToOffer(const s_Recovery& recovery, const std::string& name, const s_Reach& reach) {
    if (reach.reach == e_Reach::There) return true;
    std::string text = "The recovery of " + name + " in " + recovery.file.string();
    if (reach.reach == e_Reach::Gone) {
        Unlist(recovery);
        text += " is gone (" + reach.why + "); its listing was dropped.";
    } else {
        text += " could not be reached (" + reach.why +
                "); it stays listed, and a later start offers it.";
    }
    std::fprintf(stderr, "dravonet: %s\n", text.c_str());
    Debug(text);
    return false;
}

// No to the offer: the listing goes (the file stays where it is), and the user is told where.
void Decline(const s_Recovery& recovery, const std::string& name) {
    const std::string failure = Unlist(recovery);
    ShowMessageByKind("dravonet4",
                      "The unsaved changes to " + name + " stay in " + recovery.file.string() +
                          (failure.empty() ? std::string(".  They will not be offered again.")
                                           : ".  Their listing " + recovery.entry.string() +
                                                 " could not be removed (" + failure +
                                                 "), so they are offered again at the next start."),
                      6);
}

// Yes to the offer: the recovery read as the problem; false when it could not be (its read said
// why). The echo listing of that read, named after the recovery file, goes with it.
bool ReadAccepted(CDravonetDoc& doc, RecoveryState& state, s_Recovery& recovery) {
    // Read whole through a descriptor opened now, the claim's lock kept (a share's cache mounted
    // again since the claim answers the claim's descriptor with nothing), or through the claim's
    // where that one is refused (a file system of mandatory locks, CIFS, refuses a read through any
    // other), and given down to the open: the bytes written, or, where another program or
    // instance wrote the file since, what it holds now, read twice alike. A read that did not bring
    // the whole file, or two that differ, are said as a refused read, and the recovery stays
    // listed, left for a later start or another instance, the problem open before kept.
    const Cpp_FileIO::WholeRead whole(recovery.file, state.claims.HeldDescriptor(recovery.file),
                                      recovery.fileState);
    if (!doc.OnOpenDocument(recovery.file, &whole)) {
        state.claims.Release(recovery.file);
        return false;
    }
    if (whole.OtherThanWritten())
        Debug("The recovery file " + recovery.file.string() +
              " no longer holds what this program's ending wrote to it (another program or "
              "instance wrote it since); it was opened as it is now.");
    if (const fs::path listing = Cpp_FileIO::GetOutputFilePath();
        !listing.empty() && listing.stem() == recovery.file.stem()) {
        recovery.listing = listing;
        // As it was put in place, with the digest of the bytes the read wrote into it.
        recovery.listingState = Cpp_FileIO::ListingPlaced();
        struct stat st {};
        if (!recovery.listingState.known && ::lstat(listing.c_str(), &st) == 0 &&
            S_ISREG(st.st_mode))
            recovery.listingState = IdentityOfStat(st);
    }
    return true;
}

// The problem read is the recovered one of its document: named as it, unsaved, and kept listed
// until it is saved (the recovery and its echo listing go then), or let go for the next start
// when another problem takes its place.
void TakeAsRecovered(MainFrame& frame, RecoveryState& state, const s_Recovery& recovery) {
    CDravonetDoc& doc = frame.Doc();
    // A save asks before it writes over a document changed since the ended run last opened or
    // saved it (another instance may have saved it meanwhile).
    doc.SetPathName(recovery.document, recovery.documentState);
    Cpp_FileIO::SetInputFileName(recovery.document);
    if (!recovery.document.empty())
        SetInputFileNames(recovery.document, kDocumentExtension);
    else
        Cpp_FileIO::SetComputationInputFileName({});
    doc.MarkUnsaved();
    state.accepted = recovery;
    doc.onSaved = [&doc, &state] { ForgetAcceptedAfterSave(state, doc.PathName()); };
    // Another problem in its place: the recovery file stays listed for the next start, and
    // another instance may offer it.
    doc.onReset = [&state, previous = doc.onReset] {
        state.claims.Release(state.accepted.file);
        state.accepted = {};
        if (previous) previous();
    };
    frame.PaletteBar()->RefreshFromDataSet();
    frame.Redraw();
}

// OfferRecoveryFile, with the frame's state.
// Each listed recovery's place is looked at from a thread of its own, and waited for while the
// event loop runs, up to kPlaceAnswers: a place that does not answer in that time (a share that
// stopped answering) is out of reach for this start, and stays listed.
bool Offer(MainFrame& frame, RecoveryState& state) {
    RemoveLeftoversOfCutWrites(state.unreadableSaid);
    if (platform::EndingBySignal()) return false;
    PlaceLooks looks;
    FinishWhatOnlyWaits(state, looks);
    if (platform::EndingBySignal()) return false;
    for (s_Recovery recovery : ListedRecoveries(state.unreadableSaid)) {
        if (recovery.file == state.accepted.file) continue;  // opened in this run already
        if (!recovery.replaced.empty() || !IsRecoveryName(recovery.file.filename().string()) ||
            !recovery.file.is_absolute())
            continue;
        if (state.claims.Holds(recovery.file)) continue;  // offered in this run already
        const std::string name =
            recovery.document.empty() ? std::string(kNewDocumentName) : recovery.document.string();
        const std::optional<s_Look> look = looks.At(recovery, e_LookFor::Claim);
        if (platform::EndingBySignal()) return false;
        const s_Reach reach = look ? look->reach : s_Reach{e_Reach::NotReached, kPlaceSilent};
        if (!ThereToOffer(recovery, name, reach) || !look) continue;
        if (!state.claims.Adopt(recovery, look->taken)) continue;  // another instance offers it
        const bool open = AskYesNo(&frame, "dravonet4", OfferText(recovery, name));
        // Ended while asking: the answer is not acted on, and the next start asks again.
        if (platform::EndingBySignal()) return false;
        if (!open) {
            Decline(recovery, name);
            continue;
        }
        // Kept listed until the recovered problem is saved.
        if (!frame.SaveModified() || !ReadAccepted(frame.Doc(), state, recovery)) return false;
        TakeAsRecovered(frame, state, recovery);
        return true;
    }
    return false;
}

}  // namespace

}  // namespace recovery

fs::path WriteRecoveryFile(const CDravonetDoc& doc, const std::string& reason, bool* listed) {
    // What the running frame keeps of the recovery, when doc is its document.
    MainFrame* frame = TheMainFrame();
    RecoveryState* run = frame != nullptr && &frame->Doc() == &doc ? &frame->Recovery() : nullptr;
    return recovery::WriteProblem(run, doc, reason, listed);
}

bool WaitingForARecoveryPlace() { return waitingForAPlace.load(); }

bool WritingRecoveryInThisThread() {
    const auto self = static_cast<pid_t>(::gettid());
    if (recoveryWriter.load() == self) return true;
    for (const auto& writer : placeWriters)
        if (writer.load() == self) return true;
    return false;
}

void WritePlacesFromThreads(bool threads) { placeThreads = threads; }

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
    platform::WriteWhole(debugDescriptor.load(), withoutName);
}

bool OfferRecoveryFile(MainFrame& frame) { return recovery::Offer(frame, frame.Recovery()); }

}  // namespace app
