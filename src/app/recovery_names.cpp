#include "app/recovery_names.h"

#include "app/document.h"
#include "app/recovery_file.h"
#include "core/file_io.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace fs = std::filesystem;

namespace app {

namespace recovery {

namespace {

// A name beside the document leaves this much room under the file system's 255 bytes for the
// save's temporary name around it.
constexpr std::size_t kLongestNameBeside = 255 - 64;
// The part of a document's name kept in a shortened recovery name, in bytes.
constexpr std::size_t kShortenedStem = 100;

// A name's stem without the number a recovery's may end with: "NAME.recovery-2" becomes
// "NAME.recovery".
void DropRecoveryNumber(std::string& stem) {
    if (const std::size_t dash = stem.rfind('-');
        dash != std::string::npos && dash + 1 < stem.size() &&
        stem.find_first_not_of("0123456789", dash + 1) == std::string::npos)
        stem.resize(dash);
}

}  // namespace

std::string Code(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    return digits;
}

std::string StemOf(const fs::path& document) {
    fs::path name = document.filename();
    if (name.extension() == kDocumentExtension) name.replace_extension();
    return name.string();
}

fs::path ShortenedRecoveryFileFor(const fs::path& document, const fs::path& folder) {
    if (folder.empty()) return {};
    if (document.empty())
        return folder / (std::string("untitled") + kRecoveryPart + kDocumentExtension);
    std::string stem = StemOf(document);
    if (stem.size() > kShortenedStem) {
        std::size_t cut = kShortenedStem;
        // Not inside a character of several bytes.
        while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80) --cut;
        stem.resize(cut);
    }
    return folder / (stem + "-" + Code(document.lexically_normal().string()) + kRecoveryPart +
                     kDocumentExtension);
}

fs::path NumberedRecoveryName(const fs::path& wanted, int n) {
    constexpr int kLastNumber = 100000;
    std::string stem = wanted.filename().string();
    if (n > kLastNumber || !stem.ends_with(kDocumentExtension)) return {};
    stem.resize(stem.size() - std::strlen(kDocumentExtension));
    DropRecoveryNumber(stem);
    if (!stem.ends_with(kRecoveryPart) || stem.size() == std::strlen(kRecoveryPart)) return {};
    stem.resize(stem.size() - std::strlen(kRecoveryPart));
    return wanted.parent_path() /
           (stem + kRecoveryPart + "-" + std::to_string(n) + kDocumentExtension);
}

bool IsRecoveryName(const std::string& name) {
    const std::string extension = kDocumentExtension;
    if (!name.ends_with(extension)) return false;
    std::string stem = name.substr(0, name.size() - extension.size());
    DropRecoveryNumber(stem);
    return stem.ends_with(kRecoveryPart) && stem.size() > std::strlen(kRecoveryPart);
}

bool IsRecoveryEchoName(const fs::path& file) {
    constexpr const char* kEchoExtension = ".preoutput-kliven";
    std::string name = file.filename().string();
    if (!name.ends_with(kEchoExtension)) return false;
    name.resize(name.size() - std::strlen(kEchoExtension));
    return IsRecoveryName(name + kDocumentExtension);
}

namespace {

// The echo listing of a recovery's read is named by the program for itself: nothing but a
// regular file under its name is written over (core/file_io.h).
[[maybe_unused]] const bool g_echoNamesOwn =
    (Cpp_FileIO::SetOwnListingNames(
         [](const fs::path& listing) { return IsRecoveryEchoName(listing); }),
     true);

}  // namespace

long RecoveryNumber(const fs::path& file) {
    std::string stem = file.filename().string();
    if (stem.ends_with(kDocumentExtension))
        stem.resize(stem.size() - std::strlen(kDocumentExtension));
    const std::size_t dash = stem.rfind('-');
    if (dash == std::string::npos ||
        !std::string_view(stem).substr(0, dash).ends_with(kRecoveryPart))
        return 1;
    return std::strtol(stem.c_str() + dash + 1, nullptr, 10);
}

}  // namespace recovery

fs::path RecoveryFileFor(const fs::path& document) {
    const std::string name =
        recovery::StemOf(document) + recovery::kRecoveryPart + kDocumentExtension;
    if (document.empty() || name.size() > recovery::kLongestNameBeside)
        return recovery::ShortenedRecoveryFileFor(document, Cpp_FileIO::ProgramDataFolder());
    return document.parent_path() / name;
}

}  // namespace app
