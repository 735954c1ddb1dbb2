#pragma once
// Start-up and shut-down of the program: the application object, the platform services, the
// main frame and the file named on the command line.

#include <QIcon>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace app {

class MainFrame;

// Everything the running program holds. Needs the QApplication object to exist; registers
// the Qt services in platform::Services() and puts the stand-ins back when destroyed.
class Application {
public:
    explicit Application(const std::vector<std::string>& arguments);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    MainFrame& Frame();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

// Opens the file named on the command line as File > Open does: it becomes the document, with
// its title, Save writing to it, the close question naming it and a place in the recent-file
// list. False when no file was named or it could not be read.
bool OpenCommandLineFile(MainFrame& frame);

// What a start does once its event loop runs and its window is painted: opens the file named on
// the command line, then offers the recoveries that ended runs listed (OfferRecoveryFile, which
// waits for no place that does not answer). Nothing once an ending signal came.
void OpenStartFiles(MainFrame& frame);

// The program's icon (the one installed in the icon theme), on every window.
QIcon ProgramIcon();

// The threads Qt's raster painting hands its work to. A big fill, a scaled image or a conversion
// is cut into rows for the threads of the global thread pool, and the painter waits for them.
// By default the pool starts a thread when its work comes, with a stack of the system's size,
// and ends it after 30 s without work: under an address-space limit (ulimit -v) a paint that
// needs a thread the system cannot give waits for ever, and the stacks of the threads that did
// start hold the memory the view's pictures need until they end, 30 s after the last paint.
// Started once here, while the memory is there, the threads are kept for the program's life
// with small stacks: a paint never waits for a thread to start, and what they hold never
// changes.
//
// The stack of a painting thread: the work of a row needs a few kilobytes.
inline constexpr std::size_t kPaintingThreadStack = std::size_t{512} << 10;

// Starts the painting threads, as many as the pool may run and the system gives (at least
// one), and keeps them. Called once, after the application object is made and before the
// first paint.
void StartPaintingThreads();

// For its lifetime (the start: the application object, the painting threads, the main window),
// a thread that the system refuses Qt ends the program at once with words on stderr ("dravonet:
// start-up: Out of memory: the system refused the program a thread (Resource temporarily
// unavailable).") and status 1. The start cannot go on without it: whoever asked for the thread
// waits for it for ever (the D-Bus thread that the first text of a label reaches through the
// accessibility bridge, a painting thread a paint hands its rows to, the X thread that reads the
// window system's events). A child that a library forks meanwhile is not watched: the messages
// of its copy of Qt only pass on. A message with which Qt ends the start (no platform plugin could
// be loaded) is said first in the program's words ("dravonet: start-up: the program could not
// start: ...").
class StartUpThreadWatch {
public:
    StartUpThreadWatch();
    ~StartUpThreadWatch();
    StartUpThreadWatch(const StartUpThreadWatch&) = delete;
    StartUpThreadWatch& operator=(const StartUpThreadWatch&) = delete;
};

// Creates the application object, starts up, shows the main frame and runs the event loop.
int RunApplication(int argc, char* argv[]);

}  // namespace app
