#include "model/unit_defaults.h"

#include "analysis/analysis_computation_data.h"
#include "core/preferences.h"
#include "core/unit_words.h"
#include "core/units.h"
#include "graphics/graphic_grid.h"
#include "loads/geogrid_data.h"
#include "loads/nail_data.h"
#include "model/data_set.h"
#include "platform/state_reset.h"

namespace {

bool g_gridBlockRead = false;
const platform::StateReset g_unitDefaultsReset(platform::ResetPhase::Core,
                                               [] { g_gridBlockRead = false; });

// The analysis defaults that keep their own is-default flags, and the length unit stored for the
// generations (feet, or metres in SI) until a generation window's OK stores the one chosen; the
// windows themselves open with the unit system's units (UnitSystemGenerationUnits).
void ApplyFlaggedDefaults(Cpp_Kliven4DataSet& dataSet) {
    dataSet.AnalysisComputationData()->RefreshDefaultImbalances();
    const int length = GetUnitSystem() == UnitSystemSI ? LengthMeters : LengthFeet;
    dataSet.SoilNails()->generationLengthUnit = length;
    dataSet.Geogrids()->options.lengthUnit = length;
}

}  // namespace

void ApplyUnitSystemDefaultsOfFile(Cpp_Kliven4DataSet& dataSet) {
    ApplyFlaggedDefaults(dataSet);
    Cpp_AnalysisComputationData& analysis = *dataSet.AnalysisComputationData();
    if (!analysis.IsGiven(e_AnalysisGroup::UnitWeight))
        analysis.GetCrack().SetUnitWeightOfWater(Cpp_KlivenSettings::UnitWeightOfWater());
}

void ApplyUnitSystemDefaultsAfterRead(Cpp_Kliven4DataSet& dataSet) {
    ApplyUnitSystemDefaultsOfFile(dataSet);
    // A geogrid layout's value whose unit index named no length unit is in the problem's unit.
    int length = 0, force = 0;
    UnitIndicesOf(GetUnitSystem(), length, force);
    dataSet.Geogrids()->UseProblemLengthUnit(length);
    if (!g_gridBlockRead) Cpp_GraphicGrid::InitializeGridSettings();
}

void ApplyUnitSystemDefaults(Cpp_Kliven4DataSet& dataSet, int previousUnitSystem) {
    ApplyFlaggedDefaults(dataSet);
    Cpp_Crack& crack = dataSet.AnalysisComputationData()->GetCrack();
    if (previousUnitSystem >= UnitSystemEnglish && previousUnitSystem <= UnitSystemOther &&
        crack.GetUnitWeightOfWater() == Cpp_KlivenSettings::UnitWeightOfWater(previousUnitSystem))
        crack.SetUnitWeightOfWater(Cpp_KlivenSettings::UnitWeightOfWater());
}

void ForgetGridBlockRead() { g_gridBlockRead = false; }
void NoteGridBlockRead() { g_gridBlockRead = true; }
bool GridBlockRead() { return g_gridBlockRead; }
