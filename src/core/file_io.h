#pragma once
// The files the program works with: the program directory, the current input (document) file,
// the echo listing written while a file is read, the debug file, the last computation-input
// file, the graphics exchange name, and the file dialogs with the program's filter texts.
//
//     Cpp_FileIO::SetInputFileName(path);
//     Cpp_FileIO::OpenOutputFile("preoutput-kliven");   // slope.preinput-kliven ->
//     slope.preoutput-kliven std::FILE* listing = Cpp_FileIO::OutputFile();     // null while no
//     listing is open
//     ...
//     Cpp_FileIO::CloseOutputFile();                     // the listing is complete on disk
//
// The listing is written to a temporary file and renamed over its name when closed (also by the
// next OpenOutputFile). Paths have no length limits.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "core/message_boxes.h"
#include "platform/file_identity.h"

class Cpp_FileIO {
public:
    // Program directory: the folder of the running executable.
    static void SetProgramDirectory(const std::filesystem::path& executable);
    static std::filesystem::path GetProgramDirectory();
    static bool CopyProgramDirectory(std::string& out);

    static void SetInputFileName(const std::filesystem::path& path);
    static std::filesystem::path GetInputFileName();
    static std::string GetInputFileTitle();  // name and extension

    static void SetComputationInputFileName(const std::filesystem::path& path);
    static std::filesystem::path GetComputationInputFileName();

    // Opens the echo listing named after the input file (or "OUTPUT") with the extension
    // (an empty one means "OUT"), in the input file's folder. False, after the "File I/O Error"
    // box, when it cannot be created.
    static bool OpenOutputFile(const std::string& extension);
    // As OpenOutputFile, but a listing that cannot be created beside the input file (a folder
    // the user cannot write, a name too long for the folder) goes to the program's data folder
    // under the same name (shortened when long), without a box: OutputFileMoved() then tells.
    // So does a listing whose name beside the input holds a symbolic link that another user made
    // (a shared project folder): the link is followed only where the user made it.
    // False, after OpenOutputFile's box naming the place beside the input, when neither place
    // takes it.
    static bool OpenOutputFileBesideOrInDataFolder(const std::string& extension);
    // Which listings the program names for itself (the echo listing of a recovery's read, whose
    // names the application knows), set once by the application: only a regular file under such
    // a name is written over. A symbolic link or a named pipe there is left as it is and said in
    // the debug file, and the listing goes where it goes when its folder cannot take it (the
    // data folder, for OpenOutputFileBesideOrInDataFolder). Null: none.
    static void SetOwnListingNames(bool (*isOwn)(const std::filesystem::path& listing));
    // Whether the listing open now (or last) is in the data folder instead of beside the input.
    static bool OutputFileMoved();
    // Why it is there, as a sentence, where a symbolic link that another user made stood under
    // its name beside the input (such a link is followed only where the user made it): "The echo
    // listing /w/a.preoutput-kliven is a symbolic link that another user made; the listing was
    // written to /d/a.preoutput-kliven instead."; empty otherwise.
    static std::string OutputFileMovedWords();
    static std::FILE* OutputFile();
    // The listing open now or last (when it could not be opened, the name it was to have).
    static std::string GetOutputFileName();            // name and extension
    static std::filesystem::path GetOutputFilePath();  // full path
    // Closes the listing so that it is complete on disk; false when it could not be written.
    static bool CloseOutputFile();
    // The state the last listing closed took as it was put in place, with the digest of its
    // bytes where its name is the program's own (they were digested as they were written); not
    // known when none was, or it could not be.
    static FileIdentity ListingPlaced();
    // Why the last listing could not be opened or written, in the system's words ("No space
    // left on device"); empty while it is open or after it was written.
    static std::string OutputFileFailure();

    // Opens folder/name.extension for writing (plain stream, caller closes it).
    static bool OpenNamedOutputFile(const std::filesystem::path& folder, const std::string& name,
                                    const std::string& extension, std::filesystem::path& outPath,
                                    std::FILE*& outFile);
    // The file a stream of OpenRegularFile reads, as the stream read it: given to the opening, it
    // follows the stream's own reads, so that the file is read once, through one descriptor.
    class BytesRead {
    public:
        BytesRead();
        ~BytesRead();
        BytesRead(const BytesRead&) = delete;
        BytesRead& operator=(const BytesRead&) = delete;
        // The file as the stream read it: the identity fstat gave of the descriptor read as it
        // was opened, before its first byte, with the digest of every byte of the file from the
        // first (a byte-order mark too) as the stream's reads took them; the bytes the stream
        // did not reach (a read that stopped before the file's end) are read now to the end
        // through the same descriptor. The size is the count of the bytes read, where fstat said
        // another, so that the bytes decide whether a file holds them. Without the digest where
        // a read was refused, or the stream was closed before the file's end was read; not known
        // where no file was opened with it.
        FileIdentity ReadToEnd();

        struct s_Reads;

    private:
        friend class Cpp_FileIO;
        std::shared_ptr<s_Reads> reads_;
    };
    // A file read whole before it is opened, whose bytes a read then takes (OpenRegularFile),
    // given down to it with the file: a file system of mandatory locks (CIFS) lets no descriptor
    // but the one that holds the lock read the file, and a share's cache mounted again answers a
    // descriptor opened before with nothing. The file at path is read through a descriptor opened
    // now; where that open or its read is refused, through held (from the file's start, its offset
    // left as it was; -1: none), a descriptor that holds the file open and locked. A read whose
    // bytes are those written (written.bytes, their digest noted as the file was written) is taken
    // at once; else the file is read once more, and taken as it is now where both reads brought it
    // whole (as many bytes as fstat gives the descriptor read as the file's size, and not none) and
    // alike (another program wrote it since). A read refused, one that brought fewer or more bytes
    // than the file holds, or none, and two reads that differ are not taken: Refusal says why, and
    // the stream holds what came of the last read.
    class WholeRead {
    public:
        WholeRead(const std::filesystem::path& path, int held, const FileIdentity& written);
        ~WholeRead();
        WholeRead(const WholeRead&) = delete;
        WholeRead& operator=(const WholeRead&) = delete;
        // Why the bytes of the file could not be had, as the reason of a refused read: the
        // system's words ("Input/output error"), how many bytes came of how many the file holds
        // ("0 bytes came of 4096"; for a file that showed none, of how many were written, or
        // "0 bytes came" where none were noted: never that it is empty), or "two reads of it
        // brought different bytes"; empty when they were.
        const std::string& Refusal() const;
        // Whether the bytes had are other than those written (a digest was noted, and they do not
        // match it): the file was written since.
        bool OtherThanWritten() const;

        struct s_Read;

    private:
        friend class Cpp_FileIO;
        std::shared_ptr<const s_Read> read_;
    };
    // Opens a file for reading when it is a regular file. A folder, a device, a named pipe or a
    // socket is refused without waiting on it (a pipe would wait for a writer, a device may never
    // end): null, and why (when given) says what it is ("It is a folder, not a regular file.");
    // a file that cannot be opened leaves why empty. The file is read as text: a UTF-8
    // byte-order mark at its start (which some editors write) is skipped. Caller closes it. A
    // read that the system refuses sets the stream's error flag (ferror), as any stream's: the
    // line reader (core/input_lines.h) says it, never taking it for the file's end. With bytes,
    // the stream's reads go into it (BytesRead::ReadToEnd). With whole, the file read whole before
    // (WholeRead, of this path), the stream reads the bytes it holds, and the file is not opened
    // again. Such a stream, and one with bytes, has no descriptor of its own (fileno answers -1).
    static std::FILE* OpenRegularFile(const std::filesystem::path& path, std::string* why = nullptr,
                                      BytesRead* bytes = nullptr, const WholeRead* whole = nullptr);
    // Opens name (its own folder dropped, leading blanks removed) in the input file's folder for
    // reading; null when it cannot be opened or is not a regular file. Caller closes it.
    static std::FILE* OpenInInputDirectory(const std::string& name);

    // "debug.out" in the program's data folder (~/.local/share/dravonet), opened for appending:
    // instances that share the folder each add their lines, every line by one write, whole
    // however long. One larger than 1 MiB at the opening is moved aside to "debug.out.old"
    // (replacing the one there) and a new one begun, by one instance at a time; where that cannot
    // be locked within a moment (a lock refused, as on NFS without its lock service, or held) or
    // made, the lines go to the file as it is. The file is opened for writing and made to append
    // once open (platform/appending_open.h): a share of smbnetfs refuses an appending open, and
    // fails its other calls for seconds after it. False when the file cannot be opened for
    // appending (a name that is not a regular file: never waited on, and a symbolic link never
    // followed; a file that cannot be written); DebugFileFailure then says so, as a sentence
    // for stderr. A line the open file refuses (a full disk: ENOSPC; a mount that refuses
    // appends: ESPIPE) is said on stderr by the stream itself, for the first refused line of the
    // run only: "dravonet: the debug file PATH refused a line (REASON); its lines are not kept."
    static bool OpenDebugFile();
    static void CloseDebugFile();
    static std::FILE* DebugOutputFile();
    // The debug file's descriptor (-1 while none is open), for a writer that may only write(2):
    // each of its lines by one write; a line it refuses is the writer's to say or not.
    static int DebugFileDescriptor();
    // "the debug file PATH could not be opened for appending (REASON); its lines are not kept."
    // after an OpenDebugFile that failed so; empty otherwise.
    static std::string DebugFileFailure();
    // The data folder: $XDG_DATA_HOME/dravonet, or .local/share/dravonet in the home folder (the
    // password database's when HOME is unset); without a home, the first private folder of
    // platform::LastPrivateFolders that can be had, and empty when none can.
    static std::filesystem::path ProgramDataFolder();

    // The folder of path becomes current; the result is that folder / stem.graphics-kliven.
    static bool GraphicsExchangeFileName(const std::filesystem::path& path,
                                         std::filesystem::path& out);

    // File dialogs. Filters are "Description|pattern|...|" texts ending in "|"; an odd number
    // of "|" throws the text exception "Cpp_FileIO::GetWindowsInputFileName - Error in file
    // filter string" (or ...OutputFileName...). A filter index outside 1..pairs selects 1.
    // Cancel returns false and leaves every output untouched.
    static bool GetWindowsInputFileName(WindowHandle owner, const std::string& title,
                                        const std::filesystem::path& initialFolder,
                                        const std::string& filter, int filterIndex,
                                        std::filesystem::path& inOutPath);
    // inOutName: the name offered (its folder starts the dialog); on OK the chosen name and
    // extension, and outPath the chosen full path.
    static bool GetWindowsOutputFileName(WindowHandle owner, const std::string& title,
                                         const std::string& filter, int filterIndex,
                                         std::string& inOutName, std::filesystem::path& outPath);
    // Kinds 1 profile lines, 2 interpolation points, 3 SEEP2D export, 4 SEEP/W text: asks for
    // the file in the input file's folder and opens it for reading (caller closes it).
    static bool GetDataFileName(WindowHandle owner, int kind, std::filesystem::path& outPath,
                                std::FILE*& outFile);
    // Asks where to write the computation input, starting from defaultPath; the caller writes
    // it (safely, core/safe_output_file.h).
    static bool GetKlivenInputFileName(const std::filesystem::path& defaultPath,
                                       std::filesystem::path& chosen);
    static bool BrowseForFolder(WindowHandle owner, const std::string& title,
                                std::filesystem::path& out);
    // The platform form of a filter text: "|" pairs without the final separator; throws as above.
    static std::string CheckedFilter(const std::string& filter, const char* caller, int& pairs);

    // Forgets every name and closes every file (tests call this between cases).
    static void ResetForTests();
};
