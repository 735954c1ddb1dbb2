// The reader dispatcher of the input format: command lines, the command table, the end of a
// data set and the recovery after a failed block.

#include "model/reader.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/data_error_output.h"
#include "core/echo_writer.h"
#include "core/input_lines.h"
#include "core/read_progress.h"
#include "model/data_set.h"
#include "model/heading.h"
#include "registry/block_readers.h"

namespace {

enum class Row { Block, BlockNoRecovery, Com, No, Fir, Sec, Gra, Accept, Kl3, Kl4, Asc };

struct CommandRow {
    const char* word;    // as tested
    const char* reader;  // registered word of the block reader (Block rows)
    Row action;
    bool olderOnly;  // recognised only in the older-format mode
    bool echo;
    int unitSystem;
};

// In the order in which the words are tested; the first match wins.
const CommandRow kCommands[] = {
    {"HEA", "HEA", Row::Block, false, false, 0},
    {"LAB", "LAB", Row::Block, false, false, 0},
    {"PRO", "PRO", Row::Block, false, true, 0},
    {"MAT", "MAT", Row::Block, false, true, 0},
    {"PIE", "PIE", Row::Block, false, true, 0},
    {"INT", "INT", Row::Block, false, true, 0},
    {"SLO", "SLO", Row::Block, false, true, 0},
    {"DIS", "DIS", Row::Block, false, true, 0},
    {"SUR", "DIS", Row::Block, true, true, 0},
    {"LIN", "LIN", Row::Block, false, true, 0},
    {"FOR", "LIN", Row::Block, true, true, 0},
    {"REI", "REI", Row::Block, false, true, 0},
    {"ANA", "ANA", Row::Block, false, true, 0},
    {"COM", nullptr, Row::Com, false, false, 0},
    {"NO ", nullptr, Row::No, false, false, 0},
    {"FIR", nullptr, Row::Fir, false, false, 0},
    {"SEC", nullptr, Row::Sec, false, false, 0},
    {"ENG", "ENG", Row::Block, false, true, 1},
    {"SIU", "SIU", Row::Block, false, true, 2},
    {"SI ", "SIU", Row::Block, false, true, 2},
    {"OTH", "OTH", Row::Block, false, true, 3},
    {"GRA", nullptr, Row::Gra, false, false, 0},
    {"PLO", nullptr, Row::Gra, true, false, 0},
    {"SEP", nullptr, Row::Accept, false, false, 0},
    {"KL3", nullptr, Row::Kl3, false, false, 0},
    {"KL4", nullptr, Row::Kl4, false, false, 0},
    {"ASC", nullptr, Row::Asc, true, false, 0},
    {"VIE", "VIE", Row::BlockNoRecovery, false, true, 0},
    {"GRI", "GRI", Row::BlockNoRecovery, false, true, 0},
    {"EXT", "EXT", Row::BlockNoRecovery, false, true, 0},
    {"CON", "CON", Row::BlockNoRecovery, false, true, 0},
    {"NAI", "NAI", Row::BlockNoRecovery, false, false, 0},
    {"GEO", "GEO", Row::BlockNoRecovery, false, false, 0},
    {"ARE", nullptr, Row::Accept, false, false, 0},
};

}  // namespace

std::vector<s_ReaderCommandWord> ReaderCommandWords() {
    std::vector<s_ReaderCommandWord> out;
    for (const CommandRow& row : kCommands)
        out.push_back({row.word, row.reader ? row.reader : "", row.olderOnly});
    return out;
}

namespace {

const CommandRow* FindRow(const std::string& word, bool olderFormat) {
    for (const auto& row : kCommands)
        if (word == row.word && (!row.olderOnly || olderFormat)) return &row;
    return nullptr;
}

}  // namespace

bool IsReaderCommandLine(const std::string& line, bool olderFormat) {
    std::string word;
    FirstWordPrefix(line, word);
    return FindRow(word, olderFormat) != nullptr;
}

namespace {

void WriteLine(std::FILE* listing, const char* text) {
    SetOutputFile(listing);
    PrintIndent();
    PrintText(text, true);
}

}  // namespace

bool Cpp_Kliven4DataSet::ReadInputData(WindowHandle parent, std::FILE* input, std::FILE* listing,
                                       bool& endFlag) {
    SetOutputFile(listing);
    Cpp_DataErrorOutput::SetErrorFile(listing);
    endFlag = false;
    bool commandLineRead = false;
    std::string word, line;

    while (ReadNextLineCopy(input, word, line)) {
        commandLineRead = true;
        const CommandRow* row = FindRow(word, IsOlderFormat());
        bool failed = false;
        if (row == nullptr) {
            Cpp_DataErrors::UnrecognizedCommandWord(word, line);
            failed = true;
        } else {
            switch (row->action) {
            case Row::Block:
            case Row::BlockNoRecovery: {
                const Cpp_BlockReader* reader = FindBlockReader(row->reader);
                if (reader == nullptr) {
                    SetOutputFile(listing);
                    PrintNewLine();
                    PrintIndent();
                    PrintText("The data of the command word " + word.substr(0, 3) +
                                  " cannot be read by this version of the program.",
                              true);
                    PrintIndent();
                    PrintText(line);
                    failed = true;
                    break;
                }
                s_BlockReadContext context{*this,     input,           listing,
                                           parent,    CurrentStage(),  IsOlderFormat(),
                                           row->echo, row->unitSystem, line};
                bool ok = (*reader)(context);
                SetOutputFile(listing);
                Cpp_DataErrorOutput::SetErrorFile(listing);
                if (row->action == Row::Block && !ok) failed = true;
                break;
            }
            case Row::Com: return true;
            case Row::No:
                SetOutputFile(listing);
                PrintNewLine();
                WriteLine(listing, "XXXXXXXXXX NO COMPUTATIONS FOR THESE DATA XXXXXXXXXX");
                return true;
            case Row::Fir: SetCurrentStage(1); break;
            case Row::Sec: SetCurrentStage(2); break;
            case Row::Gra: SetGraphicsOutputFlag(true); break;
            case Row::Accept: break;
            case Row::Kl3: SetOlderFormat(true); break;
            case Row::Kl4: SetOlderFormat(false); break;
            case Row::Asc:
                SetOutputFile(listing);
                PrintNewLine();
                WriteLine(listing, "ASCII command word (from KLIVEN3 input format) was read");
                WriteLine(listing, "This has no meaning in KLIVEN4 and was ignored.");
                break;
            }
        }
        if (failed && !SkipToNextDataSet(input, listing)) return false;
    }

    SetOutputFile(listing);
    PrintNewLine();
    PrintIndent();
    if (!commandLineRead) {
        PrintText("Read end-of-file on input while looking for another command word.", true);
        PrintText("End of input data assumed - normal termination.", true);
        endFlag = true;
    } else {
        PrintText("Read end-of-file on input while looking for command words.", true);
        PrintText("Abormal termination of input data.", true);
    }
    return false;
}

bool Cpp_Kliven4DataSet::SkipToNextDataSet(std::FILE* input, std::FILE* listing) {
    SetOutputFile(listing);
    std::string word, line;
    while (ReadNextLineCopy(input, word, line)) {
        if (word == "***") {
            Clear();
            ResetForNewData();
            return true;
        }
    }
    WriteLine(listing,
              "The end-of-file was reached in the input file while looking for another set of "
              "data.");
    return false;
}

namespace {

bool IsDataStart(char c) { return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'; }

// Whether a line begins as only data can: its first character after the blanks is a digit, a
// sign or a point. No command word, comment or blank line does.
bool StartsAsData(const std::string& line) {
    const std::size_t first = line.find_first_not_of(' ');
    return first != std::string::npos && IsDataStart(line[first]);
}

// Moves a file past a run of lines that begin as data (the points of a big block): all a count
// needs of them is that they were there, and the line reader would take far longer than this
// scan of large blocks. It stops before the first other line, and before a line longer than
// the line reader takes (which the reader then refuses as it would). Nothing on a stream that
// cannot be positioned.
class DataLineSkipper {
public:
    // True when a line was passed.
    bool Skip(std::FILE* input) {
        off_t at = ::ftello(input);  // the file's offset of block_[0]
        if (at < 0) return false;
        // Small first: a run that ends at once costs a read from the stream's own buffer.
        std::size_t want = 512;
        std::size_t held = 0;
        bool skipped = false;
        for (;;) {
            if (block_.size() < held + want) block_.resize(held + want);
            const std::size_t got = ReadUninterrupted(input, block_.data() + held, want);
            ThrowWhenReadFailed(input);
            held += got;
            const char* const begin = block_.data();
            const char* const end = begin + held;
            const char* line = begin;
            bool stop = false;
            for (;;) {
                const char* p = line;
                while (p < end && (*p == ' ' || *p == '\t')) ++p;
                if (p == end) break;
                if (!IsDataStart(*p)) {
                    stop = true;
                    break;
                }
                const auto* lineEnd = static_cast<const char*>(
                    std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
                if (lineEnd == nullptr) break;
                if (static_cast<std::size_t>(lineEnd - line) > kLongestInputLine) {
                    stop = true;
                    break;
                }
                Cpp_ReadProgress::LineRead();
                skipped = true;
                line = lineEnd + 1;
            }
            std::size_t rest = static_cast<std::size_t>(end - line);
            if (!stop && got < want) {
                // The last line, without a line end.
                const char* p = line;
                while (p < end && (*p == ' ' || *p == '\t')) ++p;
                if (p < end && IsDataStart(*p) && rest <= kLongestInputLine) {
                    Cpp_ReadProgress::LineRead();
                    skipped = true;
                    line = end;
                    rest = 0;
                }
                stop = true;
            }
            if (!stop && rest > kLongestInputLine) stop = true;
            at += static_cast<off_t>(line - begin);
            if (stop) {
                ::fseeko(input, at, SEEK_SET);
                return skipped;
            }
            std::memmove(block_.data(), line, rest);
            held = rest;
            want = std::min<std::size_t>(want * 2, std::size_t{1} << 20);
        }
    }

private:
    std::vector<char> block_;
};

int CountDataSetsUnechoed(std::FILE* input, bool olderFormat) {
    DataLineSkipper skipper;
    int ended = 0;
    bool open = false;  // a line of a data set not yet ended was seen
    std::string word, line;
    bool have = ReadNextLineCopy(input, word, line);
    while (have) {
        if (IsBlankLine(line)) {
            have = ReadNextLineCopy(input, word, line);
            continue;
        }
        open = true;
        const CommandRow* row = FindRow(word, olderFormat);
        const Row action = row != nullptr ? row->action : Row::Accept;
        if (action == Row::Com || action == Row::No) {
            // A data line may begin as these words do ("No pore pressure"): the line is an end
            // only where a data set can follow it.
            bool blank = false;
            while ((have = ReadNextLineCopy(input, word, line)) && IsBlankLine(line)) blank = true;
            if (!have || (!blank && FindRow(word, olderFormat) != nullptr)) {
                ++ended;
                open = false;
            }
            continue;
        }
        if (action == Row::Kl3 || action == Row::Kl4) olderFormat = action == Row::Kl3;
        Cpp_Heading text;
        if (row != nullptr && word == "HEA") text.ReadInput(olderFormat, input);
        if (row != nullptr && word == "LAB") text.ReadLabel(input);
        if (row == nullptr && StartsAsData(line)) skipper.Skip(input);
        have = ReadNextLineCopy(input, word, line);
    }
    return ended + (open ? 1 : 0);
}

}  // namespace

int CountDataSets(std::FILE* input, bool olderFormat) {
    std::FILE* const listing = GetOutputFile();
    SetOutputFile(nullptr);
    int count = 1;  // a line longer than any of the format is data that cannot be read
    try {
        count = CountDataSetsUnechoed(input, olderFormat);
    } catch (const Exc_InputLineTooLong&) {}
    SetOutputFile(listing);
    return count;
}
