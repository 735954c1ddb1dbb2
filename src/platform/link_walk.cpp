/*
 * Resolves a name to the file it finally leads to by holding each folder open and looking up the
 * next name inside it. The constructor runs the whole walk over a queue of names: a folder moves
 * the held descriptor on, a link puts its target's names at the front of the queue, and a last
 * name that is no link ends it. On success the object owns the folder's descriptor until
 * TakeFolder hands it over; when the walk stops, it is closed and folder_ stays -1.
 */
#include "platform/link_walk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <deque>
#include <string>

namespace fs = std::filesystem;

namespace platform {

namespace {

// As many links as the system follows on one way.
constexpr int kMostLinksOnAWay = 40;

// The names of a path in their order, "." and empty ones left out ("/" leads none).
std::deque<std::string> NamesOnAWay(const std::string& path) {
    std::deque<std::string> names;
    std::size_t from = 0;
    // A closing slash brings from to path.size() and gives one more empty name, which is dropped:
    // "/a//./b/" leads "a" and "b". ".." stays, as it has to be walked.
    while (from <= path.size()) {
        std::size_t to = path.find('/', from);
        if (to == std::string::npos) to = path.size();
        std::string name = path.substr(from, to - from);
        if (!name.empty() && name != ".") names.push_back(std::move(name));
        from = to + 1;
    }
    return names;
}

// O_PATH asks no read permission on the folder and is enough for openat and fstat.
int OpenFolderToWalk(const char* path) { return ::open(path, O_PATH | O_DIRECTORY | O_CLOEXEC); }

// The descriptor held moved to another folder's.
void MoveToFolder(int& held, int by) {
    if (held >= 0) ::close(held);
    held = by;
}

}  // namespace

LinkWalk::LinkWalk(const fs::path& name, e_LinksFollowed followed) { Walk(name, followed); }

void LinkWalk::Walk(const fs::path& name, e_LinksFollowed followed) {
    const fs::path start = name.has_parent_path() ? name.parent_path() : fs::path(".");
    int folder = OpenFolderToWalk(start.c_str());
    std::deque<std::string> rest = NamesOnAWay(name.filename().string());
    fs::path at = start;
    // The names not yet walked are joined to the path for the caller's message. A refused link
    // passes error 0, so refused_ alone tells that case.
    const auto stop = [&](int error, const std::string& here) {
        error_ = error;
        path_ = at / here;
        for (const std::string& next : rest) path_ /= next;
        if (folder >= 0) ::close(folder);
    };
    // The walk ends at here in the folder held.
    const auto end = [&](const std::string& here) {
        // The descriptor now belongs to the object, and the destructor closes it.
        folder_ = folder;
        name_ = here;
        path_ = at / here;
        folderNamed_ = at;
    };
    if (folder < 0) {
        error_ = errno;
        path_ = name;
        return;
    }
    // A name that ends in "/", "." or ".." means a folder, not a file.
    if (rest.empty() || rest.back() == "..") return stop(EISDIR, {});
    for (int links = 0; !rest.empty();) {
        const std::string here = std::move(rest.front());
        rest.pop_front();
        if (here == "..") {
            // The parent is opened from the folder held, not cut from the text: behind a folder
            // link, ".." leads to the parent of the link's target.
            const int up = ::openat(folder, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
            if (up < 0) return stop(errno, here);
            MoveToFolder(folder, up);
            at /= here;
            continue;
        }
        // The name itself, a link included: its kind, owner and target are then those of what
        // was opened, whatever takes the name afterwards.
        const int opened = ::openat(folder, here.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        if (opened < 0 && errno == ENOENT && rest.empty()) {
            // Nothing there yet: the file is made under that name.
            return end(here);
        }
        if (opened < 0) return stop(errno, here);
        struct stat st {};
        if (::fstat(opened, &st) != 0) {
            const int error = errno;
            ::close(opened);
            return stop(error, here);
        }
        if (S_ISLNK(st.st_mode)) {
            if (followed == e_LinksFollowed::UsersOwn && st.st_uid != ::geteuid()) {
                refused_ = at / here;
                ::close(opened);
                return stop(0, here);
            }
            char target[PATH_MAX];
            // The empty name makes readlinkat read the link already opened, the one whose owner
            // was checked. The target comes without a terminator, so its length is needed below.
            const ssize_t length = ::readlinkat(opened, "", target, sizeof target);
            const int error = errno;
            ::close(opened);
            if (length < 0) return stop(error, here);
            // The count covers the whole walk, so the 41st link stops a loop.
            if (++links > kMostLinksOnAWay) return stop(ELOOP, here);
            const std::string to(target, static_cast<std::size_t>(length));
            std::deque<std::string> names = NamesOnAWay(to);
            // A target that ends in a folder ("..", "/") names no file to write.
            if (rest.empty() && (names.empty() || names.back() == "..")) return stop(EISDIR, here);
            // A last name in /w that links to "../x/notes.txt" leaves "..", "x" and "notes.txt" to
            // walk, starting from /w. An absolute target starts at the root instead.
            rest.insert(rest.begin(), names.begin(), names.end());
            if (!to.empty() && to.front() == '/') {
                const int root = OpenFolderToWalk("/");
                if (root < 0) return stop(errno, here);
                MoveToFolder(folder, root);
                at = "/";
            }
            continue;
        }
        if (rest.empty()) {
            ::close(opened);
            return end(here);
        }
        if (!S_ISDIR(st.st_mode)) {
            ::close(opened);
            return stop(ENOTDIR, here);
        }
        // The held descriptor becomes opened, so it must not be closed here.
        MoveToFolder(folder, opened);
        at /= here;
    }
}

LinkWalk::~LinkWalk() {
    if (folder_ >= 0) ::close(folder_);
}

int LinkWalk::TakeFolder() {
    const int folder = folder_;
    folder_ = -1;
    return folder;
}

fs::path FolderThroughDescriptor(int folder, const fs::path& named) {
    if (folder < 0) return named;
    fs::path through = "/proc/self/fd/" + std::to_string(folder);
    struct stat st {};
    // stat follows the /proc link and so checks the folder behind it. The path serves only this
    // process, and only while the descriptor stays open.
    if (::stat(through.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return through;
    return named;
}

}  // namespace platform
