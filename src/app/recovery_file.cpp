#include "app/recovery_file.h"

#include "app/document.h"
#include "app/main_frame.h"
#include "app/palette_bar.h"
#include "app/recovery_claims.h"
#include "app/recovery_listing.h"
#include "app/recovery_look.h"
#include "app/recovery_marks.h"
#include "app/recovery_names.h"
#include "app/recovery_places.h"
#include "app/recovery_reach.h"
#include "app/recovery_removal.h"
#include "app/recovery_state.h"
#include "core/file_io.h"
#include "core/message_boxes.h"
#include "platform/ending_state.h"
#include "platform/files_in_progress.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace app {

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

// What a start's look at a listed recovery's place found: whether it is there (ReachOf), and,
// where the look claims it, what the claim took (RecoveryClaims::Take), or, where it finishes the
// removal of a recovery replaced, what became of its file (RemoveReplacedFiles).
struct s_Look {
    s_Reach reach;
    RecoveryClaims::s_Taken taken;
    std::optional<s_Removal> removal;
};

// What a start's look at a listed recovery's place does there.
enum class e_LookFor { Reach, Claim, Removal };

// What a look whose bytes still came when the start stopped waiting for it (a slow share) runs
// later in the main thread: answered once it has read them, with what it found (the claim's
// descriptor is then the caller's), or silent when they stopped coming.
struct s_LateAnswer {
    QObject* context = nullptr;
    std::function<void(const std::shared_ptr<s_Look>&)> answered;
    std::function<void()> silent;
};

// The looks of one start at the places of listed recoveries. A place that did not answer in time
// is out of reach for the start; another recovery under the same mount is out of reach at once
// while that look has not ended (the mount still does not answer).
class PlaceLooks {
public:
    // Looks at the recovery's place (Claim: claims it there, RecoveryClaims::Take; Removal: removes
    // the file of a recovery replaced, RemoveReplacedFiles, without ReachOf); nothing when it did
    // not answer in time, or its mount did not a moment ago, or when the program is ending. Where
    // late is given and the look's bytes still came at the deadline, nothing either, and goesOn is
    // set: the look goes on, and late runs once it answers or its bytes stop.
    std::optional<s_Look> At(const s_Recovery& recovery, e_LookFor what,
                             const s_LateAnswer* late = nullptr, bool* goesOn = nullptr) {
        if (const auto it = silentMounts_.find(recovery.mount);
            !recovery.mount.empty() && it != silentMounts_.end() && !it->second->load())
            return std::nullopt;
        // The thread's own copy of the recovery, and what it finds.
        const auto found = std::make_shared<s_Look>();
        LookEnded ended;
        auto look = [found, recovery, what] {
            s_Look& look = *found;
            if (what == e_LookFor::Removal) {
                look.removal = RemoveReplacedFiles(recovery);
                return;
            }
            look.reach = ReachOf(recovery);
            if (look.reach.reach == e_Reach::There && what == e_LookFor::Claim) {
                // A save of the document that the end cut short left its temporary file
                // beside it.
                if (!recovery.document.empty())
                    platform::RemoveStaleTemporaryFiles(recovery.document);
                look.taken = RecoveryClaims::Take(recovery);
            }
        };
        auto letGo = [found] {
            if (found->taken.fd >= 0) ::close(std::exchange(found->taken.fd, -1));
        };
        e_LookAnswer answer = e_LookAnswer::Silent;
        if (late != nullptr) {
            s_Later later{late->context, [found, answered = late->answered] { answered(found); },
                          late->silent};
            answer = LookInTimeOrLater(std::move(look), std::move(letGo), &ended, later);
        } else if (LookInTime(std::move(look), std::move(letGo), &ended)) {
            answer = e_LookAnswer::InTime;
        }
        if (answer == e_LookAnswer::InTime) return std::move(*found);
        if (answer == e_LookAnswer::Later) {
            *goesOn = true;
            return std::nullopt;
        }
        if (!ended) {
            s_Look look;
            look.reach = {e_Reach::NotReached, "no thread could be started to look at its place"};
            return look;
        }
        if (!platform::EndingBySignal() && !recovery.mount.empty())
            silentMounts_[recovery.mount] = ended;
        return std::nullopt;
    }

private:
    std::map<std::string, LookEnded> silentMounts_;
};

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

// Whether an offer is under way in the main thread (the start's, or a late look's question): a
// late look that answers meanwhile waits until it is done.
bool g_offering = false;
class OfferUnderWay {
public:
    OfferUnderWay() : before_(std::exchange(g_offering, true)) {}
    ~OfferUnderWay() { g_offering = before_; }
    OfferUnderWay(const OfferUnderWay&) = delete;
    OfferUnderWay& operator=(const OfferUnderWay&) = delete;

private:
    bool before_;
};

// Says on stderr, where a user looks, and in the debug file what became of the recovery of the
// document named name: "The recovery of NAME in FILE " and words.
void SayOfRecovery(const s_Recovery& recovery, const std::string& name, const std::string& words) {
    const std::string text =
        "The recovery of " + name + " in " + recovery.file.string() + " " + words;
    std::fprintf(stderr, "dravonet: %s\n", text.c_str());
    Debug(text);
}

// What an offer came to: the recovery opened, the next one to be offered, or no more offers now.
enum class e_Offered { Opened, Next, Stop };

// Offers the listed recovery of the document named name as the look at its place found it (look;
// nullptr: its place did not answer, silent says how).
e_Offered OfferLooked(MainFrame& frame, RecoveryState& state, s_Recovery& recovery,
                      const std::string& name, const s_Look* look, const char* silent) {
    const s_Reach reach = look != nullptr ? look->reach : s_Reach{e_Reach::NotReached, silent};
    if (!ThereToOffer(recovery, name, reach) || look == nullptr) return e_Offered::Next;
    if (!state.claims.Adopt(recovery, look->taken)) return e_Offered::Next;  // another offers it
    const bool open = AskYesNo(&frame, "dravonet4", OfferText(recovery, name));
    // Ended while asking: the answer is not acted on, and the next start asks again.
    if (platform::EndingBySignal()) return e_Offered::Stop;
    if (!open) {
        Decline(recovery, name);
        return e_Offered::Next;
    }
    // Kept listed until the recovered problem is saved.
    if (!frame.SaveModified() || !ReadAccepted(frame.Doc(), state, recovery))
        return e_Offered::Stop;
    TakeAsRecovered(frame, state, recovery);
    return e_Offered::Opened;
}

// A recovery whose look went on after the start stopped waiting for it (a slow share), once the
// look has read it: what the look found, the claim's descriptor closed with it unless an offer
// took it.
struct s_LateOffer {
    s_LateOffer(s_Recovery recovery, std::string name, std::shared_ptr<s_Look> found)
        : recovery(std::move(recovery)), name(std::move(name)), found(std::move(found)) {}
    ~s_LateOffer() {
        if (found->taken.fd >= 0) ::close(found->taken.fd);
    }
    s_LateOffer(const s_LateOffer&) = delete;
    s_LateOffer& operator=(const s_LateOffer&) = delete;
    s_Recovery recovery;
    std::string name;
    std::shared_ptr<s_Look> found;
};

// How often a late recovery looks whether the offer or dialog it waits for is done.
constexpr int kLateOfferRetryMs = 200;

// Offers the recovery that a late look has read as the start offers any other, once no offer is
// under way and no dialog is open (the user answers one question at a time): not while the program
// is ending, and not where another recovery was opened meanwhile (it stays listed, and says so).
void OfferLate(MainFrame& frame, RecoveryState& state, const std::shared_ptr<s_LateOffer>& late) {
    if (platform::EndingBySignal()) return;
    if (g_offering || QApplication::activeModalWidget() != nullptr) {
        QTimer::singleShot(kLateOfferRetryMs, &frame,
                           [&frame, &state, late] { OfferLate(frame, state, late); });
        return;
    }
    if (!state.accepted.file.empty()) {
        SayOfRecovery(late->recovery, late->name,
                      "has been read, but another recovery was opened meanwhile; it stays listed, "
                      "and a later start offers it.");
        return;
    }
    const OfferUnderWay offering;
    const s_Look look = *late->found;
    late->found->taken.fd = -1;  // the offer's now: adopted by the claims, or closed
    OfferLooked(frame, state, late->recovery, late->name, &look, kPlaceSilent);
}

// OfferRecoveryFile, with the frame's state.
// Each listed recovery's place is looked at from a thread of its own, and waited for while the
// event loop runs, up to kPlaceAnswers: a place that does not answer in that time (a share that
// stopped answering) is out of reach for this start, and stays listed; one whose bytes still come
// then (a slow share) goes on, and its recovery is offered once it has been read (OfferLate).
bool Offer(MainFrame& frame, RecoveryState& state) {
    const OfferUnderWay offering;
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
        const s_LateAnswer late{
            &frame,
            [&frame, &state, recovery, name](const std::shared_ptr<s_Look>& found) {
                OfferLate(frame, state, std::make_shared<s_LateOffer>(recovery, name, found));
            },
            [recovery, name] {
                ThereToOffer(recovery, name, {e_Reach::NotReached, kBytesStopped});
            }};
        bool goesOn = false;
        const std::optional<s_Look> look = looks.At(recovery, e_LookFor::Claim, &late, &goesOn);
        if (platform::EndingBySignal()) return false;
        if (goesOn) {
            SayOfRecovery(recovery, name,
                          "is still being read from a slow place; it is offered once it has been "
                          "read.");
            continue;
        }
        switch (OfferLooked(frame, state, recovery, name, look ? &*look : nullptr, kPlaceSilent)) {
        case e_Offered::Opened: return true;
        case e_Offered::Stop: return false;
        case e_Offered::Next: break;
        }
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

bool OfferRecoveryFile(MainFrame& frame) { return recovery::Offer(frame, frame.Recovery()); }

}  // namespace app
