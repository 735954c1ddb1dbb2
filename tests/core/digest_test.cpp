#include "core/digest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// One step of a stream: bytes (raw), a text (its length, then its bytes) or a word.
struct s_Step {
    enum { Bytes, Text, Word } kind;
    std::string_view bytes;
    std::uint64_t word = 0;
};

std::uint64_t DigestOf(const std::vector<s_Step>& steps) {
    Cpp_Digest digest;
    for (const s_Step& step : steps) {
        if (step.kind == s_Step::Bytes) digest.Add(step.bytes.data(), step.bytes.size());
        if (step.kind == s_Step::Text) digest.Add(step.bytes);
        if (step.kind == s_Step::Word) digest.AddWord(step.word);
    }
    return digest.Value();
}

s_Step B(std::string_view bytes) { return {s_Step::Bytes, bytes}; }
s_Step T(std::string_view text) { return {s_Step::Text, text}; }
s_Step W(std::uint64_t word) { return {s_Step::Word, {}, word}; }

}  // namespace

// Two streams that differ anywhere differ in their digests, where the bytes run into the words
// too; a run of bytes is the same however it is cut.
TEST(Digest, StreamsThatDifferGiveDifferentDigestsAndBytesCutApartAreOneRun) {
    using namespace std::string_view_literals;
    const struct {
        const char* name;
        std::vector<s_Step> a, b;
        bool same;
    } cases[] = {
        // Regression: the word did not close the bytes pending before it.
        {"a word between bytes", {B("abc"), W(5), B("defgh")}, {W(5), B("abcdefgh")}, false},
        {"texts around a word", {T("abc"), W(5), T("defgh")}, {W(5), T("abcdefgh")}, false},
        {"a word after bytes", {B("abc"), W(5)}, {B("abc\0\0\0\0\0"sv), W(5)}, false},
        {"bytes that fill a word, or the word", {B("abcdefgh")}, {W(0x6867666564636261ULL)}, false},
        {"zeros at the end", {B("ab")}, {B("ab\0"sv)}, false},
        {"the same bytes before and after a word",
         {B("ab"), W(1), B("c")},
         {B("a"), W(1), B("bc")},
         false},
        {"words apart or together", {W(1), W(2)}, {W(2), W(1)}, false},
        {"bytes cut apart", {B("abc"), B("defgh"), B("ijklmnopq")}, {B("abcdefghijklmnopq")}, true},
        {"no bytes are none", {W(1), B(""), W(2)}, {W(1), W(2)}, true},
    };
    for (const auto& c : cases) EXPECT_EQ(DigestOf(c.a) == DigestOf(c.b), c.same) << c.name;
}

// The file that digests gives the digest of the bytes written, whatever its buffer cut them into.
TEST(Digest, TheDigestFileGivesTheDigestOfItsBytes) {
    std::string text;
    for (int i = 0; i < 20000; ++i) text += std::to_string(i) + (i % 7 == 0 ? "\n" : " ");
    Cpp_Digest direct;
    direct.Add(text.data(), text.size());
    Cpp_Digest written;
    std::FILE* file = OpenDigestFile(written);
    ASSERT_NE(file, nullptr);
    for (std::size_t at = 0; at < text.size(); at += 1000)
        std::fwrite(text.data() + at, 1, std::min<std::size_t>(1000, text.size() - at), file);
    ASSERT_EQ(std::fclose(file), 0);
    EXPECT_EQ(written.Value(), direct.Value());
    EXPECT_EQ(written.Bytes(), text.size());
}

// A long run of bytes gives the same digest however it is cut and wherever among the words it
// starts, and the digest it always gave: digests kept on disk (a recovery's listing keeps the
// digest of its document's bytes) still match the bytes after an update of the program.
TEST(Digest, ALongRunIsTheSameHoweverCutAndAsItAlwaysWas) {
    std::string text;
    for (int i = 0; i < 2000; ++i)
        text += std::to_string(i * 7919 % 10007) + (i % 5 == 0 ? "\n" : " ");
    ASSERT_EQ(text.size(), 9779u);
    Cpp_Digest whole;
    whole.AddWord(3);
    whole.Add(text.data(), text.size());
    whole.AddWord(9);
    EXPECT_EQ(whole.Value(), 0x10e9bad6a48bca10ULL);

    for (int wordsBefore = 0; wordsBefore < 5; ++wordsBefore)
        for (std::size_t cut : {1u, 3u, 8u, 13u, 31u, 32u, 33u, 100u, 4096u}) {
            const auto digestOf = [&](bool inPieces) {
                Cpp_Digest digest;
                for (int w = 0; w < wordsBefore; ++w) digest.AddWord(w);
                if (!inPieces) digest.Add(text.data(), text.size());
                for (std::size_t at = 0; inPieces && at < text.size(); at += cut)
                    digest.Add(text.data() + at, std::min(cut, text.size() - at));
                digest.AddWord(9);
                return digest.Value();
            };
            EXPECT_EQ(digestOf(true), digestOf(false)) << wordsBefore << " words, cut " << cut;
        }
}
