// Opening a file that is not a problem: the problem open before stays as it was, and the box
// says why the file could not be read.

#include "app/application.h"
#include "app/commands/run_commands.h"
#include "app/document.h"
#include "app/drawing_view.h"
#include "app/frame_on_example.h"
#include "app/main_frame.h"
#include "core/file_io.h"
#include "core/format_text.h"
#include "core/input_lines.h"
#include "core/units.h"
#include "model/data_sets.h"
#include "porepressure/interpolation_data.h"

#include "platform/progress.h"
#include "platform/qt/qt_progress.h"
#include "platform/services.h"
#include "support/interposed_file_calls.h"

#include <QProgressBar>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <sys/wait.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class FailedOpen : public testsupport::FrameOn<::testing::Test> {
protected:
    std::string Written() {
        fs::path written;
        EXPECT_TRUE(app::SavePreprocessorDataFile(dir.Path() / "written.preinput-kliven",
                                                  app::kDocumentExtension, written));
        return testsupport::ReadFile(written);
    }
};

// Regression: File > Open on a text file or a picture closed the problem first and left an
// empty window, and the box only named a listing. The problem, its path, title and unsaved
// changes stay; the box names the listing and gives the first message of the read.
TEST_F(FailedOpen, KeepsTheProblemAndSaysWhy) {
    OpenExample("layered_embankment.preinput-kliven");
    frame.Doc().SetModifiedFlag(true);
    const std::string before = Written();
    const QString title = frame.windowTitle();
    const std::string listingBox =
        "Unable to read input data.  Check output file for details.  Output file is named: ";
    // A picture's first bytes: the PNG signature and the start of its header chunk, with the
    // zero bytes inside (the literal's own closing zero left out).
    static constexpr char kPngStart[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10";
    struct Case {
        const char* name;
        std::string bytes;
        std::string box;
    } cases[] = {
        {"notes.txt", "Things to check on site\nthe toe drain\n",
         listingBox +
             "notes.preoutput-kliven\n\nKLIVEN ERROR NUMBER 1200\nUnrecognized command word: "
             "THI\nThe following line of input data was entered:\nThings to check on site"},
        {"photo.png", std::string(kPngStart, sizeof kPngStart - 1),
         listingBox +
             "photo.preoutput-kliven\n\nKLIVEN ERROR NUMBER 1200\nUnrecognized command word: "
             "?PN\nThe following line of input data was entered:\n?PNG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::WriteFile(dir.Path() / c.name, c.bytes);
        fakes.messageBoxes.requests.clear();
        fakes.messageBoxes.answers = {platform::BoxResult::No};  // keep the changes unsaved
        EXPECT_FALSE(frame.FileOpen(dir.Path() / c.name));
        ASSERT_EQ(fakes.messageBoxes.Texts(),
                  (std::vector<std::string>{"Save changes to layered_embankment.preinput-kliven?",
                                            c.box}));
        EXPECT_EQ(frame.Doc().PathName(), example);
        EXPECT_TRUE(frame.Doc().IsModified());
        EXPECT_EQ(frame.windowTitle(), title);
        EXPECT_EQ(Written(), before);
        EXPECT_EQ(fs::current_path(), example.parent_path());
    }
}

// Keeps a named pipe from holding a test up: while it lives, a writer opens the pipe now and
// then and closes it at once, so that a reader stuck waiting on it gets an empty file instead.
class PipeUnblocker {
public:
    explicit PipeUnblocker(const fs::path& pipe)
        : thread_([this, pipe] {
              while (!stop_) {
                  const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
                  if (fd >= 0) ::close(fd);
                  std::this_thread::sleep_for(std::chrono::milliseconds(50));
              }
          }) {}
    ~PipeUnblocker() {
        stop_ = true;
        thread_.join();
    }

private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Regression: opening a named pipe hung for good (and a signal could no longer end the
// program), and a device such as /dev/zero was read until the memory ran out. A name that is
// not a regular file is refused before it is opened, the box says what it is, and the problem
// open before stays as it was.
TEST_F(FailedOpen, ANameThatIsNotARegularFileIsRefusedBeforeItIsOpened) {
    OpenExample("layered_embankment.preinput-kliven");
    frame.Doc().SetModifiedFlag(true);
    const std::string before = Written();
    fs::create_directory(dir.Path() / "folder.preinput-kliven");
    const fs::path pipe = dir.Path() / "pipe.preinput-kliven";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    PipeUnblocker unblocker(pipe);
    const struct Case {
        fs::path path;
        const char* what;
    } cases[] = {
        {dir.Path() / "folder.preinput-kliven", "It is a folder, not a regular file."},
        {pipe, "It is a named pipe (FIFO), not a regular file."},
        {"/dev/zero", "It is a device, not a regular file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        fakes.messageBoxes.requests.clear();
        fakes.messageBoxes.answers = {platform::BoxResult::No};  // keep the changes unsaved
        EXPECT_FALSE(frame.FileOpen(c.path));
        EXPECT_EQ(fakes.messageBoxes.Texts(),
                  (std::vector<std::string>{"Save changes to layered_embankment.preinput-kliven?",
                                            "Unable to open input data file named " +
                                                c.path.string() + ".  " + c.what}));
        EXPECT_EQ(frame.Doc().PathName(), example);
        EXPECT_TRUE(frame.Doc().IsModified());
        EXPECT_EQ(Written(), before);
    }
}

// Regression: a read that the system refused (a disk's bad sector, a share that refuses the
// descriptor) was taken for the end of the file: a problem file that could not be read was one of
// "only comment lines" (message 1240), a point file or a profile line file that it names gave no
// points, and a listing that the box quotes gave the box no reason. The read stops at the refusal
// with message 1260, which names the file and gives the system's reason; the box says it (of a
// listing, in so many words), and the problem open before and every file stay as they were.
TEST_F(FailedOpen, ARefusedReadSaysThatTheFileCouldNotBeReadAndKeepsTheProblem) {
    OpenExample("layered_embankment.preinput-kliven");
    frame.Doc().SetModifiedFlag(true);
    const std::string before = Written();
    const std::string material =
        "MATerial property data follow -\n     1 Fill\n          125.0000 = unit weight\n"
        "          Very Strong\n\n";
    const std::string profile =
        "PROfile line data follow -\n     1     1 Fill\n 0 40\n 100 40\n\n\n";
    const std::string deep(120, 'd');
    const std::map<std::string, std::string> files = {
        {"slope.preinput-kliven",
         testsupport::ReadFile(testsupport::ExamplesDir() / "embankment.preinput-kliven")},
        {"points.dat", "Pressure values\n0 30 62.4\n100 30 62.4\n50 10 1200\n"},
        {"naming.preinput-kliven",
         "ENGlish units\nHEAding follows -\nPoints\n\n" + profile + material +
             "INTerpolation data follow -\nFILE points.dat\nNO compute\n"},
        {"lines.prl", "1 1 Fill\n0 40\n100 40\n\n\n"},
        {"separate.preinput-kliven",
         "ENGlish units\nHEAding follows -\nLines\n\nPROfile line data follow -\nFILE lines.prl\n" +
             material + "NO compute\n"},
        {"cut.preinput-kliven", "HEA\nT\n\n"},
        // In a folder of a long name: the box's line is cut in its middle, the reason kept.
        {deep + "/deep.preinput-kliven",
         testsupport::ReadFile(testsupport::ExamplesDir() / "embankment.preinput-kliven")},
    };
    fs::create_directory(dir.Path() / deep);
    for (const auto& [name, text] : files) testsupport::WriteFile(dir.Path() / name, text);
    const std::string listingBox =
        "Unable to read input data.  Check output file for details.  Output file is named: ";
    const auto notRead = [this](const std::string& name) {
        return "KLIVEN ERROR NUMBER 1260\nThe file " + (dir.Path() / name).string() +
               " could not be read (Input/output error).";
    };
    const std::string deepSentence = "The file " + (dir.Path() / deep).string();
    const struct Case {
        std::string document;
        std::string refused;
        std::string box;
    } cases[] = {
        {"slope.preinput-kliven", "slope.preinput-kliven",
         listingBox + "slope.preoutput-kliven\n\n" + notRead("slope.preinput-kliven")},
        {"naming.preinput-kliven", "points.dat",
         listingBox + "naming.preoutput-kliven\n\n" + notRead("points.dat")},
        {"separate.preinput-kliven", "lines.prl",
         listingBox + "separate.preoutput-kliven\n\n" + notRead("lines.prl")},
        {"cut.preinput-kliven", "cut.preoutput-kliven",
         listingBox + "cut.preoutput-kliven\n\nThe file " +
             (dir.Path() / "cut.preoutput-kliven").string() +
             " could not be read (Input/output error)."},
        {deep + "/deep.preinput-kliven", deep + "/deep.preinput-kliven",
         listingBox + "deep.preoutput-kliven\n\nKLIVEN ERROR NUMBER 1260\n" +
             deepSentence.substr(0, 97) +
             "...deep.preinput-kliven could not be read (Input/output error)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        fakes.messageBoxes.requests.clear();
        fakes.messageBoxes.answers = {platform::BoxResult::No};  // keep the changes unsaved
        int refused = 0;
        {
            testsupport::InterposedFileCalls calls;
            calls.RefuseReadsOf(dir.Path() / c.refused, EIO);
            EXPECT_FALSE(frame.FileOpen(dir.Path() / c.document));
            refused = calls.RefusedReads();
        }
        EXPECT_GT(refused, 0);
        EXPECT_EQ(fakes.messageBoxes.Texts(),
                  (std::vector<std::string>{"Save changes to layered_embankment.preinput-kliven?",
                                            c.box}));
        EXPECT_EQ(frame.Doc().PathName(), example);
        EXPECT_TRUE(frame.Doc().IsModified());
        EXPECT_EQ(Written(), before);
        for (const auto& [name, text] : files)
            EXPECT_EQ(testsupport::ReadFile(dir.Path() / name), text) << name;
    }
}

// Regression: a file whose read gave a warning (the units line without its units: 1250) and was
// then refused by the system further on had the warning quoted in the failure box, and message
// 1260 stood only in the listing. The box names the message that ended the read, whatever
// warnings came before it: 1260 for a refused read of the file or of a file it names, 1230 for a
// line longer than any of the format.
TEST_F(FailedOpen, TheBoxNamesTheMessageThatEndedTheReadAfterAWarning) {
    OpenExample("layered_embankment.preinput-kliven");
    frame.Doc().SetModifiedFlag(true);
    const std::string start = "OTHer units\nHEAding follows -\nUnits of the settings\n\n";
    const std::string material =
        "MATerial property data follow -\n     1 Fill\n          125.0000 = unit weight\n"
        "          Very Strong\n\n";
    const std::string profile =
        "PROfile line data follow -\n     1     1 Fill\n 0 40\n 100 40\n\n\n";
    const std::map<std::string, std::string> files = {
        {"slope.preinput-kliven", start + profile + material + "NO compute\n"},
        {"points.dat", "Pressure values\n0 30 62.4\n100 30 62.4\n50 10 1200\n"},
        {"naming.preinput-kliven",
         start + profile + material + "INTerpolation data follow -\nFILE points.dat\nNO compute\n"},
        {"lines.prl", "1 1 Fill\n0 40\n100 40\n\n\n"},
        {"separate.preinput-kliven",
         start + "PROfile line data follow -\nFILE lines.prl\n" + material + "NO compute\n"},
        {"long.preinput-kliven", start + std::string(kLongestInputLine + 10, 'x') + "\n"},
    };
    for (const auto& [name, text] : files) testsupport::WriteFile(dir.Path() / name, text);
    const std::string listingBox =
        "Unable to read input data.  Check output file for details.  Output file is named: ";
    const auto notRead = [this](const std::string& name) {
        return "KLIVEN ERROR NUMBER 1260\nThe file " + (dir.Path() / name).string() +
               " could not be read (Input/output error).";
    };
    const struct Case {
        std::string document;
        std::string refused;  // none: empty
        long refusedFrom;
        std::string box;
    } cases[] = {
        {"slope.preinput-kliven", "slope.preinput-kliven", long(start.size()),
         listingBox + "slope.preoutput-kliven\n\n" + notRead("slope.preinput-kliven")},
        {"naming.preinput-kliven", "points.dat", 0,
         listingBox + "naming.preoutput-kliven\n\n" + notRead("points.dat")},
        {"separate.preinput-kliven", "lines.prl", 0,
         listingBox + "separate.preoutput-kliven\n\n" + notRead("lines.prl")},
        {"long.preinput-kliven", "", 0,
         listingBox +
             "long.preoutput-kliven\n\nKLIVEN ERROR NUMBER 1230\nInput line longer than "
             "1048576 characters: no line of input data is that long.\nThe line begins: " +
             std::string(60, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        fakes.messageBoxes.requests.clear();
        fakes.messageBoxes.answers = {platform::BoxResult::No};  // keep the changes unsaved
        {
            testsupport::InterposedFileCalls calls;
            if (!c.refused.empty()) calls.RefuseReadsOf(dir.Path() / c.refused, EIO, c.refusedFrom);
            EXPECT_FALSE(frame.FileOpen(dir.Path() / c.document));
            EXPECT_EQ(calls.RefusedReads() > 0, !c.refused.empty());
        }
        const std::string listing = testsupport::ReadFile(
            dir.Path() / fs::path(c.document).replace_extension(".preoutput-kliven"));
        EXPECT_NE(listing.find("KLIVEN WARNING NUMBER 1250\n"), std::string::npos) << listing;
        ASSERT_EQ(fakes.messageBoxes.requests.size(), 2u);
        EXPECT_EQ(fakes.messageBoxes.requests[1].text, c.box);
        EXPECT_EQ(frame.Doc().PathName(), example);
    }
}

// While it lives, no file of the process may grow (as on a full disk, writes fail: "File too
// large").
class FullDisk {
public:
    FullDisk() {
        ::getrlimit(RLIMIT_FSIZE, &limit_);
        signal_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit none = limit_;
        none.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FullDisk() {
        ::setrlimit(RLIMIT_FSIZE, &limit_);
        ::signal(SIGXFSZ, signal_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit limit_{};
    sighandler_t signal_ = SIG_DFL;
};

// Regression: opening on a full disk wrote no listing and said nothing of it, and a failed read's
// box sent the user to the listing that was not there. The box says that the listing could not
// be written, and a good read says it in a box of its own.
TEST_F(FailedOpen, AFullDiskSaysThatTheListingCouldNotBeWritten) {
    OpenExample("layered_embankment.preinput-kliven");
    testsupport::WriteFile(dir.Path() / "notes.txt", "Things to check on site\n");
    fs::copy_file(testsupport::ExamplesDir() / "embankment.preinput-kliven",
                  dir.Path() / "good.preinput-kliven");
    const struct {
        const char* file;
        bool read;
        std::string box;
    } cases[] = {
        {"notes.txt", false,
         "Unable to read input data.  The output file " +
             (dir.Path() / "notes.preoutput-kliven").string() +
             " could not be written (File too large).\n\nKLIVEN ERROR NUMBER 1200\nUnrecognized "
             "command word: THI\nThe following line of input data was entered:\nThings to check "
             "on site"},
        {"good.preinput-kliven", true,
         "The output file " + (dir.Path() / "good.preoutput-kliven").string() +
             " could not be written (File too large).  It does not hold the echo of this read."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        fakes.messageBoxes.requests.clear();
        bool read = false;
        {
            FullDisk full;
            read = frame.FileOpen(dir.Path() / c.file);
        }
        EXPECT_EQ(read, c.read);
        EXPECT_EQ(fakes.messageBoxes.Texts(), std::vector<std::string>{c.box});
        EXPECT_FALSE(
            fs::exists(fs::path(dir.Path() / c.file).replace_extension("preoutput-kliven")));
    }
}

// The frame's progress control as a stand-in that asks to stop after two steps.
class StoppingProgress final : public platform::ProgressService {
public:
    void Begin(const std::string&, std::int64_t) override { ++begins, active = true; }
    void Step(std::int64_t done) override { steps.push_back(done); }
    void End() override { active = false; }
    bool CancelRequested() const override { return steps.size() >= 2; }
    bool IsActive() const override { return active; }
    int begins = 0;
    std::vector<std::int64_t> steps;
    bool active = false;
};

// A read stopped in the progress control (Escape) is a failed read that says it was cancelled:
// the problem open before keeps its data, path, title and unsaved changes, and no box comes but
// the question about the unsaved changes.
TEST_F(FailedOpen, AStoppedReadKeepsTheProblem) {
    OpenExample("layered_embankment.preinput-kliven");
    frame.Doc().SetModifiedFlag(true);
    const std::string before = Written();
    const QString title = frame.windowTitle();
    std::string big = "HEAding follows -\nBig\n\n";
    for (int i = 0; i < 20000; ++i) big += "// note " + std::to_string(i) + "\n";
    testsupport::WriteFile(dir.Path() / "big.preinput-kliven", big + "NO compute\n");
    StoppingProgress progress;
    platform::Services().SetProgress(&progress);
    fakes.messageBoxes.requests.clear();
    fakes.messageBoxes.answers = {platform::BoxResult::No};  // keep the changes unsaved
    const bool opened = frame.FileOpen(dir.Path() / "big.preinput-kliven");
    platform::Services().SetProgress(nullptr);
    EXPECT_FALSE(opened);
    EXPECT_EQ(fakes.messageBoxes.Texts(),
              std::vector<std::string>{"Save changes to layered_embankment.preinput-kliven?"});
    EXPECT_EQ(progress.begins, 1);  // the problem read back shows none
    EXPECT_EQ(progress.steps.size(), 2u);
    EXPECT_FALSE(progress.active);
    EXPECT_EQ(fakes.statusLine.Text(), "Reading cancelled.");
    EXPECT_EQ(frame.Doc().PathName(), example);
    EXPECT_TRUE(frame.Doc().IsModified());
    EXPECT_EQ(frame.windowTitle(), title);
    EXPECT_EQ(Written(), before);
    EXPECT_EQ(fs::current_path(), example.parent_path());
}

// The frame's progress control as a stand-in whose first step of the phase named runs out of
// memory, as an allocation of the phase would.
class PhaseOutOfMemory final : public platform::ProgressService {
public:
    explicit PhaseOutOfMemory(std::string phase) : phase_(std::move(phase)) {}
    void Begin(const std::string& text, std::int64_t) override {
        active = true;
        failing_ = !failed && text == phase_;
    }
    void Step(std::int64_t) override {
        if (!failing_) return;
        failing_ = false;
        failed = true;
        throw std::bad_alloc();
    }
    void End() override { active = false; }
    bool CancelRequested() const override { return false; }
    bool IsActive() const override { return active; }
    bool active = false;
    bool failed = false;

private:
    std::string phase_;
    bool failing_ = false;
};

// Regression: an open whose import read every point of a point file but ran out of memory in
// the duplicate check (or in a phase after it) named the document, not the point file. Each
// phase of the open's setting up runs out of memory in turn, for the points of an export the
// opening imports, of a point file the document's own block names, and of the document itself:
// the box names the file the points came from, and the problem open before stays.
TEST_F(FailedOpen, MemoryRunningOutInAPhaseOfAnImportNamesThePointFile) {
    OpenExample("layered_embankment.preinput-kliven");
    std::string grid = "x y p m\n--\n", generic = "Pressure values\n";
    for (int i = 0; i < 20; ++i) {
        const std::string point =
            FormatText("%d %d %.1f", (i % 5) * 40, (i / 5) * 6 + 10, 62.4 * (28 - (i / 5) * 6));
        grid += point + " 0\n";
        generic += point + "\n";
    }
    testsupport::WriteFile(dir.Path() / "seep.upp", grid);
    testsupport::WriteFile(dir.Path() / "points.dat", generic);
    const std::string ending = "0\n0\n0\n0\n0\nENGlish units\nNO compute\n";
    testsupport::WriteFile(dir.Path() / "importing.preinput-kliven",
                           "EXTernal file data follow -\n2 = import pressures from SEEP2D file\n"
                           "seep.upp\n1 = import pressures to preprocessor\n" +
                               ending);
    testsupport::WriteFile(dir.Path() / "naming.preinput-kliven",
                           "INTerpolation data follow -\nFILE points.dat\nNO compute\n");
    testsupport::WriteFile(dir.Path() / "own.preinput-kliven",
                           "INTerpolation data follow -\n" + generic + "\n\nNO compute\n");
    const std::string question =
        "Pressure values for pore water pressure interpolation are to be read from a file created "
        "by GMS/SEEP2D.  The file to be read is named seep.upp.  Do you want to attempt to read "
        "the data into the preprocessor now?";
    const struct {
        const char* document;
        std::vector<std::string> questions;
        fs::path named;
    } sources[] = {
        {"importing.preinput-kliven", {question}, dir.Path() / "seep.upp"},
        {"naming.preinput-kliven", {}, dir.Path() / "points.dat"},
        {"own.preinput-kliven", {}, dir.Path() / "own.preinput-kliven"},
    };
    for (const char* phase :
         {"Checking points", "Building points", "Triangulating", "Boundaries", "Contours"}) {
        for (const auto& source : sources) {
            SCOPED_TRACE(std::string(phase) + ", " + source.document);
            PhaseOutOfMemory progress(phase);
            platform::Services().SetProgress(&progress);
            fakes.messageBoxes.requests.clear();
            fakes.messageBoxes.answers = {platform::BoxResult::Yes};
            const bool opened = frame.FileOpen(dir.Path() / source.document);
            platform::Services().SetProgress(nullptr);
            EXPECT_FALSE(opened);
            EXPECT_TRUE(progress.failed);
            std::vector<std::string> boxes = source.questions;
            boxes.push_back("Not enough memory to read " + source.named.string());
            EXPECT_EQ(fakes.messageBoxes.Texts(), boxes);
            EXPECT_EQ(frame.Doc().PathName(), example);
        }
    }
}

// A progress control that looks into the temporary folder at each step of the read.
class TempWatchingProgress final : public platform::ProgressService {
public:
    explicit TempWatchingProgress(fs::path folder) : folder_(std::move(folder)) {}
    void Begin(const std::string&, std::int64_t) override { active = true; }
    void Step(std::int64_t) override {
        ++steps;
        if (!fs::is_empty(folder_)) ++stepsWithFiles;
    }
    void End() override { active = false; }
    bool CancelRequested() const override { return false; }
    bool IsActive() const override { return active; }
    int steps = 0, stepsWithFiles = 0;
    bool active = false;

private:
    fs::path folder_;
};

// The problem open before a failed read is moved aside in memory and comes back itself, not
// read again from a file: every data set and the current one, the points added since the
// file was opened, the unit system changed since and the unsaved changes; no file is written
// for it in the temporary folder while the other file is read.
TEST_F(FailedOpen, TheEditedProblemComesBackFromMemory) {
    OpenExample("interpolated_pressures.preinput-kliven");
    Cpp_Kliven4DataSet* first = Cpp_Kliven4Data::CurrentDataSet();
    Cpp_InterpolationData& points = *first->InterpolationData(1);
    Cpp_InterpolationDataSet* receiving = nullptr;
    ASSERT_NE(points.AddPointToDataSet(1, 0, 12.5, 7.25, 3.5, 0.0, 0.0, receiving), nullptr);
    const int pointCount = points.CountAllPoints();
    Cpp_Kliven4DataSet* second = Cpp_Kliven4Data::NewDataSet(2, true);
    const int units = GetUnitSystem() == UnitSystemSI ? UnitSystemEnglish : UnitSystemSI;
    SetUnitSystem(units);
    frame.Doc().SetModifiedFlag(true);

    const fs::path temp = dir.Path() / "temp";
    fs::create_directory(temp);
    const char* tmpdir = std::getenv("TMPDIR");
    const std::string previousTmpdir = tmpdir ? tmpdir : "";
    ::setenv("TMPDIR", temp.c_str(), 1);
    std::string text = "HEAding follows -\nBad\n\n";
    for (int i = 0; i < 20000; ++i) text += "// note " + std::to_string(i) + "\n";
    testsupport::WriteFile(dir.Path() / "bad.preinput-kliven", text + "XYZ what\n");
    TempWatchingProgress progress(temp);
    platform::Services().SetProgress(&progress);
    const bool opened = frame.Doc().OnOpenDocument(dir.Path() / "bad.preinput-kliven");
    platform::Services().SetProgress(nullptr);
    if (tmpdir)
        ::setenv("TMPDIR", previousTmpdir.c_str(), 1);
    else
        ::unsetenv("TMPDIR");

    EXPECT_FALSE(opened);
    EXPECT_GT(progress.steps, 1);
    EXPECT_EQ(progress.stepsWithFiles, 0);
    EXPECT_TRUE(fs::is_empty(temp));
    ASSERT_EQ(Cpp_Kliven4Data::NumberOfDataSets(), 2);
    EXPECT_EQ(Cpp_Kliven4Data::FirstDataSet(), first);
    EXPECT_EQ(Cpp_Kliven4Data::CurrentDataSet(), second);
    EXPECT_EQ(first->InterpolationData(1)->CountAllPoints(), pointCount);
    EXPECT_EQ(GetUnitSystem(), units);
    EXPECT_TRUE(frame.Doc().IsModified());
    EXPECT_EQ(frame.Doc().PathName(), example);
    EXPECT_EQ(fs::current_path(), example.parent_path());
}

// A read moves the frame's own progress control forward and hides it at the end.
TEST_F(FailedOpen, AReadMovesTheFramesProgressControl) {
    std::string big = "HEAding follows -\nBig\n\n";
    for (int i = 0; i < 20000; ++i) big += "// note " + std::to_string(i) + "\n";
    testsupport::WriteFile(dir.Path() / "big.preinput-kliven", big + "NO compute\n");
    platform::qt::QtProgress& progress = frame.Progress();
    ASSERT_NE(progress.Control(), nullptr);
    std::vector<int> values;
    QObject::connect(progress.Control(), &QProgressBar::valueChanged,
                     [&](int value) { values.push_back(value); });
    platform::Services().SetProgress(&progress);
    const bool opened = frame.FileOpen(dir.Path() / "big.preinput-kliven");
    platform::Services().SetProgress(nullptr);
    EXPECT_TRUE(opened);
    ASSERT_GE(values.size(), 4u);
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_GT(values.back(), 50);
    EXPECT_LE(values.back(), 100);
    EXPECT_FALSE(progress.IsActive());
    EXPECT_FALSE(progress.Control()->isVisible());
    EXPECT_EQ(frame.Doc().PathName(), dir.Path() / "big.preinput-kliven");
}

}  // namespace

namespace {

// A test run alone under a memory limit starts as the program does, with Qt's painting threads
// started before the limit: a paint would otherwise wait for ever for a thread that the limit
// keeps from starting. An alarm ends a run that hangs all the same.
void StartAsTheProgramDoes() {
    ::alarm(60);
    app::StartPaintingThreads();
}

// Runs the test named again in a new process of this program with the variable set; its output,
// and a line saying so when it did not end with status 0.
std::string RunAlone(const char* test, const char* variable) {
    int ends[2];
    if (::pipe(ends) != 0) return "no pipe";
    const pid_t pid = ::fork();
    if (pid < 0) return "no child";
    if (pid == 0) {
        ::dup2(ends[1], STDOUT_FILENO);
        ::dup2(ends[1], STDERR_FILENO);
        ::close(ends[0]);
        ::close(ends[1]);
        ::setenv(variable, "1", 1);
        const std::string filter = std::string("--gtest_filter=") + test;
        ::execl("/proc/self/exe", "test_app", filter.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(ends[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(ends[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        text += "\nthe process ended abnormally (status " + std::to_string(status) + ")";
    return text;
}

// AddressSanitizer's allocator ends the process when it runs out of memory rather than throwing,
// and its shadow memory leaves no address-space limit to set: the memory tests are for the
// program's own build.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

long VirtualKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmSize:", 0) == 0) return std::stol(line.substr(7));
    return 0;
}

// A document of COUNT interpolation points, 200 to a row.
void WriteManyPoints(const fs::path& file, int count) {
    std::ofstream out(file);
    out << "HEAding follows -\nMany points\n\nINTerpolation data follow -\nPressure values\n";
    char line[80];
    for (int i = 0; i < count; ++i) {
        std::snprintf(line, sizeof line, "  %12.4f%12.4f%10.1f   0\n", (i % 200) * 5.0 + 0.5,
                      (i / 200) * 2.0 + 0.25 * (i % 3), 62.4 * (i % 50));
        out << line;
    }
    out << "\n\nNO compute\n";
}

// Regression: an open that ran out of memory ended the program on an uncaught std::bad_alloc, or
// went on with a half-made problem and said only "Out of memory." on the status line. Run again
// in a process of its own (where the memory earlier tests freed does not count) whose address
// space ends a few megabytes above what it uses: an open of many points frees what it made,
// says so and keeps the problem that was open; the process then ends cleanly, freeing all.
TEST_F(FailedOpen, RunningOutOfMemoryKeepsTheProblemAndSaysSo) {
    if (kAddressSanitizer) GTEST_SKIP() << "out of memory under AddressSanitizer";
    const char* const kChild = "DRAVONET_TEST_OUT_OF_MEMORY";
    if (!std::getenv(kChild)) {
        const std::string output =
            RunAlone("FailedOpen.RunningOutOfMemoryKeepsTheProblemAndSaysSo", kChild);
        EXPECT_NE(output.find("[  PASSED  ] 1 test."), std::string::npos) << output;
        EXPECT_EQ(output.find("abnormally"), std::string::npos) << output;
        return;
    }
    StartAsTheProgramDoes();
    OpenExample("layered_embankment.preinput-kliven");
    frame.Doc().SetModifiedFlag(true);
    const std::string before = Written();
    const fs::path big = dir.Path() / "big.preinput-kliven";
    WriteManyPoints(big, 40000);
    rlimit limit{};
    ::getrlimit(RLIMIT_AS, &limit);
    const rlimit previous = limit;
    limit.rlim_cur = static_cast<rlim_t>(VirtualKilobytes() + 4096) * 1024;
    ::setrlimit(RLIMIT_AS, &limit);
    fakes.messageBoxes.requests.clear();
    fakes.messageBoxes.answers = {platform::BoxResult::No};  // keep the changes unsaved
    const bool opened = frame.FileOpen(big);
    ::setrlimit(RLIMIT_AS, &previous);
    EXPECT_FALSE(opened);
    EXPECT_EQ(fakes.messageBoxes.Texts(),
              (std::vector<std::string>{"Save changes to layered_embankment.preinput-kliven?",
                                        "Not enough memory to read " + big.string()}));
    EXPECT_EQ(frame.Doc().PathName(), example);
    EXPECT_TRUE(frame.Doc().IsModified());
    EXPECT_EQ(Written(), before);
}

}  // namespace

namespace {

// While `run` runs, this process may map no more than `more` bytes beyond what it maps now, and
// the memory it has freed is taken: what `run` needs comes from those bytes alone.
void WithMemoryLeft(std::size_t more, const std::function<void()>& run) {
    rlimit limit{};
    ::getrlimit(RLIMIT_AS, &limit);
    const rlimit previous = limit;
    std::vector<void*> taken;
    taken.reserve(1 << 20);
    limit.rlim_cur = static_cast<rlim_t>(VirtualKilobytes()) * 1024;
    ::setrlimit(RLIMIT_AS, &limit);
    while (taken.size() < taken.capacity())
        if (void* block = std::malloc(4096))
            taken.push_back(block);
        else
            break;
    // The blocks were taken from what was mapped: the size is still what it was.
    limit.rlim_cur += more;
    ::setrlimit(RLIMIT_AS, &limit);
    run();
    ::setrlimit(RLIMIT_AS, &previous);
    for (void* block : taken) std::free(block);
}

// The temporary files of saves left in the folder.
std::vector<std::string> TemporariesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().ends_with(".dravonet-save"))
            names.push_back(entry.path().filename().string());
    return names;
}

// Regression: a save, a computation input or the import of a point file that ran out of memory
// ended the program on an uncaught std::bad_alloc (or reported "Out of memory." as an internal
// error), and a save could leave its temporary file behind; the import an opening asks for named
// the document it opened, not the point file. Run in a process of its own, on a problem of many
// points: each frees what it made, says so with the file's whole path, and leaves the files on
// disk and the problem as they were.
TEST_F(FailedOpen, RunningOutOfMemoryInASaveOrAnImportKeepsTheFilesAndTheProblem) {
    if (kAddressSanitizer) GTEST_SKIP() << "out of memory under AddressSanitizer";
    const char* const kChild = "DRAVONET_TEST_OUT_OF_MEMORY";
    if (!std::getenv(kChild)) {
        const std::string output = RunAlone(
            "FailedOpen.RunningOutOfMemoryInASaveOrAnImportKeepsTheFilesAndTheProblem", kChild);
        EXPECT_NE(output.find("[  PASSED  ] 1 test."), std::string::npos) << output;
        EXPECT_EQ(output.find("abnormally"), std::string::npos) << output;
        return;
    }
    StartAsTheProgramDoes();
    // The example with 100000 measured pressures, and a SEEP/2D export of as many.
    const std::string text = testsupport::ReadFile(testsupport::ExamplesDir() /
                                                   "interpolated_pressures.preinput-kliven");
    const std::size_t from = text.find("Pressure values\n") + 16;
    std::string points, seepage = "x y p m\n--\n";
    char line[80];
    for (int i = 0; i < 100000; ++i) {
        const double x = (i % 400) * 0.4, y = 10.0 + (i / 400) * 0.072;
        std::snprintf(line, sizeof line, "%.2f %.2f %.1f", x, y, 62.4 * (28.0 - y));
        points += std::string(line) + "\n";
        seepage += std::string(line) + " 0\n";
    }
    const fs::path big = dir.Path() / "big.preinput-kliven";
    testsupport::WriteFile(big, text.substr(0, from) + points +
                                    text.substr(text.find("\n\n", from) + 1));
    const fs::path seep = dir.Path() / "seep.upp";
    testsupport::WriteFile(seep, seepage);
    const fs::path input = dir.Path() / "big.input-kliven";
    testsupport::WriteFile(input, "The computation input made before\n");
    ASSERT_TRUE(frame.FileOpen(big)) << ::testing::PrintToString(fakes.messageBoxes.Texts());
    ASSERT_EQ(DataSet().InterpolationData(1)->CountPoints(1), 100000);
    frame.Doc().SetModifiedFlag(true);
    Cpp_FileIO::SetComputationInputFileName(input);
    const std::string before = Written();
    const std::string document = testsupport::ReadFile(big);

    // A small document whose opening asks to import the export.
    const fs::path importing = dir.Path() / "importing.preinput-kliven";
    testsupport::WriteFile(importing, "EXTernal file data follow -\n"
                                      "2 = import pressures from SEEP2D file\nseep.upp\n"
                                      "1 = import pressures to preprocessor\n"
                                      "0\n0\n0\n0\n0\nENGlish units\nNO compute\n");
    const fs::path naming = dir.Path() / "naming.preinput-kliven";
    testsupport::WriteFile(naming, "INTerpolation data follow -\nSEEP2D seep.upp\nNO compute\n");
    const std::string importQuestion =
        "Pressure values for pore water pressure interpolation are to be read from a file created "
        "by GMS/SEEP2D.  The file to be read is named seep.upp.  Do you want to attempt to read "
        "the data into the preprocessor now?";

    Cpp_InterpolationData& data = *DataSet().InterpolationData(1);
    struct Case {
        const char* what;
        std::function<void()> run;
        std::vector<std::string> boxes;
        std::size_t memory = std::size_t{512} << 10;  // left to the step
        std::vector<platform::BoxResult> answers = {};
    } cases[] = {
        {"Save",
         [&] { EXPECT_FALSE(frame.FileSave()); },
         {"Not enough memory to save " + big.string()}},
        {"Create KLIVEN Data File",
         [&] { EXPECT_FALSE(app::WriteKlivenDataFile(frame, false)); },
         {"Not enough memory to write " + input.string()}},
        {"import",
         [&] {
             auto& source = data.Source(Cpp_InterpolationData::kPressure);
             const auto was = source;
             source = {.source = 2,
                       .fileName = "seep.upp",
                       .importToPreprocessor = true,
                       .readAtOpen = false};
             EXPECT_TRUE(data.ReadKindFromChosenFile(1, was));
         },
         {"Not enough memory to read " + seep.string()}},
        // Enough for the document's opening, not for the export's points.
        {"the opening's import",
         [&] { EXPECT_FALSE(frame.FileOpen(importing)); },
         {"Save changes to big.preinput-kliven?", importQuestion,
          "Not enough memory to read " + seep.string()},
         std::size_t{6} << 20,
         {platform::BoxResult::No, platform::BoxResult::Yes}},
        // The document's own block names the export.
        {"the point file of the document's block",
         [&] { EXPECT_FALSE(frame.FileOpen(naming)); },
         {"Save changes to big.preinput-kliven?", "Not enough memory to read " + seep.string()},
         std::size_t{6} << 20,
         {platform::BoxResult::No}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fakes.messageBoxes.requests.clear();
        fakes.messageBoxes.answers.assign(c.answers.begin(), c.answers.end());
        WithMemoryLeft(c.memory, c.run);
        EXPECT_EQ(fakes.messageBoxes.Texts(), c.boxes);
        EXPECT_EQ(TemporariesIn(dir.Path()), std::vector<std::string>{});
        EXPECT_EQ(testsupport::ReadFile(big), document);
        EXPECT_EQ(testsupport::ReadFile(input), "The computation input made before\n");
        EXPECT_EQ(frame.Doc().PathName(), big);
        EXPECT_TRUE(frame.Doc().IsModified());
        EXPECT_EQ(Written(), before);
    }
}

// The pixels of the image that are not white.
int DrawnPixels(const QImage& image) {
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu) ++drawn;
    return drawn;
}

// Regression: after an open that ran out of memory, the drawing view stayed white for the rest
// of the session, also after opening a small file: a paint whose images could not be had was
// never tried again. While the memory for its pictures (or for the window's own image) is
// missing, the view says so on the status line and keeps nothing of them; once the memory is
// back it draws again by itself, and the status line says what it said before. Run in a process
// of its own.
TEST_F(FailedOpen, AViewWithoutTheMemoryForItsPicturesDrawsAgainOnceThereIs) {
    if (kAddressSanitizer) GTEST_SKIP() << "out of memory under AddressSanitizer";
    const char* const kChild = "DRAVONET_TEST_OUT_OF_MEMORY";
    if (!std::getenv(kChild)) {
        const std::string output =
            RunAlone("FailedOpen.AViewWithoutTheMemoryForItsPicturesDrawsAgainOnceThereIs", kChild);
        EXPECT_NE(output.find("[  PASSED  ] 1 test."), std::string::npos) << output;
        EXPECT_EQ(output.find("abnormally"), std::string::npos) << output;
        return;
    }
    StartAsTheProgramDoes();
    frame.resize(900, 700);
    frame.show();
    frame.InitialUpdate();
    OpenExample("embankment.preinput-kliven");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    app::DrawingView& view = *frame.View();
    view.repaint();
    ASSERT_GT(DrawnPixels(view.Image()), 0);
    const struct {
        const char* what;
        std::function<void()> run;
    } cases[] = {
        // The view grows within the window (a bar went): its pictures, of its new size, are more
        // than the memory freed by those of its old size.
        {"the view's pictures",
         [&] {
             view.resize(view.size() + QSize(120, 90));
             view.repaint();
         }},
        {"the window's image",
         [&] {
             frame.resize(frame.size() + QSize(40, 30));
             view.repaint();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fakes.statusLine.SetText("Stage 1 input");
        WithMemoryLeft(std::size_t{256} << 10, c.run);
        EXPECT_TRUE(view.CannotDraw());
        EXPECT_EQ(fakes.statusLine.Text(), app::DrawingView::kCannotDraw);
        // The memory is back: the next try draws (half a second on, a moment later on busy
        // cores; half a minute at most).
        for (int i = 0; i < 1500 && view.CannotDraw(); ++i) QTest::qWait(20);
        EXPECT_FALSE(view.CannotDraw());
        EXPECT_EQ(view.Image().size(), view.size());
        EXPECT_GT(DrawnPixels(view.Image()), 0);
        EXPECT_GT(DrawnPixels(view.grab().toImage()), 0);
        EXPECT_EQ(fakes.statusLine.Text(), "Stage 1 input");
    }

    // Regression: a document opened from File > Recent Files while the view could not draw
    // took the reason off the status line, and a read under way when a try came ended the tries:
    // the view stayed white. The view tries again whatever it shows, the status line says why
    // until the view draws, and then says what the open said meanwhile.
    fakes.statusLine.SetText("Stage 2 input");
    platform::qt::QtProgress& progress = frame.Progress();
    platform::Services().SetProgress(&progress);
    WithMemoryLeft(std::size_t{1} << 20, [&] {
        view.resize(view.size() + QSize(120, 90));
        view.repaint();
        EXPECT_TRUE(frame.OpenRecentFile(0));
    });
    EXPECT_EQ(frame.Doc().PathName(), example);
    EXPECT_TRUE(view.CannotDraw());
    EXPECT_EQ(fakes.statusLine.Text(), app::DrawingView::kCannotDraw);
    progress.Begin("Reading", 100);
    QTest::qWait(app::DrawingView::kPaintAgainMs * 3 / 2);
    progress.End();
    platform::Services().SetProgress(nullptr);
    EXPECT_EQ(fakes.statusLine.Text(), app::DrawingView::kCannotDraw);
    for (int i = 0; i < 1500 && view.CannotDraw(); ++i) QTest::qWait(20);
    EXPECT_FALSE(view.CannotDraw());
    EXPECT_GT(DrawnPixels(view.grab().toImage()), 0);
    EXPECT_EQ(fakes.statusLine.Text(), "Stage 1 input");
}

}  // namespace

namespace {

// Regression: under an address-space limit, the threads Qt's raster painting hands its rows to
// were started when a paint needed them, with stacks of the system's size, and ended 30 s after
// the last paint: a paint that needed a thread the limit left no room for waited for ever (the
// window stayed black), and the stacks of those that started held the memory the view's
// pictures and documents needed until they ended (the view stayed white for 30 s after a big
// document gave way to a small one). Started with the program, the threads are kept and never
// started again. Run in a process of its own whose address space, from the start, ends not far
// above what it uses (less than the stacks of two threads of the system's size): a big document
// opens and is drawn, and the small one then opened from File > Recent Files is drawn at once.
TEST_F(FailedOpen, UnderAMemoryLimitFromTheStartTheViewDrawsAtOnce) {
    if (kAddressSanitizer) GTEST_SKIP() << "out of memory under AddressSanitizer";
    const char* const kChild = "DRAVONET_TEST_OUT_OF_MEMORY";
    if (!std::getenv(kChild)) {
        const std::string output =
            RunAlone("FailedOpen.UnderAMemoryLimitFromTheStartTheViewDrawsAtOnce", kChild);
        EXPECT_NE(output.find("[  PASSED  ] 1 test."), std::string::npos) << output;
        EXPECT_EQ(output.find("abnormally"), std::string::npos) << output;
        return;
    }
    // A paint waiting for ever ends the process (a run takes seconds, on busy cores too).
    ::alarm(60);
    app::StartPaintingThreads();
    const fs::path big = dir.Path() / "big.preinput-kliven";
    WriteManyPoints(big, 20000);
    rlimit limit{};
    ::getrlimit(RLIMIT_AS, &limit);
    limit.rlim_cur = static_cast<rlim_t>(VirtualKilobytes() + (24 << 10)) * 1024;
    ::setrlimit(RLIMIT_AS, &limit);
    frame.resize(900, 700);
    frame.show();
    frame.InitialUpdate();
    OpenExample("embankment.preinput-kliven");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    app::DrawingView& view = *frame.View();
    ASSERT_TRUE(frame.FileOpen(big)) << ::testing::PrintToString(fakes.messageBoxes.Texts());
    ASSERT_FALSE(view.CannotDraw());
    ASSERT_GT(DrawnPixels(view.grab().toImage()), 0);
    // Drawn in a moment, on busy cores too, far before the 30 s after which idle threads end.
    const auto opened = std::chrono::steady_clock::now();
    ASSERT_TRUE(frame.OpenRecentFile(1));
    EXPECT_EQ(frame.Doc().PathName(), example);
    for (int i = 0; i < 500 && view.CannotDraw(); ++i) QTest::qWait(20);
    EXPECT_FALSE(view.CannotDraw());
    EXPECT_LT(std::chrono::steady_clock::now() - opened, std::chrono::seconds(10));
    EXPECT_GT(DrawnPixels(view.grab().toImage()), 0);
}

}  // namespace
