// The user's folders when the environment does not name them: the home folder comes from the
// password database, and a folder the program makes for itself outside the home folder is the
// user's own (mode 0700); one that someone else owns, or a link, is refused. Run as an ordinary
// user, since root may enter any folder.

#include "core/file_io.h"
#include "platform/ini_profile.h"
#include "platform/user_folders.h"
#include "support/run_as_user.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A uid that the password database does not know.
constexpr unsigned kUnknownId = 54321;

// The variables that name the user's folders, unset (TMPDIR set to the value given) for the
// lifetime of the object; run in the child of RunAsUser, so the test program keeps its own.
void ClearFolderVariables(const fs::path& temporary) {
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
        unsetenv(name);
    setenv("TMPDIR", temporary.c_str(), 1);
}

// How the folder is: "missing", "link", or its owner (the running user's "own" or "other") and
// mode.
std::string Describe(const fs::path& folder) {
    struct stat status {};
    if (::lstat(folder.c_str(), &status) != 0) return "missing";
    if (S_ISLNK(status.st_mode)) return "link";
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(status.st_mode & 07777));
    return std::string(status.st_uid == ::geteuid() ? "own " : "other ") + mode;
}

// A shared temporary folder as the system's is: anyone may make a name in it (mode 1777).
class UserFoldersTest : public ::testing::Test {
protected:
    void SetUp() override { ::chmod(shared.Path().c_str(), 01777); }
    testsupport::TempDir shared;
};

// With HOME unset, the settings and the data folder are in the home folder the password
// database gives, as they are with HOME set to it.
TEST_F(UserFoldersTest, WithHomeUnsetTheHomeFolderComesFromThePasswordDatabase) {
    const auto result = testsupport::RunAsUser([&] {
        const struct passwd* entry = ::getpwuid(::getuid());
        if (entry == nullptr) return std::string("no entry");
        ClearFolderVariables(shared.Path());
        const fs::path home = entry->pw_dir;
        std::string text;
        text += platform::HomeFolder() == home ? "home " : "home? ";
        text += platform::IniProfile::DefaultFile() == home / ".config/dravonet/dravonet.ini"
                    ? "settings "
                    : "settings? " + platform::IniProfile::DefaultFile().string() + " ";
        text += Cpp_FileIO::ProgramDataFolder() == home / ".local/share/dravonet"
                    ? "data"
                    : "data? " + Cpp_FileIO::ProgramDataFolder().string();
        return text + " " + Describe(shared.Path() / "dravonet");
    });
    if (!result) GTEST_SKIP() << "the rights of an ordinary user could not be taken";
    EXPECT_EQ(*result, "home settings data missing");
}

// A user without a home at all keeps the settings and the data in a folder of its own in the
// temporary folder, made with mode 0700; when someone else holds that name (a folder of theirs
// or a link), it is refused: nothing is read from or written there.
TEST_F(UserFoldersTest, WithoutAHomeAPrivateFolderOfTheUsersOwnIsUsedAndAnotherUsersRefused) {
    const fs::path mine = shared.Path() / ("dravonet-" + std::to_string(kUnknownId));
    struct Case {
        const char* name;
        std::function<void()> before;  // as root, what is there first
        std::string expected;
    };
    const Case cases[] = {
        {"nothing there", [] {}, "data settings written own 0700"},
        {"its own folder open to all",
         [&] {
             fs::create_directory(mine);
             ::chmod(mine.c_str(), 0777);
             [[maybe_unused]] int r = ::chown(mine.c_str(), kUnknownId, kUnknownId);
         },
         "data settings written own 0700"},
        {"another user's folder",
         [&] {
             fs::create_directory(mine);
             ::chmod(mine.c_str(), 0777);
         },
         "no data, no settings, not written other 0777"},
        {"a link to another user's folder",
         [&] {
             fs::create_directory(shared.Path() / "theirs");
             ::chmod((shared.Path() / "theirs").c_str(), 0777);
             fs::create_directory_symlink(shared.Path() / "theirs", mine);
         },
         "no data, no settings, not written link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (::geteuid() != 0) GTEST_SKIP() << "another user's folder needs root to make";
        fs::remove_all(mine);
        fs::remove_all(shared.Path() / "theirs");
        c.before();
        const auto result = testsupport::RunAsUser(
            [&] {
                ClearFolderVariables(shared.Path());
                std::string text;
                const fs::path data = Cpp_FileIO::ProgramDataFolder();
                text += data == mine ? "data" : data.empty() ? "no data" : "data? " + data.string();
                const fs::path settings = platform::IniProfile::DefaultFile();
                text += settings == mine / "dravonet.ini" ? " settings"
                        : settings.empty()                ? ", no settings"
                                                          : " settings? " + settings.string();
                platform::IniProfile profile(settings);
                profile.SetString("Settings", "Grid", "5");
                text += profile.Flush() ? " written " : ", not written ";
                return text + Describe(mine);
            },
            kUnknownId);
        ASSERT_TRUE(result) << "the rights of an ordinary user could not be taken";
        EXPECT_EQ(*result, c.expected);
        EXPECT_FALSE(fs::exists(shared.Path() / "dravonet"));
        EXPECT_FALSE(fs::exists(shared.Path() / "theirs" / "dravonet.ini"));
    }
}

// A folder not made yet is judged by the nearest folder above it that is there, its path as
// given (with a slash after it, relative, longer than the system takes); one below a file, or that
// the system cannot name, is not known to be local.
TEST_F(UserFoldersTest, AFolderNotThereYetLiesWhereTheNearestFolderAboveItLies) {
    testsupport::WriteFile(shared.Path() / "file", "");
    const struct {
        std::string folder;
        bool local;
    } cases[] = {
        {shared.Path().string(), true},
        {(shared.Path() / "a" / "b" / "c").string(), true},
        {(shared.Path() / "a" / "b").string() + "/", true},
        {(shared.Path() / "file" / "below").string(), false},
        {"not-there-at-all", false},
        {"/" + std::string(PATH_MAX, 'a'), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::OnLocalFileSystemAt(c.folder.c_str()), c.local) << c.folder;
        EXPECT_EQ(platform::OnLocalFileSystem(c.folder), c.local) << c.folder;
    }
}

}  // namespace
