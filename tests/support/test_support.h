#pragma once
// Shared helpers of the test programs.

#include <cstdio>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace testsupport {

// The folder of the small input files under tests/fixtures.
std::filesystem::path FixturesDir();
// The bundled examples a new user opens.
std::filesystem::path ExamplesDir();
// Every problem of that folder (".preinput-kliven"), sorted.
std::vector<std::filesystem::path> ExampleFiles();
// A fresh empty folder below the system's temporary folder, removed when the object goes. The
// working folder of that moment comes back too (opening a file moves it into the file's folder).
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
    std::filesystem::path workingFolder_;
};

std::string ReadFile(const std::filesystem::path& file);
void WriteFile(const std::filesystem::path& file, const std::string& text);
// Makes the folder programs, with a stand-in kliven4 in it (a script that does nothing), the
// folder of the programs in the settings.
void UseStandInPrograms(const std::filesystem::path& programs);

// A temporary file holding text, positioned at its start; the caller closes it.
std::FILE* FileWith(const std::string& text);
// All of a file, read from its start.
std::string Contents(std::FILE* f);
// Whether text contains part.
bool Has(const std::string& text, const std::string& part);
// Runs the action with a temporary listing and returns what was written to it; the data-error
// output is reset before and after.
std::string CaptureListing(const std::function<void(std::FILE*)>& action);
// Leaves the echo and the output tables without a listing file and the tables without titles.
void DetachListing();

// Installs in GoogleTest the listener that, after every test, returns the program-wide state to
// its start (ResetProgramState) and the working folder to the one the test began in; so tests
// pass in any order and in one process. Every test program's main calls it once.
void InstallStateReset();

// The signal actions and mask a program started from an interactive shell has, whatever the test
// program inherited (`nohup` ignores SIGHUP, a shell's background job SIGINT and SIGQUIT, a
// parent may block signals): every signal ignored is given its default action and none is
// blocked. The test programs' main() calls it, and so does each child process a test starts that
// relies on a signal's default (one of the program's endings, say), so that a test holds however
// it was started.
void DefaultSignalsAsFromAShell();
// The same for these signals only, whatever their action (a handler inherited from the test
// program, a sanitizer's): each gets its default action, and none is blocked.
void DefaultSignals(std::span<const int> which);

}  // namespace testsupport
