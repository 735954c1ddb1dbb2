#pragma once
// The document of the single-document program. It holds no data of its own: the problem lives
// in the list of data sets and the other globals of the model. The document clears them for a
// new problem, has a file read into them, writes them as a document (".preinput-kliven"), and
// carries the path name and the modified flag.
//
//     CDravonetDoc doc;
//     doc.OnNewDocument();
//     if (doc.OnOpenDocument(path)) ...     // read; a file that is not a problem changes nothing
//     if (!doc.OnSaveDocument(path)) ...    // reported; the flag and the old file stay

#include "app/recovery_text.h"
#include "core/file_io.h"
#include "core/file_proof.h"
#include "core/message_boxes.h"
#include "model/writer.h"
#include "platform/ending_streams.h"
#include "platform/file_identity.h"
#include "platform/safe_output_file.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class Cpp_Kliven4DataSet;
class QObject;

struct stat;

namespace app {

inline constexpr const char* kDocumentExtension = ".preinput-kliven";
inline constexpr const char* kComputationInputExtension = ".input-kliven";
// The title of a document without a path.
inline constexpr const char* kNewDocumentName = "Dravon";

// The derivations after a good read: "Error.log" opened afresh, the slope line marked entered
// when the file held one, the log closed and (with showLog) shown when it holds messages. True
// when set up.
bool SetUpNewData(Cpp_Kliven4DataSet& dataSet, WindowHandle window, bool showLog = true);

// Reads the file into data set 1, derives what the file does not hold, zooms to the extents of
// the data and closes the echo listing, so that it is complete on disk beside the file. A file
// that cannot be opened is reported with its name and changes nothing. Quiet, the data-error
// log is not shown and the view keeps its mapping (a problem read back as it was). True when
// read; then dataSetsInFile (when given) holds the number of data sets of the file, of which the
// first was read, and read (when given) the file as the read took it (ReadInputDataFile). With
// whole, the file read whole before is read from its bytes (ReadInputDataFile).
bool ReadProblemFile(WindowHandle window, const std::filesystem::path& path, bool quiet = false,
                     int* dataSetsInFile = nullptr, FileIdentity* read = nullptr,
                     const Cpp_FileIO::WholeRead* whole = nullptr);

// The computation-input file that belongs to a document or data file: the name with
// ".input-kliven" in place of the document extension (compared exactly); another extension
// stays part of the name.
std::filesystem::path ComputationInputNameFor(const std::filesystem::path& path,
                                              const std::string& documentExtension);
// Records it as the computation-input name.
bool SetInputFileNames(const std::filesystem::path& path, const std::string& documentExtension);

// The file a document is saved in: the path when it ends in the document extension, else the
// path with the extension added (slope -> slope.preinput-kliven, slope.dat ->
// slope.dat.preinput-kliven).
std::filesystem::path DocumentFileNameFor(const std::filesystem::path& path,
                                          const std::string& documentExtension);

// Writes the document: the views block, the snap-grid block, then the current data set in the
// document form, through a temporary file renamed over the target. False (with nothing written
// and the previous file kept) when the path is empty or writing failed; written receives the
// name of the file on success. A new file is no more open than the file modeOf, when given.
// With bytes, it receives the digest of the bytes written (as FileIdentity keeps it), taken as
// they are written.
bool SavePreprocessorDataFile(const std::filesystem::path& path,
                              const std::string& documentExtension, std::filesystem::path& written,
                              const std::filesystem::path& modeOf = {},
                              std::optional<std::uint64_t>* bytes = nullptr);

// The same for a recovery, written at an ending from any thread: the text a save would write,
// into path, from the problem as it is (nothing is asked: where a save asks, the recommended
// answer is taken; a problem without a data set is measured on one made apart, as a digest is,
// so that nothing of the program changes). With newName, the file is a new one that replaces
// none: the first of path, newName(2), newName(3), ... that is free, taken atomically, so that
// instances ending at the same moment each keep their own; written receives the name taken.
// With held as well, the file at path is one this run holds: the text takes its place while it
// still is that very file in that state, and a name of its own otherwise. beforePlacing, when
// given, is told the state of the file written just before it takes its name, with the digest of
// the bytes written (taken as they went to the file: nothing is read again).
bool WriteRecoveryProblemFile(const std::filesystem::path& path,
                              const std::function<std::filesystem::path(int)>& newName,
                              std::filesystem::path& written,
                              const std::filesystem::path& modeOf = {},
                              const std::optional<FileIdentity>& held = std::nullopt,
                              const std::function<void(const FileIdentity&)>& beforePlacing = {});

// The text WriteRecoveryProblemFile writes, made in memory once, in pieces (app/recovery_text.h),
// so that the ending can write it to several places from threads of their own
// (app/recovery_file.h) without making it again in each; nothing when it cannot be made whole.
// MakeRecoveryProblemText makes the same text without keeping it: each part goes to seen (with
// context) as it is made, so that the ending streams it to a place's writer; false when it
// could not be made whole. WriteRecoveryText writes the text, its parts as they come
// (model/writer.h), as WriteRecoveryProblemFile writes the problem, each part of it told to
// progress (the bytes so far) once the file's stream took it.
std::optional<RecoveryText> RecoveryProblemText();
bool MakeRecoveryProblemText(platform::StreamSeen seen, void* context);
bool WriteRecoveryText(const TextParts& parts, const std::filesystem::path& path,
                       const std::function<std::filesystem::path(int)>& newName,
                       std::filesystem::path& written, const std::filesystem::path& modeOf,
                       const std::optional<FileIdentity>& held,
                       const std::function<void(const FileIdentity&)>& beforePlacing,
                       const std::function<void(std::size_t)>& progress);

// The text a save of the problem open now would write: the views, the snap grid and the current
// data set in the document form. Empty when it cannot be written.
std::string SavedDocumentText();

// A digest of what a save of the problem open now would write: equal digests, equal files (but
// for a chance of one in 2^64). It only looks: nothing is asked, written to a file or changed,
// not even a data set made where there is none (it is measured as a save would make it). The
// interpolation points, which can number millions, are measured only when something changed
// them since they were last measured, so a digest costs the size of the rest of the problem and
// of what changed. Empty when the problem cannot be written (a save would say why).
std::optional<std::uint64_t> DocumentDigest();

class CDravonetDoc {
public:
    CDravonetDoc();
    ~CDravonetDoc();
    CDravonetDoc(const CDravonetDoc&) = delete;
    CDravonetDoc& operator=(const CDravonetDoc&) = delete;

    // Empties the model for a new problem; the path is forgotten and the flag cleared. The Data
    // Errors window closes with the messages of the problem that went.
    bool OnNewDocument();
    // Back to stage 1 and select mode, then clears the model and reads the file. After a good
    // read the path becomes the file's and the flag is cleared. A file that cannot be read as a
    // problem leaves the problem open before as it was (data, views, path and flag, and the Data
    // Errors window as it showed that problem's messages); the read's box has said why. A good
    // read closes the window unless the read itself has messages, which it lists. A file of
    // several data sets opens with the first, and a box says so. The document's file is then
    // known as the read took it, through the one descriptor it read: its identity before its
    // first byte was read and the digest of the bytes read, not of what another program may have
    // put there since (while a question of the read waited for the user, say). True when read.
    // With whole, the file at path read whole before (a recovery, read so after its claim) is
    // read from the bytes it holds: the file is not opened again, and bytes that could not be had
    // are a read refused (Cpp_FileIO::WholeRead).
    bool OnOpenDocument(const std::filesystem::path& path,
                        const Cpp_FileIO::WholeRead* whole = nullptr);
    // Writes the document. On success the path becomes the name written and the flag is
    // cleared; on failure the user is told, the flag stays set and the previous file is kept.
    // When the target is the document's file and it no longer holds the bytes it held when it
    // was opened or last saved here (another program wrote it), the user is asked first; No
    // saves nothing (false, no other box). The same bytes under another device or inode (a share
    // mounted again) or another modification time (touched) are no change. Where its hints
    // changed and its bytes could not be had whole to compare (a share's cache mounted again
    // answers reads with none for a while), the question says so, with how many bytes came of
    // how many, not that another program changed it.
    bool OnSaveDocument(const std::filesystem::path& path);
    // Before the document is saved as path: when that file holds more data sets than the one
    // the program keeps, or cannot be read to count them, asks whether to replace them all with
    // the problem open here (No by default). True to go on with the save; false leaves the file
    // as it is.
    bool MayReplaceDataSets(const std::filesystem::path& path) const;

    const std::filesystem::path& PathName() const { return path_; }
    void SetPathName(const std::filesystem::path& path);
    // The document's file as it was when it was last opened or saved here, with the digest of
    // its bytes then (not known: never, or named afresh since).
    const FileIdentity& OnDisk() const { return onDisk_; }
    // Names the document path, whose file was last opened or saved as onDisk by the run that
    // made the problem open now (a recovered problem's ended run): a save asks first, as after
    // an open here, when another program changed the file's bytes since (without a digest in
    // onDisk, its identity).
    void SetPathName(const std::filesystem::path& path, const FileIdentity& onDisk);
    bool IsModified() const { return modified_; }
    // Taking the mark away makes the problem as it is now the one a Close need not ask about.
    void SetModifiedFlag(bool modified = true);
    // Makes the modified mark tell the truth after a step of the user: set when what a save
    // would write differs from what it wrote when the problem was made new, opened or saved
    // (their digests differ). Once the problem is marked it costs nothing until the next save.
    void SettleModifiedMark();
    // Marks the problem changed for a reason that what a save writes does not show: a recovered
    // problem that is not yet its document's file. The mark stays until a save.
    void MarkUnsaved();
    // What a save would write now is the problem as it was made new, opened or saved (the
    // preferences read at the start give a new problem its snap grid): its digest is kept.
    void TakeCleanDigest();
    // The file name of the path, or "Dravon" without one.
    std::string Title() const;

    // Frees the problem that the last good open put aside, if it is still there. The open leaves
    // it to the next turn of the event loop, so that opening a file while a big problem is open
    // costs what opening it alone costs; New, the next open and the document's end free it
    // first.
    void FreeDroppedProblem();
    bool HoldsDroppedProblem() const { return dropped_ != nullptr; }

    // Called after the path or the modified flag changed (the frame's caption follows).
    std::function<void()> onChanged;
    // Called by New and Open before the model is cleared: back to stage 1 and select mode.
    std::function<void()> onReset;
    // Called after a good save, once the path and the flag are those of the file written.
    std::function<void()> onSaved;
    // The window that owns the boxes of reading and writing.
    WindowHandle window = nullptr;

private:
    struct KeptProblem;
    void KeepProblem(KeptProblem& kept);
    void RestoreProblem(KeptProblem& kept);
    void DropProblem(std::unique_ptr<KeptProblem> kept);
    void ReleaseModel();
    void ClearModel();
    void Changed();
    // Whether the file is the document's own file as it was opened or last saved here.
    bool IsDocumentFile(const std::filesystem::path& file) const;
    // The document's own file compared with onDisk_ (CompareNamedWithNoted,
    // e_Proof::HintsThenBytes); a file found holding its bytes under another identity is not read
    // again while it keeps that one. The very file too for another file than the document's, or
    // none under the name.
    s_Compared CompareWithOnDisk(const std::filesystem::path& file) const;
    void SetOnDisk(const FileIdentity& onDisk);
    // The data sets the file holds: those found when it was opened or saved here while it holds
    // the same bytes, else counted now; 0 when it cannot be opened, -1 when the system refuses
    // its read (unreadable, when given, then says so: "The file PATH could not be read (...).").
    int DataSetsIn(const std::filesystem::path& file, std::string* unreadable = nullptr) const;
    std::filesystem::path path_;
    bool modified_ = false;
    // The digest of what a save wrote (or would have written) when the problem was made new,
    // opened or saved; empty when it could not be measured.
    std::optional<std::uint64_t> cleanDigest_;
    // The problem differs from cleanDigest_ (or was marked unsaved): nothing to measure until
    // the next save. Also while nothing was measured yet.
    bool changeKnown_ = true;
    // The document's file as it was when it was opened or last saved here, and its data sets
    // (-1: not counted here).
    FileIdentity onDisk_;
    int dataSetsOnDisk_ = 0;
    // The identity under which the file was last found holding onDisk_'s bytes, when it differs.
    mutable FileIdentity sameBytes_;
    // The problem a good open put aside, until it is freed, and the context of its freeing.
    std::unique_ptr<KeptProblem> dropped_;
    std::unique_ptr<QObject> freeing_;
};

}  // namespace app
