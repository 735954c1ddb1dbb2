/*
 * Turns off what is displayed for a selection, retriangulates or trims an interpolation data set,
 * and lets a dialog change the nudge options. Clearing the display takes each live item through
 * its kind row to a display switch, which leads either to a flag in the data set or to a numbered
 * results or slices switch. The two triangle commands share one path that copies the first item,
 * empties the list and only then runs the item's own operation. The options dialog comes from a
 * slot, so its implementation can be replaced without touching the command.
 */
#include "editing/selection/selection_commands.h"

#include "core/message_boxes.h"
#include "editing/selection/selection_kinds.h"
#include "editing/selection/selection_list.h"
#include "model/data_set.h"
#include "platform/services.h"
#include "registry/display_selections.h"

#include <algorithm>
#include <set>
#include <utility>

namespace {

// The slot starts with this dialog; as it answers false, the options stay as they were until
// another dialog is put in its place.
class CancelOptions final : public SelectionOptionsDialog {
public:
    bool Run(s_NudgeOptions&) override { return false; }
};

const char kNoInterpolationSet[] =
    "A valid interpolation data set (point or triangle) has not been selected.  Select an "
    "interpolation data set first.";

// The flag of a display switch in the flags (null for the switches kept elsewhere).
bool* DisplayFlag(s_DisplayFlagsType& f, e_DisplaySwitch display, int stage) {
    // Stage 2 uses array element 1 and every other stage value element 0, so stage 2 piezometric
    // lines are piezometricLines[1] and stage 1 lines are piezometricLines[0].
    const int s = stage == 2 ? 1 : 0;
    using V = e_DisplaySwitch;
    switch (display) {
    case V::ProfilePoints: return &f.profilePoints;
    case V::ProfileLines: return &f.profileLines;
    case V::ProfileNumbers: return &f.profileNumbers;
    case V::MaterialNumbers: return &f.materialNumbers;
    case V::MaterialFill: return &f.materialFill;
    case V::PiezometricPoints: return &f.piezometricPoints[s];
    case V::PiezometricLines: return &f.piezometricLines[s];
    case V::PiezometricNumbers: return &f.piezometricNumbers[s];
    case V::PressurePoints: return &f.pressurePoints[s];
    case V::RuPoints: return &f.ruPoints[s];
    case V::StrengthPoints: return &f.strengthPoints[s];
    case V::OtherPoints: return &f.otherPoints[s];
    case V::Triangles: return &f.triangles[s];
    case V::SlopePoints: return &f.slopePoints;
    case V::SlopeLine: return &f.slopeLine;
    case V::CrackBottom: return &f.slopeGeometry[0];
    case V::CrackWater: return &f.slopeGeometry[1];
    case V::LoadPoints: return &f.loadPoints[s];
    case V::LoadDiagram: return &f.loadDiagram[s];
    case V::LoadShear: return &f.loadShear[s];
    case V::LineLoads: return &f.lineLoads[s];
    case V::ReinforcementLines: return &f.reinforcement[0];
    case V::ReinforcementPoints: return &f.reinforcement[1];
    case V::LongitudinalForces: return &f.reinforcement[2];
    case V::TransverseForces: return &f.reinforcement[3];
    case V::InitialCentre: return &f.initialCentre;
    case V::SlipSurfacePoints: return &f.analysis2;
    case V::SlipSurface: return &f.analysis1;
    case V::SearchGrid: return &f.searchGrid;
    case V::MaterialTable: return &f.materialTable[s];
    default: return nullptr;
    }
}

// The results display (first) or slices (second) switch number of a display switch, -1 none.
std::pair<int, int> ResultsSwitch(e_DisplaySwitch display) {
    using V = e_DisplaySwitch;
    // At most one number of the pair is 0 or more, so a switch belongs to the results or to the
    // slices but not both: ThrustLine gives {-1, 4}, slices switch 4.
    switch (display) {
    case V::AnswerText: return {0, -1};
    case V::CriticalCircle: return {1, -1};
    case V::ResultsItem: return {4, -1};
    case V::SearchContours: return {6, -1};
    case V::SearchTriangles: return {7, -1};
    case V::Slices: return {-1, 0};
    case V::ShearSurfacePoints: return {-1, 1};
    case V::ShearSurface: return {-1, 2};
    case V::CrackWaterForce: return {-1, 3};
    case V::ThrustLine: return {-1, 4};
    case V::TotalStress: return {-1, 5};
    case V::PorePressure: return {-1, 6};
    case V::EffectiveStress: return {-1, 7};
    default: return {-1, -1};
    }
}

}  // namespace

DialogSlot<SelectionOptionsDialog>& SelectionOptionsDialogSlot() {
    // A local static is built on the first call, so the slot is ready even for code that runs
    // during static initialization.
    static DialogSlot<SelectionOptionsDialog> slot("selection options dialog",
                                                   std::make_unique<CancelOptions>());
    return slot;
}

bool ClearDisplayFlags(Cpp_SelectionList& list) {
    // A set, so that several selected items of one data set lead to a single update of its owners.
    std::set<Cpp_Kliven4DataSet*> changed;
    for (int n = 1; Cpp_Selection* item = list.GetNth(n); ++n) {
        Cpp_Kliven4DataSet* ds = item->GetDataSet();
        // The data set is used only after the item has proved live; other items are passed over
        // and the loop goes on.
        if (!ds || !list.IsLive(item)) continue;
        const s_SelectionKindRow* row = FindSelectionKind(item->GetType());
        const e_DisplaySwitch display = row ? row->display : e_DisplaySwitch::None;
        // The remaining point kinds also hide the stage's triangles.
        if (display == e_DisplaySwitch::OtherPoints)
            ds->DisplayFlags().triangles[item->GetStage() == 2 ? 1 : 0] = false;
        const auto [resultsSwitch, slicesSwitch] = ResultsSwitch(display);
        if (resultsSwitch >= 0) ds->ResultsDisplay().SetDisplaySwitch(resultsSwitch, 0);
        if (slicesSwitch >= 0) ds->Slices().SetDisplaySwitch(slicesSwitch, 0);
        // The remaining point kinds have a flag here too, so their data set enters the changed set
        // and the hidden triangles reach the owners as well.
        if (bool* flag = DisplayFlag(ds->DisplayFlags(), display, item->GetStage())) {
            *flag = false;
            changed.insert(ds);
        }
    }
    // Runs after the loop so that the owners get the flags with every item's change in them.
    // Results and slices switches are set directly and do not enter a data set here.
    for (Cpp_Kliven4DataSet* ds : changed)
        Cpp_DisplaySelections::ApplyToOwners(*ds, ds->DisplayFlags());
    return true;
}

namespace {

// One operation on the first item: the notice when it is no interpolation item.
bool FirstItemOperation(Cpp_SelectionList& list, bool (Cpp_Selection::*operation)() const,
                        bool notice) {
    // An empty list gives the notice whatever the notice argument says.
    if (list.IsEmpty()) {
        ShowMessageByKind("Notice", kNoInterpolationSet, 7);
        return false;
    }
    // The copy and the liveness answer are both taken before Clear, because they need the list's
    // own entry and the operation runs after the list is empty.
    Cpp_Selection first = *list.GetNth(1);
    const bool live = list.IsLive(list.GetNth(1));
    list.Clear();
    if (!live || !first.IsInterpolationItem()) {
        if (notice) ShowMessageByKind("Notice", kNoInterpolationSet, 7);
        return false;
    }
    const bool ok = (first.*operation)();
    // A failure of the operation itself gives the same notice as an unsuitable item.
    if (!ok && notice) ShowMessageByKind("Notice", kNoInterpolationSet, 7);
    return ok;
}

}  // namespace

bool RetriangulateSelection(Cpp_SelectionList& list) {
    return FirstItemOperation(list, &Cpp_Selection::RetriangulateDataSet, true);
}

bool DeleteTrianglesOutsideMaterial(Cpp_SelectionList& list) {
    // Tested here first because FirstItemOperation would show its notice for an empty list, and
    // this command stays silent.
    if (list.IsEmpty()) return false;
    return FirstItemOperation(list, &Cpp_Selection::DeleteTrianglesOutsideMaterial, false);
}

bool EditSelectedItemOptions(s_NudgeOptions& options) {
    s_NudgeOptions copy = options;
    if (!SelectionOptionsDialogSlot().Get().Run(copy)) return false;
    options = copy;
    return true;
}
