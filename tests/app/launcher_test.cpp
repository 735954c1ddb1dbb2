// Starting the computation and result-graphics programs: the stand-in programs are small shell
// scripts of the test's own in a folder named as the programs directory of the preferences.

#include "app/launcher.h"
#include "core/file_io.h"
#include "core/preferences.h"
#include "platform/posix_processes.h"
#include "support/fake_services.h"
#include "support/test_support.h"

#include <chrono>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

namespace fs = std::filesystem;

namespace {

void UseProgramsDirectory(const fs::path& folder) {
    s_KlivenSettingsValues values = Cpp_KlivenSettings::Values();
    values.programsDirectory = folder.string();
    values.locatePrograms = false;
    Cpp_KlivenSettings::SetValues(values);
}

fs::path StandIn(const fs::path& folder, const std::string& name, const std::string& body) {
    const fs::path program = folder / name;
    testsupport::WriteFile(program, "#!/bin/sh\n" + body);
    ::chmod(program.c_str(), 0755);
    return program;
}

// The input path with blanks reaches the program as one argument; a second run ends the first.
TEST(Launcher, RunsTheStoredProgramWithTheWholeFileNameAndEndsAnEarlierRun) {
    testsupport::FakeServices fakes;
    testsupport::TempDir dir;
    const fs::path programs = dir.Path() / "programs";
    fs::create_directories(programs);
    const fs::path program = StandIn(programs, "kliven4", "sleep 30\n");
    UseProgramsDirectory(programs);
    const fs::path input = dir.Path() / "my slope.input-kliven";
    testsupport::WriteFile(input, "NO compute\n");

    EXPECT_TRUE(app::LaunchComputationProgram(nullptr, input));
    ASSERT_EQ(fakes.processes.starts.size(), 1u);
    EXPECT_EQ(fakes.processes.starts[0].program, program);
    EXPECT_EQ(fakes.processes.starts[0].args, std::vector<std::string>{input.string()});
    EXPECT_EQ(fakes.processes.starts[0].workingDirectory, dir.Path());
    EXPECT_EQ(app::GraphicsExchangeFile(), dir.Path() / "my slope.graphics-kliven");

    EXPECT_TRUE(app::LaunchComputationProgram(nullptr, input));
    EXPECT_EQ(fakes.processes.terminated, std::vector<int>{1});
    EXPECT_EQ(fakes.processes.released, std::vector<int>{1});
    EXPECT_EQ(fakes.processes.starts.size(), 2u);
    app::ResetLaunchState();
    Cpp_KlivenSettings::Reset();
    Cpp_FileIO::ResetForTests();
}

// A real run through the platform's processes: the stand-in writes its arguments to a file.
TEST(Launcher, TheStandInReceivesItsArgument) {
    testsupport::FakeServices fakes;
    platform::PosixProcesses processes;
    platform::Services().SetProcesses(&processes);
    testsupport::TempDir dir;
    StandIn(dir.Path(), "kliven4", "printf '%s|' \"$@\" > \"$(dirname \"$1\")/args.txt\"\n");
    UseProgramsDirectory(dir.Path());
    const fs::path input = dir.Path() / "a b.input-kliven";
    testsupport::WriteFile(input, "NO compute\n");
    EXPECT_TRUE(app::LaunchComputationProgram(nullptr, input));
    // The stand-in runs on its own: until it has written its arguments, however busy the
    // cores, a minute at most.
    const fs::path args = dir.Path() / "args.txt";
    const std::string expected = input.string() + "|";
    for (int i = 0; i < 6000 && testsupport::ReadFile(args) != expected; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(testsupport::ReadFile(args), expected);
    app::ResetLaunchState();
    platform::Services().SetProcesses(&fakes.processes);
    Cpp_KlivenSettings::Reset();
    Cpp_FileIO::ResetForTests();
}

TEST(Launcher, MissingFilesAndProgramsAskBeforeAnything) {
    testsupport::FakeServices fakes;
    testsupport::TempDir dir;
    UseProgramsDirectory(dir.Path() / "none");
    // No graphics exchange file yet: the question, and No ends it.
    EXPECT_FALSE(app::LaunchGraphicsProgram(nullptr));
    ASSERT_EQ(fakes.messageBoxes.requests.size(), 1u);
    EXPECT_EQ(fakes.messageBoxes.requests[0].caption, "Graphics File Not Found");
    // A missing input file.
    EXPECT_FALSE(app::LaunchComputationProgram(nullptr, dir.Path() / "missing.input-kliven"));
    EXPECT_EQ(fakes.messageBoxes.requests.back().caption, "Application Not Found");
    EXPECT_TRUE(fakes.processes.starts.empty());
    app::ResetLaunchState();
    Cpp_KlivenSettings::Reset();
}

// PATH set to the test's value for its lifetime.
class ScopedPath {
public:
    explicit ScopedPath(const std::string& value) {
        if (const char* old = std::getenv("PATH")) old_ = old;
        setenv("PATH", value.c_str(), 1);
    }
    ~ScopedPath() { setenv("PATH", old_.c_str(), 1); }
    ScopedPath(const ScopedPath&) = delete;
    ScopedPath& operator=(const ScopedPath&) = delete;

private:
    std::string old_;
};

// With the programs directory as it starts (empty), kliven4 and vistrel4 are found beside
// dravonet, then on the PATH; one found nowhere is asked for, and the box says, after its
// question, which program was looked for and where.
TEST(Launcher, ProgramsAreLookedForBesideDravonetThenOnThePathAndTheBoxSaysWhere) {
    testsupport::FakeServices fakes;
    testsupport::TempDir dir;
    Cpp_KlivenSettings::Reset();
    std::string stored = "unset";
    bool locate = true;
    Cpp_KlivenSettings::GetProgramsDirectory(stored, locate);
    EXPECT_EQ(stored, "");
    const fs::path own = dir.Path() / "own";
    const fs::path onPath = dir.Path() / "bin";
    const fs::path empty = dir.Path() / "empty";
    for (const fs::path& folder : {own, onPath, empty}) fs::create_directories(folder);
    Cpp_FileIO::SetProgramDirectory(own / "dravonet");
    const ScopedPath path(empty.string() + ":" + onPath.string());
    const fs::path input = dir.Path() / "slope.input-kliven";
    testsupport::WriteFile(input, "NO compute\n");

    struct Case {
        const char* name;
        fs::path beside;  // where the stand-ins are
        fs::path found;   // empty: asked for
    };
    for (const Case& c : {Case{"beside dravonet", own, own}, Case{"on the PATH", onPath, onPath},
                          Case{"nowhere", fs::path(), fs::path()}}) {
        SCOPED_TRACE(c.name);
        for (const char* name : {"kliven4", "vistrel4"})
            fs::remove(own / name), fs::remove(onPath / name);
        if (!c.beside.empty())
            for (const char* name : {"kliven4", "vistrel4"}) StandIn(c.beside, name, "exit 0\n");
        fakes.messageBoxes.requests.clear();
        fakes.processes.starts.clear();
        fakes.messageBoxes.answers = {platform::BoxResult::No};
        EXPECT_EQ(app::LaunchComputationProgram(nullptr, input), !c.found.empty());
        testsupport::WriteFile(app::GraphicsExchangeFile(), "graphics\n");
        fakes.messageBoxes.answers = {platform::BoxResult::No};
        EXPECT_EQ(app::LaunchGraphicsProgram(nullptr), !c.found.empty());
        if (!c.found.empty()) {
            ASSERT_EQ(fakes.processes.starts.size(), 2u);
            EXPECT_EQ(fakes.processes.starts[0].program, c.found / "kliven4");
            EXPECT_EQ(fakes.processes.starts[1].program, c.found / "vistrel4");
            EXPECT_TRUE(fakes.messageBoxes.requests.empty());
            continue;
        }
        EXPECT_TRUE(fakes.processes.starts.empty());
        const std::string where = " beside dravonet in " + own.string() + " and on the PATH (" +
                                  empty.string() + ":" + onPath.string() + ").";
        EXPECT_EQ(fakes.messageBoxes.Texts(),
                  (std::vector<std::string>{
                      "KLIVEN could not be located.\nDo you want to look for the KLIVEN "
                      "executable?\nApplication directory: " +
                          own.string() + "\nLooked for kliven4" + where,
                      "Vistrel4 could not be located.\nDo you want to look for the Vistrel4 "
                      "executable?\nLooked for vistrel4" +
                          where}));
    }
    app::ResetLaunchState();
    Cpp_KlivenSettings::Reset();
    Cpp_FileIO::ResetForTests();
}

}  // namespace
