#include "app/document.h"

#include "analysis/analysis_computation_data.h"
#include "app/draw_view.h"
#include "app/exception_report.h"
#include "app/read_ending.h"
#include "core/data_error_output.h"
#include "core/digest.h"
#include "core/error_log.h"
#include "core/file_io.h"
#include "core/file_proof.h"
#include "core/input_lines.h"
#include "core/message_boxes.h"
#include "core/setup_progress.h"
#include "core/units.h"
#include "editing/base/construction_items.h"
#include "editing/input/tool_table.h"
#include "editing/input/view_navigation.h"
#include "editing/selection/selection_information.h"
#include "editing/selection/selection_list.h"
#include "graphics/graphic_grid.h"
#include "graphics/graphics.h"
#include "graphics/palette.h"
#include "graphics/views.h"
#include "loads/distributed_load_data.h"
#include "model/circle_end_points.h"
#include "model/data_sets.h"
#include "model/derived_data.h"
#include "model/read_input_file.h"
#include "model/reader.h"
#include "model/writer.h"
#include "platform/ending_state.h"
#include "platform/ending_streams.h"
#include "platform/files_in_progress.h"
#include "platform/safe_output_file.h"
#include "platform/services.h"
#include "porepressure/interpolation_drawing.h"
#include "porepressure/point_file_memory.h"
#include "porepressure/vertex.h"
#include "profile/material_properties.h"
#include "profile/profile_line.h"
#include "profile/slope_geometry.h"
#include "registry/block_writers.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <new>
#include <sstream>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace app {

namespace {

// Links the profile lines to the materials they name; the first line without a material record
// is reported in the listing (message 2220).
bool AssignMaterials(const Cpp_Kliven4DataSet& dataSet, std::FILE* listing) {
    const Cpp_MaterialPropertiesList* materials = &dataSet.MaterialData().GetMaterialList();
    s_MaterialQuery query;
    query.exists = [materials](int number) {
        return materials->FindMaterialConst(number) != nullptr;
    };
    return dataSet.ProfileLines().AssignMaterials(query, true, listing);
}

// What the read changed of the data without failing, in one box.
void ShowReadNotices() {
    const std::vector<std::string>& notices = Cpp_DataErrorOutput::ReadNotices();
    if (notices.empty()) return;
    std::string text;
    for (const std::string& notice : notices) text += (text.empty() ? "" : "\n\n") + notice;
    ShowMessageByKind("Notice", text, 6);
}

// The interpolation data of both stages.
std::vector<Cpp_InterpolationData*> InterpolationDataOf(Cpp_Kliven4DataSet& dataSet) {
    return {dataSet.InterpolationData(1), dataSet.InterpolationData(2)};
}

// The names of the point files of both stages as they were before a save moved them.
class PointFileNames {
public:
    void Keep(Cpp_InterpolationData& data) {
        for (int r = 0; r < Cpp_InterpolationData::kRecords; ++r)
            kept_.push_back({&data.Source(r), data.Source(r).fileName});
    }
    void PutBack() const {
        for (const auto& [record, name] : kept_) record->fileName = name;
    }

private:
    std::vector<std::pair<Cpp_InterpolationData::s_SourceRecord*, std::string>> kept_;
};

// The document is saved as path: when that is another folder than the one the point files are
// named from, their names are taken from the new folder (the old names kept to be put back).
PointFileNames MovePointFileNames(const fs::path& path) {
    PointFileNames names;
    Cpp_Kliven4DataSet* dataSet = Cpp_Kliven4Data::CurrentDataSetOrNull();
    if (path.empty() || dataSet == nullptr) return names;
    std::error_code ec;
    const fs::path from = Cpp_InterpolationData::PointFileFolder();
    const fs::path to =
        fs::absolute(DocumentFileNameFor(path, kDocumentExtension), ec).parent_path();
    if (ec || fs::weakly_canonical(from, ec) == fs::weakly_canonical(to, ec)) return names;
    for (Cpp_InterpolationData* data : InterpolationDataOf(*dataSet)) {
        names.Keep(*data);
        data->KeepPointFilesFrom(from, to);
    }
    return names;
}

// The Data Errors window lists the messages of the problem on screen: a problem that goes takes
// them away. True when the window was showing them.
bool CloseDataErrors() {
    platform::DataErrorService& errors = platform::Services().DataErrors();
    const bool shown = errors.IsShown();
    errors.Close();
    return shown;
}

}  // namespace

bool SetUpNewData(Cpp_Kliven4DataSet& dataSet, WindowHandle window, bool showLog) {
    std::FILE* listing = Cpp_FileIO::OutputFile();
    // A listing in the data folder was already reported on the status line: the folder that
    // refused it refuses the error log too, and its messages stay in memory for the Data Errors
    // window, so no box repeats it.
    Cpp_DataErrorOutput::OpenErrorLog(!Cpp_FileIO::OutputFileMoved());
    // The warnings of the read that the Data Errors window lists come first.
    Cpp_DataErrorOutput::LogKeptReadMessages();
    bool ok = true;
    // A slope line that came with the file counts as entered; otherwise it is generated.
    Cpp_SlopeGeometry& slope = dataSet.SlopeGeometry();
    slope.SetEnteredFlag(slope.HasSlopeData());
    if (!slope.HasSlopeData()) slope.Generate(dataSet.ProfileLines(), true, listing);
    const Cpp_Crack& crack = dataSet.AnalysisComputationData()->GetCrack();
    slope.ComputeCrackBottom(crack, listing);
    slope.ComputeCrackWaterLevels(crack);
    UpdateCircleEndPoints(dataSet);
    if (!dataSet.PrepareInterpolationData(listing)) ok = false;
    if (ok)
        for (int stage = 1; stage <= 2; ++stage)
            if (dataSet.DistributedLoads(stage)->UsesPiezometricLine())
                GenerateWaterLoads(dataSet, stage, nullptr);
    Cpp_DataErrorOutput::CloseErrorLog();
    if (showLog && !ErrorLogMessages().empty()) Cpp_DataErrorOutput::DisplayErrorLog(window, false);
    return ok;
}

bool ReadProblemFile(WindowHandle window, const fs::path& path, bool quiet, int* dataSetsInFile,
                     FileIdentity* read, const Cpp_FileIO::WholeRead* whole) {
    bool ok = false;
    bool cancelled = false;
    bool outOfMemory = false;
    std::shared_ptr<const fs::path> pointFile;  // the memory ran out for a point file
    try {
        ResetTriangulationGlobals();
        ok = ReadInputDataFile(window, path, false, dataSetsInFile, read, whole);
        if (ok) {
            // What follows the read shows its progress too, and Escape stops it as it stops
            // the read: the open fails, and the problem open before comes back.
            Cpp_SetUpProgress setUp;
            Cpp_Kliven4DataSet* dataSet = Cpp_Kliven4Data::CurrentDataSet();
            AssignMaterials(*dataSet, Cpp_FileIO::OutputFile());
            RenumberAllLinePoints(*dataSet);
            if (!SetUpNewData(*dataSet, window, !quiet) && !quiet)
                ShowErrorMessage("Error",
                                 "Unable to setup for new data read - problem with interpolation "
                                 "data.");
            if (!quiet) ShowReadNotices();
            if (!quiet) ZoomToExtents();
            // The contours of the first picture, traced here where they can be stopped rather
            // than in its paint.
            for (int stage = 1; stage <= 2; ++stage)
                PrepareInterpolationContours(*dataSet->InterpolationData(stage),
                                             dataSet->DisplayFlags());
            // And what its first edit of a point and a picture of a part of the view read.
            PrepareInterpolationGrids(InterpolationDataOf(*dataSet), dataSet->DisplayFlags());
            // A stop asked while a box of the setting up was up, after its last step.
            Cpp_SetUpProgress::StopPoint();
        }
    } catch (const Cpp_SetUpProgress::Exc_SetUpCancelled&) {
        Cpp_DataErrorOutput::CloseErrorLog();
        if (std::FILE* listing = Cpp_FileIO::OutputFile())
            std::fputs("\nOpening cancelled.\n", listing);
        cancelled = true;
        ok = false;
    } catch (...) {
        // The setting up stopped with its error log open (the memory ran out in an import).
        Cpp_DataErrorOutput::CloseErrorLog();
        outOfMemory = HandlingOutOfMemory();
        pointFile = PointFileOutOfMemory();
        if (!outOfMemory) ReportEntryPointException("ReadInputDataFile");
        ok = false;
    }
    CloseReadListing();
    if (cancelled) platform::Services().StatusLine().SetText("Opening cancelled.");
    Cpp_Graphics::SetStartupFlag(true);
    if (outOfMemory) ThrowOutOfMemory(std::move(pointFile));
    return ok;
}

fs::path ComputationInputNameFor(const fs::path& path, const std::string& documentExtension) {
    const std::string ext = path.extension().string();
    fs::path base = path;
    if (ext.empty() || ext == "." || ext == documentExtension) base.replace_extension();
    return fs::path(base.string() + kComputationInputExtension);
}

bool SetInputFileNames(const fs::path& path, const std::string& documentExtension) {
    Cpp_FileIO::SetComputationInputFileName(ComputationInputNameFor(path, documentExtension));
    return true;
}

fs::path DocumentFileNameFor(const fs::path& path, const std::string& documentExtension) {
    const std::string name = path.filename().string();
    if (name.size() >= documentExtension.size() &&
        name.compare(name.size() - documentExtension.size(), documentExtension.size(),
                     documentExtension) == 0)
        return path;
    if (path.extension() == ".") return fs::path(path.string() + documentExtension.substr(1));
    return fs::path(path.string() + documentExtension);
}

namespace {

// What a document holds before the data set: the views block and the snap-grid block.
std::string ViewsAndGridText() {
    std::ostringstream out;
    WriteViews(out);
    Cpp_GraphicGrid::WriteKLIVEN4InputDataFile(out);
    return out.str();
}

bool WriteViewsAndGrid(std::FILE* file) {
    const std::string text = ViewsAndGridText();
    return std::fwrite(text.data(), 1, text.size(), file) == text.size();
}

// Writes the problem open now as writtenFor says into write, or, with toText, into an open
// file. A problem without a data set yet is written as a save would make it: a new, empty data
// set, here made apart so that nothing of the program changes (the problem keeps none, and the
// flags kept for all data sets stay as they are).
bool WriteProblemApart(e_WrittenFor writtenFor, s_FileWrite* write, std::FILE* toText) {
    const auto writeSet = [&](Cpp_Kliven4DataSet& dataSet, std::optional<bool> graphicsOutput) {
        if (write != nullptr) return WriteInputFileTo(dataSet, writtenFor, *write, graphicsOutput);
        return WriteInputFile(dataSet, s_BlockWrite{writtenFor, {}, graphicsOutput}, false, toText);
    };
    if (Cpp_Kliven4DataSet* dataSet = Cpp_Kliven4Data::CurrentDataSetOrNull())
        return writeSet(*dataSet, std::nullopt);
    Cpp_Kliven4DataSet standIn(Cpp_Kliven4Data::NumberOfDataSets() + 1,
                               Cpp_Kliven4DataSet::s_StandIn{});
    // A data set made new asks for the graphics output file.
    return writeSet(standIn, true);
}

}  // namespace

bool SavePreprocessorDataFile(const fs::path& path, const std::string& documentExtension,
                              fs::path& written, const fs::path& modeOf,
                              std::optional<std::uint64_t>* bytes) {
    if (path.empty()) return false;
    s_FileWrite write{
        DocumentFileNameFor(path, documentExtension), WriteViewsAndGrid, modeOf, {}, {}};
    write.digestBytes = bytes != nullptr;
    // The problem saved has a data set from now on, an empty one when it had none.
    const bool ok =
        WriteInputFileTo(*Cpp_Kliven4Data::CurrentDataSet(), e_WrittenFor::Document, write);
    if (ok) written = write.written;
    if (ok && bytes != nullptr) *bytes = write.bytes;
    return ok;
}

bool WriteRecoveryProblemFile(const fs::path& path, const std::function<fs::path(int)>& newName,
                              fs::path& written, const fs::path& modeOf,
                              const std::optional<FileIdentity>& held,
                              const std::function<void(const FileIdentity&)>& beforePlacing) {
    if (path.empty()) return false;
    s_FileWrite write{path, WriteViewsAndGrid, modeOf, newName, {}};
    write.held = held;
    write.beforePlacing = beforePlacing;
    write.digestBytes = true;
    const bool ok = WriteProblemApart(e_WrittenFor::Recovery, &write, nullptr);
    if (ok) written = write.written;
    return ok;
}

namespace {

// The bytes a lent stream writes, kept in the text while memory lasts.
void TakeIntoRecoveryText(void* context, const char* data, std::size_t size) {
    static_cast<RecoveryText*>(context)->Append(data, size);
}

}  // namespace

std::optional<RecoveryText> RecoveryProblemText() {
    RecoveryText text;
    if (!MakeRecoveryProblemText(TakeIntoRecoveryText, &text) || !text.Whole()) return std::nullopt;
    return text;
}

bool MakeRecoveryProblemText(platform::StreamSeen seen, void* context) {
    const int lent = platform::LendStream(-1, seen, context);
    if (lent < 0) return false;
    std::FILE* const file = platform::LentStream(lent);
    const bool ok = WriteViewsAndGrid(file) &&
                    WriteProblemApart(e_WrittenFor::Recovery, nullptr, file) &&
                    platform::FlushLentStream(lent) == 0;
    platform::GiveBackStream(lent);
    return ok;
}

bool WriteRecoveryText(const TextParts& parts, const fs::path& path,
                       const std::function<fs::path(int)>& newName, fs::path& written,
                       const fs::path& modeOf, const std::optional<FileIdentity>& held,
                       const std::function<void(const FileIdentity&)>& beforePlacing,
                       const std::function<void(std::size_t)>& progress) {
    if (path.empty()) return false;
    s_FileWrite write{path, {}, modeOf, newName, {}};
    write.held = held;
    write.beforePlacing = beforePlacing;
    write.digestBytes = true;
    const bool ok = WriteTextTo(parts, e_WrittenFor::Recovery, write, progress);
    if (ok) written = write.written;
    return ok;
}

std::string SavedDocumentText() {
    // A problem without a data set yet is saved with an empty one, as a save makes it; the one
    // made here goes again, so that the problem still has none.
    const bool made = Cpp_Kliven4Data::CurrentDataSetOrNull() == nullptr &&
                      Cpp_Kliven4Data::NumberOfDataSets() == 0;
    Cpp_Kliven4DataSet* dataSet = Cpp_Kliven4Data::CurrentDataSet();
    if (!dataSet) return {};
    struct s_MadeHere {
        bool made;
        ~s_MadeHere() {
            if (made) Cpp_Kliven4Data::DeleteAllDataSets();
        }
    } const madeHere{made};
    std::string text = ViewsAndGridText();
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* file = open_memstream(&buffer, &size);
    if (!file) return {};
    const bool written = WriteInputFile(*dataSet, true, false, file);
    std::fclose(file);
    if (written && buffer)
        text.append(buffer, size);
    else
        text.clear();
    std::free(buffer);
    return text;
}

std::optional<std::uint64_t> DocumentDigest() {
    Cpp_Digest digest;
    std::FILE* file = OpenDigestFile(digest);
    if (!file) return std::nullopt;
    const bool written =
        WriteViewsAndGrid(file) && WriteProblemApart(e_WrittenFor::DocumentDigest, nullptr, file);
    if (std::fclose(file) != 0 || !written) return std::nullopt;
    return digest.Value();
}

// The problem open now, moved aside in memory while another file is read, so that a file that
// is not a problem leaves it as it was: its data sets and the current one, the construction
// items, the saved views, the grid, the unit system, the triangulation registry, the last error
// log, the file names and the working folder, the path and the modified flag.
struct CDravonetDoc::KeptProblem {
    Cpp_Kliven4Data::Kept dataSets;
    s_KeptConstructionItems constructionItems;
    std::array<s_ViewRecordType, kNumberOfViews> views;
    s_GridSettingsType grid;
    int unitSystem = 0, otherLength = 0, otherForce = 0;
    s_KeptTriangulationGlobals triangulation;
    s_KeptErrorLog errorLog;
    fs::path path, inputName, computationInputName, currentFolder;
    bool modified = false;
};

namespace {

// Frees the problem a good open put aside once the events before it are handled: the repaint
// of the problem read (a low-priority event) comes first.
class DroppedProblemFreeing final : public QObject {
public:
    explicit DroppedProblemFreeing(CDravonetDoc& doc) : doc_(doc) {}
    static QEvent::Type Type() {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }
    bool event(QEvent* e) override {
        if (e->type() != Type()) return QObject::event(e);
        doc_.FreeDroppedProblem();
        return true;
    }

private:
    CDravonetDoc& doc_;
};

}  // namespace

CDravonetDoc::CDravonetDoc() : freeing_(std::make_unique<DroppedProblemFreeing>(*this)) {
    // Said once, at the start: the lines are lost, and nothing else would say so.
    if (!Cpp_FileIO::OpenDebugFile() && !Cpp_FileIO::DebugFileFailure().empty())
        std::fprintf(stderr, "dravonet: %s\n", Cpp_FileIO::DebugFileFailure().c_str());
}

CDravonetDoc::~CDravonetDoc() {
    FreeDroppedProblem();
    Cpp_WindowsPalette::DeletePalette();
    Cpp_GraphicGrid::FreeGridArrays();
    Cpp_FileIO::CloseDebugFile();
}

void CDravonetDoc::ReleaseModel() {
    // No tool keeps a step, and no selection a pick, on the data about to go.
    ToolContext context(GetViewWindow());
    ResetTools(context);
    ClearSelectionLists();
    // The information window described what was selected in the data that go: it is emptied.
    ShowCurrentSelectionInformation(context.Selection());
}

void CDravonetDoc::ClearModel() {
    ReleaseModel();
    ResetTriangulationGlobals();
    Cpp_Kliven4Data::DeleteAllDataSets();
    DeleteAllConstructionItems();
}

bool CDravonetDoc::OnNewDocument() {
    FreeDroppedProblem();
    ClearModel();
    ClearViews();
    CloseDataErrors();
    if (onReset) onReset();
    Cpp_FileIO::SetInputFileName({});
    Cpp_FileIO::SetComputationInputFileName({});
    path_.clear();
    SetOnDisk({});
    modified_ = false;
    TakeCleanDigest();
    Changed();
    return true;
}

void CDravonetDoc::KeepProblem(KeptProblem& kept) {
    std::error_code ec;
    kept.path = path_;
    kept.modified = modified_;
    kept.inputName = Cpp_FileIO::GetInputFileName();
    kept.computationInputName = Cpp_FileIO::GetComputationInputFileName();
    kept.currentFolder = fs::current_path(ec);
    kept.views = AllViews();
    kept.grid = Cpp_GraphicGrid::CurrentSettings();
    kept.unitSystem = GetUnitSystem();
    GetOtherUnits(kept.otherLength, kept.otherForce);
    kept.errorLog = KeepErrorLog();
    // The registry first: the lists of the data sets moved aside stay linked to one another
    // and to nothing the read makes.
    kept.triangulation = TakeTriangulationGlobals();
    kept.dataSets = Cpp_Kliven4Data::TakeAllDataSets();
    kept.constructionItems = TakeConstructionItems();
}

void CDravonetDoc::RestoreProblem(KeptProblem& kept) {
    // What the failed read made goes; the kept problem comes back whole, without a new read.
    ClearModel();
    Cpp_Kliven4Data::PutBackDataSets(std::move(kept.dataSets));
    PutBackConstructionItems(std::move(kept.constructionItems));
    PutBackTriangulationGlobals(kept.triangulation);
    kept.triangulation = {};
    SetAllViews(kept.views);
    SetUnitSystem(kept.unitSystem);
    SetOtherUnits(kept.otherLength, kept.otherForce);
    Cpp_GraphicGrid::ApplySettings(kept.grid);
    PutBackErrorLog(std::move(kept.errorLog));
    Cpp_Kliven4DataSet::SetCurrentStage(1);
    Cpp_FileIO::SetInputFileName(kept.inputName);
    Cpp_FileIO::SetComputationInputFileName(kept.computationInputName);
    std::error_code ec;
    fs::current_path(kept.currentFolder, ec);
    path_ = kept.path;
    modified_ = kept.modified;
}

void CDravonetDoc::DropProblem(std::unique_ptr<KeptProblem> kept) {
    // Unregistered now, so that deleting the kept data sets does not look for their vertex
    // lists in the registry of the problem read. Deleting a big problem still takes a few
    // milliseconds (each data set's vertices and triangles go back to their pools store by
    // store, on this thread as the pools are not shared, and the memory to the system): it
    // waits for the next turn of the event loop, once the open has returned and the problem
    // read is shown.
    DropKeptTriangulationGlobals(kept->triangulation);
    FreeDroppedProblem();
    dropped_ = std::move(kept);
    if (QCoreApplication::instance())
        QCoreApplication::postEvent(freeing_.get(), new QEvent(DroppedProblemFreeing::Type()),
                                    Qt::LowEventPriority - 1);
}

void CDravonetDoc::FreeDroppedProblem() {
    std::unique_ptr<KeptProblem> gone = std::move(dropped_);
    if (!gone) return;
    // What was made for the edits and pictures of the problem shown stays current: the problem
    // freed shares none of its triangulations.
    std::vector<Cpp_InterpolationData*> shown;
    if (Cpp_Kliven4DataSet* dataSet = Cpp_Kliven4Data::CurrentDataSetOrNull())
        shown = InterpolationDataOf(*dataSet);
    const Cpp_ShownSetTablesKeeper keeper(shown);
    gone->dataSets = {};
    gone->constructionItems = {};
}

bool CDravonetDoc::OnOpenDocument(const fs::path& path, const Cpp_FileIO::WholeRead* whole) {
    std::error_code ec;
    fs::path full = fs::absolute(path, ec);
    if (ec) full = path;
    // A file read whole was looked at as it was read; it is not opened again.
    if (whole == nullptr && !CheckInputDataFile(full)) return false;
    // An ending by a signal waits for the open, its boxes included, and stops it.
    const OpenUnderWay open;
    FreeDroppedProblem();
    auto kept = std::make_unique<KeptProblem>();
    if (onReset) onReset();
    ReleaseModel();
    KeepProblem(*kept);
    ClearModel();
    ClearViews();
    // The window lists what the read finds, if anything, and no longer the messages of the
    // problem put aside.
    const bool errorsShown = CloseDataErrors();
    int dataSets = 1;
    FileIdentity read;
    bool ok = false;
    bool outOfMemory = false;
    std::shared_ptr<const fs::path> pointFile;
    try {
        ok = ReadProblemFile(window, full, false, &dataSets, &read, whole);
    } catch (const std::bad_alloc&) {
        outOfMemory = true;
        pointFile = PointFileOutOfMemory();
    }
    if (ok) {
        DropProblem(std::move(kept));
        SetInputFileNames(full, kDocumentExtension);
        platform::RemoveStaleTemporaryFiles(full);
        SetOnDisk(read);
        dataSetsOnDisk_ = dataSets;
        path_ = full;
        modified_ = false;
        TakeCleanDigest();
    } else {
        // What the read made is freed before the problem comes back, and before the box.
        RestoreProblem(*kept);
        // The messages the read showed go with it; those of the problem back on screen come
        // back where they were shown.
        CloseDataErrors();
        if (errorsShown) Cpp_DataErrorOutput::DisplayErrorLog(window, false);
    }
    Changed();
    // The memory ran out in the document, or in a phase of the import of a point file.
    if (outOfMemory)
        ShowErrorMessage("Error",
                         "Not enough memory to read " + (pointFile ? *pointFile : full).string());
    if (ok && dataSets > 1)
        ShowMessageByKind("dravonet4",
                          "The file " + full.string() + " holds " + std::to_string(dataSets) +
                              " data sets; the first is open.  Dravonet keeps one data set, so "
                              "saving over this file would keep only this one: Save asks first.",
                          6);
    return ok;
}

bool CDravonetDoc::IsDocumentFile(const fs::path& file) const {
    if (!onDisk_.known || path_.empty()) return false;
    std::error_code ec;
    const fs::path asked = fs::weakly_canonical(fs::absolute(file, ec), ec);
    return !ec && asked == fs::weakly_canonical(path_, ec) && !ec;
}

s_Compared CDravonetDoc::CompareWithOnDisk(const fs::path& file) const {
    if (!IsDocumentFile(file)) return {e_Same::TheFile, {}};
    const FileIdentity now = IdentityOfName(file);
    if (!now.known || SameHints(now, sameBytes_)) return {e_Same::TheFile, {}};
    s_Compared compared =
        CompareNamedWithNoted(file, e_Links::Follow, onDisk_, e_Proof::HintsThenBytes);
    if (compared.same == e_Same::TheFile && !SameHints(now, onDisk_)) sameBytes_ = now;
    return compared;
}

void CDravonetDoc::SetOnDisk(const FileIdentity& onDisk) {
    onDisk_ = onDisk;
    sameBytes_ = {};
}

int CDravonetDoc::DataSetsIn(const fs::path& file, std::string* unreadable) const {
    if (IsDocumentFile(file) && dataSetsOnDisk_ >= 0 && IdentityOfName(file).known &&
        CompareWithOnDisk(file).same == e_Same::TheFile)
        return dataSetsOnDisk_;
    std::FILE* input = Cpp_FileIO::OpenRegularFile(file);
    if (input == nullptr) return 0;
    int dataSets = -1;
    try {
        dataSets = CountDataSets(input, false);
    } catch (const Exc_InputFileUnreadable& e) {
        if (unreadable != nullptr) *unreadable = e.Text(file);
    }
    std::fclose(input);
    return dataSets;
}

bool CDravonetDoc::MayReplaceDataSets(const fs::path& path) const {
    if (path.empty()) return true;
    const fs::path target = DocumentFileNameFor(path, kDocumentExtension);
    std::string unreadable;
    const int dataSets = DataSetsIn(target, &unreadable);
    if (dataSets < 0)
        return AskYesNoOnMainWindowEx(
            "dravonet4",
            unreadable +
                "  It may hold data sets that saving over it would replace with the one data set "
                "open here.  Replace the file?  (No leaves it as it is; you can then save under "
                "another name.)",
            false);
    if (dataSets <= 1) return true;
    return AskYesNoOnMainWindowEx(
        "dravonet4",
        "The file " + target.string() + " holds " + std::to_string(dataSets) +
            " data sets, and Dravonet keeps only the first: saving over it replaces them all "
            "with the one data set open here.  Replace the file?  (No leaves it as it is; you "
            "can then save under another name.)",
        false);
}

bool CDravonetDoc::OnSaveDocument(const fs::path& path) {
    if (!path.empty()) {
        const fs::path target = DocumentFileNameFor(path, kDocumentExtension);
        const s_Compared compared = CompareWithOnDisk(target);
        if (compared.same != e_Same::TheFile &&
            !AskYesNoOnMainWindowEx(
                "dravonet4",
                "The file " + target.string() +
                    (compared.same == e_Same::Another
                         ? " was changed by another program since it was opened or last saved "
                           "here."
                         : " could not be compared with the one opened or last saved here (" +
                               compared.why + ").") +
                    "  Overwrite it with the problem open here?",
                false))
            return false;
    }
    fs::path written;
    bool saved = false;
    // Saved into another folder: the point files named relative to the document's folder are
    // named so that the document still reaches them from there; a save that fails keeps the
    // names as they were.
    const PointFileNames names = MovePointFileNames(path);
    std::optional<std::uint64_t> bytes;
    try {
        saved = SavePreprocessorDataFile(path, kDocumentExtension, written, {}, &bytes);
    } catch (...) {
        names.PutBack();
        if (!HandlingOutOfMemory()) throw;
        // The text made so far and the temporary file are gone; the file and the problem stay.
        std::error_code ec;
        const fs::path target = DocumentFileNameFor(path, kDocumentExtension);
        const fs::path full = fs::absolute(target, ec);
        ShowErrorMessage("Error", "Not enough memory to save " + (ec ? target : full).string());
        return false;
    }
    if (!saved) {
        names.PutBack();
        // The program is ending, and the ending kept the changes: nothing to tell.
        if (platform::EndingWritingTaken()) return false;
        ShowErrorMessage("File I/O Error",
                         FileNotWrittenText("Unable to save the document as",
                                            DocumentFileNameFor(path, kDocumentExtension),
                                            LastWriteFailureReason().empty()
                                                ? std::string("no file name")
                                                : LastWriteFailureReason()));
        return false;
    }
    Cpp_FileIO::SetInputFileName(written);
    SetInputFileNames(written, kDocumentExtension);
    path_ = written;
    FileIdentity onDisk = IdentityOfName(written);
    onDisk.bytes = bytes;
    SetOnDisk(onDisk);
    dataSetsOnDisk_ = 1;
    modified_ = false;
    TakeCleanDigest();
    Changed();
    if (onSaved) onSaved();
    return true;
}

void CDravonetDoc::SetPathName(const fs::path& path) {
    // A file named afresh (a recovered problem's document) was not read here.
    if (path != path_) SetOnDisk({});
    path_ = path;
    Changed();
}

void CDravonetDoc::SetPathName(const fs::path& path, const FileIdentity& onDisk) {
    path_ = path;
    SetOnDisk(path.empty() ? FileIdentity{} : onDisk);
    dataSetsOnDisk_ = -1;
    Changed();
}

void CDravonetDoc::SetModifiedFlag(bool modified) {
    // The mark taken away: the problem as it is now is the one stored.
    if (!modified) TakeCleanDigest();
    if (modified_ == modified) return;
    modified_ = modified;
    Changed();
}

void CDravonetDoc::TakeCleanDigest() {
    cleanDigest_ = DocumentDigest();
    changeKnown_ = false;
}

void CDravonetDoc::SettleModifiedMark() {
    if (changeKnown_ || modified_) return;
    // Data that cannot be written now (a save would say why) are left to the marks of the steps.
    const std::optional<std::uint64_t> now = DocumentDigest();
    if (!now || now == cleanDigest_) return;
    changeKnown_ = true;
    cleanDigest_.reset();
    SetModifiedFlag(true);
}

void CDravonetDoc::MarkUnsaved() {
    changeKnown_ = true;
    cleanDigest_.reset();
    SetModifiedFlag(true);
}

std::string CDravonetDoc::Title() const {
    return path_.empty() ? std::string(kNewDocumentName) : path_.filename().string();
}

void CDravonetDoc::Changed() {
    if (onChanged) onChanged();
}

}  // namespace app
