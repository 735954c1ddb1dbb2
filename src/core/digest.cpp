#include "core/digest.h"

#include <cstring>

#include <stdio.h>  // fopencookie

namespace {

constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87ULL;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4FULL;
constexpr std::uint64_t kPrime3 = 0x165667B19E3779F9ULL;
constexpr std::uint64_t kPrime4 = 0x85EBCA77C2B2AE63ULL;

std::uint64_t Round(std::uint64_t lane, std::uint64_t word) {
    lane += word * kPrime2;
    lane = std::rotl(lane, 31);
    return lane * kPrime1;
}

std::uint64_t LoadWord(const unsigned char* bytes) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, 8);
    return word;
}

std::uint64_t Mix(std::uint64_t h) {
    h ^= h >> 33;
    h *= kPrime2;
    h ^= h >> 29;
    h *= kPrime3;
    h ^= h >> 32;
    return h;
}

}  // namespace

Cpp_Digest::Cpp_Digest() : lanes_{kPrime1 + kPrime2, kPrime2, 0, 0 - kPrime1} {}

void Cpp_Digest::Absorb() {
    for (int i = 0; i < 4; ++i) lanes_[i] = Round(lanes_[i], stripe_[i]);
    filled_ = 0;
    words_ += 4;
}

namespace {

// The runs' digest with one more run of bytes: where it started among the words, and its length.
std::uint64_t WithRun(std::uint64_t runs, std::uint64_t startWord, std::uint64_t bytes) {
    return Round(Round(runs ^ kPrime4, startWord), bytes);
}

}  // namespace

void Cpp_Digest::EndBytes() {
    runs_ = WithRun(runs_, runStartWord_, bytes_ - runStartBytes_);
    bytesOpen_ = false;
    // The bytes that do not fill a word close the run.
    if (partialBytes_ > 0) {
        Put(partial_);
        partial_ = 0;
        partialBytes_ = 0;
    }
}

void Cpp_Digest::Add(const void* data, std::size_t size) {
    if (size == 0) return;
    if (!bytesOpen_) {
        bytesOpen_ = true;
        runStartWord_ = words_ + static_cast<std::uint64_t>(filled_);
        runStartBytes_ = bytes_;
    }
    const auto* bytes = static_cast<const unsigned char*>(data);
    bytes_ += size;
    // Bytes gather into words, whatever pieces they come in: the digest of a text does not
    // depend on how a buffered file cut it.
    while (size > 0 && partialBytes_ > 0) {
        partial_ |= static_cast<std::uint64_t>(*bytes++) << (8 * partialBytes_);
        --size;
        if (++partialBytes_ == 8) {
            Put(partial_);
            partial_ = 0;
            partialBytes_ = 0;
        }
    }
    // Whole words up to the next stripe, then whole stripes straight into the lanes (as Put
    // and Absorb take them, kept in registers: a file of many megabytes goes at the speed of
    // memory), then the words left.
    for (; size >= 8 && filled_ > 0; size -= 8, bytes += 8) Put(LoadWord(bytes));
    if (size >= 32) {
        std::uint64_t lane0 = lanes_[0], lane1 = lanes_[1], lane2 = lanes_[2], lane3 = lanes_[3];
        std::uint64_t stripes = 0;
        for (; size >= 32; size -= 32, bytes += 32, ++stripes) {
            lane0 = Round(lane0, LoadWord(bytes));
            lane1 = Round(lane1, LoadWord(bytes + 8));
            lane2 = Round(lane2, LoadWord(bytes + 16));
            lane3 = Round(lane3, LoadWord(bytes + 24));
        }
        lanes_[0] = lane0, lanes_[1] = lane1, lanes_[2] = lane2, lanes_[3] = lane3;
        words_ += 4 * stripes;
    }
    for (; size >= 8; size -= 8, bytes += 8) Put(LoadWord(bytes));
    for (; size > 0; --size)
        partial_ |= static_cast<std::uint64_t>(*bytes++) << (8 * partialBytes_++);
}

std::uint64_t Cpp_Digest::Value() const {
    std::uint64_t h = std::rotl(lanes_[0], 1) + std::rotl(lanes_[1], 7) + std::rotl(lanes_[2], 12) +
                      std::rotl(lanes_[3], 18);
    for (int i = 0; i < filled_; ++i)
        h = std::rotl(h ^ Round(0, stripe_[i]), 27) * kPrime1 + kPrime4;
    h ^= Round(0, partial_) + static_cast<std::uint64_t>(partialBytes_);
    h += (words_ + static_cast<std::uint64_t>(filled_)) * 8 +
         static_cast<std::uint64_t>(partialBytes_);
    // The runs of bytes: those ended, and the one under way.
    const std::uint64_t runs =
        bytesOpen_ ? WithRun(runs_, runStartWord_, bytes_ - runStartBytes_) : runs_;
    h ^= Mix(runs + kPrime3);
    return Mix(h);
}

namespace {

ssize_t WriteIntoDigest(void* cookie, const char* data, std::size_t size) {
    static_cast<Cpp_Digest*>(cookie)->Add(data, size);
    return static_cast<ssize_t>(size);
}

}  // namespace

std::FILE* OpenDigestFile(Cpp_Digest& digest) {
    cookie_io_functions_t functions{};
    functions.write = WriteIntoDigest;
    return fopencookie(&digest, "w", functions);
}
