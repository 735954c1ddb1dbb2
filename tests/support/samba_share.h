#pragma once
// A Samba share of the test's own, reached through smbnetfs, as a user whose home is on a share
// reaches it: a Samba server (smbd) that listens on 127.0.0.1 only, on a free port, and shares a
// folder to guests, with every file of its own (configuration, state, locks, log) under the
// test's folder, and a smbnetfs client mounted at a folder there with a configuration of its own.
// Both are the test's children; the object unmounts the client and ends the server when it goes,
// whatever the test left. Only root can, where the machine has smbd, smbnetfs and FUSE:
//
//     if (const std::string why = testsupport::SambaShare::Impossible(); !why.empty())
//         GTEST_SKIP() << why;
//     testsupport::SambaShare share(dir.Path());
//     if (!share.Start() || !share.Mount()) GTEST_SKIP() << share.Failure();
//     share.Served() / "a.txt"      // the file as the server keeps it
//     share.Reached() / "a.txt"     // the same file through the client
//     share.Unmount(); share.Mount();   // a client freshly mounted again
//
// The server acts on the served folder as root, whoever the client is (a guest).

#include <filesystem>
#include <string>

#include <sys/types.h>

namespace testsupport {

class SambaShare {
public:
    // The server's and the client's files go below folder (a folder of the test's own).
    explicit SambaShare(const std::filesystem::path& folder);
    ~SambaShare();
    SambaShare(const SambaShare&) = delete;
    SambaShare& operator=(const SambaShare&) = delete;

    // Why this machine cannot have one ("smbnetfs is not installed"); empty where it can.
    static std::string Impossible();
    // The server started and listening; false, with Failure, where it could not be.
    bool Start();
    // The client mounted (and the server started where it is not); nothing of the share is
    // looked at through it yet, so that it is as freshly mounted as after a user's login. False,
    // with Failure, where it could not be.
    bool Mount();
    // The client unmounted (lazily where something still holds it) and ended.
    void Unmount();
    // The client unmounted and the server ended.
    void Stop();

    // The folder the server shares, as the server's machine sees it.
    const std::filesystem::path& Served() const { return served_; }
    // The share through the client's mount.
    std::filesystem::path Reached() const;
    // Why the last Start or Mount failed, with what the program said.
    const std::string& Failure() const { return failure_; }

private:
    // Whether the client's mount is in the mount table.
    bool Mounted() const;

    std::filesystem::path folder_;
    std::filesystem::path served_;
    std::filesystem::path mount_;
    int port_ = 0;
    pid_t server_ = -1;
    pid_t client_ = -1;
    std::string failure_;
};

}  // namespace testsupport
