/*
 * Gives tests temporary folders, whole-file reading and writing, listings captured in temporary
 * streams, and a known process state. The working folder, settings, output tables and signal
 * actions belong to the whole process, so the helpers that change them affect later tests too. The
 * listener at the end undoes program state and the working folder after each test; signals are set
 * separately, by direct calls.
 */
#include "support/test_support.h"

#include "core/data_error_output.h"
#include "core/echo_writer.h"
#include "core/output_table.h"
#include "core/preferences.h"
#include "model/program_state.h"

#include <algorithm>
#include <csignal>
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>

namespace testsupport {

std::filesystem::path FixturesDir() { return DRAVONET_FIXTURES_DIR; }
std::filesystem::path ExamplesDir() { return DRAVONET_EXAMPLES_DIR; }

std::vector<std::filesystem::path> ExampleFiles() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(ExamplesDir()))
        if (entry.path().extension() == ".preinput-kliven") files.push_back(entry.path());
    // Directory iteration has no specified order, so sorting keeps the result the same between
    // runs.
    std::sort(files.begin(), files.end());
    return files;
}

TempDir::TempDir() {
    std::error_code ec;
    workingFolder_ = std::filesystem::current_path(ec);
    std::random_device rd;
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate =
            std::filesystem::temp_directory_path() / ("dravonet-test-" + std::to_string(rd()));
        // create_directory returns false where the folder already exists, so a name in use leads
        // to another random one, up to 100 tries. Other errors throw from here.
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
    std::error_code ec;
    // Goes back before removing, so that the process isn't left standing in a deleted folder;
    // errors go to ec because a destructor must not throw.
    if (!workingFolder_.empty() && std::filesystem::current_path(ec) != workingFolder_)
        std::filesystem::current_path(workingFolder_, ec);
    std::filesystem::remove_all(path_, ec);
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
}

void UseStandInPrograms(const std::filesystem::path& programs) {
    std::filesystem::create_directories(programs);
    WriteFile(programs / "kliven4", "#!/bin/sh\n");
    ::chmod((programs / "kliven4").c_str(), 0755);
    // Starts from the current values, so only the programs folder changes.
    s_KlivenSettingsValues values = Cpp_KlivenSettings::Values();
    values.programsDirectory = programs.string();
    Cpp_KlivenSettings::SetValues(values);
}

std::FILE* FileWith(const std::string& text) {
    std::FILE* f = std::tmpfile();
    std::fputs(text.c_str(), f);
    std::rewind(f);
    return f;
}

std::string Contents(std::FILE* f) {
    std::rewind(f);
    std::string s;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
    return s;
}

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The action must leave the stream open: it is read back and closed here afterwards.
std::string CaptureListing(const std::function<void(std::FILE*)>& action) {
    Cpp_DataErrorOutput::ResetForTests();
    std::FILE* file = std::tmpfile();
    action(file);
    std::fflush(file);
    std::string text = Contents(file);
    std::fclose(file);
    Cpp_DataErrorOutput::ResetForTests();
    return text;
}

void DetachListing() {
    SetOutputFile(nullptr);
    Cpp_OutputTable::SetFileOnly(nullptr);
    Cpp_OutputTable::ClearTitles();
}

namespace {

class StateReset final : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override {
        std::error_code ec;
        workingFolder_ = std::filesystem::current_path(ec);
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        ResetProgramState();
        std::error_code ec;
        if (!workingFolder_.empty() && std::filesystem::current_path(ec) != workingFolder_)
            std::filesystem::current_path(workingFolder_, ec);
    }

private:
    std::filesystem::path workingFolder_;
};

}  // namespace

// GoogleTest's listener list takes ownership of the object and deletes it.
void InstallStateReset() { ::testing::UnitTest::GetInstance()->listeners().Append(new StateReset); }

namespace {

void Unblock(std::span<const int> which, bool all) {
    sigset_t set;
    sigemptyset(&set);
    if (all) sigfillset(&set);
    for (const int signal : which) sigaddset(&set, signal);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

void SetDefault(int signal) {
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    sigaction(signal, &byDefault, nullptr);
}

}  // namespace

void DefaultSignalsAsFromAShell() {
    for (int signal = 1; signal < NSIG; ++signal) {
        struct sigaction now {};
        // SIGKILL and SIGSTOP can't be changed; a number that sigaction refuses, such as one the C
        // library reserves, is skipped.
        if (signal == SIGKILL || signal == SIGSTOP || sigaction(signal, nullptr, &now) != 0)
            continue;
        // sa_handler is meaningful only without SA_SIGINFO, as the two handler fields may share
        // storage. Installed handlers stay.
        if ((now.sa_flags & SA_SIGINFO) == 0 && now.sa_handler == SIG_IGN) SetDefault(signal);
    }
    Unblock({}, true);
}

void DefaultSignals(std::span<const int> which) {
    // Actions come before unblocking: a pending signal is delivered once unblocked, and must then
    // meet its default action, not an inherited handler.
    for (const int signal : which) SetDefault(signal);
    Unblock(which, false);
}

}  // namespace testsupport
