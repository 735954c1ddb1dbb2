#include "app/ending_home.h"

#include "app/ending_helpers.h"
#include "core/file_io.h"
#include "platform/services.h"
#include "platform/user_folders.h"
#include "platform/whole_write.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace app {

namespace {

// A folder whose file system is asked: the answer (0 while none came, 1 a local disk, 2 a share),
// and when it was asked. Never freed (a helper may still ask it): each is kept in the list of all
// asked, a few at each set-up.
class s_Ask final : public s_EndingJob {
public:
    void Run() override { answer = platform::OnLocalFileSystemAt(folder.c_str()) ? 1 : 2; }

    std::string folder;
    long long since = 0;
    pid_t process = 0;
    std::atomic<int> answer{0};
    s_Ask* before = nullptr;
};

std::atomic<s_Ask*> everyFolderAsked{nullptr};

// The folders asked at the set-up, kept until the next set-up, and those asked since, kept a
// while: long enough for one ending to ask each once, not so long that a folder mounted over
// meanwhile is taken for what it was.
constexpr int kAsks = 8;
constexpr long long kLaterAskMilliseconds = 30000;
std::atomic<s_Ask*> setUpAsks[kAsks] = {};
std::atomic<s_Ask*> laterAsks[kAsks] = {};
std::atomic<unsigned> nextLaterAsk{0};

// A new question about folder, handed to a helper; null when none could be had.
s_Ask* AskAbout(const std::string& folder) {
    auto* ask = new s_Ask;
    ask->folder = folder;
    ask->since = EndingClockMilliseconds();
    ask->process = ::getpid();
    if (!StartJob(ask)) {
        delete ask;
        return nullptr;
    }
    ask->before = everyFolderAsked.load();
    while (!everyFolderAsked.compare_exchange_weak(ask->before, ask)) {}
    return ask;
}

// The question kept about folder, in this process, that is not too old; null when none is.
s_Ask* KeptAsk(const std::string& folder) {
    const pid_t self = ::getpid();
    const long long now = EndingClockMilliseconds();
    for (const auto& slot : setUpAsks)
        if (s_Ask* ask = slot.load();
            ask != nullptr && ask->process == self && ask->folder == folder)
            return ask;
    for (const auto& slot : laterAsks)
        if (s_Ask* ask = slot.load(); ask != nullptr && ask->process == self &&
                                      ask->folder == folder &&
                                      now - ask->since < kLaterAskMilliseconds)
            return ask;
    return nullptr;
}

// The debug file's lines held during the ending, one after the other, each with its line end; what
// did not fit is counted. The lines are one thread's at a time (a place's thread may say one while
// the ending says another).
std::atomic<bool> holdingLines{false};
std::atomic_flag heldLinesBusy = ATOMIC_FLAG_INIT;
char heldLines[std::size_t{1} << 16];
std::size_t heldLength = 0;
unsigned long heldLeftOut = 0;

// Takes the held lines for the calling thread; false when another has held them for long (it
// stopped there: a fault), and the line is then left out.
bool TakeHeldLines() {
    for (int tries = 0; heldLinesBusy.test_and_set(std::memory_order_acquire); ++tries) {
        if (tries >= 1000) return false;
        const timespec pause{0, 100000L};
        ::nanosleep(&pause, nullptr);
    }
    return true;
}

void LetHeldLinesGo() { heldLinesBusy.clear(std::memory_order_release); }

// Writes the lines held to the debug file by one write(2), so that another instance's line
// appended meanwhile cannot land inside them; then a line of those left out, if any.
class s_LinesJob final : public s_EndingJob {
public:
    void Run() override {
        platform::WriteWhole(fd, heldLines, length);
        if (leftOut > 0) {
            char line[160];
            std::snprintf(line, sizeof line,
                          "%lu more lines of the ending were not kept: the memory held for them "
                          "was full.\n",
                          leftOut);
            platform::WriteWhole(fd, line);
        }
    }

    int fd = -1;
    std::size_t length = 0;
    unsigned long leftOut = 0;
};

// Writes the settings as the program's close does: their failure said on stderr, the note of their
// lock in the debug file, after the ending's lines (waited for until deadline).
class s_SettingsJob final : public s_EndingJob {
public:
    void Run() override {
        platform::ProfileService& profile = platform::Services().Profile();
        if (!profile.Flush()) {
            const std::string file = profile.File().string();
            const std::string text = "dravonet: cannot write the settings" +
                                     (file.empty() ? std::string() : " to " + file) + " (" +
                                     profile.FlushFailure() + ")\n";
            platform::WriteWhole(STDERR_FILENO, text.c_str());
        }
        // Written without the lock that another instance held too long, or that the file system
        // refuses: the debug file says so, in one write.
        if (const std::string note = profile.FlushNote(); !note.empty() && fd >= 0) {
            const auto written = [this] {
                return lines == nullptr || lines->state.load() == s_EndingJob::kDone;
            };
            if (WaitForHelper(written, deadline)) platform::WriteWhole(fd, (note + "\n").c_str());
        }
    }

    int fd = -1;
    const s_LinesJob* lines = nullptr;
    long long deadline = 0;
};

// The jobs of the home, one of each per process, made again only while the one before is still
// being done (a home that did not answer the last ending); never freed.
template <typename Job>
Job* FreshJob(Job*& job) {
    const int state = job != nullptr ? job->state.load() : s_EndingJob::kRunning;
    if (state == s_EndingJob::kDone || state == s_EndingJob::kGivenUp)
        job->state.store(s_EndingJob::kWaiting);
    else
        job = new Job;
    return job;
}

s_LinesJob* linesJob = nullptr;
s_SettingsJob* settingsJob = nullptr;

}  // namespace

void KnowTheEndingsFolders() {
    MakeEndingHelpers();
    std::vector<fs::path> folders;
    if (const fs::path data = Cpp_FileIO::ProgramDataFolder(); !data.empty())
        folders.push_back(data);
    for (const fs::path& folder : platform::RecoveryLastFolders()) folders.push_back(folder);
    std::size_t slot = 0;
    for (const fs::path& folder : folders) {
        if (slot == std::size(setUpAsks)) break;
        if (s_Ask* ask = AskAbout(folder.string())) setUpAsks[slot++] = ask;
    }
    for (; slot < std::size(setUpAsks); ++slot) setUpAsks[slot] = nullptr;
}

bool LocalForTheEnding(const fs::path& folder, int atMost) {
    s_Ask* ask = KeptAsk(folder.string());
    if (ask == nullptr) {
        ask = AskAbout(folder.string());
        if (ask == nullptr) return false;
        laterAsks[nextLaterAsk++ % kAsks] = ask;
    }
    WaitForHelper([ask] { return ask->answer.load() != 0; },
                  std::min(ask->since + kLocalityMilliseconds, EndingClockMilliseconds() + atMost));
    return ask->answer.load() == 1;
}

void HoldDebugLines() {
    if (!TakeHeldLines()) return;
    heldLength = 0;
    heldLeftOut = 0;
    holdingLines = true;
    LetHeldLinesGo();
}

bool HeldForTheEnding(const std::string& text) {
    if (!holdingLines.load()) return false;
    if (!TakeHeldLines()) return true;
    // Let go meanwhile: the line goes to the file as any other.
    if (!holdingLines.load()) {
        LetHeldLinesGo();
        return false;
    }
    if (heldLength + text.size() + 1 <= sizeof heldLines) {
        heldLength += text.copy(heldLines + heldLength, text.size());
        heldLines[heldLength++] = '\n';
    } else {
        ++heldLeftOut;
    }
    LetHeldLinesGo();
    return true;
}

void WriteTheHomeAfterTheEnding(bool settings) {
    const long long deadline = EndingClockMilliseconds() + kHomeMilliseconds;
    const int fd = Cpp_FileIO::DebugFileDescriptor();
    std::size_t length = 0;
    unsigned long leftOut = 0;
    if (TakeHeldLines()) {
        holdingLines = false;
        length = heldLength;
        leftOut = heldLeftOut;
        LetHeldLinesGo();
    } else {
        holdingLines = false;
    }
    s_LinesJob* lines = nullptr;
    if (fd >= 0 && (length > 0 || leftOut > 0)) {
        lines = FreshJob(linesJob);
        lines->fd = fd;
        lines->length = length;
        lines->leftOut = leftOut;
        if (!StartJob(lines)) lines->state.store(s_EndingJob::kGivenUp);
    }
    s_SettingsJob* writing = nullptr;
    if (settings) {
        writing = FreshJob(settingsJob);
        writing->fd = fd;
        writing->lines = lines;
        writing->deadline = deadline;
        if (!StartJob(writing)) writing->state.store(s_EndingJob::kGivenUp);
    }
    const auto done = [](const s_EndingJob* job) {
        return job == nullptr || job->state.load() == s_EndingJob::kDone;
    };
    WaitForHelper([&] { return done(lines) && done(writing); }, deadline);
    // Not taken by a helper yet: no helper takes it any more.
    for (s_EndingJob* job : {static_cast<s_EndingJob*>(lines), static_cast<s_EndingJob*>(writing)})
        if (int waiting = s_EndingJob::kWaiting; job != nullptr)
            job->state.compare_exchange_strong(waiting, s_EndingJob::kGivenUp);
    const std::string seconds = std::to_string(kHomeMilliseconds / 1000);
    if (!done(lines))
        platform::WriteWhole(
            STDERR_FILENO,
            ("dravonet: the debug file did not take the ending's lines within " + seconds +
             " seconds (a share that does not answer, or a slow one); the program ends without "
             "them.\n")
                .c_str());
    if (!done(writing))
        platform::WriteWhole(STDERR_FILENO,
                             ("dravonet: the settings were not written within " + seconds +
                              " seconds (a share that does not answer, or a slow one); the "
                              "program ends without them.\n")
                                 .c_str());
}

}  // namespace app
