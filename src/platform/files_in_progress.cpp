#include "platform/files_in_progress.h"

#include "platform/link_walk.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace platform {

namespace {

constexpr const char* kTemporarySuffix = ".dravonet-save";
// A folder entry holds at most 255 bytes; a name longer than this is shortened in the temporary
// file's name, leaving room for the dots, the process number, a second number, the machine's code
// and the suffix (39 bytes).
constexpr std::size_t kLongestName = 216;
// The same before the names held the machine: a file of that form is still known.
constexpr std::size_t kLongestOlderName = 222;
// A file in progress of another machine's, or of the older form, whose writer cannot be looked
// into from here, is taken as abandoned once nothing has touched it for this long.
constexpr std::int64_t kAbandonedAfterSeconds = 24 * 60 * 60;

struct FileInProgressSlot {
    std::atomic<int> state{0};
    std::atomic<std::uint64_t> device{0};
    std::atomic<std::uint64_t> inode{0};
};
static_assert(std::atomic<std::uint64_t>::is_always_lock_free);

// A slot is free, claimed for a file about to be made (whose device and inode are not known
// yet), or holds a file.
constexpr int kSlotFree = 0;
constexpr int kSlotClaimed = 1;
constexpr int kSlotUsed = 2;
constexpr int kMostFilesInProgress = 256;
constinit FileInProgressSlot g_filesInProgress[kMostFilesInProgress];
// How many files this process has begun: a clean-up that saw it change while it looked at a
// file of this process's leaves the file.
constinit std::atomic<std::uint64_t> g_filesBegun{0};

// The names of the temporary files of the user's work (HoldWorkFile): a slot is free, being
// given a name, or holds one.
constexpr int kMostWorkFiles = 16;
struct WorkFileSlot {
    std::atomic<int> state{0};
    std::atomic<long> owner{0};
    std::atomic<std::uint64_t> device{0};
    std::atomic<std::uint64_t> inode{0};
    char path[PATH_MAX]{};
};
constinit WorkFileSlot g_workFiles[kMostWorkFiles];

// The rule for the temporary files left behind of some names (SetLeftoverRule).
constinit std::atomic<bool (*)(const std::string&)> g_leftoverNames{nullptr};
constinit std::atomic<e_Leftover (*)(const fs::path&)> g_leftoverJudge{nullptr};

// Whether the file may be one this process is writing: a slot holds it, or a slot is claimed for
// a file being made (which may be this one, already on the disk). A slot freed and claimed again
// while it is read may give a mix of two files' numbers: that can only keep a file longer, since
// the slot of a file in progress does not change while the file is there.
bool MayBeInProgress(FileId file) {
    for (const FileInProgressSlot& slot : g_filesInProgress) {
        const int state = slot.state.load(std::memory_order_acquire);
        if (state == kSlotClaimed) return true;
        if (state == kSlotUsed && slot.device.load(std::memory_order_relaxed) == file.first &&
            slot.inode.load(std::memory_order_relaxed) == file.second)
            return true;
    }
    return false;
}

// A 32-bit FNV-1a code of the text.
std::uint32_t Hash(const std::string& text) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
    return hash;
}

std::string ShortName(const std::string& name, std::size_t longest = kLongestName) {
    if (name.size() <= longest) return name;
    const std::uint32_t hash = Hash(name);
    std::size_t keep = longest - 9;
    // Not in the middle of a character.
    while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(hash));
    return name.substr(0, keep) + "~" + hex;
}

// The program a process runs, by the name of its file, without the mark of a replaced file.
std::string ProgramOf(const std::string& process) {
    std::error_code ec;
    std::string exe = fs::read_symlink("/proc/" + process + "/exe", ec).filename().string();
    if (ec) return {};
    const std::string replaced = " (deleted)";
    if (exe.ends_with(replaced)) exe.resize(exe.size() - replaced.size());
    return exe;
}

// The first line of a small file; empty when it cannot be read.
std::string FirstLineOf(const char* file) {
    char text[256];
    const int fd = ::open(file, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    const ssize_t n = ::read(fd, text, sizeof text);
    ::close(fd);
    if (n <= 0) return {};
    const std::string line(text, static_cast<std::size_t>(n));
    return line.substr(0, line.find('\n'));
}

// A writer as a file in progress names it: "PID", "PID-N" (the process's second file of the same
// name at once), each followed by "@MACHINE" where the name holds the machine (empty in the older
// form). False for a name of another form.
bool ParseWriter(const std::string& text, long& pid, std::string& machine) {
    const std::size_t at = text.find('@');
    machine = at == std::string::npos ? std::string() : text.substr(at + 1);
    if (at != std::string::npos &&
        (machine.empty() || machine.size() > 16 ||
         machine.find_first_not_of("0123456789abcdef") != std::string::npos))
        return false;
    const std::string number = text.substr(0, at);
    const std::size_t dash = number.find('-');
    const std::string process = number.substr(0, dash);
    const auto allDigits = [](const std::string& digits) {
        return !digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos;
    };
    if (!allDigits(process) || process.size() > 10 ||
        (dash != std::string::npos && !allDigits(number.substr(dash + 1))))
        return false;
    pid = std::stol(process);
    return true;
}

// Whether nothing has touched the file for a day.
bool LooksAbandoned(const fs::path& file) {
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0) return false;
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<std::int64_t>(now.tv_sec) - static_cast<std::int64_t>(st.st_mtim.tv_sec) >
           kAbandonedAfterSeconds;
}

// Whether the temporary file written by pid is no longer being written: its process has ended,
// or the number now belongs to another program. A process this one may not look into counts as
// still writing.
bool IsStale(long pid, const fs::path& file) {
    if (pid == static_cast<long>(::getpid())) {
        // One of this process's is stale where no file of its own in progress is: the name is
        // looked at before and after the table, and no file may be begun meanwhile, so that a
        // file that left the name and another begun under it are never taken for each other.
        const std::uint64_t begun = g_filesBegun.load();
        struct stat before {};
        struct stat after {};
        return ::lstat(file.c_str(), &before) == 0 && !MayBeInProgress(FileIdOf(before)) &&
               ::lstat(file.c_str(), &after) == 0 && FileIdOf(after) == FileIdOf(before) &&
               g_filesBegun.load() == begun;
    }
    if (pid <= 0 || pid > INT32_MAX) return true;
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return true;
    const std::string theirs = ProgramOf(std::to_string(pid));
    return !theirs.empty() && theirs != ProgramOf("self");
}

// Whether the temporary file, whose writer its name gives as writer, is no longer written.
bool IsLeftBehind(const std::string& writer, const fs::path& file, const std::string& machine) {
    long pid = 0;
    std::string itsMachine;
    if (!ParseWriter(writer, pid, itsMachine)) return false;
    if (itsMachine != machine) return LooksAbandoned(file);
    return IsStale(pid, file);
}

// Whether the entry is a temporary file left behind: a regular file (a writer makes no other
// kind; a link or a pipe under such a name is left as it is) no longer written.
bool IsLeftBehindFile(const fs::directory_entry& entry, const std::string& writer,
                      const std::string& machine) {
    std::error_code ec;
    return entry.symlink_status(ec).type() == fs::file_type::regular && !ec &&
           IsLeftBehind(writer, entry.path(), machine);
}

}  // namespace

std::string TemporaryFileName(const std::string& name, long pid, int number) {
    std::string text = "." + ShortName(name) + "." + std::to_string(pid);
    if (number > 1) text += "-" + std::to_string(number);
    return text + "@" + MachineCode() + kTemporarySuffix;
}

std::string MachineCode() {
    // Looked up each time: a child may be in a pid namespace of its own (a container's).
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    std::string machine = FirstLineOf("/etc/machine-id");
    if (machine.empty()) machine = FirstLineOf("/var/lib/dbus/machine-id");
    struct stat ns {};
    ::stat("/proc/self/ns/pid", &ns);
    char code[9];
    std::snprintf(
        code, sizeof code, "%08x",
        static_cast<unsigned>(Hash(std::string(host) + "\n" + machine + "\n" +
                                   std::to_string(ns.st_dev) + ":" + std::to_string(ns.st_ino))));
    return code;
}

bool WriterHasEnded(const std::string& writer, const fs::path& file) {
    long pid = 0;
    std::string machine;
    if (!ParseWriter(writer, pid, machine)) return false;
    if (machine != MachineCode()) return LooksAbandoned(file);
    return pid != static_cast<long>(::getpid()) && IsStale(pid, {});
}

void SetLeftoverRule(bool (*of)(const std::string& name),
                     e_Leftover (*judge)(const fs::path& file)) {
    g_leftoverJudge.store(judge);
    g_leftoverNames.store(of);
}

int RemoveStaleTemporaryFiles(const fs::path& file) {
    std::error_code ec;
    fs::path path = fs::absolute(file, ec);
    if (ec) path = file;
    std::string reason;
    path = FinalTarget(path, reason);
    if (path.empty()) return 0;
    // A long name is shortened as the file's own machine's build named it.
    const std::string prefixes[] = {"." + ShortName(path.filename().string()) + ".",
                                    "." + ShortName(path.filename().string(), kLongestOlderName) +
                                        "."};
    const std::string suffix = kTemporarySuffix;
    const std::string machine = MachineCode();
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    // A name that a rule covers: only a file the rule finds cut goes.
    const auto of = g_leftoverNames.load();
    const auto judge = g_leftoverJudge.load();
    const bool judged = of != nullptr && judge != nullptr && of(path.filename().string());
    int removed = 0;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        for (const std::string& prefix : prefixes) {
            if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) ||
                !name.ends_with(suffix))
                continue;
            const std::string writer =
                name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
            std::error_code removeError;
            if (IsLeftBehindFile(*it, writer, machine) &&
                (!judged || judge(it->path()) == e_Leftover::Cut) &&
                fs::remove(it->path(), removeError))
                ++removed;
            break;
        }
    }
    return removed;
}

void ForEachStaleTemporaryFileIn(const fs::path& folder,
                                 const std::function<bool(const std::string&)>& of,
                                 const std::function<void(const s_LeftBehind&)>& act) {
    const std::string suffix = kTemporarySuffix;
    const std::string machine = MachineCode();
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= 1 + suffix.size() || name[0] != '.' || !name.ends_with(suffix)) continue;
        // ".NAME.PID@MACHINE.dravonet-save" or ".NAME.PID-N@MACHINE.dravonet-save" (without
        // "@MACHINE" in the older form).
        const std::string inner = name.substr(1, name.size() - 1 - suffix.size());
        const std::size_t dot = inner.rfind('.');
        if (dot == std::string::npos || dot == 0) continue;
        if (!of(inner.substr(0, dot)) || !IsLeftBehindFile(*it, inner.substr(dot + 1), machine))
            continue;
        act({it->path(), inner.substr(0, dot), inner.substr(dot + 1)});
    }
}

int RemoveStaleTemporaryFilesIn(const fs::path& folder,
                                const std::function<bool(const std::string&)>& of) {
    int removed = 0;
    // Removed as soon as it is found: a name freed meanwhile may be taken by a new file.
    ForEachStaleTemporaryFileIn(folder, of, [&removed](const s_LeftBehind& left) {
        std::error_code removeError;
        if (fs::remove(left.file, removeError)) ++removed;
    });
    return removed;
}

fs::path FinalTarget(const fs::path& path, std::string& reason) {
    const LinkWalk walk(path, e_LinksFollowed::Anyones);
    if (walk.Error() != ELOOP) return walk.Path();
    reason = std::strerror(ELOOP);
    return {};
}

int ClaimFileInProgress() {
    g_filesBegun.fetch_add(1);
    for (int i = 0; i < kMostFilesInProgress; ++i) {
        int expected = kSlotFree;
        if (g_filesInProgress[i].state.compare_exchange_strong(expected, kSlotClaimed)) return i;
    }
    return -1;
}

void HoldFileInProgress(int slot, FileId file) {
    // Claimed while its numbers change, so that a clean-up meanwhile keeps every file.
    g_filesInProgress[slot].state.store(kSlotClaimed, std::memory_order_relaxed);
    g_filesInProgress[slot].device.store(file.first, std::memory_order_relaxed);
    g_filesInProgress[slot].inode.store(file.second, std::memory_order_relaxed);
    g_filesInProgress[slot].state.store(kSlotUsed, std::memory_order_release);
}

void FreeFileInProgress(int slot) {
    if (slot >= 0) g_filesInProgress[slot].state.store(kSlotFree, std::memory_order_release);
}

int HoldWorkFile(const char* path, FileId file) {
    const std::size_t length = std::strlen(path);
    if (length >= PATH_MAX) return -1;
    for (int i = 0; i < kMostWorkFiles; ++i) {
        WorkFileSlot& slot = g_workFiles[i];
        int expected = kSlotFree;
        if (!slot.state.compare_exchange_strong(expected, kSlotClaimed)) continue;
        std::memcpy(slot.path, path, length + 1);
        slot.owner.store(static_cast<long>(::getpid()), std::memory_order_relaxed);
        slot.device.store(file.first, std::memory_order_relaxed);
        slot.inode.store(file.second, std::memory_order_relaxed);
        slot.state.store(kSlotUsed, std::memory_order_release);
        return i;
    }
    return -1;
}

void FreeWorkFile(int slot) {
    if (slot >= 0 && slot < kMostWorkFiles)
        g_workFiles[slot].state.store(kSlotFree, std::memory_order_release);
}

void RemoveWorkFilesInProgress() {
    const long self = static_cast<long>(::getpid());
    for (WorkFileSlot& slot : g_workFiles) {
        // Claimed while it is looked at, so that its writer does not give the slot another name
        // meanwhile; a slot freed or being named now is passed over.
        int expected = kSlotUsed;
        if (!slot.state.compare_exchange_strong(expected, kSlotClaimed)) continue;
        // Only the very file under its name: another put there since stays.
        struct stat st {};
        if (slot.owner.load(std::memory_order_relaxed) == self && ::lstat(slot.path, &st) == 0 &&
            S_ISREG(st.st_mode) && FileIdOf(st).first == slot.device.load() &&
            FileIdOf(st).second == slot.inode.load())
            ::unlink(slot.path);
        expected = kSlotClaimed;
        slot.state.compare_exchange_strong(expected, kSlotUsed);
    }
}

}  // namespace platform
