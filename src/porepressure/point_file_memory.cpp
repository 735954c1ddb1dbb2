#include "porepressure/point_file_memory.h"

#include "porepressure/triangle.h"

std::shared_ptr<const std::filesystem::path> PointFileOutOfMemory() noexcept {
    try {
        throw;
    } catch (const Exc_PointFileOutOfMemory& e) {
        return e.File();
    } catch (...) {
        return nullptr;
    }
}

void ThrowOutOfMemory(std::shared_ptr<const std::filesystem::path> file) {
    if (!file) throw std::bad_alloc();
    throw Exc_PointFileOutOfMemory(std::move(file));
}

void RethrowNamingPointFile(const std::filesystem::path& file) {
    if (PointFileOutOfMemory() || !HandlingPointsOutOfMemory()) throw;
    // The name takes a few bytes: when even those are missing, the memory's running out goes on
    // without it.
    ThrowOutOfMemory(std::make_shared<const std::filesystem::path>(file));
}
