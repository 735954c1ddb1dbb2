#pragma once
// The files in progress that a save (platform/safe_output_file.h) writes next to its target
// before it renames them over it: their names, the machine that writes them, and who may remove
// one that a killed save left.
//
//     out = folder / platform::TemporaryFileName(name, pid);  // ".NAME.PID@MACHINE.dravonet-save"
//     platform::RemoveStaleTemporaryFiles(document);          // at a save or open of the document
//     if (platform::WriterHasEnded("1234@0a1b2c3d", mark))    // a mark that names its writer
//
// PID is the writing process's, with "-N" after it when the process writes the same file twice at
// once; MACHINE the code of the machine it runs on (MachineCode), since a home shared over the
// network is written by several machines and a process number means one process on one of them
// only. One left by a save that was killed is removed at the next save or open of that file on the
// same machine; one of another machine, or of the older form without the machine, is left alone
// unless nothing has touched it for a day. The files this process is writing now are held in a
// table, which no clean-up takes for leftovers, whatever path names them.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include <sys/stat.h>

namespace platform {

// The name of the temporary file that the process pid writes for the file named name (a long
// name is shortened and given a hash, so that the whole fits a folder entry).
std::string TemporaryFileName(const std::string& name, long pid, int number = 1);

// The code of the machine this process runs on, as 8 hexadecimal digits: of the host's name, its
// machine id and the pid namespace, the space within which a process number means one process
// (two containers on one host are two machines).
std::string MachineCode();

// What a temporary file left behind holds, as the rule for its name tells (SetLeftoverRule): the
// whole text (it stays, for whatever puts it in place), a text cut short (it goes), or not known
// (it showed no bytes, or could not be read whole: it stays for a later look).
enum class e_Leftover { Whole, Cut, NotKnown };

// The rule for the temporary files left behind of the names that `of` accepts (as
// TemporaryFileName was given them): RemoveStaleTemporaryFiles removes such a file only where
// judge answers Cut for it, so that a file whose text a later start may offer is never removed
// unseen (a recovery's). Set once, before any file is written; the names of no rule (both
// nullptr, the default) go unseen, as a save's. judge is called in the thread that removes, the
// ending's among them: it reads the file, and asks nothing that another thread may hold.
void SetLeftoverRule(bool (*of)(const std::string& name),
                     e_Leftover (*judge)(const std::filesystem::path& file));

// Removes the temporary files of the file (the final target of a link) left by saves that were
// killed: those of a process of this machine that has ended or runs another program, and those of
// another machine or of the older form untouched for a day. Those of a save in progress stay, and
// so does anything but a regular file (a link or a pipe under such a name is left as it is), and,
// for a name that a rule covers (SetLeftoverRule), any whose text the rule does not find cut.
// Returns how many were removed.
int RemoveStaleTemporaryFiles(const std::filesystem::path& file);

// The same in folder for every file whose name (as TemporaryFileName was given it) of accepts.
// Returns how many were removed.
int RemoveStaleTemporaryFilesIn(const std::filesystem::path& folder,
                                const std::function<bool(const std::string&)>& of);

// A temporary file left behind in a folder: the file, the name it was to take (as
// TemporaryFileName was given it) and its writer ("PID@MACHINE", "PID-N@MACHINE", or "PID" in
// the older form).
struct s_LeftBehind {
    std::filesystem::path file;
    std::string name;
    std::string writer;
};
// Calls act on each of those in folder left by a writer that has ended (those that
// RemoveStaleTemporaryFilesIn removes), for every name that of accepts, as soon as it is found:
// a name that a removal frees may be taken by a new file meanwhile.
void ForEachStaleTemporaryFileIn(const std::filesystem::path& folder,
                                 const std::function<bool(const std::string&)>& of,
                                 const std::function<void(const s_LeftBehind&)>& act);

// Whether the writer that a file in progress names ("PID@MACHINE", or "PID" in the older form) no
// longer writes it: a process of this machine that has ended or whose number now runs another
// program (this process, and one it may not look into, have not); a process of another machine,
// or of the older form, only once nothing has touched the file for a day. A name of another form
// has not ended.
bool WriterHasEnded(const std::string& writer, const std::filesystem::path& file);

// The file a path names once every symbolic link is followed, beside which its temporary files
// lie; empty, with the reason in the system's words, for a loop of links.
std::filesystem::path FinalTarget(const std::filesystem::path& path, std::string& reason);

// A file as the system tells files apart: its device and inode.
using FileId = std::pair<std::uint64_t, std::uint64_t>;

inline FileId FileIdOf(const struct stat& st) {
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

// The table of the temporary files this process is writing now. A fixed table used with atomics
// only, never allocating and never destroyed: the main thread, a thread that writes a recovery
// file at an ending and a signal handler that interrupted either in the middle of a change all use
// it at once, and a file in progress held by an object of static storage leaves it when that
// object goes at the program's end, whatever the order of the destructions. It holds at most 256
// files.
//
// Claims a slot for a file about to be made, before it is made, so that a clean-up in another
// thread never takes it for one a killed save left: its number, or -1 when every slot is taken.
int ClaimFileInProgress();
// The claimed slot holds the file from now on; a slot that holds a file may be given another.
void HoldFileInProgress(int slot, FileId file);
// The slot is free again (nothing for -1).
void FreeFileInProgress(int slot);

// The temporary files of the user's work (a save of the document, the computation input, an echo
// listing) that this process is writing now, by name, for the ending: once it writes its recovery
// file none of them is put in place (platform/ending_state.h), so it removes them at once
// (RemoveWorkFilesInProgress) rather than leave them beside the document, since the ending
// ends the program without going back to the save it interrupted (whose question may be up).
// A fixed table of 16 names used with atomics only, never allocating: the ending may be a signal
// handler that interrupted the main thread in the middle of a change. A file that finds no free
// name is only left, as before, for the next save or open of its file.
//
// Holds the temporary file path (made by this process, now the file given): its number, or -1.
int HoldWorkFile(const char* path, FileId file);
// The name is free again (nothing for -1).
void FreeWorkFile(int slot);
// Removes each file held by this process (not one its parent holds, in a forked child) that is
// still under its name; async-signal-safe. The names stay held: their writers free them.
void RemoveWorkFilesInProgress();

}  // namespace platform
