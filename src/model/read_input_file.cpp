#include "model/read_input_file.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "core/cursor_mode.h"
#include "core/data_error_output.h"
#include "core/echo_writer.h"
#include "core/file_io.h"
#include "core/input_file_messages.h"
#include "core/input_lines.h"
#include "core/output_table.h"
#include "core/read_progress.h"
#include "core/status_and_debug.h"
#include "model/data_sets.h"
#include "model/exception_report.h"
#include "model/reader.h"
#include "model/subsystem_registration.h"
#include "model/unit_defaults.h"
#include "platform/services.h"
#include "porepressure/interpolation_data.h"
#include "porepressure/point_file_memory.h"
#include "registry/block_readers.h"

namespace fs = std::filesystem;

namespace {

struct InputFileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// A line of the reason as a box can show it: bytes that are not printable text become '?' and
// a long line (a binary file has few line ends, a sentence may name a file of a long path) is cut
// in its middle, so that what it says last (the system's reason, after a file's name) stays.
std::string Printable(const std::string& line) {
    constexpr std::size_t kLongest = 160;
    constexpr std::size_t kKeptEnd = 60;
    std::string text;
    for (unsigned char c : line) {
        if (c == '\n' || c == '\r') continue;
        text += (c == '\t' || (c >= 0x20 && c < 0x7f)) ? static_cast<char>(c) : '?';
    }
    if (text.size() <= kLongest) return text;
    return text.substr(0, kLongest - kKeptEnd - 3) + "..." + text.substr(text.size() - kKeptEnd);
}

// The last two lines of the listing that hold more than blanks, leading blanks removed; where the
// system refuses its read, the sentence that says so. Nothing when it cannot be opened.
std::vector<std::string> LastLinesOf(const fs::path& listing) {
    std::unique_ptr<std::FILE, InputFileCloser> in(Cpp_FileIO::OpenRegularFile(listing));
    if (!in) return {};
    std::vector<std::string> lines;
    std::string line;
    const auto ended = [&lines, &line] {
        if (line.find_first_not_of(" \t\r") != std::string::npos) {
            if (lines.size() == 2) lines.erase(lines.begin());
            lines.push_back(line.substr(line.find_first_not_of(' ')));
        }
        line.clear();
    };
    try {
        char chunk[1 << 16];
        for (std::size_t n; (n = ReadUninterrupted(in.get(), chunk, sizeof chunk)) > 0;)
            for (const char *at = chunk, *end = chunk + n; at < end;) {
                const auto* lineEnd = static_cast<const char*>(
                    std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
                line.append(at, lineEnd != nullptr ? lineEnd : end);
                if (lineEnd == nullptr) break;
                ended();
                at = lineEnd + 1;
            }
        ThrowWhenReadFailed(in.get());
    } catch (const Exc_InputFileUnreadable& e) {
        return {e.Text(listing)};
    }
    ended();
    return lines;
}

// Why a read failed, as the box says it: the message that ended the read (a read the system
// refused, 1260, even after a warning), else the first numbered message of the read, else the
// last two lines the listing received.
std::string FailureReason(const fs::path& listing) {
    std::vector<std::string> lines = Cpp_DataErrorOutput::EndingMessage();
    if (lines.empty()) lines = Cpp_DataErrorOutput::FirstMessage();
    if (lines.empty()) lines = LastLinesOf(listing);
    std::string reason;
    for (const std::string& line : lines) {
        reason += '\n';
        reason += Printable(line);
    }
    return reason;
}

// The open of path was refused: what stands there where it is not a regular file, else the
// system's reason (error, as the open left errno), so that a share that fails the call is told
// from a file that is not there.
void ReportCannotOpenInput(const fs::path& path, const std::string& notRegular, int error) {
    const std::string reason =
        !notRegular.empty() || error == 0 ? "" : " (" + std::string(std::strerror(error)) + ")";
    ShowErrorMessage("File I/O Error", "Unable to open input data file named " + path.string() +
                                           reason + "." +
                                           (notRegular.empty() ? "" : "  " + notRegular));
}

// The listing could not stand beside the file: the status line says where it went, and why where
// another user's link stood there (the debug file too).
void ReportMovedListing() {
    if (const std::string why = Cpp_FileIO::OutputFileMovedWords(); !why.empty())
        return SayOnStatusLineAndInDebugFile(why);
    platform::Services().StatusLine().SetText(
        "The folder of the file cannot take its output file; it was written to " +
        Cpp_FileIO::GetOutputFilePath().string() + ".");
}

// The listing of the read is not on disk (a full disk, a folder that took no file).
std::string ListingNotWritten() {
    return "The output file " + Cpp_FileIO::GetOutputFilePath().string() +
           " could not be written (" + Cpp_FileIO::OutputFileFailure() + ").";
}

}  // namespace

bool CloseReadListing(bool sayFailure) {
    // Neither the message under way nor the next one may still point at the listing once closed.
    Cpp_DataErrorOutput::SetErrorFile(nullptr);
    Cpp_DataErrorOutput::Reset(nullptr);
    if (Cpp_FileIO::OutputFile() == nullptr) return Cpp_FileIO::OutputFileFailure().empty();
    if (Cpp_FileIO::CloseOutputFile()) {
        if (Cpp_FileIO::OutputFileMoved()) ReportMovedListing();
        return true;
    }
    if (sayFailure)
        ShowErrorMessage("File I/O Error",
                         ListingNotWritten() + "  It does not hold the echo of this read.");
    return false;
}

bool CheckInputDataFile(const fs::path& file) {
    std::string notRegular;
    errno = 0;
    std::unique_ptr<std::FILE, InputFileCloser> input(
        Cpp_FileIO::OpenRegularFile(file, &notRegular));
    if (!input) ReportCannotOpenInput(file, notRegular, errno);
    return input != nullptr;
}

bool ReadInputDataFile(WindowHandle parent, const fs::path& file, bool closeListing,
                       int* dataSetsInFile, FileIdentity* read,
                       const Cpp_FileIO::WholeRead* whole) {
    std::error_code ec;
    fs::path path = fs::absolute(file, ec);
    if (ec) path = file;
    std::string notRegular;
    // The file is read through a buffer of some hundred kilobytes rather than the stream's
    // own few, so that a big file takes few reads of the system (declared first: it outlives
    // the stream).
    std::vector<char> buffer(std::size_t{1} << 18);
    // The bytes as the read takes them, for the file's state.
    Cpp_FileIO::BytesRead bytesRead;
    errno = 0;
    std::unique_ptr<std::FILE, InputFileCloser> input(Cpp_FileIO::OpenRegularFile(
        path, &notRegular, read != nullptr ? &bytesRead : nullptr, whole));
    if (!input) {
        ReportCannotOpenInput(path, notRegular, errno);
        return false;
    }
    std::setvbuf(input.get(), buffer.data(), _IOFBF, buffer.size());
    ResetCursorMode();
    Cpp_FileIO::SetInputFileName(path);
    fs::current_path(path.parent_path(), ec);
    Cpp_FileIO::OpenOutputFileBesideOrInDataFolder("preoutput-kliven");
    std::FILE* listing = Cpp_FileIO::OutputFile();

    InitializeBlockReaders();
    Cpp_Kliven4Data::DeleteAllDataSets();
    Cpp_Kliven4DataSet* dataSet = Cpp_Kliven4Data::NewDataSet(1, false);
    Cpp_Kliven4Data::SetCurrentDataSet(dataSet);
    dataSet->ResetForNewData();

    bool ok = false;
    bool thrown = false;
    bool outOfMemory = false;
    std::shared_ptr<const fs::path> pointFile;  // the memory ran out in a point file's reading
    Cpp_DataErrorOutput::ClearFirstMessage();
    // The status line reports the point files of this reading only.
    Cpp_InterpolationData::BeginPointFileReports();
    Cpp_DataErrorOutput::ClearReadNotices();
    Cpp_DataErrorOutput::ClearKeptReadMessages();
    ForgetGridBlockRead();
    bool cancelled = false;
    bool endFlag = false;
    std::error_code sizeError;
    const std::uintmax_t size = fs::file_size(path, sizeError);
    try {
        // A file read whole before whose bytes could not be had: no data of it is taken.
        if (whole != nullptr && !whole->Refusal().empty())
            throw Exc_InputFileUnreadable(whole->Refusal());
        // The progress control follows the file's position; Escape stops the read.
        Cpp_ReadProgress progress(input.get(), sizeError ? 0 : static_cast<std::int64_t>(size));
        ok = dataSet->ReadInputData(parent, input.get(), listing, endFlag);
        // The data set was made before the file named its units: what the file did not give
        // takes the defaults of its unit system, not those of the units before.
        ApplyUnitSystemDefaultsAfterRead(*dataSet);
        // A file without a single command line is no problem: say why.
        if (!ok && endFlag) Cpp_InputFileMessages::NoData1240(!sizeError && size == 0);
        if (ok) {
            const int dataSets =
                1 + CountDataSets(input.get(), Cpp_Kliven4DataSet::IsOlderFormat());
            if (dataSetsInFile != nullptr) *dataSetsInFile = dataSets;
            // To the file's end, where the count stopped before it (at a line too long for it).
            if (read != nullptr) *read = bytesRead.ReadToEnd();
            if (dataSets > 1 && listing != nullptr)
                std::fprintf(listing,
                             "\nNOTE: The file holds %d data sets; only the first was read.\n",
                             dataSets);
        }
    } catch (const Cpp_ReadProgress::Exc_ReadCancelled&) {
        cancelled = true;
    } catch (const Exc_InputLineTooLong&) {
        // Message 1230 is in the listing; the box gives it as the reason.
    } catch (const Exc_InputFileUnreadable& e) {
        // A read the system refused (of the file; one of a file it names says so itself): never
        // taken for the file's end, nor a file read in part (its count of data sets included)
        // for one read. Message 1260 is the reason.
        ok = false;
        Cpp_InputFileMessages::NotRead1260(path, e.Reason());
    } catch (...) {
        // Reported in the listing by the entry points' table; no failure box follows. Memory
        // that ran out is the caller's to report, once what the read made is freed.
        outOfMemory = HandlingOutOfMemory();
        pointFile = PointFileOutOfMemory();
        if (!outOfMemory) ReportEntryPointException("ReadInputDataFile");
        thrown = true;
    }
    // A read the user stopped: a line in the listing and a short status message, no box.
    if (cancelled || Cpp_ReadProgress::ReadCancelled()) {
        cancelled = true;
        ok = false;
        if (listing != nullptr) std::fputs("\nReading cancelled.\n", listing);
    }
    Cpp_Kliven4DataSet::SetCurrentStage(1);
    SetOutputFile(nullptr);

    // The listing is complete on disk before any box waits for the user; a failed read adds
    // nothing to it, and its box says whether it could be written.
    const bool failureBox = !ok && !thrown && !cancelled;
    bool written = true;
    if (closeListing || !ok)
        written = CloseReadListing(!failureBox && !cancelled);
    else if (listing != nullptr)
        std::fflush(listing);
    if (cancelled) platform::Services().StatusLine().SetText("Reading cancelled.");
    if (failureBox) {
        const std::string reason =
            FailureReason(written ? Cpp_FileIO::GetOutputFilePath() : fs::path());
        // A listing in the data folder is named with its folder, so that it can be found.
        const std::string name = Cpp_FileIO::OutputFileMoved()
                                     ? Cpp_FileIO::GetOutputFilePath().string()
                                     : Cpp_FileIO::GetOutputFileName();
        ShowErrorMessage("Error",
                         (written ? "Unable to read input data.  Check output file for details.  "
                                    "Output file is named: " +
                                        name
                                  : "Unable to read input data.  " + ListingNotWritten()) +
                             (reason.empty() ? std::string() : "\n" + reason));
    }
    if (outOfMemory) ThrowOutOfMemory(std::move(pointFile));
    return ok;
}
