#include "core/file_io.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/digest.h"
#include "core/digesting_stream.h"
#include "core/file_proof.h"
#include "core/input_lines.h"
#include "core/message_boxes.h"
#include "core/safe_output_file.h"
#include "core/text_exception.h"
#include "platform/appending_open.h"
#include "platform/regular_file.h"
#include "platform/services.h"
#include "platform/state_reset.h"
#include "platform/user_folders.h"
#include "platform/whole_write.h"

namespace fs = std::filesystem;

namespace {

struct FileState {
    fs::path programDirectory;
    fs::path inputFile;
    fs::path computationInputFile;
    Cpp_SafeOutputFile listing;
    // The stream of a listing of the program's own name, whose bytes go into a digest as they
    // are written, and the state that listing took as it was put in place (ListingPlaced).
    std::unique_ptr<Cpp_DigestingStream> listingDigest;
    FileIdentity listingPlaced;
    fs::path listingPath;
    bool listingMoved = false;
    // Why the listing went to the data folder where a symbolic link that another user made stood
    // under its name beside the input, as a sentence; empty otherwise.
    std::string listingMovedWords;
    std::string listingFailure;
    std::FILE* debug = nullptr;
    // The debug file's descriptor, for the writers that may not use the stream (a signal
    // handler's), and why the last opening of it failed.
    int debugFd = -1;
    std::string debugFailure;
};

// The size past which the debug file is moved aside at a start, and the stream's buffer (a line
// longer than it still goes out whole: see s_DebugLines).
constexpr std::size_t kDebugFileBound = std::size_t{1} << 20;
constexpr std::size_t kDebugLineBuffer = std::size_t{1} << 16;

FileState& Files() {
    static FileState state;
    return state;
}

std::string CutExtension(const std::string& extension, const char* fallback) {
    std::string ext = extension.empty() ? fallback : extension;
    if (ext.size() > 127) ext.resize(127);
    return ext;
}

void ReportCannotOpen(const fs::path& path) {
    ShowErrorOnMainWindow(
        "File I/O Error",
        "Unable to open output file named " + path.string() +
            ".  You may not have permission to write to this directory.  Make sure your input "
            "data file is located in a directory you can write to.");
}

// The listings the program names for itself (SetOwnListingNames).
std::atomic<bool (*)(const fs::path&)> g_ownListingNames{nullptr};

// Whose name a listing is: the program's own, or one made after the input file's (a link there is
// followed only where the user made it).
Cpp_SafeOutputFile::e_Name NameOfListing(const fs::path& listing) {
    const auto isOwn = g_ownListingNames.load();
    return isOwn != nullptr && isOwn(listing) ? Cpp_SafeOutputFile::e_Name::Own
                                              : Cpp_SafeOutputFile::e_Name::Derived;
}

// A listing of the program's own name that was refused for what stands there: said in the debug
// file, with where the listing goes instead.
void SayListingNameRefused(const fs::path& listing, const std::string& why,
                           const std::string& instead) {
    struct stat there {};
    if (NameOfListing(listing) != Cpp_SafeOutputFile::e_Name::Own ||
        ::lstat(listing.c_str(), &there) != 0 || S_ISREG(there.st_mode))
        return;
    if (std::FILE* debug = Cpp_FileIO::DebugOutputFile()) {
        std::fprintf(debug,
                     "The echo listing %s could not be written (%s); it is left as it is%s.\n",
                     listing.c_str(), why.c_str(), instead.c_str());
        std::fflush(debug);
    }
}

// Why a listing could not be opened or written.
std::string FailureOf(const Cpp_SafeOutputFile& listing) {
    return listing.FailureReason().empty() ? "it could not be created" : listing.FailureReason();
}

// A listing just opened under a name of the program's own is written through a stream that
// digests its bytes, so that the file it leaves is told by them where its device, inode or time
// changed since (a mount that numbers a renamed file afresh); the listing's own stream stays
// empty. Where no such stream is given, the listing is written as any other, without its digest.
void DigestOwnListing(FileState& s, const fs::path& listing) {
    if (NameOfListing(listing) != Cpp_SafeOutputFile::e_Name::Own) return;
    s.listingDigest = std::make_unique<Cpp_DigestingStream>(s.listing.Descriptor(), false);
    if (s.listingDigest->File() == nullptr) s.listingDigest.reset();
}

// The listing's path beside the input file (or "OUTPUT" in the current folder).
fs::path ListingPathFor(const fs::path& inputFile, const std::string& extension) {
    fs::path base = inputFile.empty() ? fs::path("OUTPUT.OUT") : inputFile;
    fs::path path = base.parent_path() / base.stem();
    path += "." + CutExtension(extension, "OUT");
    return path;
}

// The name a listing takes in the data folder: its own, or, when long (a file name near the
// system's limit leaves no room for the temporary file beside it), its first characters and a
// number made from the whole path, so two long names stay apart.
fs::path DataFolderNameFor(const fs::path& listing) {
    constexpr std::size_t kLongest = 120;
    const std::string name = listing.filename().string();
    if (name.size() <= kLongest) return listing.filename();
    const std::string extension = listing.extension().string();
    std::size_t keep = kLongest - std::min(extension.size(), kLongest / 2) - 9;
    // Not inside a character of several bytes.
    while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
    char hash[9];
    std::snprintf(hash, sizeof hash, "%08zx",
                  std::hash<std::string>{}(listing.string()) & 0xFFFFFFFFu);
    return name.substr(0, keep) + "~" + hash + extension;
}

}  // namespace

void Cpp_FileIO::SetProgramDirectory(const fs::path& executable) {
    Files().programDirectory = executable.parent_path();
}
fs::path Cpp_FileIO::GetProgramDirectory() { return Files().programDirectory; }
bool Cpp_FileIO::CopyProgramDirectory(std::string& out) {
    out = Files().programDirectory.string();
    return !out.empty();
}

void Cpp_FileIO::SetInputFileName(const fs::path& path) { Files().inputFile = path; }
fs::path Cpp_FileIO::GetInputFileName() { return Files().inputFile; }
std::string Cpp_FileIO::GetInputFileTitle() { return Files().inputFile.filename().string(); }

void Cpp_FileIO::SetComputationInputFileName(const fs::path& path) {
    Files().computationInputFile = path;
}
fs::path Cpp_FileIO::GetComputationInputFileName() { return Files().computationInputFile; }

bool Cpp_FileIO::OpenOutputFile(const std::string& extension) {
    auto& s = Files();
    CloseOutputFile();
    s.listingMoved = false;
    s.listingMovedWords.clear();
    const fs::path path = ListingPathFor(s.inputFile, extension);
    s.listingPath = path;
    s.listingFailure.clear();
    s.listingPlaced = {};
    if (!s.listing.OpenScratch(path, s.inputFile, Cpp_SafeOutputFile::e_Writer::Work,
                               NameOfListing(path))) {
        s.listingFailure = FailureOf(s.listing);
        SayListingNameRefused(path, s.listingFailure, "");
        ReportCannotOpen(path);
        return false;
    }
    DigestOwnListing(s, path);
    return true;
}

bool Cpp_FileIO::OpenOutputFileBesideOrInDataFolder(const std::string& extension) {
    auto& s = Files();
    CloseOutputFile();
    s.listingMoved = false;
    s.listingMovedWords.clear();
    const fs::path path = ListingPathFor(s.inputFile, extension);
    s.listingPath = path;
    s.listingFailure.clear();
    s.listingPlaced = {};
    constexpr auto kWork = Cpp_SafeOutputFile::e_Writer::Work;
    if (s.listing.OpenScratch(path, s.inputFile, kWork, NameOfListing(path))) {
        DigestOwnListing(s, path);
        return true;
    }
    const std::string failure = FailureOf(s.listing);
    // A symbolic link that another user made there is left as it is, with the file it names.
    const fs::path othersLink = s.listing.RefusedLink();
    std::error_code ec;
    const fs::path folder = ProgramDataFolder();
    fs::create_directories(folder, ec);
    const fs::path moved = folder / DataFolderNameFor(path);
    const bool opened =
        !folder.empty() && s.listing.OpenScratch(moved, s.inputFile, kWork, NameOfListing(moved));
    SayListingNameRefused(path, failure,
                          opened ? ", and the listing goes to " + moved.string() : std::string());
    if (opened) {
        s.listingPath = moved;
        s.listingMoved = true;
        // Said once the listing is written (OutputFileMovedWords).
        if (!othersLink.empty())
            s.listingMovedWords = "The echo listing " +
                                  platform::AnotherUsersLinkWords(path, othersLink) +
                                  "; the listing was written to " + moved.string() + " instead.";
        DigestOwnListing(s, moved);
        return true;
    }
    SayListingNameRefused(moved, FailureOf(s.listing), "");
    s.listingFailure = failure;
    ReportCannotOpen(path);
    return false;
}

void Cpp_FileIO::SetOwnListingNames(bool (*isOwn)(const fs::path& listing)) {
    g_ownListingNames = isOwn;
}

bool Cpp_FileIO::OutputFileMoved() { return Files().listingMoved; }
std::string Cpp_FileIO::OutputFileMovedWords() { return Files().listingMovedWords; }

std::FILE* Cpp_FileIO::OutputFile() {
    auto& s = Files();
    if (s.listingDigest && s.listing.IsOpen()) return s.listingDigest->File();
    return s.listing.File();
}
std::string Cpp_FileIO::GetOutputFileName() { return Files().listingPath.filename().string(); }
fs::path Cpp_FileIO::GetOutputFilePath() { return Files().listingPath; }

bool Cpp_FileIO::CloseOutputFile() {
    auto& s = Files();
    const std::unique_ptr<Cpp_DigestingStream> digesting = std::move(s.listingDigest);
    if (!s.listing.IsOpen()) return true;
    if (digesting) {
        if (!digesting->Close()) {
            s.listing.Discard();
            s.listingFailure = digesting->FailureReason();
            if (s.listingFailure.empty()) s.listingFailure = "it could not be written";
            return false;
        }
        s.listing.NoteBytes(digesting->Digest());
    }
    s.listing.BeforePlacing([&s](const FileIdentity& placed) { s.listingPlaced = placed; });
    const bool committed = s.listing.Commit();
    s.listing.BeforePlacing({});
    s.listing.NoteBytes(std::nullopt);
    if (committed) return true;
    s.listingPlaced = {};
    s.listingFailure = FailureOf(s.listing);
    return false;
}

FileIdentity Cpp_FileIO::ListingPlaced() { return Files().listingPlaced; }

std::string Cpp_FileIO::OutputFileFailure() { return Files().listingFailure; }

bool Cpp_FileIO::OpenNamedOutputFile(const fs::path& folder, const std::string& name,
                                     const std::string& extension, fs::path& outPath,
                                     std::FILE*& outFile) {
    fs::path path = folder / name;
    path += "." + CutExtension(extension, "OUT");
    outFile = std::fopen(path.c_str(), "w");
    if (outFile == nullptr) {
        ReportCannotOpen(path);
        return false;
    }
    outPath = path;
    return true;
}

std::FILE* Cpp_FileIO::OpenInInputDirectory(const std::string& name) {
    std::string trimmed = name;
    trimmed.erase(0, trimmed.find_first_not_of(' ') == std::string::npos
                         ? trimmed.size()
                         : trimmed.find_first_not_of(' '));
    while (!trimmed.empty() && (trimmed.back() == '\n' || trimmed.back() == '\r'))
        trimmed.pop_back();
    if (trimmed.empty()) return nullptr;
    fs::path path = Files().inputFile.parent_path() / fs::path(trimmed).filename();
    return OpenRegularFile(path);
}

// The bytes of a file read whole (WholeRead): the identity fstat gave of the descriptor that read
// them, or why they could not be had, and whether they are other than those written.
struct Cpp_FileIO::WholeRead::s_Read {
    std::shared_ptr<const std::string> bytes = std::make_shared<const std::string>();
    FileIdentity identity;
    std::string refusal;
    bool otherThanWritten = false;
};

// What a stream of OpenRegularFile reads (its descriptor, or the bytes read whole before), where it
// is, and the digest of the bytes read from the file's first on (BytesRead).
struct Cpp_FileIO::BytesRead::s_Reads {
    int fd = -1;  // closed with the stream
    std::shared_ptr<const std::string> bytes;
    FileIdentity opened;
    std::uint64_t position = 0;
    // The bytes from the file's first that went into the digest, and whether they reached its end.
    std::uint64_t digested = 0;
    bool ended = false;
    bool refused = false;
    Cpp_Digest digest;

    // Whether the file can still be read (the stream is open, or its bytes are held).
    bool Readable() const { return fd >= 0 || bytes != nullptr; }
    // Up to size bytes from at; -1 with errno where the system refused them.
    ssize_t ReadAt(char* data, std::size_t size, std::uint64_t at) const {
        if (bytes == nullptr) return ::pread(fd, data, size, static_cast<off_t>(at));
        if (at >= bytes->size()) return 0;
        const std::size_t n = std::min<std::uint64_t>(size, bytes->size() - at);
        std::copy_n(bytes->data() + at, n, data);
        return static_cast<ssize_t>(n);
    }
    // The n bytes read from at: those past the digested ones go into the digest; none where they
    // begin there is the file's end.
    void Took(const char* data, std::size_t n, std::uint64_t at) {
        if (refused || at > digested || at + n < digested) return;
        if (n == 0) {
            ended = true;
            return;
        }
        if (at + n == digested) return;
        digest.Add(data + (digested - at), static_cast<std::size_t>(at + n - digested));
        digested = at + n;
    }
    // The bytes from the digested ones up to end (or the file's end) read for the digest alone:
    // those the stream passed over (a byte-order mark), or never reached.
    void DigestUpTo(std::uint64_t end) {
        constexpr std::size_t kChunk = std::size_t{1} << 16;
        std::unique_ptr<char[]> chunk;
        for (int interrupted = 0; !refused && !ended && digested < end && Readable();) {
            if (!chunk) chunk = std::make_unique_for_overwrite<char[]>(kChunk);
            const ssize_t n =
                ReadAt(chunk.get(), std::min<std::uint64_t>(kChunk, end - digested), digested);
            if (n < 0 && errno == EINTR && ++interrupted <= kInterruptedReadsInARow) continue;
            if (n < 0) {
                refused = true;
                return;
            }
            interrupted = 0;
            Took(chunk.get(), static_cast<std::size_t>(n), digested);
        }
    }
};

namespace {

// A pread made again where a signal interrupted it (EINTR), as the line readers make theirs.
ssize_t PreadUninterrupted(int fd, void* data, std::size_t size, off_t at) {
    ssize_t n = 0;
    int interrupted = 0;
    do n = ::pread(fd, data, size, at);
    while (n < 0 && errno == EINTR && ++interrupted <= kInterruptedReadsInARow);
    return n;
}

constexpr unsigned char kByteOrderMark[] = {0xEF, 0xBB, 0xBF};

// The functions of a stream of OpenRegularFile that follows its reads (fopencookie); the cookie is
// the stream's share of its s_Reads.
using ReadsHeld = std::shared_ptr<Cpp_FileIO::BytesRead::s_Reads>;

ssize_t ReadOfStream(void* cookie, char* data, std::size_t size) {
    Cpp_FileIO::BytesRead::s_Reads& reads = **static_cast<ReadsHeld*>(cookie);
    reads.DigestUpTo(reads.position);
    const ssize_t n = reads.ReadAt(data, size, reads.position);
    if (n < 0) return -1;
    reads.Took(data, static_cast<std::size_t>(n), reads.position);
    reads.position += static_cast<std::uint64_t>(n);
    return n;
}

int SeekOfStream(void* cookie, off64_t* offset, int whence) {
    Cpp_FileIO::BytesRead::s_Reads& reads = **static_cast<ReadsHeld*>(cookie);
    off64_t from = 0;
    if (whence == SEEK_CUR) {
        from = static_cast<off64_t>(reads.position);
    } else if (whence == SEEK_END) {
        struct stat st {};
        if (reads.bytes != nullptr)
            from = static_cast<off64_t>(reads.bytes->size());
        else if (::fstat(reads.fd, &st) == 0)
            from = st.st_size;
        else
            return -1;
    } else if (whence != SEEK_SET) {
        errno = EINVAL;
        return -1;
    }
    if (from + *offset < 0) {
        errno = EINVAL;
        return -1;
    }
    *offset += from;
    reads.position = static_cast<std::uint64_t>(*offset);
    return 0;
}

int CloseOfStream(void* cookie) {
    auto* held = static_cast<ReadsHeld*>(cookie);
    int result = 0;
    if ((*held)->fd >= 0) result = ::close(std::exchange((*held)->fd, -1));
    (*held)->bytes.reset();
    delete held;
    return result;
}

// A stream over reads (its descriptor's own, or the bytes it holds), from start; null when none
// can be had (the descriptor is then closed).
std::FILE* StreamOf(const std::shared_ptr<Cpp_FileIO::BytesRead::s_Reads>& reads,
                    std::uint64_t start) {
    reads->position = start;
    auto* cookie = new ReadsHeld(reads);
    std::FILE* file =
        ::fopencookie(cookie, "r", {ReadOfStream, nullptr, SeekOfStream, CloseOfStream});
    if (file == nullptr) CloseOfStream(cookie);
    return file;
}

using s_WholeRead = Cpp_FileIO::WholeRead::s_Read;

// The bytes of the file open as fd, from its first to its end, read into read (the identity fstat
// gives first); false, with errno, where a read is refused.
bool ReadWholeThrough(int fd, s_WholeRead& read) {
    read.identity = IdentityOfDescriptor(fd);
    std::string bytes;
    bytes.reserve(read.identity.known ? static_cast<std::size_t>(read.identity.size) : 0);
    constexpr std::size_t kChunk = std::size_t{1} << 16;
    for (;;) {
        const std::size_t had = bytes.size();
        bytes.resize(had + kChunk);
        const ssize_t n =
            PreadUninterrupted(fd, bytes.data() + had, kChunk, static_cast<off_t>(had));
        if (n < 0) return false;
        bytes.resize(had + static_cast<std::size_t>(n));
        if (n == 0) break;
    }
    read.bytes = std::make_shared<const std::string>(std::move(bytes));
    return true;
}

// The file read whole through a descriptor opened now, or, where that open or its read is refused,
// through held (-1: none); where neither read, why, in the system's words.
s_WholeRead ReadWhole(const fs::path& path, int held) {
    s_WholeRead read;
    std::string notRegular;
    const int own = platform::OpenRegularFileDescriptor(path, &notRegular);
    int error = errno;
    if (own >= 0) {
        const bool whole = ReadWholeThrough(own, read);
        error = errno;
        ::close(own);
        if (whole) return read;
    }
    if (held >= 0) {
        if (ReadWholeThrough(held, read)) return read;
        error = errno;
    } else if (own < 0 && !notRegular.empty()) {
        read.refusal = notRegular;
        return read;
    }
    read.refusal = error != 0 ? std::strerror(error) : "the system gave no reason";
    return read;
}

// Why a read did not bring the file whole (as many bytes as fstat gave the descriptor read as its
// size, and not none: the program never writes an empty file to be read so), as a refused read's
// reason; empty where it did. None is said as what came, of the bytes written where they were
// noted ("0 bytes came of 4630"): a network client's cache made afresh shows a file as empty for a
// moment, so that an empty read never tells the file is empty.
std::string NotWhole(const s_WholeRead& read, const FileIdentity& written) {
    if (!read.refusal.empty()) return read.refusal;
    const std::uint64_t came = read.bytes->size();
    if (!read.identity.known) return "it could not be looked at";
    if (came != read.identity.size) return CameOf(came, read.identity.size);
    if (came == 0 && written.known && written.size > 0) return CameOf(0, written.size);
    if (came == 0) return "0 bytes came";
    return {};
}

// Whether a read brought the very bytes written (their digest noted), whatever size fstat gave.
bool AsWritten(const s_WholeRead& read, const FileIdentity& written) {
    if (!read.refusal.empty() || !written.bytes || read.bytes->size() != written.size) return false;
    Cpp_Digest digest;
    digest.Add(read.bytes->data(), read.bytes->size());
    return digest.Value() == *written.bytes;
}

}  // namespace

Cpp_FileIO::BytesRead::BytesRead() = default;
Cpp_FileIO::BytesRead::~BytesRead() = default;

FileIdentity Cpp_FileIO::BytesRead::ReadToEnd() {
    if (!reads_) return {};
    reads_->DigestUpTo(UINT64_MAX);
    FileIdentity identity = reads_->opened;
    if (identity.known && reads_->ended && !reads_->refused) {
        identity.size = reads_->digested;
        identity.bytes = reads_->digest.Value();
    }
    return identity;
}

Cpp_FileIO::WholeRead::WholeRead(const fs::path& path, int held, const FileIdentity& written) {
    auto first = std::make_shared<s_Read>(ReadWhole(path, held));
    if (AsWritten(*first, written)) {
        read_ = std::move(first);
        return;
    }
    // Read once more: a share's cache may answer a first read with nothing, or other bytes.
    auto second = std::make_shared<s_Read>(ReadWhole(path, held));
    if (AsWritten(*second, written)) {
        read_ = std::move(second);
        return;
    }
    const std::string firstNotWhole = NotWhole(*first, written);
    const std::string secondNotWhole = NotWhole(*second, written);
    if (firstNotWhole.empty() && secondNotWhole.empty() && *first->bytes == *second->bytes) {
        second->otherThanWritten = written.bytes.has_value();
    } else {
        second->refusal = !secondNotWhole.empty()  ? secondNotWhole
                          : !firstNotWhole.empty() ? firstNotWhole
                                                   : "two reads of it brought different bytes";
    }
    read_ = std::move(second);
}

Cpp_FileIO::WholeRead::~WholeRead() = default;

const std::string& Cpp_FileIO::WholeRead::Refusal() const { return read_->refusal; }

bool Cpp_FileIO::WholeRead::OtherThanWritten() const { return read_->otherThanWritten; }

std::FILE* Cpp_FileIO::OpenRegularFile(const fs::path& path, std::string* why, BytesRead* bytes,
                                       const WholeRead* whole) {
    auto reads = std::make_shared<BytesRead::s_Reads>();
    if (whole != nullptr) {
        if (why) why->clear();
        reads->bytes = whole->read_->bytes;
        reads->opened = whole->read_->identity;
    } else {
        reads->fd = platform::OpenRegularFileDescriptor(path, why);
        if (reads->fd < 0) return nullptr;
        // Before the first byte is read: a client's cache may give the file another time once it
        // is read.
        if (bytes != nullptr) reads->opened = IdentityOfDescriptor(reads->fd);
    }
    char start[sizeof kByteOrderMark];
    const ssize_t n = reads->bytes != nullptr
                          ? reads->ReadAt(start, sizeof start, 0)
                          : PreadUninterrupted(reads->fd, start, sizeof start, 0);
    const bool marked = n == static_cast<ssize_t>(sizeof start) &&
                        std::memcmp(start, kByteOrderMark, sizeof start) == 0;
    const std::uint64_t first = marked ? sizeof start : 0;
    if (bytes != nullptr) bytes->reads_ = reads;
    if (reads->bytes != nullptr || bytes != nullptr) return StreamOf(reads, first);
    // The descriptor's own stream, the fastest.
    ::lseek(reads->fd, static_cast<off_t>(first), SEEK_SET);
    std::FILE* file = ::fdopen(reads->fd, "r");
    if (file == nullptr) ::close(reads->fd);
    return file;
}

fs::path Cpp_FileIO::ProgramDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
        return fs::path(xdg) / "dravonet";
    if (const fs::path home = platform::HomeFolder(); !home.empty())
        return home / ".local" / "share" / "dravonet";
    return platform::MakeLastPrivateFolder();
}

namespace {

// The debug file's descriptor and the start of a line written to its stream that has not ended
// yet. The stream's output comes here (fopencookie): each piece of it is held back from its last
// newline on, and what ends in a newline goes to the file by one write(2), so that no line is cut
// however long it is or however the stream's buffer splits it, and the lines of instances
// appending together never run into one another.
struct s_DebugLines {
    int fd = -1;
    std::string pending;
    // The file's path, for the words of a refusal.
    std::string path;
};

// Whether a line the debug file refused was said this run (once only, whatever file the run
// opens after it).
std::atomic<bool> g_debugRefusalSaid{false};

// All of size bytes to fd (platform::WriteWhole); 0, or the error (-1 for a write that took
// nothing without one) when the file refuses them.
int WriteWholeOrWhy(int fd, const char* data, std::size_t size) {
    errno = 0;
    if (platform::WriteWhole(fd, data, size)) return 0;
    return errno != 0 ? errno : -1;
}

// A line the debug file refused (error: as WriteWholeOrWhy answers it): the first of the run says
// on stderr that the file's lines are not kept, and why, as a refused opening does. The lines after
// it are offered to the file all the same (a full disk may take them once there is room). No
// memory is taken: the stream may be written as the memory runs out.
void SayDebugLineRefused(const s_DebugLines& lines, int error) {
    if (g_debugRefusalSaid.exchange(true)) return;
    char text[PATH_MAX + 256];
    const int length = std::snprintf(
        text, sizeof text,
        "dravonet: the debug file %s refused a line (%s); its lines are not kept.\n",
        lines.path.c_str(), error > 0 ? std::strerror(error) : "the system gave no reason");
    if (length > 0)
        platform::WriteWhole(STDERR_FILENO, text,
                             std::min(static_cast<std::size_t>(length), sizeof text - 1));
}

ssize_t WriteDebugLines(void* cookie, const char* data, std::size_t size) {
    s_DebugLines& lines = *static_cast<s_DebugLines*>(cookie);
    const void* newline = ::memrchr(data, '\n', size);
    if (newline == nullptr) {
        lines.pending.append(data, size);
        return static_cast<ssize_t>(size);
    }
    const std::size_t ended =
        static_cast<std::size_t>(static_cast<const char*>(newline) - data) + 1;
    int refused = 0;
    if (lines.pending.empty()) {
        refused = WriteWholeOrWhy(lines.fd, data, ended);
    } else {
        lines.pending.append(data, ended);
        refused = WriteWholeOrWhy(lines.fd, lines.pending.data(), lines.pending.size());
    }
    lines.pending.assign(data + ended, size - ended);
    if (refused == 0) return static_cast<ssize_t>(size);
    SayDebugLineRefused(lines, refused);
    return -1;
}

int CloseDebugLines(void* cookie) {
    std::unique_ptr<s_DebugLines> lines(static_cast<s_DebugLines*>(cookie));
    // A last line that never ended goes out as it is.
    if (!lines->pending.empty())
        if (const int refused =
                WriteWholeOrWhy(lines->fd, lines->pending.data(), lines->pending.size()))
            SayDebugLineRefused(*lines, refused);
    return ::close(lines->fd);
}

// The tries at the lock of the move aside, and the pause between two: another instance holds it
// only while it renames the file, and a lock that does not come within them is given up.
constexpr int kMoveAsideLockTries = 5;
constexpr useconds_t kMoveAsideLockPause = 20000;

// A file at path that has grown past the bound is renamed to aside, by one instance at a time
// (under an exclusive flock on it, asked without waiting); nothing when the lock or the rename
// cannot be had, and the file is then appended to as it is. Only a regular file is moved: a link
// is the user's arrangement, and anything else is refused when opened. A file that cannot be
// written to (read-only) is moved as any other: the rename is the folder's.
void MoveAsideWhenGrown(const fs::path& path, const fs::path& aside) {
    struct stat named {};
    if (::lstat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode) ||
        named.st_size <= static_cast<off_t>(kDebugFileBound))
        return;
    // NFS lends flock an exclusive byte-range lock, which needs a descriptor open for writing;
    // one for reading where the file refuses that. Never waiting on what the name became since.
    int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0 && (errno == EACCES || errno == EPERM))
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return;
    bool locked = false;
    for (int attempt = 0; attempt < kMoveAsideLockTries && !locked; ++attempt) {
        if (attempt > 0) ::usleep(kMoveAsideLockPause);
        locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        // Refused for good (ENOLCK: an NFS mount without its lock service): no more tries.
        if (!locked && errno != EWOULDBLOCK && errno != EINTR) break;
    }
    // Another instance that moved it meanwhile left a new file (or none) under the name.
    struct stat opened {};
    if (locked && ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 &&
        named.st_dev == opened.st_dev && named.st_ino == opened.st_ino &&
        named.st_size > static_cast<off_t>(kDebugFileBound))
        ::rename(path.c_str(), aside.c_str());
    ::close(fd);
}

// What the reason of a refusal says, to stand in a sentence: "It is a folder, not a regular
// file." becomes "it is a folder, not a regular file".
std::string InASentence(std::string reason) {
    if (!reason.empty() && reason.back() == '.') reason.pop_back();
    if (!reason.empty() && reason[0] >= 'A' && reason[0] <= 'Z')
        reason[0] = static_cast<char>(reason[0] - 'A' + 'a');
    return reason;
}

}  // namespace

bool Cpp_FileIO::OpenDebugFile() {
    CloseDebugFile();
    auto& s = Files();
    s.debugFailure.clear();
    std::error_code ec;
    fs::path folder = ProgramDataFolder();
    if (folder.empty()) return false;
    fs::create_directories(folder, ec);
    const fs::path path = folder / "debug.out";
    MoveAsideWhenGrown(path, folder / "debug.out.old");
    const auto refuse = [&](const std::string& reason) {
        s.debugFailure = "the debug file " + path.string() +
                         " could not be opened for appending (" + reason +
                         "); its lines are not kept.";
        return false;
    };
    // Every instance with this data folder appends to the one file, so that the lines of
    // instances running together (an ending's among them) are all kept. Not blocking, and only a
    // regular file under the name itself: a named pipe would hold the start until a reader came,
    // and a symbolic link would have the lines appended to whatever file it names (the user's).
    // Made to append once open: a data folder on a share of smbnetfs refuses an appending open,
    // and the share then fails every call for some seconds, the start's look at its document too.
    struct stat status {};
    if (::lstat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
        return refuse(InASentence(platform::regular_file_detail::KindOf(status.st_mode)));
    const int fd =
        platform::OpenForAppending(path, O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0666);
    if (fd < 0 && errno == ELOOP)
        return refuse(InASentence(platform::regular_file_detail::KindOf(S_IFLNK)));
    if (fd < 0) return refuse(std::strerror(errno));
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        const std::string reason =
            InASentence(platform::regular_file_detail::KindOf(status.st_mode));
        ::close(fd);
        return refuse(reason);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    auto lines = std::make_unique<s_DebugLines>();
    lines->fd = fd;
    lines->path = path.string();
    const cookie_io_functions_t calls{nullptr, WriteDebugLines, nullptr, CloseDebugLines};
    s.debug = ::fopencookie(lines.get(), "a", calls);
    if (s.debug == nullptr) {
        ::close(fd);
        return refuse(std::strerror(errno));
    }
    s.debugFd = fd;
    (void)lines.release();  // the stream owns it now: CloseDebugLines frees it
    std::setvbuf(s.debug, nullptr, _IOLBF, kDebugLineBuffer);
    return true;
}

void Cpp_FileIO::CloseDebugFile() {
    auto& s = Files();
    if (s.debug != nullptr) {
        std::fclose(s.debug);
        s.debug = nullptr;
        s.debugFd = -1;
    }
}

std::FILE* Cpp_FileIO::DebugOutputFile() { return Files().debug; }

int Cpp_FileIO::DebugFileDescriptor() { return Files().debugFd; }

std::string Cpp_FileIO::DebugFileFailure() { return Files().debugFailure; }

bool Cpp_FileIO::GraphicsExchangeFileName(const fs::path& path, fs::path& out) {
    fs::path folder = fs::absolute(path).parent_path();
    std::error_code ec;
    fs::current_path(folder, ec);
    out = folder / path.stem();
    out += ".graphics-kliven";
    return true;
}

std::string Cpp_FileIO::CheckedFilter(const std::string& filter, const char* caller, int& pairs) {
    const auto separators = std::count(filter.begin(), filter.end(), '|');
    if (separators % 2 != 0)
        throw Cpp_TextException(std::string("Cpp_FileIO::") + caller +
                                " - Error in file filter string");
    pairs = static_cast<int>(separators / 2);
    std::string text = filter;
    if (!text.empty() && text.back() == '|') text.pop_back();
    return text;
}

bool Cpp_FileIO::GetWindowsInputFileName(WindowHandle, const std::string& title,
                                         const fs::path& initialFolder, const std::string& filter,
                                         int filterIndex, fs::path& inOutPath) {
    int pairs = 0;
    platform::FileDialogRequest request;
    request.filter = CheckedFilter(filter, "GetWindowsInputFileName", pairs);
    request.title = title;
    request.filterIndex = filterIndex >= 1 && filterIndex <= pairs ? filterIndex : 1;
    request.initialDirectory = initialFolder;
    request.initialFile = inOutPath;
    auto chosen = platform::Services().FileDialogs().GetOpenFileName(request);
    if (!chosen) return false;
    inOutPath = *chosen;
    return true;
}

bool Cpp_FileIO::GetWindowsOutputFileName(WindowHandle, const std::string& title,
                                          const std::string& filter, int filterIndex,
                                          std::string& inOutName, fs::path& outPath) {
    int pairs = 0;
    platform::FileDialogRequest request;
    request.filter = CheckedFilter(filter, "GetWindowsOutputFileName", pairs);
    request.title = title;
    request.filterIndex = filterIndex >= 1 && filterIndex <= pairs ? filterIndex : 1;
    fs::path offered(inOutName);
    request.initialDirectory = offered.parent_path();
    request.initialFile = offered.filename();
    request.confirmOverwrite = true;
    auto chosen = platform::Services().FileDialogs().GetSaveFileName(request);
    if (!chosen) return false;
    inOutName = chosen->filename().string();
    outPath = *chosen;
    return true;
}

bool Cpp_FileIO::GetDataFileName(WindowHandle owner, int kind, fs::path& outPath,
                                 std::FILE*& outFile) {
    struct DataKind {
        const char* title;
        const char* filter;
        const char* pattern;
    };
    static const DataKind kinds[] = {
        {"Open file for profile line data",
         "Data Files(*.PRL)|*.prl|Text Files(*.TXT)|*.txt|All Files(*.*)|*.*|", "*.PRL"},
        {"Open file for interpolation point data",
         "Data Files(*.INP)|*.inp|Data Files(*.INT)|*.int|Text Files(*.TXT)|*.txt|All "
         "Files(*.*)|*.*|",
         "*.INP"},
        {"Open SEEP2D file for interpolation point data",
         "GMS Kliven Export Files(*.UPP)|*.upp|Text Files(*.TXT)|*.txt|All Files(*.*)|*.*|",
         "*.UPP"},
        {"Open SEEPW file for interpolation point data",
         "Text Files(*.TXT)|*.txt|All Files(*.*)|*.*|", "*.TXT"},
    };
    if (kind < 1 || kind > 4) return false;
    const DataKind& k = kinds[kind - 1];
    fs::path path = Files().inputFile.parent_path() / k.pattern;
    if (!GetWindowsInputFileName(owner, k.title, fs::path(), k.filter, 1, path)) return false;
    std::FILE* f = OpenRegularFile(path);
    if (f == nullptr) return false;
    outFile = f;
    outPath = path;
    return true;
}

bool Cpp_FileIO::GetKlivenInputFileName(const fs::path& defaultPath, fs::path& chosen) {
    std::string name = defaultPath.string();
    fs::path path;
    if (!GetWindowsOutputFileName(nullptr, "Open file for KLIVEN  data",
                                  "KLIVEN Data Files(*.Input-KLIVEN)|*.input-kliven|Data "
                                  "Files(*.dat)|*.dat|All Files(*.*)|*.*|",
                                  1, name, path))
        return false;
    chosen = path;
    return true;
}

bool Cpp_FileIO::BrowseForFolder(WindowHandle, const std::string& title, fs::path& out) {
    auto chosen = platform::Services().FileDialogs().BrowseForFolder(title, fs::path());
    if (!chosen || chosen->empty()) return false;
    out = *chosen;
    return true;
}

void Cpp_FileIO::ResetForTests() {
    auto& s = Files();
    s.listingDigest.reset();
    s.listing.Discard();
    s.listingPlaced = {};
    s.listingPath.clear();
    s.listingMoved = false;
    s.listingMovedWords.clear();
    s.listingFailure.clear();
    s.inputFile.clear();
    s.computationInputFile.clear();
    s.programDirectory.clear();
    CloseDebugFile();
    s.debugFailure.clear();
    g_debugRefusalSaid = false;
}
const platform::StateReset g_fileIoReset(platform::ResetPhase::Core, &Cpp_FileIO::ResetForTests);
