#include "support/samba_share.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace testsupport {

namespace {

using namespace std::chrono_literals;

// How long the server may take to listen, the client to be mounted, and either to end.
constexpr auto kReadyWithin = 15s;
constexpr auto kEndedWithin = 5s;
constexpr auto kPause = 20ms;

// The server's folders of its own, by their setting.
constexpr std::pair<const char*, const char*> kOwnFolders[] = {
    {"private dir", "private"},   {"lock directory", "lock"}, {"state directory", "state"},
    {"cache directory", "cache"}, {"pid directory", "pid"},   {"ncalrpc dir", "ncalrpc"},
};

bool Installed(const char* program) {
    return std::system(("command -v " + std::string(program) + " >/dev/null 2>&1").c_str()) == 0;
}

// A port on 127.0.0.1 that no one listens on now (the system's choice of a free one); 0 where none
// can be had.
int FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

// Whether something listens on 127.0.0.1:port.
bool Listening(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    const bool connected =
        ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

void Write(const fs::path& file, const std::string& text, mode_t mode) {
    std::ofstream(file, std::ios::trunc) << text;
    ::chmod(file.c_str(), mode);
}

std::string Tail(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    return all.size() > 600 ? all.substr(all.size() - 600) : all;
}

// The program started as a child of the test, its output to log, with HOME set where home is
// given; -1 where it could not be.
pid_t Spawn(const std::vector<std::string>& arguments, const fs::path& log,
            const fs::path& home = {}) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable)
        if (home.empty() || std::strncmp(*variable, "HOME=", 5) != 0)
            variables.emplace_back(*variable);
    if (!home.empty()) variables.push_back("HOME=" + home.string());
    std::vector<char*> envp;
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                       O_WRONLY | O_CREAT | O_APPEND, 0600);
    ::posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    // Every signal as the program expects it, whatever the test set for its own.
    posix_spawnattr_t attributes;
    ::posix_spawnattr_init(&attributes);
    sigset_t all;
    sigfillset(&all);
    sigset_t none;
    sigemptyset(&none);
    ::posix_spawnattr_setsigdefault(&attributes, &all);
    ::posix_spawnattr_setsigmask(&attributes, &none);
    // A process group of its own: smbd ends the whole of its group as it ends.
    ::posix_spawnattr_setpgroup(&attributes, 0);
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK |
                                                POSIX_SPAWN_SETPGROUP);
    pid_t pid = -1;
    if (::posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), envp.data()) != 0)
        pid = -1;
    ::posix_spawnattr_destroy(&attributes);
    ::posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Whether the child has ended (and is reaped); a child that a SIGCHLD left ignored reaped itself.
bool Ended(pid_t pid) {
    int status = 0;
    const pid_t answer = ::waitpid(pid, &status, WNOHANG);
    return answer == pid || (answer < 0 && errno == ECHILD) || ::kill(pid, 0) != 0;
}

// Whether every process of the group has ended, the test's own children among them reaped.
bool GroupEnded(pid_t group) {
    while (::waitpid(-group, nullptr, WNOHANG) > 0) {}
    return ::kill(-group, 0) != 0 && errno == ESRCH;
}

// The child ended, with its process group (the children it started, which the test reaps as it
// does its own: an orphan of the group would stay a zombie under an init that reaps none): asked
// with SIGTERM where given, killed where it has not ended in a while.
void End(pid_t& pid, bool askFirst) {
    if (pid <= 0) return;
    int wasReaper = 0;
    ::prctl(PR_GET_CHILD_SUBREAPER, &wasReaper);
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    if (askFirst) ::kill(-pid, SIGTERM);
    const auto until = std::chrono::steady_clock::now() + kEndedWithin;
    while (!(Ended(pid) && GroupEnded(pid)) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(kPause);
    if (!(Ended(pid) && GroupEnded(pid))) {
        ::kill(-pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        for (int i = 0; i < 100 && !GroupEnded(pid); ++i) std::this_thread::sleep_for(kPause);
    }
    ::prctl(PR_SET_CHILD_SUBREAPER, wasReaper);
    pid = -1;
}

}  // namespace

SambaShare::SambaShare(const fs::path& folder)
    : folder_(folder / "samba"), served_(folder_ / "served"), mount_(folder_ / "mount") {}

SambaShare::~SambaShare() { Stop(); }

std::string SambaShare::Impossible() {
    if (::geteuid() != 0) return "only root can start a Samba server and mount smbnetfs here";
    for (const char* program : {"smbd", "smbnetfs", "fusermount"})
        if (!Installed(program)) return std::string(program) + " is not installed";
    const int fuse = ::open("/dev/fuse", O_RDWR | O_CLOEXEC);
    if (fuse < 0)
        return "FUSE cannot be had here (/dev/fuse: " + std::string(std::strerror(errno)) + ")";
    ::close(fuse);
    return {};
}

bool SambaShare::Start() {
    if (server_ > 0) return true;
    failure_.clear();
    const fs::path server = folder_ / "server";
    std::error_code ec;
    for (const auto& [setting, own] : kOwnFolders) fs::create_directories(server / own, ec);
    fs::create_directories(served_, ec);
    const fs::path conf = server / "smb.conf";
    const fs::path log = server / "smbd.out";
    // A port another program took between its choice and the server's start: another one.
    for (int attempt = 0; attempt < 3; ++attempt) {
        port_ = FreePort();
        if (port_ == 0) {
            failure_ = "no free port on 127.0.0.1";
            return false;
        }
        std::string text =
            "[global]\nserver role = standalone server\nsmb ports = " + std::to_string(port_) +
            "\ninterfaces = lo\nbind interfaces only = yes\n"
            "disable netbios = yes\nserver min protocol = SMB2\n"
            "map to guest = Bad User\nload printers = no\n"
            "printcap name = /dev/null\ndisable spoolss = yes\nlog level = 1\n";
        for (const auto& [setting, own] : kOwnFolders)
            text += std::string(setting) + " = " + (server / own).string() + "\n";
        text += "log file = " + (server / "smbd.log").string() + "\n";
        text += "[share]\npath = " + served_.string() +
                "\nread only = no\nguest ok = yes\nforce user = root\n";
        Write(conf, text, 0600);
        server_ = Spawn({"smbd", "--foreground", "--no-process-group", "-s", conf.string()}, log);
        if (server_ < 0) {
            failure_ = "smbd could not be started: " + std::string(std::strerror(errno));
            return false;
        }
        const auto until = std::chrono::steady_clock::now() + kReadyWithin;
        while (!Listening(port_) && !Ended(server_) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(kPause);
        if (Listening(port_)) return true;
        End(server_, true);
    }
    failure_ = "smbd did not listen on 127.0.0.1:" + std::to_string(port_) + ": " + Tail(log);
    return false;
}

bool SambaShare::Mount() {
    if (client_ > 0) return true;
    if (!Start()) return false;
    const fs::path home = folder_ / "client";
    const fs::path own = home / ".smb";
    std::error_code ec;
    fs::create_directories(own, ec);
    fs::create_directories(mount_, ec);
    ::chmod(own.c_str(), 0700);
    // libsmbclient reads the smb.conf of the client's home; the port is given with the host's
    // name (Reached), which smbnetfs hands on in the address it asks for.
    Write(own / "smb.conf",
          "[global]\nclient min protocol = SMB2\ndisable netbios = yes\n"
          "name resolve order = host\n",
          0600);
    Write(own / "smbnetfs.conf",
          "smb_query_browsers \"false\"\nuse_libsecret \"false\"\n"
          "include \"smbnetfs.auth\"\n",
          0600);
    Write(own / "smbnetfs.auth", "auth \"guest\" \"\"\n", 0600);
    const fs::path log = folder_ / "smbnetfs.out";
    client_ = Spawn({"smbnetfs", mount_.string(), "-f", "-o",
                     "config=" + (own / "smbnetfs.conf").string() +
                         ",log_file=" + (folder_ / "smbnetfs.log").string()},
                    log, home);
    if (client_ < 0) {
        failure_ = "smbnetfs could not be started: " + std::string(std::strerror(errno));
        return false;
    }
    const auto until = std::chrono::steady_clock::now() + kReadyWithin;
    while (!Mounted() && !Ended(client_) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(kPause);
    if (Mounted()) return true;
    failure_ = "smbnetfs did not mount " + mount_.string() + ": " + Tail(log);
    Unmount();
    return false;
}

void SambaShare::Unmount() {
    if (client_ <= 0) return;
    if (Mounted() && ::umount2(mount_.c_str(), 0) != 0) ::umount2(mount_.c_str(), MNT_DETACH);
    // Unmounted, the client ends by itself.
    End(client_, false);
}

void SambaShare::Stop() {
    Unmount();
    End(server_, true);
}

fs::path SambaShare::Reached() const {
    return mount_ / ("127.0.0.1:" + std::to_string(port_)) / "share";
}

bool SambaShare::Mounted() const {
    // "ID PARENT MAJOR:MINOR ROOT POINT ..." a line; the point with its spaces written as \040.
    std::ifstream table("/proc/self/mountinfo");
    for (std::string line; std::getline(table, line);) {
        std::istringstream fields(line);
        std::string field;
        std::string point;
        for (int i = 0; i < 5 && fields >> field; ++i) point = field;
        if (point == mount_.string()) return true;
    }
    return false;
}

}  // namespace testsupport
