/*
 * Turns the program's argument words into an early exit code or a file to open. The two passes
 * over the arguments are independent: one prints and returns a code at the first option it meets,
 * the other stores the file name and hands back the words it could not use. The name lives in one
 * static path shared by the parser, the setter and the getter.
 */
#include "app/command_line.h"

#include "core/text_formats.h"

#include <system_error>

namespace app {

namespace {
std::filesystem::path& File() {
    static std::filesystem::path file;
    return file;
}

// An option: a word beginning with "-" (a lone "-" is a file name) before "--".
bool IsOption(const std::string& argument) { return argument.size() > 1 && argument[0] == '-'; }
}  // namespace

const std::filesystem::path& CommandLineFile() { return File(); }

void SetCommandLineFile(const std::filesystem::path& file) { File() = file; }

std::vector<std::string> ParseCommandLine(const std::vector<std::string>& arguments) {
    std::vector<std::string> ignored;
    bool options = true;
    // The stored path doubles as the "already found" mark in the loop, so a name left from an
    // earlier call would send every file word to the ignored list.
    File().clear();
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (options && a == "--") {
            options = false;
            continue;
        }
        // With "dravonet -x a b" the file is a, and -x and b are returned. After "--" a word such
        // as "-x" is taken as the file.
        if ((options && IsOption(a)) || !File().empty() || a.empty()) {
            ignored.push_back(a);
            continue;
        }
        std::error_code ec;
        std::filesystem::path absolute = std::filesystem::absolute(a, ec);
        // If the path cannot be made absolute, the word is kept as typed. Normalizing works on the
        // text alone, so "/d/sub/../a" becomes "/d/a" whether or not the file exists.
        File() = ec ? std::filesystem::path(a) : absolute.lexically_normal();
    }
    return ignored;
}

std::string UsageText() {
    return "Usage: dravonet [OPTION]... [FILE]\n"
           "Build the data of a KLIVEN slope-stability problem; open FILE (.preinput-kliven or\n"
           ".input-kliven) at start.\n"
           "\n"
           "  -h, --help     show this help and exit\n"
           "  --version      show the version and exit\n"
           "  --             what follows is the file name, even when it begins with \"-\"\n";
}

// The first option decides: "--help --bad" returns 0, "--bad --help" returns 2. File words are
// passed over.
std::optional<int> AnswerStartOptions(const std::vector<std::string>& arguments, std::FILE* out,
                                      std::FILE* err) {
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (a == "--") break;
        if (!IsOption(a)) continue;
        if (a == "--help" || a == "-h") {
            std::fputs(UsageText().c_str(), out);
            return 0;
        }
        if (a == "--version") {
            std::fprintf(out, "dravonet %s\n", GetProgramVersionText().c_str());
            return 0;
        }
        std::fprintf(err, "dravonet: unknown option \"%s\"\n%s", a.c_str(), UsageText().c_str());
        return 2;
    }
    return std::nullopt;
}

}  // namespace app
