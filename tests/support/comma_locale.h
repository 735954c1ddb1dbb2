#pragma once
// A test's stay in a locale whose decimal separator is a comma, as a German or French user's
// program would run before it sets its numbers to the C locale: the C library in de_DE (an
// installed locale, or one made for the test from the system's locale sources into `scratch`)
// and Qt's default locale German. The C locale goes back to "C" at the end, LOCPATH with it.

#include <QLocale>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace testsupport {

// Switches the C library to a comma-decimal locale. False when none can be had.
inline bool UseCommaCLocale(const std::filesystem::path& scratch) {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8"})
        if (std::setlocale(LC_ALL, name)) return true;
    if (!std::filesystem::exists("/usr/share/i18n/locales/de_DE")) return false;
    const std::string command =
        "localedef -i de_DE -f UTF-8 '" + (scratch / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0 && !std::filesystem::exists(scratch / "de_DE.UTF-8"))
        return false;
    setenv("LOCPATH", scratch.c_str(), 1);
    return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
}

class CommaDecimalLocale {
public:
    explicit CommaDecimalLocale(const std::filesystem::path& scratch)
        : cLocale_(UseCommaCLocale(scratch)) {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    ~CommaDecimalLocale() {
        QLocale::setDefault(QLocale::c());
        std::setlocale(LC_ALL, "C");
        unsetenv("LOCPATH");
    }
    CommaDecimalLocale(const CommaDecimalLocale&) = delete;
    CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;
    // Whether the C library itself writes "1,5" now.
    bool CLocaleInForce() const { return cLocale_; }

private:
    bool cLocale_;
};

}  // namespace testsupport
