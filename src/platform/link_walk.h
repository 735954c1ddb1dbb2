#pragma once
// The way from a name to the file it finally names, walked once, a name at a time, through
// descriptors: every symbolic link on the way (the name itself, a link that a link names, and a
// folder link inside a link's target) is looked at as it is met, its owner and its target taken
// from the very link, and the walk goes on from the folder it was met in. What the walk ends at
// is a folder held open and a name in it that is no link (or that nothing holds yet): a caller
// that makes, opens or renames the file through that folder, never following that name, acts on
// the file the walk checked, whatever is put under a name on the way after the walk (a link
// placed there between a look and an open is not followed). The folder of the name itself is
// opened as the name gives it.
//
//     platform::LinkWalk walk(target, platform::e_LinksFollowed::UsersOwn);
//     if (!walk.Refused().empty()) { /* a link that another user made stands on the way */ }
//     if (walk.Folder() < 0) { /* walk.Error(): ELOOP for a loop of links, ENOENT, ... */ }
//     ::openat(walk.Folder(), walk.Name().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);

#include <filesystem>
#include <string>

namespace platform {

// Which symbolic links a walk follows: every one, or only those the process's effective user
// made (a link that another user made stops the walk: Refused names it).
enum class e_LinksFollowed { Anyones, UsersOwn };

class LinkWalk {
public:
    LinkWalk(const std::filesystem::path& name, e_LinksFollowed followed);
    ~LinkWalk();
    LinkWalk(const LinkWalk&) = delete;
    LinkWalk& operator=(const LinkWalk&) = delete;

    // The folder that holds the final name, open as a path (O_PATH); -1 where the walk stopped.
    int Folder() const { return folder_; }
    // The final name in it: no symbolic link when the walk was made (or nothing stood there).
    const std::string& Name() const { return name_; }
    // The file the name finally names, as the links on the way name it ("/w/../x/notes.txt"); on
    // a walk that stopped, the way as far as it went with the rest of it.
    const std::filesystem::path& Path() const { return path_; }
    // The link that another user made that stopped the walk (the name itself, or a link met on
    // the way), for e_LinksFollowed::UsersOwn; empty otherwise.
    const std::filesystem::path& Refused() const { return refused_; }
    // Why the walk stopped, as errno (ELOOP: more than 40 links; ENOENT: a folder on the way is
    // missing; ENOTDIR, EACCES, ...); 0 where it ended at the final name, or at a refused link.
    int Error() const { return error_; }
    // The folder's path as the links name it ("/w/../x").
    const std::filesystem::path& FolderNamed() const { return folderNamed_; }
    // The folder's descriptor, given to the caller, who closes it; Folder() is then -1.
    int TakeFolder();

private:
    void Walk(const std::filesystem::path& name, e_LinksFollowed followed);

    int folder_ = -1;
    std::string name_;
    std::filesystem::path path_;
    std::filesystem::path folderNamed_;
    std::filesystem::path refused_;
    int error_ = 0;
};

// A path that names the folder open as folder (O_PATH) through its descriptor
// ("/proc/self/fd/7"), for a caller that acts by paths on what a walk checked: the system resolves
// it to that very folder whatever names lead there now. Where the system has no such names, named.
std::filesystem::path FolderThroughDescriptor(int folder, const std::filesystem::path& named);

}  // namespace platform
