#include "model/writer.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include <stdio.h>  // fopencookie
#include <unistd.h>

#include "core/data_error_output.h"
#include "core/digest.h"
#include "core/digesting_stream.h"
#include "core/exact_numbers.h"
#include "core/file_io.h"
#include "core/input_lines.h"
#include "core/preferences.h"
#include "core/safe_output_file.h"
#include "core/status_and_debug.h"
#include "core/text_formats.h"
#include "core/units.h"
#include "core/vector_state.h"
#include "model/data_set.h"
#include "model/data_sets.h"
#include "model/exception_report.h"
#include "model/subsystem_registration.h"
#include "platform/ending_state.h"
#include "platform/ending_streams.h"
#include "platform/services.h"
#include "profile/material_properties.h"

namespace {

class YesMultistageWarning final : public SaveMultistageWarning {
public:
    bool Ask(const std::string&, const std::string&, bool&) override { return true; }
};

bool WriteBlock(e_WriterBlock block, Cpp_Kliven4DataSet& dataSet, std::FILE* file, int stage,
                const s_BlockWrite& write) {
    const auto& writer = BlockWriterTable().writers[static_cast<size_t>(block)];
    return writer ? writer(dataSet, file, stage, write) : true;
}

bool HasSecondStage(e_WriterBlock block, const Cpp_Kliven4DataSet& dataSet) {
    const auto& query = BlockWriterTable().secondStage[static_cast<size_t>(block)];
    return query && query(dataSet);
}

struct s_SecondStageKind {
    e_WriterBlock block;  // Count stands for the materials
    const char* text;
    const char* question;
};

const s_SecondStageKind secondStageKinds[] = {
    {e_WriterBlock::Count,
     "Material property data exist for the second stage even though multi-stage computations "
     "have not been specified.",
     "Do you want to save the second stage material properties anyway?"},
    {e_WriterBlock::PiezometricLines,
     "Piezometric line data exist for the second stage even though multi-stage computations "
     "have not been specified.",
     "Do you want to save the second stage piezometric lines anyway?"},
    {e_WriterBlock::InterpolationData,
     "Interpolation data points exist for the second stage even though multi-stage "
     "computations have not been specified.",
     "Do you want to save the second stage interpolation data anyway?"},
    {e_WriterBlock::DistributedLoads,
     "Distributed load data exist for the second stage even though multi-stage computations "
     "have not been specified.",
     "Do you want to save the second stage distributed load data anyway?"},
    {e_WriterBlock::LineLoads,
     "Line load data exist for the second stage even though multi-stage computations have not "
     "been specified.",
     "Do you want to save the second stage line load data anyway?"},
};

// What a writer puts into a file, held in a temporary file so that the caller may see whether
// it wrote anything before anything reaches the file; null when the writer failed or the text
// could not be had.
struct s_ClosingFile {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using Cpp_HeldText = std::unique_ptr<std::FILE, s_ClosingFile>;

Cpp_HeldText WrittenText(const std::function<bool(std::FILE*)>& writer, long& size) {
    Cpp_HeldText held(std::tmpfile());
    size = 0;
    if (!held) return nullptr;
    if (!writer(held.get()) || std::fflush(held.get()) != 0 || std::ferror(held.get()))
        return nullptr;
    size = std::ftell(held.get());
    std::rewind(held.get());
    return size < 0 ? nullptr : std::move(held);
}

// Copies held text into file, a chunk at a time (a read a signal interrupted made again); false
// when it could not be read.
bool CopyHeldText(std::FILE* held, std::FILE* file) {
    char chunk[1 << 16];
    std::size_t n = 0;
    while ((n = ReadUninterrupted(held, chunk, sizeof chunk)) > 0) std::fwrite(chunk, 1, n, file);
    return !std::ferror(held);
}

// The size of what a writer puts into a file, measured through a stream made before any ending
// (platform/ending_streams.h) that holds nothing: a recovery, written at an ending, opens no
// stream of its own, so its blocks are measured first and then written where they go. Where none
// of those streams is free before an ending, through a stream of its own. -1 when the writer
// failed or no stream could be had.
long MeasuredText(const std::function<bool(std::FILE*)>& writer) {
    Cpp_Digest digest;
    const int lent = platform::LendStream(
        -1,
        [](void* measured, const char* data, std::size_t size) {
            static_cast<Cpp_Digest*>(measured)->Add(data, size);
        },
        &digest);
    bool written = false;
    if (lent >= 0) {
        written = writer(platform::LentStream(lent)) && platform::FlushLentStream(lent) == 0;
        platform::GiveBackStream(lent);
    } else if (std::FILE* own = platform::EndingBegun() ? nullptr : OpenDigestFile(digest)) {
        written = writer(own);
        written = std::fclose(own) == 0 && written;
    }
    return written ? static_cast<long>(digest.Bytes()) : -1;
}

}  // namespace

DialogSlot<SaveMultistageWarning>& SaveMultistageWarningSlot() {
    static DialogSlot<SaveMultistageWarning> slot("save multi-stage warning",
                                                  std::make_unique<YesMultistageWarning>());
    return slot;
}

bool WriteExternalFileNames(Cpp_Kliven4DataSet& dataSet, std::FILE* file,
                            const s_BlockWrite& write) {
    // Without the interpolation data's writer there is nothing to say, and a bare command line
    // would make the document unreadable.
    if (!BlockWriterTable().writers[static_cast<size_t>(e_WriterBlock::ExternalFiles)]) return true;
    std::fputs("EXTernal file data follow -\n", file);
    bool ok = WriteBlock(e_WriterBlock::ExternalFiles, dataSet, file, 1, write);
    if (!WriteBlock(e_WriterBlock::ExternalFiles, dataSet, file, 2, write)) ok = false;
    return ok;
}

bool IsMultiStage(const Cpp_Kliven4DataSet& dataSet) {
    const auto& query = BlockWriterTable().isMultiStage;
    return query && query(dataSet);
}

bool AskSaveMultistageData(const std::string& text, const std::string& question) {
    if (!Cpp_KlivenSettings::ShowWarnings()) return true;
    SaveMultistageWarning& dialog = SaveMultistageWarningSlot().Get();
    bool dontWarnAgain = false;
    if (!dialog.Ask(text, question, dontWarnAgain)) return false;
    Cpp_KlivenSettings::SetShowWarnings(!dontWarnAgain);
    return true;
}

bool WriteInputFile(Cpp_Kliven4DataSet& dataSet, bool document, bool withoutAnalysis,
                    std::FILE* file) {
    s_BlockWrite write;
    write.writtenFor = document ? e_WrittenFor::Document : e_WrittenFor::ComputationInput;
    return WriteInputFile(dataSet, write, withoutAnalysis, file);
}

bool WriteInputFile(Cpp_Kliven4DataSet& dataSet, const s_BlockWrite& write, bool withoutAnalysis,
                    std::FILE* file) {
    if (file == nullptr) return false;
    const bool document = write.Document();
    InitializeBlockWriters();
    std::string format;
    if (!Cpp_Strings::MakeNumberFormat(1, 20, Cpp_KlivenSettings::CoordinateDecimals(), format) ||
        !Cpp_Strings::MakeNumberFormat(1, 20, Cpp_KlivenSettings::ForceDecimals(), format) ||
        !Cpp_Strings::MakeNumberFormat(1, 20, Cpp_KlivenSettings::UnitWeightDecimals(), format))
        return false;

    // The document keeps every number exactly as held; the computation input keeps the decimals.
    std::optional<Cpp_DocumentNumbers> exactNumbers;
    if (document) exactNumbers.emplace();
    bool ok = true;
    auto block = [&](e_WriterBlock b, int stage) {
        if (!WriteBlock(b, dataSet, file, stage, write)) ok = false;
    };
    if (document) {
        block(e_WriterBlock::Nails, 1);
        block(e_WriterBlock::Geogrids, 1);
        if (!WriteExternalFileNames(dataSet, file, write)) ok = false;
    }
    WriteUnitsCommand(document, file);
    if (!dataSet.Heading().WriteKLIVEN4InputDataFile(file)) ok = false;
    block(e_WriterBlock::ProfileLines, 1);
    if (!dataSet.MaterialData().WriteInputDataFile(file, 1)) ok = false;
    block(e_WriterBlock::PiezometricLines, 1);
    block(e_WriterBlock::InterpolationData, 1);
    block(e_WriterBlock::SlopeGeometry, 1);
    block(e_WriterBlock::DistributedLoads, 1);
    block(e_WriterBlock::LineLoads, 1);
    block(e_WriterBlock::Reinforcement, 1);

    // The second stage. The document keeps every stage's data without asking.
    const bool multiStage = IsMultiStage(dataSet);
    bool headerWritten = false;
    for (const auto& kind : secondStageKinds) {
        const bool isMaterials = kind.block == e_WriterBlock::Count;
        bool writeKind = multiStage;
        if (!writeKind) {
            const bool hasData = isMaterials
                                     ? dataSet.MaterialData().GetMaterialList().HasSecondStageData()
                                     : HasSecondStage(kind.block, dataSet);
            writeKind = hasData && (document || AskSaveMultistageData(kind.text, kind.question));
        }
        if (!writeKind) continue;
        // A kind held only as a record that writes nothing adds no second stage of its own.
        if (write.Digest()) {
            // Measured, not held: the kind's text in a digest and its length.
            Cpp_Digest digest;
            std::FILE* to = OpenDigestFile(digest);
            bool measured = to != nullptr;
            if (measured) {
                measured = isMaterials ? dataSet.MaterialData().WriteInputDataFile(to, 2)
                                       : WriteBlock(kind.block, dataSet, to, 2, write);
                if (std::fclose(to) != 0) measured = false;
            }
            if (!measured) ok = false;
            if (digest.Bytes() == 0 && !multiStage) continue;
            if (!headerWritten) std::fputs("SECond stage input data\n", file);
            headerWritten = true;
            std::fprintf(file, "%s digest %016llx %llu\n",
                         isMaterials ? "MAT" : WriterBlockWord(kind.block),
                         static_cast<unsigned long long>(digest.Value()),
                         static_cast<unsigned long long>(digest.Bytes()));
            continue;
        }
        const auto writeStage2 = [&](std::FILE* to) {
            return isMaterials ? dataSet.MaterialData().WriteInputDataFile(to, 2)
                               : WriteBlock(kind.block, dataSet, to, 2, write);
        };
        if (write.writtenFor == e_WrittenFor::Recovery) {
            const long size = MeasuredText(writeStage2);
            if (size < 0) ok = false;
            if (size <= 0 && !multiStage) continue;
            if (!headerWritten) std::fputs("SECond stage input data\n", file);
            headerWritten = true;
            if (size > 0 && !writeStage2(file)) ok = false;
            continue;
        }
        long size = 0;
        const Cpp_HeldText text = WrittenText(writeStage2, size);
        if (!text) ok = false;
        if (size == 0 && !multiStage) continue;
        if (!headerWritten) std::fputs("SECond stage input data\n", file);
        headerWritten = true;
        if (text && !CopyHeldText(text.get(), file)) ok = false;
    }

    if (!withoutAnalysis) block(e_WriterBlock::Analysis, 1);
    if (write.graphicsOutput.value_or(Cpp_Kliven4DataSet::GraphicsOutputFlag()))
        std::fputs("GRAphics output file\n", file);
    if (document) block(e_WriterBlock::ConstructionLines, 1);
    if (!withoutAnalysis) {
        const auto& defined = BlockWriterTable().isDefined;
        std::fputs(defined && defined(dataSet) ? "COMpute\n" : "NO compute\n", file);
    }
    return ok && !std::ferror(file);
}

namespace {
// The failure of the last WriteInputFileTo of each thread. Plain characters, with nothing to
// destroy: exit() destroys the exiting thread's objects before its exit handlers run, and the
// recovery file written from there still notes its write here.
thread_local std::array<char, PATH_MAX + 256> t_lastWriteFailure{};

void NoteLastWriteFailure(const std::string& reason) {
    std::size_t size = std::min(reason.size(), t_lastWriteFailure.size() - 1);
    // Not inside a character of several bytes.
    while (size > 0 && size < reason.size() &&
           (static_cast<unsigned char>(reason[size]) & 0xC0) == 0x80)
        --size;
    std::memcpy(t_lastWriteFailure.data(), reason.data(), size);
    t_lastWriteFailure[size] = '\0';
}
}  // namespace

std::string LastWriteFailureReason() { return t_lastWriteFailure.data(); }

std::string FileNotWrittenText(const std::string& unableTo, const std::filesystem::path& file,
                               const std::string& reason) {
    return unableTo + " " + file.string() + " (" + reason +
           ").  The previous file, if any, was kept.";
}

namespace {

// The write of WriteInputFileTo and WriteTextTo, whose body writes what follows the prefix; its
// failure goes to write.failure.
bool WriteThroughSafeFile(e_WrittenFor writtenFor, s_FileWrite& write,
                          const std::function<bool(std::FILE*)>& body) {
    // A recovery is the ending's own file; every other write is the user's work, which is not
    // put in place once an ending writes its recovery.
    const auto writer = writtenFor == e_WrittenFor::Recovery ? Cpp_SafeOutputFile::e_Writer::Ending
                                                             : Cpp_SafeOutputFile::e_Writer::Work;
    // A recovery's name is the program's own: a link or a pipe there is left as it is, and the
    // recovery goes to its next place. The computation input's is made after the document's: a
    // link there is followed only where the user made it.
    const auto name = writtenFor == e_WrittenFor::Recovery ? Cpp_SafeOutputFile::e_Name::Own
                      : writtenFor == e_WrittenFor::ComputationInput
                          ? Cpp_SafeOutputFile::e_Name::Derived
                          : Cpp_SafeOutputFile::e_Name::Users;
    Cpp_SafeOutputFile out;
    if (!out.Open(write.target, write.modeOf, writer, name)) {
        write.refusedLink = out.RefusedLink();
        return (write.failure = out.FailureReason(), false);
    }
    std::optional<Cpp_DigestingStream> digesting;
    if (write.digestBytes)
        digesting.emplace(out.Descriptor(), writtenFor == e_WrittenFor::Recovery);
    std::FILE* const file = digesting ? digesting->File() : out.File();
    if (file == nullptr || (write.prefix && !write.prefix(file)) || !body(file) ||
        (digesting && !digesting->Close())) {
        // The system's reason where it refused the text (a full disk).
        write.failure = digesting ? digesting->FailureReason() : out.WriteFailureReason();
        if (write.failure.empty()) write.failure = "the data could not be written";
        return false;
    }
    if (digesting) out.NoteBytes(digesting->Digest());
    if (write.beforePlacing) out.BeforePlacing(write.beforePlacing);
    const bool committed = write.held      ? out.CommitOver(*write.held, write.newName)
                           : write.newName ? out.CommitAsNew(write.newName)
                                           : out.Commit();
    if (!committed) return (write.failure = out.FailureReason(), false);
    write.written = out.Committed();
    if (digesting) write.bytes = digesting->Digest();
    return true;
}

}  // namespace

bool WriteInputFileTo(Cpp_Kliven4DataSet& dataSet, e_WrittenFor writtenFor, s_FileWrite& write,
                      std::optional<bool> graphicsOutput) {
    // A repaint just before (a scroll, a zoom, an edit) may have left the vector registers in
    // the state that slows every number the write formats.
    ClearUpperVectorState();
    t_lastWriteFailure[0] = '\0';
    write.failure.clear();
    write.refusedLink.clear();
    write.written.clear();
    write.bytes.reset();
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(write.target, ec);
    const s_BlockWrite blockWrite{writtenFor, ec ? std::filesystem::path() : full.parent_path(),
                                  graphicsOutput};
    const bool ok = WriteThroughSafeFile(writtenFor, write, [&](std::FILE* file) {
        return WriteInputFile(dataSet, blockWrite, false, file);
    });
    NoteLastWriteFailure(write.failure);
    return ok;
}

bool WriteTextTo(std::span<const std::string_view> text, e_WrittenFor writtenFor,
                 s_FileWrite& write, const std::function<void(std::size_t)>& progress) {
    std::size_t next = 0;
    const TextParts parts = [&text, &next](std::string_view& part) {
        while (next < text.size() && text[next].empty()) ++next;
        part = next < text.size() ? text[next++] : std::string_view();
        return true;
    };
    return WriteTextTo(parts, writtenFor, write, progress);
}

bool WriteTextTo(const TextParts& parts, e_WrittenFor writtenFor, s_FileWrite& write,
                 const std::function<void(std::size_t)>& progress) {
    t_lastWriteFailure[0] = '\0';
    write.failure.clear();
    write.refusedLink.clear();
    write.written.clear();
    write.bytes.reset();
    bool cut = false;
    const bool ok = WriteThroughSafeFile(writtenFor, write, [&](std::FILE* file) {
        // In parts, each told once the stream took it (the stream's buffer written out).
        constexpr std::size_t kPart = std::size_t{16} << 10;
        std::size_t written = 0;
        std::string_view piece;
        while (parts(piece)) {
            if (piece.empty()) return std::ferror(file) == 0;
            for (std::size_t at = 0; at < piece.size(); at += kPart) {
                const std::size_t size = std::min(kPart, piece.size() - at);
                if (std::fwrite(piece.data() + at, 1, size, file) != size) return false;
                written += size;
                if (progress) progress(written);
            }
        }
        cut = true;
        return false;
    });
    if (cut) write.failure = "the text came cut short";
    NoteLastWriteFailure(write.failure);
    return ok;
}

bool WriteInputFileTo(Cpp_Kliven4DataSet& dataSet, bool document,
                      const std::filesystem::path& target,
                      const std::function<bool(std::FILE*)>& prefix,
                      const std::filesystem::path& modeOf) {
    s_FileWrite write{target, prefix, modeOf, {}, {}};
    return WriteInputFileTo(
        dataSet, document ? e_WrittenFor::Document : e_WrittenFor::ComputationInput, write);
}

namespace {

bool CheckAndWriteComputationInput(WindowHandle parent, std::filesystem::path& path, bool ask) {
    Cpp_Kliven4DataSet& dataSet = *Cpp_Kliven4Data::CurrentDataSet();
    InitializeBlockWriters();
    Cpp_DataErrorOutput::OpenErrorLog();
    const auto& check = BlockWriterTable().dataCheck;
    const bool clean = check && check(dataSet);
    Cpp_DataErrorOutput::CloseErrorLog();
    Cpp_DataErrorOutput::DisplayErrorLog(parent, false);
    if (!clean) {
        const char* text = "Errors in data - cannot write KLIVEN4 input data file.";
        if (parent != nullptr)
            ShowErrorOnWindow(parent, "ERROR", text);
        else
            ShowErrorMessage("ERROR", text);
        return false;
    }
    if (ask) {
        std::filesystem::path chosen;
        if (!Cpp_FileIO::GetKlivenInputFileName(path, chosen)) return false;
        path = chosen;
    }
    // Made from the document: no more readable than it.
    s_FileWrite write{path, {}, Cpp_FileIO::GetInputFileName(), {}, {}};
    if (!WriteInputFileTo(dataSet, e_WrittenFor::ComputationInput, write)) {
        // A symbolic link that another user made there is left as it is, with the file it names,
        // and nothing is written: the computation program reads its input beside the document,
        // and its results would land beside any other place.
        if (!write.refusedLink.empty()) {
            std::error_code ec;
            const std::filesystem::path to = std::filesystem::read_symlink(write.refusedLink, ec);
            const std::string said = "The KLIVEN data file " +
                                     platform::AnotherUsersLinkWords(path, write.refusedLink) +
                                     (ec ? std::string() : ", to " + to.string()) +
                                     "; it was left as it is, and nothing was written.";
            SayOnStatusLineAndInDebugFile(said);
            const std::string text = said +
                                     "  Remove the link, or write the data file under another "
                                     "name with Create KLIVEN Data File.";
            if (parent != nullptr)
                ShowErrorOnWindow(parent, "File I/O Error", text);
            else
                ShowErrorMessage("File I/O Error", text);
            return false;
        }
        const std::string text =
            FileNotWrittenText("Unable to write the KLIVEN data file", path, write.failure);
        if (parent != nullptr)
            ShowErrorOnWindow(parent, "File I/O Error", text);
        else
            ShowErrorMessage("File I/O Error", text);
        return false;
    }
    Cpp_FileIO::SetComputationInputFileName(path);
    return true;
}

}  // namespace

bool WriteComputationInputFile(WindowHandle parent, std::filesystem::path& path, bool ask) {
    try {
        return CheckAndWriteComputationInput(parent, path, ask);
    } catch (...) {
        if (!HandlingOutOfMemory()) throw;
    }
    // What the check and the write made is freed, the temporary file removed: the previous file
    // stays as it was.
    Cpp_DataErrorOutput::CloseErrorLog();
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(path, ec);
    const std::string text = "Not enough memory to write " + (ec ? path : full).string();
    if (parent != nullptr)
        ShowErrorOnWindow(parent, "Error", text);
    else
        ShowErrorMessage("Error", text);
    return false;
}
