/*
 * Links the pore-pressure data of a data set to the block readers, the block writers and the
 * point-stress queries. Reading and writing pick the piezometric lines or interpolation data of a
 * stage and forward to them. The two queries let the stress computation ask for a pressure or an
 * interpolated value without knowing the classes behind it.
 */
#include "model/porepressure_blocks.h"

#include "model/data_set.h"
#include "registry/block_writers.h"
#include "registry/point_stress_queries.h"

bool ReadPiezometricLineBlock(s_BlockReadContext& context) {
    return context.dataSet.PiezometricLines(context.stage)
        ->ReadInput(context.input, context.listing, context.echo);
}

bool ReadInterpolationBlock(s_BlockReadContext& context) {
    return context.dataSet.InterpolationData(context.stage)
        ->ReadInput(context.input, context.listing, context.echo, context.parent);
}

bool ReadExternalFileBlock(s_BlockReadContext& context) {
    return context.dataSet.ReadExternalFileNames(context.input);
}

void RegisterPorePressureBlockWriters() {
    // The queries are registered along with the writers, so one call sets up both.
    RegisterPorePressureQueries();
    RegisterDefaultBlockWriter(
        e_WriterBlock::PiezometricLines,
        [](Cpp_Kliven4DataSet& d, std::FILE* f, int stage, const s_BlockWrite&) {
            return d.PiezometricLines(stage)->WriteInputDataFile(f);
        });
    RegisterDefaultBlockWriter(
        e_WriterBlock::InterpolationData,
        [](Cpp_Kliven4DataSet& d, std::FILE* f, int stage, const s_BlockWrite& write) {
            Cpp_InterpolationData* data = d.InterpolationData(stage);
            // The digest is tested first and overrides the other two forms. Of those, a document
            // is written for the given writtenFor, while the other form refers to files in the
            // given folder.
            if (write.Digest()) return data->WriteDocumentDigest(f);
            return write.Document() ? data->WriteKLIVEN4InputDataFile(f, write.writtenFor)
                                    : data->WriteKLIVEN4InputDataFileWithFileNames(f, write.folder);
        });
    RegisterDefaultBlockWriter(e_WriterBlock::ExternalFiles, [](Cpp_Kliven4DataSet& d, std::FILE* f,
                                                                int stage, const s_BlockWrite&) {
        return d.InterpolationData(stage)->WriteExternalFileParameters(f);
    });
    RegisterDefaultSecondStageQuery(
        e_WriterBlock::PiezometricLines,
        [](const Cpp_Kliven4DataSet& d) { return d.PiezometricLines(2)->HasLines(); });
    RegisterDefaultSecondStageQuery(e_WriterBlock::InterpolationData,
                                    [](const Cpp_Kliven4DataSet& d) {
                                        const Cpp_InterpolationData* data = d.InterpolationData(2);
                                        // Stage 2 counts as used when it holds data sets or,
                                        // failing that, when one of its records has a source of 1
                                        // or more.
                                        if (!data->DataSets().empty()) return true;
                                        for (int r = 0; r < Cpp_InterpolationData::kRecords; ++r)
                                            if (data->Source(r).source >= 1) return true;
                                        return false;
                                    });
}

void RegisterPorePressureQueries() {
    RegisterDefaultPiezometricPressureQuery(
        [](const Cpp_Kliven4DataSet& d, int stage, int line, double x, double y, double& pressure) {
            return d.PiezometricLines(stage)->CheckPressureAt(line, x, y, pressure);
        });
    RegisterDefaultInterpolatedValueQuery([](const Cpp_Kliven4DataSet& d, int stage, int kind,
                                             int material, double x, double y, double& value) {
        const Cpp_InterpolationData* data = d.InterpolationData(stage);
        // The material's own data, else those for all materials, else any of the kind.
        Cpp_InterpolationDataSet* set = data->FindDataSet(kind, material);
        // FindDataSet can return a set that belongs to another material. The lookup for material
        // 0, meaning all materials, then replaces it, and a null answer there ends as 1.
        if (set && set->Material() != material) set = data->FindDataSet(kind, 0);
        if (!set) return 1;
        Cpp_Triangle* start = nullptr;
        // The search starts with no triangle, so nothing carries over from an earlier point. 2
        // means that a set exists but has no value at (x, y), which PoreWaterPressureAtPoint
        // reports with a different message than 1.
        return set->ValueAt(x, y, value, start, false) ? 0 : 2;
    });
}
