// Save and Save As over a file that is already there: the file stays what it was (a link stays
// a link, a private file private), a file the user may not write is refused with the box of
// every failed save, and a file changed by another program since it was opened is overwritten
// only when the user says so.

#include "app/document.h"
#include "core/file_io.h"
#include "core/message_boxes.h"
#include "editing/base/construction_items.h"
#include "frame_on_example.h"
#include "graphics/print_page.h"
#include "model/data_set.h"
#include "model/data_sets.h"
#include "model/heading.h"
#include "model/subsystem_registration.h"
#include "model/writer.h"
#include "platform/files_in_progress.h"
#include "platform/qt/qt_printing.h"
#include "platform/services.h"
#include "support/fake_services.h"
#include "support/run_as_user.h"
#include "support/test_support.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QToolButton>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using platform::BoxResult;

namespace {

enum class Text { Old, New, Changed };

struct Case {
    const char* name;
    const char* open;  // the path opened, in the test's folder
    const char* save;  // the path saved to (Save: the one opened)
    // Run after the open, before the save.
    std::function<void(const fs::path& folder)> change;
    bool asUser;  // the save runs with the rights of an ordinary user
    std::deque<BoxResult> answers;
    // What the save did: "saved" or "not saved", ", modified" when the flag stays, then each box
    // shown as "[caption] text" on a line of its own, with DIR for the test's folder. A save that
    // succeeded is repeated once, and asks nothing then.
    const char* outcome;
    Text text;  // what sub/real.preinput-kliven holds afterwards
    unsigned mode;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

const char* const kReal = "sub/real.preinput-kliven";
const char* const kLink = "link.preinput-kliven";
const char* const kRefused = "\n[File I/O Error] Unable to save the document as DIR/sub/"
                             "real.preinput-kliven (Permission denied).  The previous file, if "
                             "any, was kept.";
const char* const kChangedQuestion = "was changed by another program since it was opened or "
                                     "last saved here.  Overwrite it with the problem open here?";

void ChangeReal(const fs::path& folder) {
    testsupport::WriteFile(folder / kReal, "changed by another program\n");
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

std::string Question(const char* file) {
    return std::string("\n[dravonet4] The file DIR/") + file + " " + kChangedQuestion;
}

class DocumentSave : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        InitializeBlockReaders();
        RegisterConstructionBlocks();
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir.Path() / "sub", fs::perms::owner_all, ec);
        Cpp_FileIO::ResetForTests();
    }
    testsupport::TempDir dir;
    testsupport::FakeServices fakes;
};

TEST_P(DocumentSave, KeepsWhatTheFileWasAndAsksWhenAnotherProgramChangedIt) {
    const Case& c = GetParam();
    const fs::path real = dir.Path() / kReal;
    fs::create_directory(dir.Path() / "sub");
    fs::path written;
    app::CDravonetDoc doc;
    doc.OnNewDocument();
    ASSERT_TRUE(app::SavePreprocessorDataFile(real, app::kDocumentExtension, written));
    fs::permissions(real, static_cast<fs::perms>(0644));
    fs::create_symlink("sub/real.preinput-kliven", dir.Path() / kLink);
    const std::string old = testsupport::ReadFile(real);

    ASSERT_TRUE(doc.OnOpenDocument(dir.Path() / c.open));
    // The user edits the problem.
    Cpp_Kliven4Data::CurrentDataSet()->HeadingAddress()->AddLine("Edited after the open");
    doc.SetModifiedFlag(true);
    ASSERT_TRUE(
        app::SavePreprocessorDataFile(dir.Path() / "expected", app::kDocumentExtension, written));
    const std::string edited = testsupport::ReadFile(written);
    ASSERT_NE(edited, old);
    if (c.change) c.change(dir.Path());
    const std::string before = testsupport::ReadFile(real);

    fakes.messageBoxes.answers = c.answers;
    const auto save = [&] {
        bool saved = doc.OnSaveDocument(dir.Path() / c.save);
        std::string outcome = saved ? "saved" : "not saved";
        if (saved) {
            doc.SetModifiedFlag(true);
            outcome += doc.OnSaveDocument(doc.PathName()) ? ", saved again" : ", not again";
        }
        if (doc.IsModified()) outcome += ", modified";
        for (const auto& box : fakes.messageBoxes.requests)
            outcome += "\n[" + box.caption + "] " + box.text;
        return Replace(outcome, dir.Path().string(), "DIR");
    };
    std::optional<std::string> outcome;
    if (c.asUser) {
        testsupport::GiveToUser(dir.Path());
        outcome = testsupport::RunAsUser(save);
        if (!outcome) GTEST_SKIP() << "the rights of uid 65534 could not be taken";
    } else {
        outcome = save();
    }
    EXPECT_EQ(*outcome, c.outcome);

    const std::string expected[] = {old, edited, before};
    EXPECT_EQ(testsupport::ReadFile(real), expected[static_cast<int>(c.text)]);
    struct stat st {};
    ASSERT_EQ(::lstat(real.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, c.mode) << std::oct << (st.st_mode & 07777);
    EXPECT_TRUE(fs::is_symlink(dir.Path() / kLink));
    EXPECT_EQ(fs::read_symlink(dir.Path() / kLink), fs::path("sub/real.preinput-kliven"));
    // No temporary file is left beside the document.
    for (const auto& entry : fs::directory_iterator(dir.Path() / "sub"))
        EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
}

// What a save that was killed left beside the document goes when the document is opened again.
TEST(DocumentOpen, RemovesWhatKilledSavesOfTheDocumentLeft) {
    testsupport::FakeServices fakes;
    testsupport::TempDir dir;
    InitializeBlockReaders();
    const fs::path file = dir.Path() / "slope.preinput-kliven";
    testsupport::WriteFile(file, "COMpute\n");
    const pid_t ended = fork();
    if (ended == 0) _exit(0);
    ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
    const fs::path left = dir.Path() / platform::TemporaryFileName(file.filename().string(), ended);
    testsupport::WriteFile(left, "COMp");
    app::CDravonetDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(file));
    EXPECT_FALSE(fs::exists(left));
    Cpp_FileIO::ResetForTests();
}

// A document in a folder the user cannot write: its listing goes to the data folder and the
// status line says where; the error log of the set-up after the read cannot be made there
// either, and no box repeats what the status line said.
TEST(DocumentOpen, AFileInAFolderTheUserMayNotWriteOpensWithoutABox) {
    testsupport::FakeServices fakes;
    testsupport::TempDir dir;
    InitializeBlockReaders();
    const fs::path locked = dir.Path() / "locked";
    fs::create_directories(locked);
    fs::create_directories(dir.Path() / "data");
    const fs::path example = locked / "embankment.preinput-kliven";
    fs::copy_file(testsupport::ExamplesDir() / "embankment.preinput-kliven", example);
    testsupport::GiveToUser(dir.Path());
    fs::permissions(locked, static_cast<fs::perms>(0555));
    const auto outcome = testsupport::RunAsUser([&] {
        // The main window is up, so that boxes meant for it are shown.
        SetMainWindowExists(true);
        setenv("XDG_DATA_HOME", (dir.Path() / "data").c_str(), 1);
        app::CDravonetDoc doc;
        std::string text = doc.OnOpenDocument(example) ? "opened" : "not opened";
        text += ", status: " + fakes.statusLine.text;
        for (const auto& box : fakes.messageBoxes.requests)
            text += "\n[" + box.caption + "] " + box.text;
        return text;
    });
    fs::permissions(locked, fs::perms::owner_all);
    Cpp_FileIO::ResetForTests();
    if (!outcome) GTEST_SKIP() << "the rights of uid 65534 could not be taken";
    EXPECT_EQ(*outcome,
              "opened, status: The folder of the file cannot take its output file; it "
              "was written to " +
                  (dir.Path() / "data" / "dravonet" / "embankment.preoutput-kliven").string() +
                  ".");
}

// Create KLIVEN Data File over a computation input the user made read-only: refused with its
// box, and the file kept.
TEST(ComputationInput, AReadOnlyFileIsRefusedAndKept) {
    testsupport::FakeServices fakes;
    testsupport::TempDir dir;
    InitializeBlockReaders();
    const fs::path example = dir.Path() / "embankment.preinput-kliven";
    fs::copy_file(testsupport::ExamplesDir() / "embankment.preinput-kliven", example);
    const fs::path input = dir.Path() / "embankment.input-kliven";
    testsupport::WriteFile(input, "kept\n");
    fs::permissions(input, static_cast<fs::perms>(0444));
    app::CDravonetDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(example));
    testsupport::GiveToUser(dir.Path());
    const auto outcome = testsupport::RunAsUser([&] {
        fs::path path = input;
        fakes.messageBoxes.requests.clear();
        std::string text = WriteComputationInputFile(nullptr, path, false) ? "written" : "refused";
        for (const auto& box : fakes.messageBoxes.requests)
            text += "\n[" + box.caption + "] " + box.text;
        return text;
    });
    if (!outcome) GTEST_SKIP() << "the rights of uid 65534 could not be taken";
    EXPECT_EQ(*outcome, "refused\n[File I/O Error] Unable to write the KLIVEN data file " +
                            input.string() +
                            " (Permission denied).  The previous file, if any, was kept.");
    EXPECT_EQ(testsupport::ReadFile(input), "kept\n");
    Cpp_FileIO::ResetForTests();
}

// While it lives, no file of the process grows past the limit (256 kB unless given): writes
// beyond fail as on a full disk, in the system's words "File too large".
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes = rlim_t{1} << 18) {
        ::getrlimit(RLIMIT_FSIZE, &limit_);
        signal_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit small = limit_;
        small.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &limit_);
        ::signal(SIGXFSZ, signal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit limit_{};
    sighandler_t signal_ = SIG_DFL;
};

// Regression: a disk that filled while the text of a save went out (a problem bigger than the
// stream's buffer) was "the data could not be written". Save and Create KLIVEN Data File name
// the system's reason, as every other failure does, and keep the previous file. So does a print
// to a PDF file, which left a file cut short and said nothing.
TEST(FullDisk, ASaveNamesTheSystemsReasonAndKeepsThePreviousFile) {
    testsupport::FakeServices fakes;
    platform::qt::QtPrinting printing;
    platform::Services().SetPrinting(&printing);
    testsupport::TempDir dir;
    InitializeBlockReaders();
    const fs::path example = dir.Path() / "embankment.preinput-kliven";
    fs::copy_file(testsupport::ExamplesDir() / "embankment.preinput-kliven", example);
    app::CDravonetDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(example));
    Cpp_Heading& heading = *Cpp_Kliven4Data::CurrentDataSet()->HeadingAddress();
    for (int i = 0; i < 40000; ++i) heading.AddLine("A long note on the embankment's history");
    const fs::path input = dir.Path() / "embankment.input-kliven";
    testsupport::WriteFile(input, "kept\n");
    const fs::path pdf = dir.Path() / "embankment.pdf";
    testsupport::WriteFile(pdf, "kept\n");
    const std::string document = testsupport::ReadFile(example);
    const std::string kept = " (File too large).  The previous file, if any, was kept.";
    const struct {
        const char* name;
        std::function<bool()> save;
        fs::path file;
        std::string text;
        std::string box;
        rlim_t limit;
    } cases[] = {
        {"Save", [&] { return doc.OnSaveDocument(example); }, example, document,
         "[File I/O Error] Unable to save the document as " + example.string() + kept,
         rlim_t{1} << 18},
        {"Create KLIVEN Data File",
         [&] {
             fs::path path = input;
             return WriteComputationInputFile(nullptr, path, false);
         },
         input, "kept\n",
         "[File I/O Error] Unable to write the KLIVEN data file " + input.string() + kept,
         rlim_t{1} << 18},
        {"Print to a PDF file",
         [&] {
             platform::PrintRequest request;
             request.documentName = "embankment";
             request.pdfFile = pdf;
             return PrintDrawing(request, "Embankment", example.string(), nullptr);
         },
         pdf, "kept\n", "[File I/O Error] Unable to print to the file " + pdf.string() + kept,
         1500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fakes.messageBoxes.requests.clear();
        bool saved = true;
        {
            FileSizeLimit limit(c.limit);
            saved = c.save();
        }
        EXPECT_FALSE(saved);
        std::vector<std::string> boxes;
        for (const auto& box : fakes.messageBoxes.requests)
            boxes.push_back("[" + box.caption + "] " + box.text);
        EXPECT_EQ(boxes, std::vector<std::string>{c.box});
        EXPECT_TRUE(testsupport::ReadFile(c.file) == c.text);
        for (const auto& entry : fs::directory_iterator(dir.Path()))
            EXPECT_EQ(entry.path().string().find("dravonet-save"), std::string::npos)
                << entry.path();
    }
    Cpp_FileIO::ResetForTests();
}

// Regression: Print Preview's own print button printed on the printer the preview holds,
// straight into the file: a print cut short by a full disk replaced a good PDF and said nothing,
// and its print dialog offered HOME/print.pdf. Every path that prints into a file (File > Print,
// which the tool bar's button runs too, and the preview's button) offers the PDF beside the
// document, and writes it whole or keeps the previous file and names it with the system's reason.
struct PrintPath {
    const char* name;
    bool preview;  // from Print Preview's button, else File > Print
};

void PrintTo(const PrintPath& p, std::ostream* out) { *out << p.name; }

class PrintIntoAFile : public testsupport::FrameOn<::testing::TestWithParam<PrintPath>> {
protected:
    // Prints to "Print to File (PDF)" into the file, under a file size limit when one is given;
    // the print dialog's offer is kept in `offered`.
    void Print(const fs::path& file, std::optional<rlim_t> limit) {
        std::optional<FileSizeLimit> limited;
        const auto printDialog = [&](QWidget* modal) {
            auto* dialog = qobject_cast<QPrintDialog*>(modal);
            if (!dialog) {
                ADD_FAILURE() << "no print dialog";
                modal->close();
                return;
            }
            auto* field = dialog->findChild<QLineEdit*>("filename");
            offered = field->text().toStdString();
            field->setText(QString::fromStdString(file.string()));
            auto* printers = dialog->findChild<QComboBox*>("printers");
            printers->setCurrentIndex(printers->findText("Print to File (PDF)"));
            if (limit) limited.emplace(*limit);
            dialog->accept();
        };
        if (!GetParam().preview) {
            testsupport::WhenModal(printDialog);
            frame.OnCommand(ID_FILE_PRINT);
        } else {
            RunCommand(ID_FILE_PRINT_PREVIEW, [&](QDialog* preview) {
                QToolButton* button = nullptr;
                for (QToolButton* b : preview->findChildren<QToolButton*>())
                    if (b->defaultAction() && b->defaultAction()->text() == "Print") button = b;
                if (button) {
                    testsupport::WhenModal(printDialog);
                    QTest::mouseClick(button, Qt::LeftButton);
                }
                EXPECT_FALSE(preview->isVisible());  // it closes once printed
                preview->close();
            });
        }
        limited.reset();
    }
    std::vector<std::string> Boxes() const {
        std::vector<std::string> boxes;
        for (const auto& box : fakes.messageBoxes.requests)
            boxes.push_back("[" + box.caption + "] " + box.text);
        return boxes;
    }
    std::string offered;
};

TEST_P(PrintIntoAFile, OffersThePdfBesideTheDocumentAndWritesItWholeOrKeepsIt) {
    platform::qt::QtPrinting printing(&frame);
    platform::Services().SetPrinting(&printing);
    OpenExample("embankment.preinput-kliven");
    const fs::path pdf = dir.Path() / "embankment.pdf";
    testsupport::WriteFile(pdf, "kept\n");
    Print(pdf, 1500);
    EXPECT_EQ(offered, pdf.string());
    EXPECT_EQ(Boxes(), std::vector<std::string>{"[File I/O Error] Unable to print to the file " +
                                                pdf.string() +
                                                " (File too large).  The previous file, if "
                                                "any, was kept."});
    EXPECT_TRUE(testsupport::ReadFile(pdf) == "kept\n");  // not a PDF cut short
    fakes.messageBoxes.requests.clear();
    Print(pdf, std::nullopt);
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
    const std::string written = testsupport::ReadFile(pdf);
    EXPECT_EQ(written.substr(0, 5), "%PDF-");
    EXPECT_NE(written.find("%%EOF", written.size() - 8), std::string::npos);
    for (const auto& entry : fs::directory_iterator(dir.Path()))
        EXPECT_EQ(entry.path().string().find("dravonet-save"), std::string::npos) << entry.path();
}

INSTANTIATE_TEST_SUITE_P(Paths, PrintIntoAFile,
                         ::testing::Values(PrintPath{"file_print", false},
                                           PrintPath{"print_preview", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The files made from a document's contents (its listing and error log at the open, the
// computation input and a recovery file) are no more readable than the document: a private
// document's listing is private, even one that was there before with the usual mode.
TEST(FilesFromTheDocument, AreNoMoreOpenThanTheDocument) {
    struct Mode {
        unsigned document;
        bool oldListing;  // a listing of mode 0644 is there before the open
        const char* expected;
    } modes[] = {
        {0600, false, "600 600 600 600"},
        {0600, true, "600 600 600 600"},
        {0640, false, "640 640 640 640"},
        {0666, false, "644 644 644 644"},  // the umask 022 still applies
    };
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.document);
        testsupport::FakeServices fakes;
        testsupport::TempDir dir;
        InitializeBlockReaders();
        const fs::path example = dir.Path() / "embankment.preinput-kliven";
        fs::copy_file(testsupport::ExamplesDir() / "embankment.preinput-kliven", example);
        ::chmod(example.c_str(), m.document);
        const fs::path listing = dir.Path() / "embankment.preoutput-kliven";
        if (m.oldListing) {
            testsupport::WriteFile(listing, "old\n");
            ::chmod(listing.c_str(), 0644);
        }
        testsupport::GiveToUser(dir.Path());
        const auto outcome = testsupport::RunAsUser([&] {
            ::umask(022);
            app::CDravonetDoc doc;
            if (!doc.OnOpenDocument(example)) return std::string("not opened");
            fs::path input = dir.Path() / "embankment.input-kliven";
            if (!WriteComputationInputFile(nullptr, input, false)) return std::string("no input");
            fs::path recovery;
            if (!app::SavePreprocessorDataFile(dir.Path() / "copy", ".preinput-kliven", recovery,
                                               example))
                return std::string("no copy");
            std::string text;
            for (const fs::path& made : {listing, dir.Path() / "Error.log", input, recovery}) {
                struct stat st {};
                if (::stat(made.c_str(), &st) != 0) return made.filename().string() + " missing";
                char mode[8];
                std::snprintf(mode, sizeof mode, "%o", st.st_mode & 0777);
                if (!text.empty()) text += ' ';
                text += mode;
            }
            return text;
        });
        Cpp_FileIO::ResetForTests();
        if (!outcome) GTEST_SKIP() << "the rights of uid 65534 could not be taken";
        EXPECT_EQ(*outcome, m.expected);
    }
}

const std::string kQuestionReal = Question("sub/real.preinput-kliven");
const std::string kQuestionLink = Question(kLink);
const std::string kNoAndAsked = "not saved, modified" + kQuestionReal;
const std::string kYesAndAsked = "saved, saved again" + kQuestionReal;
const std::string kRefusedAndKept = std::string("not saved, modified") + kRefused;
const std::string kAskedThroughTheLink = "not saved, modified" + kQuestionLink;

INSTANTIATE_TEST_SUITE_P(
    Cases, DocumentSave,
    ::testing::Values(
        Case{"ALinkIsWrittenThroughAndStaysALink",
             kLink,
             kLink,
             nullptr,
             false,
             {},
             "saved, saved again",
             Text::New,
             0644},
        Case{"APrivateFileStaysPrivate",
             kReal,
             kReal,
             [](const fs::path& d) {
                 fs::permissions(d / kReal, fs::perms::owner_read | fs::perms::owner_write);
             },
             false,
             {},
             "saved, saved again",
             Text::New,
             0600},
        Case{"AReadOnlyFileIsRefused",
             kReal,
             kReal,
             [](const fs::path& d) { fs::permissions(d / kReal, static_cast<fs::perms>(0444)); },
             true,
             {},
             kRefusedAndKept.c_str(),
             Text::Old,
             0444},
        Case{"AFileInAFolderTheUserMayNotWriteIsRefused",
             kReal,
             kReal,
             [](const fs::path& d) { fs::permissions(d / "sub", static_cast<fs::perms>(0555)); },
             true,
             {},
             kRefusedAndKept.c_str(),
             Text::Old,
             0644},
        Case{"AChangedFileIsKeptWhenTheAnswerIsNo",
             kReal,
             kReal,
             ChangeReal,
             false,
             {},
             kNoAndAsked.c_str(),
             Text::Changed,
             0644},
        Case{"AChangedFileIsOverwrittenWhenTheAnswerIsYes",
             kReal,
             kReal,
             ChangeReal,
             false,
             {BoxResult::Yes},
             kYesAndAsked.c_str(),
             Text::New,
             0644},
        Case{"SaveAsToAnotherFileDoesNotAsk",
             kReal,
             "copy.preinput-kliven",
             ChangeReal,
             false,
             {},
             "saved, saved again",
             Text::Changed,
             0644},
        Case{"SaveAsOverTheChangedFileByAnotherNameAsks",
             kReal,
             kLink,
             ChangeReal,
             false,
             {},
             kAskedThroughTheLink.c_str(),
             Text::Changed,
             0644}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace

#include "model/data_check.h"
#include "porepressure/interpolation_data.h"

namespace {

// The name line of the pressure record of stage 1 in a document's external-file block.
std::string PressureFileNamed(const std::string& document) {
    const std::string record = "1 = import pressures from generic file\n";
    const std::size_t at = document.find(record);
    if (at == std::string::npos) return "(no pressure file)";
    const std::size_t from = at + record.size();
    return document.substr(from, document.find('\n', from) - from);
}

// Regression: after a Save As into another folder, a point file named beside the document (a
// bare name) was still named so: Check Data said "No data errors", and the computation input
// named a file that was not in that folder. A name relative to the document's folder is taken
// from the new folder (a name with the whole path stays), so that it names the same file; and
// Check Data and Create KLIVEN Data File report a named point file that cannot be found with
// message 4770 and its whole path. Likewise the computation input written into another folder
// than the document's names the files from its own folder (it named them from the document's).
TEST(SaveAs, KeepsThePointFilesTheDocumentNamesAndTheCheckFindsAMissingOne) {
    testsupport::FakeServices fakes;
    testsupport::TempDir dir;
    InitializeBlockReaders();
    const fs::path a = dir.Path() / "a";
    fs::create_directories(a / "sub");
    fs::create_directories(a / "data");
    fs::create_directory_symlink(a / "sub", dir.Path() / "link");
    const std::string whole = (a / "pts.dat").string();
    const struct {
        std::string named;      // as the document in folder a names the file
        const char* file;       // where it is, from a
        const char* savedInto;  // the folder of the Save As, from the temporary folder
        std::string expected;   // the name saved
        std::string inB;        // the name in a computation input written into folder b
    } cases[] = {
        {"pts.dat", "pts.dat", "a/sub", "../pts.dat", "../a/pts.dat"},
        {"data/pts.dat", "data/pts.dat", ".", "a/data/pts.dat", "../a/data/pts.dat"},
        {"../pts.dat", "../pts.dat", "a/sub", "../../pts.dat", "../pts.dat"},
        {"./pts.dat", "pts.dat", "a", "./pts.dat", "../a/pts.dat"},  // the same folder: as it was
        {whole, "pts.dat", "a/sub", whole, whole},
        {"pts.dat", "pts.dat", "link", "../pts.dat", "../a/pts.dat"},  // a/sub through a link
    };
    fs::create_directory(dir.Path() / "b");
    const std::string example =
        testsupport::ReadFile(testsupport::ExamplesDir() / "embankment.preinput-kliven");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named + " saved into " + c.savedInto);
        const fs::path pointFile = a / c.file;
        testsupport::WriteFile(pointFile, "Pressure values\n  50 40 100\n  60 40 200\n  55 45 150\n"
                                          "\n\n");
        const fs::path opened = a / "problem.preinput-kliven";
        testsupport::WriteFile(opened, "EXTernal file data follow -\n"
                                       "1 = import pressures from generic file\n" +
                                           c.named +
                                           "\n0 = do NOT import pressures to preprocessor\n"
                                           "0\n0\n0\n0\n0\n" +
                                           example);
        app::CDravonetDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(opened))
            << testing::PrintToString(fakes.messageBoxes.Texts());
        const fs::path saved = dir.Path() / c.savedInto / "moved.preinput-kliven";
        ASSERT_TRUE(doc.OnSaveDocument(saved));
        EXPECT_EQ(PressureFileNamed(testsupport::ReadFile(saved)), c.expected);
        fs::path input = saved.parent_path() / "moved.input-kliven";
        ASSERT_TRUE(WriteComputationInputFile(nullptr, input, false))
            << testing::PrintToString(fakes.messageBoxes.Texts());
        EXPECT_NE(testsupport::ReadFile(input).find("INTerpolation data follow -\nFILE " +
                                                    c.expected + "\n"),
                  std::string::npos);
        EXPECT_TRUE(fs::equivalent(Cpp_InterpolationData::PointFilePath(c.expected), pointFile));
        // Create KLIVEN Data File into another folder names the file from there.
        input = dir.Path() / "b" / "other.input-kliven";
        ASSERT_TRUE(WriteComputationInputFile(nullptr, input, false));
        EXPECT_NE(
            testsupport::ReadFile(input).find("INTerpolation data follow -\nFILE " + c.inB + "\n"),
            std::string::npos);
        EXPECT_EQ(PressureFileNamed(testsupport::ReadFile(saved)), c.expected);
        fs::remove(pointFile);
    }

    // The file gone: the check finds it missing, and the computation input is not written.
    Cpp_Kliven4DataSet& dataSet = *Cpp_Kliven4Data::CurrentDataSet();
    const std::string missing = "KLIVEN ERROR NUMBER 4770\nUnable to open external file to read "
                                "interpolation data for stage 1.\nFile name:" +
                                fs::weakly_canonical(a / "pts.dat").string();
    fakes.messageBoxes.requests.clear();
    EXPECT_FALSE(CheckDataCommand(dataSet, nullptr));
    EXPECT_EQ(fakes.dataErrors.messages, std::vector<std::string>{missing});
    fs::path input = dir.Path() / "link" / "moved.input-kliven";
    fakes.dataErrors.messages.clear();
    EXPECT_FALSE(WriteComputationInputFile(nullptr, input, false));
    EXPECT_EQ(fakes.dataErrors.messages, std::vector<std::string>{missing});
    EXPECT_EQ(fakes.messageBoxes.Texts(),
              std::vector<std::string>{"Errors in data - cannot write KLIVEN4 input data file."});
    Cpp_FileIO::ResetForTests();
}

}  // namespace
