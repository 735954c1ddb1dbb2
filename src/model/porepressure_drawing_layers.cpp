/*
 * Hooks the pore-pressure drawing into the data set's drawing at five layers and keeps the show
 * flags of the piezometric lists in step with the display flags. A registered layer function
 * receives the data set and a draw context and passes on only the render context. The piezometric
 * items are shown or skipped by flags held in each stage's list, so a changed flag record reaches
 * them through ApplyPiezometricDisplayFlags; the interpolation items are handed the data set's own
 * record at each draw. Stages count from 1 and the flag arrays from 0, hence the stage - 1.
 */
#include "model/porepressure_drawing_layers.h"

#include "model/data_set.h"
#include "porepressure/interpolation_data.h"
#include "porepressure/interpolation_drawing.h"
#include "porepressure/piezometric_drawing.h"
#include "porepressure/piezometric_line.h"
#include "registry/data_set_drawing.h"
#include "registry/display_selections.h"

namespace {

void FirstPassLayer(Cpp_Kliven4DataSet& d, const s_DrawContextType& c) {
    DrawInterpolationFirstPass(c.rc, d);
}
void PiezometricLayer(Cpp_Kliven4DataSet& d, const s_DrawContextType& c) {
    DrawPiezometricPointsAndLines(c.rc, d);
}
void PointsLayer(Cpp_Kliven4DataSet& d, const s_DrawContextType& c) {
    DrawInterpolationPointsAndContours(c.rc, d);
}
void ThirdPassLayer(Cpp_Kliven4DataSet& d, const s_DrawContextType& c) {
    DrawInterpolationThirdPass(c.rc, d);
}
void LabelsLayer(Cpp_Kliven4DataSet& d, const s_DrawContextType& c) {
    DrawPiezometricNumbersAndCoordinates(c.rc, d);
}

void ApplyPorePressureDefaults(const s_DisplayFlagsType& flags) {
    for (int stage = 1; stage <= 2; ++stage)
        Cpp_PiezometricLineList::SetDefaultDisplayFlags(stage, flags.piezometricLines[stage - 1],
                                                        flags.piezometricPoints[stage - 1],
                                                        flags.piezometricNumbers[stage - 1]);
}

}  // namespace

void RegisterPorePressureDrawing() {
    Cpp_DataSetDrawing::Register(e_DrawLayer::InterpolationFirstPass, "interpolation triangles",
                                 FirstPassLayer);
    Cpp_DataSetDrawing::Register(e_DrawLayer::PiezometricLines, "piezometric lines",
                                 PiezometricLayer);
    Cpp_DataSetDrawing::Register(e_DrawLayer::InterpolationPoints,
                                 "interpolation points and contours", PointsLayer);
    Cpp_DataSetDrawing::Register(e_DrawLayer::InterpolationThirdPass, "interpolation values",
                                 ThirdPassLayer);
    Cpp_DataSetDrawing::Register(e_DrawLayer::PiezometricLabels, "piezometric labels", LabelsLayer);
    // The first function sets the lists of a given data set, the second the per-stage defaults,
    // for which it needs no data set.
    Cpp_DisplaySelections::RegisterOwner(ApplyPiezometricDisplayFlags, ApplyPorePressureDefaults);
}

void ApplyPiezometricDisplayFlags(Cpp_Kliven4DataSet& dataSet, const s_DisplayFlagsType& flags) {
    for (int stage = 1; stage <= 2; ++stage) {
        Cpp_PiezometricLineList* list = dataSet.PiezometricLines(stage);
        list->SetShowLines(flags.piezometricLines[stage - 1]);
        list->SetShowPoints(flags.piezometricPoints[stage - 1]);
        list->SetShowLineNumbers(flags.piezometricNumbers[stage - 1]);
        // Flag 31 is the one DrawPiezometricNumbersAndCoordinates tests before it draws the point
        // coordinates.
        list->SetShowFlag31(flags.piezometricCoordinates[stage - 1]);
    }
}

void DrawInterpolationFirstPass(const RenderContext& rc, Cpp_Kliven4DataSet& dataSet) {
    const s_DisplayFlagsType& flags = dataSet.DisplayFlags();
    // All six kinds of stage 1 come before the first of stage 2, unlike the interleaved order of
    // the points and contours. No flag is tested here; the record goes along with each call.
    for (int stage = 1; stage <= 2; ++stage)
        for (int kind = 1; kind <= 6; ++kind)
            DrawInterpolationTriangles(rc, *dataSet.InterpolationData(stage), kind, flags);
}

void DrawPiezometricPointsAndLines(const RenderContext& rc, Cpp_Kliven4DataSet& dataSet) {
    for (int stage = 1; stage <= 2; ++stage) {
        const Cpp_PiezometricLineList& list = *dataSet.PiezometricLines(stage);
        // Within a stage the points are drawn before the lines, and both of stage 1 before those
        // of stage 2.
        if (list.GetShowPoints()) DrawPiezometricPoints(rc, list);
        if (list.GetShowLines()) DrawPiezometricLines(rc, list);
    }
}

void DrawInterpolationPointsAndContours(const RenderContext& rc, Cpp_Kliven4DataSet& dataSet) {
    const s_DisplayFlagsType& flags = dataSet.DisplayFlags();
    // Kind 1 of both stages, kind 2 of both, kinds 3 and 4 of stage 1 then of stage 2, kind 5 of
    // both, kind 6 of both.
    const struct {
        int stage;
        int kind;
    } order[] = {{1, 1}, {2, 1}, {1, 2}, {2, 2}, {1, 3}, {1, 4},
                 {2, 3}, {2, 4}, {1, 5}, {2, 5}, {1, 6}, {2, 6}};
    // Symbols, contour lines and contour labels of one pair are finished before the next pair
    // starts: the labels of stage 1, kind 1 precede the symbols of stage 2, kind 1. The twelve
    // entries name each stage and kind once.
    for (const auto& o : order) {
        Cpp_InterpolationData& data = *dataSet.InterpolationData(o.stage);
        DrawInterpolationPointSymbols(rc, data, o.kind, flags);
        DrawInterpolationContourLines(rc, data, o.kind, flags);
        DrawInterpolationContourLabels(rc, data, o.kind, flags);
    }
}

void DrawInterpolationThirdPass(const RenderContext& rc, Cpp_Kliven4DataSet& dataSet) {
    DrawInterpolationValueLabels(rc, *dataSet.InterpolationData(1), 1, dataSet.DisplayFlags());
}

void DrawPiezometricNumbersAndCoordinates(const RenderContext& rc, Cpp_Kliven4DataSet& dataSet) {
    for (int stage = 1; stage <= 2; ++stage) {
        Cpp_PiezometricLineList& list = *dataSet.PiezometricLines(stage);
        if (list.GetShowLineNumbers()) DrawPiezometricLineNumbers(rc, list);
    }
    // A second loop, so that the line numbers of both stages are drawn before the coordinates of
    // either.
    for (int stage = 1; stage <= 2; ++stage) {
        const Cpp_PiezometricLineList& list = *dataSet.PiezometricLines(stage);
        if (list.GetShowFlag31()) DrawPiezometricPointCoordinates(rc, list);
    }
}
