#pragma once
// Reading a problem file into data set 1: the file's folder becomes current, the echo listing
// "NAME.preoutput-kliven" is written beside it (in the program's data folder when the file's
// folder cannot take it; the status line then says where), every data set is deleted, data set
// 1 is created and filled by Cpp_Kliven4DataSet::ReadInputData. Every failure thrown inside the
// read is caught here and reported through the entry points' table (model/exception_report.h);
// the user's previous data are gone only when the file could be opened. A name that is not a
// regular file (a folder, a device, a named pipe) is refused before it is opened, in the box
// "File I/O Error" that also reports a file that cannot be opened. A read that fails without
// throwing shows the box "Unable to read input data. ..." captioned "Error": it names the
// listing, which is on disk by then, and says why: the first numbered message of the read (or,
// without one, the last lines of the listing); a listing that could not be written (a full
// disk) is named as such, never as the place of the details. A file without data (empty, or only
// comment lines) is message 1240; a line longer than any line of the format is message 1230, and
// the read stops there; a read that the system refuses, of the file or of a file it names (a point
// file, a profile line file), is message 1260, which names that file and gives the system's
// reason, and the read stops there. A listing that the box would quote but whose read the system
// refuses is said so in the box. While the file is read the frame's progress control follows its
// position; a read the user stops there (Escape), or that the program's ending stops, fails with
// "Reading cancelled." on the status line and in the listing, and no box.
//
//     if (ReadInputDataFile(window, path)) { /* derive slope, crack, ... */ }
//     Cpp_FileIO::CloseOutputFile();   // or keep the listing open for the derived-data messages
//
// With closeListing the listing is closed before returning, complete on disk.
//
// Only the first data set of a file is read. After a good read, dataSetsInFile (when given)
// receives the number of data sets the file holds (model/reader.h, CountDataSets, for those
// after the first); when more than one, the listing says that only the first was read; and read
// (when given) the file as the read took it: its identity before its first byte was read, with
// the digest of all its bytes as they were read (Cpp_FileIO::BytesRead), so that what the problem
// came from is known without reading the file again. With whole, the file read whole before
// (Cpp_FileIO::WholeRead) is read from the bytes it holds, not opened again; one whose bytes could
// not be had whole is a read the system refused: message 1260 gives the reason, and no data of it
// are taken. A read that runs out of
// memory shows nothing and throws std::bad_alloc once the listing is closed (an
// Exc_PointFileOutOfMemory when it ran out reading a point file the file names): the caller frees
// what was read and says so.

#include <filesystem>

#include "core/file_io.h"
#include "core/message_boxes.h"
#include "platform/file_identity.h"

bool ReadInputDataFile(WindowHandle parent, const std::filesystem::path& file,
                       bool closeListing = true, int* dataSetsInFile = nullptr,
                       FileIdentity* read = nullptr, const Cpp_FileIO::WholeRead* whole = nullptr);

// Closes the echo listing of a read (one ReadInputDataFile left open), complete on disk. When it
// is not beside the file, the status line says where it went; when it could not be written (a
// full disk), a "File I/O Error" box says so, if sayFailure. True when the listing is on disk.
bool CloseReadListing(bool sayFailure = true);

// Whether the file opens for reading as a problem file (a regular file). When not, the "File
// I/O Error" box of ReadInputDataFile has said so; nothing else changes.
bool CheckInputDataFile(const std::filesystem::path& file);
