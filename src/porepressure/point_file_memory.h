#pragma once
// The point file that memory ran out for. Every phase of a point file's import runs within
// NamingPointFile with the file it works for: the reading of the file, and for each data set the
// file's points came to (Cpp_InterpolationDataSet::PointFile) the duplicate check, the vertices,
// the triangulation, the boundary, the contours and the grids of its drawing. Memory that runs
// out in one of them leaves it as Exc_PointFileOutOfMemory, a std::bad_alloc that names the file,
// and whoever reports it names the file rather than the document:
//
//     NamingPointFile(set.PointFile(), [&] { set.Triangulate(stage, echo); });
//     ...
//     } catch (...) {
//         if (!HandlingOutOfMemory()) throw;
//         const auto pointFile = PointFileOutOfMemory();   // null: no point file's phase
//         ShowErrorMessage("Error", "Not enough memory to read " +
//                                       (pointFile ? *pointFile : document).string());
//     }
//
// A catch that stops the exception for a while (to free what it made first) throws it on with
// ThrowOutOfMemory(pointFile).

#include <filesystem>
#include <memory>
#include <new>
#include <utility>

class Exc_PointFileOutOfMemory : public std::bad_alloc {
public:
    explicit Exc_PointFileOutOfMemory(std::shared_ptr<const std::filesystem::path> file)
        : file_(std::move(file)) {}
    const char* what() const noexcept override { return "not enough memory for a point file"; }
    const std::shared_ptr<const std::filesystem::path>& File() const noexcept { return file_; }

private:
    std::shared_ptr<const std::filesystem::path> file_;
};

// Within a catch: the point file the exception handled names (null for any other).
std::shared_ptr<const std::filesystem::path> PointFileOutOfMemory() noexcept;

// Throws that the memory ran out: naming the file, or a plain std::bad_alloc when it is null.
[[noreturn]] void ThrowOutOfMemory(std::shared_ptr<const std::filesystem::path> file);

// Within a catch: throws the exception handled on, as Exc_PointFileOutOfMemory naming the file
// when it says that the memory ran out (HandlingPointsOutOfMemory) and names no file yet (a
// phase within the phase named its own).
[[noreturn]] void RethrowNamingPointFile(const std::filesystem::path& file);

// Runs the phase of an import that works for the point file (nothing is named for an empty
// path): see above.
template <typename F>
decltype(auto) NamingPointFile(const std::filesystem::path& file, F&& phase) {
    if (file.empty()) return std::forward<F>(phase)();
    try {
        return std::forward<F>(phase)();
    } catch (...) {
        RethrowNamingPointFile(file);
    }
}
