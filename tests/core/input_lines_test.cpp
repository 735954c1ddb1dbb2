#include "core/input_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>

#include <stdio.h>

#include "core/data_error_output.h"
#include "core/echo_writer.h"
#include "core/file_io.h"
#include "core/text_files.h"
#include "support/interposed_file_calls.h"
#include "support/test_support.h"

namespace {

std::vector<std::string> AllLines(const std::string& text) {
    InputText in(text);
    std::vector<std::string> lines;
    std::string line;
    while (ReadNextLine(in.get(), line)) lines.push_back(line);
    return lines;
}

TEST(InputLines, LinesAreReadWholeWithCrlfAndAMissingLastLineEnd) {
    const std::string longLine(300, 'x');
    EXPECT_EQ(AllLines(longLine + "\nnext\n"),
              (std::vector<std::string>{longLine + "\n", "next\n"}));
    EXPECT_EQ(AllLines("a\r\nb\r\n"), (std::vector<std::string>{"a\n", "b\n"}));
    EXPECT_EQ(AllLines("a\nCOMpute"), (std::vector<std::string>{"a\n", "COMpute\n"}));
    EXPECT_EQ(AllLines("a\tb\n"), (std::vector<std::string>{"a b\n"}));
    EXPECT_TRUE(AllLines("").empty());
}

TEST(InputLines, CommentLinesAreSkippedOnlyAfterBlanks) {
    EXPECT_EQ(AllLines("  // note\n/* x\n\t// tab\nPRO\n"),
              (std::vector<std::string>{" // tab\n", "PRO\n"}));
    EXPECT_FALSE(IsCommentLine("/"));
    EXPECT_TRUE(IsCommentLine("/*"));
    EXPECT_FALSE(IsCommentLine("\t//"));
}

TEST(InputLines, CommandWords) {
    struct Case {
        const char* line;
        const char* word;
    } cases[] = {
        {"PROfile line data follow -\n", "PRO"},
        {"   no computations\n", "NO "},
        {"NO\n", "NO\n"},
        {"ab\n", "AB\n"},
        {"si units\n", "SI "},
        {"   \n", ""},
        {"\n", ""},
        {"\t// PRO\n", "// "},
    };
    for (const auto& c : cases) {
        InputText in(c.line);
        std::string word, line;
        ASSERT_TRUE(ReadNextLineCopy(in.get(), word, line)) << c.line;
        EXPECT_EQ(word, c.word) << c.line;
    }
}

TEST(InputLines, NumberLines) {
    struct Case {
        const char* line;
        int max;
        std::vector<double> values;
        const char* rest;
    } cases[] = {
        {"1.5,2.5\t3.5 rest of line\n", 20, {1.5, 2.5, 3.5}, "rest of line"},
        {"1 2 3 4\n", 2, {1, 2}, "3 4"},
        {"12abc 5\n", 0, {12, 5}, ""},
        {"-1e3 +.5 7.\n", 0, {-1000, 0.5, 7}, ""},
        {"inf 1\n", 0, {}, "inf 1"},
        {"nan\n", 0, {}, "nan"},
        {"0x10 1\n", 0, {}, "0x10 1"},
        {"1e999 2\n", 0, {}, "1e999 2"},
        {"4 ,,abc\n", 0, {4}, ",,abc"},
        {"4,,abc\n", 0, {4}, ",abc"},
        {"4,abc\n", 0, {4}, "abc"},
        {"5 FILE name.prl\r\n", 0, {5}, "FILE name.prl"},
    };
    for (const auto& c : cases) {
        InputText in(c.line);
        s_InputLineType rec;
        rec.maxValues = c.max;
        ASSERT_TRUE(ReadNumberLine(in.get(), rec)) << c.line;
        EXPECT_FALSE(rec.blankLine);
        EXPECT_EQ(rec.values, c.values) << c.line;
        EXPECT_EQ(rec.numValues, static_cast<int>(c.values.size()));
        EXPECT_EQ(rec.rest, c.rest) << c.line;
    }
}

TEST(InputLines, BlankLineAndEndOfFile) {
    InputText in("   \t\n");
    s_InputLineType rec;
    EXPECT_TRUE(ReadNumberLine(in.get(), rec));
    EXPECT_TRUE(rec.blankLine);
    EXPECT_TRUE(rec.values.empty());
    EXPECT_FALSE(ReadNumberLine(in.get(), rec));
    EXPECT_TRUE(rec.endOfFile);
}

TEST(InputLines, ALongDataLineKeepsEveryNumber) {
    std::string line;
    for (int i = 0; i < 60; ++i) line += "123456.789 ";
    InputText in(line + "\n");
    s_InputLineType rec;
    rec.maxValues = 0;
    ASSERT_TRUE(ReadNumberLine(in.get(), rec));
    EXPECT_EQ(rec.numValues, 60);
}

TEST(InputLines, WordFunctions) {
    std::string text = "Circular Search\n", initials;
    KeywordInitials(text, initials);
    EXPECT_EQ(initials, "CS");
    EXPECT_EQ(text, "Circular Search");
    std::string first;
    KeywordInitialsAndFirstWord("noncircular search\n", initials, first);
    EXPECT_EQ(initials, "ns");
    EXPECT_EQ(first, "NONCIRCULAR");
    std::string words = "  FILE  name.prl\n";
    SkipLeadingWords(words, 1);
    EXPECT_EQ(words, " name.prl\n");
    EXPECT_TRUE(IsBlankLine(" \t\r\n"));
    EXPECT_TRUE(IsBlankLine(""));
    EXPECT_FALSE(IsBlankLine(" x"));
}

TEST(InputLines, StrictDecimalParse) {
    double v = 0;
    EXPECT_TRUE(ParseDecimal(" 2.5e1 ", v));
    EXPECT_EQ(v, 25.0);
    for (const char* bad : {"inf", "-nan", "0x1p3", "1,5", "", "1e400", "abc"})
        EXPECT_FALSE(ParseDecimal(bad, v)) << bad;
}

// A number of the file is the double nearest to it and ends where from_chars ends it: numbers
// of every count of digits and decimals (the short ones are read by one division, the others
// by from_chars), with leading zeros, a bare point at either end, an exponent, and something
// after the number.
TEST(InputLines, ANumberIsTheNearestDoubleAndEndsWhereFromCharsEndsIt) {
    std::mt19937_64 random(5);
    const std::string endings[] = {"", " ", ",7", "e", "e5", "E-3", "a", ".", "..2"};
    for (int i = 0; i < 300000; ++i) {
        std::string text = random() % 5 == 0 ? "-" : "";
        const int whole = static_cast<int>(random() % 20),
                  decimals = static_cast<int>(random() % 26);
        if (random() % 4 == 0) text += "00";
        for (int k = 0; k < whole; ++k) text += static_cast<char>('0' + random() % 10);
        if (whole == 0 || random() % 3 != 0) text += '.';
        for (int k = 0; k < decimals; ++k) text += static_cast<char>('0' + random() % 10);
        text += endings[random() % std::size(endings)];
        const std::size_t start = text[0] == '-' ? 1 : 0;
        double expected = 0.0;
        const auto [end, ec] = std::from_chars(text.data() + start, text.data() + text.size(),
                                               expected, std::chars_format::general);
        double value = 0.0;
        const std::size_t used = ParseDecimalPrefix(text, value);
        if (ec != std::errc()) {
            EXPECT_EQ(used, 0u) << text;
            continue;
        }
        if (start == 1) expected = -expected;
        ASSERT_EQ(used, static_cast<std::size_t>(end - text.data())) << text;
        ASSERT_EQ(std::memcmp(&value, &expected, sizeof value), 0) << text;
    }
}

TEST(InputLines, SkipLinesStopsAtEnd) {
    InputText in("a\nb\n");
    EXPECT_TRUE(SkipLines(in.get(), 2));
    EXPECT_FALSE(SkipLines(in.get(), 1));
    EXPECT_FALSE(SkipLines(nullptr, 1));
}

}  // namespace

namespace {

// The reader looks at eight bytes at a time for control characters: a damaged byte at any
// place of a line of any length is repaired, and tabs and bytes above 0x7f are never touched.
TEST(InputLines, AControlCharacterAnywhereInALineBecomesABlank) {
    for (const char bad : {'\0', '\x01', '\x0c', '\x1f', '\x7f'}) {
        for (std::size_t length = 1; length <= 19; ++length) {
            for (std::size_t at = 0; at < length; ++at) {
                std::string line(length, 'a');
                line[at] = bad;
                std::string expected(length, 'a');
                expected[at] = ' ';
                InputText in(line + "\n");
                std::string read;
                ASSERT_TRUE(ReadPhysicalLine(in.get(), read));
                EXPECT_EQ(read, expected)
                    << "byte " << int(bad) << " at " << at << " of " << length;
            }
        }
    }
    const std::string kept = "a\tb \x80\xff\xc3\xa9 0123456789";
    InputText in(kept + "\n");
    std::string read;
    ASSERT_TRUE(ReadPhysicalLine(in.get(), read));
    EXPECT_EQ(read, kept);
}

// Lines are taken in pieces of some hundred bytes: a line of any length about a piece's end,
// with a NUL byte at its start or end and with or without a line end before the end of the
// file, is read whole, and the next line after it.
TEST(InputLines, ALineOfAnyLengthAboutAPieceIsReadWhole) {
    for (std::size_t length = 1; length <= 1030; length += length < 250 ? 83 : 1) {
        if (length > 260 && length < 506) length = 506;
        if (length > 515 && length < 1020) length = 1020;
        for (const std::size_t nul : {std::size_t{0}, length - 1, length}) {
            for (const bool lastEnded : {false, true}) {
                std::string line(length, 'q');
                std::string expected = line;
                if (nul < length) {
                    line[nul] = '\0';
                    expected[nul] = ' ';
                }
                InputText in(line + "\r\nnext" + (lastEnded ? "\n" : ""));
                std::string read;
                ASSERT_TRUE(ReadPhysicalLine(in.get(), read));
                EXPECT_EQ(read, expected) << length << " " << nul;
                ASSERT_TRUE(ReadPhysicalLine(in.get(), read));
                EXPECT_EQ(read, "next");
                EXPECT_FALSE(ReadPhysicalLine(in.get(), read));
            }
        }
    }
}

// Regression: a stream without line ends (a binary file, a device) was held whole in memory,
// gigabytes of it, before anything said that it is no input. A line longer than the longest the
// format can hold is message 1230 (with the line's start, control characters as blanks), thrown
// out of every line reader once that much was taken; a line of that length is still read whole.
TEST(InputLines, ALineLongerThanAnyOfTheFormatIsRefusedBeforeItIsHeldWhole) {
    const std::string longest(kLongestInputLine, '7');
    std::string endless(8 * kLongestInputLine, 'y');
    endless.replace(0, 6, std::string("PRO\0\tz", 6));
    const std::function<void(std::FILE*)> readers[] = {
        [](std::FILE* f) {
            std::string line;
            ReadPhysicalLine(f, line);
        },
        [](std::FILE* f) {
            std::string line;
            ReadNextLine(f, line);
        },
        [](std::FILE* f) {
            s_InputLineType record;
            ReadNumberLine(f, record);
        },
    };
    for (std::size_t i = 0; i < std::size(readers); ++i) {
        SCOPED_TRACE(i);
        {
            InputText in(longest + "\n8\n");
            ASSERT_NO_THROW(readers[i](in.get()));
            EXPECT_EQ(std::ftell(in.get()), static_cast<long>(kLongestInputLine + 1));
        }
        OutputText listing;
        Cpp_DataErrorOutput::SetErrorFile(listing.get());
        InputText in(endless);
        EXPECT_THROW(readers[i](in.get()), Exc_InputLineTooLong);
        // No more was taken than the longest line and one piece.
        EXPECT_LE(std::ftell(in.get()), static_cast<long>(kLongestInputLine + 4096));
        EXPECT_EQ(listing.Text(), "\nKLIVEN ERROR NUMBER 1230\nInput line longer than 1048576 "
                                  "characters: no line of input data is that long.\nThe line "
                                  "begins: PRO  z" +
                                      std::string(54, 'y') + "\n");
        Cpp_DataErrorOutput::ResetForTests();
    }
}

// A stream that gives its text, then refuses every read after it with EIO (a disk's bad sector).
class RefusedAfter {
public:
    explicit RefusedAfter(std::string text) : text_(std::move(text)) {
        const cookie_io_functions_t calls{&RefusedAfter::Read, nullptr, nullptr, nullptr};
        file_ = ::fopencookie(this, "r", calls);
    }
    ~RefusedAfter() { std::fclose(file_); }
    RefusedAfter(const RefusedAfter&) = delete;
    RefusedAfter& operator=(const RefusedAfter&) = delete;
    std::FILE* get() const { return file_; }

private:
    static ssize_t Read(void* cookie, char* buffer, std::size_t size) {
        auto& self = *static_cast<RefusedAfter*>(cookie);
        if (self.given_ == self.text_.size()) {
            errno = EIO;
            return -1;
        }
        const std::size_t n = std::min(size, self.text_.size() - self.given_);
        std::memcpy(buffer, self.text_.data() + self.given_, n);
        self.given_ += n;
        return static_cast<ssize_t>(n);
    }
    std::string text_;
    std::size_t given_ = 0;
    std::FILE* file_ = nullptr;
};

// Regression: a read that the system refused was taken for the end of the file, so that a file
// that could not be read was one of no data, and one refused halfway was read in part without a
// word. Every line reader hands out what was read, then throws Exc_InputFileUnreadable with the
// system's reason, whose text names the file.
TEST(InputLines, AReadThatTheSystemRefusesIsNoEndOfTheFile) {
    const std::function<bool(std::FILE*)> readers[] = {
        [](std::FILE* f) {
            std::string line;
            return ReadPhysicalLine(f, line);
        },
        [](std::FILE* f) {
            std::string line;
            return ReadNextLine(f, line);
        },
        [](std::FILE* f) {
            s_InputLineType record;
            return ReadNumberLine(f, record);
        },
        [](std::FILE* f) { return SkipLines(f, 1); },
    };
    for (std::size_t i = 0; i < std::size(readers); ++i) {
        SCOPED_TRACE(i);
        RefusedAfter in("12 5\n");
        EXPECT_TRUE(readers[i](in.get()));
        try {
            readers[i](in.get());
            ADD_FAILURE() << "no exception";
        } catch (const Exc_InputFileUnreadable& e) {
            EXPECT_EQ(e.Text("/data/slope.preinput-kliven"),
                      "The file /data/slope.preinput-kliven could not be read (Input/output "
                      "error).");
        }
    }
}

// A stream that gives its text piece bytes a read, each read first interrupted by a signal
// (EINTR) interruptions times, as a mount's reads may be. Its reads are the C library's own: its
// fgets hands out nothing of what it took of a line when the read that refills the stream's
// buffer is interrupted.
class InterruptedReads {
public:
    InterruptedReads(std::string text, std::size_t piece, int interruptions)
        : text_(std::move(text)), piece_(piece), interruptions_(interruptions),
          left_(interruptions) {
        const cookie_io_functions_t calls{&InterruptedReads::Read, nullptr, nullptr, nullptr};
        file_ = ::fopencookie(this, "r", calls);
    }
    ~InterruptedReads() { std::fclose(file_); }
    InterruptedReads(const InterruptedReads&) = delete;
    InterruptedReads& operator=(const InterruptedReads&) = delete;
    std::FILE* get() const { return file_; }

private:
    static ssize_t Read(void* cookie, char* buffer, std::size_t size) {
        auto& self = *static_cast<InterruptedReads*>(cookie);
        if (self.left_ > 0) {
            --self.left_;
            errno = EINTR;
            return -1;
        }
        self.left_ = self.interruptions_;
        const std::size_t n = std::min({size, self.piece_, self.text_.size() - self.given_});
        std::memcpy(buffer, self.text_.data() + self.given_, n);
        self.given_ += n;
        return static_cast<ssize_t>(n);
    }
    std::string text_;
    std::size_t piece_;
    int interruptions_;
    int left_;
    std::size_t given_ = 0;
    std::FILE* file_ = nullptr;
};

// The text of lines longer than a piece of the line reader, a comment line and a last line
// without its line end, as each reader takes it.
const std::string kInterruptedText = "PROfile line data follow -\n" + std::string(300, 'x') +
                                     "\n12 5\n// a note\n" + std::string(700, 'y') + " 7\nlast";

std::string PhysicalLines(std::FILE* file) {
    std::string text;
    for (std::string line; ReadPhysicalLine(file, line);) text += line + "\n";
    return text;
}

std::string NextLines(std::FILE* file) {
    std::string text;
    for (std::string line; ReadNextLine(file, line);) text += line;
    return text;
}

std::string Bytes(std::FILE* file) {
    std::string text;
    char chunk[64];
    for (std::size_t n; (n = ReadUninterrupted(file, chunk, sizeof chunk)) > 0;) {
        text.append(chunk, n);
        if (n < sizeof chunk) break;
    }
    ThrowWhenReadFailed(file);
    return text;
}

// Regression: a read that a signal interrupted (EINTR) was taken for one the system refused: the
// file "could not be read (Interrupted system call)". It is read again: every reader takes the
// whole text, however often and wherever its reads are interrupted, what fgets took of a line
// before an interrupted read included, and nothing is said.
TEST(InputLines, AReadThatASignalInterruptedIsMadeAgain) {
    const struct {
        const char* name;
        std::string (*read)(std::FILE*);
        std::string text;
    } readers[] = {
        {"physical lines", PhysicalLines, kInterruptedText + "\n"},
        {"lines", NextLines,
         "PROfile line data follow -\n" + std::string(300, 'x') + "\n12 5\n" +
             std::string(700, 'y') + " 7\nlast\n"},
        {"bytes", Bytes, kInterruptedText},
    };
    for (const auto& reader : readers)
        for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{100}})
            for (const int interruptions : {1, 3, kInterruptedReadsInARow}) {
                SCOPED_TRACE(std::string(reader.name) + ", pieces of " + std::to_string(piece) +
                             ", " + std::to_string(interruptions) + " interruptions a read");
                OutputText listing;
                SetOutputFile(listing.get());
                Cpp_DataErrorOutput::SetErrorFile(listing.get());
                InterruptedReads in(kInterruptedText, piece, interruptions);
                EXPECT_EQ(reader.read(in.get()), reader.text);
                SetOutputFile(nullptr);
                Cpp_DataErrorOutput::ResetForTests();
                EXPECT_EQ(listing.Text(), "");
            }
}

// A file system that answers every read so does not hold the reader for ever: past the
// interruptions a read may have in a row, the read is refused with the system's words.
TEST(InputLines, AReadInterruptedTimeAfterTimeIsRefused) {
    for (const auto read : {PhysicalLines, NextLines, Bytes}) {
        InterruptedReads in("12 5\n", 5, kInterruptedReadsInARow + 1);
        try {
            read(in.get());
            ADD_FAILURE() << "no exception";
        } catch (const Exc_InputFileUnreadable& e) {
            EXPECT_EQ(e.Text("/data/slope.preinput-kliven"),
                      "The file /data/slope.preinput-kliven could not be read (Interrupted system "
                      "call).");
        }
    }
}

// The same through the calls the program reads a document with: the pread that looks for a byte
// order mark, and the stream's reads further on.
TEST(InputLines, AFileWhoseReadsASignalInterruptsIsReadWhole) {
    testsupport::TempDir dir;
    const std::filesystem::path file = dir.Path() / "slope.preinput-kliven";
    testsupport::WriteFile(file, "\xEF\xBB\xBF" + kInterruptedText);
    const struct {
        int times;
        long from;
    } cases[] = {{1, 0}, {4, 0}, {1, 40}, {6, 400}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.times) + " from byte " + std::to_string(c.from));
        testsupport::InterposedFileCalls calls;
        calls.InterruptReadsOf(file, c.times, c.from);
        const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(Cpp_FileIO::OpenRegularFile(file),
                                                                 &std::fclose);
        ASSERT_NE(in, nullptr);
        EXPECT_EQ(PhysicalLines(in.get()), kInterruptedText + "\n");
        EXPECT_EQ(calls.InterruptedReads(), c.times);
    }
}

}  // namespace
