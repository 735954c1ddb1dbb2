#include "platform/ending_state.h"
#include "platform/ini_profile.h"
#include "support/interposed_file_calls.h"
#include "support/run_as_user.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using testsupport::ReadFile;
using testsupport::WriteFile;

TEST(IniProfile, ReadsSectionsAndKeysAsWrittenAndKeepsDefaultsForMissingOrEmptyKeys) {
    testsupport::TempDir dir;
    const auto file = dir.Path() / "dravonet.ini";
    WriteFile(file, "; settings\r\n"
                    "[Settings]\r\n"
                    "Default Directory = /home/user/slopes \r\n"
                    "Units Type=2\r\n"
                    "Empty Key=\r\n"
                    "\r\n"
                    "[Recent File List]\r\n"
                    "File1=/data/a.preinput-kliven\r\n"
                    "File2=/data/b=c.preinput-kliven");
    platform::IniProfile profile(file);
    EXPECT_EQ(profile.GetString("Settings", "Default Directory"), "/home/user/slopes");
    EXPECT_EQ(profile.GetString("settings", "default directory"), "/home/user/slopes");
    EXPECT_EQ(profile.GetInt("Settings", "Units Type"), 2);
    EXPECT_FALSE(profile.GetString("Settings", "Empty Key"));
    EXPECT_FALSE(profile.GetString("Settings", "Missing"));
    EXPECT_FALSE(profile.GetString("Nowhere", "Units Type"));
    EXPECT_EQ(profile.GetString("Recent File List", "File2"), "/data/b=c.preinput-kliven");
}

TEST(IniProfile, WritesChangesBackKeepingOrderAndComments) {
    testsupport::TempDir dir;
    const auto file = dir.Path() / "sub" / "dravonet.ini";
    std::filesystem::create_directories(file.parent_path());
    WriteFile(file, "; settings\n[Settings]\nUnits Type=2\n\n[Other]\nA=1\n");
    {
        platform::IniProfile profile(file);
        profile.SetInt("Settings", "Units Type", 1);
        profile.SetString("Settings", "Default Directory", "/tmp/x");
        profile.SetDouble("Constants", "Unit Weight of Water", 9.81);
        ASSERT_TRUE(profile.Flush());
    }
    EXPECT_EQ(ReadFile(file),
              "; settings\n[Settings]\nUnits Type=1\nDefault Directory=/tmp/x\n\n[Other]\nA=1\n"
              "[Constants]\nUnit Weight of Water=9.81\n");
    platform::IniProfile again(file);
    EXPECT_EQ(again.GetDouble("Constants", "Unit Weight of Water"), 9.81);
}

// Two instances of the program share the file: each writes only the keys it set, into what
// the file holds at that moment, so neither puts back its stale copy of the other's keys.
TEST(IniProfile, AWriteKeepsTheKeysAnotherInstanceWroteMeanwhile) {
    testsupport::TempDir dir;
    const auto file = dir.Path() / "dravonet.ini";
    WriteFile(file, "[Settings]\nUnits Type=1\nGrid=5\n[Recent File List]\nFile1=/a\n");
    platform::IniProfile first(file);
    platform::IniProfile second(file);

    second.SetString("Recovery", "File", "/data/b.recovery.preinput-kliven");
    second.SetString("Settings", "Units Type", "2");
    second.SetString("Settings", "Grid", "5");  // the value it holds: not a change
    ASSERT_TRUE(second.Flush());

    first.SetString("Recent File List", "File1", "/c");
    first.SetString("Settings", "Grid", "7");
    ASSERT_TRUE(first.Flush());
    EXPECT_EQ(ReadFile(file), "[Settings]\nUnits Type=2\nGrid=7\n[Recent File List]\nFile1=/c\n"
                              "[Recovery]\nFile=/data/b.recovery.preinput-kliven\n");
    // Its own copy now holds what was merged; with nothing more set, nothing more is written.
    EXPECT_EQ(first.GetString("Recovery", "File"), "/data/b.recovery.preinput-kliven");
    WriteFile(file, "[Settings]\nUnits Type=3\n");
    ASSERT_TRUE(first.Flush());
    EXPECT_EQ(ReadFile(file), "[Settings]\nUnits Type=3\n");

    // A failed write keeps the change pending for the next one.
    second.SetString("Settings", "Grid", "9");
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);  // a folder in the file's place
    EXPECT_FALSE(second.Flush());
    std::filesystem::remove(file);
    ASSERT_TRUE(second.Flush());
    EXPECT_EQ(ReadFile(file), "[Settings]\nGrid=9\n");
}

// Two instances add to one list (the recent files): the one written last puts what it added in
// front of what the other wrote, instead of putting back its own copy of the whole list.
TEST(IniProfile, AListKeepsTheEntriesAnotherInstanceAddedMeanwhile) {
    testsupport::TempDir dir;
    const auto file = dir.Path() / "dravonet.ini";
    WriteFile(file, "[Recent File List]\nFile1=/old1\nFile2=/old2\nFile3=/shared\n");
    platform::IniProfile first(file);
    platform::IniProfile second(file);
    const auto list = [](const platform::IniProfile& profile) {
        std::string text;
        for (int i = 1; i <= 4; ++i)
            text +=
                profile.GetString("Recent File List", "File" + std::to_string(i)).value_or("-") +
                " ";
        return text;
    };

    first.AddToList("Recent File List", "File", 4, "/a");
    first.AddToList("Recent File List", "File", 4, "/shared");
    second.AddToList("Recent File List", "File", 4, "/c");
    second.AddToList("Recent File List", "File", 4, "/d");
    EXPECT_EQ(list(first), "/shared /a /old1 /old2 ");
    EXPECT_EQ(list(second), "/d /c /old1 /old2 ");
    ASSERT_TRUE(second.Flush());
    ASSERT_TRUE(first.Flush());  // exits last
    EXPECT_EQ(ReadFile(file), "[Recent File List]\nFile1=/shared\nFile2=/a\nFile3=/d\n"
                              "File4=/c\n");
    EXPECT_EQ(list(first), "/shared /a /d /c ");
    // What was added is written once: a later write puts nothing back in front.
    second.AddToList("Recent File List", "File", 4, "/e");
    ASSERT_TRUE(second.Flush());
    ASSERT_TRUE(first.Flush());
    EXPECT_EQ(ReadFile(file), "[Recent File List]\nFile1=/e\nFile2=/shared\nFile3=/a\n"
                              "File4=/d\n");
}

TEST(IniProfile, AFailedWriteIsReportedAndLeavesTheOldFileWhole) {
    testsupport::TempDir dir;
    const auto missing = dir.Path() / "nofile.ini";
    platform::IniProfile fresh(missing);
    EXPECT_FALSE(fresh.GetString("Settings", "Units Type"));
    EXPECT_TRUE(fresh.Flush());  // nothing changed, nothing written
    EXPECT_FALSE(std::filesystem::exists(missing));

    // The folder of the profile is a plain file: nothing can be written there.
    WriteFile(dir.Path() / "blocker", "x");
    platform::IniProfile blocked(dir.Path() / "blocker" / "dravonet.ini");
    blocked.SetString("Settings", "Units Type", "1");
    EXPECT_FALSE(blocked.Flush());
    EXPECT_EQ(blocked.FlushFailure(), "Not a directory");
    EXPECT_EQ(ReadFile(dir.Path() / "blocker"), "x");
}

// What a profile on FILE makes of it: whether a key was read, why the file was refused, then
// whether a key set after it was written, and why not: "empty|REFUSED|refused|FAILURE".
std::string ReadSetAndFlush(const std::filesystem::path& file) {
    platform::IniProfile profile(file);
    const bool empty = !profile.GetString("Settings", "Units Type");
    profile.SetString("Settings", "Units Type", "2");
    const bool written = profile.Flush();
    return (empty ? "empty|" : "read|") + profile.Refused() +
           (written ? "|written|" : "|refused|") + profile.FlushFailure();
}

// Regression: a settings file that was a named pipe held the start for good (its opening waited
// for a writer, and the program never got to its window), and one linked to /dev/zero was read
// without end. A name that is not a regular file is neither read nor written over: the profile
// starts empty (the defaults), stderr says why, and a write says why it is refused. Each case
// runs in a child process that an alarm ends after half a minute (the case takes milliseconds,
// busy cores and the sanitizers no more than a second or two), so that a fault fails the test
// rather than holding it.
TEST(IniProfile, ANameThatIsNotARegularFileIsRefusedAtOnce) {
    testsupport::TempDir dir;
    const auto pipe = dir.Path() / "pipe.ini";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const auto zero = dir.Path() / "zero.ini";
    std::filesystem::create_symlink("/dev/zero", zero);
    const auto folder = dir.Path() / "folder.ini";
    std::filesystem::create_directory(folder);
    const struct {
        std::filesystem::path file;
        std::string what;
        std::filesystem::file_type type;  // the name's own kind, kept
    } cases[] = {
        {pipe, "It is a named pipe (FIFO), not a regular file.", std::filesystem::file_type::fifo},
        {zero, "It is a device, not a regular file.", std::filesystem::file_type::symlink},
        {folder, "It is a folder, not a regular file.", std::filesystem::file_type::directory},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const auto log = dir.Path() / "stderr";
        const auto outcome = dir.Path() / "outcome";
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::alarm(30);
            const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(fd, 2);
            WriteFile(outcome, ReadSetAndFlush(c.file));
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_EQ(ReadFile(outcome), "empty|" + c.what + "|refused|" + c.what);
        EXPECT_EQ(ReadFile(log), "dravonet: the settings file " + c.file.string() +
                                     " is not read: " + c.what + "  The defaults are used.\n");
        EXPECT_EQ(std::filesystem::symlink_status(c.file).type(), c.type);
    }
}

// Regression: a settings file of the user's own with mode 0200 was read as empty without a word,
// and the next write replaced it with the session's keys alone (the recent files and every other
// key gone). A file that is there but cannot be read, for want of permission or by an error of
// the disk, is neither read nor written over: the profile starts empty, stderr says why, and a
// write says why it is refused. Run as an ordinary user: root may read any file. In a folder of
// /tmp, which that user may enter whatever folder TMPDIR names.
TEST(IniProfile, AFileThatCannotBeReadIsNeitherReadNorWrittenOver) {
    testsupport::UserFolder dir;
    const std::string kept = "[Settings]\nUnits Type=1\n[Recent File List]\nFile1=/a\n";
    const auto unreadable = dir.Path() / "mode-0200.ini";
    WriteFile(unreadable, kept);
    const auto shut = dir.Path() / "shut" / "dravonet.ini";  // its folder cannot be searched
    std::filesystem::create_directory(shut.parent_path());
    WriteFile(shut, kept);
    const auto failing = dir.Path() / "failing.ini";  // a read at its start fails with EIO
    std::filesystem::create_symlink("/proc/self/mem", failing);
    testsupport::GiveToUser(dir.Path());
    ::chmod(unreadable.c_str(), 0200);
    ::chmod(shut.parent_path().c_str(), 0600);
    const struct {
        std::filesystem::path file;
        std::string why;
    } cases[] = {
        {unreadable, "Permission denied"},
        {shut, "Permission denied"},
        {failing, "Input/output error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const auto result = testsupport::RunAsUser([&] {
            ::prctl(PR_SET_DUMPABLE, 1);  // its own /proc/self/mem stays its own
            const auto log = dir.Path() / "stderr";
            const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(fd, 2);
            const std::string outcome = ReadSetAndFlush(c.file);  // before its stderr is read
            return outcome + "|" + ReadFile(log);
        });
        if (!result) GTEST_SKIP() << "the rights of an ordinary user could not be taken";
        EXPECT_EQ(*result, "empty|" + c.why + ".|refused|it could not be read: " + c.why +
                               "|dravonet: the settings file " + c.file.string() +
                               " is not read: " + c.why + ".  The defaults are used.\n");
    }
    ::chmod(unreadable.c_str(), 0600);
    ::chmod(shut.parent_path().c_str(), 0700);
    EXPECT_EQ(ReadFile(unreadable), kept);
    EXPECT_EQ(ReadFile(shut), kept);
    EXPECT_TRUE(std::filesystem::is_symlink(failing));
}

// A settings file kept elsewhere and linked into the configuration folder stays linked, and a
// private one stays private.
TEST(IniProfile, AFileReachedThroughALinkStaysLinkedAndKeepsItsMode) {
    testsupport::TempDir dir;
    const auto kept = dir.Path() / "dotfiles" / "dravonet.ini";
    const auto link = dir.Path() / "config" / "dravonet.ini";
    std::filesystem::create_directories(kept.parent_path());
    std::filesystem::create_directories(link.parent_path());
    WriteFile(kept, "[Settings]\nUnits Type=2\n");
    std::filesystem::permissions(kept, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::owner_write);
    std::filesystem::create_symlink("../dotfiles/dravonet.ini", link);
    platform::IniProfile profile(link);
    profile.SetInt("Settings", "Units Type", 1);
    ASSERT_TRUE(profile.Flush());
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadFile(kept), "[Settings]\nUnits Type=1\n");
    EXPECT_EQ(std::filesystem::status(kept).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// The settings are written at the program's close and may list the recovery file of an ending:
// they are written also once the ending writes, when a save of the work no longer is.
TEST(IniProfile, TheSettingsAreWrittenOnceTheEndingWrites) {
    testsupport::TempDir dir;
    const auto file = dir.Path() / "dravonet.ini";
    WriteFile(file, "[Settings]\nUnits Type=2\n");
    platform::IniProfile profile(file);
    profile.SetInt("Settings", "Units Type", 1);
    platform::TakeEndingWriting(true);
    const bool flushed = profile.Flush();
    platform::ResetEnding();
    EXPECT_TRUE(flushed) << profile.FlushFailure();
    EXPECT_EQ(ReadFile(file), "[Settings]\nUnits Type=1\n");
}

// The lock file beside the settings held as another instance holds it while it writes them: its
// own descriptor, locked; let go when the object goes.
class HeldSettingsLock {
public:
    explicit HeldSettingsLock(const std::filesystem::path& settings)
        : fd_(::open((settings.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        EXPECT_GE(fd_, 0);
        EXPECT_EQ(::flock(fd_, LOCK_EX | LOCK_NB), 0);
    }
    ~HeldSettingsLock() { LetGo(); }
    HeldSettingsLock(const HeldSettingsLock&) = delete;
    HeldSettingsLock& operator=(const HeldSettingsLock&) = delete;
    void LetGo() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

// The shortest wait for the lock, for the tests' time.
class ShortLockWait {
public:
    explicit ShortLockWait(int milliseconds) { platform::IniProfile::SetLockWait(milliseconds); }
    ~ShortLockWait() { platform::IniProfile::SetLockWait(2500); }
    ShortLockWait(const ShortLockWait&) = delete;
    ShortLockWait& operator=(const ShortLockWait&) = delete;
};

// Regression: two instances ended together (a logout) each read the file, put their recent file
// in and wrote it back, and the last to put its file in place dropped what the other had written
// in between. A write waits while another instance holds the lock file, and reads the file only
// once it has the lock: what the holder wrote meanwhile stays.
TEST(IniProfile, AWriteWaitsForTheLockAndKeepsWhatItsHolderWrote) {
    testsupport::TempDir dir;
    const auto file = dir.Path() / "dravonet.ini";
    WriteFile(file, "[Recent File List]\nFile1=/a\n");
    platform::IniProfile profile(file);
    profile.AddToList("Recent File List", "File", 4, "/mine");
    auto held = std::make_unique<HeldSettingsLock>(file);
    const auto started = std::chrono::steady_clock::now();
    std::future<bool> flushed =
        std::async(std::launch::async, [&profile] { return profile.Flush(); });
    EXPECT_EQ(flushed.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
    // The holder's write, put in place before it lets the lock go.
    WriteFile(file, "[Recent File List]\nFile1=/theirs\nFile2=/a\n");
    held.reset();
    ASSERT_TRUE(flushed.get()) << profile.FlushFailure();
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(300));
    EXPECT_EQ(ReadFile(file), "[Recent File List]\nFile1=/mine\nFile2=/theirs\nFile3=/a\nFile4=\n");
    EXPECT_EQ(profile.FlushNote(), "");
    EXPECT_EQ(std::filesystem::status(dir.Path() / "dravonet.ini.lock").permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// A lock not had in time (an instance that hangs holding it), one the file system refuses (a
// share without locks), or a lock file's name that holds a link (never followed: to a file of
// the user's, or to none) or a folder: the settings are written all the same, and the note says
// why, a refusal once in the run.
TEST(IniProfile, ALockNotHadInTimeOrRefusedLeavesTheSettingsWrittenAndSaysSo) {
    const ShortLockWait wait(300);
    testsupport::TempDir dir;
    const auto file = dir.Path() / "dravonet.ini";
    const std::string lock = file.string() + ".lock";
    const auto victim = dir.Path() / "notes.txt";
    const struct {
        const char* name;
        std::function<void()> make;  // what is at the lock file's name, or holds it
        bool refused;                // said once only
        std::string said;
    } cases[] = {
        {"held",
         {},
         false,
         "the settings were written without their lock: another instance held " + lock +
             " for 0.3 seconds."},
        {"refused",
         {},
         true,
         "the settings were written without their lock: the file system refuses to lock " + lock +
             " (No locks available)."},
        {"link to a file", [&] { std::filesystem::create_symlink(victim, lock); }, true,
         "the settings were written without their lock: " + lock +
             ": it is a symbolic link, not a regular file."},
        {"link to nothing",
         [&] { std::filesystem::create_symlink(dir.Path() / "made-through-the-link", lock); }, true,
         "the settings were written without their lock: " + lock +
             ": it is a symbolic link, not a regular file."},
        {"folder", [&] { std::filesystem::create_directory(lock); }, true,
         "the settings were written without their lock: " + lock +
             ": it is a folder, not a regular file."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(lock);
        WriteFile(file, "[Settings]\nUnits Type=2\n");
        WriteFile(victim, "the user's own");
        ::chmod(victim.c_str(), 0644);
        if (c.make) c.make();
        std::unique_ptr<HeldSettingsLock> held;
        if (std::string(c.name) == "held") held = std::make_unique<HeldSettingsLock>(file);
        testsupport::InterposedFileCalls calls;
        if (c.refused && !c.make) calls.RefuseFlock(ENOLCK);
        platform::IniProfile profile(file);
        for (const int units : {1, 3}) {
            profile.SetInt("Settings", "Units Type", units);
            const auto started = std::chrono::steady_clock::now();
            ASSERT_TRUE(profile.Flush()) << profile.FlushFailure();
            const auto took = std::chrono::steady_clock::now() - started;
            EXPECT_EQ(ReadFile(file), "[Settings]\nUnits Type=" + std::to_string(units) + "\n");
            EXPECT_EQ(profile.FlushNote(), units == 1 || !c.refused ? c.said : "");
            if (!c.refused) {
                EXPECT_GE(took, std::chrono::milliseconds(300));
            }
            EXPECT_LT(took, std::chrono::seconds(5));
        }
        EXPECT_EQ(ReadFile(victim), "the user's own");
        EXPECT_EQ(std::filesystem::status(victim).permissions(),
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                      std::filesystem::perms::group_read | std::filesystem::perms::others_read);
        EXPECT_FALSE(std::filesystem::exists(dir.Path() / "made-through-the-link"));
    }
}

TEST(IniProfile, DefaultFileIsInTheUsersConfigFolder) {
    const auto file = platform::IniProfile::DefaultFile();
    EXPECT_EQ(file.filename(), "dravonet.ini");
    EXPECT_EQ(file.parent_path().filename(), "dravonet");
}

}  // namespace
