// The pore-pressure members of the problem data set.

#include "model/data_set.h"
#include "porepressure/pore_pressure.h"

Cpp_PiezometricLineList* Cpp_Kliven4DataSet::PiezometricLines(int stage) {
    // The check must precede the indexing: stages 1 and 2 map to elements 0 and 1, and a stage of
    // 0 would otherwise reach element -1.
    CheckStage(stage);
    return &piezometricLines_[stage - 1];
}

const Cpp_PiezometricLineList* Cpp_Kliven4DataSet::PiezometricLines(int stage) const {
    CheckStage(stage);
    return &piezometricLines_[stage - 1];
}

bool Cpp_Kliven4DataSet::PiezometricLineExists(int stage, int number) const {
    // An illegal stage throws here too, instead of answering false.
    return PiezometricLines(stage)->FindLine(number) != nullptr;
}

Cpp_InterpolationData* Cpp_Kliven4DataSet::InterpolationData(int stage) {
    CheckStage(stage);
    return &interpolationData_[stage - 1];
}

const Cpp_InterpolationData* Cpp_Kliven4DataSet::InterpolationData(int stage) const {
    CheckStage(stage);
    return &interpolationData_[stage - 1];
}

bool Cpp_Kliven4DataSet::ReadExternalFileNames(std::FILE* input) {
    // Both calls run before the results are combined; joining them directly with && would skip the
    // stage 2 records whenever stage 1 failed.
    const bool first = interpolationData_[0].CheckExternalFileSources(input);
    const bool second = interpolationData_[1].CheckExternalFileSources(input);
    return first && second;
}

bool Cpp_Kliven4DataSet::PrepareInterpolationData(std::FILE* listing) {
    for (auto& data : interpolationData_) data.ImportExternalFiles(listing);
    bool ok = true;
    for (auto& data : interpolationData_) {
        // Each step runs only if the one before succeeded. When stage 1 fails, stage 2 has had its
        // files imported but gets no triangulation.
        ok = data.ReportDuplicatePoints(listing) && data.RebuildAllBackLinks() &&
             data.TriangulateAll(listing) && data.ComputeAllBoundaries();
        if (!ok) break;
    }
    return ok;
}
