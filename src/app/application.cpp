#include "app/application.h"

#include "app/command_line.h"
#include "app/display_connection.h"
#include "app/document.h"
#include "app/drawing_view.h"
#include "app/fatal_ending.h"
#include "app/guarded_call.h"
#include "app/main_frame.h"
#include "app/numeric_locale.h"
#include "app/recovery_file.h"
#include "app/recovery_listing.h"
#include "app/side_windows.h"
#include "app/signal_ending.h"
#include "core/file_io.h"
#include "core/message_boxes.h"
#include "core/text_formats.h"
#include "core/units.h"
#include "dialogs/dialog_registration.h"
#include "editing/base/construction_items.h"
#include "editing/kinds/families.h"
#include "editing/selection/selection_list.h"
#include "editing/tools/tool_registration.h"
#include "graphics/ui/clipboard_picture.h"
#include "model/data_sets.h"
#include "model/subsystem_registration.h"
#include "model/view_painting.h"
#include "platform/ending_state.h"
#include "platform/ini_profile.h"
#include "platform/posix_processes.h"
#include "platform/qt/caret_blink.h"
#include "platform/qt/qt_clipboard.h"
#include "platform/qt/qt_data_errors.h"
#include "platform/qt/qt_file_dialogs.h"
#include "platform/qt/qt_graph_window.h"
#include "platform/qt/qt_help.h"
#include "platform/qt/qt_info_window.h"
#include "platform/qt/qt_keyboard.h"
#include "platform/qt/qt_message_boxes.h"
#include "platform/qt/qt_printing.h"
#include "platform/qt/qt_progress.h"
#include "platform/qt/qt_status_line.h"
#include "platform/qt/screen_placement.h"
#include "platform/services.h"
#include "platform/user_folders.h"
#include "resources/string_table_resource.h"

#include <QApplication>
#include <QIcon>
#include <QSemaphore>
#include <QStatusBar>
#include <QThreadPool>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <pthread.h>
#include <unistd.h>
#include <vector>

// The resources of the gui library hold the icon (outside any namespace: the macro declares the
// resource's function).
static void InitializeProgramIconResource() { Q_INIT_RESOURCE(resources); }

namespace app {

namespace {

// Every event handler of every widget runs through here: nothing thrown reaches the loop.
class GuardedApplication final : public QApplication {
public:
    GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override {
        bool handled = false;
        GuardedCall("event handler", [&] { handled = QApplication::notify(receiver, event); });
        return handled;
    }
};

}  // namespace

QIcon ProgramIcon() {
    InitializeProgramIconResource();
    return QIcon(":/dravonet.svg");
}

namespace {

// Says on stderr that the settings could not be written, and where: to their file (and why), or,
// without one, to none of the folders that could have held it.
void ReportUnwrittenSettings(const std::filesystem::path& file, const std::string& why) {
    if (!file.empty()) {
        std::fprintf(stderr, "dravonet: cannot write the settings to %s (%s)\n", file.c_str(),
                     why.c_str());
        return;
    }
    std::string tried;
    for (const std::filesystem::path& folder : platform::LastPrivateFolders())
        tried += (tried.empty() ? "" : ", ") + folder.string();
    std::fprintf(stderr,
                 "dravonet: cannot write the settings: there is no home folder, and no folder of "
                 "the user's own would take them (tried %s)\n",
                 tried.empty() ? "no temporary folder" : tried.c_str());
}

}  // namespace

struct Application::Parts {
    // Every window the program shows lies wholly on the screen.
    platform::qt::WindowsOnScreen windowsOnScreen;
    // The caret rests after a few seconds without input: an idle program stays idle.
    platform::qt::CaretBlinkTimeout caretBlink;
    platform::IniProfile profile{platform::IniProfile::DefaultFile()};
    platform::PosixProcesses processes;
    platform::qt::QtMessageBoxes messageBoxes;
    platform::qt::QtFileDialogs fileDialogs;
    platform::qt::QtClipboard clipboard;
    platform::qt::QtHelp help;
    platform::qt::QtKeyboard keyboard;
    // The frame before the services that live in its windows, which go first.
    std::unique_ptr<MainFrame> frame = std::make_unique<MainFrame>();
    platform::qt::QtStatusLine statusLine{frame->statusBar()};
    platform::qt::QtInfoWindow infoWindow{frame.get()};
    platform::qt::QtDataErrors dataErrors{frame.get()};
    platform::qt::QtGraphWindow graphWindow{frame.get()};
    platform::qt::QtPrinting printing{frame.get()};
};

Application::Application(const std::vector<std::string>& arguments) {
    UseCNumericLocale();
    for (const auto& ignored : ParseCommandLine(arguments))
        std::fprintf(stderr, "dravonet: ignoring the argument \"%s\"\n", ignored.c_str());

    Cpp_FileIO::SetProgramDirectory(QCoreApplication::applicationFilePath().toStdString());
    std::string stringTableError;
    if (!resources::LoadStringTable(stringTableError))
        std::fprintf(stderr, "dravonet: the string table: %s\n", stringTableError.c_str());
    RegisterTools();  // before the frame, whose tool bar and commands come from the tools
    RegisterSelectionKinds();
    parts_ = std::make_unique<Parts>();
    Parts& p = *parts_;
    p.messageBoxes.SetMainWindow(p.frame.get());
    p.fileDialogs.SetMainWindow(p.frame.get());
    auto& s = platform::Services();
    s.SetProfile(&p.profile);
    s.SetProcesses(&p.processes);
    s.SetMessageBoxes(&p.messageBoxes);
    s.SetFileDialogs(&p.fileDialogs);
    s.SetClipboard(&p.clipboard);
    s.SetHelp(&p.help);
    s.SetStatusLine(&p.statusLine);
    s.SetInfoWindow(&p.infoWindow);
    s.SetDataErrors(&p.dataErrors);
    s.SetGraphWindow(&p.graphWindow);
    s.SetPrinting(&p.printing);
    s.SetKeyboard(&p.keyboard);
    s.SetProgress(&p.frame->Progress());
    dialogs::RegisterDialogWindows(p.frame.get());
    SetMainWindowExists(true);
    RegisterSubsystems();
    RegisterConstructionBlocks();
    RegisterSelectionDrawing();
    p.statusLine.SetText("Ready");
}

Application::~Application() {
    SetMainWindowExists(false);
    dialogs::UnregisterDialogWindows();
    if (!parts_->profile.Flush())
        ReportUnwrittenSettings(parts_->profile.File(), parts_->profile.FlushFailure());
    else if (const std::string note = parts_->profile.FlushNote(); !note.empty())
        recovery::Debug(note);
    platform::Services().Reset();
}

MainFrame& Application::Frame() { return *parts_->frame; }

namespace {

// How many threads of the painting threads' stack the system starts now, at most `wanted`: a
// pool thread that cannot start loses its work, and the pool would wait for it for ever.
int StartableThreads(int wanted) {
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return 0;
    pthread_attr_setstacksize(&attributes, kPaintingThreadStack);
    std::vector<pthread_t> started;
    for (int i = 0; i < wanted; ++i) {
        pthread_t thread{};
        if (pthread_create(
                &thread, &attributes, [](void*) -> void* { return nullptr; }, nullptr) != 0)
            break;
        started.push_back(thread);
    }
    pthread_attr_destroy(&attributes);
    for (pthread_t thread : started) pthread_join(thread, nullptr);
    return static_cast<int>(started.size());
}

constexpr int kStartingMs = 5000;

// What Qt says when the system refuses it a thread: its own X and D-Bus threads, a painting
// thread.
constexpr char kThreadRefused[] = "QThread::start: Thread creation error";
QtMessageHandler previousMessageHandler = nullptr;
std::atomic<bool> watchingThreads{false};
// The process that watches: a child that a library forks meanwhile only passes the messages on.
std::atomic<pid_t> watchingProcess{0};

void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (watchingThreads.load() && ::getpid() == watchingProcess.load() &&
        text.startsWith(QLatin1String(kThreadRefused))) {
        // "(Resource temporarily unavailable)", copied without memory of its own.
        char why[160] = {};
        std::size_t n = 0;
        for (qsizetype i = sizeof kThreadRefused; i < text.size() && n + 1 < sizeof why; ++i) {
            const char16_t c = text.at(i).unicode();
            why[n++] = c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?';
        }
        std::fprintf(stderr,
                     "dravonet: start-up: Out of memory: the system refused the program a thread "
                     "%s.\n",
                     why);
        std::fflush(stderr);
        ShutDownDisplayConnection();
        ::_exit(1);
    }
    // Qt cannot go on (no platform plugin could be loaded, the memory for it refused): the
    // program says so in its own words before Qt's, which end it.
    if (type == QtFatalMsg && watchingThreads.load() && ::getpid() == watchingProcess.load()) {
        char first[256] = {};
        std::size_t n = 0;
        for (qsizetype i = 0; i < text.size() && n + 1 < sizeof first; ++i) {
            const char16_t c = text.at(i).unicode();
            if (c == '\n') break;
            first[n++] = c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?';
        }
        std::fprintf(stderr, "dravonet: start-up: the program could not start: %s\n", first);
        std::fflush(stderr);
    }
    if (previousMessageHandler != nullptr) previousMessageHandler(type, context, text);
}

}  // namespace

StartUpThreadWatch::StartUpThreadWatch() {
    watchingProcess = ::getpid();
    watchingThreads = true;
    previousMessageHandler = qInstallMessageHandler(OnQtMessage);
}

StartUpThreadWatch::~StartUpThreadWatch() {
    // A handler installed since (the fatal ending's) stays, and keeps calling this one's, which
    // then only passes the messages on.
    watchingThreads = false;
    if (const QtMessageHandler current = qInstallMessageHandler(previousMessageHandler);
        current != OnQtMessage)
        qInstallMessageHandler(current);
}

void StartPaintingThreads() {
    QThreadPool& pool = *QThreadPool::globalInstance();
    pool.setStackSize(static_cast<uint>(kPaintingThreadStack));
    pool.setExpiryTimeout(-1);
    const int count = std::max(1, StartableThreads(pool.maxThreadCount()));
    pool.setMaxThreadCount(count);
    // Each waits until all have started, so that each runs on a thread of its own. (A thread the
    // system refused after all is not waited for.)
    const auto started = std::make_shared<QSemaphore>();
    const auto release = std::make_shared<QSemaphore>();
    for (int i = 0; i < count; ++i)
        pool.start([started, release] {
            started->release();
            release->acquire();
        });
    started->tryAcquire(count, kStartingMs);
    release->release(count);
}

bool OpenCommandLineFile(MainFrame& frame) {
    if (CommandLineFile().empty()) return false;
    return frame.FileOpen(CommandLineFile());
}

void OpenStartFiles(MainFrame& frame) {
    if (platform::EndingBySignal()) return;
    OpenCommandLineFile(frame);
    if (platform::EndingBySignal()) return;
    OfferRecoveryFile(frame);
}

namespace {

// How long a start waits for its window to be exposed before it opens its files anyway (a window
// manager that never maps it), and how often it looks.
constexpr int kExposedWaitMs = 1000;
constexpr int kExposedLookMs = 20;

// Once the window is exposed and painted (or kExposedWaitMs on), from the event loop: the start's
// files (OpenStartFiles).
void OpenStartFilesOnceShown(MainFrame& frame, int waited) {
    if (platform::EndingBySignal()) return;
    const QWindow* window = frame.windowHandle();
    if (waited < kExposedWaitMs && (window == nullptr || !window->isExposed())) {
        QTimer::singleShot(kExposedLookMs, &frame, [&frame, waited] {
            OpenStartFilesOnceShown(frame, waited + kExposedLookMs);
        });
        return;
    }
    frame.repaint();
    GuardedCall("start-up files", [&frame] { OpenStartFiles(frame); });
}

}  // namespace

int RunApplication(int argc, char* argv[]) {
    // A write past the file-size limit (ulimit -f) fails with "File too large", which every
    // write reports, instead of ending the program with the user's changes.
    std::signal(SIGXFSZ, SIG_IGN);
    // Likewise a write into a closed pipe (the output sent to `head`) fails with "Broken pipe".
    std::signal(SIGPIPE, SIG_IGN);
    // --help, --version and an unknown option are answered before a display is needed.
    if (const std::optional<int> answered =
            AnswerStartOptions(std::vector<std::string>(argv, argv + argc), stdout, stderr))
        return *answered;
    // Until the event loop runs, a thread the system refuses ends the start with words.
    std::optional<StartUpThreadWatch> threadWatch(std::in_place);
    GuardedApplication application(argc, argv);
    // Shut down where the program ends without closing it, so that its windows go at once.
    KeptDisplayConnection display;
    StartPaintingThreads();
    QApplication::setApplicationName("dravonet");
    QApplication::setOrganizationName("dravonet");
    QApplication::setApplicationVersion(QString::fromStdString(GetProgramVersionText()));
    // The desktop entry and the icon that the install puts in the icon theme.
    QGuiApplication::setDesktopFileName("dravonet");
    QApplication::setWindowIcon(ProgramIcon());
    std::vector<std::string> arguments;
    for (const QString& a : QApplication::arguments()) arguments.push_back(a.toStdString());
    // A logout, `kill` or a closed terminal ends the program without a question; unsaved changes
    // go to a recovery file first.
    SignalEnding ending(&application);
    // So do an exception that nothing catches, in any thread, abort() and a bad memory access.
    FatalEnding fatal(&application);
    int result = 1;
    GuardedCall("start-up", [&] {
        Application program(arguments);
        program.Frame().show();
        program.Frame().InitialUpdate();
        ArrangeSideWindows(program.Frame());
        // Once the event loop runs and the window is painted, so that a box shown ends with the
        // program: the file named on the command line is opened, then the recovery files of ended
        // runs are offered, each place looked at without holding the window.
        QTimer::singleShot(0, &program.Frame(),
                           [&program] { OpenStartFilesOnceShown(program.Frame(), 0); });
        threadWatch.reset();
        result = QApplication::exec();
    });
    return result;
}

}  // namespace app
