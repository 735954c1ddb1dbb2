#include "app/recovery_file.h"

#include "app/document.h"
#include "app/main_frame.h"
#include "app/palette_bar.h"
#include "app/read_ending.h"
#include "core/file_io.h"
#include "core/message_boxes.h"
#include "platform/services.h"
#include "platform/state_reset.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sys/socket.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace app {

namespace {

// The settings keys that list a recovery when the data folder cannot (and that older runs
// wrote).
constexpr const char* kSection = "Recovery";
constexpr const char* kFileKey = "File";
constexpr const char* kDocumentKey = "Document";
constexpr const char* kEntryExtension = ".recovery-entry";
constexpr const char* kRecoveryPart = ".recovery";
// A name beside the document leaves this much room under the file system's 255 bytes for the
// save's temporary name around it.
constexpr std::size_t kLongestNameBeside = 255 - 64;
// The part of a document's name kept in a shortened recovery name, in bytes.
constexpr std::size_t kShortenedStem = 100;
constexpr std::array<int, 3> kSignals = {SIGTERM, SIGHUP, SIGINT};

int signalPipe[2] = {-1, -1};
std::array<struct sigaction, kSignals.size()> previousActions{};
// Set when a signal ends the program: an answer given meanwhile is not acted on.
bool endingBySignal = false;

// One recovery left by an ended run: the problem's file, its document (empty: untitled) and
// the file that lists them (empty when the settings list it).
struct s_Recovery {
    fs::path file;
    fs::path document;
    fs::path entry;
};

// The recovery opened in this run, until its problem is saved or replaced.
s_Recovery accepted;

void ResetRecoveryState() {
    accepted = {};
    endingBySignal = false;
}
const platform::StateReset g_recoveryFileReset(platform::ResetPhase::Editing, &ResetRecoveryState);

// Only async-signal-safe work here: the number goes down the pipe.
void OnEndingSignal(int signal) {
    const int saved = errno;
    const char byte = static_cast<char>(signal);
    [[maybe_unused]] auto n = ::write(signalPipe[1], &byte, 1);
    errno = saved;
}

void Debug(const std::string& text) {
    if (std::FILE* debug = Cpp_FileIO::DebugOutputFile()) {
        std::fprintf(debug, "%s\n", text.c_str());
        std::fflush(debug);
    }
}

const char* SignalName(int signal) {
    switch (signal) {
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    case SIGINT: return "SIGINT";
    default: return "a signal";
    }
}

void EndOnSignal(int signal) {
    endingBySignal = true;
    // A file being read has only half made the problem: the read is stopped, which puts the
    // problem open before back, and the ending waits for it.
    if (StopReadForEnding()) {
        QTimer::singleShot(50, [signal] { EndOnSignal(signal); });
        return;
    }
    if (MainFrame* frame = TheMainFrame())
        WriteRecoveryFile(frame->Doc(), std::string("Ended by ") + SignalName(signal));
    // Every event loop ends, a dialog's included, and no new one starts.
    QCoreApplication::exit(0);
}

// A 64-bit FNV-1a code of the text, as 16 hexadecimal digits: the same text always gives the
// same code.
std::string Code(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    return digits;
}

// The document's name without the document extension.
std::string StemOf(const fs::path& document) {
    fs::path name = document.filename();
    if (name.extension() == kDocumentExtension) name.replace_extension();
    return name.string();
}

// The recovery name in the data folder for a name too long to stand beside the document.
fs::path ShortenedRecoveryFileFor(const fs::path& document) {
    std::string stem = StemOf(document);
    if (stem.size() > kShortenedStem) {
        std::size_t cut = kShortenedStem;
        // Not inside a character of several bytes.
        while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80) --cut;
        stem.resize(cut);
    }
    return Cpp_FileIO::ProgramDataFolder() /
           (stem + "-" + Code(document.lexically_normal().string()) + kRecoveryPart +
            kDocumentExtension);
}

// The name itself, or the first numbered one that holds nothing, when it holds a recovery
// that this run did not open: one not offered yet, or one the user was told stays.
fs::path FreeRecoveryName(const fs::path& wanted) {
    std::error_code ec;
    if (!fs::exists(wanted, ec) || wanted == accepted.file) return wanted;
    std::string stem = wanted.filename().string();
    const std::string ending = std::string(kRecoveryPart) + kDocumentExtension;
    if (stem.size() < ending.size() ||
        stem.compare(stem.size() - ending.size(), ending.size(), ending) != 0)
        return wanted;
    stem.resize(stem.size() - ending.size());
    for (int n = 2;; ++n) {
        fs::path candidate = wanted.parent_path() /
                             (stem + kRecoveryPart + "-" + std::to_string(n) + kDocumentExtension);
        if (!fs::exists(candidate, ec)) return candidate;
    }
}

fs::path EntryFolder() { return Cpp_FileIO::ProgramDataFolder() / "recovery"; }

fs::path EntryFor(const fs::path& file) {
    return EntryFolder() / (Code(file.lexically_normal().string()) + kEntryExtension);
}

// The listing: two lines, "File=" and "Document=", written whole or not at all.
bool WriteEntry(const s_Recovery& recovery) {
    std::error_code ec;
    fs::create_directories(recovery.entry.parent_path(), ec);
    fs::path temp = recovery.entry;
    temp += ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << "File=" << recovery.file.string() << "\nDocument=" << recovery.document.string()
            << "\n";
        out.close();
        if (!out) {
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, recovery.entry, ec);
    if (ec) fs::remove(temp, ec);
    return !ec;
}

std::optional<s_Recovery> ReadEntry(const fs::path& entry) {
    std::ifstream in(entry, std::ios::binary);
    s_Recovery recovery;
    recovery.entry = entry;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("File=", 0) == 0) recovery.file = line.substr(5);
        if (line.rfind("Document=", 0) == 0) recovery.document = line.substr(9);
    }
    if (recovery.file.empty()) return std::nullopt;
    return recovery;
}

// Every listed recovery: the data folder's listings in the order of their files' names, then
// the one the settings hold.
std::vector<s_Recovery> ListedRecoveries() {
    std::vector<s_Recovery> list;
    std::error_code ec;
    std::vector<fs::path> entries;
    for (fs::directory_iterator it(EntryFolder(), ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == kEntryExtension) entries.push_back(it->path());
    for (const fs::path& entry : entries)
        if (auto recovery = ReadEntry(entry)) list.push_back(*recovery);
    std::sort(list.begin(), list.end(),
              [](const s_Recovery& a, const s_Recovery& b) { return a.file < b.file; });
    platform::ProfileService& profile = platform::Services().Profile();
    if (auto file = profile.GetString(kSection, kFileKey)) {
        const bool listed = std::any_of(list.begin(), list.end(),
                                        [&](const s_Recovery& r) { return r.file == *file; });
        if (!listed)
            list.push_back({*file, profile.GetString(kSection, kDocumentKey).value_or(""), {}});
    }
    return list;
}

void Unlist(const s_Recovery& recovery) {
    std::error_code ec;
    if (!recovery.entry.empty()) fs::remove(recovery.entry, ec);
    platform::ProfileService& profile = platform::Services().Profile();
    if (profile.GetString(kSection, kFileKey) == recovery.file.string()) {
        profile.SetString(kSection, kFileKey, "");
        profile.SetString(kSection, kDocumentKey, "");
    }
}

// The recovered problem was saved: its recovery file has served.
void ForgetAcceptedAfterSave() {
    if (accepted.file.empty()) return;
    std::error_code ec;
    fs::remove(accepted.file, ec);
    Unlist(accepted);
    Debug("The recovered problem was saved; the recovery file " + accepted.file.string() +
          " was removed.");
    accepted = {};
}

}  // namespace

fs::path RecoveryFileFor(const fs::path& document) {
    if (document.empty())
        return Cpp_FileIO::ProgramDataFolder() /
               (std::string("untitled") + kRecoveryPart + kDocumentExtension);
    const std::string name = StemOf(document) + kRecoveryPart + kDocumentExtension;
    if (name.size() > kLongestNameBeside) return ShortenedRecoveryFileFor(document);
    return document.parent_path() / name;
}

fs::path WriteRecoveryFile(const CDravonetDoc& doc, const std::string& reason) {
    if (!doc.IsModified()) {
        Debug(reason + " without unsaved changes.");
        return {};
    }
    const fs::path& document = doc.PathName();
    // The problem opened from a recovery file goes back to that file.
    const fs::path wanted = !accepted.file.empty() && accepted.document == document
                                ? accepted.file
                                : RecoveryFileFor(document);
    std::error_code ec;
    if (wanted.parent_path() == Cpp_FileIO::ProgramDataFolder())
        fs::create_directories(wanted.parent_path(), ec);
    fs::path written;
    // A copy of the document: no more readable than it.
    bool ok =
        SavePreprocessorDataFile(FreeRecoveryName(wanted), kDocumentExtension, written, document);
    if (!ok && !document.empty() && wanted.parent_path() != Cpp_FileIO::ProgramDataFolder()) {
        fs::create_directories(Cpp_FileIO::ProgramDataFolder(), ec);
        ok = SavePreprocessorDataFile(FreeRecoveryName(ShortenedRecoveryFileFor(document)),
                                      kDocumentExtension, written, document);
    }
    if (!ok) {
        Debug(reason + " with unsaved changes; they could not be written to a recovery file.");
        return {};
    }
    const s_Recovery recovery{written, document, EntryFor(written)};
    if (!WriteEntry(recovery)) {
        platform::ProfileService& profile = platform::Services().Profile();
        profile.SetString(kSection, kFileKey, written.string());
        profile.SetString(kSection, kDocumentKey, document.string());
    }
    Debug(reason + " with unsaved changes; the problem was written to the recovery file " +
          written.string() + ".");
    return written;
}

bool OfferRecoveryFile(MainFrame& frame) {
    for (const s_Recovery& recovery : ListedRecoveries()) {
        if (recovery.file == accepted.file) continue;  // opened in this run already
        std::error_code ec;
        if (!fs::is_regular_file(recovery.file, ec)) {
            Unlist(recovery);
            continue;
        }
        const std::string name =
            recovery.document.empty() ? std::string(kNewDocumentName) : recovery.document.string();
        const bool open =
            AskYesNo(&frame, "dravonet4",
                     "The program was ended with unsaved changes to " + name +
                         ".  They were written to " + recovery.file.string() + ".  Open them now?");
        // Ended while asking: the answer is not acted on, and the next start asks again.
        if (endingBySignal) return false;
        if (!open) {
            Unlist(recovery);
            ShowMessageByKind("dravonet4",
                              "The unsaved changes to " + name + " stay in " +
                                  recovery.file.string() + ".  They will not be offered again.",
                              6);
            continue;
        }
        // Kept listed until the recovered problem is saved.
        if (!frame.SaveModified()) return false;
        CDravonetDoc& doc = frame.Doc();
        if (!doc.OnOpenDocument(recovery.file)) return false;
        doc.SetPathName(recovery.document);
        Cpp_FileIO::SetInputFileName(recovery.document);
        if (!recovery.document.empty())
            SetInputFileNames(recovery.document, kDocumentExtension);
        else
            Cpp_FileIO::SetComputationInputFileName({});
        doc.SetModifiedFlag(true);
        accepted = recovery;
        doc.onSaved = ForgetAcceptedAfterSave;
        // Another problem in its place: the recovery file stays listed for the next start.
        doc.onReset = [previous = doc.onReset] {
            accepted = {};
            if (previous) previous();
        };
        frame.PaletteBar()->RefreshFromDataSet();
        frame.Redraw();
        return true;
    }
    return false;
}

SignalEnding::SignalEnding(QObject* parent) {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) return;
    notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, parent);
    const int readEnd = signalPipe[0];
    QObject::connect(notifier_, &QSocketNotifier::activated, [readEnd] {
        char byte = 0;
        if (::read(readEnd, &byte, 1) == 1) EndOnSignal(byte);
    });
    struct sigaction action {};
    action.sa_handler = OnEndingSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        sigaction(kSignals[i], &action, &previousActions[i]);
}

bool EndingBySignal() { return endingBySignal; }

SignalEnding::~SignalEnding() {
    endingBySignal = false;
    if (signalPipe[0] < 0) return;
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        sigaction(kSignals[i], &previousActions[i], nullptr);
    delete notifier_;
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

}  // namespace app
