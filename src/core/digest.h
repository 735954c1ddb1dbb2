#pragma once
// A 64-bit digest of a stream of bytes and numbers, for telling whether data are the same as
// they were without keeping a copy of them: two streams that differ anywhere give different
// digests but for a chance of one in 2^64. Fast enough to take millions of numbers in a few
// milliseconds.
//
//     Cpp_Digest digest;
//     digest.AddWord(count);
//     for (const auto& p : points) digest.AddDouble(p.X()), digest.AddDouble(p.Y());
//     if (digest.Value() != kept) ...
//
// A file whose bytes go into a digest (and nowhere else) lets a writer's text be measured
// without being held: OpenDigestFile.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

class Cpp_Digest {
public:
    Cpp_Digest();
    // Bytes: those given in several calls in a row are one run, the same however they are cut.
    void Add(const void* data, std::size_t size);
    // A text: its length, then its bytes.
    void Add(std::string_view text) {
        AddWord(text.size());
        Add(text.data(), text.size());
    }
    void AddWord(std::uint64_t word) {
        if (bytesOpen_) [[unlikely]]
            EndBytes();
        Put(word);
    }
    // The bits of the number: +0 and -0, and every NaN apart, are told apart.
    void AddDouble(double value) { AddWord(std::bit_cast<std::uint64_t>(value)); }
    // The digest of what was added so far (more may be added after).
    std::uint64_t Value() const;
    // The bytes given to Add (not counting the words and numbers added).
    std::uint64_t Bytes() const { return bytes_; }

private:
    // Where each run of bytes starts among the words and how long it is go into a digest of
    // their own, so that where a run ends is part of the stream ("abc", 5, "defgh" is not 5,
    // "abcdefgh"): the words between runs are those added as words.
    void Put(std::uint64_t word) {
        stripe_[filled_++] = word;
        if (filled_ == 4) Absorb();
    }
    void Absorb();
    void EndBytes();
    std::uint64_t lanes_[4];
    std::uint64_t stripe_[4] = {};
    int filled_ = 0;
    std::uint64_t words_ = 0;
    // Bytes added that do not fill a word yet.
    std::uint64_t partial_ = 0;
    int partialBytes_ = 0;
    std::uint64_t bytes_ = 0;
    // The run of bytes under way: where it started (words put before it, bytes added before it).
    bool bytesOpen_ = false;
    std::uint64_t runStartWord_ = 0;
    std::uint64_t runStartBytes_ = 0;
    // The digest of the runs ended.
    std::uint64_t runs_ = 0;
};

// A file opened for writing whose bytes go into digest as they are written (through a buffer:
// fflush or fclose before reading the digest). Null when the system gives no such file. Close it
// with std::fclose; the digest must outlive it.
std::FILE* OpenDigestFile(Cpp_Digest& digest);
