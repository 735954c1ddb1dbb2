#include "app/recovery_leftovers.h"

#include "app/recovery_names.h"
#include "model/reader.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <iterator>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace app::recovery {

namespace {

// The line a problem file ends with (model/writer.cpp): the command that ends its data set, after
// every block. A recovery's temporary file that ends with it may hold the whole problem, where one
// cut short ends inside a line or a block.
constexpr std::string_view kClosingLines[] = {"\nCOMpute\n", "\nNO compute\n"};
// The last bytes an ending reads of a leftover: more than the longest closing line.
constexpr off_t kEndBytes = 32;

bool EndsWithClosingLine(std::string_view text) {
    return std::any_of(std::begin(kClosingLines), std::end(kClosingLines),
                       [text](std::string_view line) { return text.ends_with(line); });
}

// Whether text is a whole problem as a recovery's writer writes it: it ends with the closing line,
// and that line is read as the end of its data set. A file cut short whose last line only reads
// so (a line of a heading's text) is not: a command line after it would then not begin another
// data set, as it does after a true end.
bool IsWholeProblem(const std::string& text) {
    if (!EndsWithClosingLine(text)) return false;
    std::string probe = text + "COMpute\n";
    std::FILE* input = ::fmemopen(probe.data(), probe.size(), "r");
    if (input == nullptr) return false;
    int count = 0;
    try {
        count = CountDataSets(input, false);
    } catch (...) {
        count = 0;
    }
    std::fclose(input);
    return count == 2;
}

// Reads size bytes from offset from whole, through fd; false on a refused or short read.
bool ReadLeftoverBytes(int fd, std::string& text, off_t from) {
    std::size_t got = 0;
    while (got < text.size()) {
        const ssize_t n =
            ::pread(fd, text.data() + got, text.size() - got, from + static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

// The safe output's rule for the recovery's names, set before any file is written.
[[maybe_unused]] const bool g_recoveryLeftoverRuleSet = [] {
    platform::SetLeftoverRule(IsRecoveryName, JudgeLeftoverAtTheEnding);
    return true;
}();

}  // namespace

s_LeftoverRead ReadLeftover(const fs::path& file, e_LeftoverRead how) {
    s_LeftoverRead read;
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return read;
    if (struct stat st{}; ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        read.all = how == e_LeftoverRead::Whole || st.st_size <= kEndBytes;
        const off_t from = read.all ? 0 : st.st_size - kEndBytes;
        try {
            std::string text(static_cast<std::size_t>(st.st_size - from), '\0');
            if (ReadLeftoverBytes(fd, text, from)) read.bytes = std::move(text);
        } catch (...) {
            read.bytes.reset();
        }
    }
    ::close(fd);
    return read;
}

e_Leftover JudgeLeftover(const s_LeftoverRead& read) {
    if (!read.bytes || read.bytes->empty()) return e_Leftover::NotKnown;
    if (!EndsWithClosingLine(*read.bytes)) return e_Leftover::Cut;
    if (!read.all) return e_Leftover::NotKnown;
    return IsWholeProblem(*read.bytes) ? e_Leftover::Whole : e_Leftover::Cut;
}

e_Leftover JudgeLeftoverAtTheEnding(const fs::path& file) {
    s_LeftoverRead read = ReadLeftover(file, e_LeftoverRead::End);
    // A file small enough to be read whole is still judged without the reader here.
    read.all = false;
    return JudgeLeftover(read);
}

}  // namespace app::recovery
