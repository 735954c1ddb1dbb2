#pragma once
// The application profile as an INI file: "[Section]" lines and "Key=Value" lines below them.
// Sections and keys are kept exactly as written (keys may hold blanks: "Default Directory") and
// are looked up without regard to case; values are trimmed of surrounding blanks. Lines that
// are neither (comments, blank lines) are kept as they are when the file is written back.
// A missing or empty key answers nothing, so the caller keeps its default. A name that is not a
// regular file (a named pipe, a link to a device, a folder), and a file that is there but cannot
// be read (no read permission, an input/output error), is neither read nor written over: the
// profile starts empty (the program's defaults), stderr says so, and each write says why not.
//
// Instances of the program that share the file write it one at a time: each holds the lock file
// beside it (dravonet.ini.lock, made with mode 0600, never through a link nor waiting on a pipe,
// and never removed) while it reads the file as it is now, puts its own changes in and puts the
// new file in place, so that none puts back what it read before another wrote. The lock is
// waited for a few seconds at most (the ending of a logout must not wait for ever): one not had
// by then, one that the file system refuses (a share without locks: ENOLCK, EOPNOTSUPP), or a
// lock file that cannot be made or is not a regular file, leaves the file written all the same,
// and FlushNote says so (a refusal once in a run).

#include "platform/profile.h"

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

class IniProfile final : public ProfileService {
public:
    // Reads the file if it exists (a missing file is an empty profile, and so is one that is not
    // a regular file, refused without waiting on it, or one that cannot be read).
    explicit IniProfile(std::filesystem::path file);

    std::optional<std::string> GetString(const std::string& section,
                                         const std::string& key) const override;
    void SetString(const std::string& section, const std::string& key,
                   const std::string& value) override;
    // Writes the keys set since the last write, and only those: the file is read again and
    // they are put into what it holds now, so the keys that another instance of the program
    // wrote meanwhile stay as it wrote them. It is written safely (platform/safe_output_file.h): a
    // failed write leaves the old file whole (and the changes pending), a link stays a link and
    // the file keeps its mode. The values added to a list (AddToList) go in front of the list
    // the file holds now, in the order they were added.
    // Creates the folder if needed. A name that is not a regular file, or a file that cannot be
    // read now, is not written over (the failure says so: "it could not be read: Permission
    // denied"), and the profile keeps what it holds.
    bool Flush() override;
    std::string FlushFailure() const override { return flushFailure_; }
    // What the last Flush wrote the file without, as a sentence: "the settings were written
    // without their lock: another instance held PATH for 2.5 seconds."; empty when it had the
    // lock, wrote nothing or said the same refusal before.
    std::string FlushNote() const override { return flushNote_; }
    // The list's values added here go, at each Flush, in front of the list the file then holds.
    void AddToList(const std::string& section, const std::string& prefix, int length,
                   const std::string& value) override;

    std::filesystem::path File() const override { return file_; }
    // Why the file was not read: what it is when it is not a regular file ("It is a named pipe
    // (FIFO), not a regular file."), or the system's reason as a sentence ("Permission denied.");
    // empty when it was read or is missing.
    const std::string& Refused() const { return refused_; }
    // Reads the file again, dropping unsaved changes.
    void Reload();

    // ~/.config/dravonet/dravonet.ini ($XDG_CONFIG_HOME when set; the home folder is the password
    // database's when HOME is unset). Without a home, "dravonet.ini" in the first private folder
    // of LastPrivateFolders that can be had (platform/user_folders.h); empty when none can.
    static std::filesystem::path DefaultFile();

    // How long a Flush waits for the lock that another instance holds (2.5 s: below the 4 s
    // without progress that the ending's watchdog allows). Tests shorten it.
    static void SetLockWait(int milliseconds);

private:
    struct Entry {
        std::string key;  // empty: a line kept as it is (comment or blank)
        std::string value;
        std::string raw;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };
    struct Change {
        std::string section;
        std::string key;
        std::string value;
    };
    struct ListAddition {
        std::string section;
        std::string prefix;
        int length = 0;
        std::string value;
    };
    Section* FindSection(const std::string& name);
    const Section* FindSection(const std::string& name) const;
    // False when the file is there but not a regular file or cannot be read (refused_ says why,
    // unreadable_ holds the system's reason for the latter); what was held is kept then.
    bool ReadFile();
    void Put(const std::string& section, const std::string& key, const std::string& value);
    void PutFirst(const ListAddition& addition);
    // The lock file's descriptor, held locked, or -1 when the file is written without it
    // (flushNote_ says why, unless it was said before). Only system calls and the strings' memory,
    // usable by the ending.
    int Lock();
    // Notes why the file is written without the lock; a refusal (what the file system or the lock
    // file's name answer every time) only once.
    void NoteUnlocked(const std::string& why, bool refusal);

    std::filesystem::path file_;
    std::vector<Entry> preamble_;  // lines before the first section
    std::vector<Section> sections_;
    std::vector<Change> changes_;              // in the order made, one per key
    std::vector<ListAddition> listAdditions_;  // in the order made
    std::string refused_;
    std::string unreadable_;
    std::string flushFailure_;
    std::string flushNote_;
    bool refusalNoted_ = false;
};

}  // namespace platform
