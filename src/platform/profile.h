#pragma once
// The application profile: sections and keys of text values (an INI file on disk).
// A missing or empty key answers nothing, so the caller keeps its built-in default.

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class ProfileService {
public:
    virtual ~ProfileService() = default;
    virtual std::optional<std::string> GetString(const std::string& section,
                                                 const std::string& key) const = 0;
    virtual void SetString(const std::string& section, const std::string& key,
                           const std::string& value) = 0;
    // Writes pending changes to disk; false when the file could not be written.
    virtual bool Flush() = 0;
    // The file the profile is kept in (empty: none), and why the last Flush failed, in the
    // system's words ("File too large"; empty after a success).
    virtual std::filesystem::path File() const { return {}; }
    virtual std::string FlushFailure() const { return {}; }
    // What the last Flush, which wrote the file, did without and why, as a sentence for the debug
    // file ("the settings were written without their lock: ..."); empty for most.
    virtual std::string FlushNote() const { return {}; }
    // Puts value first in the list kept as the keys prefix1 to prefixN of the section (N the
    // length; "File1" .. "File6"), taking it out further down and dropping what falls past the
    // end. A profile on disk puts the values added so in front of the list as the file holds it
    // when written, so that the entries another instance added meanwhile stay after them.
    virtual void AddToList(const std::string& section, const std::string& prefix, int length,
                           const std::string& value);

    std::optional<int> GetInt(const std::string& section, const std::string& key) const;
    std::optional<double> GetDouble(const std::string& section, const std::string& key) const;
    void SetInt(const std::string& section, const std::string& key, int value);
    // Written as ProfileNumberText writes it.
    void SetDouble(const std::string& section, const std::string& key, double value);

protected:
    // The keys and values of that list, as this profile holds it, with value put first.
    std::vector<std::pair<std::string, std::string>> ListWithFirst(const std::string& section,
                                                                   const std::string& prefix,
                                                                   int length,
                                                                   const std::string& value) const;
};

// The shortest text that reads back as exactly value, in the C locale whatever the user's
// ("0.1", "1e-07", "1e+308"): every number the settings keep is written so.
std::string ProfileNumberText(double value);

}  // namespace platform
