/*
 * Keeps an INI file's settings in memory and writes changes back by merging them into what the
 * file holds at that moment. ReadFile parses the text into a preamble and sections of entries,
 * which GetString searches. SetString and AddToList change those entries at once and also record
 * the change as pending. Flush takes the lock, reads the file again, replays the pending records
 * on it and commits the result as a new file. The pending records are cleared only by a commit or
 * by Reload.
 */
#include "platform/ini_profile.h"

#include "platform/regular_file.h"
#include "platform/safe_output_file.h"
#include "platform/user_folders.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Only A to Z are folded, whatever the locale; bytes of non-ASCII letters must match exactly.
bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) {
            return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// One value for all profiles of the process. Lock reads it once per call, so a change does not
// affect a wait already under way.
std::atomic<int> lockWaitMilliseconds{2500};

long MillisecondsSince(const timespec& start) {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    // The nanosecond part may be negative and then corrects the seconds: from 1.9 s to 2.1 s gives
    // 1000 - 800 = 200.
    return (now.tv_sec - start.tv_sec) * 1000L + (now.tv_nsec - start.tv_nsec) / 1000000L;
}

// "2.5 seconds", "1 second".
std::string SecondsText(int milliseconds) {
    return ProfileNumberText(milliseconds / 1000.0) +
           (milliseconds == 1000 ? " second" : " seconds");
}

// Closes the lock file's descriptor, and so lets its lock go, when the write is done.
class HeldLock {
public:
    explicit HeldLock(int fd) : fd_(fd) {}
    ~HeldLock() {
        // Lock answers -1 when the write goes on without a lock, and there is nothing to close
        // then.
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same descriptor twice, the second time perhaps one that another open
    // had been given meanwhile.
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

private:
    int fd_;
};

constexpr const char* kUnlocked = "the settings were written without their lock: ";

}  // namespace

void IniProfile::SetLockWait(int milliseconds) { lockWaitMilliseconds = milliseconds; }

IniProfile::IniProfile(std::filesystem::path file) : file_(std::move(file)) { Reload(); }

std::filesystem::path IniProfile::DefaultFile() {
    // A variable that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "dravonet" / "dravonet.ini";
    if (const std::filesystem::path home = HomeFolder(); !home.empty())
        return home / ".config" / "dravonet" / "dravonet.ini";
    const std::filesystem::path folder = MakeLastPrivateFolder();
    // An empty folder is answered as it is: joined with the name it would give a relative path,
    // and the settings would land in the current folder.
    return folder.empty() ? folder : folder / "dravonet.ini";
}

void IniProfile::Reload() {
    changes_.clear();
    listAdditions_.clear();
    if (!ReadFile()) {
        // A failed ReadFile keeps the entries held before, so they are dropped here; otherwise a
        // Reload would go on answering old values instead of the defaults.
        preamble_.clear();
        sections_.clear();
        std::fprintf(stderr,
                     "dravonet: the settings file %s is not read: %s  The defaults are used.\n",
                     file_.c_str(), refused_.c_str());
    }
}

bool IniProfile::ReadFile() {
    refused_.clear();
    unreadable_.clear();
    if (file_.empty()) {
        preamble_.clear();
        sections_.clear();
        return true;
    }
    // A pipe would wait for a writer, a device such as /dev/zero never end.
    const int fd = OpenRegularFileDescriptor(file_, &refused_);
    if (fd < 0) {
        // When no refusal was given, errno decides, so nothing may run between the open and this
        // test. ENOENT and ENOTDIR (a part of the path is not a folder) mean a missing file; other
        // errors mean one that must not be written over.
        if (!refused_.empty()) return false;
        if (errno != ENOENT && errno != ENOTDIR) {
            unreadable_ = std::strerror(errno);
            refused_ = unreadable_ + ".";
            return false;
        }
        // Missing: an empty profile.
        preamble_.clear();
        sections_.clear();
        return true;
    }
    // A file that cannot be read whole holds settings of the user's own that a write would lose.
    std::string text;
    char chunk[1 << 14];
    for (ssize_t n = 0; (n = ::read(fd, chunk, sizeof chunk)) != 0;) {
        // A signal that interrupts the read is no failure; the same chunk is asked for again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            unreadable_ = std::strerror(errno);
            refused_ = unreadable_ + ".";
            ::close(fd);
            return false;
        }
        text.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
    // The old entries go only now that the whole text is in memory, so a read error above leaves
    // them as they were. Flush relies on this when it gives up.
    preamble_.clear();
    sections_.clear();
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // A CRLF file is read without its '\r', and Flush writes it back with '\n' alone.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string trimmed = Trim(line);
        // Blanks are trimmed outside the brackets only: "[ View ]" is named " View " and is not
        // found as "View".
        if (trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']') {
            sections_.push_back({trimmed.substr(1, trimmed.size() - 2), {}});
            continue;
        }
        Entry entry;
        entry.raw = line;
        const auto equals = line.find('=');
        // The first '=' splits the line, so "Path = a=b" gives the key "Path" and the value "a=b".
        // Lines that get no key live on through raw alone.
        if (equals != std::string::npos && !trimmed.empty() && trimmed.front() != ';' &&
            trimmed.front() != '#') {
            entry.key = Trim(line.substr(0, equals));
            entry.value = Trim(line.substr(equals + 1));
        }
        (sections_.empty() ? preamble_ : sections_.back().entries).push_back(std::move(entry));
    }
    return true;
}

// The first section of that name wins. A second one is still written back, but its keys are not
// looked up.
const IniProfile::Section* IniProfile::FindSection(const std::string& name) const {
    for (const auto& s : sections_)
        if (SameName(s.name, name)) return &s;
    return nullptr;
}

IniProfile::Section* IniProfile::FindSection(const std::string& name) {
    for (auto& s : sections_)
        if (SameName(s.name, name)) return &s;
    return nullptr;
}

// The first entry with the key decides: when its value is empty the answer is nothing, even if the
// same key follows later with a value.
std::optional<std::string> IniProfile::GetString(const std::string& section,
                                                 const std::string& key) const {
    const Section* s = FindSection(section);
    if (!s) return std::nullopt;
    for (const auto& e : s->entries)
        if (!e.key.empty() && SameName(e.key, key)) {
            if (e.value.empty()) return std::nullopt;
            return e.value;
        }
    return std::nullopt;
}

void IniProfile::SetString(const std::string& section, const std::string& key,
                           const std::string& value) {
    // A value is one line.
    std::string clean = value;
    for (char& c : clean)
        if (c == '\n' || c == '\r') c = ' ';
    // A value already held is not recorded as a change. If it were, the next Flush would put it
    // over a newer value that another instance wrote to the file.
    const Section* s = FindSection(section);
    if (s)
        for (const auto& e : s->entries)
            if (!e.key.empty() && SameName(e.key, key) && e.value == clean) return;
    Put(section, key, clean);
    // A key set again replaces its pending value: setting 1, 2 and 3 leaves one change holding 3.
    for (Change& c : changes_)
        if (SameName(c.section, section) && SameName(c.key, key)) {
            c.value = clean;
            return;
        }
    changes_.push_back({section, key, clean});
}

void IniProfile::Put(const std::string& section, const std::string& key, const std::string& value) {
    Section* s = FindSection(section);
    if (!s) {
        // Adding a section may move the others in memory, so the pointer is taken after the
        // push_back. Pointers from an earlier FindSection are no longer valid then.
        sections_.push_back({section, {}});
        s = &sections_.back();
    }
    for (auto& e : s->entries)
        if (!e.key.empty() && SameName(e.key, key)) {
            // The key keeps the spelling it has in the file. raw is left stale, which does no harm
            // because entries with a key are written from key and value.
            e.value = value;
            return;
        }
    // New keys go after the last key of the section (before trailing blank lines).
    auto at = s->entries.end();
    // A comment line ends the step back: after "a=1", "; note" and a blank line, the new key goes
    // between the note and the blank.
    while (at != s->entries.begin() && std::prev(at)->key.empty() &&
           Trim(std::prev(at)->raw).empty())
        --at;
    s->entries.insert(at, Entry{key, value, {}});
}

void IniProfile::AddToList(const std::string& section, const std::string& prefix, int length,
                           const std::string& value) {
    // The addition itself is recorded, not the keys it yields now, because Flush must work them
    // out again from the list the file holds by then.
    listAdditions_.push_back({section, prefix, length, value});
    PutFirst(listAdditions_.back());
}

void IniProfile::PutFirst(const ListAddition& addition) {
    // The keys go through Put and not SetString. Recorded in changes_, they would overwrite at the
    // next Flush a list that another instance had written.
    for (const auto& [key, text] :
         ListWithFirst(addition.section, addition.prefix, addition.length, addition.value))
        Put(addition.section, key, text);
}

void IniProfile::NoteUnlocked(const std::string& why, bool refusal) {
    // The note stays empty on a repeated refusal, since Flush cleared it. A wait that ran out is
    // noted each time.
    if (refusal && refusalNoted_) return;
    refusalNoted_ = refusalNoted_ || refusal;
    flushNote_ = kUnlocked + why;
}

int IniProfile::Lock() {
    // The lock sits on a file of its own because each write puts a new settings file in place; a
    // lock on the old one would not hold back an instance that opens the new one.
    const std::string lock = file_.string() + ".lock";
    // Not through a link (to a file of the user's, say), and not waiting on a pipe.
    const int fd =
        ::open(lock.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    struct stat status {};
    if (fd < 0) {
        // errno is saved before lstat can change it. lstat looks at the name itself, so a link
        // refused by O_NOFOLLOW is reported as what it is.
        const int error = errno;
        if (::lstat(lock.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
            NoteUnlocked(lock + ": " + NotRegularWords(status.st_mode) + ".", true);
        else
            NoteUnlocked(lock + " could not be made (" + std::strerror(error) + ").", true);
        return -1;
    }
    // A pipe can be opened without an error, so the kind is checked on the descriptor, which a
    // later change of the name cannot affect.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        NoteUnlocked(lock + ": " + NotRegularWords(status.st_mode) + ".", true);
        ::close(fd);
        return -1;
    }
    // The monotonic clock keeps the wait's length right when the system time is set meanwhile.
    timespec start{};
    ::clock_gettime(CLOCK_MONOTONIC, &start);
    const int wait = lockWaitMilliseconds.load();
    for (;;) {
        // A blocking flock could not be given a time limit, so the lock is tried and tried again
        // after 20 ms pauses, about 125 times at most in 2500 ms. One try is made even with a wait
        // of 0.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
        const int error = errno;
        if (error == EINTR) continue;
        // Held by another instance (EACCES: as some network file systems answer).
        if (error != EWOULDBLOCK && error != EACCES) {
            NoteUnlocked("the file system refuses to lock " + lock + " (" + std::strerror(error) +
                             ").",
                         true);
            break;
        }
        if (MillisecondsSince(start) >= wait) {
            NoteUnlocked("another instance held " + lock + " for " + SecondsText(wait) + ".",
                         false);
            break;
        }
        // A signal that comes meanwhile (the ending's watchdog) only cuts a pause short.
        const timespec pause{0, 20L * 1000000L};
        ::nanosleep(&pause, nullptr);
    }
    ::close(fd);
    return -1;
}

bool IniProfile::Flush() {
    flushFailure_.clear();
    flushNote_.clear();
    // With nothing pending the file is neither locked nor touched, nor made if it is missing.
    if (changes_.empty() && listAdditions_.empty()) return true;
    if (file_.empty()) {
        flushFailure_ = "there is no folder of the user's own to keep it in";
        return false;
    }
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    // Another instance does not write the file from now until it is in place.
    const HeldLock lock(Lock());
    // What the file holds now, another instance's keys included, with this one's changes.
    if (!ReadFile()) {
        flushFailure_ = unreadable_.empty() ? refused_ : "it could not be read: " + unreadable_;
        return false;
    }
    // Changes come before list additions, because PutFirst builds on the list as it stands in
    // memory at that point.
    for (const Change& c : changes_) Put(c.section, c.key, c.value);
    for (const ListAddition& addition : listAdditions_) PutFirst(addition);
    std::ostringstream text;
    auto write = [&text](const Entry& e) {
        // Lines without a key go back unchanged, while "Key = 1" comes out as "Key=1".
        if (e.key.empty())
            text << e.raw << '\n';
        else
            text << e.key << '=' << e.value << '\n';
    };
    for (const auto& e : preamble_) write(e);
    for (const auto& s : sections_) {
        text << '[' << s.name << "]\n";
        for (const auto& e : s.entries) write(e);
    }
    Cpp_SafeOutputFile out;
    // The settings are written at the program's close, and may list the recovery file of an
    // ending: never refused as a save is once the ending writes.
    if (!out.Open(file_, {}, Cpp_SafeOutputFile::e_Writer::Ending)) {
        flushFailure_ = out.FailureReason();
        return false;
    }
    const std::string written = text.str();
    if (std::fwrite(written.data(), 1, written.size(), out.File()) != written.size()) {
        flushFailure_ = out.WriteFailureReason();
        if (flushFailure_.empty()) flushFailure_ = "the text could not be written";
        return false;
    }
    // The lock is still held here, until the function returns, so the next instance to get it
    // reads the new file.
    if (!out.Commit()) {
        flushFailure_ = out.FailureReason();
        return false;
    }
    // Each failure above returns before this, so the pending records stay for the next Flush. That
    // one replays them on a fresh reading of the file, not on entries already merged.
    changes_.clear();
    listAdditions_.clear();
    return true;
}

}  // namespace platform
