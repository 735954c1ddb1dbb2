#pragma once
// A part of a test run with the rights of an unprivileged user, so that a test of file
// permissions holds when the tests run as root (root may write any file):
//
//     testsupport::GiveToUser(dir.Path());               // as root: the folder is the user's
//     const auto result = testsupport::RunAsUser([&] { return Describe(TrySave()); });
//     if (!result) GTEST_SKIP() << "the rights of uid 65534 could not be taken";
//     EXPECT_EQ(*result, "not saved ...");

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace testsupport {

inline constexpr unsigned kUnprivilegedId = 65534;

// As root, gives the folder and everything below it (links themselves, not their targets) to
// the unprivileged user; otherwise nothing.
inline void GiveToUser(const std::filesystem::path& folder) {
    if (::geteuid() != 0) return;
    const auto give = [](const std::filesystem::path& p) {
        [[maybe_unused]] const int r = ::lchown(p.c_str(), kUnprivilegedId, kUnprivilegedId);
    };
    give(folder);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        give(entry.path());
}

// A fresh folder that the unprivileged user may enter, whatever folder the build lies in (a clone
// in root's home or in `mktemp -d` lies under a folder of mode 0700, which only its owner may
// enter): made in /tmp, not in TMPDIR, which may be a private folder of this user, with mode
// 0755, and removed with all it holds when the object goes. What a program started as that user
// must run or read is copied in, the program itself too.
class UserFolder {
public:
    UserFolder() {
        std::string name = "/tmp/dravonet-user-XXXXXX";
        if (::mkdtemp(name.data()) == nullptr || ::chmod(name.c_str(), 0755) != 0)
            throw std::runtime_error("cannot make a folder in /tmp for the unprivileged user");
        path_ = name;
    }
    ~UserFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    UserFolder(const UserFolder&) = delete;
    UserFolder& operator=(const UserFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    // Copies the file in under its own name, its mode kept (a program stays executable); the
    // copy.
    std::filesystem::path CopyIn(const std::filesystem::path& file) const {
        const std::filesystem::path copy = path_ / file.filename();
        std::filesystem::copy_file(file, copy);
        return copy;
    }

private:
    std::filesystem::path path_;
};

// Runs body in a forked child: as uid and gid 65534 (or the id given: one without an entry in
// the password database, say) when this process is root, else as this user. Returns what body
// returned (or a line that says the child failed); nothing when the rights could not be dropped.
inline std::optional<std::string> RunAsUser(const std::function<std::string()>& body,
                                            unsigned id = kUnprivilegedId) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return std::nullopt;
    const pid_t pid = ::fork();
    if (pid < 0) return std::nullopt;
    if (pid == 0) {
        ::close(pipeEnds[0]);
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(id) != 0 ||
                                 ::setuid(id) != 0 || ::geteuid() == 0))
            ::_exit(77);
        std::string text;
        try {
            text = body();
        } catch (...) {
            ::_exit(1);
        }
        for (std::size_t at = 0; at < text.size();) {
            const ssize_t n = ::write(pipeEnds[1], text.data() + at, text.size() - at);
            if (n <= 0) ::_exit(1);
            at += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return "the child was lost";
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77) return std::nullopt;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "the child ended abnormally (status " + std::to_string(status) + ")";
    return text;
}

}  // namespace testsupport
