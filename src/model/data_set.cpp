/*
 * Builds, empties and resets a data set by passing each step on to the parts it owns, and keeps
 * the stage and two flags that all data sets share. Clear removes data, Reset restores display
 * defaults and ResetForNewData puts the shared values back, so none replaces another. Display
 * changes go into one record first and are then applied to the owners.
 */
#include "model/data_set.h"
#include "core/data_entry_style.h"

#include "loads/distributed_load_data.h"
#include "model/data_check.h"
#include "model/derived_data.h"
#include "platform/state_reset.h"
#include "registry/data_set_drawing.h"

#include "profile/material_properties.h"

namespace {
int g_stage = 1;
bool g_olderFormat = false;
bool g_graphicsOutput = true;
// The stage and the flags kept for all data sets, once the data sets are gone.
void ResetStageAndFlags() {
    g_stage = 1;
    g_olderFormat = false;
    g_graphicsOutput = true;
}
// Constructing this object registers the reset function, so it must stay a static even though
// nothing refers to it.
const platform::StateReset g_dataSetReset(platform::ResetPhase::DataSetGlobals,
                                          &ResetStageAndFlags);
}  // namespace

// Sets the shared graphics flag for all data sets. The tagged constructor does the rest and leaves
// that flag alone, so building an object through it does not disturb the user's choice.
Cpp_Kliven4DataSet::Cpp_Kliven4DataSet(int number) : Cpp_Kliven4DataSet(number, s_StandIn{}) {
    g_graphicsOutput = true;
}

Cpp_Kliven4DataSet::Cpp_Kliven4DataSet(int number, s_StandIn)
    : materials_(std::make_unique<Cpp_MaterialPropertyData>()) {
    SetNumber(number);
    for (int stage : {1, 2}) piezometricLines_[stage - 1].SetStage(stage);
    for (short stage : {1, 2}) interpolationData_[stage - 1].SetStage(stage);
    // Asked at each use, so a crack query registered later is still honoured. The lambda holds
    // this, so the data set must stay at the address where it was built.
    slopeGeometry_.SetCrackSource([this] { return DataSetCrack(*this); });
    Reset();
}

// Defaulted here, where the type held by materials_ is complete, as its deletion needs.
Cpp_Kliven4DataSet::~Cpp_Kliven4DataSet() = default;

void Cpp_Kliven4DataSet::Clear() {
    for (auto& lines : piezometricLines_) lines.Clear();
    for (auto& data : interpolationData_) data.ClearAll();
    heading_.DeleteLines();
    heading_.DeleteLabel();
    materials_->DeleteAllMaterials();
    analysis_.Clear();
    analysis_.Reset();
    loads_.Clear();
    profileLines_.DeleteAllLines();
    slopeGeometry_.DeleteAll();
    for (auto& slices : slices_) slices.Clear();
    for (auto& results : results_) results.Clear();
}

// Just the first element of slices_ and results_ gets its defaults, whereas Clear empties all of
// them.
void Cpp_Kliven4DataSet::Reset() {
    for (auto& lines : piezometricLines_) lines.ApplyDefaultDisplayFlags();
    for (auto& data : interpolationData_) data.ApplyDefaultDisplayFlags();
    display_ = Cpp_DisplaySelections::Defaults();
    analysis_.InitDisplayFlags();
    loads_.Reset();
    profileLines_.ApplyDefaultDisplayFlags();
    slopeGeometry_.ApplyDefaultDisplayFlags();
    slices_[0].LoadDefaultDisplayFlags();
    results_[0].ResetFromDefaults();
}

// Acts on the shared stage and flags too, so it affects the other open data sets. Profile lines,
// materials and slope stay; Clear removes those.
void Cpp_Kliven4DataSet::ResetForNewData() {
    g_stage = 1;
    g_olderFormat = false;
    g_graphicsOutput = true;
    loads_.ResetForNewData();
    analysis_.SetDataDefined(false);
    analysis_.Reset();
}

int Cpp_Kliven4DataSet::CurrentStage() { return g_stage; }

void Cpp_Kliven4DataSet::SetCurrentStage(int stage) {
    // Checked before the assignment, so an illegal stage throws and the current one is kept.
    CheckStage(stage);
    g_stage = stage;
}

bool Cpp_Kliven4DataSet::IsOlderFormat() { return g_olderFormat; }
void Cpp_Kliven4DataSet::SetOlderFormat(bool on) { g_olderFormat = on; }
bool Cpp_Kliven4DataSet::GraphicsOutputFlag() { return g_graphicsOutput; }
void Cpp_Kliven4DataSet::SetGraphicsOutputFlag(bool on) { g_graphicsOutput = on; }
int Cpp_Kliven4DataSet::DataEntryDialogStyle() { return DataEntryStyle(); }
void Cpp_Kliven4DataSet::SetDataEntryDialogStyle(int style) { SetDataEntryStyle(style); }

bool Cpp_Kliven4DataSet::EditGraphicsOutputFlag() {
    // The dialog works on a copy, so cancelling leaves the shared flag unchanged.
    bool create = g_graphicsOutput;
    if (!OtherDataDialogSlot().Get().Run(create)) return false;
    g_graphicsOutput = create;
    return true;
}

namespace {

// Default for the slot: it answers as if cancelled, so code without a real dialog changes nothing.
class CancelledOtherDataDialog final : public Cpp_OtherDataDialog {
public:
    bool Run(bool&) override { return false; }
};

}  // namespace

DialogSlot<Cpp_OtherDataDialog>& OtherDataDialogSlot() {
    static DialogSlot<Cpp_OtherDataDialog> slot("other input data dialog",
                                                std::make_unique<CancelledOtherDataDialog>());
    return slot;
}

void Cpp_Kliven4DataSet::CheckStage(int stage) {
    if (stage != 1 && stage != 2) throw Exc_IllegalStage();
}

bool Cpp_Kliven4DataSet::Draw(const RenderContext& rc, double lowestVisibleY, bool clip, int left,
                              int top, int right, int bottom) {
    // The display record of the data set is what the palette and the sheet change; the owners
    // that keep flags of their own follow it before they draw.
    try {
        // A failure here is swallowed and the drawing goes on with the flags the owners then have.
        Cpp_DisplaySelections::ApplyToOwners(*this, display_);
    } catch (...) {}
    return Cpp_DataSetDrawing::Draw(rc, *this, lowestVisibleY, clip, left, top, right, bottom);
}

bool Cpp_Kliven4DataSet::SetDisplayOption(int option, bool value) {
    if (!Cpp_DisplaySelections::SetDisplayOption(display_, option, value)) return false;
    Cpp_DisplaySelections::ApplyToOwners(*this, display_);
    return true;
}

bool Cpp_Kliven4DataSet::StartDistributedLoadEntry(int stage) {
    // An existing slope is left alone. One generated here is marked as not entered, to tell it
    // from the user's own input.
    if (!slopeGeometry_.HasSlopeData() && GenerateSlopeGeometry(*this, nullptr))
        slopeGeometry_.SetEnteredFlag(false);
    return DistributedLoads(stage)->EnsureLoadScale();
}
