#pragma once
// The writer of the input format: a data set written block by block, each block through its
// owner's writer, in a fixed order. It serves two files: the computation program's input
// (document false) and this program's own document (document true, which adds the nail, geogrid,
// external-file and construction-line blocks).
//
// Order: [document: NAI, GEO, EXT] units, heading and label, PRO, stage-1 MAT, PIE, INT, SLO
// (only an entered slope), DIS, LIN, REI, then "SECond stage input data" and the stage-2 MAT,
// PIE, INT, DIS, LIN, then ANA, "GRAphics output file", [document: CON], "COMpute" or
// "NO compute".
//
// Second-stage data are written when the analysis is multi-stage. In the computation input, a
// kind that holds second-stage data without a multi-stage analysis is written only when the user
// agrees (the save question); the document always keeps every stage's data.
//
// The owners of the blocks register their writers in registry/block_writers.h at start-up
// (InitializeBlockWriters in model/subsystem_registration.cpp), as the block readers are
// registered with the reader.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/dialog_slot.h"
#include "core/message_boxes.h"
#include "core/safe_output_file.h"
#include "registry/block_writers.h"

class Cpp_Kliven4DataSet;

// The "Save Multi-Stage Data?" question, with the check box "Don't warn me again - save
// multi-stage data of they exist.". Its window is registered in SaveMultistageWarningSlot(); the
// stand-in answers Yes (the data are kept).
class SaveMultistageWarning {
public:
    virtual ~SaveMultistageWarning() = default;
    // True for Yes; dontWarnAgain is the check box as the user left it.
    virtual bool Ask(const std::string& text, const std::string& question, bool& dontWarnAgain) = 0;
};
DialogSlot<SaveMultistageWarning>& SaveMultistageWarningSlot();

// "EXTernal file data follow -" and the external-file settings of stage 1's and of stage 2's
// interpolation data (nothing while the interpolation data have no writer registered).
bool WriteExternalFileNames(Cpp_Kliven4DataSet& dataSet, std::FILE* file,
                            const s_BlockWrite& write);

// The analysis data specify two-stage or three-stage computations.
bool IsMultiStage(const Cpp_Kliven4DataSet& dataSet);
// The save question; true without asking when the multi-stage prompt is off. Yes with the check
// box ticked switches the prompt off.
bool AskSaveMultistageData(const std::string& text, const std::string& question);

// Writes the blocks of the data set into an open file, as write says (what the write is for,
// the folder of the computation input). False when a number format cannot be built or a block
// writer failed; the caller then keeps the previous file (see WriteInputFileTo).
bool WriteInputFile(Cpp_Kliven4DataSet& dataSet, const s_BlockWrite& write, bool withoutAnalysis,
                    std::FILE* file);
// The same for the document (document true) or the computation input, with no folder.
bool WriteInputFile(Cpp_Kliven4DataSet& dataSet, bool document, bool withoutAnalysis,
                    std::FILE* file);

// A file that WriteInputFileTo writes: the target (its folder is that of the computation input,
// which the point files are named from); prefix, when given, writes what precedes the writer's
// blocks (the document's views and snap grid). A new file is no more open than the file modeOf
// (the document it is made from), when given.
struct s_FileWrite {
    std::filesystem::path target;
    std::function<bool(std::FILE*)> prefix;
    std::filesystem::path modeOf;
    // When given, the file is a new one and replaces none: it takes the first of target,
    // newName(2), newName(3), ... that is free (atomically: two writers at the same moment never
    // take the same name), up to the first empty name; `written` then says which it took.
    std::function<std::filesystem::path(int)> newName;
    std::filesystem::path written;
    // Why the write failed, in the system's words ("Permission denied"); empty after a success.
    // Each write has its own: writes in other threads (a recovery at an ending) leave it alone.
    std::string failure{};
    // The symbolic link that another user made under the target (or on its way) that the write
    // refused to follow, for the computation input (Cpp_SafeOutputFile::RefusedLink); empty
    // otherwise.
    std::filesystem::path refusedLink{};
    // With newName: the target is a file this run holds, in this state; the text takes its place
    // while the target still is that very file in that state, and a new name otherwise.
    std::optional<FileIdentity> held{};
    // When given, told the state of the file written just before it takes its name
    // (Cpp_SafeOutputFile::BeforePlacing), with the digest of its bytes where digestBytes.
    std::function<void(const FileIdentity&)> beforePlacing{};
    // With digestBytes, bytes receives the digest of the bytes written (a Cpp_Digest of them as
    // one run), taken as they go to the file, once it is in place.
    bool digestBytes = false;
    std::optional<std::uint64_t> bytes{};
};
// Writes the data set into write.target through a temporary file in the same folder that is
// renamed over it (or to a free name); a failure is reported by false and leaves the previous
// file as it was. graphicsOutput, when given, is written in place of the program's flag (see
// s_BlockWrite).
bool WriteInputFileTo(Cpp_Kliven4DataSet& dataSet, e_WrittenFor writtenFor, s_FileWrite& write,
                      std::optional<bool> graphicsOutput = std::nullopt);
// The same with text, written already (by WriteInputFile) and held in pieces, in place of the
// data set's blocks: the prefix, then the pieces in order, each part of them told to progress (the
// bytes so far) once the file's stream took it.
bool WriteTextTo(std::span<const std::string_view> text, e_WrittenFor writtenFor,
                 s_FileWrite& write, const std::function<void(std::size_t)>& progress = {});
// A text handed over part by part as it comes (from a pipe, say): each call puts the next part in
// part, an empty one at the text's end, and gives false where the rest of the text cannot be had
// (it was cut short).
using TextParts = std::function<bool(std::string_view& part)>;
// The same with the text's parts as they come; a text cut short is a failed write.
bool WriteTextTo(const TextParts& parts, e_WrittenFor writtenFor, s_FileWrite& write,
                 const std::function<void(std::size_t)>& progress = {});
// The same for the document (document true) or the computation input, replacing target.
bool WriteInputFileTo(Cpp_Kliven4DataSet& dataSet, bool document,
                      const std::filesystem::path& target,
                      const std::function<bool(std::FILE*)>& prefix = {},
                      const std::filesystem::path& modeOf = {});
// Why the last WriteInputFileTo of the calling thread failed ("Permission denied"; empty after
// a success), for the message that reports it: its s_FileWrite's failure, kept per thread so
// that a write in another thread never changes it.
std::string LastWriteFailureReason();
// The text of the box that reports a file not written, whose previous version stays: what was
// being done and the file, then the system's reason ("Unable to save the document as FILE (File
// too large).  The previous file, if any, was kept.").
std::string FileNotWrittenText(const std::string& unableTo, const std::filesystem::path& file,
                               const std::string& reason);
// "Create KLIVEN Data File": the data check with its error log, then the computation input.
// With ask, the name comes from the save dialog (starting from path); otherwise path is used.
// False after errors in the data, a cancelled dialog or a failed write.
bool WriteComputationInputFile(WindowHandle parent, std::filesystem::path& path, bool ask);
