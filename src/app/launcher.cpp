/*
 * Starts the computation and the graphics program on a data file, each with a record of its own
 * for the running process. A launch first ends the earlier run of the same program, then settles
 * on a readable data file, then looks for the executable, and asks the user for whatever it cannot
 * find. The computation launch also derives the name of the graphics exchange file from its input,
 * and the graphics launch starts from that name, so it normally follows a computation. The two
 * records and that name live in this file's variables from one launch to the next.
 */
#include "app/launcher.h"

#include "core/file_io.h"
#include "core/preferences.h"
#include "platform/services.h"

#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace app {

namespace {

// The handle means something only while running is true; Start sets both together, and EndRun
// clears both.
struct Run {
    int handle = 0;
    bool running = false;
};

Run computation;
Run graphics;
fs::path graphicsFile;

bool CanRead(const fs::path& path) {
    if (path.empty()) return false;
    std::error_code ec;
    // On Linux fopen() can open a directory for reading, so directories are ruled out before the
    // file is tried.
    if (fs::is_directory(path, ec)) return false;
    std::FILE* f = std::fopen(path.c_str(), "r");
    if (!f) return false;
    std::fclose(f);
    return true;
}

bool IsExecutable(const fs::path& path) {
    std::error_code ec;
    // A directory usually has its execute bit set too, so access() alone would accept a folder
    // that has the program's name.
    return !path.empty() && fs::is_regular_file(path, ec) && ::access(path.c_str(), X_OK) == 0;
}

// A run still going is ended, and its handle released either way.
void EndRun(Run& run) {
    if (!run.running) return;
    platform::ProcessService& processes = platform::Services().Processes();
    if (processes.IsRunning(run.handle)) processes.Terminate(run.handle);
    processes.Release(run.handle);
    // Clearing the record makes a second call do nothing, so a handle is not released twice.
    run = {};
}

// The data file is the program's only argument. The caller must have called EndRun on this record
// before, since a successful start overwrites its handle; a failed one leaves the record as it was
// and shows a box.
void Start(Run& run, const fs::path& program, const fs::path& dataFile,
           const fs::path& workingDirectory) {
    const int handle =
        platform::Services().Processes().Start(program, {dataFile.string()}, workingDirectory);
    if (handle > 0) {
        run.handle = handle;
        run.running = true;
        platform::Services().StatusLine().SetText("Started " + program.filename().string() +
                                                  " on " + dataFile.filename().string());
    } else {
        ShowErrorMessage("Cannot Start Program",
                         "The program " + program.string() + " could not be started.");
    }
}

// Where FindProgram looked for the program, in its order, for the boxes that say it was not
// found: "Looked for kliven4 in the KLIVEN and Vistrel Directory /opt/k, beside dravonet in
// /usr/lib/dravonet and on the PATH (/usr/bin:/bin)."
std::string WhereLookedFor(const std::string& name) {
    std::string stored;
    bool locate = false;
    Cpp_KlivenSettings::GetProgramsDirectory(stored, locate);
    std::vector<std::string> places;
    if (!stored.empty()) places.push_back("in the KLIVEN and Vistrel Directory " + stored);
    if (const fs::path own = Cpp_FileIO::GetProgramDirectory(); !own.empty())
        places.push_back("beside dravonet in " + own.string());
    const char* path = std::getenv("PATH");
    // The PATH is named even when it is not set, so the list of places is never empty.
    places.push_back(path != nullptr && *path != '\0' ? "on the PATH (" + std::string(path) + ")"
                                                      : "on the PATH (not set)");
    std::string text = "Looked for " + name + " ";
    // With three places the second is preceded by ", " and the third by " and "; with two, the
    // second gets " and ". The first is tested for before the last, so a single place gets no
    // separator.
    for (std::size_t i = 0; i < places.size(); ++i)
        text += (i == 0 ? "" : i + 1 == places.size() ? " and " : ", ") + places[i];
    return text + ".";
}

// An empty path stands for a working directory that cannot be determined, for instance because it
// was deleted; callers then propose no folder.
fs::path CurrentFolder() {
    std::error_code ec;
    fs::path cwd = fs::current_path(ec);
    return ec ? fs::path() : cwd;
}

// Asks for a data file; true with a readable choice in path.
bool LookForFile(WindowHandle parent, const std::string& title, const std::string& subfolder,
                 fs::path& path, int kind) {
    const fs::path cwd = CurrentFolder();
    // The dialog works on a copy, so the caller's path stays unchanged after a cancel or an
    // unreadable choice.
    fs::path chosen = path;
    if (!FindFileDialog(parent, title, cwd.empty() ? fs::path() : cwd / subfolder, chosen, kind))
        return false;
    if (!CanRead(chosen)) {
        ShowErrorMessage("Cannot Open File", "The file you selected cannot be opened");
        return false;
    }
    path = chosen;
    return true;
}

}  // namespace

// The kind selects the filter: 0 for computation input, 1 for graphics exchange files, 2 and 3 for
// programs; with another value no dialog is shown. The path is both the suggestion and the result,
// and is changed only when the user chooses a file.
bool FindFileDialog(WindowHandle /*parent*/, const std::string& title,
                    const fs::path& initialFolder, fs::path& path, int kind) {
    platform::FileDialogRequest request;
    switch (kind) {
    case 0:
        request.filter = "KLIVEN4 input files (*.input-kliven)|*.input-kliven|All Files(*.*)|*|";
        break;
    case 1:
        request.filter = "KLIVEN4 graphics exchange files (*.graphics-kliven)|*.graphics-kliven|"
                         "All Files(*.*)|*|";
        break;
    case 2:
    case 3:
        request.filter = "Programs (kliven4, vistrel4)|kliven4;vistrel4|All Files(*.*)|*|";
        break;
    default: return false;
    }
    request.title = title;
    request.filterIndex = 1;
    std::error_code ec;
    // A proposed folder that does not exist is passed over for the folder of the suggested path;
    // if that has none, the dialog gets no starting folder.
    if (!initialFolder.empty() && fs::is_directory(initialFolder, ec))
        request.initialDirectory = initialFolder;
    else if (path.has_parent_path())
        request.initialDirectory = path.parent_path();
    request.initialFile = path.filename();
    auto chosen = platform::Services().FileDialogs().GetOpenFileName(request);
    if (!chosen) return false;
    path = *chosen;
    return true;
}

// The first match wins: the stored programs directory, then the program's own folder, then the
// PATH from left to right. The result is empty when none has the executable. WhereLookedFor
// describes the same order to the user, so the two must change together.
fs::path FindProgram(const std::string& name) {
    std::string stored;
    bool locate = false;
    Cpp_KlivenSettings::GetProgramsDirectory(stored, locate);
    if (!stored.empty() && IsExecutable(fs::path(stored) / name)) return fs::path(stored) / name;
    const fs::path own = Cpp_FileIO::GetProgramDirectory();
    if (!own.empty() && IsExecutable(own / name)) return own / name;
    if (const char* path = std::getenv("PATH")) {
        std::string all = path;
        std::size_t start = 0;
        // For "/usr/bin:/bin" the first pass takes characters 0 to 7 and goes on at 9, the second
        // ends at the size, 13, and start becomes 14, which ends the loop. A trailing colon gives
        // one more pass with an empty folder; empty entries are skipped, not read as the current
        // directory.
        while (start <= all.size()) {
            std::size_t end = all.find(':', start);
            if (end == std::string::npos) end = all.size();
            const std::string folder = all.substr(start, end - start);
            if (!folder.empty() && IsExecutable(fs::path(folder) / name))
                return fs::path(folder) / name;
            start = end + 1;
        }
    }
    return {};
}

bool LaunchComputationProgram(WindowHandle parent, fs::path input) {
    // This comes before any question, so the earlier computation is ended even if the user then
    // cancels.
    EndRun(computation);
    if (!CanRead(input)) {
        if (!AskYesNoOnMainWindow("Application Not Found",
                                  "Cannot open the file named: " + input.string() +
                                      ".\nDo you want to look for it?"))
            return false;
        if (!LookForFile(parent, "Find KLIVEN input file", "PDF Files", input, 0)) return false;
    }
    std::string stored;
    bool locate = false;
    Cpp_KlivenSettings::GetProgramsDirectory(stored, locate);
    const fs::path program = FindProgram(kComputationProgram);
    std::error_code ec;
    // The program runs in the input's folder, where a relative name would be resolved again:
    // "data/a" would be looked for as "data/data/a".
    input = fs::absolute(input, ec);
    // The name is recorded before the program starts, so it is already there for
    // LaunchGraphicsProgram while the computation runs.
    Cpp_FileIO::GraphicsExchangeFileName(input, graphicsFile);
    // The locate setting forces the search dialog even when the program was found; the text below
    // then leaves out the places searched.
    if (!locate && !program.empty()) {
        Start(computation, program, input, input.parent_path());
        return true;
    }
    std::string own;
    Cpp_FileIO::CopyProgramDirectory(own);
    if (!AskYesNoOnMainWindow("KLIVEN Application Not Found",
                              "KLIVEN could not be located.\nDo you want to look for the KLIVEN "
                              "executable?\nApplication directory: " +
                                  own + "\n" +
                                  (program.empty() ? WhereLookedFor(kComputationProgram) : "")))
        return false;
    fs::path chosen = kComputationProgram;
    if (!FindFileDialog(parent, "Find Application", {}, chosen, 2)) return false;
    // With locate set, the choice serves this launch only. Otherwise its folder goes both into the
    // stored preferences and into the settings in use, so that later launches find the program
    // without asking.
    if (!locate) {
        WritePreferenceString(PreferenceSectionGeneral, PreferenceKeyProgramsDirectory,
                              chosen.parent_path().string());
        // The values are copied, changed and set as a whole, which keeps the other settings.
        s_KlivenSettingsValues values = Cpp_KlivenSettings::Values();
        values.programsDirectory = chosen.parent_path().string();
        Cpp_KlivenSettings::SetValues(values);
        platform::Services().Profile().Flush();
    }
    Start(computation, chosen, input, input.parent_path());
    return false;
}

bool LaunchGraphicsProgram(WindowHandle parent) {
    EndRun(graphics);
    // A copy, so a file picked below serves this launch only and graphicsFile keeps the name
    // derived from the computation's input.
    fs::path dataFile = graphicsFile;
    if (!CanRead(dataFile)) {
        const std::string text =
            dataFile.empty()
                ? "Cannot open a graphics exchange file for Vistrel - no file name available.\n"
                  "  Do you want to look for a graphics exchange file?"
                : "Cannot open the file named: " + dataFile.string() +
                      ".\nDo you want to look for it?";
        if (!AskYesNoOnMainWindow("Graphics File Not Found", text)) return false;
        if (!LookForFile(parent, "Find KLIVEN/Vistrel graphics exchange file",
                         "Graphics Exchange Files", dataFile, 1))
            return false;
    }
    std::string stored;
    bool locate = false;
    Cpp_KlivenSettings::GetProgramsDirectory(stored, locate);
    const fs::path program = FindProgram(kGraphicsProgram);
    std::error_code ec;
    dataFile = fs::absolute(dataFile, ec);
    if (!locate && !program.empty()) {
        // The graphics program runs in its own folder, unlike the computation, which runs in the
        // folder of its data; the data file therefore has to be absolute here as well.
        Start(graphics, program, dataFile, program.parent_path());
        return true;
    }
    if (!AskYesNoOnMainWindow(
            "Vistrel4 Application Not Found",
            "Vistrel4 could not be located.\nDo you want to look for the Vistrel4 executable?" +
                (program.empty() ? "\n" + WhereLookedFor(kGraphicsProgram) : std::string())))
        return false;
    // The bare program name is the suggested file name. The folder chosen here is not stored,
    // unlike that of the computation program.
    fs::path chosen = kGraphicsProgram;
    if (!FindFileDialog(parent, "Find Application", {}, chosen, 3)) return false;
    Start(graphics, chosen, dataFile, chosen.parent_path());
    return false;
}

bool PickExistingInputFileAndRun(WindowHandle parent) {
    // The pattern serves as the suggested file name in the dialog and is replaced by the user's
    // choice.
    fs::path chosen = "*.input-kliven";
    const fs::path cwd = CurrentFolder();
    if (!FindFileDialog(parent, "Find KLIVEN input file",
                        cwd.empty() ? fs::path() : cwd / "PDF Files", chosen, 0))
        return false;
    if (!CanRead(chosen)) {
        ShowErrorMessage("Cannot Open File", "The file you selected cannot be opened");
        return false;
    }
    // The choice is recorded as the computation input before the launch, and stays recorded if the
    // launch is given up.
    Cpp_FileIO::SetComputationInputFileName(chosen);
    return LaunchComputationProgram(parent, chosen);
}

// The reference is to the variable itself, so what it shows changes with the next computation
// launch; it is empty before the first.
const fs::path& GraphicsExchangeFile() { return graphicsFile; }

// Only forgets the two runs and the file name: no process is ended and no handle released, which
// is what EndRun does.
void ResetLaunchState() {
    computation = {};
    graphics = {};
    graphicsFile.clear();
}

}  // namespace app
