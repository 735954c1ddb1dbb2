// The program on a real display (an X server of the test's own, Xvfb) whose server ends: the
// unsaved problem goes to the recovery file, and the program ends with a status that says it
// failed, never by a crash; a window closed as usual ends it with 0 and no recovery file. And the
// program whose end a share holds: its windows go at once all the same, the connection to the
// display shut down at its end.

#include "recovery_test_fixture.h"

#include "app/application.h"
#include "app/display_connection.h"
#include "app/document.h"
#include "app/main_frame.h"
#include "app/recovery_file.h"
#include "app/recovery_listing.h"
#include "core/digest.h"
#include "core/file_io.h"
#include "platform/file_identity.h"
#include "support/fake_services.h"
#include "support/test_support.h"

#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace display_loss {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// However busy the machine: far above what a start or an end takes.
constexpr auto kDeadline = std::chrono::seconds(60);

// An environment variable pointing into a folder of the test's own for its lifetime.
class OwnFolderVariable {
public:
    explicit OwnFolderVariable(const char* variable) : variable_(variable) {
        if (const char* old = std::getenv(variable_)) old_ = old, hadOld_ = true;
        setenv(variable_, dir_.Path().c_str(), 1);
    }
    ~OwnFolderVariable() {
        if (hadOld_)
            setenv(variable_, old_.c_str(), 1);
        else
            unsetenv(variable_);
    }
    OwnFolderVariable(const OwnFolderVariable&) = delete;
    OwnFolderVariable& operator=(const OwnFolderVariable&) = delete;

private:
    const char* variable_;
    testsupport::TempDir dir_;
    std::string old_;
    bool hadOld_ = false;
};

fs::path OnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && ::access((fs::path(folder) / name).c_str(), X_OK) == 0)
            return fs::path(folder) / name;
    return {};
}

// Waits, polling, until done() or the deadline; false at the deadline.
bool WaitFor(const std::function<bool()>& done) {
    for (const auto start = Clock::now(); Clock::now() - start < kDeadline; ::usleep(20000))
        if (done()) return true;
    return done();
}

// An X server of the test's own, on the display number it finds free itself (-displayfd), so
// that tests run together never share one.
class VirtualDisplay {
public:
    explicit VirtualDisplay(const fs::path& server) {
        int ends[2];
        if (::pipe(ends) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ends[0]);
            const int null = ::open("/dev/null", O_RDWR);
            ::dup2(null, 1);
            ::dup2(null, 2);
            const std::string fd = std::to_string(ends[1]);
            ::execl(server.c_str(), server.c_str(), "-displayfd", fd.c_str(), "-screen", "0",
                    "1024x768x24", "-nolisten", "tcp", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(ends[1]);
        std::string number;
        for (const auto start = Clock::now(); pid_ > 0 && Clock::now() - start < kDeadline;) {
            pollfd readable{ends[0], POLLIN, 0};
            if (::poll(&readable, 1, 100) <= 0) continue;
            char c = 0;
            if (::read(ends[0], &c, 1) != 1 || c == '\n') break;
            number += c;
        }
        ::close(ends[0]);
        if (!number.empty()) name_ = ":" + number;
    }
    ~VirtualDisplay() { Kill(); }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":N"; empty when the server did not start.
    const std::string& Name() const { return name_; }

    // Ends the server: its clients' connections break as in a crash of the server, and it takes
    // its socket and lock file with it (one that does not end within the deadline is killed).
    void Kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        if (!WaitFor([this] { return ::waitpid(pid_, nullptr, WNOHANG) == pid_; })) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    std::string name_;
};

// The test's own connection to the display: the top-level windows by title, and the keyboard
// of the server (XTEST), which types as a person at the keyboard does.
class ScreenConnection {
public:
    explicit ScreenConnection(const std::string& name)
        : connection_(xcb_connect(name.c_str(), nullptr)) {
        if (xcb_connection_has_error(connection_) != 0) return;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(connection_, &xtest_);
        usable_ = xtest != nullptr && xtest->present != 0;
    }
    ~ScreenConnection() { xcb_disconnect(connection_); }
    ScreenConnection(const ScreenConnection&) = delete;
    ScreenConnection& operator=(const ScreenConnection&) = delete;

    bool Usable() const { return usable_; }

    // The shown top-level window whose title is title; none when there is none.
    std::optional<xcb_window_t> Window(const std::string& title) {
        xcb_query_tree_reply_t* tree =
            xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr);
        if (tree == nullptr) return std::nullopt;
        std::optional<xcb_window_t> found;
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree) && !found; ++i)
            if (Shown(children[i]) && Title(children[i]) == title) found = children[i];
        std::free(tree);
        return found;
    }

    // Gives the window the keyboard and types the key (a keysym) on it.
    void Type(xcb_window_t window, std::uint32_t keysym) {
        xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
        const xcb_keycode_t key = KeycodeOf(keysym);
        FakeKey(XCB_KEY_PRESS, key);
        FakeKey(XCB_KEY_RELEASE, key);
        xcb_flush(connection_);
    }

    // Asks the window to close, as the close button of a window manager does.
    void Close(xcb_window_t window) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = Atom("WM_PROTOCOLS");
        event.data.data32[0] = Atom("WM_DELETE_WINDOW");
        event.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&event));
        xcb_flush(connection_);
    }

private:
    xcb_atom_t Atom(const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection_,
            xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
            nullptr);
        xcb_atom_t atom = XCB_ATOM_NONE;
        if (reply != nullptr) atom = reply->atom;
        std::free(reply);
        return atom;
    }

    bool Shown(xcb_window_t window) {
        xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
            connection_, xcb_get_window_attributes(connection_, window), nullptr);
        const bool shown = attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(attributes);
        return shown;
    }

    std::string Title(xcb_window_t window) {
        xcb_get_property_reply_t* reply =
            xcb_get_property_reply(connection_,
                                   xcb_get_property(connection_, 0, window, Atom("_NET_WM_NAME"),
                                                    XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
                                   nullptr);
        std::string title;
        if (reply != nullptr)
            title.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                         static_cast<std::size_t>(xcb_get_property_value_length(reply)));
        std::free(reply);
        return title;
    }

    xcb_keycode_t KeycodeOf(std::uint32_t keysym) {
        const xcb_setup_t* setup = xcb_get_setup(connection_);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
            connection_,
            xcb_get_keyboard_mapping(connection_, setup->min_keycode,
                                     static_cast<std::uint8_t>(count)),
            nullptr);
        xcb_keycode_t found = 0;
        if (map != nullptr) {
            const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
            const int perCode = map->keysyms_per_keycode;
            for (int i = 0; i < count * perCode && found == 0; ++i)
                if (syms[i] == keysym)
                    found = static_cast<xcb_keycode_t>(setup->min_keycode + i / perCode);
        }
        std::free(map);
        return found;
    }

    // XTEST's FakeInput: a key of the server's keyboard pressed or released now.
    void FakeKey(std::uint8_t type, xcb_keycode_t key) {
        struct s_FakeInput {
            std::uint8_t majorOpcode;
            std::uint8_t minorOpcode;
            std::uint16_t length;
            std::uint8_t type;
            std::uint8_t detail;
            std::uint8_t pad0[2];
            std::uint32_t time;
            xcb_window_t root;
            std::uint8_t pad1[8];
            std::int16_t rootX;
            std::int16_t rootY;
            std::uint8_t pad2[7];
            std::uint8_t deviceId;
        } request{};
        static_assert(sizeof(s_FakeInput) == 36);
        request.type = type;
        request.detail = key;
        // xcb_send_request takes two parts of its own before the request.
        iovec parts[3] = {};
        parts[2].iov_base = &request;
        parts[2].iov_len = sizeof request;
        xcb_protocol_request_t fakeInput{1, &xtest_, 2, 1};
        xcb_send_request(connection_, 0, parts + 2, &fakeInput);
    }

    xcb_connection_t* connection_;
    xcb_window_t root_ = 0;
    xcb_extension_t xtest_{"XTEST", 0};
    bool usable_ = false;
};

// The program built beside the tests, started on the display with its stderr in log (and in
// folder, which takes what it leaves in its working folder), on file when one is given.
pid_t StartProgram(const std::string& display, const fs::path& folder, const fs::path& log,
                   const fs::path& file = {}) {
    const fs::path program =
        fs::canonical("/proc/self/exe").parent_path().parent_path() / "src" / "dravonet";
    // Under the leak checker of a sanitizer's build: the block the system's D-Bus library (which
    // the xcb platform loads) keeps past the end is not the program's.
    const fs::path suppressions = folder / "leak-suppressions";
    testsupport::WriteFile(suppressions, "leak:libdbus-1.so\n");
    // A sanitizer's build takes SIGSEGV before the program does and ends with a status of its
    // own, where the program ends by the signal it was sent.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string sanitizerOptions =
        (asan != nullptr ? std::string(asan) + ":" : std::string()) + "handle_segv=0";
    const pid_t pid = ::fork();
    if (pid == 0) {
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        setenv("DISPLAY", display.c_str(), 1);
        setenv("LSAN_OPTIONS", ("suppressions=" + suppressions.string()).c_str(), 1);
        setenv("ASAN_OPTIONS", sanitizerOptions.c_str(), 1);
        // An end by a fatal signal leaves no core file, whose writing waits for every thread.
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        if (::chdir(folder.c_str()) != 0) ::_exit(126);
        ::dup2(::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600), 2);
        if (file.empty())
            ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        else
            ::execl(program.c_str(), program.c_str(), file.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

// The program's status once it ended, within the deadline; killed after it (-1).
int StatusAtItsEnd(pid_t pid) {
    int status = 0;
    if (WaitFor([&] { return ::waitpid(pid, &status, WNOHANG) == pid; })) return status;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return -1;
}

// The program's own lines on stderr (Qt's and the X library's are not).
std::vector<std::string> ProgramLines(const std::string& said) {
    std::vector<std::string> lines;
    std::stringstream in(said);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("dravonet:", 0) == 0) lines.push_back(line);
    return lines;
}

// Lists the recovery file as it is now, with the digest of its bytes, where the data folder's
// listing names it: a recovery as an earlier run wrote it.
void ListAsItIsNow(const fs::path& file) {
    const std::string bytes = testsupport::ReadFile(file);
    FileIdentity now = IdentityOfName(file);
    Cpp_Digest digest;
    digest.Add(bytes.data(), bytes.size());
    now.bytes = digest.Value();
    const std::string key = "FileState=";
    for (const auto& entry :
         fs::directory_iterator(Cpp_FileIO::ProgramDataFolder() / app::recovery::kEntryFolder)) {
        std::string listing = testsupport::ReadFile(entry.path());
        const std::size_t at = listing.find(key);
        if (listing.find("File=" + file.string() + "\n") == std::string::npos ||
            at == std::string::npos)
            continue;
        const std::size_t from = at + key.size();
        listing.replace(from, listing.find('\n', from) - from, app::recovery::IdentityText(now));
        testsupport::WriteFile(entry.path(), listing);
    }
}

// Regression: the X server ended (a crashed display server, a dropped remote session) while the
// problem had unsaved changes: Qt ended the program through exit(), whose destructors of the
// static objects ran under the windows still there ("pure virtual method called"), a crash
// (status 134 or 139), and no recovery file. Started on a display of its own and given an
// unsaved problem (the recovery of an earlier run accepted by Return on the question, the title
// marked "*"), the program whose server is killed writes the problem to its recovery file as a
// save writes it, says so in one line, ends with status 1 and no signal, and the next start
// offers the file. Closing the window ends the program as always: status 0, no recovery file.
TEST(DisplayLoss, TheUnsavedProblemGoesToTheRecoveryFileWholeAndTheNextStartOffersIt) {
    const fs::path server = OnPath("Xvfb");
    if (server.empty())
        GTEST_SKIP() << "Xvfb is not installed (apt-get install xvfb): the program's end on a "
                        "lost display is not tried";
    OwnFolderVariable config("XDG_CONFIG_HOME");
    OwnFolderVariable data("XDG_DATA_HOME");
    testsupport::TempDir work;
    const fs::path document = work.Path() / "embankment.preinput-kliven";
    const fs::path recovery = work.Path() / "embankment.recovery.preinput-kliven";
    const fs::path log = work.Path() / "stderr";
    fs::copy_file(testsupport::ExamplesDir() / "embankment.preinput-kliven", document);
    VirtualDisplay display(server);
    ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
    ScreenConnection screen(display.Name());
    ASSERT_TRUE(screen.Usable()) << "no connection to " << display.Name() << " with XTEST";

    // Closed as usual.
    {
        const pid_t pid = StartProgram(display.Name(), work.Path(), log, document);
        ASSERT_GT(pid, 0);
        std::optional<xcb_window_t> frame;
        EXPECT_TRUE(WaitFor([&] {
            return (frame = screen.Window("embankment.preinput-kliven - dravonet4")).has_value();
        }));
        if (frame) screen.Close(*frame);
        const int status = StatusAtItsEnd(pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n"
                                                                   << testsupport::ReadFile(log);
        EXPECT_EQ(ProgramLines(testsupport::ReadFile(log)), std::vector<std::string>{});
        EXPECT_FALSE(fs::exists(recovery));
    }

    // An earlier run's recovery, listed for the next start, in the example's own words: the
    // program writes it again as a save writes the problem.
    app::Application program(std::vector<std::string>{"dravonet"});
    testsupport::FakeServices fakes;
    app::MainFrame& frame = program.Frame();
    frame.show();
    frame.InitialUpdate();
    ASSERT_TRUE(frame.FileOpen(document));
    fs::path saved;
    ASSERT_TRUE(
        app::SavePreprocessorDataFile(work.Path() / "saved", app::kDocumentExtension, saved));
    const std::string asSaved = testsupport::ReadFile(saved);
    frame.Doc().SetModifiedFlag(true);
    ASSERT_EQ(app::WriteRecoveryFile(frame.Doc(), "Ended by SIGTERM"), recovery);
    frame.Doc().SetModifiedFlag(false);
    fs::copy_file(document, recovery, fs::copy_options::overwrite_existing);
    ListAsItIsNow(recovery);
    ASSERT_NE(testsupport::ReadFile(recovery), asSaved);

    const pid_t pid = StartProgram(display.Name(), work.Path(), log);
    ASSERT_GT(pid, 0);
    std::optional<xcb_window_t> question;
    EXPECT_TRUE(WaitFor([&] { return (question = screen.Window("dravonet4")).has_value(); }));
    if (question) screen.Type(*question, 0xff0d);  // Return: Yes, open them
    EXPECT_TRUE(WaitFor(
        [&] { return screen.Window("embankment.preinput-kliven* - dravonet4").has_value(); }));
    display.Kill();
    const int status = StatusAtItsEnd(pid);
    const std::string said = testsupport::ReadFile(log);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status << "\n" << said;
    EXPECT_EQ(ProgramLines(said),
              std::vector<std::string>{
                  "dravonet: The connection to the display was lost; the unsaved changes were "
                  "written to the recovery file " +
                  recovery.string() + "; the next start offers them."})
        << said;
    EXPECT_EQ(testsupport::ReadFile(recovery), asSaved);

    // The next start.
    fakes.messageBoxes.answers = {platform::BoxResult::No, platform::BoxResult::Ok};
    EXPECT_FALSE(app::OfferRecoveryFile(frame));
    EXPECT_EQ(fakes.messageBoxes.Texts(),
              (std::vector<std::string>{
                  "The program was ended with unsaved changes to " + document.string() +
                      ".  They were written to " + recovery.string() + ".  Open them now?",
                  "The unsaved changes to " + document.string() + " stay in " + recovery.string() +
                      ".  They will not be offered again."}));
    Cpp_FileIO::ResetForTests();
}

// The program's own lines on stderr so far hold the words.
bool SaidSoFar(const fs::path& log, const std::string& words) {
    for (const std::string& line : ProgramLines(testsupport::ReadFile(log)))
        if (line.find(words) != std::string::npos) return true;
    return false;
}

// A start looks at the place of a listed recovery on a share from a thread of its own, and gives
// the place up after 2 s; that thread stays in the share's request for as long as the share does
// not answer. Here the share's server (bindfs) took the request and stopped: the request is the
// server's own, and the kernel holds the thread, and with it the end of the whole process, until
// the server answers. (The share's folder is itself on a second share whose server is stopped
// first, so that the first server surely takes the request and keeps it.) Whatever ends the
// program then, SIGTERM, a fault's SIGSEGV, or the window closed as usual, its window goes from
// the display within seconds, while the process is still held; once the servers go on, the
// program ends as it would have. Before, the frozen window stayed on the screen for as long as
// the share did not answer.
TEST(DisplayLoss, TheWindowGoesAtOnceWhereAShareHoldsTheProgramsEnd) {
    const fs::path server = OnPath("Xvfb");
    if (server.empty())
        GTEST_SKIP() << "Xvfb is not installed (apt-get install xvfb): the program's end on a "
                        "display is not tried";
    if (!recoverytest::BindfsMount::Possible())
        GTEST_SKIP() << "no FUSE here (/dev/fuse and bindfs are needed)";
    OwnFolderVariable config("XDG_CONFIG_HOME");
    OwnFolderVariable data("XDG_DATA_HOME");
    testsupport::TempDir work;
    const fs::path below = work.Path() / "below";
    const fs::path lower = work.Path() / "lower";
    const fs::path mount = work.Path() / "share";
    fs::create_directories(below);
    recoverytest::ServedShare lowerShare(lower, {"bindfs", "-f", below.string(), lower.string()});
    if (!lowerShare.Mount()) GTEST_SKIP() << "bindfs could not mount a folder here";
    recoverytest::ServedShare share(mount, {"bindfs", "-f", lower.string(), mount.string()});
    ASSERT_TRUE(share.Mount());
    const fs::path document = work.Path() / "embankment.preinput-kliven";
    fs::copy_file(testsupport::ExamplesDir() / "embankment.preinput-kliven", document);
    const fs::path shared = mount / "slope.preinput-kliven";
    fs::copy_file(document, shared);

    // A recovery of the document on the share, listed as an ended run left it. (Opening the
    // document makes its folder the working folder.)
    const fs::path workingFolder = fs::current_path();
    {
        app::Application program(std::vector<std::string>{"dravonet"});
        testsupport::FakeServices fakes;
        app::MainFrame& frame = program.Frame();
        ASSERT_TRUE(frame.FileOpen(shared));
        frame.Doc().SetModifiedFlag(true);
        ASSERT_EQ(app::WriteRecoveryFile(frame.Doc(), "Ended by SIGTERM").parent_path(), mount);
        frame.Doc().SetModifiedFlag(false);
    }
    fs::current_path(workingFolder);
    VirtualDisplay display(server);
    ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
    ScreenConnection screen(display.Name());
    ASSERT_TRUE(screen.Usable()) << "no connection to " << display.Name() << " with XTEST";
    const std::string title = "embankment.preinput-kliven - dravonet4";

    struct s_End {
        const char* name;
        int signal;  // 0: the window closed
        bool exited;
        int status;  // the exit status, or the signal
    };
    const s_End ends[] = {{"SIGTERM", SIGTERM, true, 0},
                          {"SIGSEGV", SIGSEGV, false, SIGSEGV},
                          {"the window closed", 0, true, 0}};
    for (const s_End& end : ends) {
        SCOPED_TRACE(end.name);
        // What the kernel keeps of the share's answers for a second would answer the look.
        ::usleep(1500000);
        lowerShare.Stop();
        const fs::path log = work.Path() / "stderr";
        const pid_t pid = StartProgram(display.Name(), work.Path(), log, document);
        ASSERT_GT(pid, 0);
        std::optional<xcb_window_t> frame;
        EXPECT_TRUE(WaitFor([&] { return (frame = screen.Window(title)).has_value(); }));
        EXPECT_TRUE(WaitFor([&] { return SaidSoFar(log, "did not answer within 2 seconds"); }))
            << testsupport::ReadFile(log);
        share.Stop();
        if (end.signal != 0)
            ::kill(pid, end.signal);
        else if (frame)
            screen.Close(*frame);
        bool gone = false;
        for (int waited = 0; waited < 250 && !gone; ++waited, ::usleep(20000))
            gone = !screen.Window(title).has_value();
        EXPECT_TRUE(gone) << "the window stayed 5 s after the end";
        EXPECT_EQ(::waitpid(pid, nullptr, WNOHANG), 0) << "the share held nothing";
        lowerShare.GoOn();
        share.GoOn();
        const int status = StatusAtItsEnd(pid);
        if (end.exited)
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == end.status)
                << status << "\n"
                << testsupport::ReadFile(log);
        else
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == end.status)
                << status << "\n"
                << testsupport::ReadFile(log);
    }
    Cpp_FileIO::ResetForTests();
}

// Whether a byte goes from the program's end of the pair to the server's, and one back.
bool StillConnected(int program, int server) {
    char byte = 'x';
    pollfd in{server, POLLIN, 0};
    if (::send(program, &byte, 1, MSG_NOSIGNAL) != 1 || ::poll(&in, 1, 5000) != 1 ||
        ::recv(server, &byte, 1, 0) != 1 || ::send(server, &byte, 1, MSG_NOSIGNAL) != 1)
        return false;
    in.fd = program;
    return ::poll(&in, 1, 5000) == 1 && ::recv(program, &byte, 1, 0) == 1;
}

// Whether the server's end reads the end of the connection.
bool SeesTheEnd(int server) {
    char byte = 0;
    pollfd in{server, POLLIN, 0};
    return ::poll(&in, 1, 5000) == 1 && ::recv(server, &byte, 1, MSG_DONTWAIT) == 0;
}

// The shutdown of the connection to the display where the program ends, on a pair of sockets
// that stands in for the connection to the X server: it ends the connection however many
// descriptors hold the socket (a process whose end a share holds keeps its whole table), but only
// in the process that kept it, and only while it is kept.
TEST(DisplayLoss, TheConnectionShutDownAtTheEndEndsItOnlyInTheProcessThatKeptItWhileItIsKept) {
    int ends[2] = {-1, -1};
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    // A second hold on the program's end, as the table of a process whose end is held.
    const int held = ::dup(ends[0]);
    ASSERT_GE(held, 0);
    {
        app::KeptDisplayConnection kept(ends[0]);
        // A child that a library forked shares the socket: its end leaves the program's
        // connection alone.
        const pid_t pid = ::fork();
        if (pid == 0) {
            app::ShutDownDisplayConnection();
            ::_exit(0);
        }
        ASSERT_GT(pid, 0);
        ASSERT_EQ(::waitpid(pid, nullptr, 0), pid);
        EXPECT_TRUE(StillConnected(ends[0], ends[1]));

        app::ShutDownDisplayConnection();
        EXPECT_TRUE(SeesTheEnd(ends[1]));
    }
    // Let go of, its number taken by another connection since: that one stays.
    int other[2] = {-1, -1};
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, other), 0);
    ASSERT_EQ(::dup2(other[0], ends[0]), ends[0]);
    app::ShutDownDisplayConnection();
    EXPECT_TRUE(StillConnected(ends[0], other[1]));
    for (const int fd : {ends[0], ends[1], held, other[0], other[1]}) ::close(fd);
}

}  // namespace display_loss
