// The document's file names, the save that fails, the read that fails, and the exception table
// of the entry points.

#include "app/commands/tool_commands.h"
#include "app/document.h"
#include "app/exception_report.h"
#include "app/launcher.h"
#include "app/tool_bars.h"
#include "core/file_io.h"
#include "core/text_exception.h"
#include "editing/base/construction_items.h"
#include "loads/nail_data.h"
#include "model/data_set.h"
#include "model/data_sets.h"
#include "model/subsystem_registration.h"
#include "porepressure/contours.h"
#include "porepressure/interpolation_data.h"
#include "porepressure/slot_pool.h"
#include "porepressure/triangle.h"
#include "porepressure/triangulation_drawing.h"
#include "registry/block_readers.h"
#include "registry/display_selections.h"
#include "support/fake_services.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

TEST(DocumentNames, ComputationInputAndDocumentFileNames) {
    const std::string ext = app::kDocumentExtension;
    struct Case {
        const char* path;
        const char* input;
        const char* document;
    } cases[] = {
        {"/a/slope.preinput-kliven", "/a/slope.input-kliven", "/a/slope.preinput-kliven"},
        {"/a/slope.dat", "/a/slope.dat.input-kliven", "/a/slope.dat.preinput-kliven"},
        {"/a/slope", "/a/slope.input-kliven", "/a/slope.preinput-kliven"},
        {"/a/x.input-kliven", "/a/x.input-kliven.input-kliven",
         "/a/x.input-kliven.preinput-kliven"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app::ComputationInputNameFor(c.path, ext), fs::path(c.input)) << c.path;
        EXPECT_EQ(app::DocumentFileNameFor(c.path, ext), fs::path(c.document)) << c.path;
    }
}

// A save that fails is reported, keeps the modified flag and leaves what was there. The two
// targets fail for root as well: a name below a regular file, and a name held by a folder.
TEST(Document, AFailedSaveKeepsTheFlagAndTheOldFile) {
    testsupport::TempDir dir;
    const fs::path plainFile = dir.Path() / "plain";
    const fs::path folder = dir.Path() / "slope.preinput-kliven";
    testsupport::WriteFile(plainFile, "old\n");
    fs::create_directory(folder);
    testsupport::WriteFile(folder / "inside", "old\n");
    const std::pair<fs::path, std::string> cases[] = {
        {plainFile / "slope.preinput-kliven", "Not a directory"}, {folder, "Is a directory"}};
    for (const auto& [target, reason] : cases) {
        SCOPED_TRACE(target.string());
        testsupport::FakeServices fakes;
        app::CDravonetDoc doc;
        doc.OnNewDocument();
        doc.SetModifiedFlag(true);
        EXPECT_FALSE(doc.OnSaveDocument(target));
        EXPECT_TRUE(doc.IsModified());
        EXPECT_TRUE(doc.PathName().empty());
        ASSERT_EQ(fakes.messageBoxes.requests.size(), 1u);
        EXPECT_EQ(fakes.messageBoxes.requests[0].caption, "File I/O Error");
        EXPECT_EQ(fakes.messageBoxes.requests[0].text,
                  "Unable to save the document as " + target.string() + " (" + reason +
                      ").  The previous file, if any, was kept.");
    }
    EXPECT_EQ(testsupport::ReadFile(plainFile), "old\n");
    EXPECT_EQ(testsupport::ReadFile(folder / "inside"), "old\n");
    // No temporary file is left behind.
    const auto entries = [](const fs::path& p) {
        return std::distance(fs::directory_iterator(p), fs::directory_iterator());
    };
    EXPECT_EQ(entries(dir.Path()), 2);
    EXPECT_EQ(entries(folder), 1);
}

// Regression: a debug file that cannot be appended to kept none of the lines and nothing said so,
// and one that was a named pipe held the start in open() for good, no window shown. The start
// goes on at once and says so on stderr, once, with the reason. In a child process, with a data
// folder of its own, killed if it waits.
TEST(Document, AStartWhoseDebugFileCannotBeOpenedSaysSoOnce) {
    testsupport::TempDir dir;
    const fs::path file = dir.Path() / "dravonet" / "debug.out";
    fs::create_directories(file.parent_path());
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    const fs::path log = dir.Path() / "stderr";
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::setenv("XDG_DATA_HOME", dir.Path().c_str(), 1);
        ::dup2(::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), STDERR_FILENO);
        { const app::CDravonetDoc doc; }
        ::_exit(0);
    }
    // A moment, on busy cores under the sanitizers too; a wait on the pipe is for ever.
    int status = 0;
    for (int waited = 0; ::waitpid(pid, &status, WNOHANG) == 0; ++waited) {
        if (waited == 3000) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            FAIL() << "the start waited on the debug file";
        }
        ::usleep(10000);
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(testsupport::ReadFile(log),
              "dravonet: the debug file " + file.string() +
                  " could not be opened for appending (it is a named pipe (FIFO), not a regular "
                  "file); its lines are not kept.\n");
}

// A failed read over a new problem puts the new problem back: the document stays untitled, so
// Save asks for a name and never overwrites the file that failed.
TEST(Document, AFailedReadLeavesTheDocumentUntitled) {
    testsupport::FakeServices fakes;
    testsupport::TempDir dir;
    const fs::path file = dir.Path() / "bad.preinput-kliven";
    testsupport::WriteFile(file, "HEAding follows -\nPartial\n\nXYZ what\nNO compute\n");
    app::CDravonetDoc doc;
    doc.OnNewDocument();
    EXPECT_FALSE(doc.OnOpenDocument(file));
    EXPECT_TRUE(doc.PathName().empty());
    EXPECT_EQ(doc.Title(), "Dravon");
    EXPECT_FALSE(doc.IsModified());
    // A file that cannot be opened is reported with its name and changes nothing.
    fakes.messageBoxes.requests.clear();
    EXPECT_FALSE(doc.OnOpenDocument(dir.Path() / "missing.preinput-kliven"));
    ASSERT_FALSE(fakes.messageBoxes.requests.empty());
    EXPECT_NE(fakes.messageBoxes.requests.back().text.find("missing.preinput-kliven"),
              std::string::npos);
    Cpp_FileIO::ResetForTests();
}

// A good open frees the problem it put aside once it has returned: when the events queued
// before are handled, or at once on New or at the next open, good or not (a good one then puts
// aside the problem it replaces). The problem read stays whole.
TEST(Document, TheProblemPutAsideByAGoodOpenIsFreedAfterTheOpen) {
    testsupport::FakeServices fakes;
    testsupport::TempDir dir;
    const fs::path old = fs::current_path();
    const auto copy = [&](const char* name) {
        fs::copy_file(fs::path(DRAVONET_EXAMPLES_DIR) / name, dir.Path() / name);
        return dir.Path() / name;
    };
    const fs::path triangulated = copy("interpolated_pressures.preinput-kliven");
    const fs::path plain = copy("embankment.preinput-kliven");
    const fs::path bad = dir.Path() / "bad.preinput-kliven";
    testsupport::WriteFile(bad, "HEAding follows -\nPartial\n\nXYZ what\nNO compute\n");
    const SlotPool<sizeof(Cpp_Triangle)>& triangles = PoolOf<Cpp_Triangle>();
    const struct {
        const char* what;
        std::function<void(app::CDravonetDoc&)> then;
        bool readAgain;
        bool putAside;
    } cases[] = {
        {"events handled", [](app::CDravonetDoc&) { QCoreApplication::sendPostedEvents(); }, true,
         false},
        {"New", [](app::CDravonetDoc& doc) { doc.OnNewDocument(); }, false, false},
        {"a failed open", [&](app::CDravonetDoc& doc) { EXPECT_FALSE(doc.OnOpenDocument(bad)); },
         true, false},
        {"a good open", [&](app::CDravonetDoc& doc) { EXPECT_TRUE(doc.OnOpenDocument(plain)); },
         true, true},
    };
    for (const auto& c : cases) {
        app::CDravonetDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(triangulated)) << c.what;
        ASSERT_GT(triangles.Live(), 0u);
        ASSERT_TRUE(doc.OnOpenDocument(plain)) << c.what;
        EXPECT_TRUE(doc.HoldsDroppedProblem()) << c.what;
        EXPECT_GT(triangles.Live(), 0u) << c.what;
        c.then(doc);
        EXPECT_EQ(doc.HoldsDroppedProblem(), c.putAside) << c.what;
        EXPECT_EQ(triangles.Live(), 0u) << c.what;
        EXPECT_EQ(doc.PathName().filename(), c.readAgain ? plain.filename() : fs::path()) << c.what;
        const int lines = c.readAgain ? 3 : 0;
        EXPECT_EQ(Cpp_Kliven4Data::CurrentDataSet()->ProfileLines().Count(), lines) << c.what;
    }
    // The document's end frees what it put aside.
    {
        app::CDravonetDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(triangulated));
        ASSERT_TRUE(doc.OnOpenDocument(plain));
    }
    EXPECT_EQ(triangles.Live(), 0u);
    fs::current_path(old);
    Cpp_FileIO::ResetForTests();
}

// What the first edit of a point and the first picture of a part of the view read is made by
// the open, and stays current when the problem it replaced is freed after it: the places of the
// vertices, the grid of the points, the grid of the triangles when they are shown (hidden, their
// grid is not made: it would only take memory), and the contours traced (not compared with the
// data again).
TEST(Document, TheFirstEditAfterAnOpenFindsWhatItReadsMade) {
    testsupport::FakeServices fakes;
    testsupport::TempDir dir;
    const fs::path file = dir.Path() / "interpolated_pressures.preinput-kliven";
    fs::copy_file(fs::path(DRAVONET_EXAMPLES_DIR) / file.filename(), file);
    for (bool triangles : {false, true}) {
        Cpp_DisplaySelections::Defaults().triangles[0] = triangles;
        app::CDravonetDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(file));
        ASSERT_TRUE(doc.OnOpenDocument(file));  // the first problem put aside
        QCoreApplication::sendPostedEvents();   // and freed
        EXPECT_FALSE(doc.HoldsDroppedProblem());
        const Cpp_InterpolationData& data =
            *Cpp_Kliven4Data::CurrentDataSet()->InterpolationData(1);
        ASSERT_FALSE(data.DataSets().empty());
        Cpp_InterpolationDataSet& set = *data.DataSets().front();
        ASSERT_GT(set.CountPoints(), 3);
        EXPECT_TRUE(set.PlacesUpToDate()) << "triangles " << triangles;
        const Cpp_CurrentDrawingGrids grids = DrawingGridsCurrentFor(set.GetVertexList());
        EXPECT_TRUE(grids.points) << "triangles " << triangles;
        EXPECT_EQ(grids.triangles, triangles);
        EXPECT_TRUE(set.GetContours().TracedForDataNow()) << "triangles " << triangles;
    }
    Cpp_DisplaySelections::Defaults().triangles[0] = false;
    Cpp_FileIO::ResetForTests();
}

// Construction items belong to the program: New and Open empty both lists, and the CON block of
// the opened document refills them.
TEST(Document, NewAndOpenEmptyTheConstructionItems) {
    testsupport::FakeServices fakes;
    testsupport::TempDir dir;
    InitializeBlockReaders();
    RegisterConstructionBlocks();
    const auto fill = [] {
        GetConstructionLineList().NewLine()->AddPoint(1.0, 1.0);
        GetConstructionCircleList().NewCircle(0.0, 0.0, CircleGivenRadius, 1.0, 0.0);
    };
    app::CDravonetDoc doc;
    fill();
    doc.OnNewDocument();
    EXPECT_TRUE(GetConstructionLineList().IsEmpty());
    EXPECT_TRUE(GetConstructionCircleList().IsEmpty());

    const fs::path plain = dir.Path() / "plain.preinput-kliven";
    testsupport::WriteFile(plain, "FIRst stage\nCOMpute\n");
    fill();
    doc.OnOpenDocument(plain);
    EXPECT_TRUE(GetConstructionLineList().IsEmpty());
    EXPECT_TRUE(GetConstructionCircleList().IsEmpty());

    const fs::path withBlock = dir.Path() / "con.preinput-kliven";
    testsupport::WriteFile(withBlock, "CONstruction line data follow -\n"
                                      "     1       1 = number of lines and circles\n"
                                      "     1\n          0.0  0.0\n\n\n"
                                      "          0 = circle number\n"
                                      "          5.0  5.0    0    2.0\n\n"
                                      "COMpute\n");
    fill();
    EXPECT_TRUE(doc.OnOpenDocument(withBlock));
    EXPECT_EQ(GetConstructionLineList().Count(), 1);
    EXPECT_EQ(GetConstructionCircleList().GetCount(), 1);
    DeleteAllConstructionItems();
    ClearBlockReaders();
    Cpp_FileIO::ResetForTests();
}

// The information window describes the selected item of the data shown: New and Open, which
// drop those data and their selection, leave it empty.
TEST(Document, NewAndOpenEmptyTheInformationWindow) {
    testsupport::FakeServices fakes;
    testsupport::TempDir dir;
    InitializeBlockReaders();
    const fs::path plain = dir.Path() / "plain.preinput-kliven";
    testsupport::WriteFile(plain, "FIRst stage\nCOMpute\n");
    app::CDravonetDoc doc;
    for (const bool open : {false, true}) {
        fakes.infoWindow.AddItem(0, "Selected pressure interpolation point", "");
        ASSERT_FALSE(fakes.infoWindow.lines.empty());
        EXPECT_TRUE(open ? doc.OnOpenDocument(plain) : doc.OnNewDocument());
        EXPECT_TRUE(fakes.infoWindow.lines.empty()) << (open ? "Open" : "New");
    }
    ClearBlockReaders();
    Cpp_FileIO::ResetForTests();
}

// After a read, a profile line naming a material without properties is reported in the listing
// (and the read still succeeds); with every material there, nothing is reported.
TEST(Document, AProfileLineWithoutMaterialPropertiesIsReportedInTheListing) {
    testsupport::FakeServices fakes;
    testsupport::TempDir dir;
    const fs::path old = fs::current_path();
    struct Case {
        int material;
        bool reported;
    };
    for (const Case c : {Case{7, true}, Case{1, false}}) {
        const fs::path file = dir.Path() / "m.preinput-kliven";
        testsupport::WriteFile(file, "PROfile line data follow -\n"
                                     "     1     " +
                                         std::to_string(c.material) +
                                         " Fill\n"
                                         "          0.0  10.0\n          50.0  10.0\n\n\n"
                                         "MATerial property data follow -\n"
                                         "     1 Fill\n          120\n          Conventional\n"
                                         "          0 30\n          Piezometric Line NegativeOK\n"
                                         "          1 -200\n\n"
                                         "NO compute\n");
        ASSERT_TRUE(app::ReadProblemFile(nullptr, file));
        const std::string listing = testsupport::ReadFile(dir.Path() / "m.preoutput-kliven");
        const std::string message = "Profile line number 1 has no material properties\n";
        EXPECT_EQ(listing.find(message) != std::string::npos, c.reported) << listing;
        if (c.reported) {
            EXPECT_NE(listing.find(message + "Specified material number for this profile line "
                                             "is 7\n"),
                      std::string::npos)
                << listing;
        }
    }
    fs::current_path(old);
    Cpp_FileIO::ResetForTests();
}

// A nail layout whose last line gives a number after the nail length that names no length unit
// opens without a box: the layout is read in the problem's unit, and the Data Errors window of
// the open lists warning 5990 with the line of the file and the number (the error log is opened
// only after the read).
TEST(Document, ANailLayoutWithAnUnknownUnitOpensAndTheDataErrorsWindowSaysWhy) {
    testsupport::FakeServices fakes;
    testsupport::TempDir dir;
    const fs::path old = fs::current_path();
    const fs::path file = dir.Path() / "nails.preinput-kliven";
    testsupport::WriteFile(file, "NAIl data follow -\n"
                                 "     1 = Number of sets of nail properties.\n"
                                 "Bar 25\n"
                                 "     2 1 0\n"
                                 "  0 0 0 0\n"
                                 "  0 0 30000 0\n"
                                 "  10000 0\n"
                                 "  0 0 0 0 2000 0\n"
                                 "  1 1 1 1\n"
                                 "     1 = Number of nail layouts.\n"
                                 "          1\n"
                                 "          0\n"
                                 "          0 1.5\n"
                                 "          0\n"
                                 "          4\n"
                                 "  1.5 20 1 0 0\n"
                                 "  15 30 9\n"
                                 "     0 = Number of individual nails.\n"
                                 "PROfile line data follow -\n"
                                 "     1     1 Fill\n"
                                 "          0.0  10.0\n          50.0  10.0\n\n\n"
                                 "MATerial property data follow -\n"
                                 "     1 Fill\n          120\n          Conventional\n"
                                 "          0 30\n          No pore pressure\n\n"
                                 "NO compute\n");
    app::CDravonetDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(file));
    EXPECT_TRUE(fakes.messageBoxes.requests.empty());
    const Cpp_NailLayout& layout = Cpp_Kliven4Data::CurrentDataSet()->SoilNails()->Layouts()[0];
    EXPECT_EQ(layout.nailLength, 30.0);
    EXPECT_EQ(layout.lengthUnit, -1);
    EXPECT_TRUE(fakes.dataErrors.shown);
    EXPECT_EQ(fakes.dataErrors.messages,
              std::vector<std::string>{
                  "KLIVEN WARNING NUMBER 5990\n"
                  "Line 17 of the input file: the number 9 after the nail length of nail layout "
                  "1\n"
                  "names no length unit (0 feet, 1 inches, 2 millimeters, 3 centimeters, 4 "
                  "meters).\n"
                  "The number is left out: the layout is read in the problem's length unit.\n"
                  "The following line of input data was entered:\n"
                  "  15 30 9"});
    fs::current_path(old);
    Cpp_FileIO::ResetForTests();
}

// A description cut to what its block holds is told in one notice box when the open ends (two
// cuts, two paragraphs); a read that cut nothing shows none.
TEST(Document, AnOpenThatCutDescriptionsSaysSoInANotice) {
    testsupport::FakeServices fakes;
    testsupport::TempDir dir;
    const fs::path old = fs::current_path();
    const std::string longText(90, 'd');
    for (const bool cut : {true, false}) {
        fakes.messageBoxes.requests.clear();
        const std::string description = cut ? longText : "Fill";
        const fs::path file = dir.Path() / "d.preinput-kliven";
        testsupport::WriteFile(file, "PROfile line data follow -\n     1     1 " + description +
                                         "\n          0.0  10.0\n          50.0  10.0\n\n"
                                         "     2     1 " +
                                         description +
                                         "\n          0.0  0.0\n          50.0  0.0\n\n\n"
                                         "NO compute\n");
        ASSERT_TRUE(app::ReadProblemFile(nullptr, file));
        std::vector<std::string> notices;
        for (const auto& r : fakes.messageBoxes.requests)
            if (r.caption == "Notice") notices.push_back(r.text);
        if (!cut) {
            EXPECT_TRUE(notices.empty());
            continue;
        }
        const std::string each = " has 90 characters; a description holds 80. It was cut to its "
                                 "first 80 characters (warning 2095 in the output file).";
        EXPECT_EQ(notices,
                  std::vector<std::string>{"The description of profile line number 1" + each +
                                           "\n\nThe description of profile "
                                           "line number 2" +
                                           each});
    }
    fs::current_path(old);
    Cpp_FileIO::ResetForTests();
}

TEST(ExceptionReport, TableRowsWriteTheirLineAndTextsShowABox) {
    testsupport::FakeServices fakes;
    testsupport::TempDir dir;
    Cpp_FileIO::SetInputFileName(dir.Path() / "x.preinput-kliven");
    ASSERT_TRUE(Cpp_FileIO::OpenOutputFile("preoutput-kliven"));
    auto report = [](auto thrown) {
        try {
            throw thrown;
        } catch (...) {
            return app::ReportEntryPointException("test");
        }
    };
    EXPECT_EQ(report(Cpp_Triangle::Exc_AdjacentTriangleMissing()),
              "EXCEPTION: Adjacemt triangle missing.");
    EXPECT_TRUE(fakes.messageBoxes.requests.empty());
    EXPECT_EQ(report(Cpp_Kliven4DataSet::Exc_IllegalStage()),
              "Illegal stage for Cpp_Kliven4DataSet.");
    EXPECT_EQ(report(Cpp_TextException("EXCEPTION: Cpp_Line::DrawLine")),
              "EXCEPTION: EXCEPTION: Cpp_Line::DrawLine");
    ASSERT_EQ(fakes.messageBoxes.requests.size(), 1u);
    EXPECT_EQ(fakes.messageBoxes.requests[0].caption, "KLIVEN Exception");
    struct Exc_NotInTheTable {};
    EXPECT_EQ(report(Exc_NotInTheTable()), "Unexpected error in test.");
    Cpp_FileIO::CloseOutputFile();
    EXPECT_EQ(testsupport::ReadFile(dir.Path() / "x.preoutput-kliven"),
              "EXCEPTION: Adjacemt triangle missing.\n"
              "Illegal stage for Cpp_Kliven4DataSet.\n"
              "EXCEPTION: EXCEPTION: Cpp_Line::DrawLine\n"
              "This should never occur - notify Kordel\n"
              "Unexpected error in test.\n");
    Cpp_FileIO::ResetForTests();
}

TEST(EditModes, CommandsModesAndBars) {
    EXPECT_EQ(app::EditModeForCommand(32833), EditModeSelect);
    EXPECT_EQ(app::EditModeForCommand(32982), EditModeCrackWater);
    // Nails and geogrids have their modes and bars.
    EXPECT_EQ(app::EditModeForCommand(32990), EditModeNails);
    EXPECT_EQ(app::EditModeForCommand(32991), EditModeGeogrids);
    EXPECT_EQ(app::ToolBarForMode(EditModeNails), app::BarNails);
    EXPECT_EQ(app::ToolBarForMode(EditModeRSubUPoints), app::BarInterpolation);
    EXPECT_EQ(app::ToolBarForMode(EditModeMaterials), app::BarNone);
}

}  // namespace
